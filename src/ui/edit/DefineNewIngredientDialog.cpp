/*
 * Asks for the details of a new ingredient and has the model store them. The model is built from
 * the given name and unit and supplies the starting texts and the lists. On OK the boxes are read
 * back and handed to Remember, and the dialog closes only when that succeeds. The caller then
 * reads the stored name and id, which come from the model.
 */
#include "ui/edit/DefineNewIngredientDialog.h"

#include "core/app/AppContext.h"
#include "ui/controls/ComboCompletion.h"
#include "ui/controls/ControlFill.h"
#include "ui/controls/FormRows.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// The context is kept by reference for the failure message, so it must outlive the dialog. The
// model is a member built before the body runs, so its name is ready for the first box.
CDefineNewIngredientDialog::CDefineNewIngredientDialog(CAppContext& context, const wxString& ingredientName,
                                                       const wxString& unitOfPurchase, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Remember this new ingredient for future recipes?"), m_context(context),
      m_model(context, ingredientName, unitOfPurchase)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* intro =
        new wxStaticText(this, wxID_ANY,
                         "Panlark can remember this ingredient for next time.  If it's likely to be used "
                         "fairly often, please enter the details now:");
    // Without the wrap the text would stay on one line and make the whole dialog as wide as that
    // line.
    intro->Wrap(FromDIP(440));
    top->Add(intro, wxSizerFlags().Border(wxALL, 10));

    auto* nameGroup = new wxStaticBoxSizer(wxVERTICAL, this, "Ingredient Name");
    wxWindow* nameBox = nameGroup->GetStaticBox();
    wxSizer* nameContents = panlark::BoxContents(nameGroup);
    m_editName = new wxTextCtrl(nameBox, kNameEdit, m_model.Name());
    nameContents->Add(m_editName, wxSizerFlags().Expand().Border(wxALL, 5));
    nameContents->Add(
        new wxStaticText(nameBox, wxID_ANY, "Tip:  Enter just the ingredient name, not how it is prepared."),
        wxSizerFlags().Border(wxLEFT | wxRIGHT, 5));
    nameContents->Add(
        new wxStaticText(nameBox, wxID_ANY, "e.g., enter \"Green Pepper\", not \"Sliced Green Pepper\""),
        wxSizerFlags().Border(wxALL, 5));
    top->Add(nameGroup, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT, 10));

    auto* grid = new wxFlexGridSizer(2, FromDIP(wxSize(8, 6)));
    // Only the second column takes up spare width, so the two combo boxes grow with the dialog
    // while the labels keep their size.
    grid->AddGrowableCol(1);
    auto* deptLabel = new wxBoxSizer(wxVERTICAL);
    deptLabel->Add(new wxStaticText(this, wxID_ANY, "Grocery Department:"));
    deptLabel->Add(new wxStaticText(this, wxID_ANY, "(Displayed on shopping list)"));
    grid->Add(deptLabel, wxSizerFlags().CentreVertical());
    m_cboDepartment =
        new CComboCompletion(this, kDepartmentCombo, wxString(), wxDefaultPosition, FromDIP(wxSize(200, -1)));
    grid->Add(m_cboDepartment, wxSizerFlags().Expand().CentreVertical());
    grid->Add(new wxStaticText(this, wxID_ANY, "Sold by the (unit):"), wxSizerFlags().CentreVertical());
    m_cboUnitOfPurchase =
        new CComboCompletion(this, kUnitCombo, wxString(), wxDefaultPosition, FromDIP(wxSize(200, -1)));
    grid->Add(m_cboUnitOfPurchase, wxSizerFlags().Expand().CentreVertical());
    top->Add(grid, wxSizerFlags().Expand().Border(wxALL, 10));

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    // The standard ids bring wxDialog's own handling: wxID_OK runs TransferDataFromWindow before
    // closing, and wxID_CANCEL closes without it.
    auto* remember = new wxButton(this, wxID_OK, "Remember This Ingredient");
    remember->SetDefault();
    buttons->Add(remember, wxSizerFlags().Border(wxRIGHT, 8));
    buttons->Add(new wxButton(this, wxID_CANCEL, "Don't Save"));
    top->Add(buttons, wxSizerFlags().Right().Border(wxALL, 10));
    SetSizerAndFit(top);
    CentreOnParent();

    // The lists are already in order; the boxes keep it.
    panlark::InsertFillRows(*m_cboDepartment, m_model.Departments());
    panlark::InsertFillRows(*m_cboUnitOfPurchase, m_model.Units());
    m_cboUnitOfPurchase->ChangeValue(m_model.Unit());
    // The name and the unit come from the model, so the user starts at the department.
    m_cboDepartment->SetFocus();
}

bool CDefineNewIngredientDialog::TransferDataFromWindow()
{
    const wxString name = m_editName->GetValue();
    // Only a temporary copy is trimmed for this test, and the model gets the name as typed. A name
    // of three spaces becomes empty here, so the focus goes back to the name box and nothing is
    // stored.
    if (wxString(name).Trim(true).Trim(false).empty())
    {
        m_editName->SetFocus();
        return false;
    }
    // Returning false keeps the dialog open with the texts still in the boxes, so the user can try
    // again or choose "Don't Save".
    if (!m_model.Remember(name, m_cboDepartment->GetValue(), m_cboUnitOfPurchase->GetValue()))
    {
        m_context.Prompt().Message("Sorry, this ingredient could not be stored.",
                                   CUserPrompt::DefaultCaption(), CUserPrompt::Buttons::Ok,
                                   CUserPrompt::Icon::Warning);
        return false;
    }
    return true;
}
