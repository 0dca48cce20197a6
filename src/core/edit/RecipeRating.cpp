/*
 * Keeps a working copy of the current recipe's four ratings and writes it, with notes and times,
 * in one UPDATE. Clicks on stars change only the copy, so the record's ratings stay as they were
 * until Store succeeds. The times are handled the other way round: Store puts them into the record
 * first and restores the old ones if the box refuses. SetRatingColumn bypasses the copy and stores
 * a single column at once.
 */
#include "core/edit/RecipeRating.h"

#include "core/app/AppContext.h"
#include "core/app/CurrentRecipeBox.h"
#include "core/recipe/DecimalText.h"
#include "core/recipe/Quantity.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace panlark
{

// Counts the thresholds strictly below the rating, so the result stays within 0 to 5 whatever the
// rating: 3.7 passes 0.5, 1.5, 2.5 and 3.5 and lights four stars.
int StarsForRating(double rating)
{
    int stars = 0;
    for (double threshold : {0.5, 1.5, 2.5, 3.5, 4.5})
        if (threshold < rating)
            ++stars;
    return stars;
}

CTimeTexts TimeTextsOf(int minutes)
{
    // 135 minutes give 2 and 15. Division cuts toward zero, so -90 gives -1 hour and a rest of
    // -30, which is shown as 0.
    const int hours = minutes / 60;
    const int rest = minutes - 60 * hours;
    return {wxString::Format("%d", hours), wxString::Format("%d", rest > 0 ? rest : 0)};
}

int MinutesOf(const wxString& hours, const wxString& minutes)
{
    // Each part is cut on its own before the sum: "1.5" hours and "30" minutes make 90, not 120.
    // The sum is a double so that it can be limited before the cast, as converting a double
    // outside the range of int is undefined.
    const double total = 60 * std::trunc(ParseQuantity(hours)) + std::trunc(ParseQuantity(minutes));
    // A number too large for the column is kept at its largest rather than wrapped.
    return static_cast<int>(std::clamp(total, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

CRecipeRating::CRecipeRating(CAppContext& app) : m_app(app)
{
    const CRecipe& recipe = app.CurrentRecipe();
    SetRatings(recipe.TasteRating, recipe.AppearanceRating, recipe.EffortRating, recipe.AffordableRating);
}

CRatingForm CRecipeRating::InitialForm() const
{
    const CRecipe& recipe = m_app.CurrentRecipe();
    CRatingForm form;
    form.notes = recipe.Notes;
    form.active = TimeTextsOf(recipe.ActiveMinutes);
    form.total = TimeTextsOf(recipe.TotalMinutes);
    return form;
}

bool CRecipeRating::CanShare() const
{
    return m_app.CurrentRecipe().UniqueID > 0;
}

void CRecipeRating::SetRatings(double taste, double appearance, double effort, double affordability)
{
    // The order must be that of RatingRow, whose values index this array.
    m_ratings = {taste, appearance, effort, affordability};
}

int CRecipeRating::ClickStar(RatingRow row, int star)
{
    // The star is capped at five, and anything below 2 counts as star 1. The toggle goes by the
    // stars shown, not by the exact rating: a stored 1.2 shows one star, so clicking star 1 clears
    // it to 0.
    double& rating = m_ratings[static_cast<size_t>(row)];
    if (star > 1)
        rating = std::min(star, kStarsPerRow);
    else
        // Star 1 of three lit gives one star, as any star gives its place; only the single star
        // clicked again clears the row.
        rating = StarsForRating(rating) == 1 ? 0 : 1;
    return StarsForRating(rating);
}

RatingStoreResult CRecipeRating::Store(const CRatingForm& form)
{
    CRecipe& recipe = m_app.CurrentRecipe();
    // Kept for the two failure paths below. The path without an answer leaves the new times in the
    // record, although the box has not been written.
    const int oldActive = recipe.ActiveMinutes;
    const int oldTotal = recipe.TotalMinutes;
    // The times are the record's as soon as OK is pressed, answered or not.
    recipe.ActiveMinutes = MinutesOf(form.active.hours, form.active.minutes);
    recipe.TotalMinutes = MinutesOf(form.total.hours, form.total.minutes);
    if (!form.answered)
    {
        m_app.Prompt().Message(kNoAnswer, CUserPrompt::DefaultCaption(), CUserPrompt::Buttons::Ok,
                               CUserPrompt::Icon::None);
        return RatingStoreResult::NoAnswer;
    }

    const double taste = Rating(RatingRow::Taste);
    const double appearance = Rating(RatingRow::Appearance);
    const double effort = Rating(RatingRow::Effort);
    const double affordability = Rating(RatingRow::Affordability);
    CRecipeDB* store = CurrentRecipeBox(m_app);
    if (!store)
    {
        recipe.ActiveMinutes = oldActive;
        recipe.TotalMinutes = oldTotal;
        return RatingStoreResult::Failed;
    }
    CRecipeDB& box = *store;
    // The bound values follow the column order of the statement, which is not the order of
    // RatingRow: affordability comes second and appearance fourth. A statement that runs but does
    // not change exactly one row counts as a failure too, for instance when the recipe is no
    // longer in the box.
    if (box.Execute("UPDATE Recipes SET TasteRating = ?, AffordableRating = ?, EffortRating = ?, "
                    "AppearanceRating = ?, Notes = ?, ActiveMinutes = ?, TotalMinutes = ? WHERE RecipeID = ?",
                    {taste, affordability, effort, appearance, form.notes, recipe.ActiveMinutes,
                     recipe.TotalMinutes, recipe.RecipeID}) != 1 ||
        box.ChangedRows() != 1)
    {
        recipe.ActiveMinutes = oldActive;
        recipe.TotalMinutes = oldTotal;
        TellStoreFailure(m_app, kStoreFailed);
        return RatingStoreResult::Failed;
    }
    // The times are not copied here because the record already has them.
    recipe.Notes = form.notes;
    recipe.TasteRating = taste;
    recipe.AppearanceRating = appearance;
    recipe.EffortRating = effort;
    recipe.AffordableRating = affordability;
    m_app.Hooks().ShowRecipe();
    return RatingStoreResult::Stored;
}

int CRecipeRating::SetRatingColumn(const wxString& column, double value, int recipeId)
{
    CRecipe& recipe = m_app.CurrentRecipe();
    CRecipeDB* store = CurrentRecipeBox(m_app);
    if (!store)
        return -1;
    // Pairs each column name with a reference to the current record's field, so that one match
    // settles both what the SQL names and what is set in memory.
    const struct
    {
        const char* column;
        double& rating;
    } columns[] = {
        {"TasteRating", recipe.TasteRating},
        {"AffordableRating", recipe.AffordableRating},
        {"EffortRating", recipe.EffortRating},
        {"AppearanceRating", recipe.AppearanceRating},
    };
    const wxString name = column.Upper().Strip(wxString::both);
    for (const auto& known : columns)
    {
        if (name != wxString(known.column).Upper())
            continue;
        known.rating = value;
        // The statement names the column from the list above, never the caller's text.
        CRecipeDB& box = *store;
        // The box gets a whole number, so 3.6 is stored as 4. Success needs both a statement that
        // ran and exactly one changed row.
        return box.Execute(wxString("UPDATE Recipes SET ") + known.column + " = ? WHERE RecipeID = ?",
                           {RoundAsWritten(value, 0), recipeId}) == 1 &&
                       box.ChangedRows() == 1
                   ? 0
                   : -1;
    }
    return -1;
}

} // namespace panlark
