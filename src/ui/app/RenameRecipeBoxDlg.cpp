/*
 * Checks the typed name in one place, when OK is pressed: OnOK passes the field to
 * ValidateRecipeBoxName, writes back the text it returns, and either keeps the dialog open or
 * stores the checked name and closes. GetNewName is therefore empty until a name has been
 * accepted.
 */
#include "ui/app/RenameRecipeBoxDlg.h"

#include "core/boxes/RecipeBoxName.h"
#include "core/prompt/UserPrompt.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CRenameRecipeBoxDlg::CRenameRecipeBoxDlg(const wxString& oldName, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Rename recipe box '" + oldName + "'"), m_strOldName(oldName)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY, "Rename recipe box:"),
             wxSizerFlags().Border(wxLEFT | wxRIGHT | wxTOP, 12));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_edit = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(260, -1));
    row->Add(m_edit, wxSizerFlags(1).CentreVertical());
    row->Add(new wxStaticText(this, wxID_ANY, ".CRB"), wxSizerFlags().CentreVertical().Border(wxLEFT, 4));
    top->Add(row, wxSizerFlags().Expand().Border(wxALL, 12));
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), wxSizerFlags().Expand().Border(wxALL, 8));
    SetSizerAndFit(top);
    CentreOnParent();
    m_edit->SetFocus();
    // OnOK handles the button without calling Skip, so the dialog's default closing does not run
    // and a refused name can keep it open.
    Bind(wxEVT_BUTTON, &CRenameRecipeBoxDlg::OnOK, this, wxID_OK);
}

void CRenameRecipeBoxDlg::OnOK(wxCommandEvent&)
{
    const panlark::CRecipeBoxNameCheck check =
        panlark::ValidateRecipeBoxName(panlark::BoxNameKind::Rename, m_edit->GetValue());
    // ChangeValue sends no text event, unlike SetValue.
    m_edit->ChangeValue(check.fieldText);
    if (!check.accepted)
    {
        if (!check.message.empty())
            CUserPrompt::Get().Message(check.message, CUserPrompt::DefaultCaption(), CUserPrompt::Buttons::Ok,
                                       CUserPrompt::Icon::Warning);
        m_edit->SetFocus();
        return;
    }
    m_strNewName = check.name;
    SetReturnCode(wxID_OK);
    EndDialog(wxID_OK);
}
