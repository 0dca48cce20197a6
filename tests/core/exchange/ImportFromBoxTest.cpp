/*
 * Copies recipes from one box file into the open one and checks what arrives, what is refused and
 * what the report says. An import goes in a fixed order: open the source, fill the list, tick rows
 * by their place in it, then copy, with the progress and the report scripted beforehand. Results
 * are read from the box files by SQL and from the picture folders as bytes. Other tests cover the
 * question that picks the source box and the message for Cookn files.
 */
#include "core/exchange/ImportFromCRB.h"

#include "core/boxes/DataFolderFixture.h"
#include "core/boxes/RecipeBoxCommands.h"
#include "core/exchange/ImportCommands.h"
#include "core/settings/RecipeSite.h"
#include "core/support/NutrientTestSupport.h"

#include <filesystem>

namespace import_from_box_test
{

using panlark::test::ReadBytes;
using panlark::test::Rows;
using Answer = CUserPrompt::Answer;

// Recipes ticked in the list of another box are copied into the open box.
namespace
{

namespace fs = std::filesystem;

// Home is the open box and holds only Bread; Other holds Stew, Bread and Apple pie with the ids 1
// to 3. The title the two share is what makes a duplicate, and the order of the titles given here
// decides the ids the tests rely on.
class ImportFromBox : public panlark::test::CDataFolderTest
{
protected:
    ImportFromBox()
    {
        home = MakeBox("Home/Home.crb", {"Bread"});
        other = MakeBox("Other/Other.crb", {"Stew", "Bread", "Apple pie"});
        EXPECT_TRUE(CRecipeBoxCommands(context).OpenRecipeBox(home));
        // Opening Home may leave hook calls behind, and the tests compare the whole list of calls,
        // so it starts empty.
        hooks.calls.clear();
    }

    // Runs a statement on a box file of the test.
    void Change(const wxString& boxPath, const char* sql)
    {
        CRecipeDB box;
        box.SetDatabasePath(boxPath);
        ASSERT_TRUE(box.Open(box.GetConnectionString()));
        // The result must be 1, so an UPDATE whose WHERE finds no row is caught here. ASSERT
        // leaves only this helper, though the test is still marked as failed.
        ASSERT_EQ(box.Execute(sql), 1) << sql;
    }

    wxString home;
    wxString other;
};

TEST_F(ImportFromBox, TickedRecipesArriveWithNewIdsAndTheirLinksAndADuplicateIsReported)
{
    // Stew's first line is linked to a food of the USDA table, which this data folder's holds.
    panlark::test::InsertFood(context.Support(), 1001, "BUTTER,WITH SALT");
    Change(other, "INSERT INTO IngredientLinesNutrients (IngredientLinesNutrientsID, IngredientLinesID, "
                  "NutrientID, BaseRecipeGramWeight) VALUES (1, 1, 1001, 250)");
    Change(other, "UPDATE Recipes SET Notes = 'Old family recipe', TasteRating = 4 WHERE RecipeID = 1");
    // Taken after the changes above and before the import, so that the comparison at the end shows
    // the import wrote nothing to its source.
    const std::string otherBytes = ReadBytes(other);

    CImportFromCRB import(context, other);
    ASSERT_EQ(import.OpenSourceBox(other), 0);
    ASSERT_EQ(import.FillRecipeList(), 3);
    std::vector<wxString> listed;
    // The list is sorted by title and not by id, so row 0 is Apple pie and row 2 is Stew. Other
    // tests tick rows by these places.
    for (const panlark::CFillRow& row : import.Recipes())
        listed.push_back(wxString::Format("%ld %s", row.id, row.text));
    EXPECT_EQ(listed, (std::vector<wxString>{"3 Apple pie", "2 Bread", "1 Stew"}));

    import.SetAllChecked(true);
    prompt.ExpectProgress().ExpectReport("2 recipes");
    EXPECT_EQ(import.CopyCheckedRecipes(), 2);
    prompt.VerifyAllMet();
    ASSERT_NE(prompt.LastReport(), nullptr);
    EXPECT_EQ(prompt.LastReport()->lines, (std::vector<wxString>{"Duplicate found: Bread.  Not added."}));

    // Recipes are added in list order after Home's Bread, so Apple pie gets 2 and Stew 3, whatever
    // ids they had. Five columns are read, so the second bar before Baking belongs to the category
    // text itself and is not an empty column.
    EXPECT_EQ(Rows(home, "SELECT RecipeID, Title, Notes, CAST(TasteRating AS INTEGER), AllCategoriesText "
                         "FROM Recipes ORDER BY RecipeID"),
              (std::vector<wxString>{"1|Bread||0||Baking", "2|Apple pie||0||Baking",
                                     "3|Stew|Old family recipe|4||Baking"}));
    // Bread's two lines hold the ids 1 and 2, so Apple pie's take 3 and 4 and Stew's 5 and 6,
    // while LineOrder starts at 1 again in each recipe.
    EXPECT_EQ(Rows(home, "SELECT IngredientLinesID, RecipeID, LineOrder, Name FROM IngredientLines "
                         "WHERE RecipeID > 1 ORDER BY IngredientLinesID"),
              (std::vector<wxString>{"3|2|1|flour", "4|2|2|salt", "5|3|1|flour", "6|3|2|salt"}));
    EXPECT_EQ(Rows(home, "SELECT IngredientLinesID, NutrientID, BaseRecipeGramWeight, RecipeID FROM "
                         "IngredientLinesNutrients"),
              (std::vector<wxString>{"5|1001|250.|3"}));
    EXPECT_EQ(ReadBytes(other), otherBytes);
    // One call for the whole import, not one for each recipe.
    EXPECT_EQ(hooks.calls, (std::vector<wxString>{"ImportComplete"}));
}

TEST_F(ImportFromBox, APictureIsCopiedUnderAFreeNameAndOneThatCannotComeIsNamed)
{
    Change(other, "UPDATE Recipes SET PictureFile1 = 'stew.jpg' WHERE RecipeID = 1");
    // The file this path leads to does exist beside the Pictures folder, so the refusal comes from
    // the path leaving that folder and not from a file that cannot be found.
    Change(other, "UPDATE Recipes SET PictureFile1 = '../x.jpg' WHERE RecipeID = 3");
    temp.Write("My Panlark Recipes/Rbox/Other/Pictures/stew.jpg", "the stew");
    temp.Write("My Panlark Recipes/Rbox/Other/x.jpg", "not a picture of the box");
    // The open box has a picture of that name already, and one of the name the other box's
    // Apple pie would reach outside its folder.
    temp.Write("My Panlark Recipes/Rbox/Home/Pictures/stew.jpg", "home's own stew");
    temp.Write("My Panlark Recipes/Rbox/Home/x.jpg", "home's own file");

    CImportFromCRB import(context, other);
    ASSERT_EQ(import.OpenSourceBox(other), 0);
    import.FillRecipeList();
    import.SetChecked(0, true); // Apple pie
    import.SetChecked(2, true); // Stew
    prompt.ExpectProgress().ExpectReport();
    EXPECT_EQ(import.CopyCheckedRecipes(), 2);

    // Home already has a stew.jpg, so the copy takes the next free name and the recipe's row must
    // name the copy. Apple pie still comes, with its picture field empty.
    EXPECT_EQ(Rows(home, "SELECT Title, PictureFile1 FROM Recipes WHERE RecipeID > 1 ORDER BY RecipeID"),
              (std::vector<wxString>{"Apple pie|", "Stew|stew-2.jpg"}));
    EXPECT_EQ(ReadBytes(temp.File("My Panlark Recipes/Rbox/Home/Pictures/stew-2.jpg")), "the stew");
    EXPECT_EQ(ReadBytes(temp.File("My Panlark Recipes/Rbox/Home/Pictures/stew.jpg")), "home's own stew");
    EXPECT_FALSE(fs::exists(panlark::ToFsPath(temp.File("My Panlark Recipes/Rbox/Home/Pictures/x.jpg"))));
    ASSERT_NE(prompt.LastReport(), nullptr);
    EXPECT_EQ(prompt.LastReport()->lines,
              (std::vector<wxString>{
                  "The picture ../x.jpg of Apple pie could not be copied; the recipe comes without it."}));

    // A refused duplicate leaves no copy of its picture behind.
    import.SetAllChecked(false);
    import.SetChecked(2, true);
    prompt.ExpectProgress().ExpectReport();
    EXPECT_EQ(import.CopyCheckedRecipes(), 0);
    // With stew.jpg and stew-2.jpg taken, stew-3.jpg is the name a stray copy would get.
    EXPECT_FALSE(
        fs::exists(panlark::ToFsPath(temp.File("My Panlark Recipes/Rbox/Home/Pictures/stew-3.jpg"))));
}

// Every column a recipe keeps comes along, and its lines in their order; only the ids are new.
TEST_F(ImportFromBox, ACopiedRecipeKeepsEveryColumnOfItsRowAndItsLines)
{
    // The values are chosen to be easy to lose: doubled quotes stand for single ones in SQL,
    // char(13, 10) is a line break, char(232) is an accented e, and 2147483647 is the largest
    // signed 32-bit number. The fractions 6.5 and 4.5 would show a column cut to a whole number.
    Change(other,
           "UPDATE Recipes SET Title = 'O''Brien''s \"Stew\"', Instructions = 'Brown.' || char(13, 10) || "
           "'Simmer < 2 h & serve @ 6.', YieldText = '6 big bowls', YieldUnit = 'bowls', YieldNumber = 6.5, "
           "SubHead = 'Cr' || char(232) || 'me', Notes = 'Old family recipe', PrimaryIngredient = 'Lamb', "
           "Cuisine = 'Irish', UniqueID = 2147483647, Color = 1, Source = 'Grandma', TasteRating = 4.5, "
           "EffortRating = 2, AppearanceRating = 3, AffordableRating = 1, ActiveMinutes = 25, "
           "TotalMinutes = 1440, AllIngredientsText = 'flour salt', LastViewed = '2021-03-04 10:00:00', "
           "ScaleMultiple = 2 WHERE RecipeID = 1");
    // A heading line without a quantity has to stay a heading.
    Change(other, "UPDATE IngredientLines SET bHeading = 1, TextQty = '', DblQty = 0, Name = 'For the stew' "
                  "WHERE IngredientLinesID = 1");
    // The salt line comes first in the other box.
    Change(other, "UPDATE IngredientLines SET TextQty = '1/2', DblQty = 0.5, Measure = 'tsp', "
                  "PrepNotes = 'or to taste', LineOrder = 0 WHERE IngredientLinesID = 2");

    CImportFromCRB import(context, other);
    ASSERT_EQ(import.OpenSourceBox(other), 0);
    import.FillRecipeList();
    import.SetChecked(2, true);
    prompt.ExpectProgress().ExpectReport();
    EXPECT_EQ(import.CopyCheckedRecipes(), 1);

    // RecipeID is left out because it differs between the boxes. The pattern finds the renamed
    // recipe in both, as no other title starts with O. LastViewed is compared by its day only.
    const char* const recipe =
        "SELECT Title, Instructions, YieldText, YieldUnit, YieldNumber, SubHead, Notes, PrimaryIngredient, "
        "Cuisine, UniqueID, Color, Source, TasteRating, EffortRating, AppearanceRating, AffordableRating, "
        "ActiveMinutes, TotalMinutes, AllIngredientsText, AllCategoriesText, date(LastViewed), ScaleMultiple "
        "FROM Recipes WHERE Title LIKE 'O%'";
    EXPECT_EQ(Rows(home, recipe), Rows(other, recipe));
    // The lines are numbered anew in the order they had.
    const char* const lines =
        "SELECT bHeading, TextQty, Measure, Name, DblQty, PrepNotes FROM IngredientLines "
        "WHERE RecipeID = (SELECT RecipeID FROM Recipes WHERE Title LIKE 'O%') "
        "ORDER BY LineOrder";
    // LineOrder only sorts and is not compared: the source has 0 for the salt line and 1 for the
    // heading, and the copy is numbered anew.
    EXPECT_EQ(Rows(home, lines), Rows(other, lines));
    // Two empty results would be equal as well, so the number of rows is checked too.
    ASSERT_EQ(Rows(home, lines).size(), 2u);
}

TEST_F(ImportFromBox, TheOpenBoxIsRefusedByWhateverPathNamesIt)
{
    // The links lie outside the recipe box folder, so their paths differ from Home's as text and
    // only following them shows that they lead to the open box.
    fs::create_symlink(panlark::ToFsPath(home), panlark::ToFsPath(temp.File("home-link.crb")));
    fs::create_directory_symlink(panlark::ToFsPath(recipeBoxFolder), panlark::ToFsPath(temp.File("boxes")));
    const wxString openBox = "That recipe box is the one you are currently viewing.";

    struct Case
    {
        wxString chosen;
        bool refused;
    };
    // The refused paths reach Home directly, with spaces around, through a linked file, through a
    // linked folder and by way of "..". The last case goes through the same linked folder to
    // Other, so it is the box reached that counts and not the link.
    const Case cases[] = {
        {home, true},
        {"  " + home + " ", true},
        {temp.File("home-link.crb"), true},
        {temp.File("boxes/Home/Home.crb"), true},
        {panlark::JoinPath(recipeBoxFolder, "Other/../Home/Home.crb"), true},
        {other, false},
        {temp.File("boxes/Other/Other.crb"), false},
    };
    for (const Case& c : cases)
    {
        prompt.ExpectMessage(Answer::Yes, "Continue?").ExpectOpenFile(c.chosen);
        if (c.refused)
            prompt.ExpectMessage(Answer::Ok, openBox);
        const wxString path = CImportCommands(context).AskRecipeBoxToImport();
        // An accepted path comes back as it was chosen, without the spaces around it but with its
        // links left in place. A refused one comes back empty.
        EXPECT_EQ(path, c.refused ? wxString() : c.chosen.Strip(wxString::both)) << c.chosen;
        prompt.VerifyAllMet();
    }

    // No, and a cancelled file question, end the command there.
    prompt.ExpectMessage(Answer::No, "Continue?");
    EXPECT_EQ(CImportCommands(context).AskRecipeBoxToImport(), "");
    prompt.ExpectMessage(Answer::Yes, "Continue?").ExpectOpenFile(std::nullopt);
    EXPECT_EQ(CImportCommands(context).AskRecipeBoxToImport(), "");
    prompt.VerifyAllMet();
}

TEST_F(ImportFromBox, ASourceThatIsNoBoxOrCannotGiveItsRecipesIsSaid)
{
    const wxString missing = temp.File("missing.crb");
    const wxString text = temp.Write("notes.crb", "not a database");
    for (const wxString& path : {missing, text})
    {
        // The file that is not there gets a message of its own before the general one; the text
        // file gets only the general one.
        if (path == missing)
            prompt.ExpectMessage(Answer::Ok, "could not locate");
        prompt.ExpectMessage(Answer::Ok, "Sorry, could not open that recipe box.");
        CImportFromCRB import(context, path);
        EXPECT_EQ(import.OpenSourceBox(path), -1);
        // After a failed open, filling gives -1 and copying 0. No further message is scripted for
        // these calls.
        EXPECT_EQ(import.FillRecipeList(), -1);
        import.SetAllChecked(true);
        EXPECT_EQ(import.CopyCheckedRecipes(), 0);
        prompt.VerifyAllMet();
    }
    EXPECT_EQ(ReadBytes(text), "not a database");

    // A box whose lines cannot be read gives none of its recipes; each is named. Its table of lines
    // stands as a view that fails at every read (an integer overflow), so the box keeps its layout.
    Change(other, "DROP TABLE IngredientLines");
    // The smallest 64-bit integer has no positive counterpart of that size, so SQLite's abs()
    // raises an error. A view that merely returned no rows would look like a recipe without lines
    // and could be copied.
    Change(other,
           "CREATE VIEW IngredientLines AS SELECT 0 AS IngredientLinesID, 0 AS RecipeID, 0 AS LineOrder, "
           "0 AS bHeading, '' AS TextQty, 0 AS DblQty, '' AS Measure, '' AS Name, '' AS PrepNotes "
           "WHERE abs(-9223372036854775807 - 1)");
    CImportFromCRB import(context, other);
    ASSERT_EQ(import.OpenSourceBox(other), 0);
    import.FillRecipeList();
    import.SetChecked(2, true);
    prompt.ExpectProgress().ExpectReport();
    EXPECT_EQ(import.CopyCheckedRecipes(), 0);
    ASSERT_NE(prompt.LastReport(), nullptr);
    EXPECT_EQ(prompt.LastReport()->lines,
              (std::vector<wxString>{"Could not read the recipe Stew from " + other + ".  Not added."}));
    // Only Bread is left, so the failed recipe has not put a row without its lines into the open
    // box.
    EXPECT_EQ(Rows(home, "SELECT count(*) FROM Recipes"), (std::vector<wxString>{"1"}));
}

// Nothing is imported: the message names the site's import tool, and the View tab opens its page.
TEST_F(ImportFromBox, CooknImportPointsToTheSitesToolAndOpensItsPage)
{
    context.Settings().SiteBase = "http://127.0.0.1:8123";
    const wxString page = "http://127.0.0.1:8123/utils/cooknimport";
    prompt.ExpectMessage(Answer::Ok, "Panlark can import Cookn files!\n\nPlease download the Cook'n Import "
                                     "Wizard from " +
                                         page);
    // The address is built from the SiteBase setting, and the same one has to appear in the
    // message, the return value and the call to the view.
    EXPECT_EQ(CImportCommands(context).OnImportCookn(), page);
    prompt.VerifyAllMet();
    EXPECT_EQ(hooks.calls, (std::vector<wxString>{"NavigateWebView+view " + page}));
}

} // namespace

} // namespace import_from_box_test
