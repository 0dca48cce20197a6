/*
 * Lets the user gather keywords and lists the recipes that match all or any of them. The handlers
 * change or query m_model, which holds the chosen keywords; the list box is only a picture of it,
 * redrawn by ShowChosen after a change. A find asks the model for a query and, if there is one,
 * runs it in the owner's result list and brings that page up.
 */
#include "ui/view/TabCategoryFind.h"

#include "ui/app/LarderonDlg.h"
#include "ui/view/DBResultCtrl.h"
#include "ui/view/ResultsTabPage.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace
{

// The handlers are bound to the controls themselves, so these ids do not route the events.
constexpr int kKeywordId = 1032;
constexpr int kAddId = 1049;
constexpr int kChosenId = 1050;
constexpr int kFindAllId = 1052;
constexpr int kFindAnyId = 2;
constexpr int kClearId = 1053;

} // namespace

CTabCategoryFind::CTabCategoryFind(wxWindow* parent, CLarderonDlg& owner)
    : wxPanel(parent, wxID_ANY), m_owner(owner), m_model(owner.GetContext())
{
    SetName("Category find");
    auto* intro = new wxStaticText(this, wxID_ANY, panlark::CCategoryFind::kIntro);
    // Starts empty and is filled by OnDropDown. It is read-only, so a value can only come from the
    // list, and wxCB_SORT keeps appended rows in order.
    m_keyword = new wxComboBox(this, kKeywordId, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr,
                               wxCB_DROPDOWN | wxCB_READONLY | wxCB_SORT);
    auto* add = new wxButton(this, kAddId, "Add");
    add->SetDefault();
    m_chosen = new wxListBox(this, kChosenId, wxDefaultPosition, wxSize(-1, 90));
    m_findAll = new wxButton(this, kFindAllId, "Find All (AND)");
    m_findAny = new wxButton(this, kFindAnyId, "Find Any (OR)");
    m_clear = new wxButton(this, kClearId, "Clear");
    // Must follow the creation of the list and the three buttons it touches. With nothing chosen
    // yet it leaves those buttons disabled.
    ShowChosen();

    auto* pick = new wxBoxSizer(wxHORIZONTAL);
    pick->Add(m_keyword, wxSizerFlags(1).Border(wxRIGHT, 4));
    pick->Add(add);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    for (wxButton* button : {m_findAll, m_findAny, m_clear})
        buttons->Add(button, wxSizerFlags().Border(wxRIGHT, 4));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(intro, wxSizerFlags().Border(wxALL, 4));
    sizer->Add(pick, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT, 4));
    sizer->Add(m_chosen, wxSizerFlags(1).Expand().Border(wxALL, 4));
    sizer->Add(buttons, wxSizerFlags().Border(wxLEFT | wxBOTTOM, 4));
    SetSizer(sizer);

    m_keyword->Bind(wxEVT_COMBOBOX_DROPDOWN, [this](wxCommandEvent&) { OnDropDown(); });
    add->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAdd(); });
    m_clear->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnClear(); });
    m_findAll->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnFindAll(); });
    m_findAny->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnFindAny(); });
}

void CTabCategoryFind::OnDropDown()
{
    // The model hands the keywords over once; later drop-downs get an empty optional, so the rows
    // are not appended a second time.
    if (const std::optional<panlark::CFillRows> keywords = m_model.TakeKeywords())
        for (const panlark::CFillRow& row : *keywords)
            m_keyword->Append(row.text);
}

void CTabCategoryFind::OnAdd()
{
    // A refused keyword leaves the model unchanged, so there is nothing to redraw.
    if (m_model.Add(m_keyword->GetValue()))
        ShowChosen();
}

void CTabCategoryFind::OnClear()
{
    m_model.Clear();
    ShowChosen();
}

void CTabCategoryFind::OnFindAll()
{
    // Without a query the result list keeps what it shows.
    if (const auto query = m_model.FindAllQuery())
        ShowResults(*query);
}

void CTabCategoryFind::OnFindAny()
{
    if (const auto query = m_model.FindAnyQuery())
        ShowResults(*query);
}

void CTabCategoryFind::ShowChosen()
{
    // Rebuilt from the model instead of patched, so the list cannot drift from it.
    m_chosen->Clear();
    for (const wxString& keyword : m_model.Chosen())
        m_chosen->Append(keyword);
    const bool any = !m_model.Chosen().empty();
    for (wxButton* button : {m_findAll, m_findAny, m_clear})
        button->Enable(any);
}

void CTabCategoryFind::ShowResults(const panlark::RecipeListQuery& query)
{
    CResultsTabPage* results = m_owner.GetResultsTabPage();
    results->ShowQuery(query);
    // The count is read from the filled list, so this has to come after ShowQuery.
    results->SetCountText(panlark::CCategoryFind::CountText(results->GetList()->RowCount()));
    m_owner.ShowResultsPage(2);
}
