/*
 * Stands in for the main window in tests by logging each hook call as text and keeping the state
 * some of them set. The code under test calls the hooks; the test then reads the call log, or a
 * filtered part of it, and the kept state. No hook does window work, but the two that show the
 * current recipe can also note it in a context.
 */
#pragma once

#include "core/app/CurrentRecipeBox.h"
#include "core/app/MainWindowHooks.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace panlark::test
{

// Main-window hooks for tests: records every call in order ("SetTitle Panlark [ a.crb ]",
// "ShowRecipe" ...) and keeps what a window would show: the title, the status text, the box items
// of the "Open Recipe Box" popup and the shortcut bar's box group.
class CHookRecorder : public IMainWindowHooks
{
public:
    void SetTitle(const wxString& text) override
    {
        title = text;
        calls.push_back("SetTitle " + text);
    }
    void SetStatusMessage(const wxString& text) override
    {
        status = text;
        calls.push_back("SetStatusMessage " + text);
    }
    void ClearResultList() override { calls.push_back("ClearResultList"); }
    void ApplyFilters() override { calls.push_back("ApplyFilters"); }
    void ShowAllByRecency() override { calls.push_back("ShowAllByRecency"); }
    void ReloadShoppingList() override { calls.push_back("ReloadShoppingList"); }
    void ShowSelectedMealPlanDay() override { calls.push_back("ShowSelectedMealPlanDay"); }
    void SelectResultRecipe(int recipeId) override
    {
        calls.push_back(wxString::Format("SelectResultRecipe %d", recipeId));
    }
    void ShowRecipeAloneInResults(int recipeId) override
    {
        calls.push_back(wxString::Format("ShowRecipeAloneInResults %d", recipeId));
    }
    void ImportComplete() override { calls.push_back("ImportComplete"); }
    void RemoveMenuItems(const std::vector<int>& commandIds) override
    {
        // The ids are not logged; their effect shows in the menu, where items with a listed id go
        // and unknown ids change nothing.
        calls.push_back("RemoveMenuItems");
        std::erase_if(menu, [&](const CRecipeBoxMenuItem& item)
                      { return std::ranges::find(commandIds, item.commandId) != commandIds.end(); });
    }
    void InsertRecipeBoxMenuItems(const std::vector<CRecipeBoxMenuItem>& items) override
    {
        calls.push_back("InsertRecipeBoxMenuItems");
        // Items are added at the end, so a refill without a RemoveMenuItems before it leaves the
        // old ones in front.
        menu.insert(menu.end(), items.begin(), items.end());
    }
    void FillRecipeBoxGroup(const std::vector<CRecipeBoxBarItem>& items) override
    {
        calls.push_back("FillRecipeBoxGroup");
        // Unlike the menu, the group is replaced whole, so an empty list clears it.
        boxGroup = items;
    }
    void ShowRecipe() override
    {
        calls.push_back("ShowRecipe");
        if (pagesOf)
            NoteRecipeShown(*pagesOf);
    }
    void ShowRecipeLater() override
    {
        // Nothing is put off here: the recipe is noted during the call, so a test need not run
        // events first. The log still tells this hook from ShowRecipe.
        calls.push_back("ShowRecipeLater");
        if (pagesOf)
            NoteRecipeShown(*pagesOf);
    }
    void MarkRecipeViewStale() override { calls.push_back("MarkRecipeViewStale"); }
    void ShowChangingBoxNotice(const wxString& boxFile) override
    {
        calls.push_back("ShowChangingBoxNotice " + boxFile);
    }
    void IngredientListsChanged() override { calls.push_back("IngredientListsChanged"); }
    void SupportDatabaseChanged() override { calls.push_back("SupportDatabaseChanged"); }
    void NavigateWebView(const wxString& address, bool inRecipesView) override
    {
        // Both forms begin with "NavigateWebView"; searching for that with a trailing blank finds
        // only the calls outside the recipes view.
        calls.push_back((inRecipesView ? "NavigateWebView+view " : "NavigateWebView ") + address);
    }
    void OpenInUserBrowser(const wxString& address) override
    {
        calls.push_back("OpenInUserBrowser " + address);
    }
    void PlaySound(const wxString& name) override { calls.push_back("PlaySound " + name); }
    void EndProgram(int result) override
    {
        endResult = result;
        calls.push_back("EndProgram");
    }
    void BeginBusyCursor() override { calls.push_back("BeginBusyCursor"); }
    void EndBusyCursor() override { calls.push_back("EndBusyCursor"); }
    void SettingsChanged() override { calls.push_back("SettingsChanged"); }

    // The calls whose record begins with the text.
    std::vector<wxString> CallsStartingWith(const wxString& start) const
    {
        // The match is a plain prefix: "ShowRecipe" also finds "ShowRecipeLater" and
        // "ShowRecipeAloneInResults 5". Call order is kept, and no match gives an empty list.
        std::vector<wxString> found;
        for (const wxString& call : calls)
            if (call.StartsWith(start))
                found.push_back(call);
        return found;
    }

    std::vector<wxString> calls;
    wxString title;
    wxString status;
    std::vector<CRecipeBoxMenuItem> menu;
    std::vector<CRecipeBoxBarItem> boxGroup;
    // Empty until EndProgram is called, so an end with result 0 differs from no end at all.
    std::optional<int> endResult;
    // The context whose recipe pages the recorded window fills: ShowRecipe notes its current
    // recipe as the one shown, as the window does. None: nothing is noted.
    CAppContext* pagesOf = nullptr;
};

} // namespace panlark::test
