/*
 * Turns a drag from the result list into a plan entry. Begin records the row and sets the running
 * flag; each drop first tests and clears that flag, so one drag yields at most one drop, even when
 * the drop then plans nothing. The meal and day drops meet in Plan, which takes the id and image
 * from the row but the yield from the current recipe, so that recipe has to be the dragged one.
 */
#include "core/plan/RecipeDrop.h"

#include "core/app/AppContext.h"
#include "core/boxes/BoxReferences.h"
#include "core/plan/MealCalendarModel.h"
#include "core/plan/MealPlanCommands.h"
#include "core/recipe/Recipe.h"
#include "core/support/MealPlanWindow.h"

namespace panlark
{

wxString CDraggedRecipe::Encode() const
{
    return wxString::Format("%d\n", recipeId) + boxFile;
}

std::optional<CDraggedRecipe> CDraggedRecipe::Decode(const wxString& text)
{
    long id = 0;
    // Without a line break the whole text is read as the id and the box file stays empty. Text
    // that is not a whole number, and ids of 0 or less, are refused.
    if (!text.BeforeFirst('\n').ToLong(&id) || id <= 0)
        return std::nullopt;
    return CDraggedRecipe{static_cast<int>(id), text.AfterFirst('\n')};
}

std::optional<int> CRecipeDrop::MealOfList(int controlId)
{
    const int index = controlId - kFirstMealListId;
    // 1023 gives index 2, the third entry of kMealLists.
    if (index < 0 || index >= kMealListCount)
        return std::nullopt;
    return kMealLists[static_cast<size_t>(index)].meal;
}

void CRecipeDrop::Begin(int row)
{
    CMainWindowState& state = m_context.WindowState();
    state.m_nDragItem = row;
    state.m_bDragging = true;
}

void CRecipeDrop::End()
{
    m_context.WindowState().m_bDragging = false;
}

bool CRecipeDrop::IsDragging() const
{
    return m_context.WindowState().m_bDragging;
}

int CRecipeDrop::DragItem() const
{
    return m_context.WindowState().m_nDragItem;
}

bool CRecipeDrop::DropOnMeal(const ResultRow& row, const wxDateTime& day, int meal, const Resize& resize)
{
    if (!IsDragging())
        return false;
    // The drag ends before Plan, which may wait for the resize; a cancelled resize does not bring
    // it back.
    End();
    return Plan(row, day, meal, resize);
}

bool CRecipeDrop::DropOnDay(CMealCalendarModel& calendar, const ResultRow& row, const wxDateTime& day,
                            const Resize& resize)
{
    if (!IsDragging())
        return false;
    End();
    if (!day.IsValid())
        return false;
    // The recipe goes to the day it was let go on, which the calendar then shows.
    calendar.SelectDay(day);
    return Plan(row, calendar.SelectedDay(), kDinner, resize);
}

bool CRecipeDrop::DropOnKeywordButton()
{
    if (!IsDragging())
        return false;
    End();
    m_context.Prompt().Info(kKeywordHint);
    return true;
}

bool CRecipeDrop::Plan(const ResultRow& row, const wxDateTime& day, int meal, const Resize& resize)
{
    const int marked = row.image >= kMarkedImageOffset ? 1 : 0;
    const int color = marked ? row.image - kMarkedImageOffset : row.image;
    // The resize asks how much to make as a multiple of the yield: a recipe without one has nothing
    // to scale from and is planned at scale 1.
    if (m_context.CurrentRecipe().HasYield() && resize() < 0)
        return false;
    // ScaleText is read only now, after the resize has stored the new multiple.
    const bool planned = m_context.Support().AddRecipeToMealPlan(
        m_context.RecipeBox(), day.GetDateOnly(), row.recipeId, meal, marked, color,
        CMealPlanCommands::ScaleText(m_context.CurrentRecipe()));
    ShowChangedMealPlanDay(m_context);
    if (!planned)
    {
        CMealPlanCommands(m_context).TellNotPlanned();
        return true;
    }
    // The sound plays only for a stored entry, unlike in AddRecipe, where it comes before the
    // store.
    if (m_context.Settings().SoundsUI)
        m_context.Hooks().PlaySound("MINIWHOOSH");
    return true;
}

} // namespace panlark
