/*
 * Lets the user choose planned recipes within a range of days and turns the ticked ones into
 * shopping list entries. FillPlanList loads the rows for the two dates, at the start and after
 * each date change, and keeps each entry's id as item data. After OK, Run collects those ids with
 * GetTickedEntries and gives them to CShoppingListFromPlan::AddEntries. That call also gets a
 * callback which opens CAddToShoppingListDlg for a single recipe.
 */
#include "ui/plan/GenerateShoppingListFromPlan.h"

#include "core/plan/ShoppingListFromPlan.h"
#include "core/recipe/Recipe.h"
#include "ui/controls/FormRows.h"
#include "ui/plan/AddToShoppingListDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace
{

constexpr int kPlanDaysListId = 1021;
constexpr int kStartPickerId = 1022;
constexpr int kEndPickerId = 1023;
constexpr int kPromptBoxId = 1324;

} // namespace

CGenerateShoppingListFromPlan::CGenerateShoppingListFromPlan(wxWindow* parent, CAppContext& context,
                                                             wxImageList* images)
    : wxDialog(parent, wxID_ANY, panlark::CShoppingListFromPlan::kCaption, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_context(context)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY,
                              "Add ingredients from your meal plan directly to your shopping list."),
             wxSizerFlags().Border(wxLEFT | wxRIGHT | wxTOP, 12));

    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, "Show recipes");
    wxWindow* box = group->GetStaticBox();
    wxSizer* contents = panlark::BoxContents(group);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    const wxDateTime today = wxDateTime::Today();
    row->Add(new wxStaticText(box, wxID_ANY, "Starting on:"),
             wxSizerFlags().CentreVertical().Border(wxRIGHT, 6));
    m_start = new wxDatePickerCtrl(box, kStartPickerId, today, wxDefaultPosition, wxDefaultSize,
                                   wxDP_DROPDOWN | wxDP_SHOWCENTURY);
    row->Add(m_start, wxSizerFlags().CentreVertical().Border(wxRIGHT, 12));
    row->Add(new wxStaticText(box, wxID_ANY, "Ending:"), wxSizerFlags().CentreVertical().Border(wxRIGHT, 6));
    // The end is worked out from the same "today" as the start: opened on 1 March, the range ends
    // on 8 March.
    m_end = new wxDatePickerCtrl(box, kEndPickerId, today + wxDateSpan::Days(7), wxDefaultPosition,
                                 wxDefaultSize, wxDP_DROPDOWN | wxDP_SHOWCENTURY);
    row->Add(m_end, wxSizerFlags().CentreVertical());
    contents->Add(row, wxSizerFlags().Border(wxALL, 6));
    top->Add(group, wxSizerFlags().Expand().Border(wxALL, 10));

    m_prompt = new wxCheckBox(this, kPromptBoxId,
                              "Prompt me for each recipe's ingredients before adding to shopping list");
    m_prompt->SetValue(true);
    top->Add(m_prompt, wxSizerFlags().Border(wxLEFT | wxRIGHT | wxTOP, 12));
    top->Add(new wxStaticText(this, wxID_ANY, "Select Recipes:"),
             wxSizerFlags().Border(wxLEFT | wxRIGHT | wxTOP, 12));
    m_list = new wxListCtrl(this, kPlanDaysListId, wxDefaultPosition, FromDIP(wxSize(420, 220)),
                            wxLC_REPORT | wxBORDER_SUNKEN);
    m_list->EnableCheckBoxes(true);
    // SetImageList leaves the images with the caller, unlike AssignImageList, so they must outlive
    // the dialog. Without images the rows show text only.
    if (images)
        m_list->SetImageList(images, wxIMAGE_LIST_SMALL);
    m_list->InsertColumn(0, "Recipe", wxLIST_FORMAT_LEFT, FromDIP(200));
    m_list->InsertColumn(1, "Scale", wxLIST_FORMAT_LEFT, FromDIP(100));
    m_list->InsertColumn(2, "Date", wxLIST_FORMAT_LEFT, FromDIP(100));
    top->Add(m_list, wxSizerFlags(1).Expand().Border(wxLEFT | wxRIGHT | wxBOTTOM, 12));

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, wxID_OK, "Add Ingredients to Shopping List"),
                 wxSizerFlags().Border(wxRIGHT, 6));
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"));
    top->Add(buttons, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxBOTTOM, 12));
    SetSizerAndFit(top);
    CentreOnParent();

    // The first filling needs both pickers and the list's columns, so it stands after they are
    // made. The handlers below only have to follow later changes.
    FillPlanList();
    m_start->Bind(wxEVT_DATE_CHANGED, [this](wxDateEvent&) { FillPlanList(); });
    m_end->Bind(wxEVT_DATE_CHANGED, [this](wxDateEvent&) { FillPlanList(); });
}

// The callback opens each check list over parent rather than over this dialog, which is already
// hidden once ShowModal has returned. It drops the result of CAddToShoppingListDlg::Run, so
// AddEntries is not told when the user cancels one recipe.
bool CGenerateShoppingListFromPlan::Run(wxWindow* parent, CAppContext& context, wxImageList* images)
{
    CGenerateShoppingListFromPlan dialog(parent, context, images);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    panlark::CShoppingListFromPlan(context).AddEntries(
        dialog.GetTickedEntries(), dialog.IsPromptChecked(),
        [parent, &context](const CRecipe& recipe, double scale)
        { CAddToShoppingListDlg::Run(parent, context, recipe, recipe.Title, scale); });
    return true;
}

// Throws the rows away and loads them again for the dates now in the pickers. Ticks the user had
// removed are lost, since each new row starts ticked. The dates are passed on as they are, even
// with the start past the end.
void CGenerateShoppingListFromPlan::FillPlanList()
{
    m_list->DeleteAllItems();
    long index = 0;
    for (const panlark::CFillRow& row :
         panlark::CShoppingListFromPlan(m_context).FillPlanList(m_start->GetValue(), m_end->GetValue()))
    {
        const long item = m_list->InsertItem(index++, row.text, row.image);
        // Column 0 already holds row.text, so the sub-items start one column further on:
        // subItems[0] goes under "Scale" and subItems[1] under "Date".
        for (size_t column = 0; column < row.subItems.size(); ++column)
            m_list->SetItem(item, static_cast<int>(column + 1), row.subItems[column]);
        // GetTickedEntries returns this id, so the entry is known by it and not by its place in
        // the list.
        m_list->SetItemData(item, row.id);
        m_list->CheckItem(item, true);
    }
}

// Collects the item data of the ticked rows from top to bottom. Rows with ids 12, 15 and 9, the
// middle one unticked, give 12 and 9; with nothing ticked the result is empty.
std::vector<long> CGenerateShoppingListFromPlan::GetTickedEntries() const
{
    std::vector<long> entries;
    for (long item = 0; item < m_list->GetItemCount(); ++item)
        if (m_list->IsItemChecked(item))
            entries.push_back(static_cast<long>(m_list->GetItemData(item)));
    return entries;
}

bool CGenerateShoppingListFromPlan::IsPromptChecked() const
{
    return m_prompt->GetValue();
}
