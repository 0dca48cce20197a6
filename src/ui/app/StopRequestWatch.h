#pragma once

#include <wx/event.h>
#include <wx/modalhook.h>
#include <wx/timer.h>

#include <functional>
#include <utility>
#include <vector>

class wxDialog;

// Requests to stop from outside the program (logging out, Ctrl+C in a terminal, a service
// manager's stop): the signals only note the request, and the event loop acts on it a moment
// later, whether or not anything else happens in the window. A stop is not held up by a dialog:
// those open are closed as if cancelled, and any asked for from then on (start-up's messages, a
// question of the closing sequence) is answered Cancel without showing. One watch at a time.
class CStopRequestWatch : public wxEvtHandler, private wxModalDialogHook
{
public:
    // Takes SIGTERM, SIGINT and SIGHUP (where the system has them) and starts watching; onStop
    // runs in the event loop once for each batch of requests, once no dialog is open.
    explicit CStopRequestWatch(std::function<void()> onStop);
    // Gives the signals back their default handling.
    ~CStopRequestWatch() override;

    CStopRequestWatch(const CStopRequestWatch&) = delete;
    CStopRequestWatch& operator=(const CStopRequestWatch&) = delete;

    // A stop was heard (or a request to stop has come and is about to be heard): the dialogs are
    // being answered Cancel, and onStop runs once none is open.
    bool IsStopping() const;

    // A long operation shows its progress (a salvage, an import): a stop cancels it, as its Cancel
    // button would, and waits for it to end, as it waits for a dialog. cancel: what its Cancel does.
    // The returned number ends the watch on it (OperationEnded).
    int OperationStarted(std::function<void()> cancel);
    void OperationEnded(int operation);

    // The watch the program runs; null when none does (a test of a window alone).
    static CStopRequestWatch* Current() { return s_current; }

private:
    void OnTimer(wxTimerEvent& event);
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

    std::function<void()> m_onStop;
    wxTimer m_timer;
    // The dialogs open, innermost last.
    std::vector<wxDialog*> m_dialogs;
    // The long operations running, with what cancels each, innermost last.
    std::vector<std::pair<int, std::function<void()>>> m_operations;
    int m_lastOperation = 0;
    static CStopRequestWatch* s_current;
    bool m_stopping = false;
};

// A long operation that shows its progress, watched for a stop from outside for as long as it lives
// (CStopRequestWatch::OperationStarted): cancel is called when one comes. Nothing is watched where
// the program runs no watch.
class CWatchedOperation
{
public:
    explicit CWatchedOperation(std::function<void()> cancel);
    ~CWatchedOperation();
    CWatchedOperation(const CWatchedOperation&) = delete;
    CWatchedOperation& operator=(const CWatchedOperation&) = delete;

    // A stop from outside was asked for: the operation is to end at its next step.
    static bool StopAsked();

private:
    CStopRequestWatch* m_watch;
    int m_operation = 0;
};
