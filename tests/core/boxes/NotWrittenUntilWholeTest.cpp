// A box the program has not yet found whole is written by nothing of the program's own: a damaged
// box the cook did not edit keeps its bytes and its side files, wherever it was opened, and every
// message about it is true of the file.

#include "core/app/ShutdownSequence.h"
#include "core/boxes/DataFolderFixture.h"
#include "core/boxes/RecipeBoxCommands.h"
#include "core/boxes/RecipeTransfer.h"
#include "core/recipebox/BoxCheck.h"
#include "core/recipebox/SearchIndex.h"
#include "core/recipebox/SearchIndexer.h"
#include "core/view/RecipeSearch.h"
#include "support/BoxDamage.h"
#include "support/FileDigest.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace not_written_until_whole_test
{

using panlark::CBoxCheck;
using panlark::JoinPath;
using panlark::test::CDataFolder;
using panlark::test::DatabaseDigests;
using Answer = CUserPrompt::Answer;

namespace
{

// A new folder below the recipe-box folder for the box `name`: its path.
wxString BoxPlace(CDataFolder& folder, const wxString& name)
{
    const wxString path = folder.BoxPath(name);
    EXPECT_TRUE(wxFileName::Mkdir(JoinPath(wxFileName(path).GetPath(), "Pictures"), wxS_DIR_DEFAULT,
                                  wxPATH_MKDIR_FULL));
    return path;
}

// Full boxes of both sizes, made once for the whole suite: one below the size at which a check once
// had the box keep a write-ahead log (4 MiB), one above it.
struct CPristine
{
    CPristine()
    {
        for (wxString* box : {&small, &large})
        {
            *box = folder.File(box == &small ? "small.crb" : "large.crb");
            EXPECT_TRUE(panlark::CreateRecipeBoxFile(*box));
            panlark::test::MakeFullBox(*box, box == &small ? 3000 : 12000);
        }
    }
    panlark::test::CTempDir folder;
    wxString small;
    wxString large;
};

const CPristine& Pristine()
{
    static const CPristine boxes;
    return boxes;
}

// A copy of a pristine box at path, edited elsewhere when asked, with three pages of the tree
// overwritten; with `log`, as a program killed with it open leaves it (the file and a write-ahead
// log holding one recipe more, pending for the word index). The pages overwritten, none when the
// tree has too few.
std::vector<long long> MakeDamaged(const wxString& pristine, const wxString& path, const wxString& tree,
                                   bool edited, bool log)
{
    const std::vector<long long> pages = panlark::test::PagesInTheMiddleOf(pristine, tree);
    const wxString copy = log ? path + ".source" : path;
    EXPECT_TRUE(wxCopyFile(pristine, copy));
    if (edited)
        panlark::test::EditAsAnotherProgram(copy);
    if (log)
        panlark::test::CopyAsLeftByAKilledProgram(copy, path, "Left in the log");
    EXPECT_TRUE(panlark::test::OverwritePages(path, pages));
    return pages;
}

} // namespace

// Boxes of both sizes, with and without a write-ahead log left beside them and recipes left for the
// word index, each with a tree damaged: opened as the window's box, a recipe clicked while it is
// checked, the cook told of the damage (and declining the salvage) and the program closed, the box
// and its side files are byte for byte as they were, and the cook was told that nothing was written.
TEST(NotWrittenUntilWhole, ADamagedBoxOpenedClickedAndClosedKeepsItsBytesAndSideFiles)
{
    const CPristine& pristine = Pristine();
    const struct
    {
        const char* name;
        bool large;
        bool edited; // recipes pending for the word index, a key left stale
        bool log;    // a write-ahead log left beside it by a program killed
        const char* tree;
    } cases[] = {
        {"small", false, false, false, "Recipes"},
        {"small edited", false, true, false, "IngredientLines_Recipe"},
        {"small logged", false, false, true, "IngredientLines"},
        {"small edited logged", false, true, true, "RecipeWords_data"},
        {"large", true, false, false, "Recipes_Title"},
        {"large edited", true, true, false, "IngredientLines_Recipe"},
        {"large edited words", true, true, false, "RecipeWords_data"},
        {"large logged", true, false, true, "Recipes"},
        {"large edited logged", true, true, true, "Recipes_Title"},
    };
    CDataFolder folder;
    panlark::test::CNoPagesToSave window;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const wxString path = BoxPlace(folder, c.name);
        ASSERT_FALSE(
            MakeDamaged(c.large ? pristine.large : pristine.small, path, c.tree, c.edited, c.log).empty());
        const std::string before = DatabaseDigests(path);

        CRecipeBoxCommands commands(folder.context);
        ASSERT_TRUE(commands.OpenRecipeBox(path)) << "it opens: the damage is not met at once";
        CRecipeDB& box = folder.context.RecipeBox();
        EXPECT_EQ(commands.LoadRecipe(1, path, false), 0) << "a click on a recipe while the box is checked";
        folder.CheckEnded();
        ASSERT_TRUE(box.FoundDamage()) << "the check finds the damage";
        folder.prompt.ExpectMessage(Answer::No, "The recipe box " + path + " is damaged");
        EXPECT_TRUE(commands.TellFoundDamage());
        folder.prompt.VerifyAllMet();
        const wxString told = folder.prompt.AllShown().back().text;
        EXPECT_TRUE(told.Contains("Nothing has been written to it since it was opened")) << told;
        panlark::CShutdownSequence(folder.context, window).Run();
        EXPECT_EQ(DatabaseDigests(path), before);
    }
}

// The cook edits a damaged box while it is checked, and goes on editing: the edits are written, as
// any edit, and the message says so; the check confirms the damage all the same, after which no
// edit is written; nothing of the program's own reaches the file.
TEST(NotWrittenUntilWhole, ACooksEditsDuringTheCheckAreWrittenAndToldSo)
{
    CDataFolder folder;
    const wxString path = BoxPlace(folder, "family");
    MakeDamaged(Pristine().large, path, "IngredientLines", true, false);
    CRecipeDB& box = folder.context.RecipeBox();
    // The check is held as it begins, until the cook has made the first edit.
    std::mutex mutex;
    std::condition_variable changed;
    bool edited = false;
    bool begun = false;
    box.Check().SetListener(
        [&]
        {
            std::unique_lock lock(mutex);
            if (begun)
                return;
            begun = true;
            changed.wait_for(lock, std::chrono::minutes(1), [&] { return edited; });
        });
    CRecipeBoxCommands commands(folder.context);
    ASSERT_TRUE(commands.OpenRecipeBox(path));
    EXPECT_EQ(box.Execute("UPDATE Recipes SET Title = 'Edited by the cook' WHERE RecipeID = 1"), 1);
    {
        std::lock_guard lock(mutex);
        edited = true;
    }
    changed.notify_all();
    wxString lastWritten = "Recipe 3";
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    for (int edit = 0; box.Check().GetState() == CBoxCheck::State::Running; ++edit)
    {
        ASSERT_LT(std::chrono::steady_clock::now(), until) << "the check ends while the cook edits";
        const wxString title = wxString::Format("Edit %d", edit);
        // Known before the write: the check may find the damage just after a write it let through.
        const bool damageKnown = box.FoundDamage();
        if (box.Execute("UPDATE Recipes SET Title = ? WHERE RecipeID = 3", {title}) == 1)
        {
            EXPECT_FALSE(damageKnown) << "no edit is written once the damage is known";
            lastWritten = title;
        }
    }
    folder.CheckEnded();
    box.Check().SetListener({});
    ASSERT_TRUE(box.FoundDamage());
    EXPECT_LT(box.Execute("UPDATE Recipes SET Title = 'Too late' WHERE RecipeID = 1"), 0);

    folder.prompt.ExpectMessage(Answer::No, "The recipe box " + path + " is damaged");
    EXPECT_TRUE(commands.TellFoundDamage());
    const wxString told = folder.prompt.AllShown().back().text;
    EXPECT_TRUE(told.Contains("The changes you made to it while Panlark checked it were written to it"))
        << told;
    box.Close();
    EXPECT_EQ(
        panlark::test::Rows(path, "SELECT Title FROM Recipes WHERE RecipeID IN (1, 3) ORDER BY RecipeID"),
        (std::vector<wxString>{"Edited by the cook", lastWritten}));
    EXPECT_EQ(panlark::test::Rows(path, "SELECT count(*) FROM RecipeWordsPending"),
              std::vector<wxString>{"501"})
        << "the word index waited for the check: only the cook's recipes were indexed as they were edited";
    EXPECT_EQ(panlark::test::Rows(path, "PRAGMA journal_mode"), std::vector<wxString>{"delete"});
    EXPECT_FALSE(wxFileExists(path + "-wal"));
}

// A whole box of either size is checked in its rollback journal while the cook edits recipe titles:
// every edit is written at once, and once the edits pause the check finds the box whole. The
// program's own work begins then.
TEST(NotWrittenUntilWhole, AWholeBoxIsCheckedInItsJournalWhileTheCookEdits)
{
    CDataFolder folder;
    for (const bool large : {false, true})
    {
        SCOPED_TRACE(large ? "large" : "small");
        const wxString path = BoxPlace(folder, large ? "large" : "small");
        ASSERT_TRUE(wxCopyFile(large ? Pristine().large : Pristine().small, path));
        panlark::test::EditAsAnotherProgram(path);
        CRecipeBoxCommands commands(folder.context);
        ASSERT_TRUE(commands.OpenRecipeBox(path));
        CRecipeDB& box = folder.context.RecipeBox();
        for (int edit = 0; edit < 100; ++edit)
        {
            ASSERT_EQ(box.Execute("UPDATE Recipes SET Title = ? WHERE RecipeID = ?",
                                  {wxString::Format("Edited %d", edit), 3 + edit % 50}),
                      1)
                << box.GetLastErrorText();
            EXPECT_EQ(box.GetScalarString("PRAGMA journal_mode"), "delete") << "no change of the journal";
        }
        folder.CheckEnded();
        EXPECT_EQ(box.Check().GetState(), CBoxCheck::State::Whole);
        EXPECT_FALSE(box.FoundDamage());
        EXPECT_EQ(box.GetScalarString("SELECT TitleKey FROM Recipes WHERE RecipeID = 2"), "renamed elsewhere")
            << "the box found whole, its keys are brought up to date";
        ASSERT_TRUE(box.Indexer().WaitUntilBuilt(std::chrono::minutes(2)));
        EXPECT_EQ(panlark::PendingRecipes(box), 0) << "and its word index built";
        box.Close();
    }
}

// The boxes a search of all boxes reads, and the target of a copy, are written by nothing of the
// program's own either: the damaged box searched keeps its bytes; the copy into a box not known whole
// stores the recipe and no more (its stale key stays for the box's own check).
TEST(NotWrittenUntilWhole, ABoxSearchedOrCopiedIntoGetsNothingOfTheProgramsOwn)
{
    CDataFolder folder;
    const wxString start = folder.MakeBox("start/start.crb", {"Bread", "Soup"});
    const wxString damaged = BoxPlace(folder, "damaged");
    MakeDamaged(Pristine().small, damaged, "IngredientLines", true, false);
    const wxString target = BoxPlace(folder, "target");
    ASSERT_TRUE(wxCopyFile(Pristine().small, target));
    panlark::test::EditAsAnotherProgram(target);
    folder.context.Settings().StartCookbook = start;
    CRecipeBoxCommands commands(folder.context);
    commands.RefreshRecipeBoxLists();
    ASSERT_TRUE(commands.OpenRecipeBox(start));

    const std::string before = DatabaseDigests(damaged);
    panlark::SearchAllBoxes(
        folder.context,
        [](bool) {
            return panlark::RecipeListQuery{"SELECT RecipeID, Title FROM Recipes", {}};
        },
        [](CRecipeDB& box, const panlark::RecipeListQuery& query)
        { EXPECT_GE(box.GetScalarInt("SELECT count(*) FROM (" + query.sql + ")"), 2); });
    EXPECT_EQ(DatabaseDigests(damaged), before) << "the search read the damaged box and wrote nothing";

    folder.prompt.ExpectRecipeBox(target);
    EXPECT_EQ(CRecipeTransfer(folder.context).OnCopyRecipesToBox({{1, start, 0, false}}), 1);
    EXPECT_EQ(panlark::test::Rows(target, "SELECT TitleKey FROM Recipes WHERE Title = 'Bread'"),
              std::vector<wxString>{"bread"})
        << "the copy is stored";
    EXPECT_EQ(panlark::test::Rows(target, "SELECT TitleKey IS NULL FROM Recipes WHERE RecipeID = 2"),
              std::vector<wxString>{"1"})
        << "the key another program left stale waits for the target's own check";
}

// An older box, which this program reads only once upgraded, is checked whole before the upgrade,
// the window saying so meanwhile: found damaged, it is neither upgraded nor copied for the upgrade,
// and the cook is told that nothing was written to it; found whole, it is upgraded and known whole.
TEST(NotWrittenUntilWhole, AnOlderBoxIsCheckedBeforeItsUpgrade)
{
    CDataFolder folder;
    for (const bool damaged : {true, false})
    {
        SCOPED_TRACE(damaged ? "damaged" : "whole");
        const wxString path = BoxPlace(folder, damaged ? "damaged" : "whole");
        ASSERT_TRUE(wxCopyFile(Pristine().small, path));
        // As an older program left it: of the generation before this one.
        panlark::test::AsAnotherProgram(path, "PRAGMA user_version = 0");
        if (damaged)
        {
            ASSERT_TRUE(panlark::test::OverwriteThreePagesOf(path, "IngredientLines"));
        }
        const std::string before = DatabaseDigests(path);
        folder.hooks.calls.clear();
        CRecipeBoxCommands commands(folder.context);
        if (damaged)
        {
            folder.prompt.ExpectMessage(Answer::No, "The recipe box " + path + " is damaged")
                .ExpectOpenFile(std::nullopt)
                .ExpectMessage(Answer::Ok, "Please verify the location")
                .ExpectFolder(CUserPrompt::NoFolder());
        }
        EXPECT_EQ(commands.OpenRecipeBox(path), !damaged);
        folder.prompt.VerifyAllMet();
        EXPECT_EQ(folder.hooks.CallsStartingWith("SetStatusMessage " + wxString(panlark::kBoxCheckStatusText))
                      .size(),
                  1u);
        EXPECT_EQ(folder.hooks.CallsStartingWith("BeginBusyCursor").size(), 1u);
        // Where the upgrade keeps its copy (panlark::SchemaCopyPath).
        const bool copied = wxFileExists(path + ".gen0.bak");
        if (damaged)
        {
            ASSERT_FALSE(folder.prompt.AllShown().empty());
            EXPECT_TRUE(
                folder.prompt.AllShown()[0].text.Contains("It was not opened, and nothing was written"));
            EXPECT_EQ(DatabaseDigests(path), before);
            EXPECT_FALSE(copied) << "no copy is kept for an upgrade that did not happen";
        }
        else
        {
            EXPECT_TRUE(copied) << "the upgrade keeps its copy";
            EXPECT_TRUE(folder.context.RecipeBox().IsKnownWhole());
            EXPECT_EQ(panlark::SchemaGeneration(folder.context.RecipeBox()), panlark::kBoxSchemaGeneration);
        }
    }
}

// A box whose first page (the file's header) is garbage is a damaged box when its pages still hold
// recipes: told so and offered the salvage, which reads its pages with progress shown and saves every
// recipe; the file is left as it was. A file of garbage alone is another kind of file, left as it
// was, and the start-up's search for a box that opens passes over both without reading their pages.
TEST(NotWrittenUntilWhole, ABoxWithItsFirstPageOverwrittenIsOfferedItsSalvage)
{
    CDataFolder folder;
    const wxString path = BoxPlace(folder, "family");
    ASSERT_TRUE(wxCopyFile(Pristine().small, path));
    ASSERT_TRUE(panlark::test::OverwritePages(path, {1}));
    const wxString garbage = BoxPlace(folder, "garbage");
    std::string noise(200 * 4096, '\0');
    for (size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<char>((i * 2654435761u) >> 13);
    panlark::test::Overwrite(garbage, noise);
    const std::string boxBefore = DatabaseDigests(path);
    const std::string garbageBefore = DatabaseDigests(garbage);

    // The start-up's search goes on to the first box that opens, asking nothing.
    const wxString good = folder.MakeBox("good/good.crb", {"Stew"});
    CRecipeBoxCommands commands(folder.context);
    ASSERT_TRUE(commands.OpenFirstWorkingBox());
    EXPECT_EQ(folder.context.RecipeBox().GetDatabasePath(), good);
    EXPECT_TRUE(folder.prompt.AllShown().empty());

    folder.prompt.ExpectMessage(Answer::Ok, garbage + " is not a Panlark recipe box")
        .ExpectOpenFile(std::nullopt)
        .ExpectMessage(Answer::Ok, "Please verify the location")
        .ExpectFolder(CUserPrompt::NoFolder());
    EXPECT_FALSE(commands.OpenRecipeBox(garbage));
    folder.prompt.VerifyAllMet();
    EXPECT_EQ(DatabaseDigests(garbage), garbageBefore);

    folder.prompt.ExpectMessage(Answer::Yes, "The recipe box " + path + " is damaged")
        .ExpectProgress()
        .ExpectMessage(Answer::Ok, "3000 recipes were saved into the new recipe box " +
                                       folder.BoxPath("family salvaged"));
    EXPECT_TRUE(commands.OpenRecipeBox(path));
    folder.prompt.VerifyAllMet();
    EXPECT_TRUE(folder.prompt.AllShown().back().text.Contains("Recipes: 3000 saved"))
        << folder.prompt.AllShown().back().text;
    EXPECT_EQ(folder.context.RecipeBox().GetDatabasePath(), folder.BoxPath("family salvaged"));
    EXPECT_EQ(folder.context.RecipeBox().CountRecipes(), 3000);
    EXPECT_EQ(folder.context.RecipeBox().GetScalarInt("SELECT count(*) FROM Recipes WHERE TitleKey IS NULL"),
              0)
        << "the salvage folds the keys of the recipes it saves";
    EXPECT_EQ(DatabaseDigests(path), boxBefore);
}

} // namespace not_written_until_whole_test
