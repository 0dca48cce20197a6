#pragma once

#include "core/recipe/Recipe.h"
#include "core/support/MealPlanWindow.h"

class CAppContext;

namespace panlark
{

// The meal-plan operations' view of the main window, over the context it owns: the one recipe
// box, the Open command's operation, the loading of a recipe into a record of its own, and the
// result list's refill through the window's hooks.
class CContextMealPlanWindow : public IMealPlanWindow
{
public:
    explicit CContextMealPlanWindow(CAppContext& context) : m_context(context) {}

    CRecipeDB& RecipeBox() override;
    bool OpenRecipeBox(const wxString& path) override;
    CRecipe* LoadRecipe(int recipeId, const wxString& boxFile) override;
    void ShowAllRecipesByRecency() override;

private:
    CAppContext& m_context;
    CRecipe m_recipe;
};

} // namespace panlark
