/*
 * Shows the ingredient master as a list with a row of edit fields above it, and passes each change
 * to m_model. Selecting a row loads its entry into the fields, an edit enables the save button,
 * and saving or deleting updates the model first and the list after it. The link between the two
 * is the entry ID kept as each row's item data. OnKillActive is called from outside, by the sheet,
 * when the page is left.
 */
#include "ui/view/PropPageIngredients.h"

#include "core/app/AppContext.h"
#include "ui/controls/ComboCompletion.h"
#include "ui/edit/DefineNewIngredientDialog.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>

namespace
{

// Only the texts are taken. The unit and department boxes sort their entries, so a position in a
// box is not an index into the rows, and saving works with the text.
void Fill(CComboCompletion* combo, const panlark::CFillRows& rows)
{
    for (const panlark::CFillRow& row : rows)
        combo->Append(row.text);
}

} // namespace

CPropPageIngredients::CPropPageIngredients(wxWindow* parent, CAppContext& context)
    : wxPanel(parent), m_context(context), m_model(context)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* help =
        new wxStaticText(this, wxID_ANY,
                         "Click on a line below to edit the master ingredient table.  You can add new "
                         "ingredients, change existing ones, or delete them.");
    help->Wrap(FromDIP(420));
    top->Add(help, wxSizerFlags().Border(wxALL, 8));

    auto* fields = new wxBoxSizer(wxHORIZONTAL);
    m_editName = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, FromDIP(wxSize(140, -1)));
    // Filled before the layout, so that each box is as wide as its longest unit or aisle.
    m_cboUnit = new CComboCompletion(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                     wxCB_DROPDOWN | wxCB_SORT);
    m_cboDepartment = new CComboCompletion(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                           wxCB_DROPDOWN | wxCB_SORT);
    Fill(m_cboDepartment, m_model.Departments());
    Fill(m_cboUnit, m_model.Units());
    // A long aisle of the user's own does not push the page past the sheet.
    for (CComboCompletion* box : {m_cboUnit, m_cboDepartment})
        box->SetInitialSize(wxSize(std::min(box->GetBestSize().x, FromDIP(200)), -1));
    m_btnSave = new wxButton(this, wxID_ANY, "OK", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    fields->Add(m_editName, wxSizerFlags(1).CentreVertical());
    fields->Add(m_cboUnit, wxSizerFlags().CentreVertical().Border(wxLEFT, 4));
    fields->Add(m_cboDepartment, wxSizerFlags().CentreVertical().Border(wxLEFT, 4));
    fields->Add(m_btnSave, wxSizerFlags().CentreVertical().Border(wxLEFT, 4));
    top->Add(fields, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT, 8));

    // Single selection means at most one row is selected, which is what lets SelectedRow stop at
    // the first one found.
    m_list = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(420, 260)),
                            wxLC_REPORT | wxLC_SINGLE_SEL);
    m_list->AppendColumn("Ingredient Name", wxLIST_FORMAT_LEFT, FromDIP(160));
    m_list->AppendColumn("Sold by the", wxLIST_FORMAT_LEFT, FromDIP(90));
    m_list->AppendColumn("Dept/Aisle", wxLIST_FORMAT_LEFT, FromDIP(130));
    top->Add(m_list, wxSizerFlags(1).Expand().Border(wxALL, 8));

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_btnNew = new wxButton(this, wxID_ANY, "New");
    m_btnDelete = new wxButton(this, wxID_ANY, "Del");
    buttons->Add(m_btnNew);
    buttons->Add(m_btnDelete, wxSizerFlags().Border(wxLEFT, 6));
    top->Add(buttons, wxSizerFlags().Border(wxLEFT | wxRIGHT | wxBOTTOM, 8));
    SetSizerAndFit(top);

    const panlark::CFillRows& rows = m_model.Rows();
    for (size_t i = 0; i < rows.size(); ++i)
    {
        const long item = m_list->InsertItem(static_cast<long>(i), rows[i].text);
        // Sub-item 0 goes to column 1 and sub-item 1 to column 2, as column 0 is the row's own
        // text. The limit of 2 keeps any further sub-items out of a list with three columns, and a
        // row with fewer leaves cells blank.
        for (size_t column = 0; column < rows[i].subItems.size() && column < 2; ++column)
            m_list->SetItem(item, static_cast<int>(column + 1), rows[i].subItems[column]);
        // The ID, not the row number, identifies the entry to Read, Save and Delete. Row numbers
        // shift when a row is deleted, but the item data moves with its row.
        m_list->SetItemData(item, rows[i].id);
    }
    m_btnSave->Enable(false);

    m_list->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { OnRowClick(); });
    m_editName->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnFieldChanged(); });
    for (CComboCompletion* combo : {m_cboUnit, m_cboDepartment})
    {
        // Both events are needed: wxEVT_TEXT covers typing and wxEVT_COMBOBOX covers a choice from
        // the list. If both arrive for one change, OnFieldChanged merely runs twice with the same
        // result.
        combo->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnFieldChanged(); });
        combo->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { OnFieldChanged(); });
    }
    m_btnSave->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSaveRow(); });
    m_btnNew->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnNewIngredient(); });
    m_btnDelete->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDeleteRow(); });
}

long CPropPageIngredients::SelectedRow() const
{
    // The search starts at -1 so that row 0 is included, and it gives -1 when nothing is selected.
    // Callers must test for that before using the row.
    return m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

void CPropPageIngredients::ShowRow(long row, const panlark::CMasterEntryTexts& texts)
{
    m_list->SetItem(row, 0, texts.name);
    m_list->SetItem(row, 1, texts.unit);
    m_list->SetItem(row, 2, texts.dept);
}

void CPropPageIngredients::ClearFields()
{
    // ChangeValue is used because SetValue would send wxEVT_TEXT, and OnFieldChanged would then
    // mark the emptied fields as an edit.
    m_editName->ChangeValue(wxString());
    m_cboUnit->ChangeValue(wxString());
    m_cboDepartment->ChangeValue(wxString());
    m_bDirty = false;
    m_btnSave->Enable(false);
}

void CPropPageIngredients::OnRowClick()
{
    // The row is read from the list rather than from the event, so the method can also be called
    // directly; with no selection it does nothing.
    const long row = SelectedRow();
    if (row < 0)
        return;
    // The texts come from the model by ID, not from the list's cells. They replace what was in the
    // fields, so edits not yet saved are dropped without a question.
    if (const std::optional<panlark::CMasterEntryTexts> texts =
            m_model.Read(static_cast<int>(m_list->GetItemData(row))))
    {
        m_editName->ChangeValue(texts->name);
        m_cboUnit->ChangeValue(texts->unit);
        m_cboDepartment->ChangeValue(texts->dept);
    }
    // Set after loading: the fields now count as unchanged and the button waits for the next edit.
    m_bDirty = false;
    m_btnSave->Enable(false);
}

void CPropPageIngredients::OnFieldChanged()
{
    m_bDirty = true;
    m_btnSave->Enable(true);
}

void CPropPageIngredients::OnSaveRow()
{
    if (const long row = SelectedRow(); row >= 0)
    {
        // Save answers with the entry's texts, which may differ from those typed, or with nothing,
        // in which case the row is removed from the list.
        const std::optional<panlark::CMasterEntryTexts> stored =
            m_model.Save(static_cast<int>(m_list->GetItemData(row)),
                         {m_editName->GetValue(), m_cboUnit->GetValue(), m_cboDepartment->GetValue()});
        // The row shows what the table holds, also after a failed save.
        if (stored)
            ShowRow(row, *stored);
        else
            m_list->DeleteItem(row);
    }
    // Runs with or without a selected row, so pressing the button always ends with blank fields
    // and a disabled button.
    ClearFields();
}

void CPropPageIngredients::OnNewIngredient()
{
    // The list is not refilled: the new ingredient shows the next time the page is made.
    CDefineNewIngredientDialog dialog(m_context, wxString(), wxString(), this);
    dialog.ShowModal();
}

void CPropPageIngredients::OnDeleteRow()
{
    if (const long row = SelectedRow(); row >= 0)
        if (m_model.Delete(static_cast<int>(m_list->GetItemData(row))))
            m_list->DeleteItem(row);
    ClearFields();
}

void CPropPageIngredients::OnKillActive()
{
    // Shows the busy cursor until the function returns, when the object's destructor restores the
    // normal one. Leave is called even if nothing was edited.
    wxBusyCursor wait;
    m_model.Leave();
}
