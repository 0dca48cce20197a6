#pragma once

#include <wx/string.h>

// Two small layouts of plain text shared by the recipe texts, the mail and the recipe pages.
// Their odd widths are relied on by those layouts and are kept on purpose.

// Fills the text out with blanks, before it when rightAlign is set, after it otherwise: a text
// no longer than width gets width - length + 1 blanks, so the result is one character wider than
// width. A longer text, or any text when width is above 1000, comes back unchanged.
wxString PadText(bool rightAlign, const wxString& text, int width);

// A hard wrap by character count that ignores words: a line feed goes after the first width + 2
// characters and then after every width + 1 more. Line breaks already in the text count as
// characters and do not start a new count.
wxString WrapText(const wxString& text, int width);
