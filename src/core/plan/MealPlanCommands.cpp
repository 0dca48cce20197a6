/*
 * Carries out the plan commands of the main window: planning a recipe for a day and meal, and
 * clearing a range of days. Adding goes from the result rows through one dialog per recipe to
 * AddRecipe, which gathers the entry's values from the open box, stores the entry and has the
 * calendar show its day again. Clearing checks the dates, counts, asks and then deletes, with the
 * same day bounds in each query. The bool results tell a dialog whether it may close, not whether
 * the database was changed.
 */
#include "core/plan/MealPlanCommands.h"

#include "core/app/AppContext.h"
#include "core/boxes/BoxReferences.h"
#include "core/recipe/DecimalText.h"
#include "core/recipe/Recipe.h"
#include "core/support/DateText.h"
#include "core/support/MealPlanWindow.h"
#include "core/view/ResultRowCommands.h"

#include <algorithm>

namespace panlark
{

// Snack stands before Dinner here, unlike in kMealLists, so an index into one table must not be
// used in the other. kDefaultMealIndex relies on Dinner being last.
const std::array<CMealChoice, 4> CMealPlanCommands::kMeals = {{
    {"Breakfast", kBreakfast},
    {"Lunch", kLunch},
    {"Snack", kSnack},
    {"Dinner", kDinner},
}};

namespace
{

// Both ends of a range of days as the plan stores them: the first day, and the day after the last.
CDbParams DayRange(const wxDateTime& from, const wxDateTime& to)
{
    // A range of one day, 4 March to 4 March, gives 4 March and 5 March, and the queries exclude
    // the second.
    return {CDbValue::Date(from), CDbValue::Date(NextDay(to))};
}

} // namespace

CPlanEntryValues CMealPlanCommands::EntryValues(const CRecipe& recipe)
{
    CPlanEntryValues values;
    // A negative answer is taken as image 0: unmarked, with colour 0.
    const int image = std::max(0, m_context.RecipeBox().GetRecipeColorMarked(recipe.RecipeID));
    values.marked = image >= kMarkedImageOffset ? 1 : 0;
    // An image two above kMarkedImageOffset splits into marked 1 and colour 2.
    values.color = values.marked ? image - kMarkedImageOffset : image;
    values.scaleText = ScaleText(recipe);
    return values;
}

wxString CMealPlanCommands::ScaleText(const CRecipe& recipe)
{
    if (!recipe.HasYield())
        return wxString();
    // A yield of 2 Loaves at scale 1.5 gives "3 Loaves".
    return FormatFixed(recipe.YieldNumber * recipe.ScaleMultiple, 0) + " " + recipe.YieldUnit;
}

bool CMealPlanCommands::AddRecipe(const CRecipe& recipe, const wxDateTime& day, int meal)
{
    if (recipe.RecipeID <= 0)
    {
        m_context.Prompt().Message(kNoRecipe, CUserPrompt::DefaultCaption(), CUserPrompt::Buttons::Ok,
                                   CUserPrompt::Icon::Information);
        return false;
    }
    const CPlanEntryValues values = EntryValues(recipe);
    if (m_context.Settings().SoundsUI)
        m_context.Hooks().PlaySound("MINIWHOOSH");
    const bool planned =
        m_context.Support().AddRecipeToMealPlan(m_context.RecipeBox(), day.GetDateOnly(), recipe.RecipeID,
                                                meal, values.marked, values.color, values.scaleText);
    ShowChangedMealPlanDay(m_context);
    if (!planned)
        TellNotPlanned();
    // A refused entry returns true as well: it was told above, and only a missing recipe keeps the
    // dialog open.
    return true;
}

void CMealPlanCommands::TellNotPlanned()
{
    m_context.Prompt().Error(kNotPlanned + FailureCauseSuffix(m_context.Support()) + ".");
}

void CMealPlanCommands::AddRecipesToCalendar(const std::vector<ResultRow>& rows, const AddDialog& dialog)
{
    CResultRowCommands(m_context).ForEachRecipe(rows, dialog);
}

wxString CMealPlanCommands::ClearQuestion(int items, bool withNotes)
{
    const wxString what = items == 1
                              ? wxString("Warning:  This will delete 1 planned item from your meal plan")
                              : wxString::Format("Warning:  This will remove %d planned items from "
                                                 "your meal plan",
                                                 items);
    // Clearing a range takes its day notes with it; the user is told so.
    return what + (withNotes ? ", and the day notes of those dates." : ".") + "  Are you sure?";
}

bool CMealPlanCommands::ClearMealPlan(const wxDateTime& from, const wxDateTime& to)
{
    CUserPrompt& prompt = m_context.Prompt();
    const wxDateTime first = from.GetDateOnly();
    const wxDateTime last = to.GetDateOnly();
    if (first.IsValid() && last.IsValid() && first > last)
    {
        prompt.Error(kStartAfterEnd, kClearCaption);
        return false;
    }
    CSupportDB& support = m_context.Support();
    const long items = support.GetLongValue("SELECT Count(RecipeListID) FROM RecipeList WHERE RecipeDate >= "
                                            "? AND RecipeDate < ? AND MealNumber <> 9",
                                            DayRange(first, last));
    // Day notes, stored as meal 9, are left out of this count, so a range holding only notes stops
    // here and keeps them. A negative result ends here too.
    if (items <= 0)
    {
        prompt.Message(kNothingPlanned, kClearCaption, CUserPrompt::Buttons::Ok,
                       CUserPrompt::Icon::Information);
        return false;
    }
    const long notes = support.GetLongValue("SELECT Count(RecipeListID) FROM RecipeList WHERE RecipeDate >= "
                                            "? AND RecipeDate < ? AND MealNumber = 9",
                                            DayRange(first, last));
    // Yes deletes without a meal condition, which is why the notes are counted for the question
    // beforehand.
    if (prompt.Message(ClearQuestion(static_cast<int>(items), notes > 0), kClearCaption,
                       CUserPrompt::Buttons::YesNo, CUserPrompt::Icon::Warning) == CUserPrompt::Answer::Yes)
        support.Execute("DELETE FROM RecipeList WHERE RecipeDate >= ? AND RecipeDate < ?",
                        DayRange(first, last));
    return true;
}

} // namespace panlark
