/*
 * Builds a settings page over a COutgoingOptions object that the page holds only by reference, so
 * the caller's object has to outlive it. The constructor copies the values into the controls, and
 * TransferDataFromWindow copies them all back. Between the two, the check box handlers already
 * work on the values themselves, so those can change before any transfer takes place.
 */
#include "ui/view/PropPageOutgoing.h"

#include "core/view/OutgoingOptions.h"
#include "ui/controls/FormRows.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CPropPageOutgoing::CPropPageOutgoing(wxWindow* parent, panlark::COutgoingOptions& values)
    : wxPanel(parent), m_values(values)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_editAddress = new wxTextCtrl(this, wxID_ANY, values.EmailAddr, wxDefaultPosition, wxSize(240, -1));
    m_editServer = new wxTextCtrl(this, wxID_ANY, values.SMTPMailServer);
    auto* account = panlark::TwoColumnGrid();
    panlark::AddLabelledRow(this, account, "Your email address:", m_editAddress);
    panlark::AddLabelledRow(this, account, "Mail (SMTP) server:", m_editServer);
    top->Add(account, wxSizerFlags().Expand().Border(wxALL, 8));

    m_chkSsl = new wxCheckBox(this, wxID_ANY, "Use SSL");
    m_chkSsl->SetValue(values.SSL);
    top->Add(m_chkSsl, wxSizerFlags().Border(wxLEFT | wxRIGHT, 8));
    m_chkLogin = new wxCheckBox(this, wxID_ANY, "My SMTP Server requires logging in to send email");
    m_chkLogin->SetValue(values.LoginRequired);
    top->Add(m_chkLogin, wxSizerFlags().Border(wxLEFT | wxRIGHT | wxTOP, 8));

    auto* logon = new wxStaticBoxSizer(wxVERTICAL, this, "Logon Information");
    // The logon controls are children of the static box and not of the page, as wxWidgets advises
    // for windows laid out inside a wxStaticBoxSizer.
    wxWindow* logonBox = logon->GetStaticBox();
    wxSizer* logonContents = panlark::BoxContents(logon);
    m_editUserName = new wxTextCtrl(logonBox, wxID_ANY, values.UserName);
    m_editPassword =
        new wxTextCtrl(logonBox, wxID_ANY, values.UserInfo, wxDefaultPosition, wxDefaultSize, wxTE_PASSWORD);
    auto* logonGrid = panlark::TwoColumnGrid();
    panlark::AddLabelledRow(logonBox, logonGrid, "Username:", m_editUserName);
    panlark::AddLabelledRow(logonBox, logonGrid, "Password:", m_editPassword);
    logonContents->Add(logonGrid, wxSizerFlags().Expand().Border(wxALL, 6));
    top->Add(logon, wxSizerFlags().Expand().Border(wxALL, 8));

    m_editPort = new wxTextCtrl(this, wxID_ANY, values.Port, wxDefaultPosition, wxSize(80, -1));
    auto* port = new wxBoxSizer(wxHORIZONTAL);
    port->Add(new wxStaticText(this, wxID_ANY, "SMTP Port Setting (standard=25, ssl=587):"),
              wxSizerFlags().CentreVertical());
    port->Add(m_editPort, wxSizerFlags().CentreVertical().Border(wxLEFT, 8));
    top->Add(port, wxSizerFlags().Border(wxLEFT | wxRIGHT | wxBOTTOM, 8));
    SetSizerAndFit(top);

    // SetValue on a check box sends no event, so filling the page above never runs these handlers;
    // only a click by the user does.
    m_chkSsl->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnUseSsl(); });
    // The user name and password follow the login box once it is clicked; they open enabled,
    // whatever the setting, so that a login can be typed before the box is ticked.
    m_chkLogin->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnLoginRequired(); });
}

bool CPropPageOutgoing::TransferDataFromWindow()
{
    m_values.EmailAddr = m_editAddress->GetValue();
    m_values.SMTPMailServer = m_editServer->GetValue();
    m_values.SSL = m_chkSsl->GetValue();
    m_values.LoginRequired = m_chkLogin->GetValue();
    m_values.UserName = m_editUserName->GetValue();
    m_values.UserInfo = m_editPassword->GetValue();
    // Taken as typed and not worked out from the SSL box, so a port entered after ticking that box
    // is the one kept.
    m_values.Port = m_editPort->GetValue();
    return true;
}

void CPropPageOutgoing::OnUseSsl()
{
    // The values object settles the port and the box then shows it, so this call has to come
    // before Port is read. Text typed into the port box but not yet transferred is replaced.
    m_values.UseSsl(m_chkSsl->GetValue());
    m_editPort->ChangeValue(m_values.Port);
}

void CPropPageOutgoing::OnLoginRequired()
{
    m_values.LoginRequired = m_chkLogin->GetValue();
    // Disabling a box keeps its text, so TransferDataFromWindow still stores the user name and
    // password when no login is required.
    m_editUserName->Enable(m_values.LoginRequired);
    m_editPassword->Enable(m_values.LoginRequired);
}
