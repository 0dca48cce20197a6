/*
 * Gives a static text its own colours: each setter stores the colour, applies it and repaints.
 * Create takes the button face as the background, and colours can be applied only after the base
 * control was created.
 */
#include "ui/controls/ColorStatic.h"

#include <wx/settings.h>

bool CColorStatic::Create(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                          const wxSize& size, long style)
{
    if (!wxStaticText::Create(parent, id, label, pos, size, style))
        return false;
    m_background = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    SetBackgroundColour(m_background);
    SetForegroundColour(m_text);
    return true;
}

void CColorStatic::SetTextColor(const wxColour& colour)
{
    m_text = colour;
    SetForegroundColour(colour);
    Refresh();
}

void CColorStatic::SetBkColor(const wxColour& colour)
{
    m_background = colour;
    SetBackgroundColour(colour);
    Refresh();
}
