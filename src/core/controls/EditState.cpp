/*
 * Edits a text through its selection: Type and DeleteForward widen an empty selection by one
 * character where there is one, and ReplaceSelection does the change.
 */
#include "core/controls/EditState.h"

#include <algorithm>

namespace panlark
{

void CEditState::ReplaceSelection(const wxString& inserted, bool selectInserted)
{
    // from is clamped first because it is the lower bound for to.
    from = std::clamp(from, 0L, Length());
    to = std::clamp(to, from, Length());
    text = text.Left(from) + inserted + text.Mid(to);
    to = from + static_cast<long>(inserted.length());
    if (!selectInserted)
        from = to;
}

void CEditState::Type(wxUniChar character)
{
    if (character == '\b')
    {
        if (from == to && from > 0)
            --from;
        ReplaceSelection(wxString(), false);
        return;
    }
    ReplaceSelection(wxString(character), false);
}

void CEditState::DeleteForward()
{
    if (from == to && to < Length())
        ++to;
    ReplaceSelection(wxString(), false);
}

} // namespace panlark
