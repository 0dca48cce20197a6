/*
 * Asks for a meal and a date and adds one recipe to the meal plan with them. The constructor fills
 * the meal list from CMealPlanCommands::kMeals and keeps each meal's number with its entry; OnOK
 * reads that number back and passes it with the date to AddRecipe. The dialog closes only when the
 * recipe was added.
 */
#include "ui/plan/AddToCalendarDlg.h"

#include "core/plan/MealPlanCommands.h"
#include "ui/controls/FormRows.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace
{

constexpr int kMealBoxId = 1170;
constexpr int kDatePickerId = 1022;

} // namespace

CAddToCalendarDlg::CAddToCalendarDlg(wxWindow* parent, CAppContext& context, const CRecipe& recipe,
                                     const wxString& caption)
    : wxDialog(parent, wxID_ANY, caption), m_context(context), m_recipe(recipe)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, "Add Recipe to Calendar");
    wxSizer* contents = panlark::BoxContents(group);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(group->GetStaticBox(), wxID_ANY, "Add recipe to:"),
             wxSizerFlags().CentreVertical().Border(wxRIGHT, 6));
    m_meal = new wxChoice(group->GetStaticBox(), kMealBoxId);
    for (const panlark::CMealChoice& choice : panlark::CMealPlanCommands::kMeals)
        m_meal->Append(choice.text, reinterpret_cast<void*>(static_cast<wxIntPtr>(choice.meal)));
    // The default is an index into kMeals, not a meal number. It fits the list because wxChoice is
    // made without sorting and keeps the order of the entries added above.
    m_meal->SetSelection(panlark::CMealPlanCommands::kDefaultMealIndex);
    row->Add(m_meal, wxSizerFlags().CentreVertical().Border(wxRIGHT, 6));
    row->Add(new wxStaticText(group->GetStaticBox(), wxID_ANY, "on"),
             wxSizerFlags().CentreVertical().Border(wxRIGHT, 6));
    // Without wxDP_ALLOWNONE the picker cannot be left empty, so OnOK has a date to read without a
    // check.
    m_date = new wxDatePickerCtrl(group->GetStaticBox(), kDatePickerId, wxDateTime::Today(),
                                  wxDefaultPosition, wxDefaultSize, wxDP_DROPDOWN);
    row->Add(m_date, wxSizerFlags().CentreVertical());
    contents->Add(row, wxSizerFlags().Border(wxALL, 8));
    top->Add(group, wxSizerFlags().Expand().Border(wxALL, 10));
    auto* tip =
        new wxStaticText(this, wxID_ANY,
                         "Tip:  You can also add a recipe to the calendar by dragging the recipe from the "
                         "results list directly onto the date in the Calendar View.");
    tip->Wrap(FromDIP(380));
    top->Add(tip, wxSizerFlags().Border(wxLEFT | wxRIGHT | wxTOP, 12));
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, wxID_OK, "Add Recipe to Calendar"), wxSizerFlags().Border(wxRIGHT, 6));
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"));
    top->Add(buttons, wxSizerFlags().Expand().Border(wxALL, 10));
    SetSizerAndFit(top);
    CentreOnParent();
    Bind(wxEVT_BUTTON, &CAddToCalendarDlg::OnOK, this, wxID_OK);
}

void CAddToCalendarDlg::OnOK(wxCommandEvent&)
{
    const int index = m_meal->GetSelection();
    if (index == wxNOT_FOUND)
        return;
    // The client data is the number itself in a pointer's clothing, not an address: a meal
    // numbered 2 goes in as the pointer value 2 and comes back as 2. It must not be dereferenced
    // or deleted.
    const int meal = static_cast<int>(reinterpret_cast<wxIntPtr>(m_meal->GetClientData(index)));
    // When AddRecipe returns false the dialog stays open with the meal and date as chosen.
    if (!panlark::CMealPlanCommands(m_context).AddRecipe(m_recipe, m_date->GetValue(), meal))
        return;
    SetReturnCode(wxID_OK);
    EndDialog(wxID_OK);
}
