/*
 * Shows a recipe's nutrition figures for a chosen serving size, with a weight line and a log
 * below. SetRecipe fills the title and the serving list; ShowNutrition then reads the selected
 * serving and writes the value boxes, so SetRecipe belongs before it. Choosing another serving
 * only shows the figures again, while the Analyze button has the recipe box compute them anew.
 * Both handlers work on the context's current recipe, as the page keeps no recipe of its own.
 */
#include "ui/view/RecipeTabNutrition.h"

#include "core/app/AppContext.h"
#include "core/recipe/DecimalText.h"
#include "core/recipe/Recipe.h"
#include "ui/app/LarderonDlg.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace
{

// The value boxes' labels, in the order of panlark::NutritionFigure.
const char* const kFigureLabels[panlark::kFigureCount] = {
    "Calories..........", "Calories from Fat",      "Total Fat........", "Saturated Fat (g)",
    "Polyunsat Fat (g)",  "Mono Fat (g)",           "Cholesterol (mg)",  "Sodium (mg)",
    "Potassium (mg)",     "Total Carbs (g)....",    "Dietary Fiber (g)", "Sugars (g)",
    "Other Carb (g)",     "Protein (g)...........",
};

// The boxes of the left column; the rest go to the right one.
constexpr int kLeftColumnFigures = 7;

} // namespace

CRecipeTabNutrition::CRecipeTabNutrition(wxWindow* parent, CLarderonDlg& owner)
    : wxPanel(parent, wxID_ANY), m_owner(owner)
{
    SetName("Nutrition");
    CreateControls();
}

void CRecipeTabNutrition::CreateControls()
{
    m_title = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                               wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
    m_title->SetFont(GetFont().Bold().Larger());
    // With wxCB_SORT an entry's position says nothing about its meaning, so the choice is carried
    // in each entry's client data.
    m_cboServing = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxCB_SORT);
    m_btnAnalyze = new wxButton(this, wxID_ANY, "Analyze");
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(new wxStaticText(this, wxID_ANY, "Size"), wxSizerFlags().CentreVertical().Border(wxRIGHT, 4));
    top->Add(m_cboServing, wxSizerFlags().CentreVertical());
    top->AddStretchSpacer();
    top->Add(m_btnAnalyze, wxSizerFlags().CentreVertical());

    // Each grid row holds two pairs of label and value box. Columns 1 and 3 are the value boxes,
    // and they share the spare width.
    auto* grid = new wxFlexGridSizer(2 * 2, wxSize(6, 4));
    grid->AddGrowableCol(1);
    grid->AddGrowableCol(3);
    // Row r holds figure r on the left and figure r + 7 on the right.
    for (int row = 0; row < kLeftColumnFigures; ++row)
        for (int figure : {row, row + kLeftColumnFigures})
        {
            // Boxes are created row by row but stored by figure number: row 0 makes figures 0 and
            // 7, row 6 makes 6 and 13. ShowNutrition writes to every index below kFigureCount, so
            // that count has to stay at twice kLeftColumnFigures for each box to exist.
            m_values[figure] = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(90, -1),
                                              wxTE_READONLY | wxTE_RIGHT);
            grid->Add(new wxStaticText(this, wxID_ANY, kFigureLabels[figure]),
                      wxSizerFlags().CentreVertical());
            grid->Add(m_values[figure], wxSizerFlags().Expand());
        }

    m_weight = new wxStaticText(this, wxID_ANY, wxString());
    auto* weight = new wxBoxSizer(wxHORIZONTAL);
    weight->Add(new wxStaticText(this, wxID_ANY, "total grams in recipe:"),
                wxSizerFlags().Border(wxRIGHT, 4));
    weight->Add(m_weight, wxSizerFlags(1));
    m_log = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(-1, 80),
                           wxTE_MULTILINE | wxTE_READONLY);

    auto* page = new wxBoxSizer(wxVERTICAL);
    page->Add(m_title, wxSizerFlags().Expand().Border(wxALL, 6));
    page->Add(top, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxBOTTOM, 6));
    page->Add(grid, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxBOTTOM, 6));
    page->Add(weight, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxBOTTOM, 6));
    page->Add(m_log, wxSizerFlags(1).Expand().Border(wxLEFT | wxRIGHT | wxBOTTOM, 6));
    SetSizer(page);

    m_btnAnalyze->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAnalyze(); });
    m_cboServing->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnServingChoice(); });
}

// Leaves the value boxes as they were. Selecting an entry from code sends no wxEVT_CHOICE, so the
// caller has to follow with ShowNutrition to bring the figures into line. An earlier choice of
// serving is not carried over, since the list is emptied and per serving is selected again.
void CRecipeTabNutrition::SetRecipe(const CRecipe& recipe)
{
    m_title->SetLabelText(recipe.Title);
    m_cboServing->Clear();
    for (const panlark::CServingChoiceEntry& entry : panlark::ServingChoices(recipe))
    {
        // The list sorts its entries: each keeps what it stands for beside it.
        const int index = m_cboServing->Append(entry.text);
        // Append returns the place after sorting: an entry added third may land at 0, and its data
        // has to go there. The pointer is only the enum's number in disguise, which is why it is
        // stored as untyped client data, which wxWidgets does not delete.
        m_cboServing->SetClientData(static_cast<unsigned>(index),
                                    reinterpret_cast<void*>(static_cast<intptr_t>(entry.choice)));
    }
    // One serving is chosen wherever the sorting put it.
    for (unsigned i = 0; i < m_cboServing->GetCount(); ++i)
        if (reinterpret_cast<intptr_t>(m_cboServing->GetClientData(i)) ==
            static_cast<intptr_t>(panlark::ServingChoice::PerServing))
            m_cboServing->SetSelection(static_cast<int>(i));
}

panlark::ServingChoice CRecipeTabNutrition::GetServingChoice() const
{
    const int selection = m_cboServing->GetSelection();
    // Nothing is selected before the first SetRecipe, or when the recipe's choices include no
    // per-serving entry.
    if (selection == wxNOT_FOUND)
        return panlark::ServingChoice::None;
    return static_cast<panlark::ServingChoice>(
        reinterpret_cast<intptr_t>(m_cboServing->GetClientData(static_cast<unsigned>(selection))));
}

void CRecipeTabNutrition::ShowNutrition(const CRecipe& recipe)
{
    // The figures are worked out for the serving selected at this moment, so a change of selection
    // only needs another call.
    const auto figures = panlark::NutritionFigures(recipe, GetServingChoice());
    for (int figure = 0; figure < panlark::kFigureCount; ++figure)
        m_values[figure]->ChangeValue(figures[figure]);
    SetLog(recipe.NutritionLog);
}

void CRecipeTabNutrition::SetWeightLine(const wxString& text)
{
    m_weight->SetLabelText(text);
}

void CRecipeTabNutrition::SetLog(const wxString& text)
{
    m_log->ChangeValue(text);
}

wxString CRecipeTabNutrition::FormatRounded(double value)
{
    return panlark::FormatFixed(value, 0);
}

void CRecipeTabNutrition::OnAnalyze()
{
    CAppContext& context = m_owner.GetContext();
    // A reference and not a copy: what the computation stores in the recipe is then seen by
    // whatever reads the current recipe, such as OnServingChoice.
    CRecipe& recipe = context.CurrentRecipe();
    context.RecipeBox().ComputeNutrition(recipe, context.Support());
    // The value boxes are not written here; the main window is handed the recipe once the
    // computation is done.
    m_owner.ShowNutritionWeightLine(recipe);
}

void CRecipeTabNutrition::OnServingChoice()
{
    ShowNutrition(m_owner.GetContext().CurrentRecipe());
}

void CRecipeTabNutrition::AddNutrientRow(const wxString& name, double amount, double servings,
                                         double dailyValue)
{
    // The nutrient list is optional, and without one the row is dropped silently.
    if (!m_pNutrientList)
        return;
    const auto texts = panlark::NutrientRowTexts(name, amount, servings, dailyValue);
    // InsertItem adds the row at the end and sets column 0 only, so the remaining texts go in one
    // by one at the index it returns. Four texts, for example, would fill columns 1 to 3 in the
    // loop. The list needs its columns set up beforehand.
    const long row = m_pNutrientList->InsertItem(m_pNutrientList->GetItemCount(), texts[0]);
    for (int column = 1; column < static_cast<int>(texts.size()); ++column)
        m_pNutrientList->SetItem(row, column, texts[static_cast<size_t>(column)]);
}
