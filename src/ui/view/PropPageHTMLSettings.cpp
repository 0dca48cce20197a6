/*
 * Lets the user pick a recipe theme and see the current recipe rendered in it. A choice runs
 * OnThemeChosen, which redraws the preview and puts the index into the caller's int. The preview
 * goes through ShowPreview, which makes the HTML, and ShowHtmlInPreview, which writes it to a
 * temporary page and opens that page's address. The page-break box takes no part in this and saves
 * the settings itself.
 */
#include "ui/view/PropPageHTMLSettings.h"

#include "core/app/AppContext.h"
#include "ui/controls/ComboCompletion.h"
#include "ui/controls/HtmlCtrl.h"
#include "ui/view/TabWebView.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace
{

// The recipe themes by number: an entry's index is its theme.
const char* const kThemeNames[] = {"0 :Default", "1 :Red Bar", "2 :Light Blue", "3 :Centered",
                                   "4 :Compact", "5 :Elegant", "6 :Courier",    "7 :Light Green"};

} // namespace

CPropPageHTMLSettings::CPropPageHTMLSettings(wxWindow* parent, CAppContext& context, int& theme)
    : wxPanel(parent), m_context(context), m_theme(theme)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* themeRow = new wxBoxSizer(wxHORIZONTAL);
    themeRow->Add(new wxStaticText(this, wxID_ANY, "Current recipe theme:"),
                  wxSizerFlags().CentreVertical().Border(wxRIGHT, 6));
    // Without wxCB_SORT the entries keep the order of kThemeNames, so the box's selection can be
    // used directly as the theme number.
    m_cboTheme = new CComboCompletion(this, wxID_ANY, wxString(), wxDefaultPosition, FromDIP(wxSize(180, -1)),
                                      wxCB_DROPDOWN);
    themeRow->Add(m_cboTheme, wxSizerFlags().CentreVertical());
    top->Add(themeRow, wxSizerFlags().Border(wxALL, 8));

    m_preview = new CHtmlCtrl(this, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(460, 320)));
    m_preview->SetName("Theme preview");
    top->Add(m_preview, wxSizerFlags(1).Expand().Border(wxLEFT | wxRIGHT, 8));

    m_checkPageBreak = new wxCheckBox(this, wxID_ANY, "When printing, insert page break between recipes");
    top->Add(m_checkPageBreak, wxSizerFlags().Border(wxALL, 8));
    SetSizerAndFit(top);

    // The preview may show the theme's own pictures and styles from the data folder.
    m_preview->SetLocalFolders({context.Settings().GetDataFolder()});
    m_preview->Navigate("about:blank");
    for (const char* name : kThemeNames)
        m_cboTheme->Append(name);
    const int chosen = context.Settings().HTMLStyle;
    // With eight names, 0 to 7 are selectable. A stored 8 or -1 selects nothing, and ShowPreview
    // then returns early, leaving the blank page.
    if (chosen >= 0 && chosen < static_cast<int>(std::size(kThemeNames)))
        m_cboTheme->SetSelection(chosen);
    ShowPreview();
    m_checkPageBreak->SetValue(context.Settings().bPageBreak);

    m_cboTheme->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { OnThemeChosen(); });
    m_checkPageBreak->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnPageBreak(); });
}

void CPropPageHTMLSettings::OnThemeChosen()
{
    ShowPreview();
    // Only this handler writes the caller's value, so opening the page without choosing a theme
    // leaves it unchanged.
    m_theme = m_cboTheme->GetSelection();
}

void CPropPageHTMLSettings::OnPageBreak()
{
    // This writes to the live settings rather than to a copy, so Cancel on the sheet does not take
    // it back.
    m_context.Settings().bPageBreak = m_checkPageBreak->GetValue();
    m_context.Settings().Save();
}

void CPropPageHTMLSettings::ShowPreview()
{
    // The selection is the theme passed to ToHtml: picking "3 :Centered" gives index 3.
    const int theme = m_cboTheme->GetSelection();
    if (theme == wxNOT_FOUND)
        return;
    // No application links: the preview is no place to start a search from.
    ShowHtmlInPreview(m_context.CurrentRecipe().ToHtml(m_context, 0, true, 1, theme, false, wxString(), false,
                                                       false, false, false));
}

void CPropPageHTMLSettings::ShowHtmlInPreview(const wxString& html)
{
    // An empty address means there is no page to open, and the preview keeps what it showed.
    if (const wxString address = CTabWebView::WriteTempPage(m_context, html); !address.empty())
        m_preview->Navigate(address);
}
