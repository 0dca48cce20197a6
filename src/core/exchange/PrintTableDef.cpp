/*
 * Fills in a table definition's columns, ignoring an index outside the array.
 */
#include "core/exchange/PrintTableDef.h"

#include "core/exchange/PrintTable.h"

void PrintTableColumn::Set(double columnWidth, const wxString& columnHeading, int columnFill)
{
    width = columnWidth;
    heading = columnHeading;
    fillFlags = columnFill;
}

PrintTableDef::PrintTableDef() = default;
// Defined here, where CPrintTable is a complete type, as the unique_ptr needs to delete it.
PrintTableDef::~PrintTableDef() = default;

void PrintTableDef::SetColumn(int index, double width, const wxString& heading, int fillFlags)
{
    if (index >= 0 && index < kMaxColumns)
        column[static_cast<size_t>(index)].Set(width, heading, fillFlags);
}
