#pragma once

#include "core/edit/IngredientGridModel.h"
#include "core/edit/RecipeFieldStore.h"
#include "ui/controls/XInfoTip.h"

#include <wx/panel.h>

#include <map>

class CButtonST;
class CComboCompletion;
class CLarderonDlg;
class gxListCtrl;
class wxFocusEvent;
class wxShowEvent;
class wxStaticText;
class wxTextCtrl;
class wxTextEntry;
class wxWindow;

namespace panlark
{
struct CRecipeEditorTexts;
} // namespace panlark

// The Edit tab: the current recipe's title, main ingredient, cuisine, ingredient grid,
// instructions, yield, source and scale on a white page. There is no Save button: each field is
// stored when the user leaves its control after changing it (panlark::CRecipeFieldStore), and a
// change not yet left is stored before another recipe loads, when the page hides and when the
// window closes. Enter in the entry row adds a line; elsewhere Enter and Escape do nothing.
class CTabRecipeMain : public wxPanel, public panlark::IRecipeEditorWindow
{
public:
    CTabRecipeMain(wxWindow* parent, CLarderonDlg& owner);

    // Once the support database is open: the yield-unit, cuisine and main-ingredient lists from
    // it, the entry row's lists from the main window's.
    void FillLists();
    // The entry row's ingredient and measure boxes take the main window's lists again (after a new
    // ingredient was remembered); what they show stays.
    void RefillIngredientBoxes();
    // The page's texts and the metric button for the current recipe (the grid is filled apart).
    void ShowTexts(const panlark::CRecipeEditorTexts& texts);
    // Stores every field changed and not yet left, and the grid cell being edited.
    void StorePendingChanges();

    // ---- the handlers ----
    void OnKillFocusTitle();
    void OnKillFocusYieldNumber();
    void OnKillFocusYieldUnit();
    void OnKillFocusMainIngredient();
    void OnKillFocusCuisine();
    void OnKillFocusSource();
    void OnKillFocusInstructions();
    void InsertSpecialChar(wxUniChar c);
    void OnColumnWidthsChanged();
    // A cell of the grid was stored (commands 1050 to 1053): the View tab is out of date.
    void OnIngredientEdited(int command);

    // The entry row: Add (and Enter) stores the typed line after the last; the heading switch
    // turns the row into a heading's name box; the name box keeps 50 characters.
    void OnAddIngredient();
    void OnHeadingToggle();
    void OnEditUpdateIngredientName();
    // The selected line changes places with the one above or below it.
    void OnMoveLineUp();
    void OnMoveLineDown();
    // "Auto-link ingredients": every line whose name finds a food is linked to it anew, weighed
    // again; a line where none is found keeps its link.
    void OnAutoLinkIngredients();
    void OnScaleRecipe();
    void OnToggleMetric();
    // The quantity, measure, ingredient and preparation of a grid row into the entry row.
    void FillEntryRowFromGrid(int row);
    // Fills the grid again from the current recipe, keeping its first visible row.
    void RefreshGrid();
    // A double click on a row of the grid: Ingredient Details for its line, then the recipe read
    // again and shown.
    void ShowLineDetails(int row);

    // ---- the main window as the editor sees it ----
    std::vector<long> SelectedRecipeIds(const wxString& boxFile) override;
    void RenameResultRow(const wxString& boxFile, int recipeId, const wxString& title) override;
    void MarkViewStale() override;
    void ShowRecipe() override;
    bool IsInitDone() override;
    void OnNewRecipe(const wxString& proposedName) override;
    void RelinkLine(int row, const CIngredientLine& before) override;

    // ---- the page's parts, for the main window and the window tests ----
    CLarderonDlg& GetOwner() { return m_owner; }
    gxListCtrl* GetGrid() const { return m_pGrid; }
    panlark::CIngredientGridModel& GetGridModel() { return m_gridModel; }
    wxTextCtrl* GetTitleEdit() const { return m_editTitle; }
    wxTextCtrl* GetYieldNumberEdit() const { return m_editYieldNumber; }
    CComboCompletion* GetYieldUnitBox() const { return m_cboYieldUnit; }
    CComboCompletion* GetCuisineBox() const { return m_cboCuisine; }
    CComboCompletion* GetMainIngredientBox() const { return m_cboMainIngredient; }
    wxTextCtrl* GetSourceEdit() const { return m_editSource; }
    wxTextCtrl* GetInstructions() const { return m_richInstructions; }
    wxTextCtrl* GetQuantityEdit() const { return m_editQuantity; }
    CComboCompletion* GetMeasureBox() const { return m_cboMeasure; }
    CComboCompletion* GetIngredientBox() const { return m_cboIngredient; }
    CComboCompletion* GetPrepNotesBox() const { return m_cboPrepNotes; }
    CButtonST* GetHeadingButton() const { return m_btnHeading; }
    CButtonST* GetAddButton() const { return m_btnAdd; }
    CButtonST* GetMoveUpButton() const { return m_btnMoveUp; }
    CButtonST* GetMoveDownButton() const { return m_btnMoveDown; }
    CButtonST* GetAutoLinkButton() const { return m_btnAutoLink; }
    wxStaticText* GetScaledYieldLabel() const { return m_lblScaledYield; }
    CButtonST* GetScaleButton() const { return m_btnScale; }
    CButtonST* GetMetricButton() const { return m_btnMetric; }
    CButtonST* GetSpecialCharButton(int index) const { return m_btnChars[index]; }

private:
    void BuildControls();
    void BindField(wxWindow* control, wxTextEntry* entry, panlark::RecipeField field);
    // Stores the field of a control when its text changed since it was shown or stored.
    panlark::FieldStoreResult StoreIfChanged(panlark::RecipeField field);
    void OnShowWindow(wxShowEvent& event);
    void MoveLine(bool up);
    // Back to line mode: the quantity, measure and preparation boxes shown, the switch off.
    void ShowLineMode();

    CLarderonDlg& m_owner;
    CXInfoTip m_tip;
    panlark::CIngredientGridModel m_gridModel;
    gxListCtrl* m_pGrid = nullptr;
    wxTextCtrl* m_editTitle = nullptr;
    CComboCompletion* m_cboYieldUnit = nullptr;
    CComboCompletion* m_cboCuisine = nullptr;
    CComboCompletion* m_cboMainIngredient = nullptr;
    CComboCompletion* m_cboMeasure = nullptr;
    CComboCompletion* m_cboIngredient = nullptr;
    CComboCompletion* m_cboPrepNotes = nullptr;
    CButtonST* m_btnMoveUp = nullptr;
    CButtonST* m_btnMoveDown = nullptr;
    CButtonST* m_btnMetric = nullptr;
    CButtonST* m_btnScale = nullptr;
    CButtonST* m_btnHeading = nullptr;
    CButtonST* m_btnAutoLink = nullptr;
    CButtonST* m_btnAdd = nullptr;
    CButtonST* m_btnChars[4] = {};
    wxTextCtrl* m_richInstructions = nullptr;
    wxTextCtrl* m_editYieldNumber = nullptr;
    wxTextCtrl* m_editSource = nullptr;
    wxTextCtrl* m_editQuantity = nullptr;
    wxStaticText* m_lblScaledYield = nullptr;
    wxStaticText* m_lblRecipeId = nullptr;
    // Whether RefreshGrid has shown the warning of a line without a name in this run.
    bool m_namelessWarningShown = false;

    // Each field's control text entry, and whether the user changed it since it was shown.
    struct CFieldControl
    {
        wxTextEntry* entry = nullptr;
        bool changed = false;
    };
    std::map<panlark::RecipeField, CFieldControl> m_fields;
};
