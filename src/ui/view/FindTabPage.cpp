/*
 * Lays out a small title search panel and hands the typed text to the main window, which does the
 * searching. The Find button and Enter in the title box both end in OnFind, so the two cannot
 * differ.
 */
#include "ui/view/FindTabPage.h"

#include "ui/app/LarderonDlg.h"
#include "ui/controls/FormRows.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace
{

// These ids identify the controls as windows; the handlers below are bound to the control objects,
// so no event depends on the numbers.
constexpr int kGroupId = 1016;
constexpr int kStartsWithId = 1012;
constexpr int kContainsId = 1014;
constexpr int kLabelId = 1004;
constexpr int kTitleId = 1002;
constexpr int kFindId = 1047;

} // namespace

CFindTabPage::CFindTabPage(wxWindow* parent, CLarderonDlg& owner) : wxPanel(parent, wxID_ANY), m_owner(owner)
{
    SetName("Title find");
    auto* group = new wxStaticBoxSizer(new wxStaticBox(this, kGroupId, "Recipe Name..."), wxVERTICAL);
    wxSizer* contents = panlark::BoxContents(group);
    wxStaticBox* box = group->GetStaticBox();
    m_startsWith =
        new wxRadioButton(box, kStartsWithId, "Starts with", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_contains = new wxRadioButton(box, kContainsId, "Contains");
    m_startsWith->SetValue(true);
    auto* label = new wxStaticText(box, kLabelId, "Recipe");
    // Without wxTE_PROCESS_ENTER the control would not send the wxEVT_TEXT_ENTER bound below.
    m_title = new wxTextCtrl(box, kTitleId, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
    m_find = new wxButton(box, kFindId, "Find");
    m_find->SetDefault();

    auto* how = new wxBoxSizer(wxHORIZONTAL);
    how->Add(m_startsWith, wxSizerFlags().Border(wxRIGHT, 8));
    how->Add(m_contains);
    auto* what = new wxBoxSizer(wxHORIZONTAL);
    what->Add(label, wxSizerFlags().CentreVertical().Border(wxRIGHT, 4));
    what->Add(m_title, wxSizerFlags(1).CentreVertical().Border(wxRIGHT, 4));
    what->Add(m_find);
    contents->Add(how, wxSizerFlags().Border(wxALL, 4));
    contents->Add(what, wxSizerFlags().Expand().Border(wxALL, 4));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(group, wxSizerFlags().Expand().Border(wxALL, 4));
    SetSizer(sizer);

    m_find->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnFind(); });
    m_title->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { OnFind(); });
    // Enter in the title box finds.
    m_title->Bind(wxEVT_SET_FOCUS,
                  [this](wxFocusEvent& event)
                  {
                      event.Skip();
                      m_find->SetDefault();
                  });
}

// "  apple pie " is searched as "apple pie", and a text of spaces alone does nothing. Only
// m_startsWith is read: the two radio buttons form one group, so when it is off "Contains" is on.
void CFindTabPage::OnFind()
{
    const wxString title = m_title->GetValue().Strip(wxString::both);
    if (!title.empty())
        m_owner.FindByTitle(title, m_startsWith->GetValue());
}
