/*
 * Turns pasted text into a recipe, either at once when its format is recognised or from parts the
 * user marks. OnPaste fills the text box and hands over to DetectKnownFormat, which imports and
 * closes the window on success. Otherwise each part button copies the selected text into m_marked
 * through Mark, and Import! adds the yield and passes the whole to CClipboardImport. Both ways end
 * in EndWith, whose result tells them apart: 0 for a recognised format, wxID_OK for a marked
 * recipe.
 */
#include "ui/exchange/ClipboardImportDlg.h"

#include "core/app/AppContext.h"
#include "core/exchange/SiteAddresses.h"
#include "ui/controls/ComboCompletion.h"
#include "ui/controls/FormRows.h"
#include "ui/controls/NoProgramDlg.h"

#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>

CClipboardImportDlg::CClipboardImportDlg(CAppContext& context, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Import from Clipboard or Web Page", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_context(context)
{
    auto* intro =
        new wxStaticText(this, wxID_ANY,
                         "Paste the recipe's text into the box below.  Define the recipe's elements by "
                         "highlighting text and clicking the buttons on the right.  Press Import! when "
                         "you are done.");
    intro->Wrap(FromDIP(560));
    m_recipeText =
        new wxTextCtrl(this, IDC_RECIPE_TEXT, wxString(), wxDefaultPosition, FromDIP(wxSize(430, 400)),
                       wxTE_MULTILINE | wxTE_RICH2 | wxTE_PROCESS_ENTER | wxVSCROLL);

    auto* buttons = new wxBoxSizer(wxVERTICAL);
    // Adds a button below the last one with the given gap above it, so the order of the calls is
    // the order on screen.
    const auto addButton = [&](int id, const wxString& label, int gap)
    {
        auto* button = new wxButton(this, id, label);
        buttons->Add(button, 0, wxEXPAND | wxTOP, FromDIP(gap));
        return button;
    };
    addButton(IDC_PASTE, "Paste", 0);
    addButton(IDC_RECIPE_TITLE, "Recipe Title", 12);
    addButton(IDC_INGREDIENTS, "Ingredients", 2);
    addButton(IDC_INSTRUCTIONS, "Instructions", 2);
    addButton(IDC_SHORT_DESCRIP, "Short Descrip", 2);
    addButton(IDC_NOTES, "Notes", 2);
    addButton(IDC_SOURCE, "Source", 2);

    auto* yields = new wxStaticBoxSizer(wxHORIZONTAL, this, "Yields:");
    wxSizer* yieldContents = panlark::BoxContents(yields);
    m_yieldNumber = new wxTextCtrl(yields->GetStaticBox(), IDC_YIELD_NUMBER, wxString(), wxDefaultPosition,
                                   FromDIP(wxSize(40, -1)));
    m_yieldUnit = new CComboCompletion(yields->GetStaticBox(), IDC_YIELD_UNIT, wxString(), wxDefaultPosition,
                                       FromDIP(wxSize(100, -1)), wxCB_DROPDOWN | wxCB_SORT);
    // The unit box is at least wide enough for the units it offers.
    m_yieldUnit->SetMinSize(
        wxSize(std::max(m_yieldUnit->GetMinSize().x, m_yieldUnit->GetSizeFromText("Servings").x), -1));
    yieldContents->Add(m_yieldNumber, 0, wxALL | wxALIGN_CENTRE_VERTICAL, FromDIP(2));
    yieldContents->Add(m_yieldUnit, 1, wxALL | wxALIGN_CENTRE_VERTICAL, FromDIP(2));
    buttons->Add(yields, 0, wxEXPAND | wxTOP, FromDIP(12));
    buttons->Add(new wxButton(this, wxID_OK, "Import!"), 0, wxEXPAND | wxTOP, FromDIP(4));
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxEXPAND | wxTOP, FromDIP(2));

    auto* body = new wxBoxSizer(wxHORIZONTAL);
    // Only the text box has a proportion, so it takes the extra room when the window is widened.
    body->Add(m_recipeText, 1, wxEXPAND | wxRIGHT, FromDIP(6));
    body->Add(buttons, 0);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(intro, 0, wxALL, FromDIP(4));
    top->Add(body, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(4));
    SetSizerAndFit(top);

    using Part = wxString panlark::CMarkedRecipe::*;
    // Ties a button to the member of CMarkedRecipe it fills and the colour it paints, so one Mark
    // serves all six parts. The handler sits on the dialog, which the button's event reaches by
    // propagation.
    const auto bindMark = [this](int id, Part part, const wxColour& colour)
    {
        Bind(
            wxEVT_BUTTON, [this, part, colour](wxCommandEvent&) { Mark(part, colour); }, id);
    };
    bindMark(IDC_RECIPE_TITLE, &panlark::CMarkedRecipe::title, wxColour(0, 100, 255));
    bindMark(IDC_INGREDIENTS, &panlark::CMarkedRecipe::ingredients, wxColour(128, 128, 0));
    bindMark(IDC_INSTRUCTIONS, &panlark::CMarkedRecipe::instructions, wxColour(0, 255, 0));
    bindMark(IDC_SHORT_DESCRIP, &panlark::CMarkedRecipe::shortDescription, wxColour(48, 101, 220));
    bindMark(IDC_NOTES, &panlark::CMarkedRecipe::notes, wxColour(100, 255, 0));
    bindMark(IDC_SOURCE, &panlark::CMarkedRecipe::source, wxColour(255, 200, 200));
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnPaste(); }, IDC_PASTE);
    // Without Skip, wxDialog's own handling of wxID_OK does not run, so OnOK has to close the
    // window itself.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
    // The page that shows how the screen import is used; no control of the window sends it.
    const auto openDemo = [this](wxCommandEvent&) {
        CNoProgramDlg::OpenAddress(this,
                                   panlark::SiteBaseOf(m_context.Settings()) + "/demos/screenimport.htm");
    };
    Bind(wxEVT_MENU, openDemo, ID_SCREEN_IMPORT_DEMO);
    Bind(wxEVT_BUTTON, openDemo, ID_SCREEN_IMPORT_DEMO);
}

// Reads the clipboard straight away, so a recognised recipe is imported without a button being
// pressed.
void CClipboardImportDlg::OnInitDialog()
{
    OnPaste();
    m_yieldUnit->Append("Servings");
    m_yieldUnit->Append("Dozen");
}

// Replaces the whole text. A clipboard without text empties the box; one that cannot be opened
// leaves it as it was. The detection runs in either case.
void CClipboardImportDlg::OnPaste()
{
    if (wxTheClipboard->Open())
    {
        wxTextDataObject data;
        const bool hasText = wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && wxTheClipboard->GetData(data);
        m_recipeText->SetValue(hasText ? data.GetText() : wxString());
        // The clipboard is shared with other programs and must be given back; the text has been
        // copied by now.
        wxTheClipboard->Close();
    }
    DetectKnownFormat();
}

// Works on a copy, which the import may change. The box is written only if the text differs, since
// setting it again would lose the selection for nothing.
void CClipboardImportDlg::DetectKnownFormat()
{
    wxString text = m_recipeText->GetValue();
    const bool imported =
        panlark::CClipboardImport(m_context).DetectKnownFormat(text, m_context.ReadLimits().fileBytes);
    if (text != m_recipeText->GetValue())
        m_recipeText->SetValue(text);
    if (imported)
        EndWith(0);
}

// The yield is typed into its own fields rather than marked, so it is collected only now. Parts
// never marked go along as they stand in m_marked.
void CClipboardImportDlg::OnOK()
{
    m_marked.yieldNumber = m_yieldNumber->GetValue();
    m_marked.yieldUnit = m_yieldUnit->GetValue();
    panlark::CClipboardImport(m_context).ImportMarked(m_marked);
    EndWith(wxID_OK);
}

// Colours the selection and stores its text as the given part. With "Apple Pie" selected at the
// start of the box, Recipe Title paints positions 0 to 9 and sets title to "Apple Pie". Marking a
// part again replaces its text, and an empty selection empties it.
void CClipboardImportDlg::Mark(wxString panlark::CMarkedRecipe::*part, const wxColour& colour)
{
    long from = 0;
    long to = 0;
    m_recipeText->GetSelection(&from, &to);
    wxTextAttr style(colour);
    style.SetFontStrikethrough(false);
    m_recipeText->SetStyle(from, to, style);
    // A copy taken at the click: later typing in the box does not change the part.
    m_marked.*part = m_recipeText->GetStringSelection();
}

// EndModal may be called only while the dialog is modal, and a recognised clipboard can ask for
// the end before that. The call is then put off and the state looked at again; if the dialog is
// still not modal, only the return code is set.
void CClipboardImportDlg::EndWith(int result)
{
    if (IsModal())
        EndModal(result);
    else
        CallAfter([this, result] { IsModal() ? EndModal(result) : SetReturnCode(result); });
}
