#pragma once

#include "core/support/FillRow.h"

#include <wx/string.h>

class CAppContext;

namespace panlark
{

// The names of a food's two household measures ("Measure A" and "Measure B").
struct CMeasureNames
{
    wxString first;  // GmWt_Desc1
    wxString second; // GmWt_Desc2
};

// The Set Nutrition Information dialog without its window: which food an ingredient text matches,
// which of the food's two measures its quantity is in, and how many. The caller gives the text
// before Start and reads the answers after a successful Ok. A text that holds no known keyword
// lets the user teach one for the chosen food.
class CSetNutritionModel
{
public:
    explicit CSetNutritionModel(CAppContext& context);

    // A value the caller keeps with the dialog; the dialog does not read it.
    void SetContextValue(int value) { m_contextValue = value; }
    int GetContextValue() const { return m_contextValue; }
    void SetIngredientText(const wxString& text) { m_ingredientText = text; }
    const wxString& GetIngredientText() const { return m_ingredientText; }

    // Resets the answers and preselects the food of the first keyword of the context's list
    // (longest first) that the text holds, letter case as written. A keyword whose entry names no
    // food of the list matches nothing: the user is then offered to teach one.
    void Start();
    // Every food by description, its NutrientID the item data (the context's list).
    const CFillRows& Nutrients() const;
    bool KeywordMatched() const { return m_keywordMatched; }

    // The food chosen (-1: none) and its two measure names.
    void ChooseNutrient(int nutrientId) { m_nutrientId = nutrientId; }
    int GetNutrientId() const { return m_nutrientId; }
    CMeasureNames Measures();

    // OK: the measure (second: "Measure B"), the quantity read as an ingredient line's amount is
    // ("1 1/2", "1-1/2" and "1,5" are 1.5, a range its first end, text that is no number 0) and, when a
    // keyword is given and a food chosen, the keyword stored for that food (only that keyword's entry is
    // replaced) and the keywords read again. False, with "Please enter a quantity.", when the quantity is
    // blank: the dialog stays open.
    bool Ok(bool secondMeasure, const wxString& quantity, const wxString& keyword);

    double GetQuantity() const { return m_quantity; }
    // 1 for the first measure, 2 for the second.
    int GetMeasureChoice() const { return m_measureChoice; }

private:
    void TrainKeyword(const wxString& keyword);

    CAppContext& m_context;
    int m_contextValue = 0;
    wxString m_ingredientText;
    double m_quantity = 0.0;
    int m_nutrientId = -1;
    int m_measureChoice = 1;
    bool m_keywordMatched = false;
};

} // namespace panlark
