#pragma once

#include "controls/ShortcutBarModel.h"

#include <wx/frame.h>

#include <memory>
#include <vector>

class CButtonST;
class CShortcutBar;
class CTrueColorToolBar;
class wxBoxSizer;
class wxImageList;
class wxMenu;
class wxNotebook;
class wxPanel;

namespace panlark
{
class CRecipeRowList;
}

// The main window: menus, accelerators and toolbar from the command table, the shortcut bar down
// the left edge, the results pane (about a third of the width), the expand button, and the page
// area that shows the recipe tabs or the shopping-list, meal-calendar or nutrient-editor page.
// The user collapses the results pane (the expanded layout) with the expand button or Ctrl+W.
class CLarderonDlg : public wxFrame
{
public:
    // The recipe tabs, in order.
    enum RecipeTab
    {
        TabView = 0,
        TabEdit = 1,
        TabNotes = 2,
        TabNutrition = 3,
    };

    // Builds the whole window (image lists, status bar, toolbar, tabs, pages, an empty shortcut
    // bar), selects the Recipes view and marks the initialisation complete.
    CLarderonDlg();
    ~CLarderonDlg() override;

    // ---- command map ----
    // Greys the items the command table marks greyed ("&Mark Recipe").
    void DisableMarkRecipeMenu();
    // The recipe context menu for the results page to pop up with this window as owner.
    std::unique_ptr<wxMenu> CreateRecipeContextMenu() const;
    // The "&Open Recipe Box" popup, where the box items (6000 + i) go before "Download more!".
    wxMenu* GetOpenRecipeBoxMenu() const { return m_pOpenBoxMenu; }

    // ---- layout, status bar and toolbar ----
    void LayoutControls();
    void ToggleWebViewSize();
    // true gives the normal layout, false the expanded one.
    void ShowResultsPane(bool show);
    bool IsResultsPaneShown() const { return m_bResultsPaneShown; }
    // The page area in client coordinates.
    void GetPageRect(wxRect* rect) const;
    using wxFrame::SetStatusText;
    void SetStatusText(int pane, const wxString& text);
    void SetStatusMessage(const wxString& text);
    wxImageList* GetSmallImages() const { return m_pSmallImages.get(); }
    wxImageList* GetLargeImages() const { return m_pLargeImages.get(); }
    wxImageList* GetTabImages() const { return m_pTabImages.get(); }

    // ---- shortcut bar and views ----
    // Fills the bar's groups: the cuisines and main ingredients of the open box and the box files.
    void BuildShortcutBar(const panlark::ShortcutBarContent& content);
    // A click on an item, as the bar reports it; also the path of SelectView.
    void OnShortcutBarItemClick(int group, int item);
    void OnShortcutBarRightClick(int group, int item);
    // 1 Recipes, 2 Shopping, 3 Calendar, 4 Nutrients, 5 Web, 6 Cuisines, 7 M. Ingred, else 0.
    int GetCurrentView() const;
    // Shows view 1 to 4 as a click on its "Views" item would; other numbers do nothing. Returns 0.
    int SelectView(int view);
    // The recipe tab to show (0 View, 1 Edit, 2 Notes/Tags, 3 Nutrition).
    void ShowRecipeTab(int tab);
    // The result list that Previous and Next step through (the results page sets it).
    void SetResultRows(panlark::CRecipeRowList* rows) { m_pResultRows = rows; }
    // The settings' ShopListTip: 1 once the grocery tip was shown.
    int GetShopListTip() const { return m_nShopListTip; }
    void SetShopListTip(int value) { m_nShopListTip = value; }
    // The menu a right click on an "R.Boxes" item pops up.
    std::unique_ptr<wxMenu> CreateRecipeBoxContextMenu(const wxString& boxName) const;
    // The box name the R.Boxes menu acts on.
    const wxString& GetContextBoxName() const { return m_strContextBoxName; }

    // ---- windows of the frame, for the pages and the tests ----
    CShortcutBar* GetShortcutBar() const { return m_shortcutBar; }
    wxWindow* GetResultsPage() const { return m_pResultsPage; }
    wxNotebook* GetRecipeTabs() const { return m_tabRecipe; }
    CButtonST* GetExpandButton() const { return m_btnExpand; }
    CTrueColorToolBar* GetMainToolBar() const { return m_toolBar; }
    wxWindow* GetShoppingPage() const { return m_pShoppingPage; }
    wxWindow* GetCalendarPage() const { return m_pCalendarPage; }
    wxWindow* GetNutrientEditPage() const { return m_pNutrientEditPage; }
    wxWindow* GetWebViewPage() const { return m_pWebViewPage; }
    wxWindow* GetRecipeEditPage() const { return m_pRecipeEditPage; }
    wxWindow* GetNotesPage() const { return m_pNotesPage; }
    wxWindow* GetNutritionPage() const { return m_pNutritionPage; }

    // ---- command handlers ----
    void OnViewRecipes();
    void OnViewShoppingList();
    void OnViewMealCalendar();
    void OnViewNutrients();
    void OnExpandButton();
    void OnExpandContractWebView();
    void OnPreviousRecipe();
    void OnNextRecipe();
    void OnNewRecipeBox();
    void OnRenameRecipeBox();
    void OnDeleteRecipeBox();
    void OnExit();
    void OnRecipeTabChange();

protected:
    wxToolBar* OnCreateToolBar(long style, wxWindowID id, const wxString& name) override;

private:
    // The pages a view puts in the page area.
    enum class Page
    {
        RecipeTabs,
        Shopping,
        Calendar,
        Nutrients,
    };

    void CreateMenuBar();
    void CreateAccelerators();
    void CreateImageLists();
    void CreateStatusBar();
    void CreateToolBar();
    void InitRecipeTabs();
    void CreatePages();
    void BindCommands();

    // The recipe layout that the "Views" items Recipes and Web and the other groups share.
    void ShowRecipeLayout();
    void ShowPage(Page page);
    void ShowResultsPageWindow(bool show);
    void ShowGroceryTip();

    // Operations of the parts that later work fills in; here they do nothing.
    void FillResultList(const panlark::RecipeListQuery& query);
    void OpenRecipeBoxFromBar(const wxString& path);
    void NavigateWebView(const wxString& url);
    void ShowResultRowRecipe(int row);
    void CreateNewRecipeBox(const wxString& name);
    void RenameRecipeBox(const wxString& oldName, const wxString& newName);
    void SetResultListMultiSelect(bool multi);

    CShortcutBar* m_shortcutBar = nullptr;
    wxRect m_rcBar;
    wxRect m_rcList;
    wxRect m_rcPage;
    wxPanel* m_client = nullptr;
    wxBoxSizer* m_clientSizer = nullptr;
    wxWindow* m_pResultsPage = nullptr;
    wxPanel* m_pageArea = nullptr;
    wxNotebook* m_tabRecipe = nullptr;
    wxWindow* m_pRecipeEditPage = nullptr;
    wxWindow* m_pNotesPage = nullptr;
    wxWindow* m_pNutritionPage = nullptr;
    wxWindow* m_pWebViewPage = nullptr;
    wxWindow* m_pShoppingPage = nullptr;
    wxWindow* m_pCalendarPage = nullptr;
    wxWindow* m_pNutrientEditPage = nullptr;
    CButtonST* m_btnExpand = nullptr;
    bool m_bResultsPaneShown = true;
    // The results page was hidden by the Nutrients view (not merely collapsed).
    bool m_bResultsPageHidden = false;
    bool m_bExpandButtonShown = true;
    bool m_bInitDone = false;
    Page m_page = Page::RecipeTabs;
    CTrueColorToolBar* m_toolBar = nullptr;
    std::unique_ptr<wxImageList> m_pSmallImages;
    std::unique_ptr<wxImageList> m_pLargeImages;
    std::unique_ptr<wxImageList> m_pTabImages;
    wxMenu* m_pOpenBoxMenu = nullptr;

    std::vector<wxString> m_recipeBoxFiles;
    panlark::CRecipeRowList* m_pResultRows = nullptr;
    int m_nShopListTip = 0;
    wxString m_strContextBoxName;
};
