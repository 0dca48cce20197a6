#pragma once

#include "core/support/FillRow.h"

class wxItemContainer;
class wxListCtrl;

namespace panlark
{

// Puts the rows of a fill query into a control as the fills always have: row i goes to position
// i, ahead of the items already there (the control is not emptied; callers that refill empty it
// first), with the row's id as the item's data. A sorted control cannot take items at positions,
// so fills go to unsorted ones. Returns the number of rows put in.
int InsertFillRows(wxItemContainer& control, const CFillRows& rows);
// The same for a list control: text and image in column 0, the sub-items in columns 1, 2 ...
int InsertFillRows(wxListCtrl& list, const CFillRows& rows);

// The id InsertFillRows stored with an item of a combo box or list box.
long FillRowId(const wxItemContainer& control, unsigned int item);

} // namespace panlark
