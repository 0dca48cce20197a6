// The program's own end: the program built in this tree, started as a process of its own in a new
// user's home on this test's display, and ended the ways a desktop ends it.
#include "core/recipebox/RecipeDB.h"
#include "support/ChildProcess.h"
#include "support/NewUserHome.h"
#include "support/ProgramProcess.h"
#include "support/UiTestHelpers.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include "TestPaths.h"
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace program_end_ui_test
{

using panlark::test::CNewUserHome;
using panlark::test::DescribeStatus;

namespace
{

// A setting the program writes only as it closes.
constexpr const char* kWrittenAtTheEnd = "MyPanlarkRecipes=";

// Takes the setting written at the end out of the settings file, so that its return shows that
// the closing sequence ran.
void ForgetSettingWrittenAtTheEnd(const CNewUserHome& home)
{
    std::ifstream in(home.SettingsFile().fn_str());
    std::string kept, line;
    while (std::getline(in, line))
        if (line.rfind(kWrittenAtTheEnd, 0) != 0)
            kept += line + "\n";
    in.close();
    std::ofstream(home.SettingsFile().fn_str(), std::ios::trunc) << kept;
}

// Whether the process has a library of that name loaded.
bool HasLoaded(pid_t pid, const char* library)
{
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find(library) != std::string::npos)
            return true;
    return false;
}

} // namespace

// Ended from outside (logging out, a service manager, kill) or by closing its window, the program
// runs its closing sequence and ends with exit code 0, not on a signal: the web engine's threads
// run on to the very end of the process, and the code they run stays loaded until then. The
// engine is busiest in the first seconds, when the fault showed about every other time; so each
// way is taken a few times.
TEST(ProgramEnd, EndsCleanlyWhenStoppedFromOutsideOrClosed)
{
    CNewUserHome home;
    constexpr int kRounds = 3;
    for (const bool signalled : {true, false})
        for (int round = 1; round <= kRounds; ++round)
        {
            SCOPED_TRACE(std::string(signalled ? "SIGTERM" : "closed from its caption") + ", round " +
                         std::to_string(round));
            ForgetSettingWrittenAtTheEnd(home);
            const pid_t pid = panlark::test::StartProgram({});
            ASSERT_GT(pid, 0);
            ASSERT_TRUE(panlark::test::WaitForProgramWindow(pid)) << "the program's window shows";
            // Its start-up goes on behind the window: the web engine loads with the first page.
            ASSERT_TRUE(panlark::test::WaitFor([&] { return HasLoaded(pid, "libpanlark_webview"); }, 60000))
                << "the web view module loads";
            if (signalled)
            {
                ASSERT_EQ(kill(pid, SIGTERM), 0);
            }
            else
                ASSERT_TRUE(panlark::test::CloseProgramWindow(pid)) << "the program's window shows";
            const int status = panlark::test::WaitForProgramStatus(pid);
            EXPECT_TRUE(status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0)
                << DescribeStatus(status);
            EXPECT_NE(home.SettingsText().find(kWrittenAtTheEnd), std::string::npos)
                << "settings saved at the end";
        }
}

// A stop from outside is heard while start-up waits on a message: the message goes, start-up takes
// no step after it, and the program ends at once, its boxes as they were. The messages: a copy of the
// program with no new data folder beside it, on a first start; a start box that is no box; and a
// start box that is gone while another is there ("Switching to").
TEST(ProgramEnd, EndsWhenStoppedDuringAStartupMessage)
{
    // Well within a second on a quiet machine; the bound leaves room for a busy one.
    constexpr int kBound = 10000;
    const auto stopDuringMessage = [](pid_t pid)
    {
        ASSERT_GT(pid, 0);
        ASSERT_TRUE(panlark::test::WaitFor(
            [&] { return panlark::test::ProgramWindowTitles(pid) == std::vector<std::string>{"Panlark"}; },
            60000))
            << "the message shows";
        ASSERT_EQ(kill(pid, SIGTERM), 0);
        const int status = panlark::test::WaitForProgramStatus(pid, kBound);
        EXPECT_TRUE(status != -1 && WIFEXITED(status)) << DescribeStatus(status);
    };
    {
        SCOPED_TRACE("no data folder beside the program");
        CNewUserHome home;
        panlark::test::CTempDir place;
        const std::filesystem::path program = place.Path() / "panlark";
        std::error_code error;
        std::filesystem::create_hard_link(PANLARK_BINARY_DIR "/panlark", program, error);
        if (error)
        {
            ASSERT_TRUE(std::filesystem::copy_file(PANLARK_BINARY_DIR "/panlark", program));
        }
        stopDuringMessage(panlark::test::StartProcess(program.string(), {}));
    }

    // A data folder made by a first start, and a second box beside its first.
    CNewUserHome home;
    const pid_t first = panlark::test::StartProgram({});
    ASSERT_TRUE(panlark::test::WaitForProgramWindow(first));
    ASSERT_EQ(kill(first, SIGTERM), 0);
    ASSERT_EQ(panlark::test::WaitForEnd(first), 0);
    std::filesystem::path box;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home.File("").ToStdString()))
        if (entry.path().extension() == ".crb" &&
            entry.path().parent_path().parent_path().filename() == "Rbox")
            box = entry.path();
    ASSERT_FALSE(box.empty());
    const std::filesystem::path other = box.parent_path().parent_path() / "Other" / "Other.crb";
    std::filesystem::create_directories(other.parent_path());
    ASSERT_TRUE(std::filesystem::copy_file(box, other));
    const std::filesystem::path kept = box.string() + ".kept";
    ASSERT_TRUE(std::filesystem::copy_file(box, kept));
    const std::string notABox = "These are no recipes.\n";
    const std::pair<const char*, std::function<void()>> spoilings[] = {
        {"a start box that is no box", [&] { std::ofstream(box, std::ios::trunc) << notABox; }},
        {"a start box that is gone", [&] { std::filesystem::remove(box); }},
    };
    for (const auto& [name, spoil] : spoilings)
    {
        SCOPED_TRACE(name);
        spoil();
        stopDuringMessage(panlark::test::StartProgram({}));
        // Nothing was written where it would be lost: the file that is no box stays as it is, and
        // no box stands in the gone box's place.
        if (std::filesystem::exists(box))
        {
            EXPECT_EQ(panlark::test::ReadBytes(wxString(box.string())), notABox);
        }
        std::filesystem::remove(box);
        ASSERT_TRUE(std::filesystem::copy_file(kept, box));
    }
    // Both boxes still open as boxes.
    for (const std::filesystem::path& path : {box, other})
    {
        CRecipeDB opened;
        opened.SetDatabasePath(wxString(path.string()));
        EXPECT_TRUE(opened.Open(opened.GetConnectionString())) << path;
    }
}

} // namespace program_end_ui_test
