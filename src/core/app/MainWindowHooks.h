#pragma once

#include <wx/string.h>

#include <vector>

namespace panlark
{

// One entry the recipe-box list puts into the File menu's "&Open Recipe Box" popup: a command
// item, or the separator that closes the list (it too has a command id, so that it can be
// removed by id like the items).
struct CRecipeBoxMenuItem
{
    int commandId = 0;
    wxString text; // empty for the separator
    bool isSeparator = false;

    bool operator==(const CRecipeBoxMenuItem&) const = default;
};

// One item of the shortcut bar's recipe-box group.
struct CRecipeBoxBarItem
{
    wxString caption;
    int image = 0; // index into the bar's image list

    bool operator==(const CRecipeBoxBarItem&) const = default;
};

// What the main window does when the data code changes what it shows. The data code calls these
// and never touches a window; the main window implements them, tests record them, and with no
// window nothing happens (CNoWindowHooks).
class IMainWindowHooks
{
public:
    virtual ~IMainWindowHooks() = default;

    // The window's title bar.
    virtual void SetTitle(const wxString& title) = 0;
    // The first pane of the status bar.
    virtual void SetStatusMessage(const wxString& text) = 0;

    // The result list: delete every row.
    virtual void ClearResultList() = 0;
    // Refill the result list from the open box with the results page's current filters.
    virtual void ApplyFilters() = 0;
    // Refill the result list with every recipe of the open box, last viewed first.
    virtual void ShowAllByRecency() = 0;
    // Select the result list's row of the recipe of the open box, alone (the row of that id listed
    // from another box is another recipe's); nothing when no row holds it.
    virtual void SelectResultRecipe(int recipeId) { (void)recipeId; }
    // The context's shopping list was changed from outside the shopping-list page: the page shows
    // the list item by item again, with its recipes list.
    virtual void ReloadShoppingList() {}
    // The meal plan was changed from outside the meal calendar page: the page saves its pending
    // day notes, marks the days again and shows the selected day anew.
    virtual void ShowSelectedMealPlanDay() {}
    // The result list holds this recipe of the open box alone, selected, and the normal layout
    // shows it beside the pages.
    virtual void ShowRecipeAloneInResults(int recipeId) { (void)recipeId; }
    // An import into the open box has ended: the window's ImportComplete command (252) shows the
    // box as it now is, as the results filter lists it, with its recipe count.
    virtual void ImportComplete() = 0;

    // Remove the menu items with these command ids from the File menu's "&Open Recipe Box" popup;
    // ids it does not hold are passed over.
    virtual void RemoveMenuItems(const std::vector<int>& commandIds) = 0;
    // Insert the items, in order, before the popup's "Download more!" item (command 32918).
    virtual void InsertRecipeBoxMenuItems(const std::vector<CRecipeBoxMenuItem>& items) = 0;
    // Make the shortcut bar's recipe-box group (the fifth, index 4) the open one and replace its
    // items by these.
    virtual void FillRecipeBoxGroup(const std::vector<CRecipeBoxBarItem>& items) = 0;

    // Fill every recipe view (edit page, notes, nutrition, web view) from the current recipe.
    virtual void ShowRecipe() = 0;
    // The same once the event being handled has ended: a store refused from inside a page's own
    // event (a cell editor closing) must not refill that page under it.
    virtual void ShowRecipeLater() { ShowRecipe(); }
    // What the user typed on the recipe pages and has not yet left is stored for the recipe they
    // show, before another recipe or box takes its place.
    virtual void StoreTypedText() {}
    // A recipe of the open box was stored with what its rows in the result list show (its title,
    // rating or card): they show it as the box holds it now.
    virtual void RecipeRowChanged(int recipeId) { (void)recipeId; }
    // The View tab's rendering of the current recipe is out of date: the tab renders the recipe
    // again when it is next selected.
    virtual void MarkRecipeViewStale() {}
    // Tell the user, without stopping them, that loading a recipe switched to another box.
    virtual void ShowChangingBoxNotice(const wxString& boxFile) = 0;
    // The ingredient master changed and the context's ingredient and department lists were read
    // again: the recipe editor's ingredient and measure boxes take them again.
    virtual void IngredientListsChanged() {}
    // The support database is another one now (the data folder changed) and the context's lists
    // were read from it: every page's lists take them, and the shopping list and the meal plan
    // are shown as it holds them.
    virtual void SupportDatabaseChanged() {}

    // The View tab's browser opens the address; with inRecipesView the Recipes view and its View
    // tab are shown first.
    virtual void NavigateWebView(const wxString& address, bool inRecipesView)
    {
        (void)address;
        (void)inRecipesView;
    }
    // The user's own program for the address: a web page in their browser, a "mailto:" address in
    // their mail program. A failure to start it is not reported.
    virtual void OpenInUserBrowser(const wxString& address) { (void)address; }
    // Plays one of the program's sounds (WaveResources.h).
    virtual void PlaySound(const wxString& name) { (void)name; }

    // End the program with this result once the current command has returned.
    virtual void EndProgram(int result) = 0;

    // The busy cursor; the calls nest.
    virtual void BeginBusyCursor() = 0;
    virtual void EndBusyCursor() = 0;

    // The settings were loaded or changed: what the windows show of them (the custom tags of the
    // results page's keyword menu) is built again.
    virtual void SettingsChanged() = 0;
};

// The hooks of a program without a main window: nothing is shown and nothing ends.
class CNoWindowHooks : public IMainWindowHooks
{
public:
    void SetTitle(const wxString&) override {}
    void SetStatusMessage(const wxString&) override {}
    void ClearResultList() override {}
    void ApplyFilters() override {}
    void ShowAllByRecency() override {}
    void ImportComplete() override {}
    void RemoveMenuItems(const std::vector<int>&) override {}
    void InsertRecipeBoxMenuItems(const std::vector<CRecipeBoxMenuItem>&) override {}
    void FillRecipeBoxGroup(const std::vector<CRecipeBoxBarItem>&) override {}
    void ShowRecipe() override {}
    void ShowChangingBoxNotice(const wxString&) override {}
    void EndProgram(int) override {}
    void BeginBusyCursor() override {}
    void EndBusyCursor() override {}
    void SettingsChanged() override {}
};

} // namespace panlark
