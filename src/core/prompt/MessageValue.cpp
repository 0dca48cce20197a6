/*
 * Caps quoted text: 80 characters pass unchanged, 81 become 80 plus "...".
 */
#include "core/prompt/MessageValue.h"

namespace panlark
{

wxString MessageValue(const wxString& value)
{
    if (value.length() <= kMessageValueLength)
        return value;
    return value.Left(kMessageValueLength) + "...";
}

} // namespace panlark
