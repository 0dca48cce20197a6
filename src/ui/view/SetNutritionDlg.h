#pragma once

#include "core/view/SetNutritionModel.h"
#include "ui/controls/ComboCompletion.h"

#include <wx/dialog.h>

class CAppContext;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;

// "Set Nutrition Information": for one ingredient text, which food it matches, which of the food's
// two measures its quantity is in and how many. The caller sets the text before ShowModal and
// reads the answers after wxID_OK. When the text holds no known keyword the dialog offers to learn
// one for the food chosen.
class CSetNutritionDlg : public wxDialog
{
public:
    // Thousands of foods: the owner-drawn box takes them at once, where the native one takes seconds.
    using NutrientBox = panlark::TCompletingCombo<wxOwnerDrawnComboBox>;

    CSetNutritionDlg(CAppContext& context, wxWindow* parent);

    void SetContextValue(int value) { m_model.SetContextValue(value); }
    int GetContextValue() const { return m_model.GetContextValue(); }
    void SetIngredientText(const wxString& text) { m_model.SetIngredientText(text); }

    double GetQuantity() const { return m_model.GetQuantity(); }
    int GetNutrientId() const { return m_model.GetNutrientId(); }
    // 1: "Measure A" (the food's first measure), 2: "Measure B".
    int GetMeasureChoice() const { return m_model.GetMeasureChoice(); }

    // Opening: the answers reset, the food of the text's keyword preselected, the train-me part
    // shown when there was none.
    bool TransferDataToWindow() override;
    // OK: false, keeping the dialog open, while the quantity is blank.
    bool TransferDataFromWindow() override;
    // The chosen food's measures on the two buttons.
    void OnNutrientChosen();

    wxStaticText* GetHeading() const { return m_heading; }
    NutrientBox* GetNutrientBox() const { return m_cboNutrient; }
    wxRadioButton* GetMeasureA() const { return m_radioA; }
    wxRadioButton* GetMeasureB() const { return m_radioB; }
    wxTextCtrl* GetQuantityEdit() const { return m_editQuantity; }
    wxStaticText* GetTrainText() const { return m_trainText; }
    wxTextCtrl* GetKeywordEdit() const { return m_editKeyword; }

private:
    panlark::CSetNutritionModel m_model;
    wxStaticText* m_heading = nullptr;
    NutrientBox* m_cboNutrient = nullptr;
    wxRadioButton* m_radioA = nullptr;
    wxRadioButton* m_radioB = nullptr;
    wxTextCtrl* m_editQuantity = nullptr;
    wxStaticText* m_trainText = nullptr;
    wxTextCtrl* m_editKeyword = nullptr;
};
