/*
 * Serves the meal-plan operations by forwarding to the context, its hooks and command objects made
 * for each call.
 */
#include "core/boxes/ContextMealPlanWindow.h"

#include "core/app/AppContext.h"
#include "core/boxes/RecipeBoxCommands.h"

namespace panlark
{

CRecipeDB& CContextMealPlanWindow::RecipeBox()
{
    return m_context.RecipeBox();
}

bool CContextMealPlanWindow::OpenRecipeBox(const wxString& path)
{
    return CRecipeBoxCommands(m_context).OpenRecipeBox(path);
}

CRecipe* CContextMealPlanWindow::LoadRecipe(int recipeId, const wxString& boxFile)
{
    // Anything but 0 counts as failure. The record returned belongs to this object, and the next
    // call loads over it.
    if (CRecipeBoxCommands(m_context).LoadRecipeInto(recipeId, boxFile, false, m_recipe) != 0)
        return nullptr;
    return &m_recipe;
}

void CContextMealPlanWindow::ShowAllRecipesByRecency()
{
    m_context.Hooks().ClearResultList();
    m_context.Hooks().ShowAllByRecency();
    CRecipeBoxCommands(m_context).UpdateRecipeCount();
}

} // namespace panlark
