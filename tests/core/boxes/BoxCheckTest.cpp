#include "core/recipebox/BoxCheck.h"
#include "core/app/ShutdownSequence.h"
#include "core/boxes/DataFolderFixture.h"
#include "core/boxes/RecipeBoxCommands.h"
#include "core/db/ADORecordset.h"
#include "core/db/DbTransaction.h"
#include "support/BoxDamage.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <wx/filename.h>

#include <chrono>
#include <functional>
#include <thread>

using panlark::CBoxCheck;
using panlark::test::CDataFolder;
using panlark::test::ReadBytes;

namespace BoxCheckTest
{

// Waits until the condition holds, for at most a minute (the machine may be busy).
bool WaitFor(const std::function<bool()>& condition)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

} // namespace BoxCheckTest

// A box opens as whole when its first read (the count, answered from an index) misses the damage;
// its check beside the window reads every page, and finds three pages of garbage in any of its
// trees. A whole box is found whole.
TEST(DamageFoundAndSaved, TheCheckAfterTheOpeningFindsDamageInEveryTreeOfTheBox)
{
    CDataFolder folder;
    const wxString pristine = panlark::test::MakeFullBox(folder.MakeBox("pristine/pristine.crb"), 3000);
    const struct
    {
        const char* tree;
    } cases[] = {{"Recipes"}, {"IngredientLines"}, {"Recipes_Title"}, {"RecipeWords_data"}, {nullptr}};
    for (const auto& damage : cases)
    {
        const wxString name = damage.tree ? damage.tree : "whole";
        SCOPED_TRACE(name);
        const wxString path = folder.BoxPath(name);
        ASSERT_TRUE(wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
        ASSERT_TRUE(wxCopyFile(pristine, path));
        if (damage.tree)
        {
            ASSERT_TRUE(panlark::test::OverwriteThreePagesOf(path, damage.tree));
        }

        CRecipeBoxCommands commands(folder.context);
        ASSERT_TRUE(commands.OpenRecipeBox(path)) << "the box opens as whole";
        CRecipeDB& box = folder.context.RecipeBox();
        ASSERT_TRUE(box.Check().WaitUntilEnded(std::chrono::minutes(1)));
        EXPECT_EQ(box.FoundDamage(), damage.tree != nullptr);
        EXPECT_EQ(box.Check().GetState(), damage.tree ? CBoxCheck::State::Damaged : CBoxCheck::State::Whole);
        if (damage.tree)
        {
            EXPECT_FALSE(box.DamageFound().empty()) << "what the check found is kept for the cook";
        }
        box.Close();
    }
}

// Once the box is known damaged (by its check, or by any read), nothing more reaches the file,
// whichever way a write comes: the cook's click on a recipe (its LastViewed), a statement, a
// recordset, a transaction, SQLite called directly, or another connection to the box that follows
// its damage notice. Reading goes on; the failure names the cause.
TEST(DamageFoundAndSaved, NothingMoreIsWrittenToABoxFoundDamaged)
{
    CDataFolder folder;
    const wxString path = panlark::test::MakeFullBox(folder.MakeBox("family/family.crb"), 3000);
    ASSERT_TRUE(panlark::test::OverwriteThreePagesOf(path, "Recipes"));
    const std::string bytes = ReadBytes(path);
    CRecipeBoxCommands commands(folder.context);
    ASSERT_TRUE(commands.OpenRecipeBox(path));
    CRecipeDB& box = folder.context.RecipeBox();
    ASSERT_TRUE(BoxCheckTest::WaitFor([&box] { return box.FoundDamage(); })) << "the check finds the damage";

    const struct
    {
        const char* way;
        std::function<bool()> write; // true when it went as it should: read, not written
    } writes[] = {
        {"a click on a recipe", [&] { return commands.LoadRecipe(1, path, false) == 0; }},
        {"a statement", [&] { return box.Execute("UPDATE Recipes SET Title = 'x' WHERE RecipeID = 1") < 0; }},
        {"a recordset", [&] { return !CADORecordset(&box).Open("UPDATE Recipes SET Marked = 1"); }},
        {"a transaction",
         [&]
         {
             CDbTransaction transaction(box);
             return box.Execute("DELETE FROM IngredientLines WHERE RecipeID = 2") < 0 ||
                    !transaction.Commit();
         }},
        {"SQLite itself",
         [&]
         {
             return sqlite3_exec(box.Handle(), "UPDATE Recipes SET Marked = 1 WHERE RecipeID = 3", nullptr,
                                 nullptr, nullptr) != SQLITE_OK;
         }},
        {"a connection beside",
         [&]
         {
             CADODatabase beside;
             EXPECT_TRUE(beside.Open(CADODatabase::ConnectionStringFor(path)));
             beside.FollowDamageNotice(box.DamageNotice());
             return beside.Execute("DELETE FROM Recipes WHERE RecipeID = 4") < 0 &&
                    beside.GetLastFailureCause().Contains("damaged");
         }},
    };
    for (const auto& write : writes)
    {
        SCOPED_TRACE(write.way);
        EXPECT_TRUE(write.write());
        EXPECT_TRUE(ReadBytes(path) == bytes) << "the damaged file as it was";
    }
    EXPECT_TRUE(box.GetLastFailureCause().Contains("the recipe box is damaged")) << box.GetLastFailureCause();
    EXPECT_EQ(box.GetScalarString("SELECT Title FROM Recipes WHERE RecipeID = 1"), "Recipe 1")
        << "it is read";

    // The cook is told what was found; declined, the salvage leaves the box open to be read.
    folder.prompt.ExpectMessage(CUserPrompt::Answer::No, "The recipe box " + path + " is damaged");
    EXPECT_TRUE(commands.TellFoundDamage());
    folder.prompt.VerifyAllMet();
    EXPECT_TRUE(folder.prompt.AllShown()[0].text.Contains("What Panlark found:\n" + box.DamageFound()));
    EXPECT_EQ(box.GetDatabasePath(), path);
    box.Close();
    EXPECT_TRUE(ReadBytes(path) == bytes);
    EXPECT_FALSE(wxFileExists(path + "-journal"));
}

// A box found whole is not checked again while its size and time of last change are those it had
// when the program last closed it; changed, it is checked again. The check leaves the box's journal
// as it is, and the box is known whole once it has ended.
TEST(DamageFoundAndSaved, ABoxFoundWholeIsCheckedAgainOnlyOnceItChanged)
{
    CDataFolder folder;
    const wxString path = panlark::test::MakeFullBox(folder.MakeBox("family/family.crb"), 12000);
    CRecipeBoxCommands commands(folder.context);
    CRecipeDB& box = folder.context.RecipeBox();
    panlark::test::CNoPagesToSave window;
    const auto openAndClose = [&](bool change)
    {
        EXPECT_TRUE(commands.OpenRecipeBox(path));
        const bool checked = box.Check().GetState() != CBoxCheck::State::None;
        EXPECT_TRUE(box.Check().WaitUntilEnded(std::chrono::minutes(1)));
        EXPECT_FALSE(box.KeepsWriteAheadLog());
        EXPECT_EQ(box.IsKnownWhole(), !checked) << "known whole at once only by the record";
        box.CheckEnded();
        EXPECT_TRUE(box.IsKnownWhole());
        if (change)
        {
            EXPECT_EQ(box.Execute("UPDATE Recipes SET Marked = 1 WHERE RecipeID = 1"), 1);
        }
        panlark::CShutdownSequence(folder.context, window).Run();
        EXPECT_FALSE(wxFileExists(path + "-wal"));
        return checked;
    };
    EXPECT_TRUE(openAndClose(false));
    EXPECT_FALSE(openAndClose(true)) << "unchanged since it was found whole";
    EXPECT_TRUE(openAndClose(false)) << "changed at the last run";
    EXPECT_FALSE(openAndClose(false));
}
