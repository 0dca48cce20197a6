/*
 * Builds the whole report in the constructor: an icon and headline on top, a list of messages if
 * there are any, and an OK button. The list is the only part that grows when the user resizes the
 * dialog.
 */
#include "ui/exchange/ImportReportDlg.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

namespace
{

// None and Information leave the switch and share the information picture, as would any value
// without a case.
wxArtID IconArt(CUserPrompt::Icon icon)
{
    switch (icon)
    {
    case CUserPrompt::Icon::Warning:
        return wxART_WARNING;
    case CUserPrompt::Icon::Error:
        return wxART_ERROR;
    case CUserPrompt::Icon::Question:
        return wxART_QUESTION;
    case CUserPrompt::Icon::None:
    case CUserPrompt::Icon::Information:
        break;
    }
    return wxART_INFORMATION;
}

} // namespace

CImportReportDlg::CImportReportDlg(wxWindow* parent, const wxString& caption, const wxString& headline,
                                   const std::vector<wxString>& lines, CUserPrompt::Icon icon)
    : wxDialog(parent, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(new wxStaticBitmap(this, wxID_ANY, wxArtProvider::GetBitmap(IconArt(icon), wxART_MESSAGE_BOX)),
             wxSizerFlags().Top().Border(wxRIGHT, 12));
    m_headline = new wxStaticText(this, wxID_ANY, headline);
    // Wrapped before the sizer is fitted, or a long headline would set the dialog's width.
    m_headline->Wrap(FromDIP(420));
    top->Add(m_headline, wxSizerFlags(1).CentreVertical());
    sizer->Add(top, wxSizerFlags().Expand().Border(wxALL, 12));

    if (!lines.empty())
    {
        m_messages = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(520, 200)),
                                    wxLC_REPORT | wxLC_SINGLE_SEL | wxBORDER_THEME);
        m_messages->InsertColumn(0, "Messages");
        for (const wxString& line : lines)
            m_messages->InsertItem(m_messages->GetItemCount(), line);
        // Measured after the rows are in, then raised to a minimum. At 100% scaling a widest
        // message of 320 pixels gives a 500 pixel column, while one of 900 keeps 900 and scrolls.
        m_messages->SetColumnWidth(0, wxLIST_AUTOSIZE);
        m_messages->SetColumnWidth(0, std::max(m_messages->GetColumnWidth(0), FromDIP(500)));
        sizer->Add(m_messages, wxSizerFlags(1).Expand().Border(wxLEFT | wxRIGHT, 12));
    }

    auto* ok = new wxButton(this, wxID_OK, "OK");
    ok->SetDefault();
    sizer->Add(ok, wxSizerFlags().Right().Border(wxALL, 12));
    SetSizerAndFit(sizer);
    CentreOnParent();
    ok->SetFocus();
}
