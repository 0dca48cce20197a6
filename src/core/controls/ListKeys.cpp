/*
 * Tells which keys move through a list and works out the index such a key leads to, clamped to the
 * list's entries.
 */
#include "core/controls/ListKeys.h"

#include <wx/defs.h>

#include <algorithm>

namespace panlark
{

bool IsListKey(int key)
{
    switch (key)
    {
    case WXK_DOWN:
    case WXK_UP:
    case WXK_PAGEUP:
    case WXK_PAGEDOWN:
    case WXK_HOME:
    case WXK_END:
        return true;
    default:
        return false;
    }
}

int NextListIndex(int key, int selection, int count, int page, bool wrap)
{
    // With nothing selected (-1) a page counts from the first entry, so Page Down with a page of 8
    // gives 8, not 7.
    const int current = std::max(selection, 0);
    int next = selection;
    switch (key)
    {
    case WXK_PAGEUP:
        next = current - page;
        break;
    case WXK_PAGEDOWN:
        next = current + page;
        break;
    case WXK_HOME:
        next = 0;
        break;
    case WXK_END:
        next = count - 1;
        break;
    case WXK_UP:
        if (wrap)
            next = selection <= 0 ? count - 1 : selection - 1;
        else
            next = selection < 0 ? 0 : selection - 1;
        break;
    case WXK_DOWN:
        if (wrap)
            next = selection >= count - 1 ? 0 : selection + 1;
        else
            next = selection < 0 ? 0 : selection + 1;
        break;
    default:
        break;
    }
    // Steps past an end stop there: from index 10 of 12, a page of 8 gives 18, which becomes 11.
    return std::clamp(next, 0, count - 1);
}

} // namespace panlark
