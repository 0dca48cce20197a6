#pragma once

#include "ui/edit/gxEditCell.h"

// The shopping-list grid's cell editor: the ingredient grid's completion combo box, which here
// also stores the cell as soon as an entry is chosen from its drop-down list (and again when it
// is left).
class gxEditCellShoppingList : public gxEditCell
{
public:
    // leftMargin: the pixels of the cell's left the editor leaves uncovered (the row's picture).
    explicit gxEditCellShoppingList(IGridCellHost& grid, int leftMargin = 0)
        : gxEditCell(grid), m_leftMargin(leftMargin)
    {
    }

    void Create(wxWindow* parent, wxWindowID id, wxEvtHandler* evtHandler) override;
    void SetSize(const wxRect& rect) override;
    wxGridCellEditor* Clone() const override { return new gxEditCellShoppingList(m_grid, m_leftMargin); }

private:
    int m_leftMargin;
};
