#pragma once

#include <wx/textctrl.h>

// An edit box with its own text and background colours: black on the button face until they are
// set.
class CColorEdit : public wxTextCtrl
{
public:
    CColorEdit() = default;
    CColorEdit(wxWindow* parent, wxWindowID id, const wxString& value = wxString(),
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0)
    {
        Create(parent, id, value, pos, size, style);
    }
    bool Create(wxWindow* parent, wxWindowID id, const wxString& value = wxString(),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);

    void SetTextColor(const wxColour& colour);
    void SetBkColor(const wxColour& colour);
    const wxColour& GetTextColor() const { return m_text; }
    const wxColour& GetBkColor() const { return m_background; }
    // Read-only keeps the background colour; editable turns it white.
    void SetReadOnly(bool readOnly);

private:
    wxColour m_background;
    wxColour m_text{*wxBLACK};
};
