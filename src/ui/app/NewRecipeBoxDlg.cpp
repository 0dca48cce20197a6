/*
 * Prompts for a name and stays open until ValidateRecipeBoxName accepts the typed text. The
 * constructor routes the OK button to OnOK, which either stores the checked name and closes, or
 * returns the user to the field. Cancel bypasses OnOK, so the stored name is left untouched.
 */
#include "ui/app/NewRecipeBoxDlg.h"

#include "core/boxes/RecipeBoxName.h"
#include "core/prompt/UserPrompt.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CNewRecipeBoxDlg::CNewRecipeBoxDlg(wxWindow* parent, const wxString& name)
    : wxDialog(parent, wxID_ANY, "New Recipe Box")
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY, "Enter the name of your new recipe box:"),
             wxSizerFlags().Border(wxLEFT | wxRIGHT | wxTOP, 12));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_nameField = new wxTextCtrl(this, wxID_ANY, name, wxDefaultPosition, wxSize(260, -1));
    row->Add(m_nameField, wxSizerFlags(1).CentreVertical());
    row->Add(new wxStaticText(this, wxID_ANY, ".crb"), wxSizerFlags().CentreVertical().Border(wxLEFT, 4));
    top->Add(row, wxSizerFlags().Expand().Border(wxALL, 12));
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), wxSizerFlags().Expand().Border(wxALL, 8));
    SetSizerAndFit(top);
    CentreOnParent();
    m_nameField->SetFocus();
    // OnOK does not skip the event, so wxDialog's own OK handling, which could close the dialog on
    // a refused name, does not run.
    Bind(wxEVT_BUTTON, &CNewRecipeBoxDlg::OnOK, this, wxID_OK);
}

void CNewRecipeBoxDlg::OnOK(wxCommandEvent&)
{
    const panlark::CRecipeBoxNameCheck check =
        panlark::ValidateRecipeBoxName(panlark::BoxNameKind::New, m_nameField->GetValue());
    if (!check.accepted)
    {
        // A refusal may carry no text; then only the reselected field shows it.
        if (!check.message.empty())
            CUserPrompt::Get().Message(check.message, CUserPrompt::DefaultCaption(), CUserPrompt::Buttons::Ok,
                                       CUserPrompt::Icon::Warning);
        m_nameField->SetFocus();
        m_nameField->SelectAll();
        return;
    }
    m_strName = check.name;
    // EndDialog merely hides a dialog shown non-modally, so the code is set separately.
    SetReturnCode(wxID_OK);
    EndDialog(wxID_OK);
}
