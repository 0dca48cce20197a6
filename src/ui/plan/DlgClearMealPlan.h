#pragma once

#include <wx/dialog.h>

class CAppContext;
class wxDatePickerCtrl;

// "Clear Meal Plan": the first and the last day of a range (both today at first). OK asks and
// removes the range's plan (panlark::CMealPlanCommands::ClearMealPlan); it ends with OK once the
// user was asked, and stays open after a start past the end or on a range with nothing planned.
class CDlgClearMealPlan : public wxDialog
{
public:
    CDlgClearMealPlan(wxWindow* parent, CAppContext& context);

    wxDatePickerCtrl* GetFromPicker() const { return m_from; }
    wxDatePickerCtrl* GetToPicker() const { return m_to; }

private:
    void OnOK(wxCommandEvent& event);

    CAppContext& m_context;
    wxDatePickerCtrl* m_from = nullptr;
    wxDatePickerCtrl* m_to = nullptr;
};
