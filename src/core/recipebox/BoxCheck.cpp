#include "core/recipebox/BoxCheck.h"

#include "core/db/ADODatabase.h"
#include "core/db/DamageNotice.h"
#include "core/db/SqliteSupport.h"

#include <sqlite3.h>

#include <utility>

namespace panlark
{

namespace
{

// The check asks whether it was stopped every this many of SQLite's steps.
constexpr int kStopCheckSteps = 10000;

} // namespace

CBoxCheckResult CheckBoxWhole(const wxString& path, const std::atomic<bool>& stop)
{
    CBoxCheckResult result;
    CADODatabase box;
    if (stop || !box.OpenReadOnly(CADODatabase::ConnectionStringFor(path)))
    {
        // A file SQLite cannot even open as a database is damaged as much as one it can.
        if (!stop && CADODatabase::IsDamageCode(box.GetLastError()))
        {
            result.verdict = CBoxCheckResult::Verdict::Damaged;
            result.findings = box.GetLastErrorDescription();
        }
        return result;
    }
    // Each page is read once: a large cache would only cost the memory to fill it.
    box.Execute("PRAGMA cache_size = -2048");
    sqlite3_progress_handler(
        box.Handle(), kStopCheckSteps,
        [](void* taken) { return static_cast<const std::atomic<bool>*>(taken)->load() ? 1 : 0; },
        const_cast<std::atomic<bool>*>(&stop));
    int errorCode = 0;
    std::string errorMessage;
    sqlite3_stmt* statement = box.PrepareCached(
        wxString::Format("PRAGMA quick_check(%d)", CBoxCheck::kMostFindings), errorCode, errorMessage);
    wxString findings;
    const bool ran = statement && StepToEnd(
                                      box.Handle(), statement,
                                      [&findings](sqlite3_stmt* row)
                                      {
                                          const auto* text =
                                              reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
                                          if (!findings.empty())
                                              findings += "\n";
                                          findings += wxString::FromUTF8(text ? text : "");
                                      },
                                      errorCode, errorMessage);
    if (statement)
        ReleaseStatement(statement);
    sqlite3_progress_handler(box.Handle(), 0, nullptr, nullptr);
    if (ran)
    {
        const bool whole = findings == "ok";
        result.verdict = whole ? CBoxCheckResult::Verdict::Whole : CBoxCheckResult::Verdict::Damaged;
        if (!whole)
            result.findings = findings;
    }
    // Damage that stops the check itself (its first pages, the table of tables) is what it found.
    else if (!stop && CADODatabase::IsDamageCode(static_cast<unsigned long>(errorCode)))
    {
        result.verdict = CBoxCheckResult::Verdict::Damaged;
        result.findings = wxString::FromUTF8(errorMessage);
    }
    return result;
}

CBoxCheck::~CBoxCheck()
{
    Stop();
}

void CBoxCheck::Start(const wxString& path, std::shared_ptr<CDamageNotice> notice)
{
    Stop();
    m_stop = false;
    m_state = State::Running;
    m_thread =
        std::thread([this, path, notice = std::move(notice)]() mutable { Run(path, std::move(notice)); });
}

void CBoxCheck::Run(const wxString& path, std::shared_ptr<CDamageNotice> notice)
{
    Tell();
    const CBoxCheckResult result = CheckBoxWhole(path, m_stop);
    State state = State::NotChecked;
    if (result.verdict == CBoxCheckResult::Verdict::Whole)
        state = State::Whole;
    else if (result.verdict == CBoxCheckResult::Verdict::Damaged)
    {
        // Noted before anyone hears of the end: from here on nothing is written to the file.
        if (notice)
            notice->Note(result.findings);
        state = State::Damaged;
    }
    {
        std::lock_guard lock(m_mutex);
        m_state = state;
    }
    m_ended.notify_all();
    Tell();
}

void CBoxCheck::Stop()
{
    if (!m_thread.joinable())
        return;
    m_stop = true;
    m_thread.join();
    m_stop = false;
    State running = State::Running;
    m_state.compare_exchange_strong(running, State::NotChecked);
}

void CBoxCheck::Forget()
{
    Stop();
    m_state = State::None;
}

bool CBoxCheck::WaitUntilEnded(std::chrono::milliseconds most)
{
    std::unique_lock lock(m_mutex);
    return m_ended.wait_for(lock, most, [this] { return m_state.load() != State::Running; });
}

void CBoxCheck::SetListener(std::function<void()> listener)
{
    std::lock_guard lock(m_listenerMutex);
    m_listener = std::move(listener);
}

void CBoxCheck::Tell()
{
    std::lock_guard lock(m_listenerMutex);
    if (m_listener)
        m_listener();
}

} // namespace panlark
