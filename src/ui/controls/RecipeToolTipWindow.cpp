/*
 * Builds a pop-up of fixed size around one label, and rewraps that label whenever SetText gives it
 * new words.
 */
#include "ui/controls/RecipeToolTipWindow.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

namespace
{

const wxColour kPaleYellow(255, 255, 235);
// The tip's size in dialog units, so that it grows with the desktop's font.
const wxSize kTipSize(218, 223);

} // namespace

CRecipeToolTipWindow::CRecipeToolTipWindow(wxWindow* parent) : wxPopupWindow(parent, wxBORDER_SIMPLE)
{
    SetBackgroundColour(kPaleYellow);
    m_text = new wxStaticText(this, IDC_TEXT, wxString());
    m_text->SetBackgroundColour(kPaleYellow);
    m_text->SetForegroundColour(*wxBLACK);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_text, wxSizerFlags(1).Expand().Border(wxALL, 6));
    SetSizer(sizer);
    SetSize(parent->ConvertDialogToPixels(kTipSize));
}

int CRecipeToolTipWindow::SetText(const wxString& text)
{
    m_strText = text;
    m_text->SetLabelText(text);
    // The 12 is the sizer's 6-pixel border on the left and right. Wrapping puts line breaks into
    // the label, so m_strText keeps the text as given.
    m_text->Wrap(GetClientSize().x - 12);
    Layout();
    return 0;
}
