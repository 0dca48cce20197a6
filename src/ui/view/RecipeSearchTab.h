#pragma once

#include <wx/notebook.h>

class CAppContext;
class wxListCtrl;

// A tab control of the search pages that lists the open box's categories. No window places it yet.
class RecipeSearchTab : public wxNotebook
{
public:
    RecipeSearchTab(wxWindow* parent, CAppContext& context);

    // The report list gets a first column "Item" 100 pixels wide and one row per category of the
    // open box's Categories table, by name (item data its id); a box without such a table leaves
    // it empty. Returns 0.
    int FillCategoryColumn(wxListCtrl& list);

private:
    CAppContext& m_context;
};
