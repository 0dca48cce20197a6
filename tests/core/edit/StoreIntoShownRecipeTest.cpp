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

// Pie (id 1) of box a is the current recipe while box b, whose recipe 1 is Bread, is open: what a
// command that switched boxes behind the pages' back would leave.
class StoreIntoShownRecipe : public panlark::test::CRecipeEditorTest
{
protected:
    StoreIntoShownRecipe()
    {
        otherPath = MakeBox("b/b.crb", {"Bread", "Cake", "Soup"});
        EXPECT_TRUE(panlark::OpenRecipeBoxFile(context.RecipeBox(), otherPath));
        window.selected = {1};
    }

    // Every recipe, line and link of the box file, read from the file itself.
    static wxString Contents(const wxString& path)
    {
        CRecipeDB box;
        box.SetDatabasePath(path);
        EXPECT_TRUE(box.Open(box.GetConnectionString()));
        return box.GetScalarString(
                   "SELECT group_concat(row, ';') FROM (SELECT quote(RecipeID) || quote(Title) || "
                   "quote(Cuisine) || quote(TasteRating) || quote(ScaleMultiple) || quote(Notes) || "
                   "quote(AllCategoriesText) || quote(PictureFile1) AS row FROM Recipes ORDER BY RecipeID)") +
               "#" +
               box.GetScalarString("SELECT group_concat(row, ';') FROM (SELECT quote(IngredientLinesID) || "
                                   "quote(RecipeID) || quote(LineOrder) || quote(Name) || quote(TextQty) || "
                                   "quote(Measure) || quote(DblQty) AS row FROM IngredientLines ORDER BY "
                                   "IngredientLinesID)") +
               "#" + box.GetScalarString("SELECT count(*) FROM IngredientLinesNutrients");
    }

    wxString otherPath;
};

} // namespace

TEST_F(StoreIntoShownRecipe, EveryStoreIsRefusedWhenTheRecipeIsNotOfTheOpenBox)
{
    struct Case
    {
        const char* what;
        std::function<void()> store;
    };
    const std::vector<Case> cases = {
        {"title",
         [&]
         {
             EXPECT_EQ(panlark::CRecipeFieldStore(context, window).Store(RecipeField::Title, "Changed"),
                       FieldStoreResult::Refused);
         }},
        {"cuisine with the selected rows",
         [&]
         {
             EXPECT_EQ(panlark::CRecipeFieldStore(context, window).Store(RecipeField::Cuisine, "Thai"),
                       FieldStoreResult::Refused);
         }},
        {"one rating",
         [&] { EXPECT_EQ(panlark::CRecipeRating(context).SetRatingColumn("TasteRating", 3, 1), -1); }},
        {"rating window",
         [&]
         {
             panlark::CRecipeRating rating(context);
             rating.ClickStar(panlark::RatingRow::Taste, 2);
             panlark::CRatingForm form;
             form.answered = true;
             form.notes = "Changed";
             EXPECT_EQ(rating.Store(form), panlark::RatingStoreResult::Failed);
         }},
        {"metric conversion", [&] { EXPECT_EQ(panlark::CRecipeScaler(context).ToggleMetric(), -1); }},
        {"tag added", [&] { EXPECT_EQ(panlark::CNotesPageModel(context).AddTag("Quick"), -1); }},
        {"tag removed", [&] { EXPECT_EQ(panlark::CNotesPageModel(context).RemoveTag("Baking"), -1); }},
        {"picture", [&] { EXPECT_EQ(panlark::CNotesPageModel(context).StorePictureFile("pie.jpg"), -1); }},
        {"tags dialog", [&] { EXPECT_EQ(panlark::CTagsDialogModel(context).Ok(), -1); }},
        {"blank grid line",
         [&] { EXPECT_EQ(panlark::CIngredientGridModel(context, window).AppendBlankLine(), -1); }},
        {"entry row",
         [&]
         {
             EXPECT_EQ(
                 panlark::CIngredientEntry(context, window).Add({"1", "c", "flour", "", false}, 2, {}, {}),
                 panlark::AddLineResult::Failed);
         }},
        {"line moved", [&] { EXPECT_EQ(panlark::CIngredientEntry(context, window).MoveLine(0, false), -1); }},
    };
    const wxString before = Contents(boxPath);
    const wxString otherBefore = Contents(otherPath);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        prompt.ExpectMessage(Answer::Ok,
                             "belongs to the recipe box\n" + boxPath + "\nwhich is not the open one");
        c.store();
        prompt.VerifyAllMet();
        EXPECT_EQ(Contents(boxPath), before);
        EXPECT_EQ(Contents(otherPath), otherBefore);
        EXPECT_EQ(context.CurrentRecipe().Title, "Pie");
    }
}

TEST_F(StoreIntoShownRecipe, TheRecipeLoadedFromTheOpenBoxIsTheOneStored)
{
    const wxString before = Contents(boxPath);
    ASSERT_EQ(CRecipeBoxCommands(context).LoadRecipe(1, otherPath, false), 0);
    EXPECT_EQ(context.CurrentRecipe().RecipeBoxFile, otherPath);
    EXPECT_EQ(panlark::CRecipeFieldStore(context, window).Store(RecipeField::Title, "Rye Bread"),
              FieldStoreResult::Stored);
    EXPECT_EQ(Stored("Title"), "Rye Bread");
    EXPECT_EQ(Contents(boxPath), before) << "recipe 1 of box a is another recipe";
}

} // namespace store_into_shown_recipe_test
