#include "ui/app/StopRequestWatch.h"

#include <wx/dialog.h>

#include <algorithm>
#include <csignal>

#ifdef __WXGTK__
#include <dlfcn.h>
#endif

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

// Closes a dialog that is showing as its Cancel button would.
void Cancel(wxDialog* dialog)
{
    if (dialog->IsModal())
    {
        dialog->EndModal(wxID_CANCEL);
        return;
    }
#ifdef __WXGTK__
    // A message box runs the system's own dialog loop, which only the system's dialog can end:
    // it is answered as if its window had been closed.
    using Respond = void (*)(void*, int);
    constexpr int kClosedByWindow = -4;
    static const auto respond = reinterpret_cast<Respond>(dlsym(RTLD_DEFAULT, "gtk_dialog_response"));
    if (respond && dialog->GetHandle())
        respond(dialog->GetHandle(), kClosedByWindow);
#endif
}

} // namespace

CStopRequestWatch* CStopRequestWatch::s_current = nullptr;

CStopRequestWatch::CStopRequestWatch(std::function<void()> onStop)
    : m_onStop(std::move(onStop)), m_timer(this)
{
    s_current = this;
    g_stopRequested = 0;
    for (int signal : kWatchedSignals)
        std::signal(signal, NoteStopRequest);
    Bind(wxEVT_TIMER, &CStopRequestWatch::OnTimer, this, m_timer.GetId());
    m_timer.Start(kPollMilliseconds);
    Register();
}

CStopRequestWatch::~CStopRequestWatch()
{
    if (s_current == this)
        s_current = nullptr;
    Unregister();
    m_timer.Stop();
    for (int signal : kWatchedSignals)
        std::signal(signal, SIG_DFL);
}

bool CStopRequestWatch::IsStopping() const
{
    // A long operation looks between its steps, before the loop's next turn has heard the request.
    return m_stopping || g_stopRequested != 0;
}

int CStopRequestWatch::OperationStarted(std::function<void()> cancel)
{
    m_operations.emplace_back(++m_lastOperation, std::move(cancel));
    return m_lastOperation;
}

void CStopRequestWatch::OperationEnded(int operation)
{
    std::erase_if(m_operations, [operation](const auto& running) { return running.first == operation; });
}

int CStopRequestWatch::Enter(wxDialog* dialog)
{
    if (m_stopping)
        return wxID_CANCEL;
    m_dialogs.push_back(dialog);
    return wxID_NONE;
}

void CStopRequestWatch::Exit(wxDialog* dialog)
{
    m_dialogs.erase(std::remove(m_dialogs.begin(), m_dialogs.end(), dialog), m_dialogs.end());
}

void CStopRequestWatch::OnTimer(wxTimerEvent&)
{
    if (!g_stopRequested)
        return;
    m_stopping = true;
    // The timer runs in the loops of the dialogs too; the request waits for them to unwind, for
    // the window they belong to must not go while they run.
    if (!m_dialogs.empty())
    {
        Cancel(m_dialogs.back());
        return;
    }
    // A long operation stops at its next step, and the window goes once it has ended.
    if (!m_operations.empty())
    {
        for (const auto& [operation, cancel] : m_operations)
            if (cancel)
                cancel();
        return;
    }
    g_stopRequested = 0;
    if (m_onStop)
        m_onStop();
}

CWatchedOperation::CWatchedOperation(std::function<void()> cancel) : m_watch(CStopRequestWatch::Current())
{
    if (m_watch)
        m_operation = m_watch->OperationStarted(std::move(cancel));
}

CWatchedOperation::~CWatchedOperation()
{
    // The watch may have ended first, with the program.
    if (m_watch && m_watch == CStopRequestWatch::Current())
        m_watch->OperationEnded(m_operation);
}

bool CWatchedOperation::StopAsked()
{
    const CStopRequestWatch* watch = CStopRequestWatch::Current();
    return watch && watch->IsStopping();
}
