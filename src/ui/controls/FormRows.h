#pragma once

#include <wx/sizer.h>
#include <wx/statbox.h>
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

// Where the contents of a captioned box go, when the box parents them. GTK moves a box's own
// children past its frame line on the left and top but counts no frame on the right and bottom,
// where they would touch the line; the same room is kept there. Controls the window parents are
// placed inside the frame on every side and need none of this.
inline wxSizer* BoxContents(wxStaticBoxSizer* box)
{
    auto* contents = new wxBoxSizer(box->GetOrientation());
#ifdef __WXGTK__
    const int frame = box->GetStaticBox()->FromDIP(2);
#else
    const int frame = 0;
#endif
    box->Add(contents, wxSizerFlags(1).Expand().Border(wxRIGHT | wxBOTTOM, frame));
    return contents;
}

} // namespace panlark
