#include "core/app/CurrentRecipeBox.h"

#include "core/app/AppContext.h"
#include "core/files/FileUtils.h"

namespace panlark
{

CRecipeDB* CurrentRecipeBox(CAppContext& context)
{
    const CRecipe& recipe = context.CurrentRecipe();
    CRecipeDB& open = context.RecipeBox();
    const auto trimmed = [](const wxString& path) { return wxString(path).Strip(wxString::both); };
    if (recipe.RecipeID <= 0 || SamePath(trimmed(recipe.RecipeBoxFile), trimmed(open.GetDatabasePath())))
        return &open;
    context.Prompt().Message(wxString::Format(kNotInOpenBox, recipe.RecipeBoxFile),
                             CUserPrompt::DefaultCaption(), CUserPrompt::Buttons::Ok,
                             CUserPrompt::Icon::Error);
    return nullptr;
}

} // namespace panlark
