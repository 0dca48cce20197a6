#pragma once

#include "core/db/ADORecordset.h"
#include "core/recipebox/RecipeDB.h"
#include "core/recipebox/SearchIndex.h"

#include <gtest/gtest.h>

#include <vector>

// Rows written straight into a box, with the ids a test wants to name.
namespace panlark::test
{

struct CRecipeRow
{
    int id = 0;
    wxString title;
    CDbValue instructions = wxString();
    int color = 0;
    bool marked = false;
    double rating = 0.0;
};

inline void AddRecipe(CRecipeDB& box, const CRecipeRow& row)
{
    ASSERT_EQ(box.Execute("INSERT INTO Recipes (RecipeID, Title, Instructions, Color, Marked, TasteRating) "
                          "VALUES (?, ?, ?, ?, ?, ?)",
                          {row.id, row.title, row.instructions, row.color, row.marked, row.rating}),
              1)
        << box.GetLastErrorText();
}

inline void AddLine(CRecipeDB& box, int lineId, int recipeId, const wxString& name,
                    const CDbValue& prepNotes = "", const wxString& textQty = "1",
                    const wxString& measure = "c")
{
    ASSERT_EQ(
        box.Execute("INSERT INTO IngredientLines (IngredientLinesID, RecipeID, LineOrder, TextQty, DblQty, "
                    "Measure, Name, PrepNotes) VALUES (?, ?, ?, ?, 1, ?, ?, ?)",
                    {lineId, recipeId, lineId, textQty, measure, name, prepNotes}),
        1)
        << box.GetLastErrorText();
}

inline void AddLink(CRecipeDB& box, int linkId, int lineId, int nutrientId = 1001)
{
    ASSERT_EQ(
        box.Execute("INSERT INTO IngredientLinesNutrients (IngredientLinesNutrientsID, IngredientLinesID, "
                    "NutrientID, BaseRecipeGramWeight) VALUES (?, ?, ?, 100)",
                    {linkId, lineId, nutrientId}),
        1)
        << box.GetLastErrorText();
}

// The ids a query gives, in its order.
inline std::vector<int> Ids(CADODatabase& box, const wxString& sql, const CDbParams& params = {})
{
    std::vector<int> ids;
    CADORecordset rs(&box);
    EXPECT_TRUE(rs.Open(sql, params)) << rs.GetLastErrorText();
    for (; !rs.IsEof(); rs.MoveNext())
        rs.GetFieldValue(0, ids.emplace_back());
    return ids;
}

// The ids the word index itself names for the text, whatever is pending: each once, whatever rows
// of earlier texts of the recipe it still holds.
inline std::vector<int> InIndex(CADODatabase& box, const wxString& text)
{
    return Ids(box, "SELECT DISTINCT rowid FROM RecipeWords WHERE RecipeWords MATCH ? ORDER BY rowid",
               {WordIndexQuery(text)});
}

} // namespace panlark::test
