#pragma once

#include "core/recipe/Recipe.h"

#include <wx/dialog.h>

class CAppContext;
class wxChoice;
class wxDatePickerCtrl;

// Plans the recipe it is given: a meal ("Breakfast", "Lunch", "Snack" or "Dinner", Dinner at first)
// and a day (today at first). Its caption is the recipe's title. OK stores the entry
// (panlark::CMealPlanCommands::AddRecipe) and ends the dialog; with no recipe the
// user is told and the dialog stays open.
class CAddToCalendarDlg : public wxDialog
{
public:
    CAddToCalendarDlg(wxWindow* parent, CAppContext& context, const CRecipe& recipe, const wxString& caption);

    wxChoice* GetMealBox() const { return m_meal; }
    wxDatePickerCtrl* GetDatePicker() const { return m_date; }

private:
    void OnOK(wxCommandEvent& event);

    CAppContext& m_context;
    CRecipe m_recipe;
    wxChoice* m_meal = nullptr;
    wxDatePickerCtrl* m_date = nullptr;
};
