/*
 * Turns the user's print choices into an HTML page, shows it in an embedded browser and prints it
 * from there. The constructor sets the opening choices, builds the first page and only then binds
 * the change events. Each change runs BuildPrintHtml, which reads the controls, has the document
 * made and passes it to ShowHtml to be written to a file and loaded. Loading and printing meet in
 * three fields: m_shownFile is the page last asked for, m_pageLoading says it is still on its way,
 * and m_printWhenLoaded remembers a print request made meanwhile.
 */
#include "ui/exchange/PrintPreviewDlg.h"

#include "core/app/AppContext.h"
#include "core/files/TextFiles.h"
#include "ui/app/LarderonDlg.h"
#include "ui/controls/FormRows.h"
#include "ui/controls/HtmlCtrl.h"
#include "ui/controls/WebViewModule.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/webview.h>

namespace
{

// The browser's middle text size of five.
void SetMiddleZoom(CHtmlCtrl* browser)
{
    // The control may have no browser, so the pointer is tested here and wherever else it is used.
    if (wxWebView* view = browser->GetBrowser())
        view->SetZoom(wxWEBVIEW_ZOOM_MEDIUM);
}

} // namespace

// The dialog has no parent window. It keeps the owner by reference and goes back to it for each
// page, so the owner must outlive it.
CPrintPreviewDlg::CPrintPreviewDlg(CLarderonDlg& owner)
    : wxDialog(nullptr, wxID_ANY, "Print Preview", wxDefaultPosition, wxSize(1000, 700),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX),
      m_owner(owner)
{
    CreateControls();
    m_browser->Navigate("about:blank");
    SetMiddleZoom(m_browser);
    // Failed loads are bound along with finished ones. Either clears m_pageLoading, which would
    // otherwise stay set and hold back every later print.
    if (wxWebView* view = m_browser->GetBrowser())
        for (auto type : {panlark::WebViewLoadedEvent(), panlark::WebViewErrorEvent()})
            view->Bind(type,
                       [this](wxWebViewEvent& event)
                       {
                           event.Skip();
                           // The address as the browser gives it may be spelled otherwise.
                           if (!m_pageLoading ||
                               !wxFileSystem::URLToFileName(event.GetURL()).SameAs(wxFileName(m_shownFile)))
                               return;
                           // Cleared before the print is started, or OnPreviewAndPrint would take
                           // the page as still loading and put the request off again.
                           m_pageLoading = false;
                           if (m_printWhenLoaded)
                           {
                               m_printWhenLoaded = false;
                               // Printing waits until the browser's event has been handled. If a
                               // choice changes in between, OnPreviewAndPrint finds a page loading
                               // again and waits for that one.
                               CallAfter([this] { OnPreviewAndPrint(); });
                           }
                       });
    CAppContext& app = m_owner.GetContext();
    SetChoices(panlark::OpeningPrintChoices(m_owner.GetCurrentView(), app.WindowState().m_nPrintFormat,
                                            wxDateTime::Today()));
    // Built once by hand, before BindRebuilds, so that setting the opening choices cannot cause a
    // build for each control.
    BuildPrintHtml();
    BindRebuilds();
    Maximize();
}

void CPrintPreviewDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxHORIZONTAL);

    auto* recipes = new wxStaticBoxSizer(wxVERTICAL, this, "Print Recipes in my Recipe Box...");
    wxSizer* recipeContents = panlark::BoxContents(recipes);
    wxStaticBox* recipeBox = recipes->GetStaticBox();
    auto* which = new wxBoxSizer(wxHORIZONTAL);
    // wxRB_GROUP starts the group and the next two buttons join it, so choosing one clears the
    // others.
    m_radSelected =
        new wxRadioButton(recipeBox, IdSelected, "Selected", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_radMarked = new wxRadioButton(recipeBox, IdMarked, "Marked");
    m_radNone = new wxRadioButton(recipeBox, IdNone, "None");
    for (wxRadioButton* radio : {m_radSelected, m_radMarked, m_radNone})
        which->Add(radio, wxSizerFlags().Border(wxRIGHT));
    recipeContents->Add(which, wxSizerFlags().Border(wxALL, 4));
    auto* format = new wxBoxSizer(wxHORIZONTAL);
    m_cboFormat = new wxComboBox(recipeBox, IdFormat, wxString(), wxDefaultPosition, wxSize(140, -1), 0,
                                 nullptr, wxCB_DROPDOWN);
    // The box is not sorted, so a row's position is also the layout's index in kPrintLayouts.
    // SetChoices and GetChoices rely on this.
    for (const char* layout : panlark::kPrintLayouts)
        m_cboFormat->Append(layout);
    format->Add(m_cboFormat, wxSizerFlags().CenterVertical().Border(wxRIGHT));
    m_chkNutrition = new wxCheckBox(recipeBox, IdNutrition, "Show Nutrition Information");
    format->Add(m_chkNutrition, wxSizerFlags().CenterVertical());
    recipeContents->Add(format, wxSizerFlags().Border(wxLEFT | wxRIGHT, 4));
    auto* tip = new wxStaticText(recipeBox, wxID_ANY,
                                 "Recipes you find on the web print here once you have imported them into a "
                                 "recipe box.");
    tip->Wrap(FromDIP(330));
    recipeContents->Add(tip, wxSizerFlags().Border(wxALL, 4));
    top->Add(recipes, wxSizerFlags().Border(wxALL, 4));

    auto* others = new wxStaticBoxSizer(wxVERTICAL, this, "Other Items to Print");
    wxSizer* otherContents = panlark::BoxContents(others);
    wxStaticBox* otherBox = others->GetStaticBox();
    // Two rows by two columns, with gaps of 2 down and 12 across, filled row by row: the plan's
    // recipes and the shopping list come first, the month and week views below.
    auto* checks = new wxGridSizer(2, 2, 2, 12);
    m_chkRecipesOnPlan = new wxCheckBox(otherBox, IdRecipesOnPlan, "Recipes on Plan");
    m_chkShoppingList = new wxCheckBox(otherBox, IdShoppingList, "Shopping List");
    m_chkMonthAtAGlance = new wxCheckBox(otherBox, IdMonthAtAGlance, "Month at a Glance");
    m_chkWeeklyView = new wxCheckBox(otherBox, IdWeeklyView, "Weekly View");
    for (wxCheckBox* check : {m_chkRecipesOnPlan, m_chkShoppingList, m_chkMonthAtAGlance, m_chkWeeklyView})
        checks->Add(check);
    otherContents->Add(checks, wxSizerFlags().Border(wxALL, 4));
    auto* dates = new wxBoxSizer(wxHORIZONTAL);
    m_dtFrom = new wxDatePickerCtrl(otherBox, IdFrom, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                    wxDP_DROPDOWN | wxDP_SHOWCENTURY);
    m_dtTo = new wxDatePickerCtrl(otherBox, IdTo, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                  wxDP_DROPDOWN | wxDP_SHOWCENTURY);
    dates->Add(new wxStaticText(otherBox, wxID_ANY, "From:"),
               wxSizerFlags().CenterVertical().Border(wxRIGHT, 4));
    dates->Add(m_dtFrom, wxSizerFlags().CenterVertical().Border(wxRIGHT, 8));
    dates->Add(new wxStaticText(otherBox, wxID_ANY, "to:"),
               wxSizerFlags().CenterVertical().Border(wxRIGHT, 4));
    dates->Add(m_dtTo, wxSizerFlags().CenterVertical());
    otherContents->Add(dates, wxSizerFlags().Border(wxALL, 4));
    top->Add(others, wxSizerFlags().Border(wxALL, 4));

    auto* buttons = new wxBoxSizer(wxVERTICAL);
    auto* print = new wxButton(this, IdPreviewAndPrint, "Preview and Print");
    print->SetDefault();
    buttons->Add(print, wxSizerFlags().Expand().Border(wxBOTTOM, 4));
    buttons->Add(new wxButton(this, IdCancel, "Cancel"), wxSizerFlags().Expand());
    top->Add(buttons, wxSizerFlags().Border(wxALL, 8));
    // Makes Esc press the button with this id, so it ends the dialog the same way as a click on
    // Cancel.
    SetEscapeId(IdCancel);

    m_browser = new CHtmlCtrl(this);
    auto* main = new wxBoxSizer(wxVERTICAL);
    // Before the dialog is shown, the toolkit counts the group boxes' labels short by about a line.
    main->Add(top, wxSizerFlags().Border(wxBOTTOM, GetCharHeight()));
    main->Add(m_browser, wxSizerFlags(1).Expand().Border(wxLEFT | wxRIGHT | wxBOTTOM, 4));
    // The choices across the top at their full size, the browser below them with the rest.
    m_browser->SetMinSize(FromDIP(wxSize(400, 300)));
    SetSizer(main);
    SetMinSize(main->GetMinSize());
    wxSize size = GetMinSize();
    // IncTo raises width and height separately. At 100% scaling a minimum of 1120 by 560 becomes
    // 1120 by 700.
    size.IncTo(FromDIP(wxSize(1000, 700)));
    SetSize(size);
    Layout();

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnPreviewAndPrint(); }, IdPreviewAndPrint);
    // EndModal requires a running modal loop, so the dialog has to be shown with ShowModal.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(0); }, IdCancel);
}

void CPrintPreviewDlg::BindRebuilds()
{
    // Taking the base class wxEvent lets one handler serve the button, check box, combo box and
    // date events alike. The event itself is not used, because BuildPrintHtml reads all the
    // controls afresh.
    const auto rebuild = [this](wxEvent&) { BuildPrintHtml(); };
    for (int id : {IdSelected, IdMarked, IdNone})
        Bind(wxEVT_RADIOBUTTON, rebuild, id);
    for (int id : {IdShoppingList, IdRecipesOnPlan, IdNutrition, IdMonthAtAGlance, IdWeeklyView})
        Bind(wxEVT_CHECKBOX, rebuild, id);
    // Every keystroke in the layout's field and every pick from its list.
    m_cboFormat->Bind(wxEVT_TEXT, rebuild);
    m_cboFormat->Bind(wxEVT_COMBOBOX_CLOSEUP, rebuild);
    for (wxDatePickerCtrl* date : {m_dtFrom, m_dtTo})
        date->Bind(wxEVT_DATE_CHANGED, rebuild);
}

void CPrintPreviewDlg::SetChoices(const panlark::CPrintChoices& choices)
{
    m_radSelected->SetValue(choices.recipes == panlark::EPrintRecipes::Selected);
    m_radMarked->SetValue(choices.recipes == panlark::EPrintRecipes::Marked);
    m_radNone->SetValue(choices.recipes == panlark::EPrintRecipes::None);
    // An index outside the list selects nothing: with four layouts, 3 picks the last one, while 4
    // or -1 leaves no selection.
    m_cboFormat->SetSelection(
        choices.layout >= 0 && choices.layout < static_cast<int>(m_cboFormat->GetCount()) ? choices.layout
                                                                                          : wxNOT_FOUND);
    m_chkNutrition->SetValue(choices.nutrition);
    m_chkRecipesOnPlan->SetValue(choices.recipesOnPlan);
    m_chkShoppingList->SetValue(choices.shoppingList);
    m_chkMonthAtAGlance->SetValue(choices.monthAtAGlance);
    m_chkWeeklyView->SetValue(choices.weeklyView);
    m_dtFrom->SetValue(choices.from);
    m_dtTo->SetValue(choices.to);
}

panlark::CPrintChoices CPrintPreviewDlg::GetChoices() const
{
    panlark::CPrintChoices choices;
    // Selected is the fallback when neither of the other two buttons is on, so the result always
    // has a value.
    choices.recipes = m_radMarked->GetValue() ? panlark::EPrintRecipes::Marked
                      : m_radNone->GetValue() ? panlark::EPrintRecipes::None
                                              : panlark::EPrintRecipes::Selected;
    // The layout's field can be typed in, so there may be no selection; the layout is then
    // wxNOT_FOUND, and whatever uses the choices must allow for that.
    choices.layout = m_cboFormat->GetSelection();
    choices.nutrition = m_chkNutrition->GetValue();
    choices.recipesOnPlan = m_chkRecipesOnPlan->GetValue();
    choices.shoppingList = m_chkShoppingList->GetValue();
    choices.monthAtAGlance = m_chkMonthAtAGlance->GetValue();
    choices.weeklyView = m_chkWeeklyView->GetValue();
    choices.from = m_dtFrom->GetValue();
    choices.to = m_dtTo->GetValue();
    return choices;
}

// Always works from the present state of the controls, so it can be called at any time after they
// are created. The result is 0 whether or not a page could be shown.
int CPrintPreviewDlg::BuildPrintHtml()
{
    CAppContext& app = m_owner.GetContext();
    panlark::CPrintSources sources;
    const int theme = app.Settings().HTMLStyle;
    // Passed as a function so that the document builder supplies the layout and the nutrition
    // choice, while the theme is fixed here. It captures this dialog and is meant for use during
    // this call only.
    sources.selectedRecipes = [this, theme](int layout, bool nutrition)
    {
        return m_owner.RenderSelectedRecipes(layout, nutrition, 0, theme, true, wxString(), false, false,
                                             false, false);
    };
    sources.shoppingListCombined = m_owner.IsShoppingListCombined();
    const wxString page = panlark::BuildPrintDocument(app, GetChoices(), sources);
    // Set again for each page, so a zoom changed in the browser does not carry over to the next
    // one.
    SetMiddleZoom(m_browser);
    return ShowHtml(page);
}

int CPrintPreviewDlg::ShowHtml(const wxString& page)
{
    // The page names no character set: the byte-order mark tells the browser it is UTF-8.
    const wxString path = panlark::WriteNewPrivateTempFile("b", ".htm", "\xEF\xBB\xBF" + page.utf8_string());
    // An empty path means that no file was written. The page shown before stays, and m_shownFile
    // and m_pageLoading keep their values.
    if (path.empty())
    {
        m_owner.GetContext().Prompt().Error("Could not create temporary file in " +
                                            panlark::GetPrivateTempFolder());
        return 0;
    }
    // Both fields are set before Navigate so that the load handler can recognise the page. If page
    // A is still loading when B is asked for, A's event no longer matches and the dialog goes on
    // waiting for B.
    m_shownFile = path;
    m_pageLoading = true;
    m_browser->Navigate(wxFileSystem::FileNameToURL(wxFileName(path)));
    return 0;
}

int CPrintPreviewDlg::OnPreviewAndPrint()
{
    // WebKit's print dialog has the preview, the page setup and the printers; it prints the page
    // with no header or footer of the program's. It prints the page it holds, so a page still
    // loading the last choices is printed once it has loaded, not the one before it.
    if (wxWebView* view = m_browser->GetBrowser())
    {
        // Several clicks during one load set the same flag and lead to one print. The flag also
        // outlasts a change of choices, so the newest page is the one printed.
        if (m_pageLoading)
            m_printWhenLoaded = true;
        else
            view->Print();
    }
    return 0;
}
