#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace panlark::test
{

// Runs the work in a child process (a fork of this test program, which ends as soon as the work
// returns, running nothing else of the test) and gives back the text the work returned. status,
// when given, gets the child's wait status. What the child must not share with the test (a
// database connection, a file system of its own) it makes itself.
std::string RunInChild(const std::function<std::string()>& work, int* status = nullptr);

// Starts the program as a process of its own, with this process's environment and the arguments;
// its process id.
pid_t StartProcess(const std::string& program, const std::vector<std::string>& args);

} // namespace panlark::test
