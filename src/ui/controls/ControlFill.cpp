/*
 * Moves fill rows into item containers and list controls, and reads a stored row id back from a
 * container's item.
 */
#include "ui/controls/ControlFill.h"

#include <wx/ctrlsub.h>
#include <wx/listctrl.h>

namespace panlark
{

int InsertFillRows(wxItemContainer& control, const CFillRows& rows)
{
    unsigned int position = 0;
    for (const CFillRow& row : rows)
    {
        // The id itself is stored in the pointer value, so nothing is allocated or freed;
        // FillRowId reverses the two casts.
        control.Insert(row.text, position, reinterpret_cast<void*>(static_cast<wxIntPtr>(row.id)));
        ++position;
    }
    return static_cast<int>(rows.size());
}

int InsertFillRows(wxListCtrl& list, const CFillRows& rows)
{
    long position = 0;
    for (const CFillRow& row : rows)
    {
        // The data and sub-items go to the index the list returned.
        const long item = list.InsertItem(position, row.text, row.image);
        list.SetItemData(item, row.id);
        for (size_t column = 0; column < row.subItems.size(); ++column)
            list.SetItem(item, static_cast<int>(column) + 1, row.subItems[column]);
        ++position;
    }
    return static_cast<int>(rows.size());
}

long FillRowId(const wxItemContainer& control, unsigned int item)
{
    return static_cast<long>(reinterpret_cast<wxIntPtr>(control.GetClientData(item)));
}

} // namespace panlark
