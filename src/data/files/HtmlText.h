#pragma once

#include <wx/string.h>

namespace panlark
{

// The text as it must stand inside an HTML page, as element content or as a quoted attribute
// value: &, <, >, " and ' become character references, everything else stays as it is.
wxString EscapeHtml(const wxString& text);

} // namespace panlark
