#include "core/recipebox/BoxCheck.h"

#include "core/db/ADODatabase.h"
#include "core/db/DamageNotice.h"
#include "core/db/SqliteSupport.h"
#include "core/recipebox/RecipeDB.h"

#include <sqlite3.h>

#include <wx/arrstr.h>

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
        wxString::Format("PRAGMA quick_check(%d)", CBoxCheck::kFindingsRead), errorCode, errorMessage);
    wxString findings;
    wxString shown;
    int lines = 0;
    const bool ran = statement && StepToEnd(
                                      box.Handle(), statement,
                                      [&](sqlite3_stmt* row)
                                      {
                                          const auto* text =
                                              reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
                                          const wxString line = wxString::FromUTF8(text ? text : "");
                                          findings += (findings.empty() ? "" : "\n") + line;
                                          if (++lines <= CBoxCheck::kMostFindings)
                                              shown = findings;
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
        {
            result.findings = shown;
            result.allFindings = findings;
        }
    }
    // Damage that stops the check itself (its first pages, the table of tables) is what it found. Its
    // description says nothing of where: one read's is no later read's to compare with.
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

// Waits until the box's connections have ended no write for `quiet`, a read begun then having a
// chance to end before the next write; at most four times as long, so that damage found during
// writes that go on is confirmed all the same.
void WaitForQuiet(const CDamageNotice& notice, std::chrono::steady_clock::duration quiet,
                  const std::atomic<bool>& stop)
{
    unsigned writes = notice.WritesEnded();
    const auto start = std::chrono::steady_clock::now();
    auto since = start;
    while (!stop && std::chrono::steady_clock::now() - since < quiet &&
           std::chrono::steady_clock::now() - start < 4 * quiet)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (const unsigned now = notice.WritesEnded(); now != writes)
        {
            writes = now;
            since = std::chrono::steady_clock::now();
        }
    }
}

// Whether a finding of a read came up at the read before as well: damage the file holds shows again,
// where what writes during a read made it see moves on with the writes.
bool ShowsAgain(const wxString& findings, const wxString& before)
{
    const wxArrayString earlier = wxSplit(before, '\n');
    for (const wxString& line : wxSplit(findings, '\n'))
        if (!line.StartsWith("***") && earlier.Index(line) != wxNOT_FOUND)
            return true;
    return false;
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
    // The findings of the last read that writes came in during, and how many such reads there were.
    wxString disturbed;
    int disturbedReads = 0;
    // The next read holds the file throughout: damage that showed again at a read during writes is
    // confirmed so, the writes waiting for it.
    bool hold = false;
    std::chrono::steady_clock::duration quiet{};
    while (!stop)
    {
        WaitForQuiet(notice, quiet, stop);
        CFileMoment before;
        if (!Hold(guard, notice, before))
        {
            quiet = std::chrono::milliseconds(100);
            continue;
        }
        if (hold)
            notice.SetHeldForCheck(true);
        else
            Release(guard);
        const auto start = std::chrono::steady_clock::now();
        const CBoxCheckResult result = CheckBoxWhole(path, stop, withoutLock);
        const bool damaged = result.verdict == CBoxCheckResult::Verdict::Damaged;
        CFileMoment after = before;
        const bool unchanged = hold || (damaged && Hold(guard, notice, after) && after == before);
        // Damage the file holds as it stands now, where no write can come in before it is noted.
        if (damaged && unchanged)
            notice.Note(result.findings);
        if (hold || damaged)
            Release(guard);
        notice.SetHeldForCheck(false);
        // A read that found the file whole is taken: writes meanwhile do not hide damage it holds.
        if (!damaged || unchanged)
            return result;
        hold = ShowsAgain(result.allFindings, disturbed) || ++disturbedReads >= CBoxCheck::kReadsBesideWrites;
        disturbed = result.allFindings;
        quiet = std::clamp<std::chrono::steady_clock::duration>(
            std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50), std::chrono::seconds(2));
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
