#pragma once

#include <wx/grid.h>

class gxListCtrl;
class CComboCompletion;
class wxKeyEvent;

// The ingredient grid's cell editor: a completion combo box over the cell, offering the main
// window's measures (column 2), ingredient names (3) or preparation notes (4), none for the
// quantity. The cell is stored when the editor is left; Enter and Escape both store and return
// to the grid, the arrows, Tab, Shift+Tab, Ctrl+Home/End and Page Up/Down move to another cell.
class gxEditCell : public wxGridCellEditor
{
public:
    explicit gxEditCell(gxListCtrl& grid) : m_grid(grid) {}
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

private:
    class CFocusFilter;

    void OnCharHook(wxKeyEvent& event);

    gxListCtrl& m_grid;
    wxString m_initial;
    wxString m_value;
};
