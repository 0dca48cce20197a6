/*
 * Builds the about box in two stages. The static template lays out the controls with an empty
 * picture and version line, so another dialog can share it. The constructor then binds the init
 * handler, which finds those two controls by id and fills them when the dialog is about to show.
 */
#include "ui/app/AboutBoxDialog.h"

#include "core/files/FileVersionInfo.h"
#include "ui/controls/ResourceArt.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

namespace
{

const wxString kAboutText =
    "Panlark keeps your recipes in recipe boxes on this computer. It finds them in a moment, shows "
    "them in the style you choose, works out their nutrition, plans your meals on a calendar and turns "
    "recipes and meal plans into shopping lists.\n\n"
    "Nutrient values: USDA National Nutrient Database for Standard Reference, Release 21.";

} // namespace

void CAboutBoxDialog::BuildTemplate(wxDialog* dialog)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticBitmap(dialog, IDC_PICTURE, wxNullBitmap, wxDefaultPosition,
                                dialog->FromDIP(wxSize(96, 96))),
             wxSizerFlags().Top().Border(wxRIGHT, 16));
    auto* texts = new wxBoxSizer(wxVERTICAL);
    auto* text = new wxStaticText(dialog, IDC_TEXT, kAboutText);
    // Wrapping comes before the sizer measures the text, so the dialog's height allows for the
    // broken lines.
    text->Wrap(dialog->FromDIP(320));
    texts->Add(text, wxSizerFlags().Expand());
    texts->Add(new wxStaticText(dialog, IDC_VERSION, wxString()), wxSizerFlags().Border(wxTOP, 12));
    row->Add(texts, wxSizerFlags(1).Expand());
    top->Add(row, wxSizerFlags(1).Expand().Border(wxALL, 16));
    auto* ok = new wxButton(dialog, wxID_OK, "OK");
    ok->SetDefault();
    top->Add(ok, wxSizerFlags().Right().Border(wxLEFT | wxRIGHT | wxBOTTOM, 12));
    dialog->SetSizerAndFit(top);
}

CAboutBoxDialog::CAboutBoxDialog(wxWindow* parent, const wxString& title)
    : wxDialog(parent, wxID_ANY, "About Panlark"), m_strTitle(title)
{
    BuildTemplate(this);
    Bind(wxEVT_INIT_DIALOG, &CAboutBoxDialog::OnInitDialog, this);
}

void CAboutBoxDialog::OnInitDialog(wxInitDialogEvent& event)
{
    // Skipping lets the base dialog's own init handling, such as validator data transfer, still
    // run.
    event.Skip();
    if (auto* picture = dynamic_cast<wxStaticBitmap*>(FindWindow(IDC_PICTURE)))
        picture->SetBitmap(panlark::ResourceBitmap(panlark::bmp::About));
    SetTitle("About " + m_strTitle);
    CFileVersionInfo version;
    // When Create fails, the version line stays empty.
    if (version.Create())
        if (auto* line = dynamic_cast<wxStaticText*>(FindWindow(IDC_VERSION)))
            line->SetLabelText("Version " + version.GetProductVersion());
    // The picture and version text arrived after the template's fit, so the dialog is sized again.
    Fit();
}
