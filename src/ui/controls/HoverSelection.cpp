#include "ui/controls/HoverSelection.h"

#include <wx/listctrl.h>
#include <wx/utils.h>

namespace
{

// The system's list control takes the pointer itself; wxWidgets' own list has a window of rows
// under its header, which gets the pointer's events and whose points HitTest reads.
wxWindow* RowsWindow(wxListCtrl* list)
{
#if defined(__WXMSW__) && !defined(__WXUNIVERSAL__)
    return list;
#else
    // The rows window's class is private to wxWidgets: it is found among the list's children.
    for (wxWindow* child : list->GetChildren())
        if (static_cast<const void*>(child) == static_cast<const void*>(list->m_mainWin))
            return child;
    return list;
#endif
}

} // namespace

CHoverSelection::CHoverSelection(wxListCtrl* list, int delayMs)
    : m_list(list), m_rows(RowsWindow(list)), m_delayMs(delayMs)
{
    m_rows->Bind(wxEVT_MOTION, &CHoverSelection::OnMotion, this);
    m_rows->Bind(wxEVT_LEAVE_WINDOW, &CHoverSelection::OnLeave, this);
    m_timer.Bind(wxEVT_TIMER, &CHoverSelection::OnTimer, this);
}

CHoverSelection::~CHoverSelection()
{
    m_timer.Stop();
    m_rows->Unbind(wxEVT_MOTION, &CHoverSelection::OnMotion, this);
    m_rows->Unbind(wxEVT_LEAVE_WINDOW, &CHoverSelection::OnLeave, this);
}

void CHoverSelection::OnMotion(wxMouseEvent& event)
{
    event.Skip();
    // A drag or a held button is the user's own selecting.
    if (event.ButtonIsDown(wxMOUSE_BTN_ANY))
        m_timer.Stop();
    else
        m_timer.StartOnce(m_delayMs);
}

void CHoverSelection::OnLeave(wxMouseEvent& event)
{
    event.Skip();
    m_timer.Stop();
}

void CHoverSelection::OnTimer(wxTimerEvent&)
{
    if (!m_list->IsShownOnScreen())
        return;
    int flags = 0;
    const long row = m_list->HitTest(m_rows->ScreenToClient(wxGetMousePosition()), flags);
    if (row < 0 || (flags & wxLIST_HITTEST_ONITEM) == 0)
        return;
    if (m_list->GetSelectedItemCount() == 1 && m_list->GetItemState(row, wxLIST_STATE_SELECTED) != 0)
        return;
    m_selecting = true;
    for (long selected = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); selected >= 0;
         selected = m_list->GetNextItem(selected, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        if (selected != row)
            m_list->SetItemState(selected, 0, wxLIST_STATE_SELECTED);
    m_list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                         wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    m_selecting = false;
}
