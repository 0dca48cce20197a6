#pragma once

#include "core/view/ResultListModel.h"
#include "core/view/ResultsFilter.h"

#include <wx/panel.h>

#include <functional>
#include <vector>

class CCoolBtn;
class CDBResultCtrl;
class wxImageList;
class wxStaticText;

namespace panlark
{
class IResultsPageOwner;
}

// The results pane: the filter and keyword buttons over the result list, and the count label under
// it. A click on a row's card marks or unmarks the recipe, a click elsewhere on a row makes it the
// current recipe, a double click shows it in the View tab, a click on a heading sorts the list. The
// buttons' captions are the filter; every filter command rebuilds the list from them.
class CResultsTabPage : public wxPanel
{
public:
    CResultsTabPage(wxWindow* parent, panlark::IResultsPageOwner& owner);

    CDBResultCtrl* GetList() const { return m_list; }
    CCoolBtn* GetFilterButton() const { return m_btnFilter; }
    CCoolBtn* GetKeywordButton() const { return m_btnKeyword; }
    const panlark::CResultsFilter& GetFilter() const { return m_filter; }

    // The cards of the list (the main window's shared 16 x 16 list, not owned) and the fonts of the
    // list and of the count label.
    void PrepareList(wxImageList* cards, const wxFont& listFont, const wxFont& countFont);

    // The count label: RecipeCountText for n in the wording of what the list holds.
    void SetRecipeCount(int count);
    void SetCountText(const wxString& text);
    wxString GetCountText() const;
    // The list holds the result of a search over every recipe box.
    void SetAllBoxes(bool allBoxes) { m_bAllBoxes = allBoxes; }
    bool IsAllBoxes() const { return m_bAllBoxes; }

    // Append every recipe of the open box, by title or most recently viewed first (the callers
    // clear the list when they want it fresh).
    void ShowAllByTitle();
    void ShowAllByRecency();
    // Rebuilds the list from the filter and keyword captions.
    void ApplyFilters();
    // The filter button names what the list holds when a command filled it otherwise ("New
    // Recipe": the new recipe alone), rather than a filter the list does not show; empty: the
    // filter's own caption again, as the next fill of the list has it. A click on the button then
    // lists by the filter.
    void SetListCaption(const wxString& caption);
    // Replaces the list with the recipes of the query, of the open box only.
    void ShowQuery(const panlark::RecipeListQuery& query);
    // Replaces the list with a search's recipes in the open box (the query built for whether the
    // box has the word index), beside the window while the box holds recipes pending for that
    // index (CDBResultCtrl::Search); `listed` hears the number of recipes found once they are
    // listed. A recipe shown that the search does not list then leaves the pages.
    void ShowSearch(const std::function<panlark::RecipeListQuery(bool indexed)>& query,
                    std::function<void(int rows)> listed = {});
    // Replaces the list with a search's recipes in every recipe box (panlark::SearchAllBoxes): the
    // start box is open afterwards. A recipe shown that the search does not list leaves the pages.
    void ShowAllBoxesSearch(const std::function<panlark::RecipeListQuery(bool indexed)>& query);
    // The quick find, modal, and the Find Recipes dialog, modeless at its kept place.
    void OpenSimpleFind();
    void OpenFindDialog();
    // Rebuilds the keyword menu's custom tags from the settings.
    void RefreshCustomKeywordMenu();

    // The Mark and Unmark commands on the selected rows. Returns 1.
    int SetMarkOnSelected(bool marked);
    std::vector<ResultRow> GetSelectedRows() const;

    // The list's clicks, as it reports them (see CDBResultCtrl::Handlers).
    void OnListClick(int row, int xInCell);
    void OnListDoubleClick(int row);
    void OnHeadingClick(int column);
    // A right click on a row: the row is made the one the menu's commands act on, then the menu
    // opens.
    void OnListContextMenu(int row);
    // The row is selected (alone, unless it already was among the selected rows) and its recipe is
    // the current recipe, shown on the recipe pages. False for no row, or when its recipe could not
    // be loaded (the user was told).
    bool PrepareContextMenuRow(int row);
    // A command of the buttons or their menus; false for any other.
    bool OnFilterCommand(int command);

private:
    // The list was filled or emptied: the count under it and the status bar's count follow.
    void OnRowsListed(int rows);
    // After a search: the pages show no recipe when the list does not hold the one they show
    // (what was typed for it stored first), so that they never show what the search left out.
    void ForgetRecipeNotListed();
    void BuildButtons();
    void ShowCaptions();
    void LayoutList();
    void PlayClickSound();

    panlark::IResultsPageOwner& m_owner;
    CDBResultCtrl* m_list = nullptr;
    CCoolBtn* m_btnFilter = nullptr;
    CCoolBtn* m_btnKeyword = nullptr;
    wxStaticText* m_count = nullptr;
    panlark::CResultsFilter m_filter;
    wxString m_listCaption;
    bool m_bAllBoxes = false;
};
