#pragma once

#include <wx/window.h>

// A percentage bar: a green fill from the left edge for the value's place between the minimum and
// the maximum, and the percentage written over it. Setting a value does not repaint the bar.
class CBarControl : public wxWindow
{
public:
    CBarControl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize);

    void SetMinimum(double minimum) { m_dMinimum = minimum; }
    void SetMaximum(double maximum) { m_dMaximum = maximum; }
    void SetValue(double value) { m_dValue = value; }

private:
    void OnPaint(wxPaintEvent& event);

    double m_dMinimum = 0.0;
    double m_dMaximum = 0.0;
    double m_dValue = 0.0;
};
