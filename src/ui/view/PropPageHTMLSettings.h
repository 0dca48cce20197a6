#pragma once

#include <wx/panel.h>

class CAppContext;
class CComboCompletion;
class CHtmlCtrl;
class wxCheckBox;

// The options sheet's "Recipe Themes" page: the recipe theme chosen with a preview of the current
// recipe in it, and the page break between recipes in print-outs. The theme goes into the value
// given (the sheet's OK takes it); the page-break box is stored at once.
class CPropPageHTMLSettings : public wxPanel
{
public:
    CPropPageHTMLSettings(wxWindow* parent, CAppContext& context, int& theme);

    // The preview shows the theme selected, which becomes the page's theme.
    void OnThemeChosen();
    void OnPageBreak();
    // Renders the current recipe in the selected theme into the preview.
    void ShowPreview();

    CComboCompletion* GetThemeBox() const { return m_cboTheme; }
    CHtmlCtrl* GetPreview() const { return m_preview; }
    wxCheckBox* GetPageBreakCheck() const { return m_checkPageBreak; }

private:
    void ShowHtmlInPreview(const wxString& html);

    CAppContext& m_context;
    CComboCompletion* m_cboTheme = nullptr;
    CHtmlCtrl* m_preview = nullptr;
    int& m_theme;
    wxCheckBox* m_checkPageBreak = nullptr;
};
