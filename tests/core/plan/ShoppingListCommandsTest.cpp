#include "core/plan/ShoppingListCommands.h"
#include "core/boxes/RecipeBoxCommands.h"
#include "core/files/TextFiles.h"
#include "core/plan/ShoppingFixture.h"

#include "TestPaths.h"

#include <wx/filename.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

namespace shopping_list_commands_test
{

using panlark::CShoppingListCommands;
using Answer = CUserPrompt::Answer;

namespace
{

// Two lines as a list file holds them; their ids 1 and 2 are already taken in the table.
const char* const kListFile =
    "<SHOPPINGLIST><SAVEDATE>1/2/2024</SAVEDATE>"
    "<SHOPPINGLISTID>1</SHOPPINGLISTID><QTYTOBUY>2.000000</QTYTOBUY><UNITOFMEASURE>c</UNITOFMEASURE>"
    "<ITEMNAME>rye "
    "flour</ITEMNAME><NOTES></NOTES><INGREDIENTLINEID>0</INGREDIENTLINEID><RECIPEID>-1</RECIPEID>"
    "<COOKBOOKFILE></COOKBOOKFILE><RECIPETITLE>- Added Manually -</RECIPETITLE>"
    "<INGREDIENTMASTERID>-1</INGREDIENTMASTERID><TEXTQTY>2</TEXTQTY><DEPT>Baking</DEPT><MARKED>0</MARKED>"
    "<SHOPPINGLISTID>2</SHOPPINGLISTID><QTYTOBUY>6.000000</QTYTOBUY><UNITOFMEASURE></UNITOFMEASURE>"
    "<ITEMNAME>eggs</ITEMNAME><NOTES>~quotelarge~quote</NOTES><INGREDIENTLINEID>4</INGREDIENTLINEID>"
    "<RECIPEID>3</RECIPEID><COOKBOOKFILE></COOKBOOKFILE><RECIPETITLE>Quiche</RECIPETITLE>"
    "<INGREDIENTMASTERID>-1</INGREDIENTMASTERID><TEXTQTY>6</TEXTQTY><DEPT>Dairy</DEPT><MARKED>0</MARKED>"
    "</SHOPPINGLIST>";

class ShoppingListCommands : public panlark::test::CShoppingTest
{
protected:
    ShoppingListCommands()
    {
        AddRow(1, 1, "c", "sugar", "Baking");
        AddRow(2, 1, "c", "sugar", "Baking");
        page.Load();
        hooks.calls.clear();
    }

    wxString WriteFile(const char* name, const wxString& text)
    {
        const wxString path = temp.File(name);
        EXPECT_TRUE(WriteTextFile(text, path));
        return path;
    }

    CShoppingListCommands commands{context};
};

} // namespace

TEST_F(ShoppingListCommands, SaveWhileCombinedWritesTheItems)
{
    page.ToggleCombined();
    ASSERT_EQ(context.ShoppingList().GetCount(), 1);
    const wxString folder = CShoppingListCommands::ListFolder(context.Settings());
    ASSERT_FALSE(wxFileName::DirExists(folder));
    const wxString chosen = panlark::JoinPath(folder, "week");
    prompt.ExpectSaveFile(chosen);
    EXPECT_TRUE(commands.SaveShoppingList());
    EXPECT_TRUE(wxFileName::DirExists(folder)) << "the list folder is made when missing";
    wxString text;
    ASSERT_TRUE(panlark::ReadWholeFile(chosen + ".pks", text));
    EXPECT_EQ(text.Replace("<SHOPPINGLISTID>", ""), 2u) << "one a line, not one a sum";
    EXPECT_TRUE(grid.IsCombined()) << "the page is left as it was";
    EXPECT_EQ(context.ShoppingList().GetCount(), 1);

    prompt.ExpectSaveFile(std::nullopt);
    EXPECT_FALSE(commands.SaveShoppingList());
    prompt.VerifyAllMet();
}

TEST_F(ShoppingListCommands, OpeningAMissingOrBrokenFileChangesNothing)
{
    const std::vector<wxString> paths = {
        temp.File("missing.pks"),
        WriteFile("broken.pks", "<SHOPPINGLIST><SHOPPINGLISTID>1</SHOPP"),
        WriteFile("other.pks", "<RECIPES><SHOPPINGLISTID>1</SHOPPINGLISTID></RECIPES>"),
    };
    prompt.ExpectMessage(Answer::Ok, "Shopping list not found");
    prompt.ExpectMessage(Answer::Ok, "Could not read Panlark Shopping List.");
    prompt.ExpectMessage(Answer::Ok, "Could not read Panlark Shopping List.");
    for (const wxString& path : paths)
        EXPECT_EQ(commands.OpenShoppingListFile(path), -1) << path;
    EXPECT_EQ(Table().size(), 2u);
    EXPECT_TRUE(context.WindowState().m_strShoppingListFile.empty());
    EXPECT_TRUE(hooks.calls.empty());
    prompt.VerifyAllMet();
}

// Only a regular file is read, and no more of it than the document limit: a pipe (which would hold
// the program for ever), a device that never ends, a folder and a file past the limit are each
// refused with the file and the reason, before the user is asked anything, and the list stays.
TEST_F(ShoppingListCommands, OnlyAFileWithinTheDocumentLimitIsRead)
{
    const wxString pipe = temp.File("pipe.pks");
    ASSERT_EQ(mkfifo(pipe.fn_str(), 0600), 0);
    const wxString device = temp.File("zero.pks");
    ASSERT_TRUE(wxFileName::Mkdir(temp.File("folder.pks")));
    std::filesystem::create_symlink("/dev/zero", device.fn_str().data());
    panlark::CReadLimits limits;
    limits.documentBytes = 64;
    context.SetReadLimits(limits);
    const std::pair<wxString, wxString> cases[] = {
        {pipe, "It is a device or a pipe, not a file; only files are read."},
        {device, "It is a device or a pipe, not a file; only files are read."},
        {temp.File("folder.pks"), "It is a folder, not a file."},
        {WriteFile("long.pks", kListFile), "It is too large to be read: larger than 64 bytes"},
    };
    for (const auto& [path, reason] : cases)
    {
        prompt.ExpectMessage(Answer::Ok, path + ": " + reason);
        EXPECT_EQ(commands.OpenShoppingListFile(path), -1) << path;
    }
    prompt.VerifyAllMet();
    EXPECT_EQ(Table().size(), 2u);
    EXPECT_TRUE(context.WindowState().m_strShoppingListFile.empty());
}

TEST_F(ShoppingListCommands, OpenedLinesTakeNewIdsBesideTheKeptOnes)
{
    context.WindowState().m_bShoppingListChanged = true;
    const wxString path = WriteFile("week.pks", kListFile);
    prompt.ExpectMessage(Answer::Cancel, "Your current shopping list has 2 items.");
    EXPECT_EQ(commands.OpenShoppingListFile(path), 0);
    EXPECT_EQ(
        Query(
            "SELECT ShoppingListID, ItemName, Notes, RecipeTitle FROM ShoppingList ORDER BY ShoppingListID"),
        (std::vector<wxString>{"1|sugar||Pie", "2|sugar||Pie", "3|rye flour||- Added Manually -",
                               "4|eggs|'large'|Quiche"}));
    EXPECT_EQ(context.WindowState().m_strShoppingListFile, path);
    EXPECT_FALSE(context.WindowState().m_bShoppingListChanged);
    EXPECT_EQ(hooks.calls, (std::vector<wxString>{"ReloadShoppingList"}));
    EXPECT_EQ(context.ShoppingList().GetCount(), 4);

    prompt.ExpectMessage(Answer::Ok, "Your current shopping list has 4 items.");
    EXPECT_EQ(commands.OpenShoppingListFile(path), 0);
    EXPECT_EQ(Query("SELECT ShoppingListID || ItemName FROM ShoppingList ORDER BY ShoppingListID"),
              (std::vector<wxString>{"1rye flour", "2eggs"}));
    prompt.VerifyAllMet();
}

// A list opened from a peer's file and saved again holds the values of each line as the file had
// them, as the table holds them (a department still "Unassigned", a master id naming no entry).
// Not kept: the row ids (new in this list), the save date and the marks (the table keeps none), a
// box path of another system (it names no box here).
TEST_F(ShoppingListCommands, AnOpenedListIsSavedWithTheValuesOfItsFile)
{
    const wxString fixture = wxString(PANLARK_SOURCE_DIR) + "/tests/fixtures/pks/three-lines.pks";
    prompt.ExpectMessage(Answer::Ok, "Your current shopping list has 2 items.");
    ASSERT_EQ(commands.OpenShoppingListFile(fixture), 0);
    const wxString saved = temp.File("again.pks");
    prompt.ExpectSaveFile(saved);
    ASSERT_TRUE(commands.SaveShoppingList());
    prompt.VerifyAllMet();

    // Each line's values in the file's order of elements; the lines sorted, as the list orders them anew.
    const auto lines = [](const wxString& path)
    {
        wxString text;
        EXPECT_TRUE(panlark::ReadWholeFile(path, text));
        std::vector<wxString> found;
        for (const wxString& element : wxSplit(text, '\n'))
        {
            if (element.StartsWith("<SHOPPINGLISTID>"))
                found.emplace_back();
            else if (!found.empty() && !element.StartsWith("<MARKED>") &&
                     !element.StartsWith("<COOKBOOKFILE") && !element.StartsWith("</SHOPPINGLIST>"))
                found.back() += element;
        }
        std::sort(found.begin(), found.end());
        return found;
    };
    EXPECT_EQ(lines(saved), lines(fixture));
}

// A list saved, then opened beside the items it was saved from, combines each item once: the file
// kept the departments as the table holds them, not as the page shows them.
TEST_F(ShoppingListCommands, ASavedListOpenedBesideItsItemsCombinesEachItemOnce)
{
    AddRow(3, 2, "", "saffron", "Unassigned");
    page.Load();
    ASSERT_EQ(GridTexts().back(), "2||saffron||") << "an unassigned item shows no department";
    const wxString saved = temp.File("week.pks");
    prompt.ExpectSaveFile(saved);
    ASSERT_TRUE(commands.SaveShoppingList());
    prompt.ExpectMessage(Answer::Cancel, "Your current shopping list has 3 items.");
    ASSERT_EQ(commands.OpenShoppingListFile(saved), 0);
    prompt.VerifyAllMet();
    EXPECT_EQ(Query("SELECT Dept, IngredientMasterID, count(*) FROM ShoppingList GROUP BY Dept, "
                    "IngredientMasterID ORDER BY Dept"),
              (std::vector<wxString>{"Baking|-1|4", "Unassigned|-1|2"}));
    page.ToggleCombined();
    EXPECT_EQ(GridTexts(), (std::vector<wxString>{"4|c|sugar||Baking", "4||saffron||Unassigned"}));
}

TEST_F(ShoppingListCommands, AddingRecipeIngredientsVisitsEachRowAndReturnsToTheBox)
{
    std::vector<wxString> dialogs;
    auto dialog = [&](const CRecipe& recipe, const wxString& title)
    { dialogs.push_back(title + " = " + recipe.Title + " in " + context.RecipeBox().GetDatabasePath()); };

    prompt.ExpectMessage(Answer::Ok, "Please select a recipe first.");
    commands.AddRecipesToShoppingList({}, dialog);
    EXPECT_TRUE(dialogs.empty());

    const wxString boxA = MakeBox("a/a.crb", {"Pie", "Tart"});
    const wxString boxB = MakeBox("b/b.crb", {"Scones"});
    ASSERT_TRUE(CRecipeBoxCommands(context).OpenRecipeBox(boxA));
    hooks.calls.clear();
    std::vector<ResultRow> rows(3);
    rows[0] = {1, "Pie", boxA};
    rows[1] = {1, "Scones", boxB};
    rows[2] = {2, "Tart", boxA};
    commands.AddRecipesToShoppingList(rows, dialog);
    EXPECT_EQ(dialogs, (std::vector<wxString>{"Pie = Pie in " + boxA, "Scones = Scones in " + boxB,
                                              "Tart = Tart in " + boxA}));
    EXPECT_EQ(context.RecipeBox().GetDatabasePath(), boxA);
    EXPECT_TRUE(context.CurrentRecipe().Title.empty()) << "the walk loads no row into the current recipe";
    EXPECT_EQ(hooks.calls.back(), "ReloadShoppingList");
    prompt.VerifyAllMet();
}

} // namespace shopping_list_commands_test
