/*
 * Draws a percentage bar in one paint pass: ComputeBarFill turns the stored range, the value and
 * the current client width into the fill's right edge and the text drawn over it.
 */
#include "ui/controls/BarControl.h"

#include "core/controls/BarFill.h"

#include <wx/dcclient.h>

// The full repaint on resize is needed because the fill's edge depends on the client width.
CBarControl::CBarControl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxWindow(parent, id, pos, size, wxFULL_REPAINT_ON_RESIZE, "CBarControl")
{
    Bind(wxEVT_PAINT, &CBarControl::OnPaint, this);
}

void CBarControl::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    const wxSize client = GetClientSize();
    const panlark::BarFill bar = panlark::ComputeBarFill(m_dMinimum, m_dMaximum, m_dValue, client.x);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxColour(0, 230, 150)));
    dc.DrawRectangle(0, 0, bar.fillRight, client.y);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(GetForegroundColour());
    dc.DrawText(bar.percentText, 0, 0);
}
