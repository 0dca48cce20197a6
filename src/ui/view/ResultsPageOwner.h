#pragma once

#include "core/plan/RecipeDrop.h"

#include <wx/string.h>

#include <functional>
#include <optional>

class CAppContext;

namespace panlark
{
struct CSearchCriteria;
}

namespace panlark
{

// What the results page and its list need of the main window: its data, the loading and showing
// of the current recipe, the recipe tabs and views, the delete command, the options and the sounds.
class IResultsPageOwner
{
public:
    virtual ~IResultsPageOwner() = default;

    virtual CAppContext& GetContext() = 0;
    // Loads the recipe of a box file into the current recipe, opening that box when another one is
    // open (with showNotice the window tells so). 0; -1 when it could not be loaded.
    virtual int LoadRecipe(int recipeId, const wxString& boxFile, bool showNotice) = 0;
    // Fills every recipe page from the current recipe.
    virtual void ShowRecipe() = 0;
    // The same, leaving a meal calendar shown in front.
    virtual void ShowRecipeKeepingCalendar() = 0;
    // The recipe tab to show (0 View).
    virtual void ShowRecipeTab(int tab) = 0;
    // 1 Recipes, 2 Shopping, 3 Calendar, 4 Nutrients. Returns 0.
    virtual int SelectView(int view) = 0;
    // The delete command on the list's selected rows.
    virtual void DeleteSelectedRecipes() = 0;
    // The options sheet at its "My Custom Tags" page.
    virtual void OnCustomizeTags() = 0;
    // Plays one of the program's sounds.
    virtual void PlaySound(const wxString& name) = 0;
    // Opens the recipe context menu at the pointer; its commands act on the current recipe or on
    // the list's selected rows.
    virtual void ShowRecipeContextMenu() = 0;

    // The searches of the Find Recipes dialog (RecipeSearch.h): the open box (its recipes may be
    // listed later, beside the window: `listed` hears how many once they are), every box, and the
    // recipe web site's advanced search.
    virtual void FindRecipes(const CSearchCriteria& criteria, std::function<void(int rows)> listed) = 0;
    virtual void FindRecipesInAllBoxes(const CSearchCriteria& criteria) = 0;
    virtual void FindRecipesByIngredientText(const CSearchCriteria& criteria) = 0;
    virtual bool IsResultListEmpty() = 0;
    // The web site's page of a recipe number, and its search for a text, in the View tab.
    virtual void ShowOnlineRecipe(long webId) = 0;
    virtual void SearchOnline(const wxString& text) = 0;
    // A topic of the help book.
    virtual void ShowHelpTopic(const wxString& topic) = 0;
    // The list begins dragging the row (its recipe made the current one): what the drag carries;
    // none when the row cannot be dragged.
    virtual std::optional<CDraggedRecipe> BeginRecipeDrag(int row) = 0;
};

} // namespace panlark
