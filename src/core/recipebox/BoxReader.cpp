/*
 * Runs each piece of work as a shared Job on its own thread, which opens a read-only connection,
 * does the work, closes the connection and only then reports the end. Taking work back just sets
 * the job's cancelled flag, which the thread and SQLite look at as they go. m_mutex guards
 * m_current, m_jobs and the report of the end.
 */
#include "core/recipebox/BoxReader.h"

#include "core/recipebox/RecipeDB.h"

#include <sqlite3.h>

#include <algorithm>
#include <utility>

namespace panlark
{

namespace
{

// The reading statements ask whether their work was taken back every this many of SQLite's steps.
constexpr int kCancelCheckSteps = 1000;

} // namespace

struct CBoxReader::Job
{
    std::thread thread;
    std::function<void(CRecipeDB&)> work;
    std::function<void(bool)> done;
    std::atomic<bool> cancelled{false};
    std::atomic<bool> ended{false};
};

CBoxReader::~CBoxReader()
{
    Stop();
}

void CBoxReader::Start(const wxString& path, std::function<void(CRecipeDB& box)> work,
                       std::function<void(bool opened)> done)
{
    Cancel();
    // Work just cancelled may still be winding down; its thread stays in m_jobs for a later Start
    // or Stop, so this one does not wait for it.
    JoinEnded();
    auto job = std::make_shared<Job>();
    job->work = std::move(work);
    job->done = std::move(done);
    {
        std::lock_guard lock(m_mutex);
        m_current = job;
        m_jobs.push_back(job);
    }
    job->thread = std::thread([this, job, path, notice = m_damageNotice] { Run(job, path, notice); });
}

void CBoxReader::Run(const std::shared_ptr<Job>& job, const wxString& path,
                     const std::shared_ptr<CDamageNotice>& notice)
{
    bool opened = false;
    {
        CRecipeDB box;
        box.SetDatabasePath(path);
        opened = !job->cancelled && box.OpenReadOnly(box.GetConnectionString());
        if (opened)
        {
            box.FollowDamageNotice(notice);
            // It reads its rows once: the window's large cache would only cost the time to fill it.
            box.Execute("PRAGMA cache_size = -4096");
            // A nonzero return makes SQLite break off the running statement with SQLITE_INTERRUPT.
            // The bare pointer holds because the job outlives the connection.
            sqlite3_progress_handler(
                box.Handle(), kCancelCheckSteps,
                [](void* taken) { return static_cast<Job*>(taken)->cancelled.load() ? 1 : 0; }, job.get());
            job->work(box);
        }
    }
    {
        // Under the lock, so that a Cancel that returned is never followed by the end's news.
        std::lock_guard lock(m_mutex);
        // Runs with m_mutex held, so a done that called Start, Cancel or Stop itself would
        // deadlock.
        if (!job->cancelled)
            job->done(opened);
    }
    job->ended = true;
}

void CBoxReader::Cancel()
{
    std::lock_guard lock(m_mutex);
    if (m_current)
        m_current->cancelled = true;
    m_current.reset();
}

void CBoxReader::JoinEnded()
{
    std::vector<std::shared_ptr<Job>> ended;
    {
        std::lock_guard lock(m_mutex);
        // Of ended, running, ended, the running job moves to the front and stays; the other two
        // are joined.
        const auto split = std::stable_partition(m_jobs.begin(), m_jobs.end(),
                                                 [](const std::shared_ptr<Job>& job) { return !job->ended; });
        ended.assign(split, m_jobs.end());
        m_jobs.erase(split, m_jobs.end());
    }
    for (const std::shared_ptr<Job>& job : ended)
        job->thread.join();
}

void CBoxReader::Stop()
{
    Cancel();
    std::vector<std::shared_ptr<Job>> jobs;
    {
        std::lock_guard lock(m_mutex);
        jobs.swap(m_jobs);
    }
    // Joined without the lock, since Run takes m_mutex before it ends.
    for (const std::shared_ptr<Job>& job : jobs)
        job->thread.join();
}

} // namespace panlark
