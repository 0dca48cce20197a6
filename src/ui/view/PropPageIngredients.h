#pragma once

#include "core/view/IngredientMasterPage.h"

#include <wx/panel.h>

class CAppContext;
class CComboCompletion;
class wxButton;
class wxListCtrl;
class wxTextCtrl;

// The options sheet's "Ingredients" page: the ingredient master (name, unit of purchase,
// department) edited straight in the support database. Leaving the page (OnKillActive) has the
// main window's ingredient and department lists read again and its ingredient boxes refilled.
class CPropPageIngredients : public wxPanel
{
public:
    CPropPageIngredients(wxWindow* parent, CAppContext& context);

    void OnRowClick();
    void OnFieldChanged();
    void OnSaveRow();
    void OnNewIngredient();
    void OnDeleteRow();
    void OnKillActive();

    wxListCtrl* GetList() const { return m_list; }
    wxTextCtrl* GetNameEdit() const { return m_editName; }
    CComboCompletion* GetUnitBox() const { return m_cboUnit; }
    CComboCompletion* GetDepartmentBox() const { return m_cboDepartment; }
    wxButton* GetNewButton() const { return m_btnNew; }
    wxButton* GetDeleteButton() const { return m_btnDelete; }
    wxButton* GetSaveButton() const { return m_btnSave; }

private:
    // The selected row and its entry's ID; -1 when none is selected.
    long SelectedRow() const;
    void ShowRow(long row, const panlark::CMasterEntryTexts& texts);
    void ClearFields();

    CAppContext& m_context;
    panlark::CIngredientMasterPage m_model;
    wxListCtrl* m_list = nullptr;
    wxTextCtrl* m_editName = nullptr;
    CComboCompletion* m_cboUnit = nullptr;
    CComboCompletion* m_cboDepartment = nullptr;
    wxButton* m_btnNew = nullptr;
    wxButton* m_btnDelete = nullptr;
    wxButton* m_btnSave = nullptr;
    // The fields were changed since a row was loaded or saved.
    bool m_bDirty = false;
};
