#pragma once

#include <wx/dialog.h>

class CLarderonDlg;
class wxRadioButton;
class wxTextCtrl;

// "Leftover Wizard": up to three ingredients, looked for on the recipe web site or in the current
// recipe box. Nothing in the main window opens it yet.
class CIngredientWizardDlg : public wxDialog
{
public:
    static constexpr const char* kCaption = "Leftover Wizard";
    static constexpr const char* kText =
        "Got some leftovers?  No problem.  Simply type in three ingredients, and Panlark will suggest "
        "things you can make with them.  (Leave entries blank if you wish to search on fewer ingredients.)";

    CIngredientWizardDlg(wxWindow* parent, CLarderonDlg& owner);

    // OK: the ingredients go to the search chosen, then the dialog ends.
    void OnOK();

    wxTextCtrl* GetIngredient(int index) const { return m_ingredients[index]; }
    wxRadioButton* GetWebSiteOption() const { return m_webSite; }
    wxRadioButton* GetRecipeBoxOption() const { return m_recipeBox; }

private:
    CLarderonDlg& m_owner;
    wxTextCtrl* m_ingredients[3] = {};
    wxRadioButton* m_webSite = nullptr;
    wxRadioButton* m_recipeBox = nullptr;
};
