// One writer on a data folder, whoever starts the program: the program built in this tree, started
// as processes of their own (as this user, or as another user where the tests run as root) on one
// data folder, on this test's display.
#include "core/app/DataFolderClaim.h"
#include "core/boxes/DataFolderSkeleton.h"
#include "core/files/FileUtils.h"
#include "core/files/PartialFile.h"
#include "support/ProgramProcess.h"
#include "support/TempDir.h"
#include "support/UiTestHelpers.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TestPaths.h"
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace data_folder_writers_ui_test
{

using panlark::test::CTempDir;
namespace fs = std::filesystem;

namespace
{

// The user the tests take for a second one.
constexpr uid_t kOtherUser = 65534;

// A user's home of its own, for a copy of the program started as that user: its settings name the
// data folder; its session's runtime folder lies inside it.
struct CUserHome
{
    fs::path path;
    uid_t user;

    CUserHome(const fs::path& folder, uid_t owner, const wxString& dataFolder) : path(folder), user(owner)
    {
        fs::create_directories(path / ".config/panlark");
        std::ofstream(path / ".config/panlark/panlark.conf")
            << "MyPanlarkRecipes=" << dataFolder.utf8_string() << "\n";
        OwnAll(path, user);
    }

    static void OwnAll(const fs::path& folder, uid_t owner)
    {
        if (chown(folder.c_str(), owner, owner) != 0)
            return;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
            if (lchown(entry.path().c_str(), owner, owner) != 0)
                return;
    }
};

// The program started as the home's user, in that home, in the session whose runtime folder is the
// home's folder of that name.
pid_t StartAs(const CUserHome& home, const std::string& session = "run")
{
    fs::create_directories(home.path / session);
    fs::permissions(home.path / session, fs::perms::owner_all);
    if (chown((home.path / session).c_str(), home.user, home.user) != 0)
        return -1;
    const std::string program = PANLARK_BINARY_DIR "/panlark";
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0)
    {
        if (home.user != getuid() &&
            (setgroups(0, nullptr) != 0 || setgid(home.user) != 0 || setuid(home.user) != 0))
            _exit(126);
        const std::string path = home.path.string();
        setenv("HOME", path.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (path + "/.config").c_str(), 1);
        setenv("XDG_DATA_HOME", (path + "/.local/share").c_str(), 1);
        setenv("XDG_CACHE_HOME", (path + "/.cache").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (path + "/" + session).c_str(), 1);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

bool ShowsMainWindow(pid_t pid)
{
    for (const std::string& title : panlark::test::ProgramWindowTitles(pid))
        if (title.rfind("Panlark [", 0) == 0)
            return true;
    return false;
}

// A message, and nothing else of the program: start-up stopped at it.
bool ShowsMessageOnly(pid_t pid)
{
    const std::vector<std::string> titles = panlark::test::ProgramWindowTitles(pid);
    return !ShowsMainWindow(pid) &&
           std::find(titles.begin(), titles.end(), std::string("Panlark")) != titles.end();
}

// Closes the message a start stopped at, as its window's close button does, and gives the
// program's exit code (-1 when it did not end).
int CloseMessage(pid_t pid)
{
    if (!panlark::test::CloseProgramWindow(pid))
        return -1;
    return panlark::test::WaitForEnd(pid);
}

// A data folder made from the program's skeleton that every user may write.
wxString SharedDataFolder(const CTempDir& temp)
{
    const wxString dataFolder = temp.File("shared/My Panlark Recipes");
    wxString error;
    panlark::CreateDataFolderIfMissing(
        dataFolder, panlark::FindSkeletonDataFolder(PANLARK_BINARY_DIR "/panlark"), &error);
    for (const fs::path& folder : {temp.Path() / "shared", panlark::ToFsPath(dataFolder)})
        fs::permissions(folder, fs::perms::all);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(panlark::ToFsPath(dataFolder)))
        fs::permissions(entry.path(), entry.is_directory() ? fs::perms::all : fs::perms(0666));
    return dataFolder;
}

struct stat StatusOf(const wxString& path)
{
    struct stat status = {};
    lstat(path.fn_str(), &status);
    return status;
}

} // namespace

// User A runs Panlark on a data folder shared with user B; B's start says so and ends without
// opening anything, whatever the lock file's mode (one made by an older copy let none but A open
// it). A's lock file lets B test it.
TEST(DamageFoundAndSaved, AnotherUsersCopyOnTheSharedDataFolderIsNotJoined)
{
    if (getuid() != 0)
        GTEST_SKIP() << "needs root to start the program as another user";
    CTempDir temp;
    const wxString dataFolder = SharedDataFolder(temp);
    const wxString lockFile = panlark::JoinPath(dataFolder, panlark::CDataFolderClaim::kFolderLockName);
    const CUserHome homeA(temp.Path() / "a", getuid(), dataFolder);
    const CUserHome homeB(temp.Path() / "b", kOtherUser, dataFolder);

    const pid_t a = StartAs(homeA);
    ASSERT_GT(a, 0);
    ASSERT_TRUE(panlark::test::WaitFor([&] { return ShowsMainWindow(a); }, 60000)) << "A's window opens";
    EXPECT_EQ(StatusOf(lockFile).st_mode & 0777, 0666u) << "every writer of the folder may lock it";
    for (const mode_t mode : {0666, 0600})
    {
        SCOPED_TRACE("lock file mode " + std::to_string(mode));
        ASSERT_EQ(chmod(lockFile.fn_str(), mode), 0);
        const pid_t b = StartAs(homeB);
        ASSERT_GT(b, 0);
        EXPECT_TRUE(panlark::test::WaitFor([&] { return ShowsMainWindow(b) || ShowsMessageOnly(b); }, 60000));
        EXPECT_FALSE(ShowsMainWindow(b)) << "B's copy runs beside A's";
        EXPECT_EQ(CloseMessage(b), 0) << "B's start ends as one that found Panlark running";
    }
    ASSERT_TRUE(panlark::test::CloseProgramWindow(a));
    EXPECT_EQ(panlark::test::WaitForEnd(a), 0);
}

// A lock file left by a user who has ended, which B can neither write nor read: B takes it over and
// runs, holding the folder.
TEST(DamageFoundAndSaved, AStaleLockOfAnotherUserIsTakenOver)
{
    if (getuid() != 0)
        GTEST_SKIP() << "needs root to start the program as another user";
    CTempDir temp;
    const wxString dataFolder = SharedDataFolder(temp);
    CUserHome::OwnAll(panlark::ToFsPath(dataFolder), kOtherUser);
    const wxString lockFile = panlark::JoinPath(dataFolder, panlark::CDataFolderClaim::kFolderLockName);
    std::ofstream(lockFile.fn_str()).close();
    ASSERT_EQ(chmod(lockFile.fn_str(), 0600), 0);
    const CUserHome homeB(temp.Path() / "b", kOtherUser, dataFolder);

    const pid_t b = StartAs(homeB);
    ASSERT_GT(b, 0);
    EXPECT_TRUE(panlark::test::WaitFor([&] { return ShowsMainWindow(b) || ShowsMessageOnly(b); }, 60000));
    EXPECT_TRUE(ShowsMainWindow(b));
    EXPECT_EQ(StatusOf(lockFile).st_uid, kOtherUser) << "the lock is B's";
    ASSERT_TRUE(panlark::test::CloseProgramWindow(b));
    EXPECT_EQ(panlark::test::WaitForEnd(b), 0);
}

// Two first starts at once, from two sessions (which meet in the data folder alone): the data
// folder is made once, one window opens, and the other start says that Panlark runs.
TEST(DamageFoundAndSaved, TwoFirstStartsAtOnceOpenOneWindow)
{
    constexpr int kTrials = 3;
    for (int trial = 1; trial <= kTrials; ++trial)
    {
        SCOPED_TRACE("trial " + std::to_string(trial));
        CTempDir temp;
        const wxString dataFolder = temp.File("home/My Panlark Recipes");
        const CUserHome home(temp.Path() / "home", getuid(), dataFolder);
        const pid_t first = StartAs(home, "run1");
        const pid_t second = StartAs(home, "run2");
        ASSERT_GT(first, 0);
        ASSERT_GT(second, 0);
        EXPECT_TRUE(panlark::test::WaitFor(
            [&]
            {
                return (ShowsMainWindow(first) && ShowsMessageOnly(second)) ||
                       (ShowsMainWindow(second) && ShowsMessageOnly(first));
            },
            60000))
            << "one window, one message";
        const bool firstRuns = ShowsMainWindow(first);
        const pid_t running = firstRuns ? first : second, stopped = firstRuns ? second : first;
        EXPECT_EQ(CloseMessage(stopped), 0) << "the other start found Panlark running";
        EXPECT_TRUE(fs::exists(panlark::ToFsPath(dataFolder) / "Rbox/standard/standard.crb"));
        EXPECT_FALSE(fs::exists(panlark::ToFsPath(panlark::PartialPathOf(dataFolder))));
        if (panlark::test::CloseProgramWindow(running))
        {
            EXPECT_EQ(panlark::test::WaitForEnd(running), 0);
        }
        for (const pid_t pid : {first, second})
            if (waitpid(pid, nullptr, WNOHANG) == 0)
            {
                ADD_FAILURE() << "a copy was left running";
                kill(pid, SIGKILL);
                waitpid(pid, nullptr, 0);
            }
    }
}

} // namespace data_folder_writers_ui_test
