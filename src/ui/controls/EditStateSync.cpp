/*
 * Takes snapshots of a text box and applies the difference between two of them. The before state
 * must be what the box holds now, since the replaced range is computed from it.
 */
#include "ui/controls/EditStateSync.h"

#include <wx/textentry.h>

namespace panlark
{

CEditState ReadEditState(const wxTextEntry& entry)
{
    CEditState state;
    state.text = entry.GetValue();
    entry.GetSelection(&state.from, &state.to);
    return state;
}

void WriteEditState(wxTextEntry& entry, const CEditState& before, const CEditState& after)
{
    if (before.text != after.text)
    {
        const wxString& old = before.text;
        const wxString& now = after.text;
        size_t head = 0;
        while (head < old.length() && head < now.length() && old[head] == now[head])
            ++head;
        // The tail may not overlap the head: from "aa" to "a" the head is 1 and the tail stays 0,
        // so Replace(1, 2, "") removes one character.
        size_t tail = 0;
        while (tail < old.length() - head && tail < now.length() - head &&
               old[old.length() - 1 - tail] == now[now.length() - 1 - tail])
            ++tail;
        entry.Replace(static_cast<long>(head), static_cast<long>(old.length() - tail),
                      now.Mid(head, now.length() - head - tail));
    }
    if (before.text != after.text || before.from != after.from || before.to != after.to)
        entry.SetSelection(after.from, after.to);
}

} // namespace panlark
