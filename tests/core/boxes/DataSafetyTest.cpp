// What the user did not ask to change stays as it was: moves, copies, shows, new boxes, loads and
// failed opens leave every other recipe, box and setting alone.

#include "core/app/StartupSequence.h"
#include "core/app/StartupTestSupport.h"
#include "core/boxes/DataFolderFixture.h"
#include "core/boxes/RecipeBoxCommands.h"
#include "core/boxes/RecipeBoxManagement.h"
#include "core/boxes/RecipeTransfer.h"
#include "core/db/DbValue.h"
#include "core/settings/RegistryValues.h"

#include "TestPaths.h"
#include <filesystem>

namespace data_safety_test
{

using panlark::JoinPath;
using panlark::test::CScriptedPrompt;
using panlark::test::Rows;
using Answer = CUserPrompt::Answer;
using Kind = CScriptedPrompt::Kind;

namespace
{

// A recipe of a test box: its title, instructions and ingredient lines ("2|c|flour" ...).
struct RecipeRows
{
    wxString title;
    wxString instructions;
    std::vector<wxString> lines;
};

// Fills and reads boxes by their path, over connections apart from the context's, so a test can
// look into a box without making it the program's open box.
class DataSafety : public panlark::test::CDataFolderTest
{
protected:
    // Adds the recipe to the box file; its new id.
    int Add(const wxString& boxPath, const RecipeRows& rows)
    {
        // A connection for this call alone; the program's open box stays whichever it was.
        CRecipeDB box;
        box.SetDatabasePath(boxPath);
        EXPECT_TRUE(box.Open(box.GetConnectionString()));
        CRecipe recipe;
        recipe.Title = rows.title;
        recipe.Instructions = rows.instructions;
        for (const wxString& line : rows.lines)
        {
            // "2|slice|bread" gives 2 before the first bar, "slice" between the bars and "bread"
            // after the last. ToCDouble expects a decimal point whatever the locale, so the lines
            // read the same on every machine.
            double quantity = 0.0;
            line.BeforeFirst('|').ToCDouble(&quantity);
            recipe.Ingredients.AddLine(false, "", line.AfterFirst('|').BeforeFirst('|'), line.AfterLast('|'),
                                       "", quantity, 0, 0.0, -1, false);
        }
        EXPECT_EQ(recipe.SaveNew(box), 0);
        // Relies on the recipe just saved having the highest id, which holds for these new boxes
        // that nothing else writes to meanwhile.
        return box.GetScalarInt("SELECT max(RecipeID) FROM Recipes");
    }

    // Ordered by id, so the titles come in the order in which the recipes were added.
    std::vector<wxString> Titles(const wxString& boxPath)
    {
        return Rows(boxPath, "SELECT Title FROM Recipes ORDER BY RecipeID");
    }

    // Reads the settings store and not context.Settings(), because a value changed in memory alone
    // would not be there at the next start.
    wxString Saved(const wxString& name)
    {
        wxString text;
        RegReadString(name, text);
        return text;
    }

    // The program's recipe themes in the data folder, for the recipe page.
    void CopyThemes()
    {
        // Call it once in a test: without an overwrite option a second copy meets existing files
        // and throws, and so does a missing source folder.
        std::filesystem::copy(std::filesystem::path(PANLARK_SOURCE_DIR) / "resources" / "themes",
                              panlark::ToFsPath(JoinPath(dataFolder, "themes")),
                              std::filesystem::copy_options::recursive);
    }

    // Both work on the fixture's context, so the box that commands opens is the one transfer finds
    // open.
    CRecipeBoxCommands commands{context};
    CRecipeTransfer transfer{context};
};

// A move may drop the source without storing a copy if the target already has the very same
// recipe. Three cases come close to that and must still be copied; the fourth is the real match.
TEST_F(DataSafety, AMoveDeletesARecipeOnlyWhenTheTargetHoldsItWhole)
{
    const RecipeRows toast{"Toast", "", {"2|slice|bread"}};
    const RecipeRows bread{"Bread", "Knead and bake.", {"3|c|flour", "1|ts|salt"}};
    struct Case
    {
        const char* what;
        RecipeRows source;
        RecipeRows inTarget;
        // Also settles the expected size of the target: 2 recipes when a copy was added, 1 when
        // not.
        bool copied; // false: the target's own recipe stands for it
    };
    // Each near match defeats one careless comparison: empty instructions are contained in any
    // text, "Knead and bake." begins the longer text, and equal instructions hide that the flour
    // differs.
    const Case cases[] = {
        {"empty instructions, another recipe of that title",
         toast,
         {"Toast", "Butter it.", {"2|slice|bread"}},
         true},
        {"instructions that only begin the target's",
         bread,
         {"Bread", "Knead and bake. Then eat.", bread.lines},
         true},
        {"the same text, other lines",
         bread,
         {"Bread", bread.instructions, {"3|c|rye flour", "1|ts|salt"}},
         true},
        {"the same recipe", bread, bread, false},
    };
    // The index goes into the folder names (Family0, Soups0, Family1 ...), so no case finds
    // recipes left by the one before.
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        const wxString family = MakeBox(wxString::Format("Family%zu/f.crb", i));
        const wxString soups = MakeBox(wxString::Format("Soups%zu/s.crb", i));
        const int sourceId = Add(family, c.source);
        Add(soups, c.inTarget);
        ASSERT_TRUE(commands.OpenRecipeBox(family));

        prompt.ExpectRecipeBox(soups);
        // The result counts 1 in the fourth case too: a recipe whose twin is already in the target
        // counts as moved, though nothing is written for it.
        EXPECT_EQ(transfer.OnMoveRecipesToBox({{sourceId, family, 0, false}}), 1);
        prompt.VerifyAllMet();
        EXPECT_TRUE(Titles(family).empty()) << "moved";
        EXPECT_EQ(Titles(soups).size(), c.copied ? 2u : 1u);
        if (c.copied)
        {
            // The target's own recipe was added first and has id 1, so the copy is number 2.
            EXPECT_EQ(Rows(soups, "SELECT Instructions FROM Recipes WHERE RecipeID = 2"),
                      std::vector<wxString>{c.source.instructions});
            EXPECT_EQ(Rows(soups, "SELECT DblQty || '|' || Measure || '|' || Name FROM IngredientLines "
                                  "WHERE RecipeID = 2 ORDER BY LineOrder")
                          .size(),
                      c.source.lines.size());
        }
    }
}

// The copy is made to fail half way, after which the source, its lines and the references to it
// must be as before, and the target must be empty.
TEST_F(DataSafety, AMoveWhoseCopyFailedKeepsTheSourceAndSaysWhy)
{
    const wxString family = MakeBox("Family/Family.crb", {"Bread"});
    // A box whose lines cannot be stored: its table of lines refuses every row.
    const wxString broken = MakeBox("Broken/Broken.crb");
    {
        // The block ends this connection before the move opens the same file.
        CRecipeDB box;
        box.SetDatabasePath(broken);
        ASSERT_TRUE(box.Open(box.GetConnectionString()));
        // The trigger stops rows of IngredientLines but not of Recipes, so the recipe itself can
        // be stored and the failure comes at its first line. That is the point where a half-stored
        // recipe could remain.
        ASSERT_EQ(box.Execute("CREATE TRIGGER NoLines BEFORE INSERT ON IngredientLines "
                              "BEGIN SELECT RAISE(ABORT, 'no room'); END"),
                  1);
    }
    // One meal-plan entry and one shopping-list line name recipe 1 of the source; a move that
    // rewrote them before the copy was complete would lose them from this box.
    AddReferences(family, 1);
    ASSERT_TRUE(commands.OpenRecipeBox(family));

    // The message has to name the recipe that could not be moved, so the user knows which one
    // stayed.
    prompt.ExpectRecipeBox(broken).ExpectMessage(Answer::Ok, "Bread");
    EXPECT_EQ(transfer.OnMoveRecipesToBox({{1, family, 0, false}}), 0);
    prompt.VerifyAllMet();
    EXPECT_EQ(Titles(family), std::vector<wxString>{"Bread"});
    // MakeBox gives each recipe two ingredient lines, and both must still be there.
    EXPECT_EQ(Rows(family, "SELECT count(*) FROM IngredientLines WHERE RecipeID = 1"),
              std::vector<wxString>{"2"});
    EXPECT_TRUE(Titles(broken).empty()) << "nothing half stored";
    // Looked up by the path of the source box, plan first and list second: a reference turned
    // towards the other box would be missing here.
    EXPECT_EQ(ReferencedIds(family), (std::vector<int>{1, 1})) << "the references stay with the source";
}

TEST_F(DataSafety, ACopiedPictureNeverReplacesAnotherOfTheSameName)
{
    const wxString family = MakeBox("Family/Family.crb", {"Bread", "Stew"});
    const wxString soups = MakeBox("Soups/Soups.crb", {"Leek soup"});
    // All three recipes name dish.jpg, but there are two files of that name with different
    // contents, one in each box's Pictures folder.
    for (const auto& [boxPath, id] : {std::pair{family, 1}, std::pair{family, 2}, std::pair{soups, 1}})
    {
        CRecipeDB box;
        box.SetDatabasePath(boxPath);
        ASSERT_TRUE(box.Open(box.GetConnectionString()));
        ASSERT_EQ(box.Execute("UPDATE Recipes SET PictureFile1 = 'dish.jpg' WHERE RecipeID = ?", {id}), 1);
    }
    temp.Write("My Panlark Recipes/Rbox/Family/Pictures/dish.jpg", "the bread");
    const wxString leek = temp.Write("My Panlark Recipes/Rbox/Soups/Pictures/dish.jpg", "the leek soup");
    ASSERT_TRUE(commands.OpenRecipeBox(family));

    // Bread and Stew share their picture in Family; in Soups each copy gets a name of its own.
    prompt.ExpectRecipeBox(soups);
    // Two recipes in one call, so the second copy must avoid the name given to the first as well
    // as the one already taken in Soups.
    EXPECT_EQ(transfer.OnCopyRecipesToBox({{1, family, 0, false}, {2, family, 0, false}}), 2);
    EXPECT_EQ(panlark::test::ReadBytes(leek), "the leek soup");
    // By id the first name belongs to the leek soup, which was there before; the other two are the
    // copies.
    const std::vector<wxString> names = Rows(soups, "SELECT PictureFile1 FROM Recipes ORDER BY RecipeID");
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0], "dish.jpg");
    // The new names are not fixed here, only that they differ from the old one and from each
    // other.
    EXPECT_NE(names[1], "dish.jpg");
    EXPECT_NE(names[2], "dish.jpg");
    EXPECT_NE(names[1], names[2]);
    // Reading through the stored names shows that recipe and file agree: a new name in the record
    // without a file of that name would fail.
    for (const wxString& name : {names[1], names[2]})
        EXPECT_EQ(panlark::test::ReadBytes(JoinPath(JoinPath(wxFileName(soups).GetPath(), "Pictures"), name)),
                  "the bread")
            << name;
}

TEST_F(DataSafety, LongMeasureNamesAreShownButNeverStored)
{
    const wxString family = MakeBox("Family/Family.crb", {"Bread"});
    const wxString soups = MakeBox("Soups/Soups.crb");
    CopyThemes();
    // Set before the recipe is loaded, so a load that wrote long names into the record would be
    // caught by the check of Measure.
    context.Settings().UILF = true;
    ASSERT_TRUE(commands.OpenRecipeBox(family));
    ASSERT_EQ(commands.LoadRecipe(1, family, false), 0);
    EXPECT_EQ(context.CurrentRecipe().Ingredients[0].Measure, "c") << "the record holds what the box holds";
    const wxString page =
        context.CurrentRecipe().ToHtml(context, 0, false, 1, 0, true, wxString(), false, false, false, false);
    // The stored line is 2.0, "c", "flour"; the long name and its plural come in when the page is
    // made.
    EXPECT_TRUE(page.Contains("2 cups flour")) << page;

    prompt.ExpectRecipeBox(soups);
    EXPECT_EQ(transfer.OnCopyRecipesToBox({{1, family, 0, false}}), 1);
    // The setting is still on during the copy, and the target must nevertheless get the short
    // names of the source.
    EXPECT_EQ(Rows(soups, "SELECT Measure FROM IngredientLines ORDER BY LineOrder"),
              (std::vector<wxString>{"c", "ts"}));
}

// The conversion belongs to the page alone; neither the loaded record nor the box may take over
// the metric values.
TEST_F(DataSafety, AMetricPageConvertsTheShownLinesOnly)
{
    const wxString family = MakeBox("Family/Family.crb", {"Bread"});
    CopyThemes();
    ASSERT_TRUE(commands.OpenRecipeBox(family));
    ASSERT_EQ(commands.LoadRecipe(1, family, false), 0);
    // Switched on after the load, so the record holds cups and the page has to do the converting.
    context.Settings().Metric = true;
    CRecipe& recipe = context.CurrentRecipe();
    // Every column is taken, so a change to a quantity or a measure or anything else in the lines
    // would show in the comparison at the end.
    const std::vector<wxString> stored =
        Rows(family, "SELECT * FROM IngredientLines ORDER BY IngredientLinesID");

    // Shown twice because a conversion done in the record itself would look right the first time
    // and start from changed values the second. 2 cups of about 236.59 ml are 473.18, shown as
    // 473.2 ml.
    for (int show = 0; show < 2; ++show)
    {
        const wxString page =
            recipe.ToHtml(context, 0, false, 1, 0, true, wxString(), false, false, false, false);
        EXPECT_TRUE(page.Contains("473.2 ml flour")) << page;
    }
    EXPECT_EQ(recipe.Ingredients[0].Measure, "c");
    EXPECT_EQ(recipe.Ingredients[0].DblQty, 2.0);
    EXPECT_EQ(Rows(family, "SELECT * FROM IngredientLines ORDER BY IngredientLinesID"), stored);
}

// Asks for a new box under a name that is taken, first by the open box and then by another one.
TEST_F(DataSafety, ANewBoxNeverReplacesTheOpenBoxAndAsksWithTheCountOtherwise)
{
    const wxString family = MakeBox("Family/Family.crb", {"Bread", "Stew"});
    const wxString soups = MakeBox("Soups/Soups.crb", {"Leek soup", "Pea soup", "Borscht"});
    ASSERT_TRUE(commands.OpenRecipeBox(family));
    CRecipeBoxManagement management(context);

    // The open box: said so, nothing asked, nothing changed.
    prompt.ExpectBoxName(wxString("Family")).ExpectMessage(Answer::Ok, "Family");
    EXPECT_FALSE(management.OnNewRecipeBox());
    prompt.VerifyAllMet();
    // A lone Ok button shows that replacing the open box was not even offered.
    EXPECT_EQ(prompt.AllShown().back().buttons, CUserPrompt::Buttons::Ok);
    EXPECT_EQ(Titles(family).size(), 2u);
    EXPECT_EQ(context.RecipeBox().GetDatabasePath(), family);
    EXPECT_TRUE(context.RecipeBox().IsOpen());

    // Another box: the question counts what would go, and No is its default.
    prompt.ExpectBoxName(wxString("Soups")).ExpectMessage(Answer::No, "3 recipes");
    EXPECT_FALSE(management.OnNewRecipeBox());
    EXPECT_EQ(prompt.AllShown().back().buttons, CUserPrompt::Buttons::YesNoDefaultNo);
    EXPECT_EQ(Titles(soups).size(), 3u);
    EXPECT_EQ(context.RecipeBox().GetDatabasePath(), family);
}

TEST_F(DataSafety, ARowWhoseBoxHasGoneLoadsNothing)
{
    // Both boxes give their single recipe the id 1, so loading by id from the wrong box would find
    // a recipe and look like a success.
    const wxString a = MakeBox("a/a.crb", {"Tart"});
    const wxString gone = MakeBox("gone/gone.crb", {"Pie"});
    ASSERT_TRUE(commands.OpenRecipeBox(gone));
    ASSERT_TRUE(commands.OpenRecipeBox(a));
    // The folder goes after the box has been opened and left again, as with a list row that still
    // names a box deleted since.
    ASSERT_TRUE(std::filesystem::remove_all(panlark::ToFsPath(wxFileName(gone).GetPath())));
    {
        CRecipeDB box;
        box.SetDatabasePath(a);
        ASSERT_TRUE(box.Open(box.GetConnectionString()));
        // Cleared after the box was opened, so any viewing date found later can only come from the
        // loads below.
        ASSERT_EQ(box.Execute("UPDATE Recipes SET LastViewed = NULL"), 1);
    }

    // The open fails over to box a, whose recipe 1 is another recipe.
    prompt.ExpectMessage(Answer::Ok, "Switching to " + a).ExpectMessage(Answer::Ok, "Could not load recipe.");
    CRecipe target;
    target.Title = "Kept";
    EXPECT_EQ(commands.LoadRecipeInto(1, gone, false, target), -1);
    prompt.VerifyAllMet();
    // The recipe passed in must come back untouched, since the caller may go on using what it
    // held.
    EXPECT_EQ(target.Title, "Kept");
    // A date here would mean that Tart had been treated as viewed in place of Pie.
    EXPECT_EQ(Rows(a, "SELECT ifnull(LastViewed, 'never') FROM Recipes"), std::vector<wxString>{"never"});

    // The same request once more through LoadRecipe, which fills the context's current recipe
    // instead of one handed in.
    prompt.ExpectMessage(Answer::Ok, "Switching to " + a).ExpectMessage(Answer::Ok, "Could not load recipe.");
    EXPECT_EQ(commands.LoadRecipe(1, gone, false), -1);
    EXPECT_NE(context.CurrentRecipe().Title, "Tart");
}

TEST_F(DataSafety, AFailedOpenKeepsTheBoxItHadAndTheStartBox)
{
    const wxString good = MakeBox("good/good.crb", {"Stew"});
    ASSERT_TRUE(commands.OpenRecipeBox(good));
    // Saved before the failure, so the store has values that a wrong write would visibly change.
    context.Settings().StartCookbook = good;
    context.Settings().Save();
    const wxString notABox = temp.Write("elsewhere/notes.crb", "not a recipe box");

    // The user cancels the chooser and the folder question.
    prompt.ExpectMessage(Answer::Ok, notABox + " is not a Panlark recipe box")
        .ExpectOpenFile(std::nullopt)
        .ExpectMessage(Answer::Ok, "Please verify the location")
        .ExpectFolder(CUserPrompt::NoFolder());
    EXPECT_FALSE(commands.OpenRecipeBox(notABox));
    prompt.VerifyAllMet();
    // The box that was open before must still be open, and settings, window title and store must
    // all agree on it; a half-done switch would leave one of them naming the other file.
    EXPECT_TRUE(context.RecipeBox().IsOpen());
    EXPECT_EQ(context.RecipeBox().GetDatabasePath(), good);
    EXPECT_EQ(context.Settings().CookbookPath, good);
    EXPECT_EQ(hooks.title, "Panlark [ good.crb ]");
    EXPECT_EQ(Saved("StartCookbook"), good);
    EXPECT_EQ(Saved("CookbookPath"), good);
    EXPECT_EQ(Saved("MyPanlarkRecipes"), dataFolder) << "a cancelled folder question stores nothing";
    // A cancel taken for a real folder would turn up as part of this path.
    EXPECT_FALSE(Saved("SystemDatabasePath").Contains(CUserPrompt::NoFolder()));
}

// After a box that failed to open, the folder question: a folder without the support database is
// not stored (the next start would fail to find it) unless the user has one made there.
TEST_F(DataSafety, TheDataFolderIsOnlyAFolderThatHoldsTheSupportDatabase)
{
    const wxString good = MakeBox("good/good.crb", {"Stew"});
    ASSERT_TRUE(commands.OpenRecipeBox(good));
    context.Settings().Save();
    const wxString notABox = temp.Write("elsewhere/notes.crb", "not a recipe box");
    const wxString downloads = temp.File("Downloads");
    // The file makes Downloads a real folder with something in it, so it is turned down for
    // lacking the support database and not for being absent.
    temp.Write("Downloads/notes.txt", "");
    const wxString other = temp.File("Other Recipes");
    // An empty file is enough for the folder to be accepted: the question is whether support.csy
    // is there, not what it holds.
    temp.Write("Other Recipes/Data/support.csy", "");

    // Queues the questions that both attempts share; it must be called before OpenRecipeBox, and
    // anything asked after the folder is added by the caller.
    const auto failedOpenAnswering = [&](const wxString& folder)
    {
        prompt.ExpectMessage(Answer::Ok, "is not a Panlark recipe box")
            .ExpectOpenFile(std::nullopt)
            .ExpectMessage(Answer::Ok, "Please verify the location")
            .ExpectFolder(folder);
    };
    failedOpenAnswering(downloads);
    // No declines having a support database made in Downloads, and the second message confirms
    // that the old folder stays.
    prompt.ExpectMessage(Answer::No, "The folder " + downloads + " does not hold Panlark's data")
        .ExpectMessage(Answer::Ok, "Your 'My Panlark Recipes' folder stays " + dataFolder);
    EXPECT_FALSE(commands.OpenRecipeBox(notABox));
    prompt.VerifyAllMet();
    EXPECT_EQ(context.Settings().MyPanlarkRecipes, dataFolder);
    EXPECT_EQ(Saved("MyPanlarkRecipes"), dataFolder);
    EXPECT_EQ(context.RecipeBox().GetDatabasePath(), good);

    // The other folder has its Data/support.csy, so no further question is queued and the choice
    // is stored at once.
    failedOpenAnswering(other);
    EXPECT_FALSE(commands.OpenRecipeBox(notABox));
    prompt.VerifyAllMet();
    EXPECT_EQ(Saved("MyPanlarkRecipes"), other);
}

TEST_F(DataSafety, AStartBoxThatCannotBeOpenedFallsBackToAWorkingBox)
{
    // By name aaa comes before standard, so a search that simply took the first box would end at
    // the unreadable file again.
    const wxString notABox = temp.Write("My Panlark Recipes/Rbox/aaa/aaa.crb", "not a recipe box");
    const wxString standard = MakeBox("standard/standard.crb", {"Stew"});
    // Written straight into the store, because the new context below has to learn the data folder
    // and the start box from there, as at a real start.
    RegWriteString("MyPanlarkRecipes", dataFolder);
    RegWriteString("StartCookbook", notABox);
    prompt.ExpectMessage(Answer::Ok, notABox + " is not a Panlark recipe box")
        .ExpectOpenFile(std::nullopt)
        .ExpectMessage(Answer::Ok, "Please verify the location")
        .ExpectFolder(CUserPrompt::NoFolder());
    // A context of its own, since the fixture's already has its settings and an open support
    // database and would not show what a start does.
    CAppContext fresh(&prompt);
    fresh.SetHooks(&hooks);
    panlark::test::CStartupWindowRecorder window(hooks);
    panlark::CStartupSequence sequence(fresh, window);

    // True although the start box failed: the start goes on with the box it could open.
    EXPECT_TRUE(sequence.Run());
    prompt.VerifyAllMet();
    EXPECT_TRUE(fresh.RecipeBox().IsOpen());
    EXPECT_EQ(fresh.RecipeBox().GetDatabasePath(), standard);
    // The path in the settings follows the box really opened, while the data folder stays as
    // stored because its question was cancelled.
    EXPECT_EQ(fresh.Settings().CookbookPath, standard);
    EXPECT_EQ(Saved("MyPanlarkRecipes"), dataFolder);
}

} // namespace

} // namespace data_safety_test
