/*
 * Checks that a store into the current recipe is refused when that recipe is not of the open box,
 * is not the one the pages show, or has been deleted from the box. One table holds the ways to
 * store, each with the answer it gives on refusal; each refusal test sets up one of these states
 * and runs the whole table through it. The contents of the box files before and after are compared
 * as text, so a stray write shows wherever it lands. The last test is the counterpart, where the
 * recipe is loaded from the open box and shown, and the store goes through.
 */
#include "core/edit/IngredientEntry.h"
#include "core/edit/IngredientGridModel.h"
#include "core/edit/RecipeEditorFixture.h"
#include "core/edit/RecipeRating.h"
#include "core/edit/RecipeScale.h"
#include "core/edit/TagsDialogModel.h"
#include "core/view/NotesPageModel.h"

#include <functional>

namespace store_into_shown_recipe_test
{

using panlark::FieldStoreResult;
using panlark::RecipeField;
using Answer = CUserPrompt::Answer;

namespace
{

// Every recipe, line, link and category of the box file, read from the file itself.
wxString Contents(const wxString& path)
{
    // Opens a connection of its own, so the result does not depend on which box the context has
    // open.
    CRecipeDB box;
    box.SetDatabasePath(path);
    EXPECT_TRUE(box.Open(box.GetConnectionString()));
    // quote() turns NULL into the word NULL and keeps it apart from an empty text. Without it one
    // NULL would make the joined row NULL, and group_concat would leave that row out. Nutrient
    // links and recipe categories go in by their number only, so a changed value in one of them
    // would not show.
    return box.GetScalarString(
               "SELECT group_concat(row, ';') FROM (SELECT quote(RecipeID) || quote(Title) || "
               "quote(Cuisine) || quote(TasteRating) || quote(ScaleMultiple) || quote(Notes) || "
               "quote(AllCategoriesText) || quote(PictureFile1) AS row FROM Recipes ORDER BY "
               "RecipeID)") +
           "#" +
           box.GetScalarString("SELECT group_concat(row, ';') FROM (SELECT quote(IngredientLinesID) || "
                               "quote(RecipeID) || quote(LineOrder) || quote(Name) || quote(TextQty) || "
                               "quote(Measure) || quote(DblQty) AS row FROM IngredientLines ORDER BY "
                               "IngredientLinesID)") +
           "#" + box.GetScalarString("SELECT count(*) FROM IngredientLinesNutrients") + "#" +
           box.GetScalarString("SELECT count(*) FROM RecipeCategories");
}

// One way the pages and the commands on the current recipe store into it, with the answer each
// gives when the store is refused.
struct Store
{
    const char* what;
    // Runs the store and checks its answer itself. The test around it sets up the state, expects
    // the message and compares the boxes.
    std::function<void(CAppContext& context, panlark::test::CEditorWindowRecorder& window)> run;
};

std::vector<Store> EveryStore()
{
    using Window = panlark::test::CEditorWindowRecorder;
    // The answers differ by command: field stores give Refused, the rating window and the entry
    // row Failed, the others -1. A new way to store into the current recipe belongs in this table,
    // which puts it through the three refusal tests at once.
    return {
        {"title",
         [](CAppContext& context, Window& window)
         {
             EXPECT_EQ(panlark::CRecipeFieldStore(context, window).Store(RecipeField::Title, "Changed"),
                       FieldStoreResult::Refused);
         }},
        {"instructions",
         [](CAppContext& context, Window& window)
         {
             EXPECT_EQ(panlark::CRecipeFieldStore(context, window).Store(RecipeField::Instructions, "Stir."),
                       FieldStoreResult::Refused);
         }},
        {"cuisine with the selected rows",
         [](CAppContext& context, Window& window)
         {
             // Cuisine is also written to the rows selected in the window, which is why the tests
             // select one: the refusal has to hold for those rows too.
             EXPECT_EQ(panlark::CRecipeFieldStore(context, window).Store(RecipeField::Cuisine, "Thai"),
                       FieldStoreResult::Refused);
         }},
        {"one rating", [](CAppContext& context, Window&)
         { EXPECT_EQ(panlark::CRecipeRating(context).SetRatingColumn("TasteRating", 3, 1), -1); }},
        {"rating window",
         [](CAppContext& context, Window&)
         {
             panlark::CRecipeRating rating(context);
             rating.ClickStar(panlark::RatingRow::Taste, 2);
             panlark::CRatingForm form;
             // Without an answer the store would give NoAnswer and not get as far as the refusal
             // meant here.
             form.answered = true;
             form.notes = "Changed";
             EXPECT_EQ(rating.Store(form), panlark::RatingStoreResult::Failed);
         }},
        {"metric conversion", [](CAppContext& context, Window&)
         { EXPECT_EQ(panlark::CRecipeScaler(context).ToggleMetric(), -1); }},
        {"tag added", [](CAppContext& context, Window&)
         { EXPECT_EQ(panlark::CNotesPageModel(context).AddTag("Quick"), -1); }},
        {"tag removed", [](CAppContext& context, Window&)
         { EXPECT_EQ(panlark::CNotesPageModel(context).RemoveTag("Baking"), -1); }},
        {"picture", [](CAppContext& context, Window&)
         { EXPECT_EQ(panlark::CNotesPageModel(context).StorePictureFile("pie.jpg"), -1); }},
        {"tags dialog",
         [](CAppContext& context, Window&) { EXPECT_EQ(panlark::CTagsDialogModel(context).Ok(), -1); }},
        {"blank grid line", [](CAppContext& context, Window& window)
         { EXPECT_EQ(panlark::CIngredientGridModel(context, window).AppendBlankLine(), -1); }},
        {"entry row",
         [](CAppContext& context, Window& window)
         {
             EXPECT_EQ(
                 panlark::CIngredientEntry(context, window).Add({"1", "c", "flour", "", false}, 2, {}, {}),
                 panlark::AddLineResult::Failed);
         }},
        {"line moved", [](CAppContext& context, Window& window)
         { EXPECT_EQ(panlark::CIngredientEntry(context, window).MoveLine(0, false), -1); }},
    };
}

// Pie (id 1) of box a is the current recipe while box b, whose recipe 1 is Bread, is open: what a
// command that switched boxes behind the pages' back would leave.
class StoreIntoShownRecipe : public panlark::test::CRecipeEditorTest
{
protected:
    StoreIntoShownRecipe()
    {
        // Only the open box changes here; the current recipe stays the Pie loaded from the first
        // box.
        otherPath = MakeBox("b/b.crb", {"Bread", "Cake", "Soup"});
        EXPECT_TRUE(panlark::OpenRecipeBoxFile(context.RecipeBox(), otherPath));
        // Id 1 exists in both boxes, as Pie and as Bread, so a store going by the id alone would
        // overwrite Bread.
        window.selected = {1};
    }

    wxString otherPath;
};

// The editor's fixture as a plain object, for the suites whose tests are plain TESTs.
class CPieShown : public panlark::test::CRecipeEditorTest
{
public:
    // GoogleTest declares TestBody pure virtual, so an empty one is needed to create the fixture
    // as an object. Nothing calls SetUp or TearDown on such an object; it relies on its
    // constructor and destructor. The using lines below make the protected members public for the
    // plain tests.
    void TestBody() override {}
    using CRecipeEditorTest::boxPath;
    using CRecipeEditorTest::context;
    using CRecipeEditorTest::hooks;
    using CRecipeEditorTest::prompt;
    using CRecipeEditorTest::window;
};

} // namespace

TEST_F(StoreIntoShownRecipe, EveryStoreIsRefusedWhenTheRecipeIsNotOfTheOpenBox)
{
    const wxString before = Contents(boxPath);
    const wxString otherBefore = Contents(otherPath);
    // One fixture serves all stores, because this refusal leaves the current recipe and both boxes
    // as they were. The two tests after this one build a new fixture for each store, as there the
    // refusal itself changes what is shown or held.
    for (const Store& store : EveryStore())
    {
        SCOPED_TRACE(store.what);
        // The message names the box the recipe came from, not the one that is open.
        prompt.ExpectMessage(Answer::Ok,
                             "belongs to the recipe box\n" + boxPath + "\nwhich is not the open one");
        store.run(context, window);
        prompt.VerifyAllMet();
        EXPECT_EQ(Contents(boxPath), before);
        EXPECT_EQ(Contents(otherPath), otherBefore);
        EXPECT_EQ(context.CurrentRecipe().Title, "Pie");
    }
}

// A recipe loaded and not shown (as a right click on a result row once did) takes nothing typed
// on the pages, which still show the recipe before; the pages are filled again with the recipe held.
TEST(StoreIntoShownRecipePage, EveryStoreIsRefusedWhenThePagesShowAnotherRecipe)
{
    for (const Store& store : EveryStore())
    {
        SCOPED_TRACE(store.what);
        CPieShown pie;
        pie.window.selected = {2};
        // Makes Tart the current recipe while the pages still show Pie.
        ASSERT_EQ(CRecipeBoxCommands(pie.context).LoadRecipe(2, pie.boxPath, false), 0);
        // Drops the calls made by the setup, so the single ShowRecipeLater expected below is the
        // answer to the refused store.
        pie.hooks.calls.clear();
        const wxString before = Contents(pie.boxPath);
        pie.prompt.ExpectMessage(Answer::Ok, "shows a recipe that is no longer the current one");
        store.run(pie.context, pie.window);
        pie.prompt.VerifyAllMet();
        EXPECT_EQ(Contents(pie.boxPath), before);
        EXPECT_EQ(pie.context.CurrentRecipe().Title, "Tart");
        EXPECT_EQ(pie.hooks.calls, std::vector<wxString>{"ShowRecipeLater"});
    }
}

// Another copy of the program deleted the recipe shown: a store says so, stores nothing (no line
// under the missing recipe either) and the pages leave the recipe.
TEST(NothingLostAtTheEdges, AStoreIntoARecipeDeletedByAnotherConnectionSaysSoAndStoresNothing)
{
    for (const Store& store : EveryStore())
    {
        SCOPED_TRACE(store.what);
        CPieShown pie;
        // Tart stays in the box, so the cuisine store would still find a row to write to if it
        // were not stopped.
        pie.window.selected = {2};
        {
            // The inner block closes this second connection before the contents are read and the
            // store is run.
            CRecipeDB other;
            other.SetDatabasePath(pie.boxPath);
            ASSERT_TRUE(other.Open(other.GetConnectionString()));
            ASSERT_EQ(other.DeleteRecipeRows(1), 0);
        }
        // Taken after the deletion, so it is the box without Pie that must stay as it is.
        const wxString before = Contents(pie.boxPath);
        pie.prompt.ExpectMessage(Answer::Ok,
                                 "the recipe \"Pie\" is no longer in the recipe box\n" + pie.boxPath);
        store.run(pie.context, pie.window);
        pie.prompt.VerifyAllMet();
        EXPECT_EQ(Contents(pie.boxPath), before);
        // The record is emptied, so a later store finds no recipe instead of the missing row.
        EXPECT_EQ(pie.context.CurrentRecipe().RecipeID, -1);
        EXPECT_EQ(pie.hooks.calls, std::vector<wxString>{"ShowRecipeLater"});
    }
}

TEST_F(StoreIntoShownRecipe, TheRecipeLoadedFromTheOpenBoxIsTheOneStored)
{
    const wxString before = Contents(boxPath);
    ASSERT_EQ(CRecipeBoxCommands(context).LoadRecipe(1, otherPath, false), 0);
    // Tells the pages that the loaded recipe is now shown. Without this call the store below would
    // meet the refusal for pages that show another recipe.
    context.Hooks().ShowRecipe();
    EXPECT_EQ(context.CurrentRecipe().RecipeBoxFile, otherPath);
    EXPECT_EQ(panlark::CRecipeFieldStore(context, window).Store(RecipeField::Title, "Rye Bread"),
              FieldStoreResult::Stored);
    EXPECT_EQ(Stored("Title"), "Rye Bread");
    EXPECT_EQ(Contents(boxPath), before) << "recipe 1 of box a is another recipe";
}

} // namespace store_into_shown_recipe_test
