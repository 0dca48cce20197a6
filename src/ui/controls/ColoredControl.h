#pragma once

#include <wx/colour.h>
#include <wx/settings.h>

namespace panlark
{

// A control (Base: an edit box, a static text) with its own text and background colours: black on
// the button face until they are set.
template <class Base>
class TColoredControl : public Base
{
public:
    void SetTextColor(const wxColour& colour)
    {
        m_text = colour;
        this->SetForegroundColour(colour);
        this->Refresh();
    }
    void SetBkColor(const wxColour& colour)
    {
        m_background = colour;
        this->SetBackgroundColour(colour);
        this->Refresh();
    }
    const wxColour& GetTextColor() const { return m_text; }
    const wxColour& GetBkColor() const { return m_background; }

protected:
    // The first colours, once the control is created; created is passed on.
    bool StartColours(bool created)
    {
        if (!created)
            return false;
        m_background = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
        this->SetBackgroundColour(m_background);
        this->SetForegroundColour(m_text);
        return true;
    }

private:
    wxColour m_background;
    wxColour m_text{*wxBLACK};
};

} // namespace panlark
