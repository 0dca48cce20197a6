#pragma once

#include "core/view/QuickFind.h"

#include <wx/dialog.h>

#include <array>

class CButtonST;
class CResultsTabPage;
class wxCheckBox;
class wxTextCtrl;

namespace panlark
{
class IResultsPageOwner;
}

// The quick find ("Find..."): one or two words, or the recipe web site's number of a recipe, looked
// for in the open recipe box, every recipe box or on the web site, chosen with three picture check
// boxes that act as radio buttons. The scope and the text last searched come back at the next
// opening; the web fallback option is a setting (SWT). "More Options >>" opens the Find Recipes
// dialog instead. Modal.
class CSimpleFindDlg : public wxDialog
{
public:
    CSimpleFindDlg(wxWindow* parent, CResultsTabPage& page, panlark::IResultsPageOwner& owner);

    wxTextCtrl* GetTextCtrl() const { return m_text; }
    CButtonST* GetScopeBox(panlark::FindScope scope) const { return m_scopeBoxes[scope]; }
    wxCheckBox* GetWebFallbackCheck() const { return m_webFallback; }

    // The control id of "More Options >>".
    static const int kMoreOptionsId;

private:
    void OnScopeBox(panlark::FindScope box);
    void ShowScopeBoxes();
    void OnSearch();
    void OnMoreOptions();
    // The web site's search for the text, in the View tab.
    static void SearchWebSite(panlark::IResultsPageOwner& owner, const wxString& text);

    CResultsTabPage& m_page;
    panlark::IResultsPageOwner& m_owner;
    panlark::CFindScopeBoxes m_scope;
    std::array<CButtonST*, 3> m_scopeBoxes{};
    wxTextCtrl* m_text = nullptr;
    wxCheckBox* m_webFallback = nullptr;
};
