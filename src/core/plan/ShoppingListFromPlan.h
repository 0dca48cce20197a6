#pragma once

#include "core/support/FillRow.h"

#include <wx/datetime.h>
#include <wx/string.h>

#include <functional>
#include <vector>

class CAppContext;
class CRecipe;

namespace panlark
{

// The Make Shopping List from Meal Plan dialog's work on the context: the planned recipes of a
// range of days, and the shopping list made from those the user ticks. The dialog only shows the
// rows and collects the ticks.
class CShoppingListFromPlan
{
public:
    static constexpr const char* kCaption = "Make Shopping List from Meal Plan";

    explicit CShoppingListFromPlan(CAppContext& context) : m_context(context) {}

    // The recipes planned from the first day to the last, both included, ordered by day, meal and
    // title; day notes are not listed, and an end before the start lists nothing. Each row: the
    // title, "[scale text]" and the day, the entry's id as item data (CSupportDB::FillMealPlanList).
    CFillRows FillPlanList(const wxDateTime& from, const wxDateTime& to);

    // The Add to Shopping List dialog run for a recipe, given the scale its quantities are listed
    // at.
    using Checklist = std::function<void(const CRecipe& recipe, double scale)>;
    // OK on the ticked entries, in order. With prompting, each entry's recipe becomes the current
    // recipe and the check list runs for that recipe at the entry's own scale; an entry whose recipe cannot
    // be loaded is passed over after the user was told. Without, every line of the entry's recipe
    // is added at the entry's scale. Then the shopping-list page shows the list again and, when
    // recipes were loaded, the recipe current before (if any) is loaded again.
    void AddEntries(const std::vector<long>& entryIds, bool prompt, const Checklist& checklist);

private:
    CAppContext& m_context;
};

} // namespace panlark
