#pragma once

#include "core/edit/NewIngredientModel.h"

#include <wx/dialog.h>

#include <optional>

class CAppContext;
class CComboCompletion;
class wxTextCtrl;

// "Remember this new ingredient for future recipes?": a new entry of the ingredient master with its
// grocery department and the unit it is sold by (panlark::CNewIngredientModel). "Remember This
// Ingredient" stores it and ends the dialog with wxID_OK; "Don't Save" stores nothing. The stored
// entry's id is GetStoredId, whatever its value, so no id reads as a refusal.
class CDefineNewIngredientDialog : public wxDialog
{
public:
    enum
    {
        kDepartmentCombo = 1144,
        kUnitCombo = 1170,
        kNameEdit = 1307,
    };

    CDefineNewIngredientDialog(CAppContext& context, const wxString& ingredientName,
                               const wxString& unitOfPurchase, wxWindow* parent);

    // The name as stored after "Remember This Ingredient", else the name given.
    const wxString& GetIngredientName() const { return m_model.Name(); }
    // The entry stored; nothing after "Don't Save".
    std::optional<int> GetStoredId() const { return m_model.StoredId(); }

    // "Remember This Ingredient": stores the entry. False, keeping the dialog open, while the name
    // is blank or when the entry could not be stored (the user is told).
    bool TransferDataFromWindow() override;

private:
    CAppContext& m_context;
    panlark::CNewIngredientModel m_model;
    wxTextCtrl* m_editName = nullptr;
    CComboCompletion* m_cboDepartment = nullptr;
    CComboCompletion* m_cboUnitOfPurchase = nullptr;
};
