#include "core/app/DataFolderClaim.h"

#include "core/app/HandOver.h"
#include "core/boxes/DataFolderFixture.h"
#include "core/boxes/RecipeBoxCommands.h"
#include "support/ChildProcess.h"

#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace data_folder_claim_test
{

using panlark::CDataFolderClaim;
using panlark::JoinPath;
using State = CDataFolderClaim::State;
using Answer = CUserPrompt::Answer;

namespace
{

namespace fs = std::filesystem;

mode_t ModeOf(const wxString& path)
{
    struct stat status = {};
    lstat(path.fn_str(), &status);
    return status.st_mode & 0777;
}

// The state of a claim made in a process of its own, as a copy of the program started now would
// find it.
State ClaimInAnotherProcess(const wxString& dataFolder, const wxString& channel, wxString* address = nullptr)
{
    int status = 0;
    const std::string text = panlark::test::RunInChild(
        [&]
        {
            const CDataFolderClaim claim(dataFolder, channel);
            return std::to_string(static_cast<int>(claim.GetState())) + " " +
                   claim.GetAddress().utf8_string();
        },
        &status);
    const size_t space = text.find(' ');
    if (address)
        *address = space == std::string::npos ? wxString() : wxString::FromUTF8(text.substr(space + 1));
    return WIFEXITED(status) && !text.empty() ? static_cast<State>(text[0] - '0') : State::Unavailable;
}

// The user the tests that need a second one take (the tests run as root where they can).
constexpr uid_t kOtherUser = 65534;

// A claim made in a process of its own that runs as the other user, with a channel folder of its
// own: its state, and its problem after a space.
std::string ClaimAsOtherUser(const wxString& dataFolder, const wxString& channel)
{
    return panlark::test::RunInChild(
        [&]
        {
            if (setgroups(0, nullptr) != 0 || setgid(kOtherUser) != 0 || setuid(kOtherUser) != 0)
                return std::string("no other user");
            const CDataFolderClaim claim(dataFolder, channel);
            return std::to_string(static_cast<int>(claim.GetState())) + " " +
                   claim.GetProblem().utf8_string();
        });
}

std::string StateText(State state)
{
    return std::to_string(static_cast<int>(state));
}

uid_t OwnerOf(const wxString& path)
{
    struct stat status = {};
    lstat(path.fn_str(), &status);
    return status.st_uid;
}

} // namespace

// One claim per data folder, however its path is spelled; another folder is claimed apart; the
// claim goes with the copy that held it.
TEST(DataFolderClaim, OneCopyAtATimeOnEachDataFolder)
{
    panlark::test::CTempDir temp;
    const wxString channel = temp.File("channel");
    const wxString recipes = temp.File("My Panlark Recipes");
    ASSERT_TRUE(wxFileName::Mkdir(recipes));
    ASSERT_EQ(symlink(recipes.fn_str(), temp.File("link").fn_str()), 0);

    auto first = std::make_unique<CDataFolderClaim>(recipes, channel);
    ASSERT_EQ(first->GetState(), State::Claimed) << first->GetProblem();
    for (const wxString& spelling :
         {recipes, recipes + "/", temp.File("link"), temp.File("x/../My Panlark Recipes")})
    {
        SCOPED_TRACE(spelling.utf8_string());
        wxString address;
        EXPECT_EQ(ClaimInAnotherProcess(spelling, channel, &address), State::HeldByAnother);
        EXPECT_EQ(address, first->GetAddress());
    }
    wxString other;
    EXPECT_EQ(ClaimInAnotherProcess(temp.File("Other Recipes"), channel, &other), State::Claimed);
    EXPECT_NE(other, first->GetAddress());
    EXPECT_EQ(ModeOf(channel), 0700u) << "only this user may enter";

    first.reset();
    EXPECT_EQ(ClaimInAnotherProcess(recipes, channel), State::Claimed);
}

// A copy killed while it held the claim leaves its lock behind; the next copy takes it over.
TEST(DataFolderClaim, TheClaimOfAKilledCopyIsTakenOver)
{
    panlark::test::CTempDir temp;
    const wxString channel = temp.File("channel");
    const wxString recipes = temp.File("My Panlark Recipes");
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0)
    {
        const CDataFolderClaim claim(recipes, channel);
        if (claim.GetState() == State::Claimed)
            raise(SIGKILL);
        _exit(1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child claimed the folder and was killed";
    EXPECT_FALSE(fs::is_empty(panlark::ToFsPath(channel))) << "its lock stayed behind";
    EXPECT_EQ(ClaimInAnotherProcess(recipes, channel), State::Claimed);
}

// A channel folder that is a link, or another user's, is not used: the copy runs unclaimed rather
// than speak where others may listen. One of this user's that others may enter is closed to them.
TEST(DataFolderClaim, AChannelFolderOthersMayReachIsNotUsed)
{
    panlark::test::CTempDir temp;
    const wxString recipes = temp.File("My Panlark Recipes");
    const wxString open = temp.File("open");
    ASSERT_TRUE(wxFileName::Mkdir(open, 0777));
    ASSERT_EQ(chmod(open.fn_str(), 0777), 0);
    EXPECT_EQ(CDataFolderClaim(recipes, open).GetState(), State::Claimed);
    EXPECT_EQ(ModeOf(open), 0700u);

    ASSERT_EQ(symlink(open.fn_str(), temp.File("linked").fn_str()), 0);
    const CDataFolderClaim linked(recipes, temp.File("linked"));
    EXPECT_EQ(linked.GetState(), State::Unavailable);
    EXPECT_FALSE(linked.GetProblem().empty());

    if (getuid() == 0)
    {
        const wxString others = temp.File("others");
        ASSERT_TRUE(wxFileName::Mkdir(others, 0700));
        ASSERT_EQ(chown(others.fn_str(), 65534, 65534), 0);
        EXPECT_EQ(CDataFolderClaim(recipes, others).GetState(), State::Unavailable);
    }
}

// A data folder that two users may write: a copy of one user's is seen by the other's, whether the
// lock file lets that user write it (made now: it takes the folder's write bits) or not (made so by
// an older copy); once its user has ended, the other takes the lock over, unless the folder keeps
// the file its owner's (the sticky bit), which is then said.
TEST(DataFolderClaim, AnotherUsersCopyOnASharedFolderIsSeen)
{
    if (getuid() != 0)
        GTEST_SKIP() << "needs root to run as another user";
    panlark::test::CTempDir temp;
    const wxString shared = temp.File("shared");
    ASSERT_TRUE(wxFileName::Mkdir(shared));
    ASSERT_EQ(chmod(shared.fn_str(), 0777), 0);
    const wxString lockFile = JoinPath(shared, CDataFolderClaim::kFolderLockName);
    const wxString othersChannel = temp.File("others-channel");
    ASSERT_TRUE(wxFileName::Mkdir(othersChannel, 0700));
    ASSERT_EQ(chown(othersChannel.fn_str(), kOtherUser, kOtherUser), 0);

    auto running = std::make_unique<CDataFolderClaim>(shared, temp.File("channel"));
    ASSERT_EQ(running->GetState(), State::Claimed);
    EXPECT_EQ(ModeOf(lockFile), 0666u) << "the folder's writers may lock it";
    EXPECT_EQ(ClaimAsOtherUser(shared, othersChannel), StateText(State::HeldByOtherUser) + " ");
    ASSERT_EQ(chmod(lockFile.fn_str(), 0600), 0);
    EXPECT_EQ(ClaimAsOtherUser(shared, othersChannel), StateText(State::HeldByOtherUser) + " ")
        << "a lock file the other user can neither write nor read";
    running.reset();

    EXPECT_EQ(ClaimAsOtherUser(shared, othersChannel), StateText(State::Claimed) + " ") << "taken over";
    EXPECT_EQ(OwnerOf(lockFile), kOtherUser);
    EXPECT_EQ(ModeOf(lockFile), 0666u);

    // Its owner alone may replace a file in a sticky folder.
    ASSERT_EQ(chown(lockFile.fn_str(), 0, 0), 0);
    ASSERT_EQ(chmod(lockFile.fn_str(), 0600), 0);
    ASSERT_EQ(chmod(shared.fn_str(), 01777), 0);
    const std::string lockedOut = ClaimAsOtherUser(shared, othersChannel);
    EXPECT_EQ(lockedOut.substr(0, 2), StateText(State::LockedOut) + " ");
    EXPECT_NE(lockedOut.find("cannot be replaced"), std::string::npos) << lockedOut;
    EXPECT_EQ(OwnerOf(lockFile), 0u) << "left as it was";
}

// The copy that runs opens a file handed over by a later start as start-up opens the command
// line's: a box as the Open command does, an exchange file into a box the user picks (Cancel imports
// nothing and leaves the program running), a shopping list; another kind of file is passed over.
TEST(HandOver, AFileHandedOverIsOpenedAsTheCommandLineWouldOpenIt)
{
    panlark::test::CDataFolder copy;
    const wxString standard = copy.MakeBox("standard/standard.crb", {"Bread"});
    const wxString family = copy.MakeBox("Family/Family.crb", {"Stew"});
    CRecipeBoxCommands(copy.context).RefreshRecipeBoxLists();
    ASSERT_TRUE(CRecipeBoxCommands(copy.context).OpenRecipeBox(standard));
    copy.hooks.calls.clear();

    panlark::OpenHandedOverFile(copy.context, family);
    EXPECT_EQ(copy.context.RecipeBox().GetDatabasePath(), family);
    EXPECT_EQ(copy.hooks.title, "Panlark [ Family.crb ]");
    EXPECT_EQ(copy.hooks.CallsStartingWith("ClearResultList").size(), 1u);
    EXPECT_EQ(copy.hooks.CallsStartingWith("ApplyFilters").size(), 1u);
    EXPECT_EQ(copy.context.CurrentRecipe().RecipeID, -1);

    const wxString exchange = copy.temp.Write("Pie.PKX", "<RECIPE><TITLE>Pie</TITLE></RECIPE>");
    copy.prompt.ExpectRecipeBox(std::nullopt);
    panlark::OpenHandedOverFile(copy.context, exchange);
    copy.prompt.VerifyAllMet();
    EXPECT_TRUE(copy.hooks.CallsStartingWith("EndProgram").empty()) << "the program runs on";
    EXPECT_EQ(copy.context.RecipeBox().CountRecipes(), 1);

    copy.prompt.ExpectMessage(Answer::Ok, "Shopping list not found");
    panlark::OpenHandedOverFile(copy.context, copy.temp.File("gone.pks"));
    copy.prompt.VerifyAllMet();

    copy.hooks.calls.clear();
    panlark::OpenHandedOverFile(copy.context, copy.temp.File("notes.txt"));
    panlark::OpenHandedOverFile(copy.context, wxString());
    EXPECT_TRUE(copy.hooks.calls.empty());
    EXPECT_TRUE(copy.prompt.AllShown().size() == 2u);
}

} // namespace data_folder_claim_test
