/*
 * Carries the values of a posting check between the current recipe and editable text fields. The
 * constructor copies them out of the recipe, IsAreaComplete judges the copies, and both public
 * store methods end in Store, which changes the recipe in memory first and its database row
 * second. Until then the recipe keeps its old values. The tag count is a copy too, so RecountTags
 * has to run after the recipe's categories change.
 */
#include "core/exchange/PostWizard.h"

#include "core/app/AppContext.h"
#include "core/app/CurrentRecipeBox.h"
#include "core/recipe/Recipe.h"
#include "core/recipe/Utils.h"

namespace panlark
{

namespace
{

bool IsBlank(const wxString& text)
{
    return Trimmed(text).empty();
}

int WholeNumber(const wxString& text)
{
    long value = 0;
    // Text that is no number, and any value outside 1 to 999999, counts as 0. The upper bound also
    // keeps MinutesFromTexts within a 32-bit int: 999999 * 60 + 999999 is 60999939.
    return Trimmed(text).ToLong(&value) && value > 0 && value < 1000000 ? static_cast<int>(value) : 0;
}

} // namespace

bool CPostWizard::IsNeeded(const CRecipe& recipe)
{
    // Written as "not above 0" so that a NaN rating counts as missing too.
    return !(recipe.TasteRating > 0) || recipe.Categories.GetCount() == 0 || recipe.Cuisine.empty() ||
           recipe.PrimaryIngredient.empty();
}

int CPostWizard::StarsForRating(double rating)
{
    // Counting down makes the highest threshold passed win: 3.2 fails "> 4", passes "> 3" and
    // gives 4, while exactly 3.0 gives 3. A rating above 5 stays at 5.
    for (int stars = kStars; stars >= 1; --stars)
        if (rating > stars - 1)
            return stars;
    return 0;
}

CPostWizard::CHoursMinutes CPostWizard::SplitMinutes(int minutes)
{
    if (minutes <= 0)
        return {};
    // For example, 135 minutes become 2 hours and 15 minutes.
    return {minutes / 60, minutes % 60};
}

int CPostWizard::MinutesFromTexts(const wxString& hours, const wxString& minutes)
{
    return WholeNumber(hours) * 60 + WholeNumber(minutes);
}

CPostWizard::CPostWizard(CAppContext& context) : m_context(context)
{
    const CRecipe& recipe = context.CurrentRecipe();
    cuisine = recipe.Cuisine;
    mainIngredient = recipe.PrimaryIngredient;
    notes = recipe.SubHead;
    const CHoursMinutes active = SplitMinutes(recipe.ActiveMinutes);
    const CHoursMinutes total = SplitMinutes(recipe.TotalMinutes);
    activeHours = wxString::Format("%d", active.hours);
    activeMinutes = wxString::Format("%d", active.minutes);
    totalHours = wxString::Format("%d", total.hours);
    totalMinutes = wxString::Format("%d", total.minutes);
    m_rating = StarsForRating(recipe.TasteRating);
    RecountTags();
}

bool CPostWizard::IsAreaComplete(int area) const
{
    switch (area)
    {
    case 1:
        return !IsBlank(mainIngredient) && !IsBlank(cuisine);
    case 2:
        // Personal tags ("@...") count as well, though the site does not show them.
        return tagCount >= kTagsNeeded;
    case 3:
        return m_rating > 0 && !IsBlank(notes);
    default:
        return false;
    }
}

void CPostWizard::ClickStar(int star)
{
    if (star < 1 || star > kStars)
        return;
    m_rating = (star == 1 && m_rating == 1) ? 0 : star;
}

void CPostWizard::RecountTags()
{
    tagCount = m_context.CurrentRecipe().Categories.GetCount();
}

int CPostWizard::StoreForPosting()
{
    return Store(true);
}

int CPostWizard::StoreWithoutPosting()
{
    return Store(false);
}

int CPostWizard::Store(bool withTimes)
{
    CRecipe& recipe = m_context.CurrentRecipe();
    recipe.Cuisine = cuisine;
    recipe.PrimaryIngredient = mainIngredient;
    // Whole stars replace the old rating even when no star was clicked: a recipe rated 3.2 is
    // stored as 4.
    recipe.TasteRating = m_rating;
    recipe.SubHead = notes;
    if (withTimes)
    {
        // Without times the recipe keeps its own minutes, and the UPDATE below writes those back
        // unchanged.
        recipe.ActiveMinutes = MinutesFromTexts(activeHours, activeMinutes);
        recipe.TotalMinutes = MinutesFromTexts(totalHours, totalMinutes);
    }
    // Comes before the early returns because the recipe in memory has already changed, whatever
    // becomes of its row.
    m_context.Hooks().MarkRecipeViewStale();
    if (recipe.RecipeID <= 0)
        return -1;
    CRecipeDB* box = CurrentRecipeBox(m_context);
    if (!box)
        return -1;
    const int stored =
        box->Execute("UPDATE Recipes SET Cuisine = ?, PrimaryIngredient = ?, TasteRating = ?, SubHead = ?, "
                     "ActiveMinutes = ?, TotalMinutes = ? WHERE RecipeID = ?",
                     {recipe.Cuisine, recipe.PrimaryIngredient, static_cast<double>(m_rating), recipe.SubHead,
                      recipe.ActiveMinutes, recipe.TotalMinutes, recipe.RecipeID});
    return stored == 1 ? 0 : -1;
}

} // namespace panlark
