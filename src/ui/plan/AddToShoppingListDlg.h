#pragma once

#include "core/plan/ShoppingChecklist.h"

#include <wx/dialog.h>

#include <optional>
#include <vector>

class CAppContext;
class CRecipe;
class wxCheckBox;
class wxChoice;
class wxDatePickerCtrl;
class wxListCtrl;

// "Add to Shopping List": the current recipe's lines with a tick each (all ticked at first, with
// "Select All"), and an optional plan entry (the "Add to plan for " box, unticked; a meal, Dinner at
// first; a day, today at first). Its caption is the recipe's title. The dialog only collects: Run
// hands the ticked rows and the plan to panlark::CShoppingChecklist after OK.
class CAddToShoppingListDlg : public wxDialog
{
public:
    CAddToShoppingListDlg(wxWindow* parent, const wxString& caption,
                          const std::vector<panlark::CIngredientListRow>& rows);

    // The dialog for the context's current recipe at the scale; after OK its choices are stored.
    // True when the user chose OK.
    static bool Run(wxWindow* parent, CAppContext& context, const CRecipe& recipe, const wxString& caption,
                    double scale);

    // The rows as shown, each with its tick as the list holds it.
    std::vector<panlark::CIngredientListRow> GetRows() const;
    // The day and meal when the plan box is ticked.
    std::optional<panlark::CChecklistPlan> GetPlan() const;

    wxCheckBox* GetPlanBox() const { return m_planBox; }
    wxChoice* GetMealBox() const { return m_meal; }
    wxDatePickerCtrl* GetDatePicker() const { return m_date; }
    wxCheckBox* GetSelectAllBox() const { return m_selectAll; }
    wxListCtrl* GetList() const { return m_list; }

private:
    void CheckAllRows(bool check);

    std::vector<panlark::CIngredientListRow> m_rows;
    wxCheckBox* m_planBox = nullptr;
    wxChoice* m_meal = nullptr;
    wxDatePickerCtrl* m_date = nullptr;
    wxCheckBox* m_selectAll = nullptr;
    wxListCtrl* m_list = nullptr;
};
