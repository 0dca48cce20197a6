#pragma once

#include "core/edit/IngredientDetailsModel.h"

#include <wx/dialog.h>

class CButtonST;
class CComboCompletion;
class CLarderonDlg;
class wxCheckBox;
class wxChoice;
class wxListBox;
class wxStaticText;
class wxTextCtrl;

// "Ingredient Details": one ingredient line of the current recipe (quantity, unit, name,
// preparation notes, heading) and its link to a USDA food with the line's edible grams, worked out
// from the food's measures (panlark::CIngredientDetailsModel). Every button writes to the open box
// at once; "< Previous" and "Next >" walk the recipe's lines, "&Done" saves and closes, Escape
// closes without saving the fields.
class CIngredientDlg : public wxDialog, private panlark::IIngredientDetailsWindow
{
public:
    enum
    {
        kDoneButton = 1009,
        kHelpButton = 1010,
        kFindButton = 1018,
        kNextButton = 1019,
        kPreviousButton = 1020,
        kNutrientList = 1021,
        kLinkButton = 1031,
        kUnlinkButton = 1032,
        kNameCombo = 1144,
        kQuantityEdit = 1150,
        kUnitEdit = 1151,
        kSearchEdit = 1152,
        kNumberEdit = 1154,
        kHeadingCheck = 1156,
        kGramsStatic = 1157,
        kNewLineButton = 1160,
        kDeleteLineButton = 1161,
        kPrepNotesCombo = 1189,
        kLinkStateStatic = 1327,
        kQuantityUnitStatic = 1339,
        kOverrideButton = 1343,
        kGramsKnownStatic = 1344,
        kNumberStatic = 1345,
        kTimesStatic = 1346,
        kEditMeasuresButton = 1351,
        kUnitConverterButton = 1352,
        kMeasureChoice = 1363,
    };

    // lineId is the line's IngredientLinesID; -1 adds a new line at the end of the recipe. The
    // line is shown at once.
    CIngredientDlg(CLarderonDlg& owner, int lineId, wxWindow* parent);

    panlark::CIngredientDetailsModel& GetModel() { return m_model; }
    // The result the dialog ended with; 0 while it has not ended.
    int GetEndResult() const { return m_endResult; }

private:
    void BuildControls();
    void FillLists();
    void BindEvents();
    // The fields as typed into the model, before a button acts on them.
    void PullFields();
    // Every control as the model shows it.
    void ShowState();
    // Runs a button's work on the fields typed, then shows the outcome.
    void Act(void (panlark::CIngredientDetailsModel::*action)());

    std::optional<panlark::CStoredIngredient> DefineNewIngredient(const wxString& name, const wxString& unit,
                                                                  bool ownedByDetails) override;
    void AddNewMeasure(const wxString& ingredient, const wxString& unit, double grams) override;
    void IngredientLinesReloaded() override;
    void RefillIngredientGrid() override;
    void CloseDialog(int result) override;

    CLarderonDlg& m_owner;
    panlark::CIngredientDetailsModel m_model;
    int m_endResult = 0;
    // What the lists show, so that they are filled again only when that changes.
    panlark::CFillRows m_nutrientsShown;
    std::vector<panlark::CMeasureChoice> m_measuresShown;

    wxTextCtrl* m_editQuantity = nullptr;
    wxTextCtrl* m_editUnit = nullptr;
    CComboCompletion* m_cboName = nullptr;
    CComboCompletion* m_cboPrepNotes = nullptr;
    wxCheckBox* m_chkHeading = nullptr;
    wxStaticText* m_lblLinkState = nullptr;
    wxTextCtrl* m_editSearch = nullptr;
    wxListBox* m_lstNutrients = nullptr;
    wxStaticText* m_lblQuantityUnit = nullptr;
    wxTextCtrl* m_editNumber = nullptr;
    wxChoice* m_cboMeasure = nullptr;
    wxStaticText* m_lblGrams = nullptr;
    CButtonST* m_btnLink = nullptr;
    CButtonST* m_btnUnlink = nullptr;
};
