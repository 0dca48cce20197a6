#pragma once

#include <wx/panel.h>

class CLarderonDlg;
class wxTreeCtrl;
class wxTreeItemId;

// The browse page: a tree of the main ingredients and cuisines; choosing one lists its recipes in
// the result list. No window places it yet.
class CBrowseTabPage : public wxPanel
{
public:
    CBrowseTabPage(wxWindow* parent, CLarderonDlg& owner);

    // The roots "Main Ingredient" and "Cuisine" with the support database's values under them.
    // Returns 0.
    int FillTree();
    // The tree chose the item: a main ingredient or cuisine lists its recipes; a root nothing.
    void OnSelChanged(const wxTreeItemId& item);

    wxTreeCtrl* GetTree() const { return m_tree; }

private:
    CLarderonDlg& m_owner;
    wxTreeCtrl* m_tree = nullptr;
};
