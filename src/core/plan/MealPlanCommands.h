#pragma once

#include "core/view/ResultListModel.h"

#include <wx/datetime.h>
#include <wx/string.h>

#include <array>
#include <functional>
#include <vector>

class CAppContext;
class CRecipe;

namespace panlark
{

// A meal as the Add to Calendar dialog offers it.
struct CMealChoice
{
    const char* text;
    int meal;
};

// What a recipe's plan entry stores besides its day and meal.
struct CPlanEntryValues
{
    int marked = 0;
    int color = 0;
    wxString scaleText;
};

// The main window's meal-plan commands and the decisions of their dialogs, on the context: adding
// result-list recipes to the calendar (one dialog per recipe) and the entry each dialog stores,
// and clearing the plan over a range of days. The calendar page is told to show its day again
// through the hooks.
class CMealPlanCommands
{
public:
    static constexpr const char* kAddCaption = "Add to Calendar";
    static constexpr const char* kNoRecipe = "No recipe selected.";
    static constexpr const char* kClearCaption = "Clear Meal Plan";
    static constexpr const char* kStartAfterEnd =
        "Error:  Your start date is after the end date you selected.  Please try again.";
    static constexpr const char* kNothingPlanned =
        "There are no recipes on your meal plan between these dates";

    // In the dialog's order; Dinner is chosen at first.
    static const std::array<CMealChoice, 4> kMeals;
    static constexpr int kDefaultMealIndex = 3;

    explicit CMealPlanCommands(CAppContext& context) : m_context(context) {}

    // The values of a recipe's entry: its own colour and mark as its box holds them, and its yield
    // times its scale without decimals, with its unit ("3 Loaves").
    CPlanEntryValues EntryValues(const CRecipe& recipe);
    // What a plan entry says the recipe makes: its yield times its scale without decimals, and its
    // unit; nothing for a recipe without a yield.
    static wxString ScaleText(const CRecipe& recipe);

    // The Add to Calendar dialog's OK: the recipe (of the open box) is planned for the meal on the
    // day, and the calendar shows its day again. With no recipe the user is told and false
    // returned (the dialog stays open); an entry the support database refused is told with its
    // cause (TellNotPlanned).
    bool AddRecipe(const CRecipe& recipe, const wxDateTime& day, int meal);
    // Tells the user that a recipe could not be planned, with the support database's cause.
    void TellNotPlanned();
    static constexpr const char* kNotPlanned = "Sorry, the recipe could not be added to your meal plan";

    // The dialog for one recipe, given the recipe and the row's title.
    using AddDialog = std::function<void(const CRecipe& recipe, const wxString& title)>;
    // Add Recipe to Calendar on the result list's selected rows: each row's recipe is read from its
    // box (open while its dialog runs) and the dialog runs for it; then the box open before is open
    // again. The current recipe stays as it was.
    void AddRecipesToCalendar(const std::vector<ResultRow>& rows, const AddDialog& dialog);

    // The Clear Meal Plan dialog's question for that many planned recipes, naming the day notes
    // too when the range holds some.
    static wxString ClearQuestion(int items, bool withNotes);
    // The Clear Meal Plan dialog's OK for the days from and to, both included: a start after the
    // end and a range without planned recipes are told and the dialog stays open (false);
    // otherwise, after the question, Yes removes the range's entries and notes, and the dialog
    // ends (true) whatever the answer.
    bool ClearMealPlan(const wxDateTime& from, const wxDateTime& to);

private:
    CAppContext& m_context;
};

} // namespace panlark
