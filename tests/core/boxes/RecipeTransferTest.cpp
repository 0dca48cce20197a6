/*
 * Runs the copy and move commands on box files in a test data folder and checks what each box
 * holds afterwards. The fixture makes a filled box and an empty one and opens the filled one; the
 * command objects share its context, so the box opened through one is the open box for the other.
 * Each test queues the answers to the prompts first, runs a command, then reads both boxes back
 * with SQL. Because boxes, prompt and recorded hook calls live as long as the fixture, later steps
 * in a test build on what earlier ones left.
 */
#include "core/boxes/RecipeTransfer.h"

#include "core/boxes/DataFolderFixture.h"
#include "core/boxes/RecipeBoxCommands.h"

#include <filesystem>

namespace recipe_transfer_test
{

using panlark::CSelectedRecipe;
using panlark::JoinPath;
using panlark::test::Rows;
using Answer = CUserPrompt::Answer;

namespace
{

namespace fs = std::filesystem;

// Gives one "id|title" string per recipe in id order, so a comparison checks the ids handed out as
// well as the titles.
std::vector<wxString> Titles(const wxString& boxPath)
{
    return Rows(boxPath, "SELECT RecipeID, Title FROM Recipes ORDER BY RecipeID");
}

// Family starts with recipes 1 to 3 and is the open box, while Soups is empty, so the first recipe
// stored there gets id 1.
class CopyMoveRecipes : public panlark::test::CDataFolderTest
{
protected:
    CopyMoveRecipes()
    {
        family = MakeBox("Family/Family.crb", {"Bread", "Mom's pie", "Stew"});
        soups = MakeBox("Soups/Soups.crb");
        commands.RefreshRecipeBoxLists();
        EXPECT_TRUE(commands.OpenRecipeBox(family));
        // Setting up makes hook calls of its own; clearing them lets a test count only those its
        // commands cause.
        hooks.calls.clear();
    }

    // Links line `lineOrder` of the recipe to a nutrient, with a gram weight.
    void Link(const wxString& boxPath, int recipeId, int lineOrder, int nutrientId, double grams)
    {
        CRecipeDB box;
        box.SetDatabasePath(boxPath);
        // A failed ASSERT here leaves only this helper, not the calling test, which runs on with
        // the failure recorded.
        ASSERT_TRUE(box.Open(box.GetConnectionString()));
        // The new id is the highest one plus 1, with coalesce giving 1 in an empty table. The row
        // comes from a SELECT on the recipe's line, so a lineOrder that doesn't exist inserts
        // nothing and fails the count of 1.
        ASSERT_EQ(box.Execute(
                      "INSERT INTO IngredientLinesNutrients (IngredientLinesNutrientsID, IngredientLinesID, "
                      "NutrientID, BaseRecipeGramWeight) SELECT coalesce((SELECT max("
                      "IngredientLinesNutrientsID) FROM IngredientLinesNutrients), 0) + 1, "
                      "IngredientLinesID, ?, ? FROM IngredientLines WHERE RecipeID = ? AND LineOrder = ?",
                      {nutrientId, grams, recipeId, lineOrder}),
                  1);
    }

    CRecipeBoxCommands commands{context};
    CRecipeTransfer transfer{context};
    wxString family;
    wxString soups;
};

TEST_F(CopyMoveRecipes, CopyingTwoRecipesIntoAnEmptyBoxGivesThemIds1And2WithTheirLinesAndLinks)
{
    {
        CRecipeDB box;
        box.SetDatabasePath(family);
        ASSERT_TRUE(box.Open(box.GetConnectionString()));
        // The doubled quote is SQL for one apostrophe; the stored text is baker's dozen, which the
        // copy must carry over intact.
        ASSERT_EQ(
            box.Execute(
                "UPDATE Recipes SET YieldUnit = 'baker''s dozen', TasteRating = 3.5 WHERE RecipeID = 2"),
            1);
        ASSERT_EQ(box.Execute("UPDATE IngredientLines SET Name = 'baker''s flour' WHERE RecipeID = 2 AND "
                              "LineOrder = 1"),
                  1);
    }
    Link(family, 2, 1, 20081, 250.0);
    Link(family, 3, 2, 2047, 3.0);
    // Recipe 2 is copied and recipe 1 is not, so only the references to 2 may move to the new box.
    AddReferences(family, 2);
    AddReferences(family, 1);

    prompt.ExpectRecipeBox(soups);
    // Each selection gives id, box path, colour and mark. The colour 4 and the mark given for
    // recipe 2 are expected in its copy below.
    EXPECT_EQ(transfer.OnCopyRecipesToBox({{2, family, 4, true}, {3, family, 0, false}}), 2);
    EXPECT_EQ(prompt.AllShown().front().caption, "Choose a recipe box");
    EXPECT_EQ(prompt.AllShown().front().text, "Please choose a destination recipe box");

    EXPECT_EQ(Titles(soups), (std::vector<wxString>{"1|Mom's pie", "2|Stew"}));
    EXPECT_EQ(Rows(soups,
                   "SELECT Marked, Color, YieldUnit, TasteRating, LastViewed FROM Recipes ORDER BY RecipeID"),
              (std::vector<wxString>{"T|4|baker's dozen|3.5|", "F|0||0.|"}));
    EXPECT_EQ(
        Rows(soups,
             "SELECT IngredientLinesID, RecipeID, LineOrder, Name, Measure, DblQty FROM IngredientLines "
             "ORDER BY IngredientLinesID"),
        (std::vector<wxString>{"1|1|1|baker's flour|c|2.", "2|1|2|salt|ts|0.5", "3|2|1|flour|c|2.",
                               "4|2|2|salt|ts|0.5"}));
    EXPECT_EQ(Rows(soups,
                   "SELECT IngredientLinesNutrientsID, IngredientLinesID, NutrientID, BaseRecipeGramWeight "
                   "FROM IngredientLinesNutrients ORDER BY 1"),
              (std::vector<wxString>{"1|1|20081|250.", "2|4|2047|3."}));

    EXPECT_EQ(Titles(family).size(), 3u) << "a copy leaves the source";
    EXPECT_EQ(ReferencedIds(soups), (std::vector<int>{1, 1})) << "references follow the copy";
    // Both boxes read {1, 1}, but in Soups the 1 is the former recipe 2, while here it is the
    // recipe that was never copied.
    EXPECT_EQ(ReferencedIds(family), (std::vector<int>{1, 1}));
    // One pair spans the whole command, not one for each of the two recipes.
    EXPECT_EQ(hooks.CallsStartingWith("BeginBusyCursor").size(), 1u);
    EXPECT_EQ(hooks.CallsStartingWith("EndBusyCursor").size(), 1u);
}

TEST_F(CopyMoveRecipes, ARecipeTheTargetHoldsIsStoredOnceAndAMoveOnlyRemovesIt)
{
    prompt.ExpectRecipeBox(soups).ExpectRecipeBox(soups).ExpectMessage(Answer::Ok, "Nothing was copied");
    EXPECT_EQ(transfer.OnCopyRecipesToBox({{1, family, 0, false}}), 1);
    // The second copy stores nothing yet still returns 1: a recipe the target already holds counts
    // as dealt with.
    EXPECT_EQ(transfer.OnCopyRecipesToBox({{1, family, 0, false}}), 1);
    EXPECT_EQ(Titles(soups), (std::vector<wxString>{"1|Bread"}));

    // The move finds Bread in the target: the source goes, its references name the copy there.
    AddReferences(family, 1);
    prompt.ExpectRecipeBox(soups);
    EXPECT_EQ(transfer.OnMoveRecipesToBox({{1, family, 0, false}}), 1);
    EXPECT_EQ(Titles(soups), (std::vector<wxString>{"1|Bread"}));
    EXPECT_EQ(Titles(family), (std::vector<wxString>{"2|Mom's pie", "3|Stew"}));
    EXPECT_TRUE(Rows(family, "SELECT IngredientLinesID FROM IngredientLines WHERE RecipeID = 1").empty());
    EXPECT_EQ(ReferencedIds(soups), (std::vector<int>{1, 1}));
    // The calls are not cleared between commands, so a count of one also shows that the two copies
    // before the move did not refill the list.
    EXPECT_EQ(hooks.CallsStartingWith("ApplyFilters").size(), 1u)
        << "the result list is refilled after a move";
}

// A command that leaves both boxes as they were, every recipe chosen being in the target already,
// says so.
TEST_F(CopyMoveRecipes, ACommandThatChangesNothingSaysSo)
{
    prompt.ExpectRecipeBox(soups);
    // Puts Mom's pie into Soups as recipe 1, which the second and third cases below rely on.
    ASSERT_EQ(transfer.OnCopyRecipesToBox({{2, family, 0, false}}), 1);
    struct Case
    {
        const char* name;
        bool move;
        wxString target;
        std::vector<CSelectedRecipe> rows;
        wxString said;
    };
    const Case cases[] = {
        {"a copy into the open box of its own recipes",
         false,
         family,
         {{1, family, 0, false}, {3, family, 0, false}},
         "Nothing was copied: the recipe box " + family + " already holds the recipes chosen."},
        {"a copy of a recipe the target holds",
         false,
         soups,
         {{2, family, 0, false}},
         "Nothing was copied: the recipe box " + soups + " already holds the recipes chosen."},
        {"a move of the target's own recipes",
         true,
         soups,
         {{1, soups, 0, false}},
         "Nothing was moved: the recipe box " + soups + " already holds the recipes chosen."},
    };
    for (const Case& c : cases)
    {
        const std::vector<wxString> familyBefore = Titles(family);
        const std::vector<wxString> soupsBefore = Titles(soups);
        prompt.ExpectRecipeBox(c.target).ExpectMessage(Answer::Ok, c.said);
        transfer.CopyMoveRecipesToBox(c.move, c.rows);
        // Settles the queued answers for each case, so one left over can't be taken by the next.
        prompt.VerifyAllMet();
        // An expected message may be just a fragment, as the bare "Nothing was copied" in other
        // tests shows, so the full text with the box path is compared here.
        EXPECT_EQ(prompt.AllShown().back().text, c.said) << c.name;
        EXPECT_EQ(Titles(family), familyBefore) << c.name;
        EXPECT_EQ(Titles(soups), soupsBefore) << c.name;
    }
}

// The open box named by another path (a link to its folder, a ".." in it) is the open box: a move
// into it is refused, a copy stores nothing, and neither removes a recipe as its own copy.
TEST_F(CopyMoveRecipes, TheOpenBoxByAnotherPathIsTheOpenBox)
{
    const wxString link = temp.File("Linked");
    // This overload throws when the system refuses to make the link, which ends the test as
    // failed.
    fs::create_directory_symlink(panlark::ToFsPath(JoinPath(recipeBoxFolder, "Family")),
                                 panlark::ToFsPath(link));
    // Both strings differ from the path in family but lead to the same file, so comparing the text
    // of the paths would miss that. The second goes through the Soups folder, which the fixture
    // has made.
    const std::pair<wxString, wxString> otherPaths[] = {
        {JoinPath(link, "Family.crb"), "a link"},
        {JoinPath(recipeBoxFolder, "Soups/../Family/Family.crb"), "a way through another folder"},
    };
    for (const auto& [path, name] : otherPaths)
    {
        // The answers are used in order: the first two serve the move, the last two the copy.
        prompt.ExpectRecipeBox(path)
            .ExpectMessage(Answer::Ok, "Operation cancelled:  You are attempting to move recipes into the "
                                       "recipe box you are currently viewing.")
            .ExpectRecipeBox(path)
            .ExpectMessage(Answer::Ok, "Nothing was copied");
        // A refused move returns -1, unlike a command that ran and found nothing to store.
        EXPECT_EQ(transfer.CopyMoveRecipesToBox(true, {{1, family, 0, false}}), -1) << name;
        transfer.CopyMoveRecipesToBox(false, {{1, family, 0, false}});
        prompt.VerifyAllMet();
        EXPECT_EQ(Titles(family), (std::vector<wxString>{"1|Bread", "2|Mom's pie", "3|Stew"})) << name;
    }
}

TEST_F(CopyMoveRecipes, AMoveTakesRowsOfSeveralBoxesAndDeletesEachSourceAfterItsCopy)
{
    const wxString stews = MakeBox("Stews/Stews.crb", {"Goulash"});
    // Replaces the fixture's empty box as the target with one that has a recipe, so new ids start
    // at 2.
    soups = MakeBox("Broths/Broths.crb", {"Chicken broth"});
    Link(family, 3, 1, 1001, 100.0);
    AddReferences(stews, 1);

    // A row of the target box itself stays where it is.
    prompt.ExpectRecipeBox(soups);
    // Three rows are given but 2 is returned, since the row already in the target box is not
    // counted.
    EXPECT_EQ(
        transfer.OnMoveRecipesToBox({{3, family, 0, false}, {1, soups, 0, false}, {1, stews, 0, false}}), 2);
    EXPECT_EQ(Titles(soups), (std::vector<wxString>{"1|Chicken broth", "2|Stew", "3|Goulash"}));
    EXPECT_EQ(Titles(family), (std::vector<wxString>{"1|Bread", "2|Mom's pie"}));
    EXPECT_TRUE(Titles(stews).empty());
    EXPECT_TRUE(Rows(family, "SELECT * FROM IngredientLinesNutrients").empty()) << "the moved links go too";
    // Goulash was recipe 1 in its own box and is 3 here, after Chicken broth and Stew, so its
    // references have to be renumbered.
    EXPECT_EQ(ReferencedIds(soups), (std::vector<int>{3, 3}));
    EXPECT_EQ(context.RecipeBox().GetDatabasePath(), stews) << "the open box stays on the last row's";
}

TEST_F(CopyMoveRecipes, AMoveIntoABoxThatCannotBeOpenedKeepsTheSource)
{
    AddReferences(family, 1);
    const wxString notABox = temp.Write("My Panlark Recipes/Rbox/Notes/Notes.crb", "not a database");
    const wxString missing = JoinPath(recipeBoxFolder, "Gone/Gone.crb");
    // Four choices in turn: a file that is no database, a path with no file, the open box itself,
    // and no choice at all. The missing file brings up two messages.
    prompt.ExpectRecipeBox(notABox)
        .ExpectMessage(Answer::Ok, "Sorry, could not open that recipe box.")
        .ExpectRecipeBox(missing)
        .ExpectMessage(Answer::Ok,
                       "Sorry, Panlark could not locate or more critical Panlark files or folders")
        .ExpectMessage(Answer::Ok, "Sorry, could not open that recipe box.")
        .ExpectRecipeBox(family)
        .ExpectMessage(Answer::Ok,
                       "Operation cancelled:  You are attempting to move recipes into the recipe box "
                       "you are currently viewing.")
        .ExpectRecipeBox(std::nullopt);
    // The number of rounds must match the four box choices queued above.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(transfer.CopyMoveRecipesToBox(true, {{1, family, 0, false}, {2, family, 0, false}}), -1);

    EXPECT_EQ(Titles(family).size(), 3u);
    EXPECT_EQ(ReferencedIds(family), (std::vector<int>{1, 1}));
    EXPECT_EQ(panlark::test::ReadBytes(notABox), "not a database");
    // Trying to open a missing box must not create one.
    EXPECT_FALSE(fs::exists(panlark::ToFsPath(missing)));
}

TEST_F(CopyMoveRecipes, APictureGoesAlongAndANameLeadingOutOfThePicturesFolderIsRefused)
{
    {
        CRecipeDB box;
        box.SetDatabasePath(family);
        ASSERT_TRUE(box.Open(box.GetConnectionString()));
        // The spaces around the name are deliberate: the copy is expected to find bread.jpg and
        // store the name trimmed.
        ASSERT_EQ(box.Execute("UPDATE Recipes SET PictureFile1 = ' bread.jpg ' WHERE RecipeID = 1"), 1);
        ASSERT_EQ(box.Execute("UPDATE Recipes SET PictureFile1 = '../x.jpg' WHERE RecipeID = 2"), 1);
    }
    temp.Write("My Panlark Recipes/Rbox/Family/Pictures/bread.jpg", "bread picture");
    // Seen from Family's Pictures folder, ../x.jpg is this file. It exists, so a copy that
    // followed the name would succeed and overwrite the target's x.jpg written next.
    const wxString outside = temp.Write("My Panlark Recipes/Rbox/Family/x.jpg", "not a picture of the box");
    temp.Write("My Panlark Recipes/Rbox/Soups/x.jpg", "the target's own file");

    prompt.ExpectRecipeBox(soups);
    EXPECT_EQ(transfer.OnCopyRecipesToBox({{1, family, 0, false}, {2, family, 0, false}}), 2);
    // The refused picture does not hold back its recipe: Mom's pie arrives with an empty picture
    // name.
    EXPECT_EQ(Rows(soups, "SELECT Title, PictureFile1 FROM Recipes ORDER BY RecipeID"),
              (std::vector<wxString>{"Bread|bread.jpg", "Mom's pie|"}));
    EXPECT_EQ(panlark::test::ReadBytes(temp.File("My Panlark Recipes/Rbox/Soups/Pictures/bread.jpg")),
              "bread picture");
    EXPECT_EQ(panlark::test::ReadBytes(temp.File("My Panlark Recipes/Rbox/Soups/x.jpg")),
              "the target's own file");
    EXPECT_FALSE(fs::exists(panlark::ToFsPath(temp.File("My Panlark Recipes/Rbox/Soups/Pictures/x.jpg"))));
    EXPECT_EQ(panlark::test::ReadBytes(outside), "not a picture of the box");

    struct Case
    {
        const char* name;
        bool plain;
    };
    // A backslash is refused like a slash, and so are the empty name and the two dot names.
    // "..x.jpg" passes, because leading dots without a separator do not leave the folder.
    const Case cases[] = {{"pie.jpg", true},  {"..", false},       {".", false},      {"", false},
                          {"a/b.jpg", false}, {"a\\b.jpg", false}, {"/x.jpg", false}, {"..x.jpg", true}};
    for (const Case& c : cases)
        EXPECT_EQ(panlark::IsPlainFileName(c.name), c.plain) << c.name;
}

} // namespace

} // namespace recipe_transfer_test
