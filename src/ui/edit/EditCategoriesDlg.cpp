/*
 * Lets the user check categories and run an action on the checked ones. The model holds the rows
 * and their check marks, and the list box mirrors them: a click is copied to the model, and each
 * action button calls the model and then has ShowList fill the box again.
 */
#include "ui/edit/EditCategoriesDlg.h"

#include "ui/edit/ReclassifyDlg.h"

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

CEditCategoriesDlg::CEditCategoriesDlg(CAppContext& context, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Edit Categories"), m_context(context), m_model(context)
{
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    m_list = new wxCheckListBox(this, kCategoryList, wxDefaultPosition, FromDIP(wxSize(180, 260)), 0, nullptr,
                                wxLB_SINGLE);
    top->Add(m_list, wxSizerFlags(1).Expand().Border(wxALL, 10));
    auto* side = new wxBoxSizer(wxVERTICAL);
    auto* hint = new wxStaticText(
        this, wxID_ANY, "First, check the categories you'd like to combine (or delete), then press below.");
    hint->Wrap(FromDIP(170));
    side->Add(hint, wxSizerFlags().Border(wxBOTTOM, 10));
    // Adds buttons from top to bottom in the order of the calls and returns each one, so the
    // caller can bind it or make it the default.
    const auto addButton = [&](int id, const wxString& label)
    {
        auto* button = new wxButton(this, id, label);
        side->Add(button, wxSizerFlags().Expand().Border(wxBOTTOM, 6));
        return button;
    };
    addButton(kCombineButton, "Combine Categories")
        ->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCombine(); });
    addButton(kDeleteButton, "Delete Categories")
        ->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDelete(); });
    addButton(kClearButton, "Clear Checkmarks")
        ->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnClearCheckmarks(); });
    side->AddStretchSpacer();
    addButton(wxID_OK, "I'm Done")->SetDefault();
    top->Add(side, wxSizerFlags().Expand().Border(wxTOP | wxRIGHT | wxBOTTOM, 10));
    SetSizerAndFit(top);
    CentreOnParent();

    // OnCombine hands this function to the model instead of opening the dialog itself, which is
    // what lets SetMasterChooser replace it.
    m_chooseMaster = [this]
    {
        CReclassifyDlg dialog(m_context, this);
        dialog.ShowModal();
    };
    m_list->Bind(wxEVT_CHECKLISTBOX,
                 [this](wxCommandEvent& event)
                 {
                     const auto row = static_cast<unsigned>(event.GetInt());
                     m_model.SetChecked(event.GetInt(), m_list->IsChecked(row));
                 });
    // The model's rows must be there before ShowList copies them into the box.
    m_model.Refill();
    ShowList();
}

// Appends the rows in the model's order to an unsorted list, so row n of a later click is
// Rows()[n]. Check sends no event, so refilling does not write back to the model.
void CEditCategoriesDlg::ShowList()
{
    m_list->Clear();
    for (size_t row = 0; row < m_model.Rows().size(); ++row)
    {
        m_list->Append(m_model.Rows()[row].text);
        m_list->Check(static_cast<unsigned>(row), m_model.IsChecked(static_cast<int>(row)));
    }
}

void CEditCategoriesDlg::OnDelete()
{
    m_model.DeleteChecked();
    ShowList();
}

void CEditCategoriesDlg::OnCombine()
{
    m_model.CombineChecked(m_chooseMaster);
    // The list is filled again whatever came of the choice, so it cannot keep rows the model no
    // longer has.
    ShowList();
}

void CEditCategoriesDlg::OnClearCheckmarks()
{
    m_model.ClearCheckmarks();
    ShowList();
}
