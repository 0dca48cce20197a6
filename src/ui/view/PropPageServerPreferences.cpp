/*
 * Builds a panel holding one line of text in a vertical sizer and fits the panel to it.
 */
#include "ui/view/PropPageServerPreferences.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

CPropPageServerPreferences::CPropPageServerPreferences(wxWindow* parent) : wxPanel(parent)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY, "Send attachment:"), wxSizerFlags().Border(wxALL, 8));
    SetSizerAndFit(top);
}
