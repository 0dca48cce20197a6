#pragma once

#include "ui/controls/ColoredControl.h"

#include <wx/textctrl.h>

// An edit box with its own text and background colours: black on the button face until they are
// set.
class CColorEdit : public panlark::TColoredControl<wxTextCtrl>
{
public:
    CColorEdit() = default;
    CColorEdit(wxWindow* parent, wxWindowID id, const wxString& value = wxString(),
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0)
    {
        Create(parent, id, value, pos, size, style);
    }
    bool Create(wxWindow* parent, wxWindowID id, const wxString& value = wxString(),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0)
    {
        return StartColours(wxTextCtrl::Create(parent, id, value, pos, size, style));
    }

    // Read-only keeps the background colour; editable turns it white.
    void SetReadOnly(bool readOnly)
    {
        SetBkColor(readOnly ? GetBkColor() : *wxWHITE);
        SetEditable(!readOnly);
    }
};
