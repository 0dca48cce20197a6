/*
 * Asks for a yield in a modal window and hands it back as a number. Ask copies the question's
 * texts into members through the setters; ShowModal then has wxWidgets call TransferDataToWindow,
 * which puts them into the controls. OK leads to TransferDataFromWindow, which parses the field
 * and either stores m_newYield or keeps the dialog open. Setters called after the window is shown
 * change only the members.
 */
#include "ui/edit/ScaleDialog.h"

#include "core/prompt/UserPrompt.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CScaleDialog::CScaleDialog(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Scale this recipe")
{
    auto* page = new wxBoxSizer(wxVERTICAL);
    m_prompt = new wxStaticText(this, kPromptLabel, "This recipe normally makes");
    page->Add(m_prompt, wxSizerFlags().Border(wxALL, 8));
    page->Add(new wxStaticText(this, wxID_ANY, "How many would you like to make?"),
              wxSizerFlags().Border(wxLEFT | wxRIGHT, 8));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_yield = new wxTextCtrl(this, kYieldEdit, wxString(), wxDefaultPosition, wxSize(70, -1));
    row->Add(m_yield, wxSizerFlags().CentreVertical().Border(wxRIGHT, 6));
    m_unit = new wxStaticText(this, kUnitLabel, "Servings");
    row->Add(m_unit, wxSizerFlags().CentreVertical());
    page->Add(row, wxSizerFlags().Border(wxALL, 8));
    auto* note = new wxStaticText(this, wxID_ANY,
                                  "Note:  Scaling recipes effects recipe ingredient quantities only, not the "
                                  "instruction text.  Please adjust accordingly.");
    // Wrapped before SetSizerAndFit; otherwise the long sentence would set the width of the
    // dialog.
    note->Wrap(300);
    page->Add(note, wxSizerFlags().Border(wxLEFT | wxRIGHT, 8));
    page->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), wxSizerFlags().Expand().Border(wxALL, 8));
    SetSizerAndFit(page);
    CentreOnParent();
}

int CScaleDialog::SetPromptText(const wxString& text)
{
    m_promptText = text;
    return 0;
}

int CScaleDialog::SetUnitText(const wxString& text)
{
    m_unitText = text;
    return 0;
}

int CScaleDialog::SetYieldText(const wxString& text)
{
    m_yieldText = text;
    return 0;
}

bool CScaleDialog::TransferDataToWindow()
{
    m_prompt->SetLabel(m_promptText);
    m_unit->SetLabel(m_unitText);
    m_yield->ChangeValue(m_yieldText);
    // Selected whole, to be typed over; moving the caret afterwards would drop the selection.
    m_yield->SetFocus();
    m_yield->SelectAll();
    // The texts can be longer than the ones the constructor fitted the window to, so it is laid
    // out and sized again.
    Layout();
    GetSizer()->Fit(this);
    return true;
}

bool CScaleDialog::TransferDataFromWindow()
{
    // A word is no yield: scaled by it, every quantity would show 0.
    const std::optional<double> yield = panlark::ReadTypedYield(m_yield->GetValue());
    if (!yield)
    {
        CUserPrompt::Get().Message(panlark::CRecipeScaler::kNotANumber, CUserPrompt::DefaultCaption(),
                                   CUserPrompt::Buttons::Ok, CUserPrompt::Icon::Warning);
        m_yield->SetFocus();
        m_yield->SelectAll();
        // False stops wxDialog from closing on OK, and m_newYield keeps its earlier value.
        return false;
    }
    m_newYield = *yield;
    return true;
}

std::optional<double> CScaleDialog::Ask(const panlark::CScaleQuestion& question)
{
    CScaleDialog dialog;
    dialog.SetTitle(question.caption);
    dialog.SetPromptText(question.prompt);
    dialog.SetUnitText(question.unitText);
    dialog.SetYieldText(question.yieldText);
    // m_newYield is set only by an accepted OK, so another result must return nothing rather than
    // the initial 0.0.
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    return dialog.GetNewYield();
}
