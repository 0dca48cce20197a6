#pragma once

#include <wx/string.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class CRecipeDB;

namespace panlark
{

class CDamageNotice;

// Reads a box beside the window: each piece of work runs on a thread and a connection of its own,
// opened for reading, so that the window's thread goes on meanwhile and, the box keeping a
// write-ahead log, neither waits for the other. One piece of work at a time: a new one, a Cancel or
// a Stop takes back the one under way (its statements are interrupted, its end is never told).
class CBoxReader
{
public:
    CBoxReader() = default;
    ~CBoxReader();
    CBoxReader(const CBoxReader&) = delete;
    CBoxReader& operator=(const CBoxReader&) = delete;

    // Runs the work on the box file. `done` is called on the reading thread once the work has run,
    // with whether the file could be opened; it must only post to the window (CallAfter).
    void Start(const wxString& path, std::function<void(CRecipeDB& box)> work,
               std::function<void(bool opened)> done);
    // The connections of the work started from now on follow this damage notice of the box
    // (ADODatabase.h): damage they meet is the box's.
    void SetDamageNotice(std::shared_ptr<CDamageNotice> notice) { m_damageNotice = std::move(notice); }
    // Takes back the work under way without waiting for its thread: once this returns, its `done`
    // is not called.
    void Cancel();
    // Takes back the work under way and waits until no thread reads the box any more.
    void Stop();

private:
    struct Job;
    void Run(const std::shared_ptr<Job>& job, const wxString& path,
             const std::shared_ptr<CDamageNotice>& notice);
    // Joins the threads of the work that has ended.
    void JoinEnded();

    std::mutex m_mutex;
    // The work under way, and every thread not joined yet (taken back, ending on its own).
    std::shared_ptr<Job> m_current;
    std::vector<std::shared_ptr<Job>> m_jobs;
    std::shared_ptr<CDamageNotice> m_damageNotice;
};

} // namespace panlark
