/*
 * Turns what the Find dialog holds into search criteria, and those criteria into the web site's
 * search. CanAddToFindList guards the dialog's word lists while they are built, CriteriaFromForm
 * then copies the form and decides whether it asks for anything, and SiteSearchFor maps the result
 * to the site's fields. Rating texts become numbers through MinimumRating in the tick and in the
 * criteria alike.
 */
#include "core/view/FindCriteria.h"

#include "core/db/CaseFolding.h"
#include "core/exchange/SiteAddresses.h"
#include "core/recipe/Quantity.h"
#include "core/recipe/Utils.h"

#include <algorithm>

namespace panlark
{

bool CanAddToFindList(const std::vector<wxString>& list, const wxString& text)
{
    return !text.empty() && list.size() < kFindListLimit &&
           std::none_of(list.begin(), list.end(),
                        [&](const wxString& entry) { return SameFolded(entry, text); });
}

double MinimumRating(const wxString& text)
{
    return ParseQuantity(text);
}

bool RatingsGiven(const CFindForm& form)
{
    const double values[] = {MinimumRating(form.taste), MinimumRating(form.effort),
                             MinimumRating(form.appearance), MinimumRating(form.cost)};
    // Minimums 3, 0, 0, 0 give true; 0, 0, 0, 0 give false, and so do 3, -1, 0, 0, because one
    // negative value is enough to refuse.
    return std::none_of(std::begin(values), std::end(values), [](double v) { return v < 0.0; }) &&
           std::any_of(std::begin(values), std::end(values), [](double v) { return v != 0.0; });
}

std::optional<CSearchCriteria> CriteriaFromForm(const CFindForm& form)
{
    CSearchCriteria criteria;
    criteria.title = form.title;
    criteria.beginsWith = !form.contains;
    criteria.mainIngredient = form.mainIngredient;
    criteria.cuisine = form.cuisine;
    criteria.minTaste = MinimumRating(form.taste);
    criteria.minEffort = MinimumRating(form.effort);
    criteria.minAppearance = MinimumRating(form.appearance);
    criteria.minCost = MinimumRating(form.cost);
    // Both sizes bound the loop: surplus entries are dropped, and unfilled slots keep the value a
    // new CSearchCriteria gives them.
    for (size_t i = 0; i < form.tags.size() && i < criteria.tags.size(); ++i)
        criteria.tags[i] = form.tags[i];
    for (size_t i = 0; i < form.ingredients.size() && i < criteria.ingredients.size(); ++i)
        criteria.ingredients[i] = form.ingredients[i];

    // Trimming serves only this test; the criteria keep the texts as typed. Since the ratings are
    // summed, 2 and -2 cancel out and count as no rating.
    const double ratings = criteria.minTaste + criteria.minEffort + criteria.minAppearance + criteria.minCost;
    if (Trimmed(form.title).empty() && form.tags.empty() && Trimmed(form.mainIngredient).empty() &&
        Trimmed(form.cuisine).empty() && form.ingredients.empty() && ratings <= 0.0)
        return std::nullopt;
    return criteria;
}

CAdvancedSearch SiteSearchFor(const CSearchCriteria& criteria)
{
    CAdvancedSearch search;
    (criteria.beginsWith ? search.ts : search.tc) = criteria.title;
    // The count comes from the target, so criteria.tags must have at least as many slots as
    // search.categories.
    std::copy_n(criteria.tags.begin(), search.categories.size(), search.categories.begin());
    // A slot holding kNoIngredientWord is skipped, so the marker itself never reaches the site's
    // search; given words keep their slot number.
    for (size_t i = 0; i < search.ingredients.size(); ++i)
        if (criteria.ingredients[i] != kNoIngredientWord)
            search.ingredients[i] = criteria.ingredients[i];
    search.primaryIngredient = criteria.mainIngredient;
    search.cuisine = criteria.cuisine;
    search.taste = criteria.minTaste;
    search.affordability = criteria.minCost;
    search.effort = criteria.minEffort;
    search.appearance = criteria.minAppearance;
    return search;
}

} // namespace panlark
