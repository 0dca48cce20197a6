#pragma once

#include <wx/dialog.h>

class CAppContext;
class wxTextCtrl;

// Placeholder for the new-ingredient dialog, which comes with the new-ingredient work: until then
// it asks only for the keyword and, on OK, stores it in the ingredient master with the unit of
// purchase it was given and no department (SetIngredientMasterEntry), then refills the context's
// keyword list. A blank keyword is not taken.
class CDefineNewIngredientDialog : public wxDialog
{
public:
    enum
    {
        kKeywordEdit = 1001,
    };

    CDefineNewIngredientDialog(CAppContext& context, const wxString& ingredientName,
                               const wxString& unitOfPurchase, wxWindow* parent);

    // The keyword as confirmed by OK, or the name given after Cancel.
    const wxString& GetIngredientName() const { return m_name; }
    // The ingredient-master entry OK stored; -1 when none was.
    int GetStoredId() const { return m_storedId; }

    bool TransferDataFromWindow() override;

private:
    CAppContext& m_context;
    wxString m_name;
    wxString m_unitOfPurchase;
    wxTextCtrl* m_keywordEdit = nullptr;
    int m_storedId = -1;
};
