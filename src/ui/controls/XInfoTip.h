#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

class wxWindow;

// The balloon tip a window keeps for its hints: a short text, with an icon if set, pointing at a
// spot of the screen. It comes up half a second after Show and goes 5.5 seconds later (or when
// the user clicks elsewhere); it never takes the focus. Each window makes one with itself as
// parent and calls Show when it has something to point out.
class CXInfoTip
{
public:
    // The window the tip belongs to (not owned); the tip shows only while it is shown.
    bool Create(wxWindow* parent);

    // Shows the text pointing at the screen point; with no point, at the mouse cursor where it is
    // now. A tip shown again before the last one came up takes its place.
    void Show(const wxString& text, const wxPoint* screenPoint = nullptr);
    // One of wxICON_NONE, wxICON_INFORMATION, wxICON_WARNING, wxICON_ERROR.
    void SetIcon(int icon) { m_icon = icon; }

    // What the last Show asked for (for the window tests).
    const wxString& GetText() const { return m_text; }
    const wxPoint& GetPoint() const { return m_point; }

private:
    wxWindow* m_parent = nullptr;
    wxString m_text;
    wxPoint m_point;
    int m_icon = 0;
};
