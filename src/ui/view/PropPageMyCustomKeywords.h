#pragma once

#include "core/view/CustomTagList.h"

#include <wx/panel.h>

class CAppContext;
class wxButton;
class wxListBox;
class wxTextCtrl;

// The options sheet's "My Custom Tags" page: the user's own tags for the Add Tag and keyword
// menus. Adding and deleting store the tags at once, whatever the sheet's button.
class CPropPageMyCustomKeywords : public wxPanel
{
public:
    CPropPageMyCustomKeywords(wxWindow* parent, CAppContext& context);

    void OnAdd();
    void OnDelete();
    void OnEntryChanged();

    const panlark::CCustomTagList& GetTags() const { return m_tags; }
    wxTextCtrl* GetEntry() const { return m_editEntry; }
    wxButton* GetAddButton() const { return m_btnAdd; }
    wxButton* GetDeleteButton() const { return m_btnDelete; }
    wxListBox* GetList() const { return m_list; }

private:
    void FillList();

    panlark::CCustomTagList m_tags;
    wxListBox* m_list = nullptr;
    wxTextCtrl* m_editEntry = nullptr;
    wxButton* m_btnAdd = nullptr;
    wxButton* m_btnDelete = nullptr;
};
