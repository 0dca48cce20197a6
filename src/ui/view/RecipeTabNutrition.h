#pragma once

#include "core/view/NutritionFigures.h"

#include <wx/panel.h>

#include <array>

class CLarderonDlg;
class CRecipe;
class wxButton;
class wxChoice;
class wxListCtrl;
class wxStaticText;
class wxTextCtrl;

// The Nutrition tab: the current recipe's nutrition totals for one serving or the whole recipe,
// the boxes with a daily value led by its percent ("15%/300"), the grams of the linked lines, and
// the nutrition log (the lines without nutrient data). It shows, it does not edit: "Analyze"
// computes the totals again from the recipe's linked lines.
class CRecipeTabNutrition : public wxPanel
{
public:
    CRecipeTabNutrition(wxWindow* parent, CLarderonDlg& owner);

    // What showing a recipe writes here: its title and the two serving choices, one serving chosen.
    void SetRecipe(const CRecipe& recipe);
    // Fills every value box and the log from the recipe's totals, for the serving choice.
    void ShowNutrition(const CRecipe& recipe);
    // The grams line beside "total grams in recipe:".
    void SetWeightLine(const wxString& text);
    // The nutrition log box.
    void SetLog(const wxString& text);
    // A number as the boxes show it: whole, "%.0f".
    static wxString FormatRounded(double value);

    // "Analyze": the totals computed again and shown with the weight line.
    void OnAnalyze();
    // Another serving choice: the current recipe shown for it.
    void OnServingChoice();
    // Appends a row to the page's nutrient list; the page has none, so nothing is shown.
    void AddNutrientRow(const wxString& name, double amount, double servings, double dailyValue);

    // What the serving choice's selection stands for (None when nothing is chosen).
    panlark::ServingChoice GetServingChoice() const;
    wxChoice* GetServingBox() const { return m_cboServing; }
    wxTextCtrl* GetValueBox(panlark::NutritionFigure figure) const { return m_values[figure]; }
    wxTextCtrl* GetLogBox() const { return m_log; }
    wxStaticText* GetWeightLabel() const { return m_weight; }
    wxStaticText* GetTitleLabel() const { return m_title; }
    wxButton* GetAnalyzeButton() const { return m_btnAnalyze; }

private:
    void CreateControls();

    CLarderonDlg& m_owner;
    wxStaticText* m_title = nullptr;
    wxChoice* m_cboServing = nullptr;
    std::array<wxTextCtrl*, panlark::kFigureCount> m_values{};
    wxTextCtrl* m_log = nullptr;
    wxStaticText* m_weight = nullptr;
    wxButton* m_btnAnalyze = nullptr;
    // The five-column nutrient list AddNutrientRow writes to; no list of the page is one.
    wxListCtrl* m_pNutrientList = nullptr;
};
