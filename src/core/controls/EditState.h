#pragma once

#include <wx/string.h>

namespace panlark
{

// The text of an edit field and its selection (from, to: character positions, from <= to; the
// caret is at from when nothing is selected).
struct CEditState
{
    wxString text;
    long from = 0;
    long to = 0;

    bool operator==(const CEditState&) const = default;

    wxString Selected() const { return text.Mid(from, to - from); }
    long Length() const { return static_cast<long>(text.length()); }
    // Replaces the selection with the given text; the inserted text ends up selected, or the
    // caret goes after it.
    void ReplaceSelection(const wxString& inserted, bool selectInserted);
    // Puts the caret at the end of the selection.
    void CollapseToEnd() { from = to; }
    // What a typed character does to a plain edit field: Backspace takes the selection or the
    // character before the caret away, anything else replaces the selection.
    void Type(wxUniChar character);
    // What the Delete key does: the selection or the character after the caret goes.
    void DeleteForward();
};

} // namespace panlark
