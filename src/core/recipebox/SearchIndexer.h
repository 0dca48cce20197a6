#pragma once

#include "core/recipebox/SearchIndex.h"

#include <wx/string.h>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

struct sqlite3;

namespace panlark
{

class CDamageNotice;

// Builds a box's word index beside the window: on a thread and a connection of its own, from the
// recipes the box holds pending (SearchIndex.h). The pending recipes are rows of the file, so that a
// box closed, or a program ended, with recipes pending finishes them when it is opened again.
//
// Each step indexes as many recipes as take about kIndexStepTime (at most kLargestStep recipes), in one
// transaction of its own: the window's reads never wait on it (the box keeps a write-ahead log
// meanwhile). The index's segments are merged in transactions of their own, a merging
// step of kMergePages at a time. The window's writes wait for the builder by construction no longer
// than for a row or a merging step and a commit: a write of the window that finds the builder's
// transaction under way has it store or merge no more and commit what it did, and the builder
// begins no other transaction until the window's wait has ended. No work is taken back. On a busy
// machine the builder's transactions last longer than their work, the machine running other work
// meanwhile; after one that the window waited for, the builder pauses as long, so that it takes
// no more than its share and is run again at once while it holds the box.
class CSearchIndexer
{
public:
    static constexpr std::chrono::milliseconds kIndexStepTime{20};
    // The pages one merging step writes: nothing stops it half way, so the window may wait for one.
    static constexpr int kMergePages = 16;
    // The pages a merging transaction writes at most, in merging steps: its commit is shared by them.
    static constexpr int kMergeTransactionPages = 96;

    // How far the index has come since the builder started on its box: recipes indexed of those
    // pending then and since.
    struct Progress
    {
        long long indexed = 0;
        long long total = 0;
        // Some recipes are still to be indexed.
        bool building = false;
    };

    CSearchIndexer() = default;
    ~CSearchIndexer();
    CSearchIndexer(const CSearchIndexer&) = delete;
    CSearchIndexer& operator=(const CSearchIndexer&) = delete;

    // Indexes the pending recipes of the box file, from now on and whenever called again (after a
    // bulk write left more); a builder working on another file is stopped first.
    void Start(const wxString& path);
    // Stops the builder between two steps (a step under way is rolled back or committed whole) and
    // waits for its thread to end. What is left stays pending in the file.
    void Stop();
    // Asks the builder to stop after the step it is on, without waiting for it (Stop waits).
    void RequestStop();

    Progress GetProgress() const;
    // Called on the builder's thread after its steps (a few times a second at most) and when it has
    // nothing left to index; it must only post to the window (CallAfter). Replaced or cleared
    // (an empty function) at any time; once cleared it is not called again.
    void SetListener(std::function<void()> listener);
    // Waits until nothing is left to index or the builder stopped. False when that did not come
    // within `most`.
    bool WaitUntilBuilt(std::chrono::milliseconds most);

    // The builder's connection follows this damage notice of the box (ADODatabase.h) from its next
    // Start: once the box is found damaged it writes nothing more to it.
    void SetDamageNotice(std::shared_ptr<CDamageNotice> notice) { m_damageNotice = std::move(notice); }
    // Each step indexes this many recipes instead of as many as take kIndexStepTime (0: by time), and
    // the listener is called after every step: for tests, which then see the build one step at a
    // time.
    void SetStepSize(int recipes) { m_fixedStep = recipes; }
    // The window's connection waits for a lock of the box: the builder's transaction under way ends
    // after the row or the merging step under way, with what it did, and the builder begins no
    // other until NoteWindowWaitEnded. Called on the window's thread, again and again as it waits.
    void NoteWindowWaiting();
    // The window's wait is over (its transaction ended, or it gave up): the builder goes on. Called
    // on the window's thread.
    void NoteWindowWaitEnded();
    // The longest step so far, for the benchmarks.
    std::chrono::microseconds LongestStep() const { return std::chrono::microseconds(m_longestStep.load()); }
    // The builder's work by kind, for the benchmarks: a transaction that the window may wait for
    // whole, and within it the storing of a step's rows, a merging step and a commit (with the
    // index's writing of its terms held in memory); after its transactions, holding nothing, the
    // start of the log's writing to the disk and its emptying into the file.
    enum class Work
    {
        Transaction,
        Inserts,
        MergeStep,
        Commit,
        LogWriting,
        LogEmptying,
        Kinds
    };
    // How often and how long, on the clock and in processor time (which the machine's other work
    // does not lengthen), since the builder began.
    struct WorkTime
    {
        long long count = 0;
        std::chrono::microseconds longest{};
        std::chrono::microseconds longestProcessor{};
        std::chrono::microseconds processor{};
    };
    WorkTime TimeOf(Work kind) const;

private:
    void Run(const wxString& path, const std::shared_ptr<CDamageNotice>& notice);
    // Indexes what is pending, step by step, until nothing is or it is stopped.
    void Build(class CADODatabase& box, class CIndexRowReader& reader);
    // One step of about `size` recipes, in a transaction of its own: the rows the reader read ahead
    // when they still show the box (`version`, the data version at the last step's commit, is
    // unchanged, and that step stored every row it read), else rows read in the step; the reader is
    // asked for the next step's. The number of recipes indexed, 0 when none is pending, -1 when it
    // failed (`interrupted` says whether a stop took it back). `cutShort` says that the window
    // wanting the box ended it before all its rows were read and stored.
    int IndexStep(class CADODatabase& box, class CIndexRowReader& reader,
                  std::optional<CPendingIndexRows> ahead, int size, long long& version, bool& interrupted,
                  bool& cutShort);
    // Merges the levels of many segments in one transaction, a merging step at a time, up to
    // kMergeTransactionPages pages or until the window wants the box. 1 when some may be left to
    // merge, 0 when nothing is, -1 when it failed.
    int MergeStep(class CADODatabase& box);
    // Before each transaction of the builder: waits while the window waits for the box, until its
    // wait has ended or the builder is to stop.
    void GiveWayToTheWindow();
    // Runs one transaction of the builder (a step, a merging transaction, a change of the index's
    // settings): once the window has had its turn, open to a stop's interruption. Then empties the
    // log when it has grown, and pauses as long as the machine kept the builder from running
    // within the transaction when the window waited for it. The work's result; `took` (when given)
    // hears how long it took.
    int Transaction(class CADODatabase& box, const std::function<int()>& work,
                    std::chrono::microseconds* took = nullptr);
    void Tell(bool always);
    void Note(Work kind, std::chrono::steady_clock::duration wall, std::chrono::nanoseconds processor);
    // Runs the work, timed as of its kind; its result.
    template <typename Job>
    auto Timed(Work kind, Job&& job);
    // Runs a step's work with the builder's connection open to a stop's interruption.
    int Interruptible(class CADODatabase& box, const std::function<int()>& work);
    bool Stopping() const { return m_stop.load(); }
    static int BusyWait(void* self, int count);
    // SQLite's hook after each commit of the builder: the pages the log holds.
    static int NoteLogPages(void* self, sqlite3* db, const char* database, int pages);

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::thread m_thread;
    wxString m_path;
    bool m_again = false;   // Start was called again: count the pending recipes anew
    bool m_running = false; // the thread works or waits for work
    std::atomic<bool> m_stop{false};
    // The window waits for the box, and when it last said so (steady clock ticks).
    std::atomic<bool> m_windowWaiting{false};
    std::atomic<std::chrono::steady_clock::rep> m_windowHeard{0};
    std::mutex m_windowMutex;
    std::condition_variable m_windowDone;
    // The builder's connection while a step runs, to be interrupted.
    std::mutex m_stepMutex;
    sqlite3* m_stepping = nullptr;
    // On the builder's thread: how long its transaction under way waited for other connections,
    // and the pages the log held after its last commit.
    std::chrono::steady_clock::duration m_busyWaited{};
    int m_logPages = 0;
    // The pages of the log that the system was told to write to the disk, or wrote.
    int m_logWritten = 0;
    std::atomic<long long> m_indexed{0};
    std::atomic<long long> m_total{0};
    std::atomic<bool> m_building{false};
    std::atomic<long long> m_longestStep{0};
    mutable std::mutex m_timesMutex;
    std::array<WorkTime, static_cast<size_t>(Work::Kinds)> m_times{};
    std::atomic<int> m_fixedStep{0};
    std::chrono::steady_clock::time_point m_told;

    std::mutex m_listenerMutex;
    std::function<void()> m_listener;
    std::shared_ptr<CDamageNotice> m_damageNotice;
};

} // namespace panlark
