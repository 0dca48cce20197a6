/*
 * Asks for up to three ingredients and starts a search for them, either on the recipe web site or
 * in the current recipe box. The constructor builds the form; OnOK turns the three texts into
 * search criteria, gives them to the main window and then closes the dialog.
 */
#include "ui/view/IngredientWizardDlg.h"

#include "core/app/AppContext.h"
#include "core/view/SpareSearch.h"
#include "ui/app/LarderonDlg.h"
#include "ui/controls/FormRows.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace
{

// Ids, labels and m_ingredients share one index: entry 0 of each belongs to the first ingredient,
// so the arrays must keep the same order and length.
constexpr int kIngredientIds[3] = {1017, 1177, 1018};
constexpr const char* kIngredientLabels[3] = {"First ingredient:", "Second ingredient:", "Third ingredient:"};
constexpr int kWebSiteId = 1023;
constexpr int kRecipeBoxId = 1024;

} // namespace

CIngredientWizardDlg::CIngredientWizardDlg(wxWindow* parent, CLarderonDlg& owner)
    : wxDialog(parent, wxID_ANY, kCaption), m_owner(owner)
{
    auto* text = new wxStaticText(this, wxID_ANY, kText);
    text->Wrap(FromDIP(320));
    auto* fields = new wxFlexGridSizer(2, 4, 6);
    fields->AddGrowableCol(1);
    for (int i = 0; i < 3; ++i)
    {
        fields->Add(new wxStaticText(this, wxID_ANY, kIngredientLabels[i]), wxSizerFlags().CentreVertical());
        m_ingredients[i] = new wxTextCtrl(this, kIngredientIds[i]);
        fields->Add(m_ingredients[i], wxSizerFlags().Expand());
    }
    auto* search = new wxStaticBoxSizer(wxVERTICAL, this, "Search");
    wxSizer* searchContents = panlark::BoxContents(search);
    m_webSite =
        new wxRadioButton(search->GetStaticBox(), kWebSiteId, owner.GetContext().Settings().Site().name,
                          wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_recipeBox = new wxRadioButton(search->GetStaticBox(), kRecipeBoxId, "Current Recipe Box");
    searchContents->Add(m_webSite, wxSizerFlags().Border(wxALL, 3));
    searchContents->Add(m_recipeBox, wxSizerFlags().Border(wxALL, 3));
    // The web site is the search offered first.
    m_webSite->SetValue(true);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(text, wxSizerFlags().Border(wxALL, 8));
    sizer->Add(fields, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT, 8));
    sizer->Add(search, wxSizerFlags().Expand().Border(wxALL, 8));
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), wxSizerFlags().Expand().Border(wxALL, 8));
    SetSizerAndFit(sizer);
    CentreOnParent();

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
}

// Replaces wxDialog's own OK handling, as the event is not skipped; Cancel keeps the default. The
// three texts are passed on as typed, empty ones included. EndModal requires that the dialog was
// opened with ShowModal, and it comes last, so the dialog is still open while the search is
// started.
void CIngredientWizardDlg::OnOK()
{
    const panlark::CSearchCriteria criteria = panlark::LeftoverCriteria(
        m_ingredients[0]->GetValue(), m_ingredients[1]->GetValue(), m_ingredients[2]->GetValue());
    if (m_recipeBox->GetValue())
        m_owner.FindRecipes(criteria);
    else
        m_owner.FindRecipesByIngredientText(criteria);
    EndModal(wxID_OK);
}
