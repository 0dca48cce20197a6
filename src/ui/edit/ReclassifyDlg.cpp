/*
 * Builds a modal question around one read-only combo box and passes what the user does with it to
 * m_choice. Opening the list refills it, picking a row reports its index, and either button tells
 * m_choice the outcome before the modal loop ends, so the chosen id is meant to be read after
 * ShowModal returns.
 */
#include "ui/edit/ReclassifyDlg.h"

#include "ui/controls/ControlFill.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

CReclassifyDlg::CReclassifyDlg(CAppContext& app, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Reclassify"), m_choice(app)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY,
                              "You have chosen to reclassify all the selected items into a master category."),
             wxSizerFlags().Border(wxALL, 10));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, "New Master Category"),
             wxSizerFlags().CentreVertical().Border(wxRIGHT, 8));
    m_list = new wxComboBox(this, kCategoryList, wxString(), wxDefaultPosition, FromDIP(wxSize(220, -1)), 0,
                            nullptr, wxCB_READONLY);
    row->Add(m_list, wxSizerFlags(1).CentreVertical());
    top->Add(row, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxBOTTOM, 10));
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), wxSizerFlags().Expand().Border(wxALL, 8));

    m_list->Bind(wxEVT_COMBOBOX_DROPDOWN, [this](wxCommandEvent&) { OnDropDown(); });
    m_list->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { m_choice.Select(m_list->GetSelection()); });
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&)
        {
            // The event is not skipped, so wxDialog's own OK handling does not run and EndModal is
            // what closes the window.
            m_choice.Ok();
            EndModal(wxID_OK);
        },
        wxID_OK);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&)
        {
            m_choice.Cancel();
            EndModal(wxID_CANCEL);
        },
        wxID_CANCEL);
    SetSizerAndFit(top);
    CentreOnParent();
}

void CReclassifyDlg::OnDropDown()
{
    m_list->Clear();
    panlark::InsertFillRows(*m_list, m_choice.Refill());
    // Clear dropped the combo box's selection, so the held one is set again. SetSelection sends no
    // wxEVT_COMBOBOX, so Select is not called for it.
    if (m_choice.Selection() >= 0)
        m_list->SetSelection(m_choice.Selection());
}
