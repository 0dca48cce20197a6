#pragma once

#include <wx/dialog.h>

class CAppContext;
class wxChoice;
class wxDatePickerCtrl;

// Plans the current recipe: a meal ("Breakfast", "Lunch", "Snack" or "Dinner", Dinner at first)
// and a day (today at first). Its caption is the recipe's title. OK stores the entry
// (panlark::CMealPlanCommands::AddCurrentRecipe) and ends the dialog; with no current recipe the
// user is told and the dialog stays open.
class CAddToCalendarDlg : public wxDialog
{
public:
    CAddToCalendarDlg(wxWindow* parent, CAppContext& context, const wxString& caption);

    wxChoice* GetMealBox() const { return m_meal; }
    wxDatePickerCtrl* GetDatePicker() const { return m_date; }

private:
    void OnOK(wxCommandEvent& event);

    CAppContext& m_context;
    wxChoice* m_meal = nullptr;
    wxDatePickerCtrl* m_date = nullptr;
};
