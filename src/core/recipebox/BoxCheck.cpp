#include "core/recipebox/BoxCheck.h"

#include "core/db/ADODatabase.h"
#include "core/db/DamageNotice.h"
#include "core/db/SqliteSupport.h"
#include "core/recipebox/RecipeDB.h"

#include <sqlite3.h>

#include <algorithm>
#include <thread>
#include <utility>

namespace panlark
{

namespace
{

// The check asks whether it was stopped every this many of SQLite's steps.
constexpr int kStopCheckSteps = 10000;

} // namespace

CBoxCheckResult CheckBoxWhole(const wxString& path, const std::atomic<bool>& stop, bool withoutLock)
{
    CBoxCheckResult result;
    CADODatabase box;
    const wxString connection = CADODatabase::ConnectionStringFor(path);
    if (stop || !(withoutLock ? box.OpenAsFound(connection) : box.OpenReadOnly(connection)))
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

namespace
{

// What tells whether the file changed between two moments: the commits of other connections (the
// data version of the guard's own), and the write transactions of the box's connections that ended,
// rolled back too (a rollback puts back pages its transaction had already written to the file).
struct CFileMoment
{
    long long version = -1;
    unsigned writesEnded = 0;
    bool operator==(const CFileMoment&) const = default;
};

// Holds the file on the guard's connection: no other connection begins a write until Release (a
// file that cannot be written is held for reading). False when a write under way did not end in
// time.
bool Hold(CADODatabase& guard, const CDamageNotice& notice, CFileMoment& moment)
{
    if (guard.Execute("BEGIN IMMEDIATE") != 1 &&
        !((guard.GetLastError() & 0xFF) == SQLITE_READONLY && guard.Execute("BEGIN") == 1))
        return false;
    // The first read takes the file's shared lock: it waits for a commit under way.
    moment.version = guard.QueryInteger("PRAGMA data_version", {}, -1);
    moment.writesEnded = notice.WritesEnded();
    if (moment.version >= 0)
        return true;
    guard.Execute("ROLLBACK");
    return false;
}

void Release(CADODatabase& guard)
{
    guard.Execute("ROLLBACK");
}

// Waits a little before the next read, longer after each, while writes come in.
void Pause(int reads, const std::atomic<bool>& stop)
{
    const auto until =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(100 * std::min(reads, 10));
    while (!stop && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

} // namespace

CBoxCheckResult CheckBoxBesideWrites(const wxString& path, CDamageNotice& notice,
                                     const std::atomic<bool>& stop)
{
    CADODatabase guard;
    if (!guard.Open(CADODatabase::ConnectionStringFor(path)))
    {
        const CBoxCheckResult result = CheckBoxWhole(path, stop);
        if (result.verdict == CBoxCheckResult::Verdict::Damaged)
            notice.Note(result.findings);
        return result;
    }
    // The log holds what the file does not yet: the read takes a snapshot of both.
    const bool withoutLock = FirstValue(guard, "PRAGMA journal_mode", {}, wxString()).CmpNoCase("wal") != 0;
    for (int reads = 0; !stop; ++reads)
    {
        CFileMoment before;
        if (!Hold(guard, notice, before))
        {
            Pause(reads, stop);
            continue;
        }
        // The last read is made with the file held throughout: the writes wait for it.
        const bool held = reads + 1 >= CBoxCheck::kReadsBesideWrites;
        if (held)
            notice.SetHeldForCheck(true);
        else
            Release(guard);
        const CBoxCheckResult result = CheckBoxWhole(path, stop, withoutLock);
        CFileMoment after = before;
        const bool unchanged = held || (result.verdict == CBoxCheckResult::Verdict::Damaged &&
                                        Hold(guard, notice, after) && after == before);
        // Damage the file holds as it stands now, where no write can come in before it is noted.
        if (result.verdict == CBoxCheckResult::Verdict::Damaged && unchanged)
            notice.Note(result.findings);
        if (held || result.verdict == CBoxCheckResult::Verdict::Damaged)
            Release(guard);
        notice.SetHeldForCheck(false);
        // A read that found the file whole is taken: writes meanwhile do not hide damage it holds.
        if (result.verdict != CBoxCheckResult::Verdict::Damaged || unchanged)
            return result;
        Pause(reads + 1, stop);
    }
    return CBoxCheckResult();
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
    CDamageNotice none;
    // Damage is noted before anyone hears of the end: from then on nothing is written to the file.
    const CBoxCheckResult result = CheckBoxBesideWrites(path, notice ? *notice : none, m_stop);
    State state = State::NotChecked;
    if (result.verdict == CBoxCheckResult::Verdict::Whole)
        state = State::Whole;
    else if (result.verdict == CBoxCheckResult::Verdict::Damaged)
        state = State::Damaged;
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
