#pragma once

#include "core/edit/NutrientEditorModel.h"
#include "ui/controls/XInfoTip.h"

#include <wx/panel.h>

#include <map>

class CLarderonDlg;
class wxButton;
class wxChoice;
class wxListCtrl;
class wxListEvent;
class wxShowEvent;
class wxTextCtrl;

// The Nutrients view's page: the foods of the nutrient table with a find field, and the food
// chosen with its values per serving on the "Nutrition Facts" panel, its serving sizes, its
// common units, and the New/Save and Delete buttons (panlark::CNutrientEditorModel decides).
// A change not yet saved is saved, after a notice, before another food or size is shown and
// when the page is shown or hidden; the main window saves it without a word when it closes.
class CTabEditNutrients : public wxPanel, private panlark::INutrientEditorDialogs
{
public:
    // Control ids the page keeps.
    enum
    {
        kEntryList = 1021,
        kFindButton = 1013,
        kFindEdit = 1177,
        kSizeCombo = 1144,
        kModifyButton = 1012,
        kNewOrSaveButton = 1010,
        kDeleteButton = 1011,
    };

    CTabEditNutrients(wxWindow* parent, CLarderonDlg& owner);

    // Once the support database is open: the list's column and font, every food listed.
    void OnInitDialog();
    void FillAllEntries();

    // The handlers, as the controls reach them.
    void OnFind();
    void OnListItemChanged(long row);
    void OnSizeChanged();
    void OnValueChanged(int controlId);
    void OnCarbsChanged(int controlId);
    void OnNameKillFocus();
    void OnModifyUnits();
    void OnNewOrSave();
    void OnDelete();
    // Reached by no control: clears a custom food's values after a question.
    void OnClear();
    // What closing does: a pending change is saved without the notice.
    void SavePendingChangeSilently();

    // The page's parts, for the main window and the window tests.
    panlark::CNutrientEditorModel& GetModel() { return m_model; }
    wxListCtrl* GetEntryList() const;
    wxTextCtrl* GetFindEdit() const { return m_findEdit; }
    wxChoice* GetSizeCombo() const { return m_sizeCombo; }
    wxButton* GetNewOrSaveButton() const { return m_newOrSaveButton; }
    // The edit of a control id: the name, a visible nutrient or a computed one; null for others.
    wxTextCtrl* GetEdit(int controlId) const;
    const CXInfoTip& GetTip() const { return m_tip; }

private:
    class CEntryList;

    void BuildControls();
    // The edits, sizes and button from the model.
    void ShowEntry();
    void ShowButtonLabel();
    void RefreshList();
    void OnShowWindow(wxShowEvent& event);

    std::optional<panlark::CDefinedIngredient> DefineNewIngredient(const wxString& name,
                                                                   const wxString& unitOfPurchase) override;
    std::optional<panlark::CCommonUnitTexts>
    ModifyCommonUnits(const wxString& ingredientName, const panlark::CCommonUnitTexts& texts) override;

    CLarderonDlg& m_owner;
    panlark::CNutrientEditorModel m_model;
    CXInfoTip m_tip;
    CEntryList* m_entryList = nullptr;
    wxButton* m_findButton = nullptr;
    wxTextCtrl* m_findEdit = nullptr;
    wxChoice* m_sizeCombo = nullptr;
    wxButton* m_newOrSaveButton = nullptr;
    std::map<int, wxTextCtrl*> m_edits;
};
