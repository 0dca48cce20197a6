/*
 * Keeps a rectangle of a page and the inner corner its contents are measured from, in page units.
 * Create has to succeed first, as it sets the bounds that the title and border are drawn with. All
 * painting is done by the page.
 */
#include "core/exchange/PrintRegion.h"

#include "core/exchange/Page.h"

#include <algorithm>

namespace printtext = panlark::printtext;

bool CPrintRegion::Create(int top, int left, int bottom, int right, int fillFlags)
{
    const PrintState& state = m_page.State();
    // Only the page's outer edges lead to a refusal, which changes no member; passing the current
    // limits merely trims the rectangle below.
    if (top < 0 || left < 0 || right > state.pageRight || bottom > state.pageBottom)
        return false;
    m_top = top;
    m_left = left;
    m_right = std::min(right, state.right);
    m_bottom = std::min(bottom, state.bottom);
    m_fillFlags = fillFlags;
    m_innerTop = top + 1;
    m_innerLeft = left + 1;
    m_page.FillRectUnits(Rect(), fillFlags);
    return true;
}

void CPrintRegion::DrawTitle(const wxString& title, int size, int flags, int fillFlags)
{
    // The fill flag is removed because the band's box is painted separately, before the text.
    const int bandFlags = (flags | printtext::kSingleLine | printtext::kVCentre) & ~printtext::kFillBehind;
    // The band's height comes from the text measured on its own.
    const panlark::CPrintRect measured = m_page.MeasureTextIn({m_left, m_top, 0, 0}, title, bandFlags, size);
    const int lineHeight = measured.Height();
    // A text 20 units high gives a band of 30 when filled and 40 otherwise.
    const int height = (flags & printtext::kFillBehind) ? lineHeight + 10 : 2 * lineHeight;
    const panlark::CPrintRect band{m_left, m_top, m_right, std::min(m_top + height, m_bottom)};
    long long colour = -1;
    if (flags & printtext::kFillBehind)
    {
        m_page.DrawBoxUnits(band, 1, fillFlags, panlark::EPrintPen::Solid);
        const panlark::EPrintFill fill = panlark::FillOf(fillFlags);
        // White text keeps the title readable on the two darkest fills; otherwise the colour stays
        // -1.
        if (fill == panlark::EPrintFill::DarkGray || fill == panlark::EPrintFill::Black)
            colour = 0xFFFFFF;
    }
    m_page.DrawTextIn(band, title, bandFlags, size, fillFlags, colour);
    m_innerTop = band.bottom + 1;
}

void CPrintRegion::DrawBorder()
{
    m_page.DrawBoxUnits(Rect(), 1, 0, panlark::EPrintPen::Solid);
}
