/*
 * Gives an edit box its own colours: each setter stores the colour before handing it to the
 * toolkit, and Create applies the first pair only once the native control exists.
 */
#include "ui/controls/ColorEdit.h"

#include <wx/settings.h>

bool CColorEdit::Create(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                        const wxSize& size, long style)
{
    if (!wxTextCtrl::Create(parent, id, value, pos, size, style))
        return false;
    m_background = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    SetBackgroundColour(m_background);
    SetForegroundColour(m_text);
    return true;
}

void CColorEdit::SetTextColor(const wxColour& colour)
{
    m_text = colour;
    SetForegroundColour(colour);
    Refresh();
}

void CColorEdit::SetBkColor(const wxColour& colour)
{
    m_background = colour;
    SetBackgroundColour(colour);
    Refresh();
}

void CColorEdit::SetReadOnly(bool readOnly)
{
    // Editable stores white as the kept background, so a later read-only call shows white.
    SetBkColor(readOnly ? m_background : *wxWHITE);
    SetEditable(!readOnly);
}
