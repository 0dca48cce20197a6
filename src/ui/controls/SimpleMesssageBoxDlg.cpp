/*
 * The constructor lays out an empty label above an OK button, and the init event then fills in the
 * text, sizes and centres the dialog and plays the sound.
 */
#include "ui/controls/SimpleMesssageBoxDlg.h"

#include "ui/app/LarderonApp.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

CSimpleMesssageBoxDlg::CSimpleMesssageBoxDlg(const wxString& caption, const wxString& text,
                                             const wxString& sound, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, caption), m_strCaption(caption), m_strText(text), m_strSound(sound)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* label = new wxStaticText(this, IDC_TEXT, wxString());
    sizer->Add(label, wxSizerFlags(1).Expand().Border(wxALL, 16));
    sizer->Add(new wxButton(this, wxID_OK, "OK"), wxSizerFlags().Centre().Border(wxBOTTOM, 12));
    SetSizer(sizer);
    Bind(wxEVT_INIT_DIALOG, &CSimpleMesssageBoxDlg::OnInitDialog, this);
}

void CSimpleMesssageBoxDlg::OnInitDialog(wxInitDialogEvent& event)
{
    event.Skip();
    auto* label = static_cast<wxStaticText*>(FindWindow(IDC_TEXT));
    label->SetLabelText(m_strText);
    // Wrapping comes before SetSizeHints, so the dialog is fitted to the wrapped lines and not to
    // one long line.
    label->Wrap(FromDIP(360));
    GetSizer()->SetSizeHints(this);
    Centre();
    // The trimming works on a copy: a name of blanks alone plays nothing, any other is passed on
    // as given.
    if (!wxString(m_strSound).Trim(true).Trim(false).empty())
    {
        m_strSoundPlayed = m_strSound;
        CLarderonApp::PlayWaveResource(m_strSound);
    }
}
