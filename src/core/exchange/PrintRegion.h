#pragma once

#include "core/exchange/PrintState.h"

#include <wx/string.h>

class CPage;

// A rectangle of a page with its own background and origin: texts, lines and boxes placed in it
// are measured from its inner corner (one unit inside its top left corner, below its title band)
// and clipped to it. Made and owned by the page (CPage::CreateRegion).
class CPrintRegion
{
public:
    explicit CPrintRegion(CPage& page) : m_page(page) {}

    // Takes the rectangle when it lies on the page: false when top or left is negative or right
    // or bottom lie beyond the page's edges. Right and bottom are cut at the page's current limits;
    // the background is painted with the fill.
    bool Create(int top, int left, int bottom, int right, int fillFlags);
    // A single-line band across the top, its text centred vertically: as high as the text plus 10
    // units when the flags ask for a filled box (printtext::kFillBehind), else two lines of the
    // text. The inner top moves below it.
    void DrawTitle(const wxString& title, int size, int flags, int fillFlags);
    // A box of pen width 1 around the region.
    void DrawBorder();

    int InnerTop() const { return m_innerTop; }
    int InnerLeft() const { return m_innerLeft; }
    int Top() const { return m_top; }
    int Left() const { return m_left; }
    int Right() const { return m_right; }
    int Bottom() const { return m_bottom; }
    int FillFlags() const { return m_fillFlags; }
    panlark::CPrintRect Rect() const { return {m_left, m_top, m_right, m_bottom}; }

private:
    CPage& m_page;
    int m_innerTop = 0;
    int m_innerLeft = 0;
    int m_top = 0;
    int m_left = 0;
    int m_right = 0;
    int m_bottom = 0;
    int m_fillFlags = 0;
};
