#pragma once

#include <wx/stattext.h>

// A static text with its own text and background colours: black on the button face until they are
// set.
class CColorStatic : public wxStaticText
{
public:
    CColorStatic() = default;
    CColorStatic(wxWindow* parent, wxWindowID id, const wxString& label = wxString(),
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0)
    {
        Create(parent, id, label, pos, size, style);
    }
    bool Create(wxWindow* parent, wxWindowID id, const wxString& label = wxString(),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);

    void SetTextColor(const wxColour& colour);
    void SetBkColor(const wxColour& colour);
    const wxColour& GetTextColor() const { return m_text; }
    const wxColour& GetBkColor() const { return m_background; }

private:
    wxColour m_background;
    wxColour m_text{*wxBLACK};
};
