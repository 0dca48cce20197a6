#pragma once

#include "core/boxes/DataFolderFixture.h"
#include "core/plan/ShoppingGridModel.h"
#include "core/plan/ShoppingPageModel.h"
#include "core/support/MasterEntries.h"

#include <vector>

namespace panlark::test
{

// A data folder whose support database knows a few ingredient keywords (ids 1 to 6), with the
// shopping page's models on its context. The list starts empty.
class CShoppingTest : public CDataFolderTest
{
protected:
    CShoppingTest()
    {
        AddMasterEntries(context.Support(), {{1, "sugar", "Baking"},
                                             {2, "brown sugar", "Baking aisle"},
                                             {3, "butter", "Dairy"},
                                             {4, "peanut butter", "Spreads"},
                                             {5, "abc", "Aisle 5"},
                                             {6, "50 g chocolate", "Sweets"}});
        context.LoadIngredientKeywords();
    }

    // A row as a recipe puts it on the list.
    void AddRow(int id, double qty, const char* unit, const char* item, const char* dept,
                const char* title = "Pie", int recipeId = 1, const wxString& box = wxString())
    {
        ASSERT_EQ(context.Support().InsertShoppingListItem(id, "", qty, unit, item, "", title, 0, recipeId,
                                                           -1, box, dept),
                  0);
    }

    // The support database's rows of a query, each row's columns joined by "|".
    std::vector<wxString> Query(const char* sql, const CDbParams& params = {})
    {
        return panlark::test::Rows(context.Support(), sql, params);
    }
    // The table by id: id, quantity, text quantity, unit, item, notes, department, master id.
    std::vector<wxString> Table()
    {
        return Query("SELECT ShoppingListID, QtyToBuy, TextQty, UnitOfMeasure, ItemName, Notes, Dept, "
                     "IngredientMasterID FROM ShoppingList ORDER BY ShoppingListID");
    }
    // The department the ingredient master gives a keyword ("(none)" when it has no entry).
    wxString MasterDept(const char* keyword)
    {
        const auto rows =
            Query("SELECT StdDeptName FROM IngredientMasterTable WHERE KeywordText = ?", {keyword});
        return rows.empty() ? wxString("(none)") : rows.front();
    }
    // The grid's rows as "qty|unit|item|notes|dept".
    std::vector<wxString> GridTexts() const
    {
        std::vector<wxString> rows;
        for (int row = 0; row < grid.RowCount(); ++row)
        {
            wxString text;
            for (int col = 0; col < kShoppingGridColumnCount; ++col)
                text += (col ? "|" : "") + grid.CellText(row, col);
            rows.push_back(text);
        }
        return rows;
    }

    CShoppingGridModel grid{context};
    CShoppingPageModel page{context, grid};
};

} // namespace panlark::test
