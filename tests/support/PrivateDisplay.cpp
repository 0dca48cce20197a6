/*
 * Starts an Xvfb server as a child process for the life of the object and points DISPLAY at it.
 * The server picks a free display number and reports it through a pipe, and the constructor blocks
 * on that, so the display accepts connections once it returns. On failure the error text is set
 * and DISPLAY stays as it was.
 */
#include "support/PrivateDisplay.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace panlark::test
{

CPrivateDisplay::CPrivateDisplay()
{
    int channel[2];
    if (::pipe(channel) != 0)
    {
        m_error = "no pipe for the X server's display number";
        return;
    }
    // Taken before the fork: if the parent died before the child asked for the death signal, the
    // signal would never come, and the changed parent id shows it.
    const pid_t parent = ::getpid();
    m_server = ::fork();
    if (m_server == 0)
    {
        // The server must not outlive a test program that crashed or was killed on a timeout.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent)
            ::_exit(127);
        ::close(channel[0]);
        const int quiet = ::open("/dev/null", O_WRONLY);
        if (quiet >= 0)
        {
            ::dup2(quiet, STDOUT_FILENO);
            ::dup2(quiet, STDERR_FILENO);
        }
        const std::string fd = std::to_string(channel[1]);
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                 "-noreset", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(channel[1]);
    if (m_server < 0)
    {
        ::close(channel[0]);
        m_error = "cannot start an X server";
        return;
    }
    // The server writes its display number once it accepts connections.
    std::string number;
    char c = 0;
    while (::read(channel[0], &c, 1) == 1 && c != '\n')
        number += c;
    ::close(channel[0]);
    // The pipe closes without a digit when the child exits early, for instance because Xvfb could
    // not be run.
    if (number.empty())
    {
        m_error = "Xvfb did not start (is it installed?)";
        ::waitpid(m_server, nullptr, 0);
        m_server = -1;
        return;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
}

CPrivateDisplay::~CPrivateDisplay()
{
    if (m_server <= 0)
        return;
    ::kill(m_server, SIGTERM);
    ::waitpid(m_server, nullptr, 0);
}

} // namespace panlark::test
