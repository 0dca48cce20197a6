#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace panlark::test
{

// The program built in this tree, started as a process of its own with this process's environment
// (its home and display) and the arguments.
pid_t StartProgram(const std::vector<std::string>& args);

// Waits, handling this program's events, for the process to end; its wait status, or -1 when it
// did not end within the time (it is then killed).
int WaitForProgramStatus(pid_t pid, int milliseconds = 60000);

// Its exit code, or -1 when it did not end within a minute or ended on a signal.
int WaitForEnd(pid_t pid);

// How a wait status reads in a failure message: "exit code 0", "signal 11 (Segmentation fault)".
std::string DescribeStatus(int status);

// Waits, handling this program's events, up to a minute for the process's main window (the one
// whose title begins with "Panlark") to show; false when it never did.
bool WaitForProgramWindow(pid_t pid);

// The titles of the process's shown top-level windows (a message shows with the program's name
// alone, the main window with its box's after it).
std::vector<std::string> ProgramWindowTitles(pid_t pid);

// Closes the process's main window (the one whose title begins with "Panlark") the way a click on
// its caption's close button does: the window manager's request to delete it. Waits for that
// window as WaitForProgramWindow does; false when it never showed.
bool CloseProgramWindow(pid_t pid);

} // namespace panlark::test
