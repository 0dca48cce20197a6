#pragma once

#include "core/controls/DBListBoxModel.h"

#include <wx/listbox.h>

// A list box filled from a query on a database: each record's text field as an item, its data
// field as the item's id. Delete empties it and fills it again, and tells the parent window with
// command 1039.
class CDBListBox : public wxListBox
{
public:
    // The command the parent gets after the list was filled again.
    static constexpr int kRefilledCommand = 1039;

    CDBListBox(wxWindow* parent, wxWindowID id, CADODatabase* database);

    // Puts the query's rows into the list from the top, ahead of the items already there (the list
    // is not emptied) and remembers the query. The query's outside values go in params. The row
    // count; -1 when the query cannot be run.
    int Fill(const wxString& query, const wxString& dataField, const wxString& textField,
             const CDbParams& params = {});
    // Fill with the remembered query, then command 1039 to the parent. (wx's own Refresh repaints.)
    void RefreshList();
    // The id stored with an item.
    long GetItemId(unsigned int item) const;

private:
    void OnKeyDown(wxKeyEvent& event);
    int InsertRows(int count, const panlark::CFillRows& rows);

    panlark::CDBListBoxModel m_model;
};
