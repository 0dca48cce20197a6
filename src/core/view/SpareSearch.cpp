/*
 * Builds the recipe list query of a browse item, the search criteria of the leftover words and the
 * category rows of a box.
 */
#include "core/view/SpareSearch.h"

#include "core/support/SupportDB.h"

namespace panlark
{

std::optional<RecipeListQuery> BrowseQuery(long kind, const wxString& value)
{
    wxString column;
    if (kind == kBrowseMainIngredient)
        column = "PrimaryIngredient";
    else if (kind == kBrowseCuisine)
        column = "Cuisine";
    else
        return std::nullopt;
    // The column is one of the two literals above, while the value goes apart as the parameter of
    // the "?", so a quote in it cannot end the SQL text.
    return RecipeListQuery{
        kRecipeListSelect + " WHERE " + column + " = ? ORDER BY Marked DESC, Color DESC, TitleKey", {value}};
}

CSearchCriteria LeftoverCriteria(const wxString& first, const wxString& second, const wxString& third)
{
    CSearchCriteria criteria;
    criteria.title = wxString();
    criteria.beginsWith = true;
    // The criteria take five words; the last two have no field in the dialog and stay empty.
    criteria.ingredients = {first, second, third, wxString(), wxString()};
    return criteria;
}

int FillCategoryRows(CADODatabase& db, CFillRows& rows)
{
    return CSupportDB::FillComboWithIds(db, "Categories", "CategoryName", "CategoryID", "CategoryName", rows);
}

} // namespace panlark
