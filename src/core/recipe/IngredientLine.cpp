/*
 * Carries one ingredient line's own work: linking its stored row to a food, making its scaled
 * text, taking over a written amount and testing a measure against the list. Only the link touches
 * the box; the other methods work in memory.
 */
#include "core/recipe/IngredientLine.h"

#include "core/db/DbTransaction.h"
#include "core/recipe/DecimalText.h"
#include "core/recipe/ScaledQuantity.h"
#include "core/recipebox/RecipeDB.h"
#include "core/support/SupportDB.h"

int CIngredientLine::SaveNutrientLink(CRecipeDB& box, int nutrientId, double gramWeight) const
{
    CDbTransaction transaction(box);
    if (!transaction.IsActive() ||
        box.Execute("DELETE FROM IngredientLinesNutrients WHERE IngredientLinesID = ?",
                    {IngredientLinesID}) != 1)
        return -1;
    // Read after the delete, so a removed link's id can come back: if link 12 was the highest and
    // goes, the new one is 12 again.
    const long maxId = CSupportDB::GetMaxId(box, "IngredientLinesNutrients", "IngredientLinesNutrientsID");
    if (maxId < 0)
        return -1;
    if (box.Execute("INSERT INTO IngredientLinesNutrients (IngredientLinesNutrientsID, IngredientLinesID, "
                    "NutrientID, BaseRecipeGramWeight) VALUES (?, ?, ?, ?)",
                    {maxId + 1, IngredientLinesID, nutrientId, StoredGramWeight(gramWeight)}) != 1)
        return -1;
    return transaction.Commit() ? 0 : -1;
}

// Goes through text and back, so 1.23456789 is stored as 1.234568; a weight of 0 stays 0, not
// null.
CDbValue CIngredientLine::StoredGramWeight(double gramWeight)
{
    // Grams with six decimals, as the weight has always been stored.
    return gramWeight < 0.0
               ? CDbValue(nullptr)
               : CDbValue(panlark::ReadDecimal(panlark::FormatFixed(gramWeight, 6).utf8_string()));
}

int CIngredientLine::SetScaledQtyText(double factor)
{
    ScaledQtyText = panlark::ScaledAmountText(*this, factor);
    return 0;
}

void CIngredientLine::KeepWrittenAmount(const panlark::CAmount& amount)
{
    if (amount.KeepsItsText())
    {
        TextQty = amount.Text();
        DblQty = amount.Value();
    }
}

bool CIngredientLine::IsKnownMeasure(const wxString& measure, const panlark::CFillRows& measures)
{
    wxString bare = measure;
    bare.Trim(true).Trim(false);
    bare.Replace(".", "");
    bare.Replace("'", "");
    // Tested after the stripping, because "." becomes empty only there.
    if (bare.empty())
        return false;
    for (const panlark::CFillRow& entry : measures)
        if (entry.text.CmpNoCase(bare) == 0)
            return true;
    return false;
}
