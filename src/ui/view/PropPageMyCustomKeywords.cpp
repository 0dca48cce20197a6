/*
 * Edits the user's list of tags, with m_tags holding both the tags and the text being typed while
 * the controls only mirror them. Each change of the entry is copied into m_tags, which then says
 * whether Add is allowed. Adding and deleting go to m_tags first, and the list box is refilled
 * when it reports a change.
 */
#include "ui/view/PropPageMyCustomKeywords.h"

#include "core/app/AppContext.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CPropPageMyCustomKeywords::CPropPageMyCustomKeywords(wxWindow* parent, CAppContext& context)
    : wxPanel(parent), m_tags(context.Settings(), context.Prompt())
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* intro = new wxStaticText(this, wxID_ANY,
                                   "Enter up to 50 of your favorite custom tags (keywords) here, and "
                                   "they'll show up on the Add Tag menu.");
    intro->Wrap(FromDIP(380));
    top->Add(intro, wxSizerFlags().Border(wxALL, 8));

    auto* entryRow = new wxBoxSizer(wxHORIZONTAL);
    m_editEntry = new wxTextCtrl(this, wxID_ANY);
    m_btnAdd = new wxButton(this, wxID_ANY, "Add");
    m_btnDelete = new wxButton(this, wxID_ANY, "Delete");
    entryRow->Add(m_editEntry, wxSizerFlags(1).CentreVertical());
    entryRow->Add(m_btnAdd, wxSizerFlags().CentreVertical().Border(wxLEFT, 6));
    entryRow->Add(m_btnDelete, wxSizerFlags().CentreVertical().Border(wxLEFT, 6));
    top->Add(entryRow, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT, 8));

    m_list = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(-1, FromDIP(200)), 0, nullptr,
                           wxLB_SINGLE | wxLB_ALWAYS_SB);
    top->Add(m_list, wxSizerFlags(1).Expand().Border(wxALL, 8));

    auto* tip =
        new wxStaticText(this, wxID_ANY,
                         "Tip: a tag that begins with \"@\" stays yours: it is not shared with others "
                         "when you post or e-mail recipes.  For example: \"@Mom's recipes\", "
                         "\"@Made for the holidays\".");
    tip->Wrap(FromDIP(380));
    top->Add(tip, wxSizerFlags().Border(wxLEFT | wxRIGHT | wxBOTTOM, 8));
    SetSizerAndFit(top);

    m_btnAdd->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAdd(); });
    m_btnDelete->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDelete(); });
    m_editEntry->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnEntryChanged(); });

    // The tags must be loaded before FillList, which copies them from m_tags.
    m_tags.LoadFromSettings();
    FillList();
    m_btnAdd->Enable(false);
}

void CPropPageMyCustomKeywords::FillList()
{
    wxArrayString items;
    for (const wxString& tag : m_tags.Tags())
        items.Add(tag);
    // Set replaces the whole content, and the box is not sorted, so a position in it is the tag's
    // position in Tags(). OnDelete relies on this.
    m_list->Set(items);
}

void CPropPageMyCustomKeywords::OnAdd()
{
    // The entry is handed over again here, so OnAdd does not depend on an earlier text event.
    m_tags.SetEntry(m_editEntry->GetValue());
    const panlark::CCustomTagList::AddResult result = m_tags.Add();
    // With nothing typed, the entry and the focus stay as they are.
    if (result == panlark::CCustomTagList::AddResult::NothingTyped)
        return;
    if (result == panlark::CCustomTagList::AddResult::Added)
        FillList();
    // The entry shows what m_tags holds after the attempt, whether or not the tag was added.
    // SetValue, unlike ChangeValue, sends wxEVT_TEXT, so OnEntryChanged runs and sets the Add
    // button's state for the new text.
    m_editEntry->SetValue(m_tags.GetEntry());
    m_editEntry->SetFocus();
}

void CPropPageMyCustomKeywords::OnDelete()
{
    // With no tag selected, GetSelection gives wxNOT_FOUND, which is -1, and Delete receives it as
    // it is.
    if (m_tags.Delete(m_list->GetSelection()))
        FillList();
}

void CPropPageMyCustomKeywords::OnEntryChanged()
{
    // Enter now adds the tag typed.
    m_btnAdd->SetDefault();
    // The text must reach m_tags before CanAdd is asked, or the button would follow the previous
    // entry.
    m_tags.SetEntry(m_editEntry->GetValue());
    m_btnAdd->Enable(m_tags.CanAdd());
}
