#pragma once

#include "core/edit/NewRecipeCommand.h"

#include <wx/dialog.h>

class CComboCompletion;
class wxItemContainer;
class wxTextCtrl;

// "Add a New Recipe": the new recipe's name, its yield (a number and a unit from the Edit tab's
// yield units) and a short description. After OK the four texts are as the user typed them.
class CAddNewRecipeDlg : public wxDialog
{
public:
    enum
    {
        kNameEdit = 1254,
        kYieldEdit = 1255,
        kYieldUnitCombo = 1256,
        kDescriptionEdit = 1257,
    };

    // yieldUnits: the list whose items the unit box takes (the Edit tab's yield units); none when
    // null. proposedName: the name the dialog starts with; empty: "My new recipe".
    CAddNewRecipeDlg(wxWindow* parent, const wxItemContainer* yieldUnits,
                     const wxString& proposedName = wxString());

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
    const panlark::CNewRecipeTexts& GetTexts() const { return m_texts; }

    wxTextCtrl* GetNameEdit() const { return m_name; }
    wxTextCtrl* GetYieldEdit() const { return m_yield; }
    CComboCompletion* GetYieldUnitBox() const { return m_yieldUnit; }
    wxTextCtrl* GetDescriptionEdit() const { return m_description; }

private:
    panlark::CNewRecipeTexts m_texts;
    wxString m_proposedName;
    wxTextCtrl* m_name = nullptr;
    wxTextCtrl* m_yield = nullptr;
    CComboCompletion* m_yieldUnit = nullptr;
    wxTextCtrl* m_description = nullptr;
};
