#pragma once

#include "core/app/AppContext.h"
#include "core/app/CmdLineArgs.h"
#include "core/app/MainWindowHooks.h"
#include "core/app/ShutdownSequence.h"
#include "core/app/StartupSequence.h"
#include "core/controls/BrowserRules.h"
#include "core/controls/ShortcutBarModel.h"
#include "core/exchange/CopyRecipeText.h"
#include "ui/app/HtmlHelp.h"
#include "ui/controls/XInfoTip.h"
#include "ui/exchange/WxTransferPump.h"
#include "ui/settings/LibsecretStore.h"
#include "ui/view/WxPictureInfo.h"

#include <wx/font.h>
#include <wx/frame.h>
#include <wx/weakref.h>

#include <deque>
#include <memory>
#include <vector>

class CButtonST;
class CRunningCopyListener;
class CRecipe;
class CRecipeDragDrop;
class CRecipeTabNotes;
class CRecipeTabNutrition;
class CResultsTabPage;
struct ResultRow;
class CShortcutBar;
class CTabEditNutrients;
class CTabRecipeMain;
class CTabPlan;
class CTabShoppingList;
class CSplashScreenEx;
class CTabWebView;
class CTrueColorToolBar;
class wxBoxSizer;
class wxImageList;
class wxMenu;
class wxMenuItem;
class wxNotebook;
class wxPanel;

namespace panlark
{
class CDataFolderClaim;
class CRecipeRowList;
struct CSearchCriteria;
struct CSelectedRecipe;
} // namespace panlark

// The main window: menus, accelerators and toolbar from the command table, the shortcut bar down
// the left edge, the results pane (about a third of the width), the expand button, and the page
// area that shows the recipe tabs or the shopping-list, meal-calendar or nutrient-editor page.
// The user collapses the results pane (the expanded layout) with the expand button or Ctrl+W.
//
// It owns the program's data (its context: settings, the open recipe box, the support database,
// the current recipe, the shopping list, the lists and flags the other parts share) and is the
// context's hooks. The constructor builds the window hidden; OnInitDialog runs the start-up and
// shows it. Every way out of the running program goes through OnClose and its closing sequence.
class CLarderonDlg : public wxFrame,
                     public panlark::IMainWindowHooks,
                     public panlark::IApplicationLinkTarget,
                     private panlark::IStartupWindow,
                     private panlark::IShutdownWindow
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

    // How much of the window the constructor builds.
    enum class Build
    {
        // Everything: image lists, status bar, toolbar, tabs, pages, an empty shortcut bar.
        Whole,
        // The frame, its menus and accelerators; start-up builds the rest behind the splash
        // screen, so that the splash shows as soon as the start box is open.
        BehindSplash,
    };

    // Builds the window, hidden. Nothing is loaded or opened.
    explicit CLarderonDlg(Build build = Build::Whole);
    ~CLarderonDlg() override;

    // ---- start-up and closing ----
    // The files the command line named; start-up opens or imports them.
    void SetCommandLineFiles(const panlark::CCommandLineFiles& files);
    // The program file beside which the first start looks for the skeleton data folder; the
    // running program's when not set.
    void SetProgramPath(const wxString& path)
    {
        m_context.SetProgramPath(path);
        m_help.SetProgramPath(path);
    }
    // Runs the start-up: settings, start box, splash screen, support database, lists, start-up
    // import, update question, then shows the window maximised. False when start-up ended the
    // program (GetEndResult then holds the result); the window is then to be destroyed unshown.
    bool OnInitDialog();
    int GetEndResult() const { return m_nEndResult; }
    // The initialisation is complete; the layout works only from then on.
    bool IsInitDone() const { return m_bInitDone; }
    // The closing sequence (once), then the window goes. Closing cannot be vetoed; asked for during
    // a web transfer, it waits until the transfers running have been abandoned.
    void OnClose(wxCloseEvent& event);
    CAppContext& GetContext() { return m_context; }
    // Stops a running import at its next recipe.
    void CancelImport() { m_context.WindowState().m_bImportCancelled = true; }
    // The shared fonts: lists and grids, the pages' small texts, the grids' cell editors.
    const wxFont& GetGridFont() const { return m_fontGrid; }
    const wxFont& GetSmallFont() const { return m_fontSmall; }
    const wxFont& GetCellEditFont() const { return m_fontCellEdit; }
    // The splash screen while start-up runs; null afterwards.
    CSplashScreenEx* GetSplashScreen() const { return m_pSplash.get(); }

    // ---- the context's hooks ----
    void SetTitle(const wxString& title) override;
    void ClearResultList() override;
    void ApplyFilters() override;
    void ShowAllByRecency() override;
    void SelectResultRecipe(int recipeId) override;
    void ReloadShoppingList() override;
    void ShowSelectedMealPlanDay() override;
    void ShowRecipeAloneInResults(int recipeId) override;
    void ImportComplete() override;
    void RemoveMenuItems(const std::vector<int>& commandIds) override;
    void InsertRecipeBoxMenuItems(const std::vector<panlark::CRecipeBoxMenuItem>& items) override;
    void FillRecipeBoxGroup(const std::vector<panlark::CRecipeBoxBarItem>& items) override;
    void ShowRecipe() override;
    void ShowRecipeLater() override;
    void StoreTypedText() override;
    void RecipeRowChanged(int recipeId) override;
    void MarkRecipeViewStale() override;
    void ShowChangingBoxNotice(const wxString& boxFile) override;
    void IngredientListsChanged() override;
    void SupportDatabaseChanged() override;
    void NavigateWebView(const wxString& address, bool inRecipesView) override;
    void OpenInUserBrowser(const wxString& address) override;
    // During start-up, start-up ends with this result; afterwards the program closes through the
    // closing sequence once the current command has returned.
    void EndProgram(int result) override;
    void BeginBusyCursor() override;
    void EndBusyCursor() override;
    // The keyword menu takes the custom tags again.
    void SettingsChanged() override;

    // ---- command map ----
    // Greys the items the command table marks greyed ("&Mark Recipe").
    void DisableMarkRecipeMenu() override;
    // The recipe context menu for the results page to pop up with this window as owner.
    std::unique_ptr<wxMenu> CreateRecipeContextMenu() const;
    // The recipe context menu as a right click on a row opens it: "@Try Soon!" checked when the
    // current recipe has that tag, the custom tags in "Add Tag" before "Customize...".
    std::unique_ptr<wxMenu> PrepareRecipeContextMenu();
    void ShowRecipeContextMenu();
    // The "&Open Recipe Box" popup, where the box items (6000 + i) go before "Download more!".
    wxMenu* GetOpenRecipeBoxMenu() const { return m_pOpenBoxMenu; }

    // ---- layout, status bar and toolbar ----
    void LayoutControls();
    // Keys go to the accelerator table through the control that has the keyboard focus, before the
    // control sees them; with the focus nowhere (its control hidden with the view it was in) the
    // toolkit would hand them to the mnemonics of the buttons shown first (Alt+A to "&Add"). While
    // the window is the active one, a focus that is not on a control shown goes to the view shown.
    void KeepKeyboardFocusShown();
    void ToggleWebViewSize();
    // true gives the normal layout, false the expanded one.
    void ShowResultsPane(bool show);
    bool IsResultsPaneShown() const { return m_bResultsPaneShown; }
    // The page area in client coordinates.
    void GetPageRect(wxRect* rect) const;
    using wxFrame::SetStatusText;
    void SetStatusText(int pane, const wxString& text);
    void SetStatusMessage(const wxString& text) override;
    // The word index's progress in the status bar while it is built beside the window.
    void ShowIndexProgress();
    wxImageList* GetSmallImages() const { return m_pSmallImages.get(); }
    wxImageList* GetLargeImages() const { return m_pLargeImages.get(); }
    wxImageList* GetTabImages() const { return m_pTabImages.get(); }

    // ---- shortcut bar and views ----
    // Fills the bar's groups: the cuisines and main ingredients of the open box and the box files.
    void BuildShortcutBar(const panlark::ShortcutBarContent& content);
    // The same from the open box and the context's box files.
    void BuildShortcutBar() override;
    // A click on an item, as the bar reports it; also the path of SelectView.
    void OnShortcutBarItemClick(int group, int item);
    void OnShortcutBarRightClick(int group, int item);
    // 1 Recipes, 2 Shopping, 3 Calendar, 4 Nutrients, 5 Web, 6 Cuisines, 7 M. Ingred, else 0.
    int GetCurrentView() const;
    // Shows view 1 to 4 as a click on its "Views" item would; other numbers do nothing. Returns 0.
    int SelectView(int view);
    // The recipe tab to show (0 View, 1 Edit, 2 Notes/Tags, 3 Nutrition): selects it and readies
    // its page (the View tab renders the recipe again when its rendering is out of date). Every
    // tab takes the meal calendar's place; the Edit and Notes/Tags tabs also the shopping list's,
    // which the View tab leaves in front.
    void ShowRecipeTab(int tab) override;
    // The page for the tab control's selection in the arrangement of three tabs: 0 the editor,
    // 1 the notes, 2 the nutrition (computed first); any other selection does nothing.
    void ShowRecipePageForSelection();
    // The result list that Previous and Next step through (the results page sets it).
    void SetResultRows(panlark::CRecipeRowList* rows) { m_pResultRows = rows; }
    // Shows the Recipes view with its first recipe tab.
    void SelectRecipesView() override;
    // The end of the start-up: the layout starts working and the window is shown maximised.
    void FinishInitialisation() override;
    // An end asked for while start-up runs: a close of the window, or a stop from outside heard
    // while a message was shown.
    bool IsEndRequested() const override;
    // The settings' ShopListTip: 1 once the grocery tip was shown.
    int GetShopListTip() { return m_context.Settings().ShopListTip; }
    // The menu a right click on an "R.Boxes" item pops up.
    std::unique_ptr<wxMenu> CreateRecipeBoxContextMenu(const wxString& boxName) const;
    // The box name the R.Boxes menu acts on.
    const wxString& GetContextBoxName() const { return m_strContextBoxName; }
    // The R.Boxes item the box menu acts on (a right click takes it); false when there is none.
    bool SelectContextBox(int item);

    // ---- windows of the frame, for the pages and the tests ----
    CShortcutBar* GetShortcutBar() const { return m_shortcutBar; }
    wxWindow* GetResultsPage() const { return m_pResultsPage; }
    wxNotebook* GetRecipeTabs() const { return m_tabRecipe; }
    CButtonST* GetExpandButton() const { return m_btnExpand; }
    CTrueColorToolBar* GetMainToolBar() const { return m_toolBar; }
    wxWindow* GetShoppingPage() const { return m_pShoppingPage; }
    CTabShoppingList* GetShoppingTab() const { return m_pShopping; }
    wxWindow* GetCalendarPage() const { return m_pCalendarPage; }
    CTabPlan* GetPlanTab() const { return m_pTabPlan; }
    // Recipes dragged from the result list and the windows that take them.
    CRecipeDragDrop& GetRecipeDrag() { return *m_pRecipeDrag; }
    wxWindow* GetNutrientEditPage() const { return m_pNutrientEditPage; }
    CTabEditNutrients* GetNutrientsTab() const { return m_pNutrients; }
    wxWindow* GetWebViewPage() const { return m_pWebViewPage; }
    wxWindow* GetRecipeEditPage() const { return m_pRecipeEditPage; }
    CTabRecipeMain* GetRecipeEditTab() const { return m_pRecipeEdit; }
    // The recipe tab control.
    wxNotebook* GetRecipeTabControl() const { return m_tabRecipe; }
    wxWindow* GetNotesPage() const { return m_pNotesPage; }
    wxWindow* GetNutritionPage() const { return m_pNutritionPage; }
    CRecipeTabNotes* GetNotesTab() const { return m_pNotes; }
    CRecipeTabNutrition* GetNutritionTab() const { return m_pNutrition; }

    // ---- the current recipe: loading and showing ----
    // Loads a recipe of any box into the current recipe (switching boxes, with the notice when
    // showTip is set); 0, or -1 when it cannot be read (the current recipe then as it was). The
    // caller shows it with ShowRecipe.
    int LoadRecipe(int recipeId, const wxString& boxFile, bool showTip);
    // The same into any record, with a message box before a box switch when showMessage is set.
    int LoadRecipeInto(int recipeId, const wxString& boxFile, bool showMessage, CRecipe& target);
    // The recipe pages show the current recipe, as ShowRecipe, but the meal calendar stays where it
    // is shown: a drag from the list begins, to be dropped on it.
    void ShowRecipeKeepingCalendar();
    // Loads and shows the recipe of a result-list row unless it is the current one. Returns 0.
    int ShowResultRowRecipe(int row);
    // The current recipe's id, -1 when none is loaded.
    int GetCurrentRecipeID();
    // Reads the recipe's lines again and clears its nutrition totals; the Nutrition tab shows the
    // weight line and the log of the lines read.
    void ReloadIngredientLines(CRecipe& recipe);
    // The Nutrition tab shows the recipe's weight line and its figures.
    void ShowNutritionWeightLine(CRecipe& recipe);
    // The older way of filling the recipe pages: the recipe row read into the current recipe
    // (without its lines), the editor's grid and fields filled, the notes and nutrition pages'
    // titles and the picture's name, the recipe id set last. Nothing calls it.
    void DisplayRecipe(int recipeId);
    // Runs each line of a file of the data folder's Data folder as a statement on the support
    // database (panlark::RunSqlFile): 0 when it ran or could not be opened, -1 when it was empty.
    int RunSqlFile(const wxString& fileName);
    // The editor's ingredient grid gets its six columns, with the widths of the settings.
    void SetupIngredientGridColumns();
    // The New Recipe command (32786, the toolbar's "New"): the Recipes view, the new-recipe
    // dialog, the new recipe stored and shown alone in the result list and on the Edit tab, the
    // focus in the entry row (panlark::CNewRecipeCommand). The dialog proposes the name given
    // (a title typed with no recipe shown), else its own.
    void OnNewRecipe(const wxString& proposedName = wxString());
    // Asks for the current recipe's new yield (its own yield and unit shown) and stores the
    // multiple. 0 when the user confirmed a new yield and it was stored, -1 otherwise. The pages
    // show the new yield; the meal calendar, where a recipe dropped on it is resized, stays.
    int ScaleCurrentRecipe();
    // The Resize command (Ctrl+Z): the editor's scale command for the recipe shown.
    void OnResizeRecipe();
    // The View tab's page and the window's balloon tip.
    CTabWebView* GetWebView() const { return m_pWebView; }
    CXInfoTip& GetInfoTip() { return m_tip; }
    // The browser began to load a page: its tab is selected (without the tab-change handling) and
    // the recipe tabs take the place of the meal calendar.
    void ShowWebViewForDownload();
    // What the recipe pages' application links ask for: the recipes of a main ingredient, cuisine
    // or tag (a LIKE pattern on one of those columns), or one recipe by its id (digits alone);
    // anything else lists nothing.
    void FindByColumnLike(const wxString& column, const wxString& pattern) override;
    void FindByColumnEquals(const wxString& column, const wxString& value) override;

    // ---- finding recipes (panlark::RecipeSearch.h) ----
    // Command 251 (Ctrl+F, Ctrl+F5): the quick find.
    void OnFindRecipes();
    // Shows the results page (2) when it is collapsed. Returns 0.
    int ShowResultsPage(int page);
    // The Find Recipes dialog's searches: in the open box (`listed` hears how many recipes it
    // listed, once they are: CResultsTabPage::ShowSearch), and in every box (the start box is open
    // afterwards). Both show the results page.
    void FindRecipes(const panlark::CSearchCriteria& criteria, std::function<void(int rows)> listed = {});
    void FindRecipesInAllBoxes(const panlark::CSearchCriteria& criteria);
    // Empties the list and sends the criteria to the recipe web site's advanced search.
    void FindRecipesByIngredientText(const panlark::CSearchCriteria& criteria);
    void FindByTitle(const wxString& title, bool beginsWith);
    void ShowMarkedRecipes();
    void OpenCategoryEditor() override;
    // The rating dialog for the current recipe, without a parent. Returns as it closes.
    void OpenRatingDialog() override;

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
    void OnOpenRecipeBox();
    void OnOpenRecipeBoxMenuItem(int command);
    void OnRenameRecipeBox();
    void OnDeleteRecipeBox();
    void OnExit();
    void OnRecipeTabChange();
    // Command 32932 (Tools): the unit converter, modal and without a parent (the common-units
    // dialog's buttons run it too).
    void OnUnitConverter();
    // ---- the recipe web site (panlark::CWebCommands) ----
    // "Post Recipe": the final check when the recipe needs it, then the posting page.
    void OnPostRecipe();
    void OnPublishToWebSite();
    void OnPostGroceryList();
    void OnFindRecipeOnWebSite();
    void OnUnlinkRecipe();
    void OnRecipeArchive();
    void OnLeftoverWizard();
    void OnDownloadMore();
    void OnDownloadBonusBoxes();
    void OnCheckForUpdates();
    void OnTellAFriend();
    void OnTellAFriendMenu();
    void OnSupportCenter();
    void OnSupportPage();
    // "Rate recipe": the View tab's rating (an importable page's recipe is imported first).
    void OnRateRecipe();

    // ---- the results page: the result list, its filters and the commands on its rows ----
    CResultsTabPage* GetResultsTabPage() const { return m_pResults; }
    // The selected rows of the result list as the copy and move commands take them.
    std::vector<panlark::CSelectedRecipe> GetSelectedRecipes() const;
    void DeleteSelectedRecipes();
    void SetMarkOnSelected(bool mark);
    // A tag command (a fixed or custom tag of "Add Tag", or "@Try Soon!") on the selected rows.
    void OnTagCommand(int command);
    void OnUnmarkAllRecipes();
    // Every row of the result list; in a text box, its whole text.
    void OnSelectAll();
    void OnEliminateDuplicates();
    // The Utilities page's "Eliminate duplicate ingredient lines / linkings".
    void EliminateDuplicateLinks();
    // The meal calendar's and the shopping list's way to a recipe: its box opened, every recipe of
    // the box listed by recency, the recipe's row selected and the recipe shown. A recipe deleted
    // since is not looked for: the view stays, and another recipe of its id is not opened instead.
    void OpenListedRecipe(int recipeId, const wxString& boxFile);
    // The Edit Categories dialog (command 170).
    void OnEditCategories();
    void OnCopyRecipesToBox();
    void OnMoveRecipesToBox();
    void OnImportMealMaster();
    void OnImportMasterCook();
    void OnImportMasterCookXml();
    // Command 32836: recipes ticked in another box's list are copied into the open box, and the
    // result list then shows the box by recency.
    void OnImportFromRecipeBox();
    // Command 32848: the message about the site's Cook'n tool, whose page the web view then opens.
    void OnImportCookn();
    // Commands 237 and 32851: the screen import window.
    void OnScreenImport();
    void OnImportFromClipboard();
    void OnImportRecipeFile();
    // Command 252, at the end of an import: the window comes to the top and lists every recipe of
    // the box, the newest first, with its recipe count.
    void OnImportComplete();
    void OnBackup();
    // The selected rows' recipes as text blocks on the clipboard.
    void OnCopyRecipeText();
    // ---- publishing the selected recipes (panlark::CHtmlPublishing, CPublishToMobileDlg) ----
    void PublishToHtml();
    void OnPublishToHtml();
    void OnPublishToMobile();
    void OnPublishToMobileContext();
    // Commands 1058 and 32814, which nothing of the window issues: the Pocket PC transfer.
    void PublishToPocketPC();
    // Email Recipe (the toolbar's button, Ctrl+E) and the result list's "&Send via email": the
    // compose dialog once the mail settings are filled in, then the selected recipes sent.
    void OnEmailRecipe();
    void OnSendViaEmail();
    // The e-mail options dialog (command 218).
    void OnEmailOptions();
    // Tools > Options (command 217): the options sheet, open at the page made active before
    // (General unless a command chose another). OK writes its pages back into the settings.
    void OnOptions();
    // "Customize..." of Add Tag (command 32921) and of the keyword button: the options sheet at
    // its "My Custom Tags" page.
    void OnCustomizeTags();
    // Sends the selected rows' recipes, one message each, to the recipients and the copies.
    // settled: as CRecipeMailing::SendRecipesByMail keeps it, for a Send again after a failure.
    // Whether every row is now settled.
    bool SendRecipesByMail(const wxString& messageText, const wxString& recipients, const wxString& subject,
                           const wxString& cc = wxString(), std::vector<bool>* settled = nullptr);
    // The selected rows' recipes in one message (a way of sending no command takes).
    void SendRecipesBySmtp(const wxString& messageText, const wxString& recipients, const wxString& subject);
    // Sending through the desktop's mail client, which this platform lacks: it says so.
    void SendSampleMapiMail();
    // Commands 151 and 242: the print preview, modal.
    void OnPrint();
    // The recipes of the result list's selected rows, each rendered by CRecipe::ToHtml with these
    // arguments (panlark::RenderSelectedRecipes).
    wxString RenderSelectedRecipes(int layout, bool withNutrition, int spare, int style, bool links,
                                   const wxString& folder, bool copyPictures, bool published, bool forPosting,
                                   bool embedXml);
    // Whether the shopping-list page shows the combined list.
    bool IsShoppingListCombined() const;
    // Commands 32832, 32834 and 231: the shopping list saved to a file, a file opened into it, the
    // selected recipes' ingredients added to it.
    void OnSaveShoppingList();
    void OnOpenShoppingList();
    void OnAddRecipeToShoppingList();
    // The ingredient master changed: the recipe editor's lists offer its names again.
    void RefreshIngredientLists();
    // Commands 32821, 32922, 32801 and 32825: clearing a range of the plan, a shopping list from
    // the plan, and the selected recipes added to the calendar one dialog each.
    void OnClearMealPlan();
    void OnMakeShoppingListFromPlan();
    void OnAddRecipeToCalendar();

    // ---- help, the about box, the recipe-box information and the text size ----
    // Help > About...: the about box, without a parent.
    void OnAbout();
    // View > Recipe Box Information: the information dialog with the next tip.
    void OnRecipeBoxInformation();
    // F1 and the help command: the help book at its contents; Help > Index...: at its index; the
    // search command: its pages searched for "recipe".
    void OnHelpContents();
    void OnHelpIndex();
    void OnHelpSearch();
    // A topic of the help book (panlark::kFindRecipesHelpTopic ...): what the dialogs' "&Help"
    // buttons open.
    void ShowHelpTopic(const wxString& topic);
    const CHtmlHelp& GetHelp() const { return m_help; }
    // View > Text Size: the recipe browser's text size; Smallest is Smaller.
    void OnTextSizeLargest();
    void OnTextSizeLarger();
    void OnTextSizeMedium();
    void OnTextSizeSmaller();

    // The box file the R.Boxes menu acts on ("" when the right-clicked item has none).
    const wxString& GetContextBoxPath() const { return m_strContextBoxPath; }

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
    // ShowRecipe; the meal calendar gives way to the recipe tabs when leaveCalendar is set.
    void ShowRecipePages(bool leaveCalendar);
    void ShowResultsPageWindow(bool show);
    void ShowGroceryTip();

    // ---- the steps of start-up and closing that make or fill windows ----
    bool ClaimDataFolder(const wxString& dataFolder) override;
    // Tells the user why this start cannot run on the data folder nor hand its file (if any) to the
    // copy that does: a copy of another session or another user runs there, or another user's lock
    // cannot be tested.
    void TellRunningElsewhere(const wxString& dataFolder, const wxString& file);
    // A file handed over by a later start: the window comes to the front, and the file is opened
    // once the window is free (HandOverIfFree).
    void TakeHandedOverFile(const wxString& text);
    // Opens the first file handed over when nothing else runs: start-up done, no dialog open, no
    // command in progress. True when it opened one.
    bool HandOverIfFree();
    void ShowSplashScreen(const wxString& versionText) override;
    void SetSplashText(const wxString& text) override;
    void HideSplashScreen() override;
    // Lets the splash screen draw while start-up holds the event loop back.
    void YieldToSplash();
    void BuildBars() override;
    // The bars, tabs and pages, once.
    void BuildPages();
    // The commands of the bars' and pages' own controls.
    void BindPageCommands();
    void PreparePages() override;
    void PlaySound(const wxString& name) override;
    void ShowRecipeList() override;
    void ShowInfoDialog() override;
    void OpenShoppingListFile(const wxString& path) override;
    void ShowWelcomePage() override;
    void PrepareOptionsSheet() override;
    void CheckForUpdates() override;
    void SaveDayNotesIfChanged() override;
    void SaveNutrientEntryIfChanged() override;
    void SaveShoppingList(const wxString& namedFile) override;

    // The View tab's browser opens the address, whatever view is shown.
    void NavigateWebView(const wxString& url);

    // The New Recipe command's view of the window.
    class CNewRecipeLink;

    // ---- the results page ----
    class CResultsPageLink;
    void CreateResultsPage();
    void BindResultCommands();
    void FillResultList(const panlark::RecipeListQuery& query);
    void ShowAllByTitle();
    void SetResultListMultiSelect(bool multi);
    // Loads the recipe of one of the rows into a record (panlark::CSelectedRecipeLoader); the rows
    // must outlive it.
    panlark::CSelectedRecipeLoader SelectedRowLoader(const std::vector<ResultRow>& rows);
    // The options sheet opened at the page of that index, the General page then made the one
    // to open next.
    void OnOptionsAtPage(int page);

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
    CTabEditNutrients* m_pNutrients = nullptr;
    CTabRecipeMain* m_pRecipeEdit = nullptr;
    CTabShoppingList* m_pShopping = nullptr;
    CTabPlan* m_pTabPlan = nullptr;
    std::unique_ptr<CRecipeDragDrop> m_pRecipeDrag;
    CButtonST* m_btnExpand = nullptr;
    bool m_bResultsPaneShown = true;
    // The results page was hidden by the Nutrients view (not merely collapsed).
    bool m_bResultsPageHidden = false;
    bool m_bExpandButtonShown = true;
    bool m_bInitDone = false;
    Page m_page = Page::RecipeTabs;
    // Showing a recipe leaves the meal calendar shown (a recipe dropped on it is being resized).
    bool m_bKeepCalendar = false;
    CTrueColorToolBar* m_toolBar = nullptr;
    std::unique_ptr<wxImageList> m_pSmallImages;
    std::unique_ptr<wxImageList> m_pLargeImages;
    std::unique_ptr<wxImageList> m_pTabImages;
    wxMenu* m_pOpenBoxMenu = nullptr;

    wxMenuItem* m_pRecipeBoxMenuSeparator = nullptr;
    // The options sheet's page to open at (COptionsSheet::Page).
    int m_nOptionsPage = 0;

    // The program's data; the secret store first, as the settings keep a pointer to it.
    panlark::CLibsecretStore m_secrets;
    // The recipe pages read picture widths through it.
    panlark::CWxPictureInfo m_pictureInfo;
    // The program's own web transfers keep the window alive through it.
    CWxTransferPump m_transferPump{[this] { CallAfter([this] { Close(true); }); }};
    CAppContext m_context;
    wxString m_strTitle = "Panlark";
    wxFont m_fontGrid;
    wxFont m_fontSmall;
    wxFont m_fontCellEdit;
    wxWeakRef<CSplashScreenEx> m_pSplash;
    // Start-up runs; an end asked for meanwhile, and its result.
    bool m_bStarting = false;
    bool m_bEndRequested = false;
    int m_nEndResult = 0;
    bool m_bClosingDone = false;
    // This copy's claim on the data folder, the listener for the files later starts hand over, and
    // the files handed over and not yet opened.
    std::unique_ptr<panlark::CDataFolderClaim> m_pClaim;
    std::unique_ptr<CRunningCopyListener> m_pListener;
    std::deque<wxString> m_handedOver;

    std::vector<wxString> m_recipeBoxFiles;
    panlark::CRecipeRowList* m_pResultRows = nullptr;
    wxString m_strContextBoxName;

    // ---- the current recipe: the pages that show it ----
    void BindTagCommands();

    CTabWebView* m_pWebView = nullptr;
    CRecipeTabNotes* m_pNotes = nullptr;
    CRecipeTabNutrition* m_pNutrition = nullptr;
    CXInfoTip m_tip;
    CHtmlHelp m_help{this};

    // ---- the results page ----
    std::unique_ptr<CResultsPageLink> m_pResultsLink;
    CResultsTabPage* m_pResults = nullptr;
    wxString m_strContextBoxPath;
};
