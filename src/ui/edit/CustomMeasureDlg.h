#pragma once

#include <wx/dialog.h>

// "Custom Units": a layout for listing and adding an ingredient's custom units. Its buttons do
// nothing; Done closes it. Custom units are defined in the new-measure dialog.
class CCustomMeasureDlg : public wxDialog
{
public:
    enum
    {
        kSingularEdit = 1017,
        kPluralEdit = 1018,
        kUnitList = 1021,
        kWeightEdit = 1177,
        kAddButton = 1347,
        kDeleteButton = 1348,
    };

    explicit CCustomMeasureDlg(wxWindow* parent);
};
