/*
 * Runs the pane that lists recipes. Button and menu commands go through m_filter, whose answer
 * decides whether the list is cleared, refilled or left alone, while clicks and fill reports come
 * back from the list through the handlers set in the constructor. A fill hands a query to m_list,
 * and the row count it reports ends up in the label under the list. m_bAllBoxes has to be right
 * before that report, because the count is worded by it. Loading and showing a recipe is left to
 * m_owner, and in that order: LoadRecipe changes the current recipe, then ShowRecipe puts it on
 * the pages.
 */
#include "ui/view/ResultsTabPage.h"

#include "core/app/AppContext.h"
#include "core/app/CurrentRecipeBox.h"
#include "core/boxes/RecipeBoxCommands.h"
#include "core/view/RecipeSearch.h"
#include "core/view/ResultRowCommands.h"
#include "ui/controls/CoolBtn.h"
#include "ui/view/DBResultCtrl.h"
#include "ui/view/FilterDialog.h"
#include "ui/view/ResultsPageOwner.h"
#include "ui/view/SimpleFindDlg.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

namespace resultcmd = panlark::resultcmd;

namespace
{

// Both share one select and differ only in the ordering appended to it, so a change to the select
// reaches both lists.
const wxString kAllByTitle = panlark::kRecipeListSelect + panlark::kRecipeListByTitle;
const wxString kAllByRecency = panlark::kRecipeListSelect + panlark::kRecipeListByRecency;

void AddMenuItems(CCoolBtn* button, const std::vector<panlark::FilterMenuItem>& items)
{
    // Id 0 marks a divider in the item tables; wxWidgets knows a divider by wxID_SEPARATOR, so 0
    // is translated and other ids pass unchanged.
    for (const panlark::FilterMenuItem& item : items)
        button->AddMenuItem(item.id == 0 ? wxID_SEPARATOR : item.id, item.text);
}

} // namespace

CResultsTabPage::CResultsTabPage(wxWindow* parent, panlark::IResultsPageOwner& owner)
    : wxPanel(parent, wxID_ANY), m_owner(owner)
{
    SetName("Results");
    // The buttons are created before the list, which is also the order in which the Tab key visits
    // them.
    BuildButtons();
    m_list = new CDBResultCtrl(this, wxID_ANY, owner);
    // Without autoresize the label keeps the width the sizer gave it when its text changes, and a
    // text too long for that ends in an ellipsis.
    m_count = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(-1, 18),
                               wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(m_btnFilter, wxSizerFlags().Border(wxRIGHT, 5));
    buttons->Add(m_btnKeyword);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(buttons, wxSizerFlags().Border(wxBOTTOM, 1));
    sizer->Add(m_list, wxSizerFlags(1).Expand());
    sizer->Add(m_count, wxSizerFlags().Expand().Border(wxLEFT | wxTOP, 2));
    SetSizer(sizer);

    // The handlers hold a plain `this`; the list is a child window of this page and is not meant
    // to outlive it.
    CDBResultCtrl::Handlers handlers;
    handlers.click = [this](int row, int x) { OnListClick(row, x); };
    handlers.doubleClick = [this](int row) { OnListDoubleClick(row); };
    handlers.headingClick = [this](int column) { OnHeadingClick(column); };
    handlers.contextMenu = [this](int row) { OnListContextMenu(row); };
    handlers.rowsListed = [this](int rows) { OnRowsListed(rows); };
    handlers.searching = [this] { SetCountText(panlark::kSearchingText); };
    handlers.boxNotRead = [this] { SetCountText(panlark::kBoxNotReadText); };
    handlers.beginDrag = [this](int row) { return m_owner.BeginRecipeDrag(row); };
    m_list->SetHandlers(std::move(handlers));

    for (const int button : {resultcmd::FilterButton, resultcmd::KeywordButton})
        Bind(
            wxEVT_BUTTON, [this](wxCommandEvent& event) { OnFilterCommand(event.GetId()); }, button);
    // A menu id the filter does not know is skipped, so that it travels on to the parent windows
    // instead of ending here.
    const auto onMenu = [this](wxCommandEvent& event)
    {
        if (!OnFilterCommand(event.GetId()))
            event.Skip();
    };
    // A ranged Bind takes every id between its two ends, so the ids from KeywordAll to
    // LastCustomKeyword, and from ViewedToday to MarkedRecipes, must keep their order in
    // resultcmd.
    Bind(wxEVT_MENU, onMenu, resultcmd::KeywordAll, resultcmd::LastCustomKeyword);
    Bind(wxEVT_MENU, onMenu, resultcmd::CustomizeKeywords);
    Bind(wxEVT_MENU, onMenu, resultcmd::ViewedToday, resultcmd::MarkedRecipes);
    Bind(wxEVT_SIZE,
         [this](wxSizeEvent& event)
         {
             // Skip lets the default handling lay out the sizer; the column widths wait for the
             // event loop, when the new sizes are in place.
             event.Skip();
             CallAfter([this] { LayoutList(); });
         });
}

void CResultsTabPage::BuildButtons()
{
    m_btnFilter = new CCoolBtn(this, resultcmd::FilterButton, panlark::kFilterAllCaption);
    m_btnFilter->SetButtonImage(panlark::filterimage::AllCards);
    AddMenuItems(m_btnFilter, panlark::FilterMenuItems());

    m_btnKeyword = new CCoolBtn(this, resultcmd::KeywordButton, panlark::kKeywordStartCaption);
    m_btnKeyword->SetButtonImage(panlark::filterimage::Key);
    AddMenuItems(m_btnKeyword, panlark::KeywordMenuItems());
    // Comes last: it needs m_btnKeyword, and the custom tags are appended behind the fixed items.
    RefreshCustomKeywordMenu();
}

void CResultsTabPage::PrepareList(wxImageList* cards, const wxFont& listFont, const wxFont& countFont)
{
    m_list->SetCardImages(cards);
    if (listFont.IsOk())
        m_list->SetFont(listFont);
    if (countFont.IsOk())
        m_count->SetFont(countFont);
    Layout();
}

void CResultsTabPage::LayoutList()
{
    // The page's width serves for the list, which the sizer expands with no border at its sides.
    m_list->SetColumnWidths(GetClientSize().x);
}

void CResultsTabPage::RefreshCustomKeywordMenu()
{
    // The whole id range is removed, not just the tags in the settings now, so that a shorter set
    // of tags leaves no old entries behind.
    for (int id = resultcmd::FirstCustomKeyword; id <= resultcmd::LastCustomKeyword; ++id)
        m_btnKeyword->RemoveMenuItem(id);
    // These two stand below the tags; left in place, they would end up above the tags appended
    // next.
    m_btnKeyword->RemoveMenuItem(resultcmd::CustomizeSeparator);
    m_btnKeyword->RemoveMenuItem(resultcmd::CustomizeKeywords);
    AddMenuItems(m_btnKeyword, panlark::CustomKeywordMenuItems(m_owner.GetContext().Settings()));
}

void CResultsTabPage::SetRecipeCount(int count)
{
    // A list of part of the open box says of how many.
    SetCountText(panlark::ListCountText(m_owner.GetContext().RecipeBox(), count, m_bAllBoxes));
}

void CResultsTabPage::ForgetRecipeNotListed()
{
    CAppContext& context = m_owner.GetContext();
    CRecipe& shown = context.CurrentRecipe();
    // A negative id means that no recipe is shown, so there is nothing to let go.
    if (shown.RecipeID < 0)
        return;
    // A current recipe without a box file is looked up under the path of the open box.
    const wxString box =
        shown.RecipeBoxFile.empty() ? context.RecipeBox().GetDatabasePath() : shown.RecipeBoxFile;
    if (m_list->HoldsRecipe(box, shown.RecipeID))
        return;
    // What was typed for it is stored before the pages let it go.
    context.Hooks().StoreTypedText();
    shown.Reset();
    // Written after Reset so that this value stays; the test at the top then finds no recipe
    // shown.
    shown.RecipeID = -1;
    m_owner.ShowRecipe();
}

void CResultsTabPage::OnRowsListed(int rows)
{
    // Whatever fills the list now, the caption named by the fill before no longer says what it
    // holds.
    if (!m_listCaption.empty())
        SetListCaption(wxString());
    SetRecipeCount(rows);
    // The list was filled or emptied because recipes came, went or were searched for: the status
    // bar counts the open box again, so that it never stands beside the count of before. While
    // every box is searched none is open; the search ends by opening the start box, which counts.
    CAppContext& context = m_owner.GetContext();
    if (context.RecipeBox().IsOpen())
        CRecipeBoxCommands(context).UpdateRecipeCount();
}

void CResultsTabPage::SetCountText(const wxString& text)
{
    // SetLabelText shows an ampersand as it is, where SetLabel would take it for a mnemonic;
    // GetLabelText reads it back the same way.
    m_count->SetLabelText(text);
}

wxString CResultsTabPage::GetCountText() const
{
    return m_count->GetLabelText();
}

void CResultsTabPage::ShowAllByTitle()
{
    // Set ahead of the fill, since OnRowsListed words the count by this flag.
    m_bAllBoxes = false;
    m_list->Fill({kAllByTitle, {}});
}

void CResultsTabPage::ShowAllByRecency()
{
    m_bAllBoxes = false;
    m_list->Fill({kAllByRecency, {}});
}

void CResultsTabPage::ApplyFilters()
{
    // The filter lists the open box only, whatever the list held before.
    m_bAllBoxes = false;
    m_list->Clear();
    // The date is taken at each rebuild, so a program left running past midnight filters by the
    // new day the next time.
    m_list->Fill(m_filter.Query(wxDateTime::Today()));
}

void CResultsTabPage::ShowQuery(const panlark::RecipeListQuery& query)
{
    m_bAllBoxes = false;
    m_list->Clear();
    m_list->Fill(query);
}

void CResultsTabPage::ShowSearch(const std::function<panlark::RecipeListQuery(bool indexed)>& query,
                                 std::function<void(int rows)> listed)
{
    m_bAllBoxes = false;
    m_list->Clear();
    // The rows may be listed after this method has returned, so the callback owns `listed` and
    // captures no local by reference.
    m_list->Search(query(panlark::IsIndexed(m_owner.GetContext().RecipeBox())),
                   [this, listed = std::move(listed)](int rows)
                   {
                       // Only the complete results say which recipe the search does not list.
                       ForgetRecipeNotListed();
                       // `listed` is empty by default, and calling an empty std::function throws.
                       if (listed)
                           listed(rows);
                   });
}

void CResultsTabPage::ShowAllBoxesSearch(const std::function<panlark::RecipeListQuery(bool indexed)>& query)
{
    // Cleared once, before the first box, because each box's rows are added to those already
    // there: boxes with 4, 0 and 7 matches leave 11 rows, the number counted below.
    m_list->Clear();
    m_bAllBoxes = true;
    panlark::SearchAllBoxes(m_owner.GetContext(), query,
                            [this](CRecipeDB& box, const panlark::RecipeListQuery& q)
                            { m_list->Fill(box, q); });
    SetRecipeCount(m_list->RowCount());
    ForgetRecipeNotListed();
}

void CResultsTabPage::OpenSimpleFind()
{
    // Can live on the stack because ShowModal returns only when the dialog is closed; the modeless
    // dialog of OpenFindDialog outlives its method and is therefore allocated with new.
    CSimpleFindDlg dialog(nullptr, *this, m_owner);
    dialog.ShowModal();
}

void CResultsTabPage::OpenFindDialog()
{
    const CApplicationSettings& settings = m_owner.GetContext().Settings();
    auto* dialog = new CFilterDialog(this, m_owner);
    // At its kept place, as large as its layout and no larger.
    dialog->Move(settings.FilterDlgX, settings.FilterDlgY);
    dialog->Show();
}

// m_filter decides and the page carries out: OnCommand updates the filter's state and returns an
// Effect, whose parts are worked through in order. The result tells the menu handler whether to
// pass the event on.
bool CResultsTabPage::OnFilterCommand(int command)
{
    const panlark::CResultsFilter::Effect effect =
        m_filter.OnCommand(command, m_owner.GetContext().Settings());
    if (!effect.handled)
        return false;
    // Opening the tag options touches neither the list nor the captions.
    if (effect.openCustomTags)
    {
        m_owner.OnCustomizeTags();
        return true;
    }
    if (effect.clearFirst)
        m_list->Clear();
    // A list caption still set stays on the filter button at this point; the fill in ApplyFilters
    // drops it through OnRowsListed.
    ShowCaptions();
    if (effect.apply)
        ApplyFilters();
    // 0 means that the button keeps its present image.
    if (effect.imageAfter != 0)
        m_btnFilter->SetButtonImage(effect.imageAfter);
    return true;
}

// Call it after the fill it describes, because a later report of rows clears the caption again.
void CResultsTabPage::SetListCaption(const wxString& caption)
{
    m_listCaption = caption;
    ShowCaptions();
}

void CResultsTabPage::ShowCaptions()
{
    // Only the filter button is overridden; m_filter keeps its own caption, which returns once
    // m_listCaption is empty.
    m_btnFilter->SetLabel(m_listCaption.empty() ? m_filter.FilterCaption() : m_listCaption);
    m_btnKeyword->SetLabel(m_filter.KeywordCaption());
    m_btnFilter->Refresh();
    m_btnKeyword->Refresh();
}

void CResultsTabPage::PlayClickSound()
{
    if (m_owner.GetContext().Settings().SoundsUI)
        m_owner.PlaySound("MINIWHOOSH");
}

void CResultsTabPage::OnListClick(int row, int xInCell)
{
    // Extending a selection with Shift or Ctrl never loads or marks a recipe.
    if (row < 0 || row >= m_list->RowCount() || m_list->GetSelectedItemsCount() != 1)
        return;
    ResultRow clicked = m_list->GetRow(row);
    if (panlark::IsCardClick(xInCell))
    {
        const int image = panlark::CResultRowCommands(m_owner.GetContext()).ToggleMark(clicked);
        // A negative image means there is no new card to show, so the row stays as it is and no
        // sound is played.
        if (image < 0)
            return;
        PlayClickSound();
        m_list->SetRowImage(row, image);
        return;
    }
    // With false a change of box goes unannounced; the double click passes true and the window
    // tells of it.
    m_owner.LoadRecipe(clicked.recipeId, clicked.boxFile, false);
    m_owner.ShowRecipe();
}

void CResultsTabPage::OnListDoubleClick(int row)
{
    if (row < 0 || row >= m_list->RowCount() || m_list->GetSelectedItemsCount() != 1)
        return;
    const ResultRow clicked = m_list->GetRow(row);
    // The View tab and the Recipes view come to the front before the load, so a notice about
    // another box appears over the page about to be filled.
    m_owner.ShowRecipeTab(0);
    m_owner.SelectView(1);
    m_owner.LoadRecipe(clicked.recipeId, clicked.boxFile, true);
    m_owner.ShowRecipe();
}

void CResultsTabPage::OnListContextMenu(int row)
{
    // When the row's recipe cannot be loaded no menu opens, so its commands cannot act on the
    // recipe that was current before.
    if (PrepareContextMenuRow(row))
        m_owner.ShowRecipeContextMenu();
}

bool CResultsTabPage::PrepareContextMenuRow(int row)
{
    if (row < 0 || row >= m_list->RowCount())
        return false;
    const std::vector<int> selected = m_list->GetSelectedRows();
    // With rows 2, 3 and 5 selected, a right click on 3 keeps all three for the menu, while one on
    // 7 leaves 7 alone selected.
    if (std::find(selected.begin(), selected.end(), row) == selected.end())
    {
        m_list->UnselectAll();
        m_list->SelectRow(row);
    }
    // The row's recipe becomes the current one together with the pages, so that what the menu's
    // commands act on and what is typed next is the recipe on screen. A meal calendar shown stays,
    // for the menu's "Add Recipe to Calendar".
    const ResultRow clicked = m_list->GetRow(row);
    if (panlark::IsCurrentRecipe(m_owner.GetContext(), clicked.recipeId, clicked.boxFile))
        return true;
    // The selection has already moved to the row by now and stays there when the load fails.
    if (m_owner.LoadRecipe(clicked.recipeId, clicked.boxFile, false) != 0)
        return false;
    m_owner.ShowRecipeKeepingCalendar();
    return true;
}

void CResultsTabPage::OnHeadingClick(int column)
{
    PlayClickSound();
    // Any heading other than the title sorts by rating.
    m_list->Sort(column == CDBResultCtrl::TitleColumn ? panlark::ResultSortOrder::Title
                                                      : panlark::ResultSortOrder::Rating);
}

// Returns copies in the order of the list's GetSelectedRows; SetMarkOnSelected relies on that
// order.
std::vector<ResultRow> CResultsTabPage::GetSelectedRows() const
{
    std::vector<ResultRow> rows;
    for (int row : m_list->GetSelectedRows())
        rows.push_back(m_list->GetRow(row));
    return rows;
}

int CResultsTabPage::SetMarkOnSelected(bool marked)
{
    const std::vector<int> selected = m_list->GetSelectedRows();
    std::vector<ResultRow> rows = GetSelectedRows();
    panlark::CResultRowCommands(m_owner.GetContext()).SetMarkOnSelected(rows, marked);
    // The command changes the copies in `rows`, so their images are carried back to the list here.
    // Both vectors come from the same selection in the same order: with rows 1 and 4 selected,
    // rows[1].image goes to row 4.
    for (size_t i = 0; i < rows.size(); ++i)
        m_list->SetRowImage(selected[i], rows[i].image);
    PlayClickSound();
    return 1;
}
