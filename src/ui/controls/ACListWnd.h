#pragma once

#include <wx/popupwin.h>
#include <wx/timer.h>

class CACEdit;
class wxScrollBar;

namespace panlark
{
class CSuggestionList;
}

// The suggestion list of a CACEdit: a pop-up under the control that never takes the focus. It
// draws the model's matches, follows the mouse, takes an entry on a click, scrolls, can be
// resized by its bottom-right corner, and hides itself on a right click or once the control's
// parent window moved or changed size (checked every 200 ms).
class CACListWnd : public wxPopupWindow
{
public:
    // The window the list belongs to (the control); the owner that takes its entries and the
    // model it shows.
    CACListWnd(wxWindow* control, CACEdit& owner, panlark::CSuggestionList& model);

    // Shows, places and draws the list as the model says, or hides it.
    void Sync();
    int GetItemHeight() const { return m_itemHeight; }
    // The row under a point of the window, or -1.
    int HitTest(const wxPoint& point) const;
    bool IsScrollBarShown() const;

    // Timer ids: the check of the parent window, and the hiding after a click.
    static constexpr int CheckTimerId = 10;
    static constexpr int CheckPeriodMs = 200;
    static constexpr int HideAfterClickMs = 500;

private:
    void OnPaint(wxPaintEvent& event);
    void OnMouseMove(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnScroll(wxScrollEvent& event);
    void OnCheckTimer(wxTimerEvent& event);
    void OnHideTimer(wxTimerEvent& event);

    void HideList();
    // Tells the model how many rows fit and shows the scroll bar when not all do.
    void PlaceScrollBar();
    wxRect GripRect() const;
    wxRect ItemsRect() const;
    wxRect ParentRect() const;
    wxSize MinimumSize() const;

    wxWindow* m_control;
    CACEdit& m_owner;
    panlark::CSuggestionList& m_model;
    wxScrollBar* m_scrollBar;
    wxTimer m_checkTimer;
    wxTimer m_hideTimer;
    // The size the user gave by dragging the corner; empty until then.
    wxSize m_userSize;
    // The control's parent window when the list was shown.
    wxRect m_parentRect;
    int m_itemHeight = 16;
    // While the corner is dragged: where the drag started and the size then.
    bool m_sizing = false;
    wxPoint m_sizingFrom;
    wxSize m_sizingStart;
};
