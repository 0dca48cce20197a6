#pragma once

#include <wx/event.h>
#include <wx/modalhook.h>
#include <wx/timer.h>

#include <functional>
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

    // A stop was heard: the dialogs are being answered Cancel, and onStop runs once none is open.
    bool IsStopping() const { return m_stopping; }

private:
    void OnTimer(wxTimerEvent& event);
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

    std::function<void()> m_onStop;
    wxTimer m_timer;
    // The dialogs open, innermost last.
    std::vector<wxDialog*> m_dialogs;
    bool m_stopping = false;
};
