#pragma once

#include <wx/event.h>
#include <wx/timer.h>

#include <functional>

// Requests to stop from outside the program (logging out, Ctrl+C in a terminal, a service
// manager's stop): the signals only note the request, and the event loop acts on it a moment
// later, whether or not anything else happens in the window. One watch at a time.
class CStopRequestWatch : public wxEvtHandler
{
public:
    // Takes SIGTERM, SIGINT and SIGHUP (where the system has them) and starts watching; onStop
    // runs in the event loop once for each batch of requests.
    explicit CStopRequestWatch(std::function<void()> onStop);
    // Gives the signals back their default handling.
    ~CStopRequestWatch() override;

    CStopRequestWatch(const CStopRequestWatch&) = delete;
    CStopRequestWatch& operator=(const CStopRequestWatch&) = delete;

private:
    void OnTimer(wxTimerEvent& event);

    std::function<void()> m_onStop;
    wxTimer m_timer;
};
