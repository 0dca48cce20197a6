/*
 * Exercises how a data folder comes into being from a skeleton folder: finding the skeleton,
 * copying it to a place where nothing exists, and completing a folder the user already has. Tests
 * work in a temporary folder, with either the skeleton the build made or a tiny one written on the
 * spot. They check the returned EDataFolderSetup value and then the disk itself, including that no
 * partial copy stays under a similar name. The last test runs several processes against one target
 * to show that a single one of them makes it.
 */
#include "core/boxes/DataFolderSkeleton.h"
#include "core/files/FileUtils.h"
#include "core/recipebox/RecipeDB.h"
#include "core/settings/ApplicationSettings.h"
#include "core/settings/RegistryStore.h"
#include "core/settings/RegistryValues.h"
#include "core/support/SupportDB.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/config.h>

#include <filesystem>

#include "TestPaths.h"
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace first_start_test
{

using panlark::EDataFolderSetup;
using panlark::test::CTempDir;
namespace fs = std::filesystem;

namespace
{

// The skeleton the build made beside the program.
wxString BuiltSkeleton()
{
    // The argument is the path of the program, not of a folder; the search starts from the folder
    // that holds it.
    return panlark::FindSkeletonDataFolder(wxString(PANLARK_BINARY_DIR) + "/panlark");
}

// Entries of a folder whose names start with the given text.
int EntriesStartingWith(const fs::path& folder, const std::string& start)
{
    int count = 0;
    // Looks at one level only and counts files and folders alike. A prefix such as "data" matches
    // the finished folder as well as a leftover whose name merely begins that way.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().starts_with(start))
            ++count;
    return count;
}

// A small skeleton of its own: the support database is the one file the program checks for.
void WriteSmallSkeleton(const CTempDir& temp)
{
    temp.Write("skeleton/Data/support.csy", "support");
    temp.Write("skeleton/Rbox/standard/standard.crb", "box");
    // Pictures and themes hold no file, so a copy has them only if empty folders are carried over
    // too.
    fs::create_directories(temp.Path() / "skeleton/Rbox/standard/Pictures");
    fs::create_directories(temp.Path() / "skeleton/themes");
}

} // namespace

TEST(FirstStart, LaysOutANewDataFolderWhereTheSettingsPointFromTheBuiltSkeleton)
{
    CTempDir home;
    auto store = panlark::OpenSettingsFile(home.File("panlark.conf"));
    // The scope must be in place before the first settings call, so that the write below and the
    // later Load use the file in the temporary folder. Declared after the store, it is also
    // destroyed before it.
    panlark::CScopedRegistryStore scope(*store);
    // The documents folder does not exist yet either.
    const wxString dataFolder = home.File("Documents/My Panlark Recipes");
    RegWriteString("MyPanlarkRecipes", dataFolder);

    const wxString skeleton = BuiltSkeleton();
    ASSERT_FALSE(skeleton.empty()) << "the build makes the skeleton beside the program";
    wxString error;
    ASSERT_EQ(panlark::CreateDataFolderIfMissing(dataFolder, skeleton, &error), EDataFolderSetup::Created)
        << error;

    const fs::path root = panlark::ToFsPath(dataFolder);
    EXPECT_TRUE(fs::is_regular_file(root / "Data/support.csy"));
    EXPECT_TRUE(fs::is_regular_file(root / "Data/cookbook_template_do_not_delete.crb"));
    EXPECT_TRUE(fs::is_directory(root / "Rbox/standard/Pictures"));
    EXPECT_TRUE(fs::is_directory(root / "themes"));
    EXPECT_FALSE(fs::is_empty(root / "themes"));
    EXPECT_TRUE(fs::is_regular_file(root / "themes/recipetheme0.htm"));
    EXPECT_TRUE(fs::is_regular_file(root / "Data/htm/images/star4.gif"));
    EXPECT_TRUE(fs::is_regular_file(root / "Data/htm/welcomeb3.htm"));
    EXPECT_EQ(EntriesStartingWith(root.parent_path(), "My Panlark Recipes.new"), 0);

    // The first box is the one the settings open at the first start.
    CApplicationSettings settings;
    // Only the data folder was written to the settings, so StartCookbook comes from what Load
    // works out, and opening that box shows that the path fits the copied layout.
    settings.Load();
    EXPECT_EQ(settings.MyPanlarkRecipes, dataFolder);
    CRecipeDB box;
    box.SetDatabasePath(settings.StartCookbook);
    ASSERT_TRUE(box.Open(box.GetConnectionString())) << settings.StartCookbook;
    EXPECT_GT(box.CountRecipes(), 0);
    CSupportDB support;
    ASSERT_TRUE(support.OpenSupportDatabase(GetSupportDatabasePath(settings.GetDataFolder())))
        << support.GetLastErrorText();
    EXPECT_GT(support.GetLongValue("SELECT count(*) FROM Nutrients"), 0);
}

TEST(FirstStart, LeavesAnExistingDataFolderAsItIs)
{
    CTempDir temp;
    WriteSmallSkeleton(temp);
    temp.Write("data/notes.txt", "mine");

    EXPECT_EQ(panlark::CreateDataFolderIfMissing(temp.File("data"), temp.File("skeleton")),
              EDataFolderSetup::AlreadyThere);
    // The folder lacks the support database, yet nothing is added: for CreateDataFolderIfMissing
    // it is enough that the folder exists. Filling gaps is the work of CompleteDataFolder.
    EXPECT_FALSE(fs::exists(temp.Path() / "data/Data"));
    EXPECT_EQ(panlark::test::ReadBytes(temp.File("data/notes.txt")), "mine");
}

TEST(FirstStart, MakesNothingWithoutASkeletonOrWhenTheCopyFails)
{
    CTempDir temp;
    wxString error;
    EXPECT_EQ(panlark::CreateDataFolderIfMissing(temp.File("data"), temp.File("nowhere"), &error),
              EDataFolderSetup::Failed);
    EXPECT_FALSE(error.empty());
    // An empty skeleton path, which is what the search returns when it finds none, fails like a
    // path that does not exist.
    EXPECT_EQ(panlark::CreateDataFolderIfMissing(temp.File("data"), wxString(), &error),
              EDataFolderSetup::Failed);

    // A pipe cannot be copied as a file: the copy fails half-way and leaves nothing behind.
    WriteSmallSkeleton(temp);
    ASSERT_EQ(mkfifo((temp.Path() / "skeleton/themes/pipe").c_str(), 0600), 0);
    // The failures above may have left text here, which would satisfy the check for a message
    // after the next call.
    error.clear();
    EXPECT_EQ(panlark::CreateDataFolderIfMissing(temp.File("data"), temp.File("skeleton"), &error),
              EDataFolderSetup::Failed);
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(fs::exists(temp.Path() / "data"));
    // The prefix covers the target and any working copy named after it; the skeleton's own name
    // does not match.
    EXPECT_EQ(EntriesStartingWith(temp.Path(), "data"), 0);
}

TEST(FirstStart, TheUsersCopyIsWritableWhenTheSkeletonIsNot)
{
    CTempDir temp;
    WriteSmallSkeleton(temp);
    const fs::path support = temp.Path() / "skeleton/Data/support.csy";
    fs::permissions(support, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Without its write bit the folder can be listed and read but takes no new files. A copy that
    // took over these permissions too early could not be filled.
    fs::permissions(temp.Path() / "skeleton/Data", fs::perms::owner_read | fs::perms::owner_exec);

    ASSERT_EQ(panlark::CreateDataFolderIfMissing(temp.File("data"), temp.File("skeleton")),
              EDataFolderSetup::Created);
    // The permission bits are read instead of trying a write, since root may write whatever the
    // bits say.
    const fs::perms copied = fs::status(temp.Path() / "data/Data/support.csy").permissions();
    EXPECT_NE(copied & fs::perms::owner_write, fs::perms::none);
    const fs::perms folder = fs::status(temp.Path() / "data/Data").permissions();
    EXPECT_NE(folder & fs::perms::owner_write, fs::perms::none);
    // An ordinary user cannot delete files from a folder without write permission, so it is given
    // back before the temporary tree is cleared away.
    fs::permissions(temp.Path() / "skeleton/Data", fs::perms::owner_all);
}

// A folder the user chose for the data folder, without the support database: what the skeleton has
// and it lacks is added, nothing it holds is replaced, and the support database comes last.
TEST(FirstStart, AChosenFolderIsMadeADataFolderKeepingWhatItHolds)
{
    CTempDir temp;
    WriteSmallSkeleton(temp);
    temp.Write("skeleton/themes/recipetheme0.htm", "theirs");
    temp.Write("mine/notes.txt", "mine");
    // The same file name exists on both sides with different contents, so the bytes read later
    // tell whether the user's copy was kept.
    temp.Write("mine/themes/recipetheme0.htm", "my own theme");
    ASSERT_FALSE(HoldsSupportDatabase(temp.File("mine")));

    wxString error;
    ASSERT_EQ(panlark::CompleteDataFolder(temp.File("mine"), temp.File("skeleton"), &error),
              EDataFolderSetup::Created)
        << error;
    EXPECT_TRUE(HoldsSupportDatabase(temp.File("mine")));
    EXPECT_EQ(panlark::test::ReadBytes(temp.File("mine/Data/support.csy")), "support");
    EXPECT_EQ(panlark::test::ReadBytes(temp.File("mine/Rbox/standard/standard.crb")), "box");
    EXPECT_TRUE(fs::is_directory(temp.Path() / "mine/Rbox/standard/Pictures"));
    EXPECT_EQ(panlark::test::ReadBytes(temp.File("mine/themes/recipetheme0.htm")), "my own theme");
    EXPECT_EQ(panlark::test::ReadBytes(temp.File("mine/notes.txt")), "mine");
    EXPECT_EQ(EntriesStartingWith(temp.Path() / "mine/Data", "support.csy.new"), 0);

    // A copy that fails half-way leaves no support database behind: the folder is not taken for a
    // data folder later.
    temp.Write("half/notes.txt", "mine");
    // The pipe is added only now, after the successful run above, and makes the next copy fail.
    ASSERT_EQ(mkfifo((temp.Path() / "skeleton/themes/pipe").c_str(), 0600), 0);
    EXPECT_EQ(panlark::CompleteDataFolder(temp.File("half"), temp.File("skeleton"), &error),
              EDataFolderSetup::Failed);
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(HoldsSupportDatabase(temp.File("half")));

    // Neither a folder that is not there nor a skeleton that is missing makes anything.
    EXPECT_EQ(panlark::CompleteDataFolder(temp.File("nowhere"), temp.File("skeleton")),
              EDataFolderSetup::Failed);
    EXPECT_FALSE(fs::exists(temp.Path() / "nowhere"));
    EXPECT_EQ(panlark::CompleteDataFolder(temp.File("half"), temp.File("nothing")), EDataFolderSetup::Failed);
    EXPECT_FALSE(HoldsSupportDatabase(temp.File("half")));
}

TEST(FirstStart, FindsTheSkeletonBesideTheProgramOrInTheShareFolder)
{
    CTempDir temp;
    temp.Write("build/skeleton/Data/support.csy", "support");
    temp.Write("usr/share/panlark/skeleton/Data/support.csy", "support");
    temp.Write("usr/bin/panlark", "");
    // This program has no skeleton beside it, and there is no share folder next to its own folder
    // either.
    temp.Write("empty/panlark", "");

    EXPECT_EQ(panlark::FindSkeletonDataFolder(temp.File("build/panlark")), temp.File("build/skeleton"));
    EXPECT_EQ(panlark::FindSkeletonDataFolder(temp.File("usr/bin/panlark")),
              temp.File("usr/share/panlark/skeleton"));
    EXPECT_EQ(panlark::FindSkeletonDataFolder(temp.File("empty/panlark")), wxString());
    // Where it was looked for, when it is nowhere.
    const wxString missing = panlark::SkeletonNotFoundText(temp.File("empty/panlark"));
    // Both places are named in quotes. For empty/panlark they are empty/skeleton and, one level up
    // from the program's folder, share/panlark/skeleton.
    EXPECT_NE(missing.find("\"" + temp.File("empty/skeleton") + "\""), wxString::npos) << missing;
    EXPECT_NE(missing.find("\"" + temp.File("share/panlark/skeleton") + "\""), wxString::npos) << missing;
}

// First starts at once, each making the data folder: it is made once, whole, and every start finds
// it there; none fails.
TEST(FirstStart, StartsAtOnceMakeTheDataFolderOnce)
{
    CTempDir temp;
    const wxString skeleton = BuiltSkeleton();
    ASSERT_FALSE(skeleton.empty());
    constexpr int kTrials = 4, kStarts = 3;
    for (int trial = 0; trial < kTrials; ++trial)
    {
        SCOPED_TRACE("trial " + std::to_string(trial));
        // A fresh parent for each trial, home0 to home3, so that neither it nor the data folder
        // exists when the children start.
        const wxString dataFolder = temp.File(wxString::Format("home%d/My Panlark Recipes", trial));
        // This pipe is the starting gate. Nothing is written to it: a child's read returns 0 once
        // the last write end is closed, which lets the children go together.
        int go[2];
        ASSERT_EQ(pipe(go), 0);
        std::vector<int> results;
        std::vector<pid_t> starts;
        for (int start = 0; start < kStarts; ++start)
        {
            int out[2];
            ASSERT_EQ(pipe(out), 0);
            // Empties the stdio buffers first, so that the child does not inherit pending output
            // and print it a second time.
            std::fflush(nullptr);
            const pid_t pid = fork();
            if (pid == 0)
            {
                // The child must close its own copy of the write end, or the gate would never open
                // for it or the others.
                close(go[1]);
                close(out[0]);
                char byte = 0;
                // All wait for one word to go.
                if (read(go[0], &byte, 1) < 0)
                    _exit(1);
                wxString error;
                // The outcome travels as one character, '0' plus the enum's value, which the
                // parent compares with the same sum.
                const char result = static_cast<char>(
                    '0' + static_cast<int>(panlark::CreateDataFolderIfMissing(dataFolder, skeleton, &error)));
                // Ends the child at once: no destructors run on its copies of the test's objects,
                // and the test runner does not carry on in it.
                _exit(write(out[1], &result, 1) == 1 ? 0 : 1);
            }
            // With the parent's write end closed, a child that dies without answering gives end of
            // file instead of a read that waits forever.
            close(out[1]);
            results.push_back(out[0]);
            starts.push_back(pid);
        }
        close(go[0]);
        // Opens the gate: the parent holds the last write end once the children have closed
        // theirs.
        close(go[1]);
        int made = 0, found = 0;
        for (size_t i = 0; i < starts.size(); ++i)
        {
            char result = 0;
            // A child that sent nothing counts as neither made nor found, so the totals below
            // fail. With three starts the expected answers are one Created and two AlreadyThere,
            // in any order.
            if (read(results[i], &result, 1) == 1)
            {
                made += result == '0' + static_cast<int>(EDataFolderSetup::Created);
                found += result == '0' + static_cast<int>(EDataFolderSetup::AlreadyThere);
            }
            close(results[i]);
            waitpid(starts[i], nullptr, 0);
        }
        EXPECT_EQ(made, 1);
        EXPECT_EQ(found, kStarts - 1);
        EXPECT_TRUE(HoldsSupportDatabase(dataFolder));
        EXPECT_TRUE(fs::exists(panlark::ToFsPath(dataFolder) / "Rbox/standard/standard.crb"));
        // The prefix matches the data folder itself, so one is the right count here; a leftover
        // working copy beside it would make it two.
        EXPECT_EQ(EntriesStartingWith(panlark::ToFsPath(dataFolder).parent_path(), "My Panlark Recipes"), 1)
            << "no partial copy left";
    }
}

} // namespace first_start_test
