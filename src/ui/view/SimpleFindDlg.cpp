/*
 * Builds a modal dialog that collects search words and a place to look, then passes the search to
 * the results page or the owner window. The starting text and scope come from the window state;
 * the text goes back there on OK, the scope already at a click. OnSearch first tries the text as a
 * recipe number and, if it is one, opens that recipe online whatever the scope. Otherwise it goes
 * through the ticked places in the order open box, all boxes, web site, and an empty local result
 * can lead on to the web site.
 */
#include "ui/view/SimpleFindDlg.h"

#include "core/app/AppContext.h"
#include "core/app/HelpBook.h"
#include "core/view/RecipeSearch.h"
#include "ui/controls/ButtonST.h"
#include "ui/controls/FormRows.h"
#include "ui/view/DBResultCtrl.h"
#include "ui/view/ResultsPageOwner.h"
#include "ui/view/ResultsTabPage.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// A generated id cannot clash with wxID_OK, wxID_HELP or wxID_CANCEL, which share the dialog's
// button events.
const int CSimpleFindDlg::kMoreOptionsId = wxWindow::NewControlId();

namespace
{

using panlark::FindScope;

// The colour the scope pictures leave undrawn.
const wxColour kTransparent(0, 255, 0);

// A scope box's picture: a tick box, ticked or not, beside the scope's emblem (a recipe box, the
// web site's globe, a stack of boxes).
wxBitmap ScopePicture(FindScope scope, bool ticked)
{
    wxBitmap bitmap(40, 20);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(kTransparent));
    dc.Clear();
    dc.SetPen(wxPen(wxColour(64, 64, 64)));
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRectangle(2, 3, 14, 14);
    if (ticked)
    {
        dc.SetPen(wxPen(wxColour(0, 110, 0), 2));
        dc.DrawLine(5, 10, 8, 14);
        dc.DrawLine(8, 14, 14, 5);
    }
    const wxColour box(170, 110, 50), web(40, 100, 200);
    dc.SetPen(wxPen(wxColour(60, 40, 20)));
    switch (scope)
    {
    case panlark::kFindThisBox:
        dc.SetBrush(wxBrush(box));
        dc.DrawRectangle(21, 6, 16, 11);
        dc.DrawLine(21, 9, 37, 9);
        break;
    case panlark::kFindWebSite:
        dc.SetBrush(wxBrush(web));
        dc.DrawCircle(29, 10, 8);
        dc.SetPen(wxPen(*wxWHITE));
        dc.DrawLine(21, 10, 37, 10);
        dc.DrawLine(29, 2, 29, 18);
        break;
    case panlark::kFindAllBoxes:
        dc.SetBrush(wxBrush(box));
        dc.DrawRectangle(25, 3, 13, 8);
        // Drawn second so that it covers part of the box behind: the first fills x 25 to 37 and y
        // 3 to 10, this one x 21 to 33 and y 9 to 17, so they overlap in rows 9 and 10.
        dc.DrawRectangle(21, 9, 13, 9);
        break;
    }
    // The bitmap must be released from the drawing context before it is handed on, since it may
    // not be used elsewhere while selected.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

} // namespace

// The owner is also held by the search callback in OnSearch, so it must outlive both this dialog
// and a search still running after it.
CSimpleFindDlg::CSimpleFindDlg(wxWindow* parent, CResultsTabPage& page, panlark::IResultsPageOwner& owner)
    : wxDialog(parent, wxID_ANY, "Find..."), m_page(page), m_owner(owner),
      m_scope(owner.GetContext().WindowState().m_nFindScope)
{
    CAppContext& context = m_owner.GetContext();
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY,
                              "Type one or two words (for example: chicken rice), or the recipe "
                              "number of a recipe on the recipe web site:"),
             0, wxALL, 10);
    m_text = new wxTextCtrl(this, wxID_ANY, context.WindowState().m_strFindText);
    top->Add(m_text, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);

    auto* where = new wxStaticBoxSizer(wxVERTICAL, this, "Search in these locations:");
    wxSizer* whereContents = panlark::BoxContents(where);
    const std::pair<FindScope, const char*> boxes[] = {
        {panlark::kFindThisBox, "This recipe box"},
        {panlark::kFindWebSite, "The recipe web site's archive"},
        {panlark::kFindAllBoxes, "All recipe boxes on this PC"}};
    for (const auto& [scope, caption] : boxes)
    {
        auto* button = new CButtonST(where->GetStaticBox(), wxID_ANY, caption);
        button->SetCheckBoxMode(true);
        button->SetBitmaps(ScopePicture(scope, true), kTransparent, ScopePicture(scope, false), kTransparent);
        button->SetFlat(true);
        button->SetMinSize(wxSize(300, -1));
        // The scope is captured by value because the loop variable is gone by the time of a click.
        button->Bind(wxEVT_BUTTON, [this, scope](wxCommandEvent&) { OnScopeBox(scope); });
        // The scope's value is the index into an array of three, so the enum must stay within 0 to
        // 2.
        m_scopeBoxes[scope] = button;
        whereContents->Add(button, 0, wxALL, 2);
    }
    top->Add(where, 0, wxEXPAND | wxALL, 10);

    m_webFallback = new wxCheckBox(
        this, wxID_ANY, "Search the recipe web site automatically\nwhen no recipes are found locally");
    m_webFallback->SetValue(context.Settings().SWT);
    top->Add(m_webFallback, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* ok = new wxButton(this, wxID_OK, "OK");
    ok->SetDefault();
    buttons->Add(ok, 0, wxRIGHT, 5);
    buttons->Add(new wxButton(this, kMoreOptionsId, "More Options >>"), 0, wxRIGHT, 5);
    buttons->Add(new wxButton(this, wxID_HELP, "&Help"), 0, wxRIGHT, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"));
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 10);
    // Fitted before centring, which needs the final size.
    SetSizerAndFit(top);
    CentreOnScreen();

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnSearch(); }, wxID_OK);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnMoreOptions(); }, kMoreOptionsId);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { m_owner.ShowHelpTopic(panlark::kFindRecipesHelpTopic); },
        wxID_HELP);

    // Needs the three buttons to exist, as it goes through the whole array without a null check.
    ShowScopeBoxes();
    m_text->SetFocus();
    // The old text is selected so that typing replaces it, and then scrolled back to its start.
    m_text->SelectAll();
    m_text->ShowPosition(0);
}

// Copies the ticks from m_scope to the buttons. One click can change several ticks, so the buttons
// are redrawn together and m_scope stays the authority.
void CSimpleFindDlg::ShowScopeBoxes()
{
    for (int scope = panlark::kFindThisBox; scope <= panlark::kFindAllBoxes; ++scope)
        m_scopeBoxes[scope]->SetCheck(m_scope.IsTicked(static_cast<FindScope>(scope)) ? 1 : 0);
}

void CSimpleFindDlg::OnScopeBox(FindScope box)
{
    // Stored at the click itself, so the choice is kept even when the dialog is then cancelled.
    m_owner.GetContext().WindowState().m_nFindScope = m_scope.Click(box, m_scopeBoxes[box]->GetCheck() != 0);
    ShowScopeBoxes();
}

// Static, so that the callback in OnSearch can use it after the dialog is destroyed. The tab and
// view are brought up before the search starts.
void CSimpleFindDlg::SearchWebSite(panlark::IResultsPageOwner& owner, const wxString& text)
{
    owner.ShowRecipeTab(0);
    owner.SelectView(1);
    owner.SearchOnline(text);
}

void CSimpleFindDlg::OnSearch()
{
    CAppContext& context = m_owner.GetContext();
    const wxString text = m_text->GetValue();
    // Saved ahead of the number test, so the option and the text are kept for a number as well.
    context.Settings().SWT = m_webFallback->GetValue();
    panlark::CMainWindowState& state = context.WindowState();
    state.m_strFindText = text;

    if (const std::optional<long> number = panlark::QuickFindRecipeNumber(text))
    {
        m_owner.ShowRecipeTab(0);
        m_owner.SelectView(1);
        m_owner.ShowOnlineRecipe(*number);
        EndModal(wxID_OK);
        return;
    }

    state.m_nFindScope = m_scope.SearchScope();
    // Passed as a function, so that the code running the search decides whether to ask for the
    // indexed form of the query.
    const auto query = [&text](bool indexed) { return panlark::QuickFindQuery(text, indexed); };
    const bool fallback = context.Settings().SWT;
    if (m_scope.IsTicked(panlark::kFindThisBox))
    {
        // The recipes may be listed once the dialog is gone (a search beside the window): what
        // follows needs nothing of it.
        panlark::IResultsPageOwner& owner = m_owner;
        m_page.ShowSearch(query,
                          [&owner, text, fallback](int rows)
                          {
                              if (rows == 0 && fallback)
                                  SearchWebSite(owner, text);
                          });
    }
    if (m_scope.IsTicked(panlark::kFindAllBoxes))
    {
        m_page.ShowAllBoxesSearch(query);
        // The row count is read straight after the call, which relies on the list being filled by
        // then; the search above reports its count through a callback instead.
        if (m_page.GetList()->RowCount() == 0 && fallback)
            SearchWebSite(m_owner, text);
    }
    if (m_scope.IsTicked(panlark::kFindWebSite))
        SearchWebSite(m_owner, text);
    EndModal(wxID_OK);
}

void CSimpleFindDlg::OnMoreOptions()
{
    // Keeps the fallback option but not the typed text. The dialog ends with 0 rather than
    // wxID_OK, which marks that no search was made here.
    m_owner.GetContext().Settings().SWT = m_webFallback->GetValue();
    m_page.OpenFindDialog();
    EndModal(0);
}
