#pragma once

#include <wx/popupwin.h>

class wxStaticText;

// The meal calendar's tip about a recipe: a pale yellow pop-up with a thin border and black text,
// above the other windows. It never takes the focus, so the keys and clicks meant for the window
// beneath still reach it. The owner sets the text, places it and shows it.
class CRecipeToolTipWindow : public wxPopupWindow
{
public:
    enum
    {
        IDC_TEXT = 1267
    };

    explicit CRecipeToolTipWindow(wxWindow* parent);

    // Puts the text into the tip. Returns 0.
    int SetText(const wxString& text);
    const wxString& GetText() const { return m_strText; }

private:
    wxStaticText* m_text = nullptr;
    wxString m_strText;
};
