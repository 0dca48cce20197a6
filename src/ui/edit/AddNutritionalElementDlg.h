#pragma once

#include <wx/dialog.h>

// "Add new nutritional content": asks for a new ingredient name, kept as typed after OK.
class CAddNutritionalElementDlg : public wxDialog
{
public:
    enum
    {
        kNameEdit = 1268,
    };

    explicit CAddNutritionalElementDlg(wxWindow* parent);

    const wxString& GetIngredientName() const { return m_name; }

private:
    wxString m_name;
};
