/*
 * Checks the rating window's logic without the window: lighting and clicking stars, reading times
 * as hours and minutes, and storing it all in one recipe row. Clicked stars are held by the rating
 * object, while notes, times and the answer come in a form; Store brings the two together. The
 * outcome is compared in the box, in the current recipe and in the recorded hook calls. A message
 * expected from a store has to be announced to the prompt before the store runs.
 */
#include "core/edit/RecipeRating.h"

#include "core/edit/RecipeEditorFixture.h"

#include <climits>

namespace recipe_rating_test
{

using panlark::CRatingForm;
using panlark::CRecipeRating;
using panlark::RatingRow;
using panlark::RatingStoreResult;

namespace
{

class RecipeRating : public panlark::test::CRecipeEditorTest
{
protected:
    // The form as the window shows it first, answered.
    CRatingForm AnsweredForm(const CRecipeRating& rating)
    {
        CRatingForm form = rating.InitialForm();
        form.answered = true;
        return form;
    }
    // Gives one text for the recipe with its values parted by "|": the four ratings, the notes,
    // then active and total minutes. The format %g drops needless decimals, so 5.0 reads "5" while
    // 4.5 stays "4.5".
    std::vector<wxString> StoredRating(int recipeId = 1)
    {
        return panlark::test::Rows(
            boxPath,
            "SELECT printf('%g|%g|%g|%g', TasteRating, AppearanceRating, EffortRating, "
            "AffordableRating), Notes, "
            "ActiveMinutes, TotalMinutes FROM Recipes WHERE RecipeID = ?",
            {recipeId});
    }
};

} // namespace

TEST_F(RecipeRating, RatingsLightTheStarsBelowThem)
{
    // A star lights when the rating is more than half a star above the star before it: 0.5 lights
    // none and 0.51 the first, 4.5 lights four and 4.51 five. Ratings outside 0 to 5 light none or
    // all five.
    const std::pair<double, int> cases[] = {
        {0, 0}, {0.5, 0}, {0.51, 1}, {1.5, 1}, {2, 2}, {3, 3}, {4.5, 4}, {4.51, 5}, {5, 5}, {-1, 0}, {7, 5},
    };
    for (const auto& [rating, stars] : cases)
        EXPECT_EQ(panlark::StarsForRating(rating), stars) << rating;
}

TEST_F(RecipeRating, FirstStarTogglesBetweenOneAndNoneOthersRateTheirPlace)
{
    // Set before the rating object is made, so that it starts with three stars lit.
    context.CurrentRecipe().TasteRating = 3;
    CRecipeRating rating(context);
    EXPECT_EQ(rating.StarsShown(RatingRow::Taste), 3);

    // Star 1 of three lit: one star.
    EXPECT_EQ(rating.ClickStar(RatingRow::Taste, 1), 1);
    EXPECT_EQ(rating.Rating(RatingRow::Taste), 1);
    // Clicked again it clears the row: unrated; once more, one star.
    EXPECT_EQ(rating.ClickStar(RatingRow::Taste, 1), 0);
    EXPECT_EQ(rating.Rating(RatingRow::Taste), 0);
    EXPECT_EQ(rating.ClickStar(RatingRow::Taste, 1), 1);
    // Any other star rates its place, also the last one lit.
    EXPECT_EQ(rating.ClickStar(RatingRow::Effort, 4), 4);
    EXPECT_EQ(rating.ClickStar(RatingRow::Effort, 4), 4);
    EXPECT_EQ(rating.ClickStar(RatingRow::Effort, 2), 2);
    EXPECT_EQ(rating.Rating(RatingRow::Effort), 2);
    // The clicks on the effort row have left the taste row at its one star.
    EXPECT_EQ(rating.Rating(RatingRow::Taste), 1);
}

TEST_F(RecipeRating, OkStoresRatingsNotesAndTimesInOneRow)
{
    CRecipe& recipe = context.CurrentRecipe();
    recipe.AppearanceRating = 4.5; // as a web import stores it
    recipe.ActiveMinutes = 75;
    CRecipeRating rating(context);
    CRatingForm form = AnsweredForm(rating);
    // 75 minutes show as 1 h 15 min.
    EXPECT_EQ(form.active.hours, "1");
    EXPECT_EQ(form.active.minutes, "15");
    EXPECT_EQ(form.total.hours, "0");
    EXPECT_EQ(form.total.minutes, "0");

    // The clicks go to the rating object, the notes and times below into the form. Appearance is
    // not clicked, so its half star must come through the store unrounded.
    rating.ClickStar(RatingRow::Taste, 5);
    rating.ClickStar(RatingRow::Affordability, 2);
    form.notes = "Mom's favourite;\n'quick'";
    form.active = {"1", "30"};
    form.total = {"0", "75"};
    // Cleared right before the store, so the one ShowRecipe expected below comes from it.
    hooks.calls.clear();
    EXPECT_EQ(rating.Store(form), RatingStoreResult::Stored);

    // The untouched 4.5 is stored as it was; 0 h 75 min is 75 minutes.
    EXPECT_EQ(StoredRating(), std::vector<wxString>{"5|4.5|0|2|Mom's favourite;\n'quick'|90|75"});
    EXPECT_EQ(recipe.TasteRating, 5);
    EXPECT_EQ(recipe.AppearanceRating, 4.5);
    EXPECT_EQ(recipe.AffordableRating, 2);
    EXPECT_EQ(recipe.Notes, form.notes);
    EXPECT_EQ(recipe.ActiveMinutes, 90);
    EXPECT_EQ(recipe.TotalMinutes, 75);
    EXPECT_EQ(hooks.calls, std::vector<wxString>{"ShowRecipe"});
    // Other recipes keep theirs.
    EXPECT_EQ(StoredRating(2), std::vector<wxString>{"0|0|0|0||0|0"});
}

TEST_F(RecipeRating, TimesReadAsTheWindowTypesThem)
{
    // A part that is no number counts as 0, so "soon" and "5" give 5 minutes. "1 1/2" hours are
    // cut to 1, and 60 + 10 is 70. A sum too large for an int stops at INT_MAX instead of wrapping
    // round.
    const struct
    {
        const char* hours;
        const char* minutes;
        int stored;
    } cases[] = {
        {"1", "30", 90},
        {"0", "75", 75},
        {"", "", 0},
        {"soon", "5", 5},
        {"1 1/2", "10", 70}, // each part cut to a whole number
        {"99999999999", "0", INT_MAX},
    };
    for (const auto& c : cases)
        EXPECT_EQ(panlark::MinutesOf(c.hours, c.minutes), c.stored) << c.hours << " h " << c.minutes;
    // Negative minutes are shown as 0.
    EXPECT_EQ(panlark::TimeTextsOf(-30).minutes, "0");
}

TEST_F(RecipeRating, WithoutAnAnswerNothingIsStored)
{
    CRecipeRating rating(context);
    rating.ClickStar(RatingRow::Taste, 4);
    CRatingForm form = rating.InitialForm();
    form.active = {"2", "0"};
    prompt.ExpectMessage(CUserPrompt::Answer::Ok, CRecipeRating::kNoAnswer);

    EXPECT_EQ(rating.Store(form), RatingStoreResult::NoAnswer);

    EXPECT_EQ(StoredRating(), std::vector<wxString>{"0|0|0|0||0|0"});
    // The four stars clicked stay in the rating object and do not reach the record while there is
    // no answer.
    EXPECT_EQ(context.CurrentRecipe().TasteRating, 0);
    // The times are the record's as soon as OK is pressed.
    EXPECT_EQ(context.CurrentRecipe().ActiveMinutes, 120);
    EXPECT_TRUE(hooks.calls.empty());

    // Answered now, the same window stores.
    form.answered = true;
    // The same rating object and form are used again: the click from before the refused store
    // still counts, which gives the 4 in the row, and 2 h 0 min gives the 120.
    EXPECT_EQ(rating.Store(form), RatingStoreResult::Stored);
    EXPECT_EQ(StoredRating(), std::vector<wxString>{"4|0|0|0||120|0"});
}

TEST_F(RecipeRating, RefusedStoreIsReportedAndTheRecordKeepsItsValues)
{
    // The old values differ from the new ones in each field checked, so a record changed too early
    // would show.
    CRecipe& recipe = context.CurrentRecipe();
    recipe.TasteRating = 2;
    recipe.Notes = "old";
    recipe.ActiveMinutes = 10;
    CRecipeRating rating(context);
    rating.ClickStar(RatingRow::Taste, 5);
    CRatingForm form = AnsweredForm(rating);
    form.notes = "new";
    form.active = {"3", "0"};
    // Done last, when the form is complete, so that the write in Store is what fails.
    MakeBoxReadOnly();
    prompt.ExpectMessage(CUserPrompt::Answer::Ok, "your rating could not be saved");

    EXPECT_EQ(rating.Store(form), RatingStoreResult::Failed);

    EXPECT_EQ(recipe.TasteRating, 2);
    EXPECT_EQ(recipe.Notes, "old");
    // Unlike the store without an answer, a failed write leaves the times alone too: 10 minutes,
    // not the 180 of the form.
    EXPECT_EQ(recipe.ActiveMinutes, 10);
    EXPECT_TRUE(hooks.calls.empty());
}

TEST_F(RecipeRating, NoRecipeToRateIsAFailureNotASuccess)
{
    context.CurrentRecipe().Reset();
    // Made from the emptied record: building the rating object and its first form must work
    // without a recipe, and only the store fails.
    CRecipeRating rating(context);
    prompt.ExpectMessage(CUserPrompt::Answer::Ok, "your rating could not be saved");
    EXPECT_EQ(rating.Store(AnsweredForm(rating)), RatingStoreResult::Failed);
}

TEST_F(RecipeRating, SetRatingColumnTakesOnlyTheFourRatingColumns)
{
    CRecipeRating rating(context);
    // The column name is matched without regard to case or blanks around it. The row of recipe 2
    // gets 3.6 rounded to a whole star, 4.
    EXPECT_EQ(rating.SetRatingColumn("  effortrating ", 3.6, 2), 0);
    EXPECT_EQ(StoredRating(2), std::vector<wxString>{"0|0|4|0||0|0"});
    EXPECT_EQ(context.CurrentRecipe().EffortRating, 3.6);

    // A name that is no rating column runs nothing.
    EXPECT_EQ(rating.SetRatingColumn("Title", 1, 2), -1);
    // The whole text has to be a column name: one that merely begins with a rating column is
    // turned down as well, and the row below is unchanged.
    EXPECT_EQ(rating.SetRatingColumn("TasteRating = 5, Title", 1, 2), -1);
    EXPECT_EQ(StoredRating(2), std::vector<wxString>{"0|0|4|0||0|0"});
}

} // namespace recipe_rating_test
