#pragma once

#include "core/plan/ShoppingGridModel.h"
#include "core/plan/ShoppingPageModel.h"

#include <wx/panel.h>

#include <memory>

class CButtonST;
class CHoverSelection;
class CComboCompletion;
class CLarderonDlg;
class gxListCtrlShoppingList;
class wxButton;
class wxListCtrl;
class wxListEvent;
class wxStaticText;
class wxTextCtrl;

// The shopping-list page: a row to type an item (name, quantity, unit, "&Add"), the list in an
// editable grid, the combine and clear buttons with the hint, and the recipes the items came
// from. Every change goes to the ShoppingList table first and the grid is then filled again from
// it (panlark::CShoppingPageModel, panlark::CShoppingGridModel).
class CTabShoppingList : public wxPanel
{
public:
    // The command that deletes the grid's selected row; no control sends it.
    static constexpr int kDeleteSelectedItemCommand = 1217;

    CTabShoppingList(wxWindow* parent, CLarderonDlg& owner);
    ~CTabShoppingList() override;

    // Once the support database is open: the shared pictures and font, the columns with their
    // widths, the item and unit lists, and the list item by item.
    void OnInitDialog();
    // The recipes list from the table.
    void FillRecipeList();
    // The list item by item in the grid, and the recipes list.
    void ReloadList();
    // The view was selected: nothing to do, the page always shows the table as last loaded.
    void OnShowPage() {}
    // Whether the grid shows the combined list.
    bool IsCombined() const { return m_gridModel.IsCombined(); }

    // ---- the handlers ----
    void OnAddItem();
    void OnItemKillFocus();
    void OnCombineClicked();
    void OnClearList();
    void OnItemsIdentical();
    void OnRecipeClick(long item);
    void OnRecipeDblClick(long item);
    void OnRecipeKeyDown(int keyCode);
    void OnGridColumnResized();
    void OnDeleteSelectedItem();
    // The combined list in the grid (no control asks for it).
    void ShowCombinedList();
    // The grid's department edit changed the ingredient master: the item box and the recipe
    // editor's lists offer its names again.
    void OnIngredientListsChanged();
    // The item box takes the context's ingredient keywords again, keeping what is typed.
    void RefillItemBox();
    // The grid's Delete removed items.
    void OnItemsDeleted();

    // ---- the page's parts, for the main window and the window tests ----
    CLarderonDlg& GetOwner() { return m_owner; }
    gxListCtrlShoppingList* GetGrid() const { return m_pGrid; }
    panlark::CShoppingGridModel& GetGridModel() { return m_gridModel; }
    panlark::CShoppingPageModel& GetPageModel() { return m_model; }
    CComboCompletion* GetItemBox() const { return m_cboItem; }
    CComboCompletion* GetUnitBox() const { return m_cboUnit; }
    wxTextCtrl* GetQuantityEdit() const { return m_editQuantity; }
    wxButton* GetAddButton() const { return m_btnAdd; }
    CButtonST* GetCombineButton() const { return m_btnCombine; }
    CButtonST* GetClearButton() const { return m_btnClear; }
    wxListCtrl* GetRecipeList() const { return m_recipeList; }

private:
    void BuildControls();
    void ShowRows();
    void ShowView();
    void ShowItemPlaceholder();

    CLarderonDlg& m_owner;
    panlark::CShoppingGridModel m_gridModel;
    panlark::CShoppingPageModel m_model;
    CComboCompletion* m_cboItem = nullptr;
    wxButton* m_btnIdentical = nullptr;
    CComboCompletion* m_cboUnit = nullptr;
    wxTextCtrl* m_editQuantity = nullptr;
    gxListCtrlShoppingList* m_pGrid = nullptr;
    CButtonST* m_btnClear = nullptr;
    wxListCtrl* m_recipeList = nullptr;
    std::unique_ptr<CHoverSelection> m_recipeHover;
    CButtonST* m_btnCombine = nullptr;
    wxButton* m_btnAdd = nullptr;
    wxStaticText* m_hint = nullptr;
};
