#pragma once

#include "core/view/FindCriteria.h"

#include <wx/dialog.h>

class CComboCompletion;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxComboBox;
class wxListBox;
class wxRadioButton;
class wxTextCtrl;

namespace panlark
{
class IResultsPageOwner;
}

// The Find Recipes dialog: a title that begins with or contains a text, up to five ingredient
// words and five tags, minimum ratings, a main ingredient and a cuisine, searched in the open box
// or in every box. Modeless, at the place kept in the settings (FilterDlgX, FilterDlgY); Find
// Recipes, Cancel and closing keep its place and destroy it. The group checks only show which
// groups hold a criterion.
class CFilterDialog : public wxDialog
{
public:
    CFilterDialog(wxWindow* parent, panlark::IResultsPageOwner& owner);

    // What the controls hold.
    panlark::CFindForm GetForm() const;

    wxChoice* GetTitleMode() const { return m_titleMode; }
    wxComboBox* GetTitleBox() const { return m_title; }
    wxComboBox* GetIngredientBox() const { return m_ingredient; }
    wxListBox* GetIngredientList() const { return m_ingredients; }
    wxButton* GetIngredientAdd() const { return m_ingredientAdd; }
    CComboCompletion* GetTagBox() const { return m_tag; }
    wxListBox* GetTagList() const { return m_tags; }
    wxButton* GetTagAdd() const { return m_tagAdd; }
    wxTextCtrl* GetRatingEdit(int index) const { return m_ratings[index]; } // taste, appearance, effort, cost
    wxCheckBox* GetRatingsCheck() const { return m_ratingsCheck; }
    CComboCompletion* GetMainIngredientBox() const { return m_mainIngredient; }
    CComboCompletion* GetCuisineBox() const { return m_cuisine; }
    wxRadioButton* GetAllBoxesButton() const { return m_allBoxes; }

    // Find Recipes: keeps the place, ends the dialog and searches when a criterion is given.
    void OnFindRecipes();

private:
    void AddTag();
    void AddIngredient();
    void RemoveSelected(wxListBox* list, wxButton* remove, wxButton* clear, wxCheckBox* check);
    void ClearList(wxListBox* list, wxButton* remove, wxButton* clear, wxCheckBox* check);
    void UpdateOtherCheck();
    void UpdateRatingsCheck();
    // Keeps the place in the settings, hides the dialog and lets it go.
    void End();

    panlark::IResultsPageOwner& m_owner;
    wxCheckBox* m_titleCheck = nullptr;
    wxChoice* m_titleMode = nullptr;
    wxComboBox* m_title = nullptr;
    wxCheckBox* m_ingredientsCheck = nullptr;
    wxComboBox* m_ingredient = nullptr;
    wxButton* m_ingredientAdd = nullptr;
    wxButton* m_ingredientRemove = nullptr;
    wxButton* m_ingredientClear = nullptr;
    wxListBox* m_ingredients = nullptr;
    wxCheckBox* m_tagsCheck = nullptr;
    CComboCompletion* m_tag = nullptr;
    wxButton* m_tagAdd = nullptr;
    wxButton* m_tagRemove = nullptr;
    wxButton* m_tagClear = nullptr;
    wxListBox* m_tags = nullptr;
    wxCheckBox* m_ratingsCheck = nullptr;
    wxTextCtrl* m_ratings[4] = {};
    wxCheckBox* m_otherCheck = nullptr;
    CComboCompletion* m_mainIngredient = nullptr;
    CComboCompletion* m_cuisine = nullptr;
    wxRadioButton* m_thisBox = nullptr;
    wxRadioButton* m_allBoxes = nullptr;
    bool m_ended = false;
};
