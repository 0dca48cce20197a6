#pragma once

#include <wx/string.h>

#include <optional>

class CAppContext;

namespace panlark
{

// What the user typed in the new-recipe window, as typed.
struct CNewRecipeTexts
{
    wxString name;
    wxString description;
    wxString yield;
    wxString yieldUnit;
};

// What the New Recipe command asks of the main window; the window implements it, tests record it.
class INewRecipeWindow
{
public:
    virtual ~INewRecipeWindow() = default;

    // The Recipes view is shown.
    virtual void SelectRecipesView() = 0;
    // The new-recipe window, modal; nothing when the user cancels.
    virtual std::optional<CNewRecipeTexts> AskForNewRecipe() = 0;
    // The recipe of the open box is read into the current recipe: 0, or -1 after the user was told
    // it could not be read.
    virtual int LoadRecipe(int recipeId) = 0;
    // The result list holds that recipe of the open box alone.
    virtual void ShowAloneInResults(int recipeId) = 0;
    // The Edit tab shows the current recipe, the focus in its ingredient entry row.
    virtual void ShowOnEditTab() = 0;
};

// The New Recipe command: asks for a name, a yield and a description, stores the new recipe row
// at once and opens it on the Edit tab, alone in the result list, ready for its ingredient lines.
class CNewRecipeCommand
{
public:
    static constexpr const char* kInsertFailed =
        "Sorry, the new recipe could not be added to the recipe box.\n\n%s";

    CNewRecipeCommand(CAppContext& app, INewRecipeWindow& window) : m_app(app), m_window(window) {}

    // The whole command. The new recipe's id; -1 when the user cancelled or it could not be stored
    // (nothing after the store runs then).
    int Run();

    // Stores the recipe row under the box's largest RecipeID + 1 (yield number read as a quantity,
    // yield text the yield, a blank and its unit, the description as the sub-heading) and removes
    // any ingredient lines, with their nutrient links, that the box still holds under that id: all
    // of it in one transaction. The new id; -1 after the user was told it failed.
    int Insert(const CNewRecipeTexts& texts);

private:
    CAppContext& m_app;
    INewRecipeWindow& m_window;
};

} // namespace panlark
