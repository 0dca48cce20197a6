#include "support/ChildProcess.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace panlark::test
{

std::string RunInChild(const std::function<std::string()>& work, int* status)
{
    int out[2];
    if (pipe(out) != 0)
        return std::string();
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0)
    {
        close(out[0]);
        const std::string text = work();
        for (size_t done = 0; done < text.size();)
        {
            const ssize_t written = write(out[1], text.data() + done, text.size() - done);
            if (written <= 0)
                break;
            done += static_cast<size_t>(written);
        }
        _exit(0);
    }
    close(out[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t got = 0; (got = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(got));
    close(out[0]);
    int ended = 0;
    waitpid(pid, &ended, 0);
    if (status)
        *status = ended;
    return text;
}

} // namespace panlark::test
