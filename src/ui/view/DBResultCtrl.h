#pragma once

#include "core/app/ViewNavigation.h"
#include "core/plan/RecipeDrop.h"
#include "core/view/ResultListModel.h"

#include <wx/dataview.h>
#include <wx/timer.h>

#include <functional>
#include <optional>
#include <vector>

class CRecipeDB;
class wxImageList;

namespace panlark
{
class IResultsPageOwner;
}

// The recipe result list: a row per recipe of the last queries, with its card, title and rating
// stars. The rows are kept by a CResultListModel; the control asks it for the rows it shows only,
// so that a box of 100,000 recipes lists at once. It answers the keyboard itself: Up and Down show
// the recipe of the row moved to, Delete runs the delete command, a letter or digit lists the
// recipes from that character on, Enter does nothing. Clicks, double clicks and heading clicks go
// to its page through the handlers it is given.
class CDBResultCtrl : public wxDataViewCtrl, public panlark::CRecipeRowList
{
public:
    // The columns: the card and title, and the stars.
    enum Column
    {
        TitleColumn = 0,
        RatingColumn = 1,
    };

    // What the list tells its page.
    struct Handlers
    {
        // A click on a row (not with Ctrl or Shift); x counts from the left edge of the row's
        // first cell.
        std::function<void(int row, int xInCell)> click;
        std::function<void(int row)> doubleClick;
        std::function<void(int column)> headingClick;
        // A right click on a row (-1: on no row).
        std::function<void(int row)> contextMenu;
        // A fill ended with this many rows in the list.
        std::function<void(int rows)> rowsListed;
        // A search runs beside the window: its rows come later (rowsListed).
        std::function<void()> searching;
        // A fill failed because the box could not be read (a full disk, a damaged box): the list
        // is as it was, and says nothing of the box's recipes.
        std::function<void()> boxNotRead;
        // A drag of the row begins: what it carries; none refuses the drag.
        std::function<std::optional<panlark::CDraggedRecipe>(int row)> beginDrag;
    };

    CDBResultCtrl(wxWindow* parent, wxWindowID id, panlark::IResultsPageOwner& owner);
    ~CDBResultCtrl() override;

    void SetHandlers(Handlers handlers) { m_handlers = std::move(handlers); }
    // The main window's shared 16 x 16 list: the cards are its images 0 to 13 (not owned).
    void SetCardImages(wxImageList* images);
    // Column widths for a list this wide: the stars 80, the title the rest.
    void SetColumnWidths(int width);

    // Appends the records of the query, run on the open box. 0; -1 after the message that it could
    // not be opened (the list unchanged). The recipe the pages show stays selected when the list
    // holds it.
    int Fill(const panlark::RecipeListQuery& query);
    // The same on another box (a search of every box), its records read at once; its rows remember
    // that box.
    int Fill(CRecipeDB& box, const panlark::RecipeListQuery& query);
    // Appends the records of a search of the open box: beside the window while the box holds
    // recipes pending for its word index (panlark::SearchBesideTheWindow), the page told that it
    // searches until they come, else as Fill. `listed` hears the list's number of rows once they
    // are there, unless the list is filled or emptied before.
    void Search(const panlark::RecipeListQuery& query, std::function<void(int rows)> listed = {});
    // Whether a search beside the window is under way.
    bool IsSearching() const { return m_model.Searching(); }
    // Deletes every row (the page is told the list holds none). Returns 0.
    int Clear();
    // Clear, then Fill (or Search, after a search) with the last query. Returns Fill's result.
    int Refill();
    // Whether a row of the list stands for the recipe of that box.
    bool HoldsRecipe(const wxString& boxFile, int recipeId) const
    {
        return m_model.FindRecipe(boxFile, recipeId) >= 0;
    }
    // Takes the rows of these recipes (their box and id) out of the list; the other rows stay,
    // from whichever box they came. The page is told how many the list holds.
    void RemoveRecipes(const std::vector<ResultRow>& rows);
    // Every row of the recipe (its id in that box file) shows the title. Returns 0.
    int SetRecipeTitle(const wxString& boxFile, int recipeId, const wxString& title);
    // The rows of that recipe of the open box show it as the box holds it now: its title, rating,
    // colour and mark.
    void ShowStoredRecipe(int recipeId);
    // Selects the first row of the recipe (its id in that box file), keeping the other selected
    // rows and the scroll position. 0; -1 when no row is the recipe's.
    int SelectRecipe(const wxString& boxFile, int recipeId);
    // The recipe the pages show is another one now, shown by another way than a click here: unless
    // it is among the selected rows, its row alone is selected and scrolled into view, or none is
    // selected when the list does not hold it.
    void ChooseShownRecipe();
    // Sorts the rows; the selected rows stay selected.
    void Sort(panlark::ResultSortOrder order);
    // The row shows the card of this image.
    void SetRowImage(int row, int image);
    // Several rows may be selected, or one only.
    void SetMultiSelect(bool multi);
    bool IsMultiSelect() const { return m_multiSelect; }

    int GetRowRecipeID(int row) const { return m_model.GetRowRecipeID(row); }
    ResultRow GetRow(int row) const { return m_model.GetRow(row); }
    // The selected rows, from the top.
    std::vector<int> GetSelectedRows() const;
    // The row of the selection mark (the current row); -1 when none.
    int GetCurrentRow() const;
    const panlark::CResultListModel& Model() const { return m_model; }
    wxDataViewItem ItemOfRow(int row) const;
    int RowOfItem(const wxDataViewItem& item) const;

    // The rows as Previous and Next step through them.
    int RowCount() const override { return m_model.RowCount(); }
    int FirstSelectedRow() const override;
    void DeselectAllRows() override { UnselectAll(); }
    void SelectRow(int row) override;
    void EnsureRowVisible(int row) override;
    int RecipeIdOfRow(int row) const override;
    wxString BoxFileOfRow(int row) const override;

    // A click on a cell as the renderers report it (null press: a key activated it).
    void OnCellActivated(const wxDataViewItem& item, int xInCell, const wxMouseEvent* press);

private:
    class CViewModel;

    void OnKeyDown(wxKeyEvent& event);
    void OnSelectionChanged(wxDataViewEvent& event);
    void ShowCurrentRowRecipe();
    // Runs the press's click once the button is up, unless a drag began meanwhile.
    void FinishPress(int row, int xInCell, bool second);
    void RunPendingPress();
    int Fill(CRecipeDB& box, const panlark::RecipeListQuery& query,
             panlark::CResultListModel::Reading reading);
    // While rows remain unread, reads a turn's share of them: the window is idle, and it is again
    // only once the input and drawing that came meanwhile are handled.
    void OnIdle(wxIdleEvent& event);
    // The rows of the search beside the window are read: the list shows them.
    void ShowSearched();
    // The list shows the model's rows again, keeping the selected rows (by their new positions).
    void RowsReplaced(const std::vector<int>& selected);
    // With no row selected, the row of the recipe the pages show (its box and id) is selected and
    // scrolled into view, when the list holds it.
    void SelectShownRecipe();
    // The row of the recipe the pages show; -1 when no recipe is shown or the list does not hold it.
    int ShownRecipeRow() const;
    // The rows on screen are drawn again from the model: the toolkit draws a row again only when
    // told that it changed.
    void RedrawRowsShown();

    panlark::IResultsPageOwner& m_owner;
    panlark::CResultListModel m_model;
    CViewModel* m_viewModel = nullptr; // reference-counted; the control keeps one reference
    wxImageList* m_cardImages = nullptr;
    Handlers m_handlers;
    bool m_multiSelect = true;
    // The last click, to tell the second click of a double click: when the toolkit stamped the
    // press (0: it did not), and when it was handled.
    long m_lastClickStamp = 0;
    wxLongLong m_lastClickTime = 0;
    wxPoint m_lastClickPoint;
    int m_lastClickRow = -1;
    // The press whose click waits for the button's release; a drag's start cancels it.
    std::function<void()> m_pendingPress;
    wxTimer m_pressTimer;
    bool m_pressDragged = false;
    // The rows below the first screen are read while the window is idle, until all are read or
    // the next fill, search or Clear.
    bool m_readingAhead = false;
    // The last fill was a search, and what hears of the search beside the window's rows.
    bool m_lastSearch = false;
    std::function<void(int rows)> m_listed;
};
