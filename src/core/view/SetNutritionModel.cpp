/*
 * Holds the choices made while an ingredient line is linked to a food in the nutrient list. Start
 * suggests a food by searching the ingredient text for a known keyword, Measures reads that food's
 * two measure names, and Ok takes the quantity and may store a keyword for the food. A nutrient id
 * of -1 means that no food is chosen. A stored keyword reloads the shared keyword list, so the
 * next Start can find it.
 */
#include "core/view/SetNutritionModel.h"

#include "core/app/AppContext.h"
#include "core/db/ADORecordset.h"
#include "core/recipe/Amount.h"

#include <algorithm>

namespace panlark
{

CSetNutritionModel::CSetNutritionModel(CAppContext& context) : m_context(context)
{
}

const CFillRows& CSetNutritionModel::Nutrients() const
{
    return m_context.Lists().m_pNutrientCombo;
}

void CSetNutritionModel::Start()
{
    // Everything is reset first, because the early returns below must leave no choice from the
    // previous ingredient.
    m_quantity = 0.0;
    m_keywordMatched = false;
    m_nutrientId = -1;
    m_measureChoice = 1;
    const CFillRows& keywords = m_context.IngredientKeywords();
    // The first keyword in list order that occurs anywhere in the text wins, with letter case
    // counting. Empty keywords are skipped, since an empty text is contained in every string.
    const auto keyword =
        std::ranges::find_if(keywords, [&](const CFillRow& row)
                             { return !row.text.empty() && m_ingredientText.Contains(row.text); });
    if (keyword == keywords.end())
        return;
    // The entry itself names its food: another entry's food of the same keyword is never taken.
    const int nutrientId = m_context.Support().GetIntValue(
        "SELECT Nutrients.NutrientID FROM Nutrients INNER JOIN IngredientMasterTable "
        "ON Nutrients.NutrientID = IngredientMasterTable.NutrientID "
        "WHERE IngredientMasterTable.ID = ?",
        {static_cast<int>(keyword->id)});
    // A food absent from the nutrient list is not taken, and the id stays -1.
    if (std::ranges::none_of(Nutrients(), [&](const CFillRow& row) { return row.id == nutrientId; }))
        return;
    m_nutrientId = nutrientId;
    m_keywordMatched = true;
}

CMeasureNames CSetNutritionModel::Measures()
{
    CMeasureNames names;
    if (m_nutrientId == -1)
        return names;
    CADORecordset rs(&m_context.Support());
    // Without a matching row both names stay empty, just as when no food is chosen.
    if (rs.Open("SELECT GmWt_Desc1, GmWt_Desc2 FROM Nutrients WHERE NutrientID = ?", {m_nutrientId}) &&
        !rs.IsEof())
    {
        rs.GetFieldValue(0, names.first);
        rs.GetFieldValue(1, names.second);
    }
    return names;
}

bool CSetNutritionModel::Ok(bool secondMeasure, const wxString& quantity, const wxString& keyword)
{
    // Stored before the quantity is checked, so the choice is kept even when Ok returns false.
    m_measureChoice = secondMeasure ? 2 : 1;
    if (wxString(quantity).Trim(true).Trim(false).empty())
    {
        m_context.Prompt().Message("Please enter a quantity.", CUserPrompt::DefaultCaption(),
                                   CUserPrompt::Buttons::Ok, CUserPrompt::Icon::None);
        return false;
    }
    m_quantity = AmountValue(quantity);
    const wxString trimmed = wxString(keyword).Trim(true).Trim(false);
    if (!trimmed.empty() && m_nutrientId != -1)
        TrainKeyword(trimmed);
    return true;
}

void CSetNutritionModel::TrainKeyword(const wxString& keyword)
{
    // An entry of the keyword keeps its department and unit of purchase; only its food changes.
    CSupportDB& support = m_context.Support();
    wxString dept, unit;
    // If the keyword has several entries, the one with the highest ID supplies both values; if it
    // has none, they stay empty.
    CADORecordset rs(&support);
    if (rs.Open(
            "SELECT StdDeptName, UnitOfPurchase FROM IngredientMasterTable WHERE KeywordKey = foldcase(?) "
            "ORDER BY ID DESC",
            {keyword}) &&
        !rs.IsEof())
    {
        rs.GetFieldValue(0, dept);
        rs.GetFieldValue(1, unit);
    }
    rs.Close();
    // A negative result means that the entry was not stored, and the loaded keywords are then
    // kept.
    if (support.SetIngredientMasterEntry(keyword, m_nutrientId, dept, unit) >= 0)
        m_context.LoadIngredientKeywords();
}

} // namespace panlark
