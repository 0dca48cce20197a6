#pragma once

#include "core/edit/EditCategoriesModel.h"

#include <wx/dialog.h>

#include <functional>

class CAppContext;
class wxCheckListBox;

// "Edit Categories": the support database's categories with check boxes; the checked ones are
// deleted, or combined into a master category chosen in the reclassify dialog, at once
// (panlark::CEditCategoriesModel). "I'm Done" closes it.
class CEditCategoriesDlg : public wxDialog
{
public:
    enum
    {
        kCategoryList = 1007,
        kDeleteButton = 1036,
        kClearButton = 1037,
        kCombineButton = 1060,
    };

    CEditCategoriesDlg(CAppContext& context, wxWindow* parent);

    wxCheckListBox* GetList() const { return m_list; }
    panlark::CEditCategoriesModel& GetModel() { return m_model; }
    // What Combine runs to choose the master: the reclassify dialog, unless a test gives another.
    void SetMasterChooser(std::function<void()> choose) { m_chooseMaster = std::move(choose); }

    void OnDelete();
    void OnCombine();
    void OnClearCheckmarks();

private:
    void ShowList();

    CAppContext& m_context;
    panlark::CEditCategoriesModel m_model;
    wxCheckListBox* m_list = nullptr;
    std::function<void()> m_chooseMaster;
};
