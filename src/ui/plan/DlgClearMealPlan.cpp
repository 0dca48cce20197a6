/*
 * Asks for a first and a last day and passes them to CMealPlanCommands::ClearMealPlan when OK is
 * pressed. The dialog does no checking of its own: the bool that comes back decides whether it
 * closes or stays open for other dates.
 */
#include "ui/plan/DlgClearMealPlan.h"

#include "core/plan/MealPlanCommands.h"

#include <wx/button.h>
#include <wx/datectrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace
{

constexpr int kFromId = 1022;
constexpr int kToId = 1023;

} // namespace

CDlgClearMealPlan::CDlgClearMealPlan(wxWindow* parent, CAppContext& context)
    : wxDialog(parent, wxID_ANY, panlark::CMealPlanCommands::kClearCaption), m_context(context)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY, "Remove recipes from meal plan"),
             wxSizerFlags().Border(wxALL, 10));
    auto* grid = new wxFlexGridSizer(2, 6, 8);
    m_from = new wxDatePickerCtrl(this, kFromId, wxDateTime::Today(), wxDefaultPosition, wxDefaultSize,
                                  wxDP_DROPDOWN | wxDP_SHOWCENTURY);
    m_to = new wxDatePickerCtrl(this, kToId, wxDateTime::Today(), wxDefaultPosition, wxDefaultSize,
                                wxDP_DROPDOWN | wxDP_SHOWCENTURY);
    grid->Add(new wxStaticText(this, wxID_ANY, "From:"), wxSizerFlags().CentreVertical());
    grid->Add(m_from);
    grid->Add(new wxStaticText(this, wxID_ANY, "To:"), wxSizerFlags().CentreVertical());
    grid->Add(m_to);
    top->Add(grid, wxSizerFlags().Border(wxLEFT | wxRIGHT, 20));
    auto* tip = new wxStaticText(
        this, wxID_ANY,
        "Tip:  To selectively remove individual recipes, simply drag them off the meal plan.");
    tip->Wrap(260);
    top->Add(tip, wxSizerFlags().Border(wxALL, 10));
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), wxSizerFlags().Expand().Border(wxALL, 8));
    SetSizerAndFit(top);
    CentreOnParent();
    // OnOK takes the button's event without skipping it, so wxDialog's own OK handling does not
    // run. Otherwise the dialog would close even when ClearMealPlan returns false.
    Bind(wxEVT_BUTTON, &CDlgClearMealPlan::OnOK, this, wxID_OK);
}

void CDlgClearMealPlan::OnOK(wxCommandEvent&)
{
    if (!panlark::CMealPlanCommands(m_context).ClearMealPlan(m_from->GetValue(), m_to->GetValue()))
        return;
    // The return code is set apart from EndDialog, which passes it on only for a modal dialog and
    // merely hides one shown without ShowModal.
    SetReturnCode(wxID_OK);
    EndDialog(wxID_OK);
}
