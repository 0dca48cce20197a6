#include "core/recipe/Utils.h"

#include "core/recipe/DecimalText.h"
#include "core/recipe/Quantity.h"

bool CUtils::IsQuantityText(const wxString& text)
{
    // A decimal number is taken as it stands; the program never rewrites one as a fraction.
    if (text.find('.', 1) != wxString::npos)
        return true;
    wxString trimmed = text;
    trimmed.Trim(true).Trim(false);
    const double value = ParseQuantity(trimmed);
    // Through six decimals first, so that a difference beyond the sixth does not count.
    wxString written = FormatFraction(ParseQuantity(panlark::FormatFixed(value, 6)), 32);
    written.Trim(true).Trim(false);
    return trimmed == written;
}
