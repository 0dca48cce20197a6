/*
 * Prints the shopping list under a centred heading, one printed line per item, feeding the row
 * each call returns into the next call.
 */
#include "core/support/ShoppingList.h"

#include "core/exchange/Page.h"

int CShoppingList::Print(CPage& page) const
{
    int row = page.Print(0, 0, "Shopping List", panlark::printtext::kCentre, 24);
    for (int index = 0; index < m_count; ++index)
    {
        const CShoppingListLine& line = GetLine(index);
        row = page.Print(
            row, 0, ShownQuantity(line) + " " + line.UnitOfMeasure + " " + line.ItemName + "  " + line.Dept,
            0, 10);
    }
    return 0;
}
