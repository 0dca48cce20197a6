/*
 * Lays out the General page from a set of option values and writes the controls back into them.
 * Check boxes and addresses travel in bulk: the constructor reads them from the values and
 * TransferDataFromWindow stores them. The two paths go another way: their buttons let the values
 * object do the browsing, and the read-only boxes then show what it holds. The page keeps
 * references to the values and the context, so both must outlive it.
 */
#include "ui/view/PropPageGeneral.h"

#include "core/view/GeneralOptions.h"
#include "ui/controls/FormRows.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <functional>

namespace
{

// A path shown with its "..." button; the path is changed only through the button, so it is not
// typed into.
wxTextCtrl* AddPathRow(wxWindow* parent, wxSizer* sizer, const wxString& label, const wxString& path,
                       std::function<void()> browse)
{
    sizer->Add(new wxStaticText(parent, wxID_ANY, label), wxSizerFlags().Border(wxTOP, 8));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // Read-only stops typing, yet the program can still set the text, which is how the browse
    // handlers show a new path.
    auto* edit = new wxTextCtrl(parent, wxID_ANY, path, wxDefaultPosition, wxSize(320, -1), wxTE_READONLY);
    auto* button = new wxButton(parent, wxID_ANY, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    // The callback is captured by value because the button calls it long after this function and
    // its parameters are gone.
    button->Bind(wxEVT_BUTTON, [browse](wxCommandEvent&) { browse(); });
    row->Add(edit, wxSizerFlags(1).CentreVertical());
    row->Add(button, wxSizerFlags().CentreVertical().Border(wxLEFT, 4));
    sizer->Add(row, wxSizerFlags().Expand().Border(wxTOP, 2));
    return edit;
}

} // namespace

// Controls are created in the order they appear, which is also the order the Tab key follows. The
// sizers only place them; the windows belong to their parent window, so the raw pointers kept here
// need no delete.
CPropPageGeneral::CPropPageGeneral(wxWindow* parent, CAppContext& context, panlark::CGeneralOptions& values)
    : wxPanel(parent), m_context(context), m_values(values)
{
    auto* top = new wxBoxSizer(wxVERTICAL);

    auto* startup = new wxStaticBoxSizer(wxVERTICAL, this, "Startup");
    wxWindow* startupBox = startup->GetStaticBox();
    wxSizer* startupContents = panlark::BoxContents(startup);
    // The Startup boxes are children of the static box itself, while the display boxes further
    // down are children of the page. Parent and sizer passed to AddCheck must belong together in
    // this way.
    m_chkStartupSound = AddCheck(startupBox, startupContents, "Play Sound", values.StartupSound);
    m_chkShowInfo = AddCheck(startupBox, startupContents, "Show Recipe Box Info", values.ShowInfoAtStart);
    m_chkWOnline = AddCheck(startupBox, startupContents, "Welcome Page from Internet", values.WOnline);
    top->Add(startup, wxSizerFlags().Expand().Border(wxALL, 8));

    auto* display = new wxBoxSizer(wxVERTICAL);
    m_chkSoundsUI = AddCheck(this, display, "UI Sounds", values.SoundsUI);
    m_chkUILF = AddCheck(this, display, "Display units in long form", values.UILF);
    m_chkFormatWarn =
        AddCheck(this, display, "Hide tip if recipe not formatted well", values.RecipeFormatWarn);
    m_chkMetric = AddCheck(this, display, "Convert all recipes to metric", values.Metric);
    m_chkNutri = AddCheck(this, display, "Always Analyze Nutrition", values.nutri);
    top->Add(display, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT, 8));

    top->Add(new wxStaticText(this, wxID_ANY, "Favorite URLs (In Web browser dropdown)"),
             wxSizerFlags().Border(wxLEFT | wxRIGHT | wxTOP, 8));
    auto* urls = new wxFlexGridSizer(2, wxSize(6, 4));
    // Column 1, counted from 0, holds the addresses, so they take the spare width and the number
    // labels keep theirs.
    urls->AddGrowableCol(1);
    // The array's size, five, sets the number of rows, and the values' URL must have at least as
    // many entries. Labels count from 1: the row marked 3 edits URL[2].
    for (size_t i = 0; i < m_editURL.size(); ++i)
    {
        urls->Add(new wxStaticText(this, wxID_ANY, wxString::Format("%zu", i + 1)),
                  wxSizerFlags().CentreVertical());
        m_editURL[i] = new wxTextCtrl(this, wxID_ANY, values.URL[i]);
        urls->Add(m_editURL[i], wxSizerFlags().Expand());
    }
    top->Add(urls, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxTOP, 8));

    auto* paths = new wxBoxSizer(wxVERTICAL);
    // The lambda captures this, which is fine as the button is a child window of the page and goes
    // with it.
    m_editStartupBox = AddPathRow(this, paths, "Startup recipe box:", values.StartCookbook,
                                  [this] { OnBrowseStartupBox(); });
    m_editDataFolder = AddPathRow(this, paths, "My Panlark Recipes Folder:", values.MyPanlarkRecipes,
                                  [this] { OnBrowseDataFolder(); });
    top->Add(paths, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxBOTTOM, 8));
    SetSizerAndFit(top);
}

wxCheckBox* CPropPageGeneral::AddCheck(wxWindow* parent, wxSizer* sizer, const wxString& text, bool checked)
{
    auto* check = new wxCheckBox(parent, wxID_ANY, text);
    check->SetValue(checked);
    sizer->Add(check, wxSizerFlags().Border(wxTOP | wxBOTTOM, 2));
    return check;
}

// Copies each check box and address without checking them, and returns true, so this page does not
// hold up OK. The two paths are left out because the browse handlers have already put them into
// the values. A check box added to the page needs a line here as well as in the constructor.
bool CPropPageGeneral::TransferDataFromWindow()
{
    m_values.SoundsUI = m_chkSoundsUI->GetValue();
    m_values.StartupSound = m_chkStartupSound->GetValue();
    m_values.ShowInfoAtStart = m_chkShowInfo->GetValue();
    m_values.WOnline = m_chkWOnline->GetValue();
    m_values.RecipeFormatWarn = m_chkFormatWarn->GetValue();
    m_values.Metric = m_chkMetric->GetValue();
    m_values.nutri = m_chkNutri->GetValue();
    m_values.UILF = m_chkUILF->GetValue();
    for (size_t i = 0; i < m_editURL.size(); ++i)
        m_values.URL[i] = m_editURL[i]->GetValue();
    return true;
}

void CPropPageGeneral::OnBrowseStartupBox()
{
    m_values.BrowseStartupBox(m_context);
    // The box is set from the value whatever came of the browsing, so the two agree. ChangeValue
    // sets the text without sending a text event.
    m_editStartupBox->ChangeValue(m_values.StartCookbook);
}

void CPropPageGeneral::OnBrowseDataFolder()
{
    // A false result leaves both path boxes as they were.
    if (!m_values.BrowseDataFolder(m_context))
        return;
    m_editDataFolder->ChangeValue(m_values.MyPanlarkRecipes);
    // The start box moved with the folder.
    m_editStartupBox->ChangeValue(m_values.StartCookbook);
}
