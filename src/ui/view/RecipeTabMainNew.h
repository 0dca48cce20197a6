#pragma once

#include <wx/panel.h>

class CAutocomplectionCtrl;
class CLarderonDlg;

// A white page holding a text box that completes ingredient names from the ingredient master's
// keywords. No window places it yet.
class CRecipeTabMainNew : public wxPanel
{
public:
    CRecipeTabMainNew(wxWindow* parent, CLarderonDlg& owner);

    // Once the support database is open: the box's words are the master's keywords, with the list
    // and the completion on.
    void OnInitDialog();

    CAutocomplectionCtrl* GetEdit() const { return m_edit; }

private:
    void PlaceEdit();

    CLarderonDlg& m_owner;
    CAutocomplectionCtrl* m_edit = nullptr;
};
