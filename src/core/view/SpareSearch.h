#pragma once

#include "core/controls/ShortcutBarModel.h"
#include "core/support/FillRow.h"
#include "core/view/RecipeSearch.h"

#include <wx/string.h>

#include <optional>

class CADODatabase;

// What the small search pages ask of the open box: the browse tree's recipes of one main
// ingredient or cuisine, the leftover dialog's criteria and the category list of a box.
namespace panlark
{

// The browse tree's item data: the kind of the item's value. The roots carry neither.
enum BrowseKind : long
{
    kBrowseMainIngredient = 1,
    kBrowseCuisine = 2,
};

// The recipes whose main ingredient (or cuisine) is the value, marked first, then by colour
// (highest first) and title. None for an item of no kind.
std::optional<RecipeListQuery> BrowseQuery(long kind, const wxString& value);

// The leftover dialog's search: up to three ingredient words and nothing else. A blank word stays
// an empty word, which keeps the recipes that have an ingredient line.
CSearchCriteria LeftoverCriteria(const wxString& first, const wxString& second, const wxString& third);

// Every category of the database's Categories table by name (text the name, id the CategoryID).
// A database without such a table fills nothing: -1.
int FillCategoryRows(CADODatabase& db, CFillRows& rows);

} // namespace panlark
