#pragma once

#include <wx/string.h>

#include <string>
#include <utility>
#include <vector>

namespace panlark
{

// The text as it must stand inside an HTML page, as element content or as a quoted attribute
// value: &, <, >, " and ' become character references, everything else stays as it is.
wxString EscapeHtml(const wxString& text);

// The text escaped as EscapeHtml does, with each line end (CR LF, LF or CR alone) written as the
// break tag, so that its lines stay lines on the page.
wxString EscapeHtmlLines(const wxString& text, const wxString& breakTag = "<BR>");

// A placeholder of a page template and the text that takes its place.
using PlaceholderFill = std::pair<std::wstring, wxString>;

// Replaces every placeholder of the template in one pass from its start: each filled-in value is
// copied as it is, so a value that itself holds a placeholder's name (a recipe's own text may)
// is never taken for one. Where two names begin at the same place, the first in the list wins.
wxString FillPlaceholders(const wxString& templateText, const std::vector<PlaceholderFill>& fills);

// The text's UTF-8 bytes with every byte other than an ASCII letter, a digit, "-", ".", "_", "~"
// and the characters in keep written as %XX, so that it can stand in a URL (and, since no
// quote, blank, "&", "<" or ">" is left, in any HTML attribute or style sheet).
wxString PercentEncode(const wxString& text, const char* keep);

// The file:// address of a path, made absolute first; its folder separators stay as they are.
wxString FileUrl(const wxString& path);

} // namespace panlark
