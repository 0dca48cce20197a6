/*
 * Decides whether an edit may be stored, by comparing the current recipe, the id and box path
 * noted when the pages were last filled, and the open box. NoteRecipeShown has to run after each
 * fill, because CurrentRecipeBox refuses a store when the noted pair differs from the current
 * recipe. The two Leave functions reset the current recipe and have the pages shown again through
 * the window hooks.
 */
#include "core/app/CurrentRecipeBox.h"

#include "core/app/AppContext.h"
#include "core/files/FileUtils.h"
#include "core/prompt/UserPrompt.h"
#include "core/recipe/Utils.h"
#include "core/recipebox/RecipeDB.h"

namespace panlark
{

CRecipeDB* CurrentRecipeBox(CAppContext& context)
{
    CRecipe& recipe = context.CurrentRecipe();
    CRecipeDB& open = context.RecipeBox();
    if (recipe.RecipeID <= 0)
        return &open;
    const CMainWindowState& window = context.WindowState();
    // The id alone would not do: recipe 7 of one box and recipe 7 of another differ only in their
    // path.
    if (window.m_nShownRecipeId != recipe.RecipeID ||
        !SamePath(Trimmed(window.m_strShownRecipeBox), Trimmed(recipe.RecipeBoxFile)))
    {
        context.Prompt().Error(wxString::Format(kNotTheShownRecipe, recipe.Title));
        // Not at once: the store may come from a page's own event, which the refill would pull
        // the page out from under.
        context.Hooks().ShowRecipeLater();
        return nullptr;
    }
    if (!SamePath(Trimmed(recipe.RecipeBoxFile), Trimmed(open.GetDatabasePath())))
    {
        context.Prompt().Error(wxString::Format(kNotInOpenBox, recipe.RecipeBoxFile));
        return nullptr;
    }
    // A failed look-up is left to the store itself to report.
    if (open.QueryInteger("SELECT count(*) FROM Recipes WHERE RecipeID = ?", {recipe.RecipeID}, 1) == 0)
    {
        LeaveRecipeNoLongerInBox(context);
        return nullptr;
    }
    return &open;
}

bool IsCurrentRecipe(CAppContext& context, int recipeId, const wxString& boxFile)
{
    const CRecipe& current = context.CurrentRecipe();
    const wxString openBox = context.RecipeBox().GetDatabasePath();
    const wxString box = boxFile.empty() ? openBox : boxFile;
    // With an empty boxFile the middle test compares the open box with itself, so the id and the
    // recipe's own box decide.
    return recipeId == current.RecipeID && SamePath(box, openBox) && SamePath(current.RecipeBoxFile, box);
}

void NoteRecipeShown(CAppContext& context)
{
    const CRecipe& recipe = context.CurrentRecipe();
    CMainWindowState& window = context.WindowState();
    window.m_nShownRecipeId = recipe.RecipeID;
    window.m_strShownRecipeBox = recipe.RecipeBoxFile;
}

bool LeaveRecipeOfAnotherBox(CAppContext& context)
{
    CRecipe& recipe = context.CurrentRecipe();
    const CRecipeDB& open = context.RecipeBox();
    // A positive id stays only while its box is open; with id 0, a single leftover ingredient is
    // enough to empty the pages.
    if (recipe.RecipeID > 0
            ? open.IsOpen() && SamePath(Trimmed(recipe.RecipeBoxFile), Trimmed(open.GetDatabasePath()))
            // No recipe is current: only the texts of one before would show.
            : recipe.Title.empty() && recipe.Instructions.empty() && recipe.Ingredients.GetCount() == 0)
        return false;
    recipe.Reset();
    recipe.RecipeID = -1;
    context.Hooks().ShowRecipe();
    return true;
}

void LeaveRecipeNoLongerInBox(CAppContext& context)
{
    CRecipe& recipe = context.CurrentRecipe();
    // The message comes before Reset, while the recipe still holds its title and box path.
    context.Prompt().Error(wxString::Format(kNoLongerInBox, recipe.Title, recipe.RecipeBoxFile));
    recipe.Reset();
    context.Hooks().ShowRecipeLater();
}

void TellStoreFailure(CAppContext& context, const char* text)
{
    context.Prompt().Error(wxString::Format(text, context.RecipeBox().GetLastErrorDescription()));
}

} // namespace panlark
