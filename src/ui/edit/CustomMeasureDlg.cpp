/*
 * Arranges the controls of a small form: three rows of label, box and example, a pair of buttons,
 * a report list and a closing button. The constructor is the whole of it, and closing rests on
 * wxDialog's standard handling of wxID_OK.
 */
#include "ui/edit/CustomMeasureDlg.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CCustomMeasureDlg::CCustomMeasureDlg(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Custom Units")
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    // The grid has three columns and fills them row by row, so addRow must add exactly three
    // items; one more or fewer would shift the rows after it.
    auto* grid = new wxFlexGridSizer(3, FromDIP(wxSize(6, 6)));
    const auto addRow = [&](const wxString& label, int id, const wxString& example)
    {
        grid->Add(new wxStaticText(this, wxID_ANY, label), wxSizerFlags().CentreVertical());
        grid->Add(new wxTextCtrl(this, id, wxString(), wxDefaultPosition, FromDIP(wxSize(120, -1))));
        grid->Add(new wxStaticText(this, wxID_ANY, example), wxSizerFlags().CentreVertical());
    };
    addRow("Unit Singular:", kSingularEdit, "e.g., clove");
    addRow("Unit Plural:", kPluralEdit, "e.g., cloves");
    addRow("1 weighs:", kWeightEdit, "grams    e.g., 24");
    top->Add(grid, wxSizerFlags().Border(wxALL, 10));
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, kAddButton, "Add"), wxSizerFlags().Border(wxRIGHT, 6));
    buttons->Add(new wxButton(this, kDeleteButton, "&Del"));
    top->Add(buttons, wxSizerFlags().Border(wxLEFT | wxRIGHT, 10));
    top->Add(new wxListCtrl(this, kUnitList, wxDefaultPosition, FromDIP(wxSize(320, 120)), wxLC_REPORT),
             wxSizerFlags(1).Expand().Border(wxALL, 10));
    top->Add(new wxStaticText(this, wxID_ANY,
                              "Tip:  You can also add new custom units in the nutrition linking window."),
             wxSizerFlags().Border(wxLEFT | wxRIGHT, 10));
    // With wxID_OK wxDialog closes by itself. Enter presses this default button, and Escape does
    // the same, as there is no Cancel button.
    auto* done = new wxButton(this, wxID_OK, "Done");
    done->SetDefault();
    top->Add(done, wxSizerFlags().Right().Border(wxALL, 10));
    SetSizerAndFit(top);
    CentreOnParent();
}
