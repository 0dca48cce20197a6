#pragma once

#include "core/view/RecipeSearch.h"

#include <wx/string.h>

#include <optional>
#include <vector>

namespace panlark
{
struct CAdvancedSearch;

// What the Find Recipes dialog holds, as its controls give it.
struct CFindForm
{
    wxString title;
    // "contains" chosen rather than "begins with".
    bool contains = false;
    std::vector<wxString> tags;        // in list order
    std::vector<wxString> ingredients; // in list order
    wxString mainIngredient;
    wxString cuisine;
    // The rating edits' texts.
    wxString taste;
    wxString effort;
    wxString appearance;
    wxString cost;
};

// The dialog's tag and ingredient-word lists hold at most five entries.
inline constexpr size_t kFindListLimit = 5;

// Whether the text may join the list: not empty, the list not full, and not already in it in any
// letter case.
bool CanAddToFindList(const std::vector<wxString>& list, const wxString& text);

// A rating edit's text as a minimum: a quantity (ParseQuantity); a text that is none counts as 0.
double MinimumRating(const wxString& text);

// The Ratings group's tick: the four minimums all 0 or above and not all 0.
bool RatingsGiven(const CFindForm& form);

// The search criteria of the form; nothing when no criterion is given (an empty title, no tag,
// no main ingredient or cuisine, no ingredient word and minimums that sum to 0 or less). The
// first five words become the ingredient words, the others standing for none.
std::optional<CSearchCriteria> CriteriaFromForm(const CFindForm& form);

// The criteria as the recipe web site's advanced search takes them: the title as "tc" (contains)
// or "ts" (begins with), the first three tags, the ingredient words that are given, the main
// ingredient, the cuisine and the four minimums.
CAdvancedSearch SiteSearchFor(const CSearchCriteria& criteria);

} // namespace panlark
