#pragma once

#include <wx/string.h>

// Small checks on text that several parts of the program share.
class CUtils
{
public:
    CUtils() = delete;

    // Whether text is a quantity written exactly the way the program writes one (a whole number,
    // a proper fraction or a mixed number, with its fraction limited to 32nds), blanks around it
    // aside; any text with a "." after its first character counts as a decimal quantity.
    static bool IsQuantityText(const wxString& text);
};

namespace panlark
{

// The text without the blanks at its start and end.
inline wxString Trimmed(wxString text)
{
    text.Trim(true).Trim(false);
    return text;
}

// The text itself without the blanks at its start and end.
inline wxString& TrimInPlace(wxString& text)
{
    return text.Trim(true).Trim(false);
}

} // namespace panlark
