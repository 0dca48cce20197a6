/*
 * Fills a list control with the open box's categories, keeping each category's id as item data so
 * that a row leads back to it. The list should arrive empty, as nothing here clears it.
 */
#include "ui/view/RecipeSearchTab.h"

#include "core/app/AppContext.h"
#include "core/view/SpareSearch.h"

#include <wx/listctrl.h>

RecipeSearchTab::RecipeSearchTab(wxWindow* parent, CAppContext& context)
    : wxNotebook(parent, wxID_ANY), m_context(context)
{
}

int RecipeSearchTab::FillCategoryColumn(wxListCtrl& list)
{
    list.InsertColumn(0, "Item", wxLIST_FORMAT_LEFT, 100);
    panlark::CFillRows rows;
    panlark::FillCategoryRows(m_context.RecipeBox(), rows);
    long index = 0;
    for (const panlark::CFillRow& row : rows)
    {
        const long item = list.InsertItem(index++, row.text);
        list.SetItemData(item, row.id);
    }
    return 0;
}
