/*
 * Builds a dialog whose standard buttons sit under a stretching space, and colours its controls
 * once the init event arrives.
 */
#include "ui/controls/TabPageDialog.h"

#include <wx/anybutton.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CTabPageDialog::CTabPageDialog(wxWindow* parent, wxWindowID id) : wxDialog(parent, id, "Dialog")
{
    SetName("CTabPageDialog");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->AddStretchSpacer();
    if (wxSizer* buttons = CreateStdDialogButtonSizer(wxOK | wxCANCEL))
        sizer->Add(buttons, wxSizerFlags().Expand().Border(wxALL, 8));
    SetSizerAndFit(sizer);
    Bind(wxEVT_INIT_DIALOG,
         [this](wxInitDialogEvent& event)
         {
             // Waiting for the init event lets controls created after this constructor be coloured
             // too.
             ApplyColours();
             event.Skip();
         });
}

void CTabPageDialog::ApplyColours()
{
    for (wxWindow* child : GetChildren())
    {
        // GetChildren lists direct children only, so a text nested in a panel keeps its own
        // colours.
        if (dynamic_cast<wxStaticText*>(child) || dynamic_cast<wxTextCtrl*>(child) ||
            dynamic_cast<wxAnyButton*>(child))
        {
            child->SetForegroundColour(TextColour());
            child->SetBackgroundColour(BackColour());
        }
    }
}
