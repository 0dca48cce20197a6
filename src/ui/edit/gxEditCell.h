#pragma once

#include "core/edit/IngredientGridModel.h"
#include "core/support/FillRow.h"

#include <wx/grid.h>

class CComboCompletion;
class wxKeyEvent;

// What a grid gives its cell editor: the list a column offers, and where a key takes the editor.
class IGridCellHost
{
public:
    virtual ~IGridCellHost() = default;
    // The main window's list the editor of the column offers; null for none.
    virtual const panlark::CFillRows* EditorList(int column) = 0;
    // Whether the column holds units, whose editor keeps the case typed (T is not t).
    virtual bool IsUnitColumn(int /*column*/) const { return false; }
    // A key pressed in the cell editor, once the toolkit is done with it.
    virtual void OnEditorKey(panlark::GridKey key) = 0;
    virtual wxGrid& HostGrid() = 0;
};

// Gives the editor just opened over the cell the focus, once the toolkit has realised it (an
// editor made just now cannot take it before); nothing when the grid has moved on meanwhile.
void FocusCellEditorLater(wxGrid& grid, int row, int column);

// A grid's cell editor: a completion combo box over the cell, offering the list its grid names
// for the column. The cell is stored when the editor is left; Enter and Escape both store and
// return to the grid, the arrows, Tab, Shift+Tab, Ctrl+Home/End and Page Up/Down go to the grid,
// which moves the editor. Del and Backspace edit the text, as in any text box: a row is deleted by
// Del on the grid itself, not in an open editor.
class gxEditCell : public wxGridCellEditor
{
public:
    explicit gxEditCell(IGridCellHost& grid) : m_grid(grid) {}
    ~gxEditCell() override;

    void Create(wxWindow* parent, wxWindowID id, wxEvtHandler* evtHandler) override;
    void Destroy() override;
    void SetSize(const wxRect& rect) override;
    void BeginEdit(int row, int col, wxGrid* grid) override;
    bool EndEdit(int row, int col, const wxGrid* grid, const wxString& oldval, wxString* newval) override;
    void ApplyEdit(int row, int col, wxGrid* grid) override;
    void Reset() override;
    wxString GetValue() const override;
    wxGridCellEditor* Clone() const override { return new gxEditCell(m_grid); }

    CComboCompletion* Combo() const;

protected:
    IGridCellHost& m_grid;

private:
    class CFocusFilter;

    void OnCharHook(wxKeyEvent& event);

    wxString m_initial;
    wxString m_value;
};
