/*
 * Collects the texts a new recipe starts from. The constructor only lays out the boxes. wxWidgets
 * calls TransferDataToWindow when the dialog opens, which puts in the starting values, and
 * TransferDataFromWindow on OK, which copies the boxes into m_texts. Cancel skips that copy, so
 * m_texts stays as it was constructed.
 */
#include "ui/edit/AddNewRecipeDlg.h"

#include "ui/controls/ComboCompletion.h"
#include "ui/controls/FormRows.h"

#include <wx/sizer.h>
#include <wx/textctrl.h>

// A proposed name made only of blanks counts as none and gives "My new recipe"; any other is kept
// as given, outer blanks included.
CAddNewRecipeDlg::CAddNewRecipeDlg(wxWindow* parent, const wxItemContainer* yieldUnits,
                                   const wxString& proposedName)
    : wxDialog(parent, wxID_ANY, "Add a New Recipe"),
      m_proposedName(proposedName.Strip(wxString::both).empty() ? wxString("My new recipe") : proposedName)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    wxFlexGridSizer* grid = panlark::TwoColumnGrid();

    m_name = new wxTextCtrl(this, kNameEdit, wxString(), wxDefaultPosition, wxSize(300, -1));
    panlark::AddLabelledRow(this, grid, "Recipe Name:", m_name);

    auto* yield = new wxBoxSizer(wxHORIZONTAL);
    m_yield = new wxTextCtrl(this, kYieldEdit, wxString(), wxDefaultPosition, wxSize(60, -1));
    yield->Add(m_yield, wxSizerFlags().CentreVertical().Border(wxRIGHT, 5));
    m_yieldUnit = new CComboCompletion(this, kYieldUnitCombo, wxString(), wxDefaultPosition, wxSize(160, -1));
    if (yieldUnits)
        CopyComboContents(*yieldUnits, *m_yieldUnit);
    yield->Add(m_yieldUnit, wxSizerFlags().CentreVertical());
    grid->Add(new wxStaticText(this, wxID_ANY, "Yields:"), wxSizerFlags().Right().CentreVertical());
    grid->Add(yield);

    m_description = new wxTextCtrl(this, kDescriptionEdit, wxString(), wxDefaultPosition, wxSize(300, -1));
    panlark::AddLabelledRow(this, grid, "Description:", m_description);

    top->Add(grid, wxSizerFlags(1).Expand().Border(wxALL, 10));
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), wxSizerFlags().Expand().Border(wxALL, 8));
    SetSizerAndFit(top);
    CentreOnScreen();
}

bool CAddNewRecipeDlg::TransferDataToWindow()
{
    // ChangeValue sends no text event, so these starting values are not taken for typing.
    m_name->ChangeValue(m_proposedName);
    m_yield->ChangeValue("4");
    m_yieldUnit->ChangeValue("Servings");
    // Typing replaces the suggested name at once.
    m_name->SetFocus();
    m_name->SelectAll();
    return true;
}

bool CAddNewRecipeDlg::TransferDataFromWindow()
{
    // The texts are neither checked nor trimmed: an empty name or a yield that is not a number
    // reaches the caller as it stands.
    m_texts.name = m_name->GetValue();
    m_texts.description = m_description->GetValue();
    m_texts.yield = m_yield->GetValue();
    m_texts.yieldUnit = m_yieldUnit->GetValue();
    return true;
}
