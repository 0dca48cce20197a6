/*
 * Lays out two labelled buttons and passes each click straight on to the main window's side: one
 * to its web view, the other to the window itself. The page keeps no state beyond its buttons and
 * a reference to that window, which has to outlive it.
 */
#include "ui/view/PropPageUtilities.h"

#include "ui/app/LarderonDlg.h"
#include "ui/view/TabWebView.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

CPropPageUtilities::CPropPageUtilities(wxWindow* parent, CLarderonDlg& owner)
    : wxPanel(parent), m_owner(owner)
{
    auto* grid = new wxFlexGridSizer(2, FromDIP(wxSize(12, 10)));
    // The label column takes the spare width, which keeps both buttons lined up at the right edge.
    grid->AddGrowableCol(0);
    m_btnCleanTemp = new wxButton(this, wxID_ANY, "Go");
    m_btnRemoveDuplicates = new wxButton(this, wxID_ANY, "Go");
    grid->Add(new wxStaticText(this, wxID_ANY, "Clean out temporary directory (improves speed)"),
              wxSizerFlags().CentreVertical());
    grid->Add(m_btnCleanTemp);
    grid->Add(new wxStaticText(this, wxID_ANY, "Eliminate duplicate ingredient lines / linkings"),
              wxSizerFlags().CentreVertical());
    grid->Add(m_btnRemoveDuplicates);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, wxSizerFlags().Expand().Border(wxALL, 12));
    SetSizerAndFit(top);

    m_btnCleanTemp->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCleanTemp(); });
    m_btnRemoveDuplicates->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRemoveDuplicates(); });
}

void CPropPageUtilities::OnCleanTemp()
{
    // The web view is fetched at each click and used directly, so it has to exist by then.
    m_owner.GetWebView()->ClearTempFiles(true);
}

void CPropPageUtilities::OnRemoveDuplicates()
{
    m_owner.EliminateDuplicateLinks();
}
