/*
 * Shows a recipe's rows with a tick each, beside an optional plan entry, and gives the choices
 * back as plain values. Run drives it: the rows are scaled by FillChecklist before the dialog is
 * built, and AddToShoppingList gets the result only after OK, so Cancel stores nothing. The list
 * control is filled in the order of m_rows and GetRows reads the ticks back by the same index.
 * Sorting the list or taking rows out of it would therefore put ticks on the wrong ingredients.
 */
#include "ui/plan/AddToShoppingListDlg.h"

#include "core/app/AppContext.h"
#include "core/plan/MealPlanCommands.h"
#include "ui/controls/FormRows.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/listctrl.h>
#include <wx/renderer.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>

namespace
{

constexpr int kPlanBoxId = 1202;
constexpr int kListMealBoxId = 1170;
constexpr int kListDatePickerId = 1022;
constexpr int kSelectAllId = 1196;
constexpr int kListId = 1192;

// What wx's generic list control (the one GTK uses) keeps of a first cell beside its text when the
// rows have check boxes, in pixels: 2 before the box, 5 on either side of it and 8 at the cell's end.
constexpr int kCheckBoxCellMargins = 2 + 2 * 5 + 8;

} // namespace

CAddToShoppingListDlg::CAddToShoppingListDlg(wxWindow* parent, const wxString& caption,
                                             const std::vector<panlark::CIngredientListRow>& rows)
    : wxDialog(parent, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_rows(rows)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, "Add this Recipe to Calendar");
    wxWindow* box = group->GetStaticBox();
    wxSizer* contents = panlark::BoxContents(group);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_planBox = new wxCheckBox(box, kPlanBoxId, "Add to plan for ");
    row->Add(m_planBox, wxSizerFlags().CentreVertical().Border(wxRIGHT, 4));
    m_meal = new wxChoice(box, kListMealBoxId);
    // The client data is the meal's number itself, cast to a pointer, not the address of an
    // object. Nothing has to be freed, and GetPlan must cast back through wxIntPtr in the same
    // way.
    for (const panlark::CMealChoice& choice : panlark::CMealPlanCommands::kMeals)
        m_meal->Append(choice.text, reinterpret_cast<void*>(static_cast<wxIntPtr>(choice.meal)));
    m_meal->SetSelection(panlark::CMealPlanCommands::kDefaultMealIndex);
    row->Add(m_meal, wxSizerFlags().CentreVertical().Border(wxRIGHT, 6));
    row->Add(new wxStaticText(box, wxID_ANY, "on"), wxSizerFlags().CentreVertical().Border(wxRIGHT, 6));
    m_date = new wxDatePickerCtrl(box, kListDatePickerId, wxDateTime::Today(), wxDefaultPosition,
                                  wxDefaultSize, wxDP_DROPDOWN);
    row->Add(m_date, wxSizerFlags().CentreVertical());
    contents->Add(row, wxSizerFlags().Border(wxALL, 6));
    top->Add(group, wxSizerFlags().Expand().Border(wxALL, 10));

    auto* text = new wxStaticText(this, wxID_ANY,
                                  "Here's what you need to make this recipe.  Uncheck the items you already "
                                  "have on hand, and the rest will be added to your shopping list.");
    // The wrapping has to come before SetSizerAndFit, which takes the text's height from the lines
    // it has by then.
    text->Wrap(FromDIP(420));
    top->Add(text, wxSizerFlags().Border(wxLEFT | wxRIGHT | wxTOP, 12));
    m_selectAll = new wxCheckBox(this, kSelectAllId, "Select All");
    m_selectAll->SetValue(true);
    top->Add(m_selectAll, wxSizerFlags().Border(wxLEFT | wxRIGHT | wxTOP, 12));

    // The cells are not editable: the list only ticks what to buy.
    m_list = new wxListCtrl(this, kListId, wxDefaultPosition, FromDIP(wxSize(440, 220)),
                            wxLC_REPORT | wxBORDER_SUNKEN);
    m_list->EnableCheckBoxes(true);
    m_list->InsertColumn(0, "Qty", wxLIST_FORMAT_LEFT, FromDIP(80));
    m_list->InsertColumn(1, "Unit", wxLIST_FORMAT_LEFT, FromDIP(80));
    m_list->InsertColumn(2, "Ingredient", wxLIST_FORMAT_LEFT, FromDIP(140));
    m_list->InsertColumn(3, "Notes", wxLIST_FORMAT_LEFT, FromDIP(100));
    long index = 0;
    for (const panlark::CIngredientListRow& row : m_rows)
    {
        const long item = m_list->InsertItem(index++, row.quantity);
        m_list->SetItem(item, 1, row.unit);
        m_list->SetItem(item, 2, row.item);
        m_list->SetItem(item, 3, row.notes);
        m_list->SetItemData(item, row.lineId);
    }
    // The rows must be in the list by now, because CheckAllRows goes over the items present.
    // SetValue above sent no event, so the first ticks have to be set here.
    CheckAllRows(true);
    // The quantity column is as wide as its longest text beside the check box ("about 1/2" and
    // "1/3-1/2" whole).
    int quantityWidth = m_list->GetColumnWidth(0);
    // The margins come to 20 pixels. With a 16 pixel box and a text of 60, the column needs 96; if
    // it was 80 wide, the list's minimum width grows by 16.
    const int beside = wxRendererNative::Get().GetCheckBoxSize(m_list).x + kCheckBoxCellMargins;
    for (const panlark::CIngredientListRow& row : m_rows)
        quantityWidth = std::max(quantityWidth, m_list->GetTextExtent(row.quantity).x + beside);
    // The list grows by what the column took, so that the other columns stay in sight.
    m_list->SetMinSize(m_list->GetSize() + wxSize(quantityWidth - m_list->GetColumnWidth(0), 0));
    // The column may change only after the minimum size above is set: that sum reads the old
    // width, and would come to 0 afterwards.
    m_list->SetColumnWidth(0, quantityWidth);
    top->Add(m_list, wxSizerFlags(1).Expand().Border(wxALL, 12));

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, wxID_OK, "OK"), wxSizerFlags().Border(wxRIGHT, 6));
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"));
    top->Add(buttons, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxBOTTOM, 12));
    SetSizerAndFit(top);
    CentreOnParent();
    // This works one way only: unticking a single row leaves "Select All" as it was.
    m_selectAll->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { CheckAllRows(m_selectAll->GetValue()); });
}

// The choices can be read after ShowModal returns because the dialog is on the stack: its controls
// live until this function ends.
bool CAddToShoppingListDlg::Run(wxWindow* parent, CAppContext& context, const CRecipe& recipe,
                                const wxString& caption, double scale)
{
    CAddToShoppingListDlg dialog(parent, caption, panlark::CShoppingChecklist::FillChecklist(recipe, scale));
    if (dialog.ShowModal() != wxID_OK)
        return false;
    panlark::CShoppingChecklist(context).AddToShoppingList(recipe, dialog.GetRows(), dialog.GetPlan());
    return true;
}

// Copies m_rows and overwrites each tick with the one in the list, matched by index. Unticked rows
// are returned too, so telling them apart is left to the receiver.
std::vector<panlark::CIngredientListRow> CAddToShoppingListDlg::GetRows() const
{
    std::vector<panlark::CIngredientListRow> rows = m_rows;
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i].ticked = m_list->IsItemChecked(static_cast<long>(i));
    return rows;
}

// The selection is checked before GetClientData, which needs a valid index. Without a selected
// meal there is no plan, even with the box ticked.
std::optional<panlark::CChecklistPlan> CAddToShoppingListDlg::GetPlan() const
{
    const int index = m_meal->GetSelection();
    if (!m_planBox->GetValue() || index == wxNOT_FOUND)
        return std::nullopt;
    return panlark::CChecklistPlan{
        m_date->GetValue(), static_cast<int>(reinterpret_cast<wxIntPtr>(m_meal->GetClientData(index)))};
}

// Gives each row the same tick, overwriting single choices made before; an empty list is left
// alone.
void CAddToShoppingListDlg::CheckAllRows(bool check)
{
    for (long item = 0; item < m_list->GetItemCount(); ++item)
        m_list->CheckItem(item, check);
}
