/*
 * Pads and wraps plain text by counting characters; the two functions are independent and keep no
 * state.
 */
#include "core/exchange/TextLayout.h"

wxString PadText(bool rightAlign, const wxString& text, int width)
{
    const int length = static_cast<int>(text.length());
    if (width > 1000 || width < length)
        return text;
    // "ab" at width 5 gets 4 blanks, 6 characters in all.
    const wxString blanks(' ', static_cast<size_t>(width - length + 1));
    return rightAlign ? blanks + text : text + blanks;
}

wxString WrapText(const wxString& text, int width)
{
    wxString wrapped;
    wrapped.reserve(text.length() + text.length() / (width > 0 ? width : 1) + 1);
    int count = 0;
    for (const wxUniChar c : text)
    {
        wrapped += c;
        if (count > width)
        {
            wrapped += '\n';
            count = 0;
        }
        // Also runs after a reset, so later pieces start at 1: width 3 breaks after 5 characters,
        // then every 4.
        ++count;
    }
    return wrapped;
}
