#pragma once

#include "core/exchange/SiteAddresses.h"
#include "ui/controls/XInfoTip.h"

#include <wx/panel.h>

class CAppContext;
class CButtonST;
class CComboCompletion;
class CHtmlCtrl;
class CLarderonDlg;
class wxActivityIndicator;
class wxBoxSizer;
class wxStaticText;
class wxWebViewEvent;

// The View tab: the embedded browser with its navigation bar. It shows the current recipe rendered
// as the themed page, the program's local pages (the welcome page, the offline page) and web
// pages, and it reads the marks of the page it shows: a page with a recipe to import gets the
// Import button, a rendered recipe the Rate button. The address bar (hidden until its switch is
// pressed) opens web addresses only. Pages the program builds are shown through new files of its
// private temporary folder ("plk" files), which ClearTempFiles deletes.
class CTabWebView : public wxPanel
{
public:
    CTabWebView(wxWindow* parent, CLarderonDlg& owner);

    // Takes what the settings say, once they are loaded and after the options changed: the address
    // list (URL1 to URL5, the empty ones left out), the text size, the site's name and the data
    // folder whose local pages may be shown.
    void ApplySettings();
    // The program moved to another data folder: its local pages are the ones that may be shown,
    // whether or not the options that chose it are kept.
    void DataFolderChanged();

    // Shows the HTML text through a new temporary file. Returns 0.
    int ShowHtmlInTempFile(const wxString& html);
    // Writes the HTML text to a new page file of the private temporary folder (one ClearTempFiles
    // deletes) and returns its address; empty, the user told, when it cannot be written.
    static wxString WriteTempPage(CAppContext& context, const wxString& html);
    // Renders the current recipe into the browser, or opens the welcome page when there is none.
    // Returns 0.
    int ShowCurrentRecipe();
    // The page kind of the page shown (panlark::PageKind).
    int GetPageKind();
    // Opens an address (web pages) or a file in the user's own programs. Returns 0.
    int OpenInBrowser(const wxString& target);
    // Deletes the program's temporary page files; not silent, it asks first and tells when done.
    // Returns 0.
    int ClearTempFiles(bool silent);
    // The browser's text size, 0 (smallest) to 4 (largest).
    void SetZoom(int level);
    // Reloads the page; level 3 bypasses the cache.
    void Refresh2(int level);
    // A rendered recipe is rendered again from the current recipe, any other page reloaded.
    void OnRefresh();
    // The Home button and the start: the site's welcome page when the settings take it from the
    // site (WOnline), else the local one.
    void OnHome();
    // The favourites button: the site's login, which leads on to the user's favourites.
    void OnFavorites();

    // ---- the recipe web site ----
    // The site's simple search for a text (its apostrophes may come doubled), after the local
    // searching page. Returns 0.
    int SearchOnline(const wxString& text);
    // The site's advanced search, after the local searching page. Returns 0.
    int AdvancedSearchOnline(const panlark::CAdvancedSearch& search);
    // The site's page of a recipe by its web id, in the Recipes view's View tab. Returns 0.
    int ShowOnlineRecipe(long webId);
    // The site's answer whether a newer program exists, in the Recipes view's View tab. Returns 0.
    int CheckForUpdate(unsigned major, unsigned minor, unsigned micro);
    // The page that posts the current recipe to the site (postrecipe-b3.htm filled). Returns 0.
    int PostRecipe();
    // The page that posts the shopping list to the site (postgrocerylist-b3.htm filled), in the
    // Recipes view. Returns 0.
    int PostGroceryList();
    // The current recipe's rating page for the site (makecomments.htm filled). Returns 0.
    int ShowRatingPage();
    // The recommendation mail in the user's mail program, from the Recipes view; the View tab is
    // shown afterwards.
    void TellAFriend();
    // The Import button: the recipe of the page shown goes into the open box and becomes the
    // current recipe (panlark::ImportRecipeFromPage). Returns 0.
    int ImportFromPage();
    // The Rate button and the main window's "Rate recipe": the recipe of an importable page is
    // imported first, then the current recipe is rated.
    void OnRateRecipe();
    // Opens the address when the browser may open it.
    bool Navigate(const wxString& url);

    void OnDownloadBegin();
    // A page has loaded: its source and its address. A page too long to read (tooLong) gives
    // only its head: when that carries a recipe, Import! stays off and a note beside it says why.
    void OnDownloadComplete(const wxString& source, const wxString& address, bool tooLong = false);

    CHtmlCtrl* GetHtmlCtrl() const { return m_wndBrowser; }
    CButtonST* GetImportButton() const { return m_btnImport; }
    wxStaticText* GetImportNote() const { return m_lblImportNote; }
    CButtonST* GetRateButton() const { return m_btnRate; }
    CButtonST* GetHomeButton() const { return m_btnHome; }
    CButtonST* GetFavoritesButton() const { return m_btnFavorites; }
    CComboCompletion* GetAddressBox() const { return m_cbAddress; }
    CButtonST* GetAddressBarButton() const { return m_btnAddressBar; }
    const CXInfoTip& GetTip() const { return m_tip; }

    // The recipe rendering shown is out of date: the View tab renders the recipe again when it is
    // selected.
    bool m_bStale = false;

private:
    void CreateBar();
    // Import! or its greyed stand-in, and the note beside them (none when empty).
    void ShowImportButton(bool show, const wxString& note = wxString());
    void ShowRateButton(bool show);
    void ShowBusy(bool busy);
    void OnLoadError(wxWebViewEvent& event);
    void OnGo();
    void OnAddressChosen();
    // Opens an address the user gave (typed or chosen), or says why the browser does not.
    void OpenGivenAddress(const wxString& address);
    void OnToggleAddressBar();

    // The local searching page, then the address once that page is shown.
    void ShowSearchingPageThen(const wxString& address, bool advanced);

    CLarderonDlg& m_owner;
    CHtmlCtrl* m_wndBrowser = nullptr;
    CXInfoTip m_tip;
    wxActivityIndicator* m_wndBusy = nullptr;
    CButtonST* m_btnBack = nullptr;
    CButtonST* m_btnForward = nullptr;
    CButtonST* m_btnRefresh = nullptr;
    CButtonST* m_btnRate = nullptr;
    CButtonST* m_btnImport = nullptr;
    CButtonST* m_btnHome = nullptr;
    CComboCompletion* m_cbAddress = nullptr;
    CButtonST* m_btnExpand = nullptr;
    CButtonST* m_btnAddressBar = nullptr;
    CButtonST* m_btnFavorites = nullptr;
    // Shown in the place of the Import and Rate buttons while they are hidden.
    wxWindow* m_picImport = nullptr;
    wxWindow* m_picRate = nullptr;
    // Beside Import!: why a page with a recipe cannot be imported.
    wxStaticText* m_lblImportNote = nullptr;
    wxBoxSizer* m_addressRow = nullptr;
    wxBoxSizer* m_mainSizer = nullptr;
    // Opened once the searching page has loaded; the browser's load that shows that page.
    wxString m_strAfterSearchingPage;
    unsigned m_searchingPageLoad = 0;
};
