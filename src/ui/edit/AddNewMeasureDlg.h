#pragma once

#include "core/edit/NewMeasureModel.h"

#include <wx/dialog.h>

class CComboCompletion;
class CSupportDB;
class wxButton;
class wxChoice;
class wxListBox;
class wxStaticText;
class wxTextCtrl;

// "Enter one or more new measures for this ingredient": a custom measure of one ingredient by the
// grams one weighs, stored under its singular and plural names when the user presses OK (enabled
// while the grams are above 0), with the measures already stored (Delete works at once) and a gram
// weight estimator (panlark::CNewMeasureModel).
class CAddNewMeasureDlg : public wxDialog
{
public:
    enum
    {
        kExistingList = 1021,
        kCountEdit = 1017,
        kMeasureNameCombo = 1170,
        kIngredientStatic = 1352,
        kGramsEdit = 1353,
        kQuestionStatic = 1354,
        kCategoryChoice = 1355,
        kPluralEdit = 1357,
        kWeightStatic = 1358,
        kEstimatorList = 1359,
        kEstimateStatic = 1361,
        kPasteButton = 1362,
        kDeleteButton = 1364,
    };

    // unit is made singular; grams is the weight of one the caller proposes (0 when unknown).
    CAddNewMeasureDlg(CSupportDB& support, const wxString& ingredient, const wxString& unit, double grams,
                      wxWindow* parent);

    panlark::CNewMeasureModel& GetModel() { return m_model; }

private:
    void BuildControls();
    void OnNameTyped();
    void UpdateOkButton();
    void OnCategoryChosen();
    void UpdateEstimate();
    void OnPasteAbove();
    void FillExisting();
    void OnDeleteExisting();
    void OnOK();

    panlark::CNewMeasureModel m_model;
    double m_dEstimate = 0.0;
    CComboCompletion* m_cboMeasureName = nullptr;
    wxTextCtrl* m_editGrams = nullptr;
    wxTextCtrl* m_editPlural = nullptr;
    wxTextCtrl* m_editCount = nullptr;
    wxStaticText* m_lblQuestion = nullptr;
    wxStaticText* m_lblWeight = nullptr;
    wxStaticText* m_lblEstimate = nullptr;
    wxChoice* m_cboLikeness = nullptr;
    wxListBox* m_lstEstimator = nullptr;
    wxListBox* m_lstExisting = nullptr;
    wxButton* m_btnPaste = nullptr;
    wxButton* m_btnDelete = nullptr;
    wxButton* m_btnOk = nullptr;
};
