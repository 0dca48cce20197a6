#include "core/controls/Completion.h"

#include <algorithm>

namespace panlark
{

CEditState CCompletion::Complete(const std::vector<wxString>& items, const CEditState& typed) const
{
    const wxString& text = typed.text;
    const long length = static_cast<long>(text.length());
    // An empty field completes to nothing: the user cleared it.
    if (!m_enabled || text.empty())
        return typed;
    const wxString lower = text.Lower();
    const auto match =
        std::find_if(items.begin(), items.end(),
                     [&lower](const wxString& item) { return item.Lower().StartsWith(lower); });
    if (match == items.end())
        return typed;

    CEditState completed{*match, typed.from, typed.to};
    if (m_keepTypedCase)
        completed.text = text + match->Mid(text.length());
    // The first letter takes the item's case; from the second on, the typed letters must match it.
    else if (length > 1 && completed.text.Left(text.length()) != text)
        completed.text = text;
    // Editing inside the text keeps the caret where it is; typing at the end selects the tail.
    if (typed.to < length)
        return completed;
    completed.from = length;
    completed.to = static_cast<long>(completed.text.length());
    return completed;
}

} // namespace panlark
