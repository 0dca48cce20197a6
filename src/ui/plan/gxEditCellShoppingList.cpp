/*
 * Makes the grid's combo box editor store a choice from its list at once and keep clear of the
 * cell's left margin.
 */
#include "ui/plan/gxEditCellShoppingList.h"

#include "ui/controls/ComboCompletion.h"

void gxEditCellShoppingList::Create(wxWindow* parent, wxWindowID id, wxEvtHandler* evtHandler)
{
    gxEditCell::Create(parent, id, evtHandler);
    Combo()->Bind(wxEVT_COMBOBOX,
                  [this](wxCommandEvent& event)
                  {
                      event.Skip();
                      wxGrid* grid = &m_grid.HostGrid();
                      // Deferred until the combo box has finished handling its own selection
                      // event.
                      grid->CallAfter([grid] { grid->SaveEditControlValue(); });
                  });
}

void gxEditCellShoppingList::SetSize(const wxRect& rect)
{
    wxRect cell = rect;
    cell.x += m_leftMargin;
    // A cell 80 pixels wide with a margin of 22 gives a box of 58; 20 is the least.
    cell.width = std::max(20, rect.width - m_leftMargin);
    gxEditCell::SetSize(cell);
}
