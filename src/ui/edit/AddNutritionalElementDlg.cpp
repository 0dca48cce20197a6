/*
 * Asks for one name, which a text validator moves between the box and m_name, so the dialog needs
 * no transfer methods of its own.
 */
#include "ui/edit/AddNutritionalElementDlg.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

CAddNutritionalElementDlg::CAddNutritionalElementDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Add new nutritional content")
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY, "Enter a new ingredient name:"),
             wxSizerFlags().Border(wxALL, 10));
    // The validator keeps a pointer to m_name and writes to it on OK, not on Cancel. wxFILTER_NONE
    // lets through whatever was typed, an empty text too.
    top->Add(new wxTextCtrl(this, kNameEdit, wxString(), wxDefaultPosition, FromDIP(wxSize(300, -1)), 0,
                            wxTextValidator(wxFILTER_NONE, &m_name)),
             wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT, 10));
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), wxSizerFlags().Expand().Border(wxALL, 8));
    SetSizerAndFit(top);
    CentreOnParent();
}
