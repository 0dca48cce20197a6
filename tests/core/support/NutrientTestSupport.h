#pragma once

#include "core/db/ADODatabase.h"

#include <gtest/gtest.h>
#include <wx/string.h>

#include <initializer_list>
#include <utility>

namespace panlark::test
{

// Adds a food to a support database's Nutrients table with the values named; every other column
// stays null (unknown). Its USDA number is the id written with five digits unless one is given.
inline void InsertFood(CADODatabase& support, int id, const wxString& description,
                       std::initializer_list<std::pair<const char*, double>> values = {},
                       const wxString& ndbNo = wxString())
{
    wxString columns = "NutrientID, NDB_NO, Shrt_Desc";
    wxString marks = "?, ?, ?";
    CDbParams params{id, ndbNo.empty() ? wxString::Format("%05d", id) : ndbNo, description};
    for (const auto& [column, value] : values)
    {
        columns += ", " + wxString(column);
        marks += ", ?";
        params.emplace_back(value);
    }
    ASSERT_EQ(support.Execute("INSERT INTO Nutrients (" + columns + ") VALUES (" + marks + ")", params), 1)
        << support.GetLastErrorText();
}

// Adds a recipe row to a box when it has none yet, and an ingredient line of it; with a food, the
// line is linked to it with the grams given.
inline void InsertLinkedLine(CADODatabase& box, int recipeId, int lineId, int nutrientId, double grams)
{
    ASSERT_EQ(
        box.Execute("INSERT OR IGNORE INTO Recipes (RecipeID, Title) VALUES (?, 'Test dish')", {recipeId}),
        1);
    ASSERT_EQ(box.Execute("INSERT INTO IngredientLines (IngredientLinesID, RecipeID, LineOrder, Name) "
                          "VALUES (?, ?, ?, 'ingredient')",
                          {lineId, recipeId, lineId}),
              1);
    ASSERT_EQ(box.Execute("INSERT INTO IngredientLinesNutrients (IngredientLinesID, NutrientID, "
                          "BaseRecipeGramWeight) VALUES (?, ?, ?)",
                          {lineId, nutrientId, grams}),
              1);
}

} // namespace panlark::test
