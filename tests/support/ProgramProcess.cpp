// Built outside the unity batches: the X headers define names (None, Status, Bool) that other
// sources use.
#include "support/ProgramProcess.h"

#include "support/ChildProcess.h"
#include "support/LoadedSymbol.h"
#include "support/UiTestHelpers.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <signal.h>
#include <sys/wait.h>

#include "TestPaths.h"
#include <cstring>
#include <optional>
#include <utility>

namespace panlark::test
{

namespace
{

const std::string kProgram = PANLARK_BINARY_DIR "/panlark";

// The X library the toolkit has loaded, reached by name like the other libraries the tests use.
struct CXlib
{
    decltype(&XOpenDisplay) openDisplay = LoadedSymbol<decltype(&XOpenDisplay)>("XOpenDisplay");
    decltype(&XCloseDisplay) closeDisplay = LoadedSymbol<decltype(&XCloseDisplay)>("XCloseDisplay");
    decltype(&XInternAtom) internAtom = LoadedSymbol<decltype(&XInternAtom)>("XInternAtom");
    decltype(&XQueryTree) queryTree = LoadedSymbol<decltype(&XQueryTree)>("XQueryTree");
    decltype(&XGetWindowProperty) getProperty =
        LoadedSymbol<decltype(&XGetWindowProperty)>("XGetWindowProperty");
    decltype(&XGetWindowAttributes) getAttributes =
        LoadedSymbol<decltype(&XGetWindowAttributes)>("XGetWindowAttributes");
    decltype(&XFetchName) fetchName = LoadedSymbol<decltype(&XFetchName)>("XFetchName");
    decltype(&XSendEvent) sendEvent = LoadedSymbol<decltype(&XSendEvent)>("XSendEvent");
    decltype(&XFlush) flush = LoadedSymbol<decltype(&XFlush)>("XFlush");
    decltype(&XFree) free = LoadedSymbol<decltype(&XFree)>("XFree");

    bool IsComplete() const
    {
        return openDisplay && closeDisplay && internAtom && queryTree && getProperty && getAttributes &&
               fetchName && sendEvent && flush && free;
    }
};

// The process a window says it belongs to (_NET_WM_PID, which the toolkit sets), or nothing.
std::optional<long> WindowProcess(const CXlib& x, Display* display, Window window)
{
    const Atom pidAtom = x.internAtom(display, "_NET_WM_PID", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::optional<long> pid;
    if (x.getProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                      &data) == Success &&
        data && format == 32 && count == 1)
        pid = *reinterpret_cast<long*>(data);
    if (data)
        x.free(data);
    return pid;
}

// The shown top-level windows of the process with their titles, in the display's order.
std::vector<std::pair<Window, std::string>> ShownWindows(const CXlib& x, Display* display, pid_t pid)
{
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    std::vector<std::pair<Window, std::string>> shown;
    if (!x.queryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return shown;
    for (unsigned int i = 0; i < count; ++i)
    {
        XWindowAttributes attributes = {};
        if (WindowProcess(x, display, children[i]) != pid ||
            !x.getAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        char* name = nullptr;
        if (x.fetchName(display, children[i], &name) && name)
        {
            shown.emplace_back(children[i], name);
            x.free(name);
        }
    }
    if (children)
        x.free(children);
    return shown;
}

// The shown top-level window of the process whose title begins with "Panlark"; 0 for none.
Window FindMainWindow(const CXlib& x, Display* display, pid_t pid)
{
    for (const auto& [window, title] : ShownWindows(x, display, pid))
        if (title.rfind("Panlark", 0) == 0)
            return window;
    return 0;
}

// A connection of its own to the display the tests run on.
class CDisplay
{
public:
    CDisplay() : m_display(m_x.IsComplete() ? m_x.openDisplay(nullptr) : nullptr) {}
    ~CDisplay()
    {
        if (m_display)
            m_x.closeDisplay(m_display);
    }
    CDisplay(const CDisplay&) = delete;
    CDisplay& operator=(const CDisplay&) = delete;

    // The process's main window once it shows, waiting up to a minute; 0 when it never did.
    Window WaitForMainWindow(pid_t pid)
    {
        Window window = 0;
        if (m_display)
            WaitFor([&] { return (window = FindMainWindow(m_x, m_display, pid)) != 0; }, 60000);
        return window;
    }

    std::vector<std::string> Titles(pid_t pid)
    {
        std::vector<std::string> titles;
        if (m_display)
            for (const auto& [window, title] : ShownWindows(m_x, m_display, pid))
                titles.push_back(title);
        return titles;
    }

    // What the window manager sends when the caption's close button is clicked.
    void AskToClose(Window window)
    {
        XEvent event = {};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = m_x.internAtom(m_display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(m_x.internAtom(m_display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        m_x.sendEvent(m_display, window, False, NoEventMask, &event);
        m_x.flush(m_display);
    }

private:
    CXlib m_x;
    Display* m_display;
};

} // namespace

pid_t StartProgram(const std::vector<std::string>& args)
{
    return StartProcess(kProgram, args);
}

int WaitForProgramStatus(pid_t pid, int milliseconds)
{
    int status = 0;
    if (!WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }, milliseconds))
    {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return -1;
    }
    return status;
}

int WaitForEnd(pid_t pid)
{
    const int status = WaitForProgramStatus(pid);
    return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string DescribeStatus(int status)
{
    if (status == -1)
        return "no end within the time";
    if (WIFEXITED(status))
        return "exit code " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return "signal " + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")";
    return "wait status " + std::to_string(status);
}

bool WaitForProgramWindow(pid_t pid)
{
    CDisplay display;
    return display.WaitForMainWindow(pid) != 0;
}

std::vector<std::string> ProgramWindowTitles(pid_t pid)
{
    CDisplay display;
    return display.Titles(pid);
}

bool CloseProgramWindow(pid_t pid)
{
    CDisplay display;
    const Window window = display.WaitForMainWindow(pid);
    if (window)
        display.AskToClose(window);
    return window != 0;
}

} // namespace panlark::test
