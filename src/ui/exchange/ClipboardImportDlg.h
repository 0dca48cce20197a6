#pragma once

#include "core/exchange/ClipboardImport.h"

#include <wx/dialog.h>

class CAppContext;
class CComboCompletion;
class wxTextCtrl;

// "Import from Clipboard or Web Page": the clipboard's text in a box where the user marks the
// recipe's parts, each with its button and colour, gives the yield and presses Import!. Text that
// holds a format the program reads whole is offered to its reader first; an import then ends the
// dialog with 0.
class CClipboardImportDlg : public wxDialog
{
public:
    // The control ids of the window.
    enum
    {
        IDC_RECIPE_TEXT = 1209,
        IDC_RECIPE_TITLE = 1210,
        IDC_INSTRUCTIONS = 1211,
        IDC_INGREDIENTS = 1212,
        IDC_PASTE = 1213,
        IDC_NOTES = 1283,
        IDC_SOURCE = 1284,
        IDC_SHORT_DESCRIP = 1285,
        IDC_YIELD_UNIT = 1322,
        IDC_YIELD_NUMBER = 1323,
        ID_SCREEN_IMPORT_DEMO = 1009
    };

    CClipboardImportDlg(CAppContext& context, wxWindow* parent);

    // Fills the box from the clipboard and looks for known formats; run once before ShowModal.
    void OnInitDialog();
    // "Paste": the clipboard's text replaces the box's, then the known formats are sought.
    void OnPaste();
    void DetectKnownFormat();
    // Import!: the marked parts become a new recipe.
    void OnOK();

    wxTextCtrl* GetRecipeText() const { return m_recipeText; }
    wxTextCtrl* GetYieldNumber() const { return m_yieldNumber; }
    CComboCompletion* GetYieldUnit() const { return m_yieldUnit; }
    const panlark::CMarkedRecipe& Marked() const { return m_marked; }

private:
    // A region button: the selection takes the colour and is kept as that part.
    void Mark(wxString panlark::CMarkedRecipe::*part, const wxColour& colour);
    void EndWith(int result);

    CAppContext& m_context;
    wxTextCtrl* m_recipeText = nullptr;
    wxTextCtrl* m_yieldNumber = nullptr;
    CComboCompletion* m_yieldUnit = nullptr;
    panlark::CMarkedRecipe m_marked;
};
