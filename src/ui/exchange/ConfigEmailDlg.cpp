/*
 * Builds a dialog over the mail settings and carries the values between its controls and the
 * settings object. The constructor lays out the controls and binds two handlers: the init event
 * loads the settings into the controls, and OK gathers them into a fresh options struct and
 * applies it. Between the two events the edits live in the controls alone, so leaving without OK
 * drops them. The settings are held by reference and must outlive the dialog.
 */
#include "ui/exchange/ConfigEmailDlg.h"

#include "core/exchange/EmailCompose.h"
#include "core/prompt/UserPrompt.h"
#include "core/settings/ApplicationSettings.h"
#include "ui/controls/FormRows.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CConfigEmailDlg::CConfigEmailDlg(wxWindow* parent, CApplicationSettings& settings)
    : wxDialog(parent, wxID_ANY, "Email Options"), m_settings(settings)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(
        new wxStaticText(this, wxID_ANY, "Send Recipes from Panlark!  Enter mail server information below."),
        wxSizerFlags().Border(wxLEFT | wxRIGHT | wxTOP, 12));

    auto* yours = new wxStaticBoxSizer(wxVERTICAL, this, "Your Information");
    // The controls of a group are created as children of its static box, not of the dialog, as
    // wxWidgets advises for a wxStaticBoxSizer; each sizer still only places them.
    wxWindow* yoursBox = yours->GetStaticBox();
    wxSizer* yourContents = panlark::BoxContents(yours);
    m_editServer = new wxTextCtrl(yoursBox, wxID_ANY, wxString(), wxDefaultPosition, wxSize(220, -1));
    m_editAddress = new wxTextCtrl(yoursBox, wxID_ANY);
    auto* yourGrid = panlark::TwoColumnGrid();
    panlark::AddLabelledRow(yoursBox, yourGrid, "Outgoing Mail Server (SMTP):", m_editServer);
    panlark::AddLabelledRow(yoursBox, yourGrid, "E-Mail Address:", m_editAddress);
    yourContents->Add(yourGrid, wxSizerFlags().Expand().Border(wxALL, 6));
    top->Add(yours, wxSizerFlags().Expand().Border(wxALL, 12));

    auto* logon = new wxStaticBoxSizer(wxVERTICAL, this, "Logon Information");
    wxWindow* logonBox = logon->GetStaticBox();
    wxSizer* logonContents = panlark::BoxContents(logon);
    m_editUserName = new wxTextCtrl(logonBox, wxID_ANY);
    m_editPassword =
        new wxTextCtrl(logonBox, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_PASSWORD);
    m_cboLoginMethod = new wxChoice(logonBox, wxID_ANY);
    m_chkRememberPassword = new wxCheckBox(logonBox, wxID_ANY, "Remember Password", wxDefaultPosition,
                                           wxDefaultSize, wxALIGN_RIGHT);
    auto* logonGrid = panlark::TwoColumnGrid();
    panlark::AddLabelledRow(logonBox, logonGrid, "User Name:", m_editUserName);
    panlark::AddLabelledRow(logonBox, logonGrid, "Password:", m_editPassword);
    panlark::AddLabelledRow(logonBox, logonGrid, "Log on using:", m_cboLoginMethod);
    // The empty spacer takes the label cell, so that the check box lands in the second column
    // under the edits.
    logonGrid->AddSpacer(0);
    logonGrid->Add(m_chkRememberPassword);
    logonContents->Add(logonGrid, wxSizerFlags().Expand().Border(wxALL, 6));
    top->Add(logon, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxBOTTOM, 12));

    auto* ok = new wxButton(this, wxID_OK, "OK");
    ok->SetDefault();
    top->Add(ok, wxSizerFlags().Centre().Border(wxBOTTOM, 10));
    SetSizerAndFit(top);
    CentreOnParent();
    // Escape and the close box end it without OK, though it has no Cancel button.
    SetEscapeId(wxID_CANCEL);

    Bind(wxEVT_INIT_DIALOG, &CConfigEmailDlg::OnInitDialog, this);
    Bind(wxEVT_BUTTON, &CConfigEmailDlg::OnOK, this, wxID_OK);
}

void CConfigEmailDlg::OnInitDialog(wxInitDialogEvent&)
{
    const panlark::CEmailOptions options = panlark::ReadEmailOptions(m_settings);
    m_editServer->ChangeValue(options.server);
    m_editAddress->ChangeValue(options.address);
    m_editUserName->ChangeValue(options.userName);
    m_editPassword->ChangeValue(options.password);
    m_chkRememberPassword->SetValue(options.keepPassword);
    // Emptied first, so that a second init event does not list the methods twice. They are
    // appended in the order of kLoginMethods, which makes a row's index the method's number: row 0
    // is kLoginMethods[0]. Sorting the list would break both the selection below and the value
    // OnOK reads.
    m_cboLoginMethod->Clear();
    for (int method = 0; method < panlark::kLoginMethodCount; ++method)
        m_cboLoginMethod->Append(panlark::kLoginMethods[method]);
    m_cboLoginMethod->SetSelection(options.loginMethod);
}

void CConfigEmailDlg::OnOK(wxCommandEvent&)
{
    panlark::CEmailOptions options;
    options.server = m_editServer->GetValue();
    options.address = m_editAddress->GetValue();
    options.userName = m_editUserName->GetValue();
    options.password = m_editPassword->GetValue();
    options.keepPassword = m_chkRememberPassword->GetValue();
    // The row index is stored as the method. It is wxNOT_FOUND (-1) when no row is selected.
    options.loginMethod = m_cboLoginMethod->GetSelection();
    panlark::ApplyEmailOptions(m_settings, options, CUserPrompt::Get());
    // EndDialog only hides a dialog that is not modal, so the code is set here for that case as
    // well.
    SetReturnCode(wxID_OK);
    EndDialog(wxID_OK);
}
