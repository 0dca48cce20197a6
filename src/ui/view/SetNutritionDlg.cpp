/*
 * Asks for the food, the measure and the quantity behind one ingredient text; m_model holds the
 * answers and the controls show or gather them. Opening the dialog runs TransferDataToWindow,
 * which restarts the model and fills the controls, so the ingredient text must be set before that.
 * Choosing a food passes through OnNutrientChosen to the model and comes back as the labels of the
 * two measures. OK runs TransferDataFromWindow, which hands over the rest.
 */
#include "ui/view/SetNutritionDlg.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

CSetNutritionDlg::CSetNutritionDlg(CAppContext& context, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Set Nutrition Information"), m_model(context)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    const wxSizerFlags step = wxSizerFlags().Border(wxLEFT | wxRIGHT | wxTOP, 10);
    const wxSizerFlags field = wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT, 24);
    m_heading = new wxStaticText(this, wxID_ANY, wxString());
    m_heading->SetFont(m_heading->GetFont().Bold());
    top->Add(m_heading, step);

    top->Add(new wxStaticText(this, wxID_ANY, "1.  This ingredient most closely matches:"), step);
    m_cboNutrient = new NutrientBox(this, wxID_ANY, wxString(), wxDefaultPosition, FromDIP(wxSize(360, -1)),
                                    0, nullptr, wxCB_DROPDOWN);
    top->Add(m_cboNutrient, field);

    top->Add(new wxStaticText(this, wxID_ANY, "2.  Quantity most closely matches:"), step);
    // wxRB_GROUP starts a group that the next button joins, so choosing one clears the other.
    m_radioA = new wxRadioButton(this, wxID_ANY, "Measure A", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_radioB = new wxRadioButton(this, wxID_ANY, "Measure B");
    top->Add(m_radioA, field);
    top->Add(m_radioB, field);

    top->Add(new wxStaticText(this, wxID_ANY, "3.  How many..."), step);
    m_editQuantity = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, FromDIP(wxSize(80, -1)));
    top->Add(m_editQuantity, wxSizerFlags().Border(wxLEFT | wxRIGHT, 24));

    m_trainText =
        new wxStaticText(this, wxID_ANY,
                         "4.  Help train me!  I'll automatically look up the nutrient in Step 1 every "
                         "time I see this keyword:");
    m_trainText->Wrap(FromDIP(360));
    top->Add(m_trainText, step);
    m_editKeyword = new wxTextCtrl(this, wxID_ANY);
    top->Add(m_editKeyword, field);
    // Hidden before the dialog is fitted, so that no room is kept for them; TransferDataToWindow
    // shows them and fits again when needed.
    m_trainText->Hide();
    m_editKeyword->Hide();

    if (wxSizer* buttons = CreateSeparatedButtonSizer(wxOK | wxCANCEL))
        top->Add(buttons, wxSizerFlags().Expand().Border(wxALL, 10));
    SetSizerAndFit(top);

    m_cboNutrient->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { OnNutrientChosen(); });
    // Leaving the box reads the choice too, for a food reached by typing. Skip leaves the control
    // its own focus handling.
    m_cboNutrient->Bind(wxEVT_KILL_FOCUS,
                        [this](wxFocusEvent& event)
                        {
                            event.Skip();
                            OnNutrientChosen();
                        });
}

bool CSetNutritionDlg::TransferDataToWindow()
{
    m_model.Start();
    wxArrayString names;
    for (const panlark::CFillRow& row : m_model.Nutrients())
        names.Add(row.text);
    // The names go in unsorted, in the model's order, because a position in the box is used as an
    // index into Nutrients().
    m_cboNutrient->Set(names);
    if (m_model.KeywordMatched())
    {
        const panlark::CFillRows& nutrients = m_model.Nutrients();
        const auto found = std::ranges::find_if(nutrients, [&](const panlark::CFillRow& row)
                                                { return row.id == m_model.GetNutrientId(); });
        // A match in the third row gives selection 2.
        m_cboNutrient->SetSelection(static_cast<int>(found - nutrients.begin()));
        // Called directly, since SetSelection sends no wxEVT_COMBOBOX.
        OnNutrientChosen();
    }
    else
    {
        m_trainText->Show();
        m_editKeyword->Show();
        Fit();
    }
    m_radioA->SetValue(true);
    m_heading->SetLabel(m_model.GetIngredientText());
    return wxDialog::TransferDataToWindow();
}

void CSetNutritionDlg::OnNutrientChosen()
{
    const int selection = m_cboNutrient->GetSelection();
    // Text that selects no food leaves the model's food and the measure labels as they were.
    if (selection == wxNOT_FOUND || static_cast<size_t>(selection) >= m_model.Nutrients().size())
        return;
    m_model.ChooseNutrient(static_cast<int>(m_model.Nutrients()[static_cast<size_t>(selection)].id));
    const panlark::CMeasureNames measures = m_model.Measures();
    m_radioA->SetLabel(measures.first);
    m_radioB->SetLabel(measures.second);
    // The new labels may be wider or narrower than the old.
    Layout();
}

bool CSetNutritionDlg::TransferDataFromWindow()
{
    // The model is asked only when the base class has succeeded. Measure B's state is enough, as
    // false means A.
    return wxDialog::TransferDataFromWindow() &&
           m_model.Ok(m_radioB->GetValue(), m_editQuantity->GetValue(), m_editKeyword->GetValue());
}
