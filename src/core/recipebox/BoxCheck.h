#pragma once

#include <wx/string.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace panlark
{

class CDamageNotice;

// What a check of a whole box file found.
struct CBoxCheckResult
{
    enum class Verdict
    {
        Whole,
        Damaged,
        NotChecked, // the file could not be read for the check, or the check was taken back
    };
    Verdict verdict = Verdict::NotChecked;
    // SQLite's findings, one a line (at most CBoxCheck::kMostFindings), when damaged.
    wxString findings;
    // All of them, up to CBoxCheck::kFindingsRead, each naming where it was found: what a later read
    // is compared with. Empty where the damage stopped the check itself.
    wxString allFindings;
};

// Reads every page of the box file and checks how they hang together (SQLite's quick check), on a
// read-only connection of its own; it stops, not checked, once `stop` is set. The read sees the file
// as it was when it began; withoutLock, it takes no lock (in the file's rollback journal, a read's
// lock would hold every write of another connection until it ends), and sees the file as it is at
// each page, which writes meanwhile may leave inconsistent.
CBoxCheckResult CheckBoxWhole(const wxString& path, const std::atomic<bool>& stop, bool withoutLock = false);

// Checks the box file whole while other connections may write to it, without holding it: the read
// takes no lock (CheckBoxWhole), or in write-ahead mode reads a snapshot, so that no write waits
// for it. Damage it finds is confirmed with the file held for a moment: noted in the damage notice
// while no write can come in, when no write came in since the read began. Otherwise the file is
// read again once the box's connections have paused their writes as long as a read takes; damage
// that shows again, or is found by kReadsBesideWrites reads in turn, is confirmed by a read with the
// file held throughout (the writes wait for it), while what writes during a read made it see moves
// on with them. The file's journal mode stays as it is.
CBoxCheckResult CheckBoxBesideWrites(const wxString& path, CDamageNotice& notice,
                                     const std::atomic<bool>& stop);

// Checks a box file whole beside the window, on a thread of its own (CheckBoxBesideWrites). Damage
// it finds is noted in the damage notice it was given, so that no connection following that notice
// writes to the file from then on, whatever the window is doing.
class CBoxCheck
{
public:
    enum class State
    {
        None,    // no check since the box opened
        Running, // under way
        Whole,
        Damaged,
        NotChecked, // it could not read the file, or it was stopped
    };
    // The findings kept for the user.
    static constexpr int kMostFindings = 10;
    // The findings a read reports at most: the damage a file holds comes up among them at each read,
    // whatever writes during one made it see besides.
    static constexpr int kFindingsRead = 200;
    // The reads that find damage while writes come in before one is made with the file held, where
    // no finding showed again: a read the growing file cut short says nothing of where it stopped.
    static constexpr int kReadsBesideWrites = 5;

    CBoxCheck() = default;
    ~CBoxCheck();
    CBoxCheck(const CBoxCheck&) = delete;
    CBoxCheck& operator=(const CBoxCheck&) = delete;

    // Checks the file from now on; a check under way is stopped first.
    void Start(const wxString& path, std::shared_ptr<CDamageNotice> notice);
    // Stops the check under way, if any, and waits for its thread; its state becomes NotChecked.
    void Stop();
    // Stops as Stop does and forgets the last check's state (None).
    void Forget();
    State GetState() const { return m_state.load(); }
    // Called on the check's thread as it begins and once it has ended; it must only post to the
    // window (CallAfter). Replaced or cleared (an empty function) at any time.
    void SetListener(std::function<void()> listener);
    // Waits until the check under way has ended; false when that did not come within `most`.
    bool WaitUntilEnded(std::chrono::milliseconds most);

private:
    void Run(const wxString& path, std::shared_ptr<CDamageNotice> notice);
    void Tell();

    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<State> m_state{State::None};
    std::mutex m_mutex;
    std::condition_variable m_ended;
    std::mutex m_listenerMutex;
    std::function<void()> m_listener;
};

} // namespace panlark
