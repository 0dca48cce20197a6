#include "ui/app/StopRequestWatch.h"

#include <csignal>

namespace
{

// Set by the signal handler, read and cleared by the event loop: nothing else is safe to do
// inside a handler.
volatile std::sig_atomic_t g_stopRequested = 0;

extern "C" void NoteStopRequest(int)
{
    g_stopRequested = 1;
}

constexpr int kWatchedSignals[] = {
    SIGTERM,
    SIGINT,
#ifdef SIGHUP
    SIGHUP,
#endif
};

// Often enough that a stop is seen at once, seldom enough to cost nothing.
constexpr int kPollMilliseconds = 200;

} // namespace

CStopRequestWatch::CStopRequestWatch(std::function<void()> onStop)
    : m_onStop(std::move(onStop)), m_timer(this)
{
    g_stopRequested = 0;
    for (int signal : kWatchedSignals)
        std::signal(signal, NoteStopRequest);
    Bind(wxEVT_TIMER, &CStopRequestWatch::OnTimer, this, m_timer.GetId());
    m_timer.Start(kPollMilliseconds);
}

CStopRequestWatch::~CStopRequestWatch()
{
    m_timer.Stop();
    for (int signal : kWatchedSignals)
        std::signal(signal, SIG_DFL);
}

void CStopRequestWatch::OnTimer(wxTimerEvent&)
{
    if (!g_stopRequested)
        return;
    g_stopRequested = 0;
    if (m_onStop)
        m_onStop();
}
