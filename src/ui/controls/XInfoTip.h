#pragma once

#include <wx/colour.h>
#include <wx/defs.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <map>

class wxMouseEvent;
class wxWindow;
class wxWindowDestroyEvent;

// The balloon tip a window keeps for its hints: a small pop-up of its own, in the desktop's tooltip
// colours, with a short text (lines broken at "\n") and, if set, an icon left of it, whose pointer
// lies on a spot of the screen. It comes up half a second after Show. It never takes the focus and
// never holds the keyboard or the mouse: the window under it goes on working while it is up. It
// stays while the cursor rests on its spot and goes when the cursor has moved on: that is checked
// every 5.5 seconds after it came up, so a tip shown away from the cursor goes after 5.5 seconds. A
// click on the balloon takes it away at once.
//
// Each window that gives hints keeps one, creates it with itself as parent (the balloon window is
// the parent's child and goes with it) and calls Show when it has something to point out:
//
//     m_tip.Create(this);
//     ...
//     m_tip.Show("Drag recipes here", &screenPoint);
class CXInfoTip
{
public:
    CXInfoTip();
    ~CXInfoTip();
    CXInfoTip(const CXInfoTip&) = delete;
    CXInfoTip& operator=(const CXInfoTip&) = delete;

    // Makes the balloon window, hidden, as a child of parent. False when there is no parent.
    bool Create(wxWindow* parent);

    // Shows the text with the pointer on the screen point; with no point, on the cursor where it
    // is at this call. Asked again before the tip came up, the wait starts again with the new text;
    // asked while a tip is up, the new one takes its place when the wait is over. Nothing comes up
    // while the parent is not on the screen.
    void Show(const wxString& text, const wxPoint* screenPoint = nullptr);
    // Takes the tip away (and a tip still waiting to come up).
    void Hide();
    // The icon drawn left of the text: wxICON_INFORMATION, wxICON_WARNING, wxICON_ERROR or
    // wxICON_QUESTION; wxICON_NONE (as at start) for none. A balloon that is up is drawn again.
    void SetIcon(int icon);
    int GetIcon() const { return m_icon; }

    // The tool table: windows with a tip of their own. A window that feeds the tip its mouse
    // events (RelayEvent) has the tip of the registered window under the pointer shown where the
    // pointer rests, and taken away when the pointer moves off it or a button is pressed.
    // Registering a window again replaces its tip; a window that goes leaves the table.
    void AddTool(wxWindow* window, const wxString& text, int icon = wxICON_NONE);
    void RemoveTool(wxWindow* window);
    bool HasTool(wxWindow* window) const { return m_tools.count(window) > 0; }
    void RelayEvent(const wxMouseEvent& event);

    // What the last Show asked for.
    const wxString& GetText() const { return m_text; }
    const wxPoint& GetPoint() const { return m_point; }
    // The balloon is on the screen.
    bool IsShown() const;
    // The balloon window (null before Create and after its parent went).
    wxWindow* GetWindow() const;

    // The colours the balloon is drawn in: the desktop's tooltip colours, made opaque; black on
    // pale yellow instead when those two are too close to read (contrast ratio below 4.5).
    static void GetTipColours(wxColour& background, wxColour& text);
    // The balloon's size for a text of this extent and an icon of this size (0 x 0 for none):
    // the text with 12 pixels left and right and 10 above and below, the icon and 5 pixels more
    // on the right, at least as tall as the icon, and 25 pixels of pointer below.
    static wxSize BalloonSize(const wxSize& textExtent, const wxSize& iconSize);

private:
    class CBalloon;

    // The wait is over: the balloon is measured, shaped, placed and shown.
    void ComeUp();
    // The check after the balloon came up: it stays while the cursor is on its spot.
    void Check();

    void OnToolDestroyed(wxWindowDestroyEvent& event);

    struct TipToolInfo
    {
        wxString text;
        int icon = wxICON_NONE;
    };
    std::map<wxWindow*, TipToolInfo> m_tools;
    CBalloon* m_balloon = nullptr;
    wxWindow* m_parent = nullptr;
    wxString m_text;
    wxPoint m_point;
    int m_icon = wxICON_NONE;
};
