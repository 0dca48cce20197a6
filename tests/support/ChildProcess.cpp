/*
 * Forks processes for tests: one function runs work in the child and brings its text back through
 * a pipe, the other replaces the child with another program and returns without waiting for it.
 */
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
    // Output still buffered at the fork would exist in both processes and could be printed twice.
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
    // While the parent held a write end open, read would never report the end of the text.
    close(out[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t got = 0; (got = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(got));
    close(out[0]);
    int ended = 0;
    // Waiting comes after reading: a child whose text overfills the pipe blocks in write until
    // someone reads.
    waitpid(pid, &ended, 0);
    if (status)
        *status = ended;
    return text;
}

pid_t StartProcess(const std::string& program, const std::vector<std::string>& args)
{
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0)
    {
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        // Reached only when execv fails.
        _exit(127);
    }
    return pid;
}

} // namespace panlark::test
