#pragma once

#include "core/exchange/ImportFromCRB.h"

#include <wx/dialog.h>

class CAppContext;
class wxCheckBox;
class wxListCtrl;

// "Import Recipes": the recipes of another box by title, each with a check box, "Select All", and
// OK, which copies the ticked ones into the open box. The list asks the model for its rows as it
// draws them, so a box of 100,000 recipes is listed at once.
class CImportFromCRBDlg : public wxDialog
{
public:
    // The control ids of the window.
    enum
    {
        IDC_RECIPE_LIST = 1021,
        IDC_SELECT_ALL = 1202
    };

    CImportFromCRBDlg(CAppContext& context, wxWindow* parent, const wxString& sourcePath);

    // Opens the source box and lists its recipes; run once before ShowModal. False when the box
    // could not be opened (the user was told why): the window is then not shown.
    bool OnInitDialog();
    // "Select All": every row's check box takes the box's state.
    void OnSelectAll();
    // Copies the ticked recipes, closes the source and ends the window with OK.
    void OnOK();

    wxListCtrl* GetRecipeList() const { return m_recipeList; }
    wxCheckBox* GetSelectAll() const { return m_selectAll; }
    CImportFromCRB& Model() { return m_model; }

private:
    CImportFromCRB m_model;
    wxListCtrl* m_recipeList = nullptr;
    wxCheckBox* m_selectAll = nullptr;
};
