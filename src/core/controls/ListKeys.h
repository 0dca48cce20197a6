#pragma once

namespace panlark
{

// Down, Up, Page Up, Page Down, Home or End (WXK_ codes): the keys that move through a list.
bool IsListKey(int key);

// The list index a list key selects: Page keys move by a page, Home and End go to the ends, Up and
// Down by one, going round from the first entry to the last and back when wrap is set. With
// nothing selected (-1) Down selects the first entry, and Up the first (or, going round, the
// last). count must be at least 1.
int NextListIndex(int key, int selection, int count, int page, bool wrap);

} // namespace panlark
