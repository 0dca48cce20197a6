/*
 * Builds the shopping-list page, hands the user's actions to the page model and then shows what
 * the model holds. Handlers that add, combine, clear or delete items end an open cell edit first,
 * call the model, and only then redraw: ShowRows refills the grid, FillRecipeList the recipes
 * below it, and ShowView the combine button and the recipes list's enabled state. The constructor
 * only creates and binds the controls; OnInitDialog must follow to give them fonts, columns,
 * choices and data. The grid calls back into the page when its columns are resized, its items
 * deleted or the ingredient names changed.
 */
#include "ui/plan/TabShoppingList.h"

#include "core/app/AppContext.h"
#include "core/app/CommandTable.h"
#include "core/boxes/RecipeBoxCommands.h"
#include "ui/app/LarderonApp.h"
#include "ui/app/LarderonDlg.h"
#include "ui/controls/ButtonST.h"
#include "ui/controls/ComboCompletion.h"
#include "ui/controls/EntryRowFocus.h"
#include "ui/controls/HoverSelection.h"
#include "ui/controls/ResourceArt.h"
#include "ui/plan/gxListCtrlShoppingList.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace
{

// The colour given with each button bitmap as its transparent one; a replacement picture must use
// the same grey as its background.
const wxColour kButtonTransparent(227, 227, 227);
constexpr int kGridId = 10010;
constexpr int kRecipeHoverMs = 100;

void FillCombo(CComboCompletion* combo, const panlark::CFillRows& rows)
{
    combo->SetItemsLater(rows);
}

} // namespace

// m_model keeps working with m_gridModel, so m_gridModel must stay declared before it in the
// class: members are built in declaration order, whatever the order written here.
CTabShoppingList::CTabShoppingList(wxWindow* parent, CLarderonDlg& owner)
    : wxPanel(parent, wxID_ANY), m_owner(owner), m_gridModel(owner.GetContext()),
      m_model(owner.GetContext(), m_gridModel)
{
    SetName("Shopping list");
    BuildControls();
}

// The controls are children of this panel, which destroys them, so the raw member pointers own
// nothing. The order of creation is also the default Tab order.
void CTabShoppingList::BuildControls()
{
    auto* page = new wxBoxSizer(wxVERTICAL);

    auto* entry = new wxBoxSizer(wxHORIZONTAL);
    entry->Add(new wxStaticText(this, wxID_ANY, "Item:"), wxSizerFlags().CentreVertical().Border(wxRIGHT, 4));
    m_cboItem = new CComboCompletion(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(200, -1),
                                     wxCB_SORT | wxTE_PROCESS_ENTER);
    entry->Add(m_cboItem, wxSizerFlags(1).CentreVertical().Border(wxRIGHT, 4));
    m_editQuantity =
        new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(60, -1), wxTE_PROCESS_ENTER);
    m_editQuantity->SetHint("Qty");
    entry->Add(m_editQuantity, wxSizerFlags().CentreVertical().Border(wxRIGHT, 4));
    m_cboUnit = new CComboCompletion(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(110, -1),
                                     wxCB_SORT | wxTE_PROCESS_ENTER);
    m_cboUnit->KeepTypedCase(true);
    entry->Add(m_cboUnit, wxSizerFlags().CentreVertical().Border(wxRIGHT, 4));
    m_btnAdd = new wxButton(this, wxID_ANY, "&Add");
    entry->Add(m_btnAdd, wxSizerFlags().CentreVertical());
    page->Add(entry, wxSizerFlags().Expand().Border(wxALL, 4));

    m_pGrid = new gxListCtrlShoppingList(*this, this, kGridId, m_gridModel);
    // The grid and the recipes list share the height left by the fixed rows 3 to 2: with 400
    // pixels to spare the grid gets about 240 and the list about 160.
    page->Add(m_pGrid, wxSizerFlags(3).Expand().Border(wxLEFT | wxRIGHT, 4));

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_btnCombine = new CButtonST(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(75, 24));
    // The minimum size keeps the sizer from falling back to a best size worked out from the empty
    // label.
    m_btnCombine->SetMinSize(wxSize(75, 24));
    m_btnCombine->SetCheckBoxMode(true);
    m_btnCombine->SetBitmaps(panlark::bmp::CombineDown, kButtonTransparent, panlark::bmp::CombineUp,
                             kButtonTransparent);
    m_btnCombine->SetFlat(false);
    m_btnCombine->SetTooltipText("Combine like items");
    buttons->Add(m_btnCombine, wxSizerFlags().CentreVertical().Border(wxRIGHT, 6));
    m_btnIdentical = new wxButton(this, wxID_ANY, "Items are Identical", wxDefaultPosition, wxSize(120, 22));
    m_btnIdentical->Hide();
    buttons->Add(m_btnIdentical, wxSizerFlags().CentreVertical().Border(wxRIGHT, 6));
    m_btnClear = new CButtonST(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(80, 24));
    m_btnClear->SetMinSize(wxSize(80, 24));
    m_btnClear->SetBitmaps(panlark::bmp::ClearList, kButtonTransparent, panlark::bmp::ClearList,
                           kButtonTransparent);
    m_btnClear->SetFlat(false);
    m_btnClear->SetTooltipText("Clear the shopping list");
    buttons->Add(m_btnClear, wxSizerFlags().CentreVertical().Border(wxRIGHT, 10));
    m_hint = new wxStaticText(this, wxID_ANY, "(To delete items, highlight the row and press Del)");
    buttons->Add(m_hint, wxSizerFlags().CentreVertical());
    page->Add(buttons, wxSizerFlags().Expand().Border(wxALL, 4));

    m_recipeList =
        new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(-1, 80), wxLC_REPORT | wxBORDER_SUNKEN);
    m_recipeList->AppendColumn("Recipes on shopping list", wxLIST_FORMAT_LEFT, 300);
    page->Add(m_recipeList, wxSizerFlags(2).Expand().Border(wxLEFT | wxRIGHT | wxBOTTOM, 4));
    SetSizer(page);

    m_btnAdd->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAddItem(); });
    // Tab walks the entry row in its order, item, quantity, unit, Add, as on the Edit tab.
    Bind(wxEVT_CHAR_HOOK,
         [this](wxKeyEvent& event)
         {
             // The hook sees Tab before the focused control does. When MoveAlongEntryRow returns
             // false the event is skipped, so Tab keeps its usual meaning elsewhere on the page;
             // Ctrl+Tab and Alt+Tab are not touched.
             if (event.GetKeyCode() == WXK_TAB && !event.ControlDown() && !event.AltDown() &&
                 panlark::MoveAlongEntryRow({m_cboItem, m_editQuantity, m_cboUnit, m_btnAdd},
                                            !event.ShiftDown()))
                 return;
             event.Skip();
         });
    // Enter in any of the three boxes adds the item, like the button. The event arrives only
    // because each box was created with wxTE_PROCESS_ENTER.
    for (wxWindow* control : {static_cast<wxWindow*>(m_cboItem), static_cast<wxWindow*>(m_editQuantity),
                              static_cast<wxWindow*>(m_cboUnit)})
        control->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { OnAddItem(); });
    m_cboItem->Bind(wxEVT_KILL_FOCUS,
                    [this](wxFocusEvent& event)
                    {
                        // The control needs the focus event for its own work, such as hiding the
                        // caret, so it has to be passed on.
                        event.Skip();
                        OnItemKillFocus();
                    });
    m_btnCombine->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCombineClicked(); });
    m_btnClear->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnClearList(); });
    m_btnIdentical->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnItemsIdentical(); });
    // The recipes list selects the row under a resting pointer; only a click marks its items.
    m_recipeHover = std::make_unique<CHoverSelection>(m_recipeList, kRecipeHoverMs);
    m_recipeHover->Rows()->Bind(wxEVT_LEFT_UP,
                                [this](wxMouseEvent& event)
                                {
                                    event.Skip();
                                    int flags = 0;
                                    const long item = m_recipeList->HitTest(event.GetPosition(), flags);
                                    // A release below the last row hits no item and does nothing.
                                    // The click is handled after the mouse event has ended,
                                    // because OnRecipeClick refills the grid and may change this
                                    // list's enabled state.
                                    if (item >= 0 && (flags & wxLIST_HITTEST_ONITEM) != 0)
                                        CallAfter([this, item] { OnRecipeClick(item); });
                                });
    // wxWidgets sends this event for Enter on a row as well as for a double-click, so both open
    // the recipe.
    m_recipeList->Bind(wxEVT_LIST_ITEM_ACTIVATED,
                       [this](wxListEvent& event) { OnRecipeDblClick(event.GetIndex()); });
    m_recipeList->Bind(wxEVT_LIST_KEY_DOWN,
                       [this](wxListEvent& event) { OnRecipeKeyDown(event.GetKeyCode()); });
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { OnDeleteSelectedItem(); },
        panlark::WxIdForCommand(kDeleteSelectedItemCommand));
}

// Defined here and not in the header, because unique_ptr needs the complete CHoverSelection type
// to delete it and the header only declares it.
CTabShoppingList::~CTabShoppingList() = default;

// The order matters: the grid gets its pictures, font and columns before the rows are shown, and
// the model is loaded before ShowRows, FillRecipeList and ShowView read from it.
void CTabShoppingList::OnInitDialog()
{
    CAppContext& app = m_owner.GetContext();
    m_hint->SetFont(m_owner.GetSmallFont());
    m_pGrid->SetSmallImages(m_owner.GetSmallImages());
    m_pGrid->SetDefaultCellFont(m_owner.GetGridFont());
    m_pGrid->SetupColumns(panlark::ShoppingGridWidths(app.Settings()));
    FillCombo(m_cboItem, app.IngredientKeywords());
    FillCombo(m_cboUnit, app.Measures());
    m_model.Load();
    ShowRows();
    FillRecipeList();
    ShowView();
    ShowItemPlaceholder();
}

void CTabShoppingList::ShowRows()
{
    m_pGrid->ShowRows();
}

// Takes the state from the model and not from the button, so a click that the model did not act on
// cannot leave the button showing the wrong state.
void CTabShoppingList::ShowView()
{
    m_btnCombine->SetCheck(m_gridModel.IsCombined() ? 1 : 0);
    m_recipeList->Enable(m_model.IsRecipeListEnabled());
}

void CTabShoppingList::ShowItemPlaceholder()
{
    m_cboItem->ChangeValue(panlark::CShoppingPageModel::kItemPlaceholder);
    // With the whole text selected, the first key typed replaces the placeholder.
    m_cboItem->SelectAll();
}

void CTabShoppingList::FillRecipeList()
{
    m_model.FillRecipeList();
    m_recipeList->DeleteAllItems();
    long index = 0;
    for (const panlark::CFillRow& row : m_model.RecipeRows())
    {
        // The row's id travels as item data, and OnRecipeDblClick reads it back as the recipe's
        // id. Rows are added at the end in the model's order, so the list must stay unsorted.
        const long item = m_recipeList->InsertItem(index++, row.text);
        m_recipeList->SetItemData(item, row.id);
    }
}

// For changes made to the table from outside the page: the model reads it again first, then all
// three parts of the page are redrawn.
void CTabShoppingList::ReloadList()
{
    m_model.ReloadList();
    ShowRows();
    FillRecipeList();
    ShowView();
}

void CTabShoppingList::OnAddItem()
{
    // Stores a cell still being edited while its row number means the same row in the grid and the
    // model; adding an item may shift the rows.
    m_pGrid->EndCellEdit();
    // When the model refuses the item, the three boxes keep what was typed so that it can be
    // corrected.
    if (!m_model.AddItem(m_cboItem->GetValue(), m_editQuantity->GetValue(), m_cboUnit->GetValue()))
        return;
    m_cboUnit->ChangeValue(wxString());
    // The focus goes to the item box before ShowItemPlaceholder selects its text, so the next item
    // can be typed straight away.
    m_cboItem->SetFocus();
    if (m_owner.GetContext().Settings().SoundsUI)
        CLarderonApp::PlayWaveResource("NICECHIME");
    ShowRows();
    ShowView();
    m_editQuantity->ChangeValue(wxString());
    ShowItemPlaceholder();
}

// Runs each time the item box loses the focus. A unit found for the item replaces whatever the
// unit box holds; without one the box is left alone.
void CTabShoppingList::OnItemKillFocus()
{
    if (const std::optional<wxString> unit = m_model.UnitOfPurchase(m_cboItem->GetValue()))
        m_cboUnit->ChangeValue(*unit);
}

void CTabShoppingList::OnCombineClicked()
{
    m_pGrid->EndCellEdit();
    m_model.ToggleCombined();
    ShowRows();
    ShowView();
}

void CTabShoppingList::OnClearList()
{
    m_pGrid->EndCellEdit();
    // If nothing was cleared, the rows and recipes are still right and only the button and the
    // enabled state are set again.
    if (!m_model.ClearList())
    {
        ShowView();
        return;
    }
    ShowRows();
    FillRecipeList();
    ShowView();
}

void CTabShoppingList::OnItemsIdentical()
{
    m_pGrid->EndCellEdit();
    m_model.ItemsIdentical(m_pGrid->SelectedRowsInOrder());
    ShowRows();
    m_btnIdentical->Disable();
}

// Marks by the recipe's name as shown in the list, not by its id. The status text is set first so
// that it can be seen while the model searches.
void CTabShoppingList::OnRecipeClick(long item)
{
    if (item < 0)
        return;
    CAppContext& app = m_owner.GetContext();
    app.Hooks().SetStatusMessage(panlark::CShoppingPageModel::kFindingStatus);
    m_model.MarkRecipeRows(m_recipeList->GetItemText(item));
    ShowRows();
    ShowView();
    CRecipeBoxCommands(app).UpdateRecipeCount();
}

void CTabShoppingList::OnRecipeDblClick(long item)
{
    if (item < 0)
        return;
    // Item data is a long, while recipe ids are int throughout the page's calls. The model finds
    // the recipe box from both id and name.
    const int recipeId = static_cast<int>(m_recipeList->GetItemData(item));
    const wxString box = m_model.RecipeBoxOf(recipeId, m_recipeList->GetItemText(item));
    m_owner.OpenListedRecipe(recipeId, box);
}

void CTabShoppingList::OnRecipeKeyDown(int keyCode)
{
    if (keyCode != WXK_DELETE && keyCode != WXK_NUMPAD_DELETE)
        return;
    m_pGrid->EndCellEdit();
    // Deletes the rows marked earlier by OnRecipeClick, not those of the highlighted recipe:
    // resting the pointer on another recipe moves the highlight but leaves the marks.
    if (!m_model.DeleteMarkedRows())
        return;
    ShowRows();
    FillRecipeList();
    ShowView();
}

void CTabShoppingList::OnGridColumnResized()
{
    panlark::StoreShoppingGridWidths(m_owner.GetContext().Settings(), m_pGrid->GetColumnWidths());
}

void CTabShoppingList::OnDeleteSelectedItem()
{
    m_pGrid->EndCellEdit();
    // Read after the edit has ended and before ShowRows replaces the rows. Only the topmost row is
    // deleted: with rows 5 and 2 selected the sorted list is 2, 5 and row 2 goes. With no
    // selection it is the cursor's row.
    const std::vector<int> rows = m_pGrid->SelectedRowsInOrder();
    if (rows.empty())
        return;
    m_model.DeleteItem(rows.front());
    ShowRows();
    ShowView();
}

void CTabShoppingList::ShowCombinedList()
{
    m_model.ShowCombinedList();
    ShowRows();
    ShowView();
}

void CTabShoppingList::RefillItemBox()
{
    // Saved before the refill, which may change the box's text. ChangeValue puts it back without
    // sending a text event.
    const wxString typed = m_cboItem->GetValue();
    FillCombo(m_cboItem, m_owner.GetContext().IngredientKeywords());
    m_cboItem->ChangeValue(typed);
}

void CTabShoppingList::OnIngredientListsChanged()
{
    RefillItemBox();
    m_owner.RefreshIngredientLists();
}

// The grid has already had the model delete the rows, so this only redraws; the recipes are
// refilled too, since a recipe may have lost its last item.
void CTabShoppingList::OnItemsDeleted()
{
    ShowRows();
    FillRecipeList();
    ShowView();
}
