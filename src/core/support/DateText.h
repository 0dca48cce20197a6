#pragma once

#include <wx/datetime.h>
#include <wx/string.h>

namespace panlark
{

// A date as strftime writes it in the "C" locale, whatever locale the program runs in: English
// day and month names, and "%x" as month/day/two-digit year ("01/05/11"). Understands %A %a %B %b
// %d %m %Y %y %x and %%; any other text is copied. An invalid date gives the empty text.
wxString FormatDateC(const wxDateTime& date, const wxString& pattern);

// The calendar day after the date (midnight, whatever the clock change on the way).
wxDateTime NextDay(const wxDateTime& date);

} // namespace panlark
