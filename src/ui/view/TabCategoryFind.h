#pragma once

#include "core/view/CategoryFind.h"

#include <wx/panel.h>

class CLarderonDlg;
class wxButton;
class wxComboBox;
class wxListBox;

// The category find page: keywords picked one by one from a drop-down list (the main window's
// keywords, copied at its first drop-down) into a list, then the recipes carrying all of them or
// any of them listed in the result list (panlark::CCategoryFind). No window places it yet.
class CTabCategoryFind : public wxPanel
{
public:
    CTabCategoryFind(wxWindow* parent, CLarderonDlg& owner);

    // ---- the handlers ----
    void OnDropDown();
    void OnAdd();
    void OnClear();
    void OnFindAll();
    void OnFindAny();

    wxComboBox* GetKeywordBox() const { return m_keyword; }
    wxListBox* GetChosenList() const { return m_chosen; }
    wxButton* GetFindAllButton() const { return m_findAll; }
    wxButton* GetFindAnyButton() const { return m_findAny; }
    wxButton* GetClearButton() const { return m_clear; }

private:
    void ShowChosen();
    void ShowResults(const panlark::RecipeListQuery& query);

    CLarderonDlg& m_owner;
    panlark::CCategoryFind m_model;
    wxComboBox* m_keyword = nullptr;
    wxListBox* m_chosen = nullptr;
    wxButton* m_findAll = nullptr;
    wxButton* m_findAny = nullptr;
    wxButton* m_clear = nullptr;
};
