#pragma once

#include "core/exchange/PrintDocument.h"

#include <wx/dialog.h>

class CHtmlCtrl;
class CLarderonDlg;
class wxCheckBox;
class wxComboBox;
class wxDatePickerCtrl;
class wxRadioButton;

// "Print Preview": the user picks what to print (the selected or marked recipes in a layout, the
// shopping list, the week or month of the meal plan, the planned recipes of a date range), sees it
// as one page in the browser below the choices, and prints it from the browser's own print dialog
// and preview. Every change of a choice composes the page again and shows it through a new "b"
// file of the program's private temporary folder. Opens maximised.
class CPrintPreviewDlg : public wxDialog
{
public:
    // Control ids.
    enum
    {
        IdFrom = 1022,
        IdTo = 1023,
        IdMarked = 1024,
        IdSelected = 1025,
        IdNone = 1026,
        IdPreviewAndPrint = 1009,
        IdCancel = 1010,
        IdShoppingList = 1203,
        IdRecipesOnPlan = 1204,
        IdNutrition = 1205,
        IdMonthAtAGlance = 1206,
        IdWeeklyView = 1207,
        IdFormat = 1340,
    };

    // A dialog with no parent over the main window, whose view, result list and data the page is
    // made from; the page is composed and shown once before the dialog is.
    explicit CPrintPreviewDlg(CLarderonDlg& owner);

    // The choices as the controls hold them.
    panlark::CPrintChoices GetChoices() const;
    // Composes the page from the choices and shows it. Returns 0.
    int BuildPrintHtml();
    // Shows the page through a new temporary file. Returns 0.
    int ShowHtml(const wxString& page);
    // The browser's print dialog, with its preview; the dialog stays open. Returns 0.
    int OnPreviewAndPrint();

    CHtmlCtrl* GetBrowser() const { return m_browser; }
    // The file the page was last written to ("" before the first).
    const wxString& GetShownFile() const { return m_shownFile; }

private:
    void CreateControls();
    void SetChoices(const panlark::CPrintChoices& choices);
    void BindRebuilds();

    CLarderonDlg& m_owner;
    CHtmlCtrl* m_browser = nullptr;
    wxRadioButton* m_radSelected = nullptr;
    wxRadioButton* m_radMarked = nullptr;
    wxRadioButton* m_radNone = nullptr;
    wxComboBox* m_cboFormat = nullptr;
    wxCheckBox* m_chkNutrition = nullptr;
    wxCheckBox* m_chkRecipesOnPlan = nullptr;
    wxCheckBox* m_chkShoppingList = nullptr;
    wxCheckBox* m_chkMonthAtAGlance = nullptr;
    wxCheckBox* m_chkWeeklyView = nullptr;
    wxDatePickerCtrl* m_dtFrom = nullptr;
    wxDatePickerCtrl* m_dtTo = nullptr;
    wxString m_shownFile;
    // The last choices' page (m_shownFile) is still loading in the browser.
    bool m_pageLoading = false;
    // Print was asked for while that page still loaded: it prints once loaded.
    bool m_printWhenLoaded = false;
};
