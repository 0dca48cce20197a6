#include "core/boxes/DataFolderFixture.h"
#include "core/boxes/RecipeBoxCommands.h"
#include "core/view/GeneralOptions.h"

#include <gtest/gtest.h>

#include "TestPaths.h"

namespace general_page_test
{

using panlark::CGeneralOptions;
using panlark::test::CDataFolderTest;
using panlark::test::CScriptedPrompt;

namespace
{

class GeneralPage : public CDataFolderTest
{
protected:
    GeneralPage() { page.LoadFromSettings(context.Settings()); }

    // Whether the recipe-box lists were built again since the last look.
    bool Rescanned()
    {
        const bool rescanned = !hooks.CallsStartingWith("FillRecipeBoxGroup").empty();
        hooks.calls.clear();
        return rescanned;
    }

    CGeneralOptions page;
};

} // namespace

TEST_F(GeneralPage, TheStartupBoxIsTheOneChosenOrNone)
{
    const wxString box = MakeBox("Soups/Soups.crb");
    context.Settings().StartCookbook = box;
    page.LoadFromSettings(context.Settings());
    EXPECT_EQ(page.StartCookbook, box);

    prompt.ExpectOpenFile(std::nullopt);
    page.BrowseStartupBox(context);
    EXPECT_EQ(page.StartCookbook, "") << "cancelled: the box open last";
    EXPECT_EQ(prompt.AllShown().back().folder, recipeBoxFolder);

    prompt.ExpectOpenFile(box);
    page.BrowseStartupBox(context);
    EXPECT_EQ(page.StartCookbook, box);
    EXPECT_EQ(context.Settings().StartCookbook, box) << "the setting waits for OK";
}

// A new data folder takes effect at once and whole: its support database (the shopping list, the
// plan), its boxes listed, one of them open and the start box, with what was typed stored in the
// old folder first; nothing of the old folder stays in use.
TEST_F(GeneralPage, ANewDataFolderTakesEffectAtOnceAndWhole)
{
    const wxString family = MakeBox("Family/Family.crb", {"Bread"});
    ASSERT_TRUE(CRecipeBoxCommands(context).OpenRecipeBox(family));
    context.Settings().StartCookbook = family;
    page.LoadFromSettings(context.Settings());
    ASSERT_EQ(context.Support().InsertShoppingListItem(1, "", 1, "", "old flour", "", "", 0, 0, -1, "", ""),
              0);

    // Cancelled: nothing changes.
    prompt.ExpectFolder(CUserPrompt::NoFolder());
    EXPECT_FALSE(page.BrowseDataFolder(context));
    EXPECT_EQ(prompt.AllShown().back().caption, "Location of your 'My Panlark Recipes' folder:");
    EXPECT_EQ(context.Settings().MyPanlarkRecipes, dataFolder);
    EXPECT_EQ(page.MyPanlarkRecipes, dataFolder);
    EXPECT_FALSE(Rescanned());

    // The same folder: no rescan.
    prompt.ExpectFolder(dataFolder + "/");
    EXPECT_TRUE(page.BrowseDataFolder(context));
    EXPECT_FALSE(Rescanned());

    // Another data folder with boxes: everything is of that folder now.
    const wxString other = temp.File("Other Recipes");
    ASSERT_TRUE(wxFileName::Mkdir(other + "/Rbox/Cakes", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    ASSERT_TRUE(wxFileName::Mkdir(other + "/Data", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    ASSERT_TRUE(panlark::CreateSupportDatabaseFile(other + "/Data/support.csy"));
    {
        CSupportDB support;
        ASSERT_TRUE(support.OpenSupportDatabase(other + "/Data/support.csy"));
        ASSERT_EQ(support.InsertShoppingListItem(1, "", 2, "", "new eggs", "", "", 0, 0, -1, "", ""), 0);
    }
    const wxString cakes = other + "/Rbox/Cakes/Cakes.crb";
    ASSERT_TRUE(panlark::CreateRecipeBoxFile(cakes));
    context.CurrentRecipe().RecipeID = 1;
    hooks.calls.clear();
    prompt.ExpectFolder(other);
    EXPECT_TRUE(page.BrowseDataFolder(context));
    EXPECT_EQ(context.Settings().MyPanlarkRecipes, other);
    EXPECT_EQ(page.MyPanlarkRecipes, other);
    EXPECT_EQ(hooks.CallsStartingWith("SupportDatabaseChanged").size(), 1u);
    EXPECT_TRUE(Rescanned());
    ASSERT_EQ(hooks.boxGroup.size(), 1u);
    EXPECT_EQ(hooks.boxGroup[0].caption, "Cakes");
    EXPECT_EQ(context.RecipeBox().GetDatabasePath(), cakes);
    EXPECT_EQ(context.Settings().CookbookPath, cakes);
    EXPECT_EQ(context.Settings().StartCookbook, cakes);
    EXPECT_EQ(page.StartCookbook, cakes) << "the page shows the start box OK will store";
    EXPECT_EQ(context.CurrentRecipe().RecipeID, -1);
    EXPECT_EQ(CRecipeDB::GetScalarString(context.Support(), "SELECT ItemName FROM ShoppingList"), "new eggs");
    EXPECT_NE(
        panlark::test::ReadBytes(temp.File("panlark.conf")).find("StartCookbook=" + cakes.utf8_string()),
        std::string::npos)
        << "saved at once";

    // A folder whose name differs only in letter case is another folder, here without boxes: said
    // so, and the box open stays.
    const wxString upper = temp.File("OTHER RECIPES");
    ASSERT_TRUE(wxFileName::Mkdir(upper + "/Data", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    ASSERT_TRUE(panlark::CreateSupportDatabaseFile(upper + "/Data/support.csy"));
    prompt.ExpectFolder(upper).ExpectMessage(
        CScriptedPrompt::Answer::Ok, "Warning:  Panlark did not find any recipe boxes in that location.");
    EXPECT_TRUE(page.BrowseDataFolder(context));
    EXPECT_TRUE(Rescanned());
    EXPECT_TRUE(hooks.boxGroup.empty());
    EXPECT_EQ(context.Settings().MyPanlarkRecipes, upper);
    EXPECT_EQ(context.RecipeBox().GetDatabasePath(), cakes);
}

// A folder without the support database would keep the program from starting: it becomes the data
// folder only when the user has a new one made there.
TEST_F(GeneralPage, AFolderWithoutTheProgramsDataIsTakenOnlyOnceMadeOne)
{
    context.SetProgramPath(PANLARK_BINARY_DIR "/panlark");
    const wxString empty = temp.File("Empty");
    temp.Write("Empty/notes.txt", "mine");
    prompt.ExpectFolder(empty)
        .ExpectMessage(CScriptedPrompt::Answer::No, "The folder " + empty + " does not hold Panlark's data")
        .ExpectMessage(CScriptedPrompt::Answer::Ok, "Your 'My Panlark Recipes' folder stays " + dataFolder);
    EXPECT_FALSE(page.BrowseDataFolder(context));
    prompt.VerifyAllMet();
    EXPECT_EQ(context.Settings().MyPanlarkRecipes, dataFolder);
    EXPECT_EQ(page.MyPanlarkRecipes, dataFolder);
    EXPECT_FALSE(Rescanned());
    EXPECT_FALSE(wxFileName::DirExists(empty + "/Data"));

    // Yes: the program's own data folder is laid out there, beside what the folder held.
    prompt.ExpectFolder(empty).ExpectMessage(CScriptedPrompt::Answer::Yes, "does not hold Panlark's data");
    EXPECT_TRUE(page.BrowseDataFolder(context));
    prompt.VerifyAllMet();
    EXPECT_EQ(context.Settings().MyPanlarkRecipes, empty);
    EXPECT_TRUE(wxFileName::FileExists(empty + "/Data/support.csy"));
    EXPECT_EQ(panlark::test::ReadBytes(empty + "/notes.txt"), "mine");
    EXPECT_TRUE(Rescanned());
    ASSERT_EQ(hooks.boxGroup.size(), 1u);
    EXPECT_EQ(hooks.boxGroup[0].caption, "standard");
}

} // namespace general_page_test
