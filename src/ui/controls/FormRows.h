#pragma once

#include <wx/sizer.h>
#include <wx/stattext.h>

namespace panlark
{

// A two-column grid of labelled fields whose field column takes the extra width.
inline wxFlexGridSizer* TwoColumnGrid(const wxSize& gap = wxSize(6, 6))
{
    auto* grid = new wxFlexGridSizer(2, gap);
    grid->AddGrowableCol(1);
    return grid;
}

// A right-aligned label and its control as one row of such a grid.
inline void AddLabelledRow(wxWindow* parent, wxFlexGridSizer* grid, const wxString& label, wxWindow* control)
{
    grid->Add(new wxStaticText(parent, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT),
              wxSizerFlags().Right().CentreVertical());
    grid->Add(control, wxSizerFlags().Expand());
}

} // namespace panlark
