/*
 * Runs the recipe view: a browser with a button bar and an address row that can be hidden. Pages
 * come from the web, from HTML written straight into the browser, or from HTML saved to a
 * temporary file and opened by its address. When a load ends, the page's source decides which of
 * the Import and Rate buttons appear. An online search first shows a waiting page and goes to the
 * real address only when that page has loaded; the browser's load serial tells whether another
 * load has come between. The bar and the browser must exist before the show methods are called.
 */
#include "ui/view/TabWebView.h"

#include "core/controls/BrowserRules.h"
#include "core/exchange/PostingAcknowledgement.h"
#include "core/exchange/PostingPages.h"
#include "core/exchange/WebCommands.h"
#include "core/exchange/WebPageImport.h"
#include "core/files/FileUtils.h"
#include "core/files/TextFiles.h"
#include "core/prompt/UserPrompt.h"
#include "core/settings/ApplicationSettings.h"
#include "core/settings/RecipeSite.h"
#include "core/view/OptionsValues.h"
#include "core/view/WebPageRules.h"
#include "ui/app/LarderonApp.h"
#include "ui/app/LarderonDlg.h"
#include "ui/controls/ButtonST.h"
#include "ui/controls/ComboCompletion.h"
#include "ui/controls/HtmlCtrl.h"
#include "ui/controls/NoProgramDlg.h"
#include "ui/controls/ResourceArt.h"
#include "ui/controls/WebViewModule.h"

#include <wx/activityindicator.h>
#include <wx/dir.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/utils.h>
#include <wx/webview.h>

namespace
{

constexpr int kBarButtonSize = 26;
const wxColour kBarTransparent(225, 225, 225);
// WriteTempPage names files with this prefix and TempPageFiles finds them by it, so a changed
// prefix would leave older files behind.
const wchar_t* const kTempPagePrefix = L"plk";

// A button of the bar with its two pictures (hovered or pressed, and otherwise).
CButtonST* MakeBarButton(wxWindow* parent, int firstBitmap, int secondBitmap, const wxString& label,
                         const wxString& tip)
{
    auto* button = new CButtonST(parent, wxID_ANY, label);
    button->SetBitmaps(firstBitmap, kBarTransparent, secondBitmap, kBarTransparent);
    button->SetDrawBorder(false);
    button->SetFlat(true);
    button->SetTooltipText(tip);
    button->SetTransparent(true);
    // A button with a picture alone gets a fixed square; one with a label takes its size from the
    // text.
    if (label.empty())
        button->SetMinSize(wxSize(kBarButtonSize, kBarButtonSize));
    return button;
}

// The files the program's pages were shown through: "plk" files of the private temporary folder.
std::vector<wxString> TempPageFiles()
{
    std::vector<wxString> files;
    const wxString folder = panlark::GetPrivateTempFolder();
    wxDir dir(folder);
    if (folder.empty() || !dir.IsOpened())
        return files;
    wxString name;
    // The names are collected first and used afterwards, so ClearTempFiles does not delete from a
    // folder while it is being listed. Only files match, not folders.
    for (bool more = dir.GetFirst(&name, wxString(kTempPagePrefix) + "*", wxDIR_FILES); more;
         more = dir.GetNext(&name))
        files.push_back(panlark::JoinPath(folder, name));
    return files;
}

} // namespace

CTabWebView::CTabWebView(wxWindow* parent, CLarderonDlg& owner) : wxPanel(parent, wxID_ANY), m_owner(owner)
{
    SetName("Recipe view");
    SetBackgroundColour(*wxWHITE);
    m_tip.Create(this);
    m_bStale = false;

    m_mainSizer = new wxBoxSizer(wxVERTICAL);
    // Comes first so that the bar sits above the browser in the sizer. Its handlers use
    // m_wndBrowser only when clicked, so it does not matter that the browser is not created yet.
    CreateBar();

    m_wndBrowser = new CHtmlCtrl(this, wxID_ANY);
    m_mainSizer->Add(m_wndBrowser, wxSizerFlags(1).Expand().Border(wxTOP, 2));
    SetSizer(m_mainSizer);

    Bind(EVT_HTMLCTRL_DOWNLOAD_BEGIN, [this](wxCommandEvent&) { OnDownloadBegin(); });
    // Given as a function so that the limit is looked up when needed and a later change to it
    // counts.
    m_wndBrowser->SetSourceLimit([this] { return m_owner.GetContext().ReadLimits().documentBytes; });
    // The event carries the source as its string and the "too long" mark as its number; the
    // address is asked of the browser at this moment.
    Bind(EVT_HTMLCTRL_DOWNLOAD_COMPLETE, [this](wxCommandEvent& event)
         { OnDownloadComplete(event.GetString(), m_wndBrowser->GetLoadedAddress(), event.GetInt() != 0); });
    Bind(panlark::WebViewErrorEvent(), &CTabWebView::OnLoadError, this);
    // Every load that ends brings the animation to rest, also one whose source cannot be read.
    Bind(panlark::WebViewLoadedEvent(),
         [this](wxWebViewEvent& event)
         {
             ShowBusy(false);
             // Lets other handlers of the same event run too, whichever way this one returns.
             event.Skip();
             if (m_strAfterSearchingPage.empty())
                 return;
             // A load asked for since the searching page drops the search.
             if (m_wndBrowser->GetLoadSerial() != m_searchingPageLoad)
             {
                 m_strAfterSearchingPage.clear();
                 return;
             }
             // The late end of the page before (a slow start) is not the searching page's.
             if (event.GetURL() != m_wndBrowser->GetLastRequestedAddress())
                 return;
             const wxString address = m_strAfterSearchingPage;
             // Cleared before navigating, otherwise the end of the result page's own load would
             // start the same search again.
             m_strAfterSearchingPage.clear();
             // Put off until this event is finished, so that a new load is not begun from inside
             // the end of the last one.
             CallAfter([this, address] { m_wndBrowser->Navigate(address); });
         });

    ShowImportButton(false);
    ShowRateButton(false);
    ShowBusy(false);
    m_wndBrowser->Navigate("about:blank");
}

void CTabWebView::CreateBar()
{
    auto* bar = new wxBoxSizer(wxHORIZONTAL);
    m_btnBack = MakeBarButton(this, 507, 508, wxString(), "Back");
    m_btnForward = MakeBarButton(this, 514, 513, wxString(), "Forward");
    m_btnRefresh = MakeBarButton(this, 520, 519, wxString(), "Refresh");
    m_btnHome = MakeBarButton(this, 516, 373, wxString(), "Home");
    m_btnExpand = MakeBarButton(this, 510, 509, wxString(), "Expand / contract web view");
    m_btnImport = MakeBarButton(this, 497, 496, "Import!", "Import this recipe into your local recipe box");
    m_btnRate = MakeBarButton(this, 500, 501, "Rate", "Rate this recipe");
    // Greyed stand-ins hold the places of the Import and Rate buttons while those are hidden.
    auto* importPicture = MakeBarButton(this, 497, CButtonST::GreyCopy, "Import!", wxString());
    importPicture->Enable(false);
    m_picImport = importPicture;
    m_lblImportNote = new wxStaticText(this, wxID_ANY, wxString());
    m_lblImportNote->SetForegroundColour(wxColour(160, 0, 0));
    auto* ratePicture = MakeBarButton(this, 500, CButtonST::GreyCopy, "Rate", wxString());
    ratePicture->Enable(false);
    m_picRate = ratePicture;
    m_btnAddressBar = MakeBarButton(this, 505, 506, wxString(), "Show / hide web address bar");
    m_btnAddressBar->SetCheckBoxMode(true);
    m_btnAddressBar->SetCheck(0);
    m_btnFavorites = MakeBarButton(this, 512, 511, wxString(),
                                   "My Favorites list on " + m_owner.GetContext().Settings().Site().name);
    auto* logo = new wxStaticBitmap(this, wxID_ANY, panlark::ResourceBitmap(488));
    logo->SetToolTip("Panlark");
    m_wndBusy = new wxActivityIndicator(this, wxID_ANY, wxDefaultPosition, wxSize(24, 24));

    for (wxWindow* window : {static_cast<wxWindow*>(m_btnBack), static_cast<wxWindow*>(m_btnForward),
                             static_cast<wxWindow*>(m_btnRefresh), static_cast<wxWindow*>(m_btnHome),
                             static_cast<wxWindow*>(m_btnExpand)})
        bar->Add(window, wxSizerFlags().CentreVertical());
    bar->AddSpacer(6);
    // The list mixes buttons, a label and plain windows. A braced list in a loop needs one element
    // type, hence the casts.
    for (wxWindow* window :
         {static_cast<wxWindow*>(m_btnImport), m_picImport, static_cast<wxWindow*>(m_lblImportNote),
          static_cast<wxWindow*>(m_btnRate), m_picRate, static_cast<wxWindow*>(m_btnAddressBar),
          static_cast<wxWindow*>(m_btnFavorites)})
        bar->Add(window, wxSizerFlags().CentreVertical().Border(wxRIGHT, 2));
    // Takes up the spare width and so pushes the animation and the logo to the right edge.
    bar->AddStretchSpacer();
    bar->Add(m_wndBusy, wxSizerFlags().CentreVertical().Border(wxRIGHT, 6));
    bar->Add(logo, wxSizerFlags().CentreVertical().Border(wxRIGHT, 4));
    m_mainSizer->Add(bar, wxSizerFlags().Expand().Border(wxALL, 1));

    m_addressRow = new wxBoxSizer(wxHORIZONTAL);
    auto* label = new wxStaticText(this, wxID_ANY, "Address");
    // Without wxTE_PROCESS_ENTER the box would not send the wxEVT_TEXT_ENTER bound below.
    m_cbAddress = new CComboCompletion(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                       wxTE_PROCESS_ENTER);
    auto* go = new CButtonST(this, wxID_ANY, "Go");
    m_addressRow->Add(label, wxSizerFlags().CentreVertical().Border(wxLEFT | wxRIGHT, 4));
    m_addressRow->Add(m_cbAddress, wxSizerFlags(1).CentreVertical());
    m_addressRow->Add(go, wxSizerFlags().CentreVertical().Border(wxLEFT, 2));
    m_mainSizer->Add(m_addressRow, wxSizerFlags().Expand().Border(wxBOTTOM, 1));
    // Starts hidden, in step with the unticked state given to m_btnAddressBar above;
    // OnToggleAddressBar keeps the two together.
    m_mainSizer->Show(m_addressRow, false);

    m_btnBack->Bind(wxEVT_BUTTON,
                    [this](wxCommandEvent&)
                    {
                        // GetBrowser can give null, in which case the click does nothing. The same
                        // test guards Forward, zoom and reload.
                        if (m_wndBrowser->GetBrowser() && m_wndBrowser->GetBrowser()->CanGoBack())
                            m_wndBrowser->GetBrowser()->GoBack();
                    });
    m_btnForward->Bind(wxEVT_BUTTON,
                       [this](wxCommandEvent&)
                       {
                           if (m_wndBrowser->GetBrowser() && m_wndBrowser->GetBrowser()->CanGoForward())
                               m_wndBrowser->GetBrowser()->GoForward();
                       });
    m_btnRefresh->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRefresh(); });
    m_btnHome->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnHome(); });
    m_btnExpand->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_owner.ToggleWebViewSize(); });
    m_btnImport->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ImportFromPage(); });
    m_btnRate->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRateRecipe(); });
    m_btnAddressBar->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnToggleAddressBar(); });
    m_btnFavorites->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnFavorites(); });
    go->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnGo(); });
    // Enter in the address box presses Go.
    m_cbAddress->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { OnGo(); });
    m_cbAddress->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { OnAddressChosen(); });
}

// Can be called again after a change of settings: the address list is emptied before it is filled,
// so the favourites do not pile up.
void CTabWebView::ApplySettings()
{
    CApplicationSettings& settings = m_owner.GetContext().Settings();
    m_cbAddress->Clear();
    for (const wxString& url : panlark::FavoriteAddresses(settings))
        m_cbAddress->Append(url);
    SetZoom(settings.DZL);
    m_btnFavorites->SetTooltipText("My Favorites list on " + settings.SiteName);
    DataFolderChanged();
}

// Separate from ApplySettings, so that a moved data folder can be passed on without refilling the
// address list or resetting the zoom.
void CTabWebView::DataFolderChanged()
{
    m_wndBrowser->SetLocalFolders({m_owner.GetContext().Settings().GetDataFolder()});
}

// ---- showing pages ----

bool CTabWebView::Navigate(const wxString& url)
{
    return m_wndBrowser->Navigate(url);
}

// Writes the page as UTF-8 to a new file and returns its file URL. On failure the user is told
// here and the result is empty, so callers need only skip the navigation. The file stays on disk
// after showing, until ClearTempFiles removes it.
wxString CTabWebView::WriteTempPage(CAppContext& context, const wxString& html)
{
    const wxString path = panlark::WriteNewPrivateTempFile(kTempPagePrefix, ".htm", html.utf8_string());
    if (path.empty())
    {
        context.Prompt().Error("Could not create temporary file in " + panlark::GetPrivateTempFolder());
        return wxString();
    }
    return wxFileSystem::FileNameToURL(wxFileName(path));
}

int CTabWebView::ShowHtmlInTempFile(const wxString& html)
{
    // If the file could not be written the browser keeps its present page. The result is 0 either
    // way, so it tells the caller nothing about success.
    if (const wxString address = WriteTempPage(m_owner.GetContext(), html); !address.empty())
        m_wndBrowser->Navigate(address);
    return 0;
}

int CTabWebView::ShowCurrentRecipe()
{
    CAppContext& context = m_owner.GetContext();
    CRecipe& recipe = context.CurrentRecipe();
    // A negative RecipeID means that no recipe is open, and a fixed page is shown in place of a
    // rendered one.
    if (recipe.RecipeID < 0)
        m_wndBrowser->Navigate(panlark::NoRecipeAddress(context.Settings()));
    else
        ShowHtmlInTempFile(recipe.ToHtml(context, 0, false, 1, context.Settings().HTMLStyle, true, wxString(),
                                         false, false, false, false));
    // A recipe from the program itself is not offered for import.
    ShowImportButton(false);
    ShowBusy(false);
    return 0;
}

void CTabWebView::OnHome()
{
    m_wndBrowser->Navigate(panlark::OnlineHomeAddress(m_owner.GetContext().Settings()));
}

void CTabWebView::OnFavorites()
{
    m_wndBrowser->Navigate(panlark::FavoritesAddress(m_owner.GetContext().Settings()));
}

// ---- the recipe web site ----

void CTabWebView::ShowSearchingPageThen(const wxString& address, bool advanced)
{
    // The animation plays without being shown.
    m_wndBusy->Start();
    // Set before the page is written, so that the address is already waiting when the load-ended
    // handler runs. If the page cannot be written it is cleared again and the search is dropped.
    m_strAfterSearchingPage = address;
    if (!m_wndBrowser->WriteHtml(
            panlark::SearchingPage(m_owner.GetContext().Settings().GetDataFolder(), advanced)))
        m_strAfterSearchingPage.clear();
    // Taken after WriteHtml so that it stands for the searching page's load. The load-ended
    // handler compares it with the current serial and gives up the search if they differ.
    m_searchingPageLoad = m_wndBrowser->GetLoadSerial();
}

int CTabWebView::SearchOnline(const wxString& text)
{
    ShowSearchingPageThen(panlark::OnlineSearchAddress(m_owner.GetContext().Settings(), text), false);
    return 0;
}

int CTabWebView::AdvancedSearchOnline(const panlark::CAdvancedSearch& search)
{
    ShowSearchingPageThen(panlark::AdvancedSearchAddress(m_owner.GetContext().Settings(), search), true);
    return 0;
}

int CTabWebView::ShowOnlineRecipe(long webId)
{
    m_owner.SelectView(1);
    m_wndBrowser->Navigate(panlark::OnlineRecipeAddress(m_owner.GetContext().Settings(), webId));
    m_owner.ShowRecipeTab(CLarderonDlg::TabView);
    return 0;
}

int CTabWebView::CheckForUpdate(unsigned major, unsigned minor, unsigned micro)
{
    m_owner.SelectView(1);
    m_wndBrowser->Navigate(panlark::UpdateCheckAddress(m_owner.GetContext().Settings(), major, minor, micro));
    m_owner.ShowRecipeTab(CLarderonDlg::TabView);
    return 0;
}

int CTabWebView::PostRecipe()
{
    // Built before the tab changes, so the page reflects the state at the moment of the call.
    const wxString page = panlark::RecipePostingPage(m_owner.GetContext());
    ShowImportButton(false);
    m_owner.ShowRecipeTab(CLarderonDlg::TabView);
    ShowHtmlInTempFile(page);
    return 0;
}

int CTabWebView::PostGroceryList()
{
    const wxString page = panlark::GroceryPostingPage(m_owner.GetContext());
    ShowImportButton(false);
    m_owner.SelectView(1);
    m_owner.ShowRecipeTab(CLarderonDlg::TabView);
    ShowHtmlInTempFile(page);
    return 0;
}

int CTabWebView::ShowRatingPage()
{
    // Written straight into the browser, so unlike the posting pages it leaves no temporary file.
    m_wndBrowser->WriteHtml(panlark::RatingPage(m_owner.GetContext()));
    return 0;
}

// Judges the page by its content, not its address. The source is read afresh at each call and only
// up to the document limit, so the answer follows whatever the browser holds now.
int CTabWebView::GetPageKind()
{
    return panlark::PageKindOfSource(
        m_wndBrowser->GetSource(m_owner.GetContext().ReadLimits().documentBytes));
}

int CTabWebView::OpenInBrowser(const wxString& target)
{
    // Web pages go to the user's browser, files to their own programs; nothing else is opened.
    const wxString lower = target.Lower();
    if (lower.StartsWith("http://") || lower.StartsWith("https://"))
        CNoProgramDlg::OpenAddress(this, target);
    else if (wxFileName::FileExists(target))
        CNoProgramDlg::OpenAddress(this, wxFileName::FileNameToURL(target));
    return 0;
}

// With silent set, neither the question nor the closing message appears. The result is 0 also when
// the user cancels or there is no temporary folder.
int CTabWebView::ClearTempFiles(bool silent)
{
    const wxString folder = panlark::GetPrivateTempFolder();
    if (folder.empty())
        return 0;
    if (!silent)
    {
        const CUserPrompt::Answer answer = m_owner.GetContext().Prompt().Message(
            "This operation will clear out Panlark files in the temporary directory:\n\n" + folder +
                "\n\nIt generally improves local browsing performance.  We suggest closing out\nof other "
                "Windows "
                "applications before continuing.\nContinue?",
            "Delete temporary files?", CUserPrompt::Buttons::OkCancel, CUserPrompt::Icon::Question);
        if (answer != CUserPrompt::Answer::Ok)
            return 0;
    }
    // The result of a removal is not looked at: a file that cannot be deleted stays and the loop
    // goes on to the next.
    for (const wxString& file : TempPageFiles())
        wxRemoveFile(file);
    if (!silent)
        m_owner.GetContext().Prompt().Info("Operation complete.");
    return 0;
}

void CTabWebView::SetZoom(int level)
{
    // Levels 0 to 4 are steps up from the smallest zoom, so level 2 gives wxWEBVIEW_ZOOM_MEDIUM. A
    // level outside that range leaves the zoom as it is.
    if (wxWebView* browser = m_wndBrowser->GetBrowser(); browser && level >= 0 && level <= 4)
        browser->SetZoom(static_cast<wxWebViewZoom>(wxWEBVIEW_ZOOM_TINY + level));
}

void CTabWebView::Refresh2(int level)
{
    // Level 3 reloads past the cache; other values make an ordinary reload.
    if (wxWebView* browser = m_wndBrowser->GetBrowser())
        browser->Reload(level == 3 ? wxWEBVIEW_RELOAD_NO_CACHE : wxWEBVIEW_RELOAD_DEFAULT);
}

void CTabWebView::OnRefresh()
{
    // A page rendered from a recipe is made anew, since reloading its temporary file would only
    // show the old text. It also works when that file has been cleared away.
    if (GetPageKind() == panlark::kRenderedRecipePage)
        ShowCurrentRecipe();
    else
        Refresh2(3);
    m_bStale = false;
}

// ---- the browser's notifications ----

void CTabWebView::OnDownloadBegin()
{
    // The constructor already loads a blank page, so a load can begin before the main window is
    // ready to switch its view.
    if (!m_owner.IsInitDone())
        return;
    ShowBusy(true);
    m_owner.ShowWebViewForDownload();
    // Hidden until OnDownloadComplete has seen the new page, so that Import does not stand beside
    // a page it was not judged for.
    ShowImportButton(false);
}

// Decides from the finished page what the bar offers. An importable page gets Import and Rate, a
// recipe rendered by the program gets Rate alone, and other pages get neither. A page over the
// limit is not judged at all: it leaves early, with a note where one applies, and without the
// posting check at the end.
void CTabWebView::OnDownloadComplete(const wxString& source, const wxString& address, bool tooLong)
{
    ShowBusy(false);
    if (tooLong)
    {
        // No message box: a large page is no fault, and most have no recipe.
        ShowImportButton(
            false, panlark::LargePageImportNote(source, m_owner.GetContext().ReadLimits().documentBytes));
        ShowRateButton(false);
        return;
    }
    // Upper-cased once and used twice, for the page kind and for the posting check.
    const wxString upper = source.Upper();
    const int kind = panlark::PageKindOfSource(upper);
    if (kind == panlark::kImportablePage)
    {
        ShowImportButton(true);
        ShowRateButton(true);
        CApplicationSettings& settings = m_owner.GetContext().Settings();
        if (settings.ImportTipShown != 2)
        {
            if (settings.SoundsUI)
                CLarderonApp::PlayWaveResource("MINIWHOOSH");
            const wxPoint at = m_picImport->GetScreenPosition() + wxPoint(10, 5);
            m_tip.Show(panlark::kImportTip, &at);
            // The value 2 marks the tip as shown; until it is stored, every importable page brings
            // the tip and perhaps the sound.
            settings.ImportTipShown = 2;
        }
    }
    else
    {
        ShowRateButton(kind == panlark::kRenderedRecipePage);
        ShowImportButton(false);
    }
    // Reached for pages of every kind within the limit, as the answer to a posting need not be a
    // recipe page.
    panlark::AcknowledgePosting(m_owner.GetContext(), upper, address);
}

void CTabWebView::OnLoadError(wxWebViewEvent& event)
{
    // A load the user or the program broke off is no failure.
    if (event.GetInt() == wxWEBVIEW_NAV_ERR_USER_CANCELLED)
        return;
    // Placed before the address test, so the animation stops even when the failure is not shown.
    ShowBusy(false);
    // A failure of a page the user has already left (a load broken off by the next one) is not
    // shown over the page that followed it. The page that failed is the one asked for, or the one
    // the page shown led to (a link, a form sent, a redirect).
    const auto withoutSlash = [](wxString address)
    {
        // One closing slash is dropped, so "site/a/" and "site/a" count as the same address. The
        // parameter is a copy, so the event's own text is untouched.
        if (address.EndsWith("/"))
            address.RemoveLast();
        return address;
    };
    const wxString failed = withoutSlash(event.GetURL());
    if (failed != withoutSlash(m_wndBrowser->GetLastRequestedAddress()) &&
        failed != withoutSlash(m_wndBrowser->GetLastNavigatedAddress()))
        return;
    // The browser is still ending the failed load; the page goes in once it is done, unless
    // another load was asked for meanwhile.
    const unsigned serial = m_wndBrowser->GetLoadSerial();
    CallAfter(
        [this, serial]
        {
            if (m_wndBrowser->GetLoadSerial() == serial)
                m_wndBrowser->WriteHtml(panlark::kOfflinePage);
        });
}

// ---- the bar ----

void CTabWebView::ShowImportButton(bool show, const wxString& note)
{
    m_btnImport->Show(show);
    m_picImport->Show(!show);
    m_lblImportNote->SetLabel(note);
    // An empty note hides the label, which also removes the note of the page before.
    m_lblImportNote->Show(!note.empty());
    // Showing or hiding a window does not move its neighbours; the sizer has to be run again.
    Layout();
}

void CTabWebView::ShowRateButton(bool show)
{
    m_btnRate->Show(show);
    m_picRate->Show(!show);
    Layout();
}

void CTabWebView::ShowBusy(bool busy)
{
    m_wndBusy->Show(busy);
    if (busy)
        m_wndBusy->Start();
    else
        m_wndBusy->Stop();
}

void CTabWebView::OnGo()
{
    // Typed text first goes through TypedAddress; an address picked from the list is only trimmed.
    OpenGivenAddress(panlark::TypedAddress(m_cbAddress->GetValue()));
}

void CTabWebView::OnAddressChosen()
{
    // The text is fetched by its index in the list, so a missing selection has to be ruled out
    // first.
    const int chosen = m_cbAddress->GetSelection();
    if (chosen == wxNOT_FOUND)
        return;
    wxString address = m_cbAddress->GetString(static_cast<unsigned>(chosen));
    OpenGivenAddress(address.Trim(true).Trim(false));
}

// Both ways of giving an address end here. Empty input is ignored without a message, a refused
// address is explained, and only an allowed one reaches the browser.
void CTabWebView::OpenGivenAddress(const wxString& address)
{
    if (address.empty())
        return;
    // An address the browser refuses would otherwise leave the page as it was, without a word.
    if (!m_wndBrowser->IsAllowed(address))
    {
        CUserPrompt::Get().Info(panlark::RefusedAddressText(address));
        return;
    }
    m_wndBrowser->Navigate(address);
}

void CTabWebView::OnToggleAddressBar()
{
    // Shows or hides the whole row at once through its sizer; the new layout then gives the height
    // to the browser or takes it back.
    m_mainSizer->Show(m_addressRow, m_btnAddressBar->GetCheck() != 0);
    Layout();
}

// ---- importing and rating the page's recipe ----

void CTabWebView::TellAFriend()
{
    m_owner.SelectView(1);
    panlark::CWebCommands(m_owner.GetContext()).TellAFriend();
    m_owner.ShowRecipeTab(CLarderonDlg::TabView);
}

int CTabWebView::ImportFromPage()
{
    CAppContext& context = m_owner.GetContext();
    const std::size_t limit = context.ReadLimits().documentBytes;
    bool tooLong = false;
    // The limit goes in with the request and tooLong comes back, so an oversized page is
    // recognised without using its text. In that case the message names the page and the limit,
    // and nothing is imported.
    const wxString source = m_wndBrowser->GetSource(limit, &tooLong);
    // A page larger than a document may be is refused before its text is taken from the engine.
    if (tooLong)
        context.Prompt().Error(m_wndBrowser->GetLoadedAddress() + ": " +
                               panlark::DocumentTooLargeText(limit));
    else
        panlark::ImportRecipeFromPage(context, source);
    return 0;
}

void CTabWebView::OnRateRecipe()
{
    // A recipe still on the web page is imported before it is rated. The import's result is not
    // checked, so the dialog opens whatever came of it; for other kinds of page it opens directly.
    if (GetPageKind() == panlark::kImportablePage)
        ImportFromPage();
    m_owner.OpenRatingDialog();
}
