#pragma once

#include <wx/dialog.h>

#include <vector>

class CAppContext;
class wxCheckBox;
class wxDatePickerCtrl;
class wxImageList;
class wxListCtrl;

// "Make Shopping List from Meal Plan": the recipes planned from a first day (today at first) to a
// last one (a week on), each ticked, listed again at once when either day changes; and whether to
// be asked about each recipe's lines (ticked at first). The dialog only collects: Run hands the
// ticked entries to panlark::CShoppingListFromPlan after OK.
class CGenerateShoppingListFromPlan : public wxDialog
{
public:
    // images: the colour and mark pictures of the entries (not owned; nullptr: none).
    CGenerateShoppingListFromPlan(wxWindow* parent, CAppContext& context, wxImageList* images);

    // The dialog, then the shopping list from the entries ticked; with prompting each recipe's
    // check list opens over parent. True when the user chose OK.
    static bool Run(wxWindow* parent, CAppContext& context, wxImageList* images);

    // The entries of the days shown, each ticked again.
    void FillPlanList();
    // The ticked entries' ids, in the list's order.
    std::vector<long> GetTickedEntries() const;
    bool IsPromptChecked() const;

    wxDatePickerCtrl* GetStartPicker() const { return m_start; }
    wxDatePickerCtrl* GetEndPicker() const { return m_end; }
    wxCheckBox* GetPromptBox() const { return m_prompt; }
    wxListCtrl* GetList() const { return m_list; }

private:
    CAppContext& m_context;
    wxDatePickerCtrl* m_start = nullptr;
    wxDatePickerCtrl* m_end = nullptr;
    wxCheckBox* m_prompt = nullptr;
    wxListCtrl* m_list = nullptr;
};
