#pragma once

#include "ui/controls/ColoredControl.h"

#include <wx/stattext.h>

// A static text with its own text and background colours: black on the button face until they are
// set.
class CColorStatic : public panlark::TColoredControl<wxStaticText>
{
public:
    CColorStatic() = default;
    CColorStatic(wxWindow* parent, wxWindowID id, const wxString& label = wxString(),
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0)
    {
        Create(parent, id, label, pos, size, style);
    }
    bool Create(wxWindow* parent, wxWindowID id, const wxString& label = wxString(),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0)
    {
        return StartColours(wxStaticText::Create(parent, id, label, pos, size, style));
    }
};
