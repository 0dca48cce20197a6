/*
 * Lets the user walk through folders and choose one, with m_rules holding the current folder and
 * the state of the edit. The handlers for Open, Up and an activated row change the rules first and
 * then call ShowRulesState, which copies the result to the controls and lists again only when the
 * folder differs from m_listed. Changing the filter refills the listing directly, since the folder
 * stays the same.
 */
#include "ui/controls/DirDialog.h"

#include "ui/controls/DirEdit.h"
#include "ui/controls/EditStateSync.h"

#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filefn.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace
{

// The values are indexes into the listing's image list, so their order must match the order in
// which the constructor adds the bitmaps.
enum Icon
{
    FolderIcon,
    FileIcon
};

} // namespace

CDirDialog::CDirDialog(const wxString& startFolder, const wxString& filter, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Select Folder", wxDefaultPosition, wxSize(520, 380),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_rules(startFolder), m_filters(panlark::CFolderPickerRules::Filters(filter))
{
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(new wxStaticText(this, wxID_ANY, "Look in:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    m_lookIn = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                wxST_ELLIPSIZE_START | wxST_NO_AUTORESIZE);
    top->Add(m_lookIn, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    auto* up = new wxBitmapButton(this, wxID_UP, wxArtProvider::GetBitmap(wxART_GO_DIR_UP, wxART_BUTTON));
    up->SetToolTip("Up One Level");
    top->Add(up, 0, wxALIGN_CENTER_VERTICAL);

    m_listing = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                               wxLC_LIST | wxLC_SINGLE_SEL | wxBORDER_THEME);
    const wxSize iconSize(16, 16);
    auto* icons = new wxImageList(iconSize.x, iconSize.y);
    icons->Add(wxArtProvider::GetBitmap(wxART_FOLDER, wxART_LIST, iconSize));
    icons->Add(wxArtProvider::GetBitmap(wxART_NORMAL_FILE, wxART_LIST, iconSize));
    // AssignImageList gives the list control ownership of the images, so the dialog keeps no
    // pointer and must not delete them.
    m_listing->AssignImageList(icons, wxIMAGE_LIST_SMALL);

    m_edit = new CDirEdit(*this, EditId);
    m_open = new wxButton(this, OpenId, "Open");
    m_open->SetDefault();
    m_filter = new wxChoice(this, wxID_ANY);
    for (const auto& choice : m_filters)
        m_filter->Append(choice.description);
    // Setting the selection from code sends no wxEVT_CHOICE, so the listing is not filled here but
    // by ShowRulesState at the end of the constructor.
    m_filter->SetSelection(0);
    auto* cancel = new wxButton(this, wxID_CANCEL, "Cancel");

    auto* fields = new wxFlexGridSizer(3, 6, 6);
    fields->AddGrowableCol(1);
    fields->Add(new wxStaticText(this, wxID_ANY, "Folder:"), 0, wxALIGN_CENTER_VERTICAL);
    fields->Add(m_edit, 1, wxEXPAND);
    fields->Add(m_open, 0, wxEXPAND);
    fields->Add(new wxStaticText(this, wxID_ANY, "Files of type:"), 0, wxALIGN_CENTER_VERTICAL);
    fields->Add(m_filter, 1, wxEXPAND);
    fields->Add(cancel, 0, wxEXPAND);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(top, 0, wxEXPAND | wxALL, 8);
    sizer->Add(m_listing, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
    sizer->Add(fields, 0, wxEXPAND | wxALL, 8);
    SetSizer(sizer);
    SetMinSize(wxSize(360, 260));

    // The edit follows the listing in the tab order, the "Open" button the edit, Cancel the button.
    m_edit->MoveAfterInTabOrder(m_listing);
    m_open->MoveAfterInTabOrder(m_edit);
    cancel->MoveAfterInTabOrder(m_open);

    Bind(wxEVT_BUTTON, &CDirDialog::OnOpen, this, OpenId);
    Bind(wxEVT_BUTTON, &CDirDialog::OnUp, this, wxID_UP);
    m_filter->Bind(wxEVT_CHOICE, &CDirDialog::OnFilter, this);
    m_listing->Bind(wxEVT_LIST_ITEM_ACTIVATED, &CDirDialog::OnItemActivated, this);

    if (!m_rules.OpenFolder(startFolder))
        m_rules.OpenFolder(wxGetCwd());
    ShowRulesState();
}

void CDirDialog::ShowRulesState()
{
    // m_listed starts empty, so the first folder opened counts as a change and gets listed. Later
    // calls that only alter the edit skip the listing and leave its rows alone.
    if (m_rules.GetFolder() != m_listed)
    {
        m_listed = m_rules.GetFolder();
        m_lookIn->SetLabel(m_listed);
        FillListing();
        // Taking the focus may select the whole text; the rules' selection is set after it.
        m_edit->SetFocus();
    }
    // The one-line edit brings the caret into view itself.
    panlark::WriteEditState(*m_edit, panlark::ReadEditState(*m_edit), m_rules.GetEdit());
}

void CDirDialog::FillListing()
{
    const int choice = m_filter->GetSelection();
    // With nothing selected GetSelection returns -1, which fails the range check and gives the
    // pattern ".".
    const wxString pattern = choice >= 0 && choice < static_cast<int>(m_filters.size())
                                 ? m_filters[choice].pattern
                                 : wxString(".");
    m_entries = panlark::CFolderPickerRules::List(m_listed, pattern);
    m_listing->Freeze();
    m_listing->DeleteAllItems();
    // Rows go in at the same positions as in m_entries, so row 2 shows m_entries[2].
    // OnItemActivated relies on this to find the entry.
    long row = 0;
    for (const auto& entry : m_entries)
        m_listing->InsertItem(row++, entry.name, entry.folder ? FolderIcon : FileIcon);
    m_listing->Thaw();
}

void CDirDialog::OnOpen(wxCommandEvent&)
{
    // OnOpen() of the rules takes no text, so the edit's present state has to be copied in before
    // it decides.
    m_rules.SetEdit(panlark::ReadEditState(*m_edit));
    const bool accepted = m_rules.OnOpen();
    // Shown whether or not the folder was accepted, so that the controls match what the rules now
    // hold.
    ShowRulesState();
    if (accepted)
    {
        Accept();
        return;
    }
    m_edit->SetFocus();
}

void CDirDialog::Accept()
{
    // EndModal may only be called while the dialog runs modally; otherwise the return code is set
    // and the window hidden by hand.
    if (IsModal())
        EndModal(wxID_OK);
    else
    {
        SetReturnCode(wxID_OK);
        Hide();
    }
}

void CDirDialog::OnUp(wxCommandEvent&)
{
    const wxString folder = m_rules.GetFolder();
    // The root has no parent folder, so Up does nothing there.
    if (folder == "/")
        return;
    m_rules.OpenFolder(m_rules.Resolve(".."));
    ShowRulesState();
}

void CDirDialog::OnFilter(wxCommandEvent&)
{
    FillListing();
}

void CDirDialog::OnItemActivated(wxListEvent& event)
{
    const long row = event.GetIndex();
    // The row is checked against m_entries before it is used as an index, and activating a file
    // has no effect.
    if (row < 0 || row >= static_cast<long>(m_entries.size()) || !m_entries[row].folder)
        return;
    m_rules.OpenFolder(m_rules.Resolve(m_entries[row].name));
    ShowRulesState();
}
