/*
 * Gathers the parts of a mail and leaves the sending to a function set by the caller. OnInitDialog
 * fills the boxes from the members, the address history and the settings; OnOK goes the other way
 * and stores the texts in the members before it calls m_send, so the sender can read them there.
 * The sender's answer decides whether the dialog closes.
 */
#include "ui/exchange/SendEmailDlg.h"

#include "core/app/AppContext.h"
#include "core/exchange/EmailCompose.h"
#include "ui/controls/ComboCompletion.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace
{

wxStaticText* Label(wxWindow* parent, const wxString& text)
{
    return new wxStaticText(parent, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT);
}

} // namespace

CSendEmailDlg::CSendEmailDlg(wxWindow* parent, CAppContext& app, size_t selectedRows, const wxFont& font)
    : wxDialog(parent, wxID_ANY, "Email Recipe", wxDefaultPosition, wxDefaultSize, wxCAPTION), m_app(app),
      m_selectedRows(selectedRows), m_font(font)
{
    m_cboTo = new CComboCompletion(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(380, -1), wxCB_SORT);
    m_editCc = new wxTextCtrl(this, wxID_ANY);
    m_editSubject = new wxTextCtrl(this, wxID_ANY);
    m_editMessage =
        new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(-1, 170), wxTE_MULTILINE);
    auto* send = new wxButton(this, wxID_OK, "&Send");
    auto* cancel = new wxButton(this, wxID_CANCEL, "Cancel");
    auto* hint = new wxStaticText(this, wxID_ANY, "separate multiple addresses with a semicolon");
    hint->Wrap(FromDIP(190));
    m_chkIncludeNutrition = new wxCheckBox(this, wxID_ANY, "Include Nutrition");
    send->SetDefault();

    auto* fields = new wxFlexGridSizer(3, wxSize(6, 6));
    // Columns and rows count from 0: column 1 holds the edits, and row 3, after To, Cc and
    // Subject, is the message, which takes the spare height.
    fields->AddGrowableCol(1);
    fields->AddGrowableRow(3);
    const auto label = wxSizerFlags().Right().CentreVertical();
    fields->Add(Label(this, "To:"), label);
    fields->Add(m_cboTo, wxSizerFlags().Expand());
    fields->Add(hint, wxSizerFlags().CentreVertical());
    fields->Add(Label(this, "Cc:"), label);
    fields->Add(m_editCc, wxSizerFlags().Expand());
    fields->Add(m_chkIncludeNutrition, wxSizerFlags().CentreVertical());
    fields->Add(Label(this, "Subject:"), label);
    fields->Add(m_editSubject, wxSizerFlags().Expand());
    // Fills the third cell of the Subject row. Without it the "Message:" label would land there
    // and each later control would move one cell back.
    fields->AddSpacer(0);
    fields->Add(Label(this, "Message:"), wxSizerFlags().Right().Top());
    fields->Add(m_editMessage, wxSizerFlags(1).Expand());
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    buttons->Add(send, wxSizerFlags().Expand());
    buttons->Add(cancel, wxSizerFlags().Expand().Border(wxTOP, 6));
    fields->Add(buttons, wxSizerFlags().Top());

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(fields, wxSizerFlags(1).Expand().Border(wxALL, 10));
    SetSizerAndFit(top);
    CentreOnParent();

    Bind(wxEVT_INIT_DIALOG, &CSendEmailDlg::OnInitDialog, this);
    Bind(wxEVT_BUTTON, &CSendEmailDlg::OnOK, this, wxID_OK);
    m_chkIncludeNutrition->Bind(wxEVT_CHECKBOX, &CSendEmailDlg::OnIncludeNutrition, this);
}

bool CSendEmailDlg::TransferDataToWindow()
{
    m_editMessage->ChangeValue(m_strMessage);
    m_editCc->ChangeValue(m_strCc);
    m_editSubject->ChangeValue(m_strSubject);
    return true;
}

// The To text is not read here; OnOK fetches it separately.
bool CSendEmailDlg::TransferDataFromWindow()
{
    m_strMessage = m_editMessage->GetValue();
    m_strCc = m_editCc->GetValue();
    m_strSubject = m_editSubject->GetValue();
    return true;
}

void CSendEmailDlg::OnInitDialog(wxInitDialogEvent&)
{
    // The handler does not call Skip, so the toolkit's own call of this method on initialising
    // does not happen and is made here.
    TransferDataToWindow();

    panlark::CFillRows rows;
    m_app.Support().FillChoiceList(panlark::ChoiceList::EmailAddresses, rows);
    // The list is emptied first, so a second initialisation does not double it. Each id is
    // appended with its text because the box sorts its items and positions do not match the rows.
    m_cboTo->Clear();
    for (const panlark::CFillRow& row : rows)
        m_cboTo->Append(row.text, reinterpret_cast<void*>(static_cast<wxIntPtr>(row.id)));

    m_chkIncludeNutrition->SetValue(m_app.Settings().IncNutEmail);

    if (m_font.IsOk())
        for (wxWindow* control : {static_cast<wxWindow*>(m_editMessage), static_cast<wxWindow*>(m_editCc),
                                  static_cast<wxWindow*>(m_editSubject), static_cast<wxWindow*>(m_cboTo)})
        {
            control->SetFont(m_font);
            control->Refresh();
        }

    // Comes after TransferDataToWindow and so replaces the text that m_strMessage put in the box.
    m_editMessage->ChangeValue(panlark::DefaultEmailMessage(m_selectedRows, m_app.Settings().SiteBase));
}

void CSendEmailDlg::OnOK(wxCommandEvent&)
{
    // A history that cannot be written loses nothing the user needs now: the message goes on.
    panlark::StoreEmailAddress(m_app.Support(), m_cboTo->GetValue());
    m_strTo = m_cboTo->GetValue();
    TransferDataFromWindow();
    // The sender runs last, when the address and all four texts are stored; on false they stay
    // stored and the dialog stays open.
    if (m_send && !m_send())
        return;
    SetReturnCode(wxID_OK);
    EndDialog(wxID_OK);
}

void CSendEmailDlg::OnIncludeNutrition(wxCommandEvent&)
{
    panlark::SetIncludeNutrition(m_app.Settings(), m_chkIncludeNutrition->GetValue());
}
