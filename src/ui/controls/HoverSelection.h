#pragma once

#include <wx/timer.h>

class wxListCtrl;
class wxMouseEvent;

// Hover selection for a report list: the row the pointer rests on for the delay given becomes the
// list's only selected row, as if the user had moved the selection there with the keys. No click
// is sent; while the row is being selected IsSelecting() is true, so a handler of the selection
// events can tell a hover from the user's click.
class CHoverSelection
{
public:
    CHoverSelection(wxListCtrl* list, int delayMs);
    ~CHoverSelection();
    CHoverSelection(const CHoverSelection&) = delete;
    CHoverSelection& operator=(const CHoverSelection&) = delete;

    bool IsSelecting() const { return m_selecting; }
    // The window that shows the rows and gets their mouse events; HitTest reads its points.
    wxWindow* Rows() const { return m_rows; }

private:
    void OnMotion(wxMouseEvent& event);
    void OnLeave(wxMouseEvent& event);
    void OnTimer(wxTimerEvent& event);

    wxListCtrl* m_list;
    wxWindow* m_rows;
    int m_delayMs;
    wxTimer m_timer;
    bool m_selecting = false;
};
