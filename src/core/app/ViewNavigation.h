#pragma once

#include <wx/string.h>

namespace panlark
{

// The rows of the result list as Previous and Next see them. The results page implements it on its
// list control.
class CRecipeRowList
{
public:
    virtual ~CRecipeRowList() = default;

    virtual int RowCount() const = 0;
    // The first selected row, -1 when none is selected.
    virtual int FirstSelectedRow() const = 0;
    virtual void DeselectAllRows() = 0;
    virtual void SelectRow(int row) = 0;
    virtual void EnsureRowVisible(int row) = 0;
    // The recipe id of the row; -1 when the list cannot tell (the results page gives the id).
    virtual int RecipeIdOfRow(int row) const
    {
        (void)row;
        return -1;
    }
    // The box file the row's recipe was listed from; empty when the list cannot tell.
    virtual wxString BoxFileOfRow(int row) const
    {
        (void)row;
        return wxString();
    }
};

// Previous (forward false) or Next (forward true) on the result list: with no selected row nothing
// happens (-1); otherwise only the row before or after the first selected row stays selected,
// stopping at the first and the last row, and is made visible. Returns that row.
int StepRecipeRow(CRecipeRowList& rows, bool forward);

// The results pane's width in the normal layout: a third of the window's width (0.33, truncated)
// less 20 pixels, never below 0.
int ResultsPaneWidth(int windowWidth);

} // namespace panlark
