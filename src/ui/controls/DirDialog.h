#pragma once

#include "core/controls/FolderPickerRules.h"

#include <wx/dialog.h>

#include <vector>

class CDirEdit;
class wxButton;
class wxChoice;
class wxListCtrl;
class wxListEvent;
class wxStaticText;

// "Select Folder": picks a folder from a listing of the folder shown (folders only, or with the
// files of a filter), a "Folder:" edit with folder-name completion that goes to the folder typed
// on Enter, an "Open" button that takes the folder typed (offering to create a missing one, and
// refusing a file), and Cancel. After OK, GetFolderPath() is the chosen folder, ending in "/".
class CDirDialog : public wxDialog
{
public:
    static constexpr int EditId = 181;
    static constexpr int OpenId = 182;

    // The start folder (the working folder when it is empty or none); filter: more listing
    // choices as "Text|pattern|" pairs after "Show Folders Only", "All Files (*.*)" when empty.
    explicit CDirDialog(const wxString& startFolder = wxString(), const wxString& filter = wxString(),
                        wxWindow* parent = nullptr);

    const wxString& GetFolderPath() const { return m_rules.GetFolder(); }

    panlark::CFolderPickerRules& GetRules() { return m_rules; }
    CDirEdit* GetFolderEdit() const { return m_edit; }
    wxButton* GetOpenButton() const { return m_open; }
    wxListCtrl* GetListing() const { return m_listing; }
    wxChoice* GetFilterChoice() const { return m_filter; }

    // Shows what the rules hold: the edit's text and selection, and the listing of the folder
    // shown, which takes the focus to the edit when it changed.
    void ShowRulesState();

private:
    void OnOpen(wxCommandEvent& event);
    void OnUp(wxCommandEvent& event);
    void OnFilter(wxCommandEvent& event);
    void OnItemActivated(wxListEvent& event);

    void FillListing();
    // Ends with OK, shown modally or not.
    void Accept();

    panlark::CFolderPickerRules m_rules;
    std::vector<panlark::CFolderFilter> m_filters;
    std::vector<panlark::CFolderEntry> m_entries;
    // The folder the listing shows.
    wxString m_listed;
    wxStaticText* m_lookIn = nullptr;
    wxListCtrl* m_listing = nullptr;
    CDirEdit* m_edit = nullptr;
    wxButton* m_open = nullptr;
    wxChoice* m_filter = nullptr;
};
