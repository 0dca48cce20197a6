/*
 * Both ways of filling the list ask the model for rows and a count, then hand them to InsertRows.
 * Delete clears the items before RefreshList repeats the query, because filling alone would add to
 * what is there.
 */
#include "ui/controls/DBListBox.h"

#include "ui/controls/ControlFill.h"

CDBListBox::CDBListBox(wxWindow* parent, wxWindowID id, CADODatabase* database)
    : wxListBox(parent, id), m_model(database)
{
    SetName("CDBListBox");
    Bind(wxEVT_KEY_DOWN, &CDBListBox::OnKeyDown, this);
}

int CDBListBox::InsertRows(int count, const panlark::CFillRows& rows)
{
    // A negative count means the query could not be run, so no rows are inserted and the caller
    // still gets the count.
    if (count >= 0)
        panlark::InsertFillRows(*this, rows);
    return count;
}

int CDBListBox::Fill(const wxString& query, const wxString& dataField, const wxString& textField,
                     const CDbParams& params)
{
    panlark::CFillRows rows;
    return InsertRows(m_model.Fill(query, params, dataField, textField, rows), rows);
}

void CDBListBox::RefreshList()
{
    panlark::CFillRows rows;
    InsertRows(m_model.Fill(rows), rows);
    if (wxWindow* parent = GetParent())
    {
        wxCommandEvent refilled(wxEVT_MENU, kRefilledCommand);
        refilled.SetEventObject(this);
        parent->GetEventHandler()->ProcessEvent(refilled);
    }
}

long CDBListBox::GetItemId(unsigned int item) const
{
    return panlark::FillRowId(*this, item);
}

void CDBListBox::OnKeyDown(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_DELETE)
    {
        Clear();
        RefreshList();
    }
    event.Skip();
}
