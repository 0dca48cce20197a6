/*
 * Shows a two-level tree of ingredients and cuisines and turns a chosen value into a recipe query.
 * FillTree gives each value its kind as item data, and OnSelChanged reads that back, with the
 * item's text, to build the query for the results page. The constructor leaves the tree empty
 * until FillTree is called.
 */
#include "ui/view/BrowseTabPage.h"

#include "core/app/AppContext.h"
#include "core/view/SpareSearch.h"
#include "ui/app/LarderonDlg.h"
#include "ui/view/ResultsTabPage.h"

#include <wx/sizer.h>
#include <wx/treectrl.h>

namespace
{

constexpr int kTreeId = 1171;

// The kind of an item's value (panlark::BrowseKind).
class CKindData : public wxTreeItemData
{
public:
    explicit CKindData(long kind) : m_kind(kind) {}
    long Kind() const { return m_kind; }

private:
    long m_kind;
};

} // namespace

CBrowseTabPage::CBrowseTabPage(wxWindow* parent, CLarderonDlg& owner)
    : wxPanel(parent, wxID_ANY), m_owner(owner)
{
    SetName("Browse");
    m_tree = new wxTreeCtrl(this, kTreeId, wxDefaultPosition, wxDefaultSize,
                            wxTR_DEFAULT_STYLE | wxTR_HIDE_ROOT | wxTR_SINGLE);
    m_tree->AddRoot(wxString());
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_tree, wxSizerFlags(1).Expand());
    SetSizer(sizer);
    m_tree->Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent& event) { OnSelChanged(event.GetItem()); });
}

int CBrowseTabPage::FillTree()
{
    const wxTreeItemId root = m_tree->GetRootItem();
    // The two headings carry no item data, which is how OnSelChanged tells them from values.
    const wxTreeItemId ingredients = m_tree->AppendItem(root, "Main Ingredient");
    const wxTreeItemId cuisines = m_tree->AppendItem(root, "Cuisine");
    CSupportDB& support = m_owner.GetContext().Support();
    panlark::CFillRows rows;
    support.FillPrimaryIngredientTree(rows);
    // The tree owns each CKindData and deletes it with its item.
    for (const panlark::CFillRow& row : rows)
        m_tree->AppendItem(ingredients, row.text, -1, -1, new CKindData(row.id));
    rows.clear();
    support.FillCuisineTree(rows);
    for (const panlark::CFillRow& row : rows)
        m_tree->AppendItem(cuisines, row.text, -1, -1, new CKindData(row.id));
    return 0;
}

void CBrowseTabPage::OnSelChanged(const wxTreeItemId& item)
{
    if (!item.IsOk())
        return;
    // The cast holds because FillTree attaches no other type of data.
    const auto* data = static_cast<const CKindData*>(m_tree->GetItemData(item));
    if (!data)
        return;
    // Without a query for this kind and text, the result list keeps its rows.
    if (const auto query = panlark::BrowseQuery(data->Kind(), m_tree->GetItemText(item)))
        m_owner.GetResultsTabPage()->ShowQuery(*query);
}
