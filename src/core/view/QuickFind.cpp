/*
 * Decides whether a quick find text is a recipe number, and keeps exactly one scope box ticked.
 */
#include "core/view/QuickFind.h"

#include "core/recipe/Quantity.h"

#include <cmath>

namespace panlark
{

std::optional<long> QuickFindRecipeNumber(const wxString& text)
{
    const double number = std::trunc(ParseQuantity(text));
    // The negated test also turns NaN away; the upper bound fits a 32-bit long.
    if (!(number > 0.0) || number > 2147483647.0)
        return std::nullopt;
    return static_cast<long>(number);
}

CFindScopeBoxes::CFindScopeBoxes(int scope)
{
    // An unknown scope falls back to this box, which also keeps the index inside the array.
    m_ticked[scope >= kFindThisBox && scope <= kFindAllBoxes ? scope : kFindThisBox] = true;
}

int CFindScopeBoxes::Click(FindScope box, bool nowTicked)
{
    m_ticked = {};
    m_ticked[nowTicked ? box : kFindThisBox] = true;
    return box;
}

int CFindScopeBoxes::SearchScope() const
{
    if (m_ticked[kFindThisBox])
        return kFindThisBox;
    return m_ticked[kFindAllBoxes] ? kFindAllBoxes : kFindWebSite;
}

} // namespace panlark
