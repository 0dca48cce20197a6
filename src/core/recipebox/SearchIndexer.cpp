#include "core/recipebox/SearchIndexer.h"

#include "core/db/ADODatabase.h"
#include "core/db/DbTransaction.h"
#include "core/recipebox/IndexRowReader.h"
#include "core/recipebox/SearchIndex.h"

#include <sqlite3.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <time.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <optional>
#include <utility>

namespace panlark
{

namespace
{

using Clock = std::chrono::steady_clock;

// The listener hears of the progress this often at most.
constexpr std::chrono::milliseconds kTellEvery{250};
// A step that failed (the disk full, the box busy past all waiting) is tried again after a pause, a
// few times, before the builder leaves the rest pending for the next opening.
constexpr std::chrono::milliseconds kRetryPause{200};
constexpr int kMostFailures = 5;
// The window's connection says that it waits every millisecond while it waits (ADODatabase.cpp),
// and its wait ends with its transaction. A wait that ends with no transaction (a read, which the
// write-ahead log makes rare) is over once it has not been heard of this long: long enough that a
// window's thread the machine keeps from running within its wait is not taken for one that has
// stopped waiting (they have been seen to be held up 150 ms on a loaded machine).
constexpr std::chrono::seconds kWindowWaitHeard{1};
// The first step's size, before the builder knows how fast this box indexes.
constexpr int kFirstStep = 64;
constexpr int kLargestStep = 100000;
// The builder empties the log into the file, with the disk writes that takes, once it holds this
// many pages: what a window's own commit then has to write to the disk besides its change stays
// bounded. Every 1 MiB cost the build a sixth of its time (the index writes many of its pages again
// and again, and each emptying copies them anew).
constexpr int kLogPages = 2000;
// The builder's commits leave their pages of the log for the system to write to the disk (they wait
// for no disk write); a commit of the window waits for the disk, and so would write every page the
// builder left meanwhile (a window's write was seen to take 120 ms doing so). The builder has the
// system begin writing them, holding no lock, once this many are left: a commit of the window then
// writes its own pages and at most about these.
constexpr int kUnwrittenLogPages = 256;
// A transaction the machine kept the builder from running in for at least this long (its time
// beyond the processor time it used, and beyond its waits for other connections) is followed by a
// pause as long when the window waited for the box within it: the window gets its share of a busy
// machine back when it needed the box, and a window at work otherwise (reading, or writing now and
// then as a cook does) costs the build nothing. Pausing for two seconds after any wait of the
// window made a build beside eight busy loops take 1.6 times as long.
constexpr std::chrono::milliseconds kLeastPause{1};

// Has the system begin writing the connection's log to the disk. Where it can, the builder does not
// wait for the disk: on a busy machine each wait for it costs the builder its turn on the processor
// as well (waiting for the log's writes made a build beside eight busy loops about 6% slower).
// Else it waits, as a commit that waits for the disk would.
int BeginWritingLog(sqlite3* db)
{
#ifdef __linux__
    // A handle of the builder's own: the log holds no lock of SQLite's that closing it would drop.
    const char* name = sqlite3_filename_wal(sqlite3_db_filename(db, "main"));
    const int file = name ? ::open(name, O_RDONLY | O_CLOEXEC) : -1;
    if (file >= 0)
    {
        const int started = sync_file_range(file, 0, 0, SYNC_FILE_RANGE_WRITE);
        ::close(file);
        if (started == 0)
            return SQLITE_OK;
    }
#endif
    sqlite3_file* log = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_JOURNAL_POINTER, &log) != SQLITE_OK || !log ||
        !log->pMethods)
        return SQLITE_ERROR;
    return log->pMethods->xSync(log, SQLITE_SYNC_NORMAL);
}

// The processor time the calling thread has used.
std::chrono::nanoseconds ThreadProcessorTime()
{
#ifdef _WIN32
    FILETIME created, exited, kernel, user;
    if (!GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user))
        return {};
    const auto ticks = [](const FILETIME& time)
    { return (static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime; };
    return std::chrono::nanoseconds((ticks(kernel) + ticks(user)) * 100);
#else
    timespec used{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
    return std::chrono::seconds(used.tv_sec) + std::chrono::nanoseconds(used.tv_nsec);
#endif
}

} // namespace

CSearchIndexer::~CSearchIndexer()
{
    Stop();
}

void CSearchIndexer::Start(const wxString& path)
{
    std::unique_lock lock(m_mutex);
    if (m_running && m_path == path)
    {
        m_again = true;
        m_building = true;
        lock.unlock();
        m_changed.notify_all();
        return;
    }
    lock.unlock();
    Stop();
    lock.lock();
    m_path = path;
    m_again = true;
    m_running = true;
    m_building = true;
    m_indexed = 0;
    m_total = 0;
    m_thread = std::thread([this, path, notice = m_damageNotice] { Run(path, notice); });
}

void CSearchIndexer::RequestStop()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    {
        std::lock_guard lock(m_windowMutex);
        m_windowDone.notify_all();
    }
    // A long step is taken back rather than waited for: its recipes stay pending.
    std::lock_guard lock(m_stepMutex);
    if (m_stepping)
        sqlite3_interrupt(m_stepping);
}

void CSearchIndexer::Stop()
{
    if (!m_thread.joinable())
        return;
    RequestStop();
    m_thread.join();
    {
        std::lock_guard lock(m_mutex);
        m_stop = false;
        m_running = false;
        m_building = false;
        m_again = false;
    }
    m_changed.notify_all();
    // The window takes its progress away.
    Tell(true);
}

CSearchIndexer::Progress CSearchIndexer::GetProgress() const
{
    Progress progress;
    progress.indexed = m_indexed;
    progress.total = std::max(m_total.load(), progress.indexed);
    progress.building = m_building;
    return progress;
}

void CSearchIndexer::SetListener(std::function<void()> listener)
{
    std::lock_guard lock(m_listenerMutex);
    m_listener = std::move(listener);
}

bool CSearchIndexer::WaitUntilBuilt(std::chrono::milliseconds most)
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, most, [this] { return !m_running || (!m_building && !m_again); });
}

void CSearchIndexer::Tell(bool always)
{
    const Clock::time_point now = Clock::now();
    if (!always && now - m_told < kTellEvery)
        return;
    m_told = now;
    std::lock_guard lock(m_listenerMutex);
    if (m_listener)
        m_listener();
}

void CSearchIndexer::NoteWindowWaiting()
{
    m_windowHeard = Clock::now().time_since_epoch().count();
    m_windowWaiting = true;
}

void CSearchIndexer::NoteWindowWaitEnded()
{
    if (!m_windowWaiting)
        return;
    std::lock_guard lock(m_windowMutex);
    m_windowWaiting = false;
    m_windowDone.notify_all();
}

void CSearchIndexer::GiveWayToTheWindow()
{
    std::unique_lock lock(m_windowMutex);
    while (m_windowWaiting && !Stopping())
    {
        const Clock::time_point heard{Clock::duration(m_windowHeard.load())};
        if (Clock::now() - heard >= kWindowWaitHeard)
        {
            m_windowWaiting = false;
            break;
        }
        m_windowDone.wait_until(lock, heard + kWindowWaitHeard);
    }
}

int CSearchIndexer::BusyWait(void* self, int)
{
    // The builder waits for the window's transactions (an import's batch) as long as they last, and
    // gives up at once when it is to stop.
    auto& indexer = *static_cast<CSearchIndexer*>(self);
    if (indexer.Stopping())
        return 0;
    const Clock::time_point start = Clock::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    indexer.m_busyWaited += Clock::now() - start;
    return 1;
}

int CSearchIndexer::NoteLogPages(void* self, sqlite3*, const char*, int pages)
{
    static_cast<CSearchIndexer*>(self)->m_logPages = pages;
    return SQLITE_OK;
}

void CSearchIndexer::Note(Work kind, std::chrono::steady_clock::duration wall,
                          std::chrono::nanoseconds processor)
{
    const auto us = [](auto duration)
    { return std::chrono::duration_cast<std::chrono::microseconds>(duration); };
    std::lock_guard lock(m_timesMutex);
    WorkTime& time = m_times[static_cast<size_t>(kind)];
    ++time.count;
    time.longest = std::max(time.longest, us(wall));
    time.longestProcessor = std::max(time.longestProcessor, us(processor));
    time.processor += us(processor);
}

template <typename Job>
auto CSearchIndexer::Timed(Work kind, Job&& job)
{
    const Clock::time_point start = Clock::now();
    const std::chrono::nanoseconds used = ThreadProcessorTime();
    auto result = job();
    Note(kind, Clock::now() - start, ThreadProcessorTime() - used);
    return result;
}

CSearchIndexer::WorkTime CSearchIndexer::TimeOf(Work kind) const
{
    std::lock_guard lock(m_timesMutex);
    return m_times[static_cast<size_t>(kind)];
}

void CSearchIndexer::Run(const wxString& path, const std::shared_ptr<CDamageNotice>& notice)
{
    CADODatabase box;
    // A box this program cannot write (read-only) keeps its recipes pending.
    const bool opened = box.Open(CADODatabase::ConnectionStringFor(path));
    box.FollowDamageNotice(notice);
    const bool usable = opened && sqlite3_db_readonly(box.Handle(), "main") == 0 && HasSearchIndex(box) == 1;
    if (usable)
    {
        sqlite3_busy_handler(box.Handle(), &CSearchIndexer::BusyWait, this);
        // A step's commit holds the box until it is written: it waits for no disk write, so that a
        // write of the window is not held up behind one. A step lost to a power cut leaves its
        // recipes pending. The builder empties the log itself, after its transactions
        // (kLogPages), rather than within their commits: the hook takes the place of SQLite's own
        // emptying.
        box.Execute("PRAGMA synchronous = NORMAL");
        // The builder writes the index's newest pages and reads each level's segments once to merge
        // them: 8 MiB of pages serve it as well as the window's 32 MiB (a million recipes build no
        // slower), which would fill beside the window's own.
        box.Execute("PRAGMA cache_size = -8192");
        sqlite3_wal_hook(box.Handle(), &CSearchIndexer::NoteLogPages, this);
    }
    std::optional<CIndexRowReader> reader;
    if (usable)
        reader.emplace(path);
    for (;;)
    {
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return m_again || Stopping(); });
            if (Stopping())
                break;
        }
        if (usable)
            Build(box, *reader);
        else
        {
            std::lock_guard lock(m_mutex);
            m_again = false;
        }
        {
            std::lock_guard lock(m_mutex);
            if (!m_again)
                m_building = false;
        }
        m_changed.notify_all();
        Tell(true);
    }
}

int CSearchIndexer::Interruptible(CADODatabase& box, const std::function<int()>& work)
{
    {
        std::lock_guard lock(m_stepMutex);
        m_stepping = box.Handle();
    }
    const int result = work();
    std::lock_guard lock(m_stepMutex);
    m_stepping = nullptr;
    return result;
}

int CSearchIndexer::Transaction(CADODatabase& box, const std::function<int()>& work,
                                std::chrono::microseconds* took)
{
    GiveWayToTheWindow();
    const Clock::time_point start = Clock::now();
    const std::chrono::nanoseconds used = ThreadProcessorTime();
    m_busyWaited = {};
    const int result = Interruptible(box, work);
    const Clock::duration wall = Clock::now() - start;
    Note(Work::Transaction, wall, ThreadProcessorTime() - used);
    if (took)
        *took = std::chrono::duration_cast<std::chrono::microseconds>(wall);
    // The time the machine ran other work while the builder held the box: given back when the
    // window waited meanwhile, a builder that takes no more than its share of a busy machine is run
    // again at once when it holds the box.
    const auto stalled = wall - (ThreadProcessorTime() - used) - m_busyWaited;
    // The log begins again from its start once emptied.
    if (m_logPages < m_logWritten)
        m_logWritten = 0;
    if (m_logPages >= kLogPages && !box.FoundDamage())
    {
        // Emptying the log writes it to the disk first.
        m_logWritten = std::exchange(m_logPages, 0);
        Timed(Work::LogEmptying,
              [&]
              {
                  sqlite3_wal_checkpoint_v2(box.Handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr,
                                            nullptr);
                  return 0;
              });
    }
    else if (m_logPages - m_logWritten >= kUnwrittenLogPages && !box.FoundDamage())
    {
        m_logWritten = m_logPages;
        Timed(Work::LogWriting, [&] { return BeginWritingLog(box.Handle()); });
    }
    const Clock::time_point heard{Clock::duration(m_windowHeard.load())};
    if (stalled >= kLeastPause && heard >= start)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait_for(lock, stalled, [this] { return Stopping(); });
    }
    return result;
}

int CSearchIndexer::IndexStep(CADODatabase& box, CIndexRowReader& reader,
                              std::optional<CPendingIndexRows> ahead, int size, long long& version,
                              bool& interrupted, bool& cutShort)
{
    // The rows read ahead were read after the last step's transaction began: they show the box as
    // it stands only when no other connection has written since that step's commit.
    const long long committed = std::exchange(version, -1);
    // Whether the call that failed was interrupted (by a stop).
    const auto failed = [&](unsigned long code)
    {
        interrupted = (code & 0xFF) == SQLITE_INTERRUPT;
        return -1;
    };
    CDbTransaction transaction(box);
    if (!transaction.IsActive())
        return failed(box.GetLastError());
    // Another connection's commit changes the data version this connection reads.
    const long long now = box.QueryInteger("PRAGMA data_version", {}, -1);
    CPendingIndexRows rows;
    int code = SQLITE_OK;
    if (ahead && !ahead->Empty() && now >= 0 && now == committed)
        rows = std::move(*ahead);
    else if (!rows.Read(box, CPendingIndexRows::kFromTheStart, size, code, &m_windowWaiting))
        return failed(static_cast<unsigned long>(code));
    if (rows.Empty())
        return transaction.Commit() ? 0 : failed(box.GetLastError());
    // The next step's rows are read while this step's are stored.
    reader.Ask(rows.Last(), size);
    // The window wanting the box ends the step early, with what it read and stored: it then waits
    // only for the commit.
    const int stored = Timed(Work::Inserts, [&]
                             { return StorePendingIndexRows(box, rows, m_windowWaiting, cutShort, code); });
    if (stored < 0)
        return failed(static_cast<unsigned long>(code));
    if (!Timed(Work::Commit, [&] { return transaction.Commit() ? 1 : 0; }))
        return failed(box.GetLastError());
    // No other connection can commit within the step: the version it began with is the one at its
    // commit, which the builder's own commit does not change. The rows read ahead follow this
    // step's last row read: when some of its rows were left, the next step reads its own.
    if (!cutShort)
        version = now;
    return stored;
}

int CSearchIndexer::MergeStep(CADODatabase& box)
{
    CDbTransaction transaction(box);
    if (!transaction.IsActive())
        return -1;
    // What is left to merge once the window has had the box is merged after it. A step writes more
    // than its pages where a word's list of recipes is long: the transaction counts what the steps
    // wrote, so that what it leaves in the log stays bounded.
    int left = 1;
    for (int pages = 0; left > 0 && pages < kMergeTransactionPages && !m_windowWaiting && !Stopping();
         pages += left)
        left = Timed(Work::MergeStep, [&] { return MergeIndexSegments(box, kMergePages); });
    return left >= 0 && Timed(Work::Commit, [&] { return transaction.Commit() ? 1 : 0; }) ? left : -1;
}

void CSearchIndexer::Build(CADODatabase& box, CIndexRowReader& reader)
{
    // The data version at the builder's last commit (-1: none to go by).
    long long version = -1;
    int size = m_fixedStep > 0 ? m_fixedStep.load() : kFirstStep;
    int failures = 0;
    bool bulk = false;
    // A wait of the window's is not forgotten here: a build that begins right after the one before
    // may find the window still waiting for that one's last transaction. A wait that ended without
    // a word (a read) is let go after a second of silence.
    // Merges the levels of many segments, transaction after transaction, until none is left.
    const auto merge = [&]
    {
        while (!Stopping() && Transaction(box, [&] { return MergeStep(box); }) > 0)
        {
        }
    };
    // Puts the index's own merging back: searches need no more merging than the bulk did.
    const auto endBulk = [&]
    {
        if (bulk && !Stopping() && Transaction(box, [&] { return EndBulkIndexMerging(box) ? 1 : 0; }) == 1)
            bulk = false;
    };
    while (!Stopping())
    {
        bool recount = false;
        {
            std::lock_guard lock(m_mutex);
            std::swap(recount, m_again);
        }
        if (recount)
        {
            const long long pending = PendingRecipes(box);
            m_total = m_indexed + std::max(pending, 0LL);
            Tell(true);
            // The builder merges the index's segments itself, in steps of their own (SearchIndex.h),
            // so that none of its inserts merges: merging at every step also costs a quarter of the
            // build and more. A bulk cut short (the program stopped) is finished as one.
            if (!bulk && (pending > 0 || IndexLeftInBulkMerging(box)))
                bulk = Transaction(box, [&] { return BeginBulkIndexMerging(box) ? 1 : 0; }) == 1;
        }
        // The step is timed from when its rows read ahead are there: the window waits only for
        // its transaction.
        std::optional<CPendingIndexRows> ahead = reader.Take();
        if (Stopping())
            break;
        bool interrupted = false;
        bool cutShort = false;
        std::chrono::microseconds took{};
        const int indexed = Transaction(
            box,
            [&] { return IndexStep(box, reader, std::move(ahead), size, version, interrupted, cutShort); },
            &took);
        // Taken back by a stop.
        if (indexed < 0 && interrupted)
            continue;
        if (indexed < 0)
        {
            if (++failures >= kMostFailures)
                break;
            std::unique_lock lock(m_mutex);
            m_changed.wait_for(lock, kRetryPause, [this] { return Stopping(); });
            continue;
        }
        failures = 0;
        if (indexed == 0)
        {
            std::lock_guard lock(m_mutex);
            if (!m_again)
            {
                // The window indexes what it edits at once: some counted were never the builder's.
                m_total = m_indexed.load();
                break;
            }
            continue;
        }
        m_longestStep = std::max<long long>(m_longestStep, took.count());
        m_indexed += indexed;
        m_total = std::max(m_total.load(), m_indexed.load());
        if (m_fixedStep > 0)
            size = m_fixedStep;
        // A step cut short says little of how fast the box indexes: its fixed costs went to a few
        // recipes.
        else if (!cutShort)
        {
            // As many recipes as take the step's time, as this step went; halfway there at once, so
            // that one slow step (the machine busy) does not shrink the next one to nothing.
            const double rate = static_cast<double>(indexed) / std::max<long long>(took.count(), 1);
            const double fitting =
                rate * std::chrono::duration_cast<std::chrono::microseconds>(kIndexStepTime).count();
            size = std::clamp(static_cast<int>((size + fitting) / 2), 1, kLargestStep);
        }
        if (bulk)
            merge();
        Tell(m_fixedStep > 0);
    }
    endBulk();
}

} // namespace panlark
