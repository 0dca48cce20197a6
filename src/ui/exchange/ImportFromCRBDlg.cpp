/*
 * Shows the recipes of a source box in a virtual list and copies the ticked ones. The model holds
 * both the titles and the ticks; the list stores neither and asks for them while drawing. Ticks
 * therefore travel from the list's events to the model, and a repaint brings them back to the
 * screen. OnInitDialog has to succeed before the window is shown, since it opens the source and
 * sets the row count.
 */
#include "ui/exchange/ImportFromCRBDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace
{

// The rows come from the model as the list draws them.
class CSourceRecipeList : public wxListCtrl
{
public:
    CSourceRecipeList(wxWindow* parent, int id, const wxSize& size, CImportFromCRB& model)
        : wxListCtrl(parent, id, wxDefaultPosition, size, wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL),
          m_model(model)
    {
    }

    // An index outside the rows gives an empty text. The column is ignored, as the list has just
    // one.
    wxString OnGetItemText(long item, long) const override
    {
        const panlark::CFillRows& rows = m_model.Recipes();
        return item >= 0 && static_cast<size_t>(item) < rows.size() ? rows[static_cast<size_t>(item)].text
                                                                    : wxString();
    }
    bool OnGetItemIsChecked(long item) const override
    {
        // The sign is tested before the cast, which would turn -1 into a huge index.
        return item >= 0 && m_model.IsChecked(static_cast<size_t>(item));
    }

private:
    CImportFromCRB& m_model;
};

} // namespace

CImportFromCRBDlg::CImportFromCRBDlg(CAppContext& context, wxWindow* parent, const wxString& sourcePath)
    : wxDialog(parent, wxID_ANY, "Import Recipes", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_model(context, sourcePath)
{
    auto* intro = new wxStaticText(this, wxID_ANY, "Please select the recipes you'd like to import:");
    m_selectAll = new wxCheckBox(this, IDC_SELECT_ALL, "Select All");
    m_recipeList = new CSourceRecipeList(this, IDC_RECIPE_LIST, FromDIP(wxSize(360, 300)), m_model);
    // The rules each recipe copied passes: the duplicate test of CStoredRecipe::FindIn, after the
    // links CNutrientLinkRule leaves out.
    auto* rule = new wxStaticText(
        this, wxID_ANY,
        "Panlark will not import a recipe this recipe box already holds: one with the same title, "
        "instructions, ingredient lines, notes, tags and other texts, letter case included, the same "
        "nutrient links and picture, and every rating and time it has.  A recipe that differs in any of "
        "these is imported beside it.\n\nNutrient links come along only to foods of the USDA table that "
        "this data folder's nutrient table holds; lines linked to custom foods, or to foods it lacks, "
        "arrive unlinked, and the report counts them.");
    // Wrapped before SetSizerAndFit, so that the window is fitted to the height of the broken
    // lines.
    rule->Wrap(FromDIP(360));

    auto* buttons = new wxStdDialogButtonSizer();
    buttons->AddButton(new wxButton(this, wxID_OK, "OK"));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, "Cancel"));
    // Puts the buttons in the platform's order; without it they are not laid out.
    buttons->Realize();

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(intro, 0, wxLEFT | wxRIGHT | wxTOP, FromDIP(8));
    top->Add(m_selectAll, 0, wxLEFT | wxRIGHT | wxTOP, FromDIP(8));
    // The only row with a proportion, so the list takes the height gained when the window is
    // resized.
    top->Add(m_recipeList, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, FromDIP(8));
    top->Add(rule, 0, wxLEFT | wxRIGHT | wxTOP, FromDIP(8));
    top->Add(buttons, 0, wxEXPAND | wxALL, FromDIP(8));
    SetSizerAndFit(top);
    CentreOnParent();

    Bind(
        wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnSelectAll(); }, IDC_SELECT_ALL);
    // A virtual list keeps no check state. The event only reports the click, so the model must be
    // changed first and the row then redrawn from it.
    const auto check = [this](wxListEvent& event, bool checked)
    {
        m_model.SetChecked(static_cast<size_t>(event.GetIndex()), checked);
        m_recipeList->RefreshItem(event.GetIndex());
    };
    m_recipeList->Bind(wxEVT_LIST_ITEM_CHECKED, [check](wxListEvent& event) { check(event, true); });
    m_recipeList->Bind(wxEVT_LIST_ITEM_UNCHECKED, [check](wxListEvent& event) { check(event, false); });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
}

bool CImportFromCRBDlg::OnInitDialog()
{
    m_recipeList->EnableCheckBoxes(true);
    m_recipeList->InsertColumn(0, "Recipe", wxLIST_FORMAT_LEFT,
                               m_recipeList->GetSize().GetWidth() - FromDIP(24));
    // 0 means the box is open. On failure the rows are neither filled nor counted.
    if (m_model.OpenSourceBox(m_model.SourcePath()) != 0)
        return false;
    m_model.FillRecipeList();
    // Set after the model is filled: the count tells the list which indexes it may ask for.
    m_recipeList->SetItemCount(static_cast<long>(m_model.Recipes().size()));
    return true;
}

void CImportFromCRBDlg::OnSelectAll()
{
    // Works on the model alone, so one repaint shows the change and no check event is needed for
    // each row. Ticking single rows does not alter this box in return.
    m_model.SetAllChecked(m_selectAll->IsChecked());
    m_recipeList->Refresh();
}

void CImportFromCRBDlg::OnOK()
{
    // The copying reads from the source box, so it comes before the closing.
    m_model.CopyCheckedRecipes();
    m_model.CloseSourceBox();
    // The button's handler does not skip the event, so wxDialog's own OK handling does not run and
    // the window has to be ended here. EndModal needs a dialog shown with ShowModal.
    EndModal(wxID_OK);
}
