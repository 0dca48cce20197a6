#pragma once

#include "core/boxes/RecipeTransfer.h"

#include <wx/dialog.h>

#include <vector>

class CAppContext;
class CButtonST;
class wxCheckBox;
class wxTextCtrl;

// "Publish to Mobile Device": the folder the handheld synchronises with, what goes into the tree
// (panlark::CHandheldPublishing), the two device toggles the settings remember, and the pages of
// the handheld software and of handheld devices. OK writes the tree into the folder and into the
// settings' Palm folder, then closes.
class CPublishToMobileDlg : public wxDialog
{
public:
    // rows: the result list's selected recipes.
    CPublishToMobileDlg(wxWindow* parent, CAppContext& context, std::vector<panlark::CSelectedRecipe> rows);

    wxTextCtrl* m_folderEdit = nullptr;
    wxCheckBox* m_clearFirst = nullptr;
    wxCheckBox* m_selectedRecipes = nullptr;
    wxCheckBox* m_shoppingList = nullptr;
    wxCheckBox* m_markedRecipes = nullptr; // hidden: marked recipes are not published
    wxCheckBox* m_mealPlan = nullptr;
    CButtonST* m_palmButton = nullptr;
    CButtonST* m_windowsMobileButton = nullptr;

    // The handlers, named as the buttons' commands.
    void OnBrowseFolder();
    void OnAutoFolder();
    void OnMobileSoftware();
    void OnDeviceStore();

private:
    void OnInitDialog(wxInitDialogEvent& event);
    void OnOK(wxCommandEvent& event);

    CAppContext& m_context;
    std::vector<panlark::CSelectedRecipe> m_rows;
};
