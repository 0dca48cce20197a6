#pragma once

#include <wx/panel.h>

class CLarderonDlg;
class wxButton;
class wxRadioButton;
class wxTextCtrl;

// The title find page: the recipes whose title starts with, or contains, the text typed. No window
// places it yet.
class CFindTabPage : public wxPanel
{
public:
    CFindTabPage(wxWindow* parent, CLarderonDlg& owner);

    // "Find": the trimmed text, when there is one, goes to the main window's title search.
    void OnFind();

    wxRadioButton* GetStartsWith() const { return m_startsWith; }
    wxRadioButton* GetContains() const { return m_contains; }
    wxTextCtrl* GetTitleEdit() const { return m_title; }
    wxButton* GetFindButton() const { return m_find; }

private:
    CLarderonDlg& m_owner;
    wxRadioButton* m_startsWith = nullptr;
    wxRadioButton* m_contains = nullptr;
    wxTextCtrl* m_title = nullptr;
    wxButton* m_find = nullptr;
};
