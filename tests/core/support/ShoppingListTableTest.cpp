#include "core/db/ADORecordset.h"
#include "core/files/FileUtils.h"
#include "core/recipe/Recipe.h"
#include "core/recipebox/BoxTestSupport.h"
#include "core/support/MasterEntries.h"
#include "core/support/ShoppingList.h"
#include "core/support/SupportDB.h"
#include "support/ScriptedPrompt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace shopping_list_table_test
{

using panlark::CFillRows;
using panlark::CIngredientListRow;
using panlark::test::AddMasterEntries;
using panlark::test::CScratchBox;
using panlark::test::CScratchSupport;
using panlark::test::CScriptedPrompt;

namespace
{

const wxString kLongName = "sugar cubes in a very long ingredient name of sixty chars ok";

// A support database with a few master entries and their longest-first keyword list.
struct CListFixture
{
    CScratchSupport scratch;
    CSupportDB& support = scratch.support;
    CFillRows keywords;
    CShoppingList list;

    CListFixture()
    {
        AddMasterEntries(support, {{1, "sugar", "Baking"},
                                   {2, "brown sugar", "Baking aisle"},
                                   {3, "flour", nullptr},
                                   {4, "milk", "Dairy"}});
        support.LoadIngredientKeywords(keywords);
    }

    void AddRow(int id, double qty, const char* unit, const char* item, const char* dept, int masterId = -1)
    {
        ASSERT_EQ(
            support.InsertShoppingListItem(id, "", qty, unit, item, "", "Pie", 0, 0, masterId, "", dept), 0);
    }
};

// One recipe with a heading, three lines and a line whose name and unit are longer than the
// shopping list keeps from its other writers.
int SaveSampleRecipe(CRecipeDB& box)
{
    CRecipe recipe;
    recipe.Title = "Nan's \"best\" muffins";
    recipe.Instructions = "Mix and bake.";
    recipe.Ingredients.AddLine(true, "", "", "For the batter", "", 0.0, 0, 0.0, -1, false);
    recipe.Ingredients.AddLine(false, "", "c", "  flour ", "sifted", 1.5, 0, 0.0, -1, false);
    recipe.Ingredients.AddLine(false, "", "c", "dark brown sugar", "packed", 0.75, 0, 0.0, -1, false);
    recipe.Ingredients.AddLine(false, "", "c", "Milk", "", 1.0 / 3.0, 0, 0.0, -1, false);
    recipe.Ingredients.AddLine(false, "", "heaping tbsp", "placeholder", "", 0.5, 0, 0.0, -1, false);
    EXPECT_EQ(recipe.SaveNew(box), 0) << box.GetLastErrorText();
    EXPECT_EQ(box.Execute("UPDATE IngredientLines SET Name = ? WHERE Name = 'placeholder'", {kLongName}), 1);
    return recipe.RecipeID;
}

struct CStoredRow
{
    wxString textQty;
    double qty;
    wxString unit, item, notes, title;
    int lineId, recipeId, masterId;
    wxString boxFile, dept;
};

std::vector<CStoredRow> StoredRows(CSupportDB& support)
{
    std::vector<CStoredRow> rows;
    CADORecordset rs(&support);
    EXPECT_TRUE(rs.Open(
        "SELECT TextQty, QtyToBuy, UnitOfMeasure, ItemName, Notes, RecipeTitle, IngredientLineID, "
        "RecipeID, IngredientMasterID, CookbookFile, Dept FROM ShoppingList ORDER BY ShoppingListID"));
    for (rs.MoveFirst(); !rs.IsEof(); rs.MoveNext())
    {
        CStoredRow& row = rows.emplace_back();
        rs.GetFieldValue(0, row.textQty);
        rs.GetFieldValue(1, row.qty);
        rs.GetFieldValue(2, row.unit);
        rs.GetFieldValue(3, row.item);
        rs.GetFieldValue(4, row.notes);
        rs.GetFieldValue(5, row.title);
        rs.GetFieldValue(6, row.lineId);
        rs.GetFieldValue(7, row.recipeId);
        rs.GetFieldValue(8, row.masterId);
        rs.GetFieldValue(9, row.boxFile);
        rs.GetFieldValue(10, row.dept);
    }
    return rows;
}

} // namespace

TEST(ShoppingListTable, ARecipeAddedAtScaleTwoDoublesItsQuantities)
{
    CListFixture f;
    CScratchBox box;
    const int recipeId = SaveSampleRecipe(box.box);
    EXPECT_EQ(f.support.AddRecipeToShoppingList(recipeId, box.path, 2.0, f.keywords), 0);

    const std::vector<CStoredRow> rows = StoredRows(f.support);
    ASSERT_EQ(rows.size(), 5u);
    const struct
    {
        const char* textQty;
        double qty;
        const char* unit;
        wxString item;
        int masterId;
        const char* dept;
    } expected[] = {
        {"", 0.0, "", "For the batter", -1, "Unassigned"}, // headings go on like any line
        {"3", 3.0, "c", "flour", 3, ""},
        {"1 1/2", 1.5, "c", "dark brown sugar", 2, "Baking aisle"},
        {"2/3", 2.0 / 3.0, "c", "Milk", 4, "Dairy"},
        {"1", 1.0, "heaping tb", kLongName, 1, "Baking"}, // the unit cut to 10, the name kept whole
    };
    for (size_t i = 0; i < rows.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].textQty, expected[i].textQty);
        EXPECT_NEAR(rows[i].qty, expected[i].qty, 1e-9);
        EXPECT_EQ(rows[i].unit, expected[i].unit);
        EXPECT_EQ(rows[i].item, expected[i].item);
        EXPECT_EQ(rows[i].masterId, expected[i].masterId);
        EXPECT_EQ(rows[i].dept, expected[i].dept);
        EXPECT_EQ(rows[i].title, "Nan's \"best\" muffins");
        EXPECT_EQ(rows[i].recipeId, recipeId);
        EXPECT_EQ(rows[i].boxFile, box.path);
        EXPECT_GT(rows[i].lineId, 0);
    }
    EXPECT_EQ(rows[1].notes, "sifted");

    // A scale of 0 adds the recipe as it is.
    EXPECT_EQ(f.support.AddRecipeToShoppingList(recipeId, box.path, 0.0, f.keywords), 0);
    const std::vector<CStoredRow> again = StoredRows(f.support);
    ASSERT_EQ(again.size(), 10u);
    EXPECT_EQ(again[6].textQty, "1 1/2");
    EXPECT_EQ(again[8].textQty, "1/3");
}

TEST(ShoppingListTable, NothingIsAddedFromAMissingBoxOrRecipe)
{
    CListFixture f;
    CScratchBox box;
    SaveSampleRecipe(box.box);
    EXPECT_EQ(f.support.AddRecipeToShoppingList(999, box.path, 1.0, f.keywords), -1);
    const wxString missing = box.dir.File("gone.crb");
    EXPECT_EQ(f.support.AddRecipeToShoppingList(1, missing, 1.0, f.keywords), -1);
    EXPECT_FALSE(FileExists(missing)); // never made by trying to open it
    EXPECT_TRUE(StoredRows(f.support).empty());
}

TEST(ShoppingListTable, TickedRowsAreAddedCutToTheirWidths)
{
    CListFixture f;
    const std::vector<CIngredientListRow> rows = {
        {"1 1/2", "c", "flour", "sifted", 11, true, {}},
        {"2", "c", "milk", "", 12, false, {}},
        {"3/4", "tablespoons", "  " + kLongName, wxString('n', 70), 13, true, {}},
    };
    EXPECT_EQ(f.support.AddCheckedLinesToShoppingList("Bread", 5, rows, "/boxes/a.crb", f.keywords), 0);
    const std::vector<CStoredRow> stored = StoredRows(f.support);
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].textQty, "1 1/2");
    EXPECT_DOUBLE_EQ(stored[0].qty, 1.5);
    EXPECT_EQ(stored[0].lineId, 11);
    EXPECT_EQ(stored[0].masterId, 3);
    EXPECT_EQ(stored[0].boxFile, "/boxes/a.crb");
    EXPECT_EQ(stored[1].unit, "tablespoon");
    EXPECT_EQ(stored[1].item, ("  " + kLongName).Left(50).Trim(false));
    EXPECT_EQ(stored[1].notes.length(), 64u);
    EXPECT_EQ(stored[1].title, "Bread");
    EXPECT_EQ(stored[1].recipeId, 5);
}

TEST(ShoppingListTable, EqualItemsConsolidateAndOtherUnitsOrDepartmentsDoNot)
{
    CListFixture f;
    f.AddRow(1, 1.0, "c", "flour", "Baking");
    f.AddRow(2, 0.5, "C", "Flour", "baking"); // the database compares without letter case
    f.AddRow(3, 2.0, "c", "flour", "Bulk");
    f.AddRow(4, 3.0, "tbsp", "flour", "Baking");

    EXPECT_EQ(f.support.LoadShoppingList(f.list), 4);
    EXPECT_EQ(f.list.GetCount(), 4);

    EXPECT_EQ(f.support.LoadConsolidatedShoppingList(f.list), 3);
    ASSERT_EQ(f.list.GetCount(), 3);
    std::vector<std::pair<wxString, double>> lines;
    for (int i = 0; i < f.list.GetCount(); ++i)
    {
        const CShoppingListLine& line = f.list.GetLine(i);
        lines.emplace_back(line.UnitOfMeasure.Lower() + " " + line.Dept.Lower(), line.QtyToBuy);
        EXPECT_EQ(line.ShoppingListID, -1);
        EXPECT_EQ(line.RecipeTitle, "");
    }
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<std::pair<wxString, double>>{
                         {"c baking", 1.5}, {"c bulk", 2.0}, {"tbsp baking", 3.0}}));
}

TEST(ShoppingListTable, UnassignedRowsShowTheirMasterEntrysDepartmentNow)
{
    CListFixture f;
    f.AddRow(1, 1.0, "", "milk", "Unassigned", 4);     // the entry has a department by now
    f.AddRow(2, 1.0, "", "sugar", "My aisle", 1);      // its own department stays
    f.AddRow(3, 1.0, "", "saffron", "Unassigned", -1); // no entry: no department
    f.AddRow(4, 1.0, "", "flour", "Unassigned", 3);    // an entry without one: none either

    EXPECT_EQ(f.support.LoadShoppingList(f.list), 4);
    std::map<int, std::pair<wxString, int>> byId;
    for (int i = 0; i < f.list.GetCount(); ++i)
        byId[f.list.GetLine(i).ShoppingListID] = {f.list.GetLine(i).Dept,
                                                  f.list.GetLine(i).IngredientMasterID};
    EXPECT_EQ(byId[1], (std::pair<wxString, int>{"Dairy", 4}));
    EXPECT_EQ(byId[2], (std::pair<wxString, int>{"My aisle", 1}));
    EXPECT_EQ(byId[3], (std::pair<wxString, int>{"", 0}));
    EXPECT_EQ(byId[4], (std::pair<wxString, int>{"", 3}));
}

TEST(ShoppingListTable, ClearingAsksThroughThePromptFirst)
{
    CListFixture f;
    CScriptedPrompt prompt;
    // An empty list object asks nothing and deletes nothing, even with rows in the table.
    f.AddRow(1, 1.0, "c", "flour", "Baking");
    f.AddRow(2, 2.0, "c", "milk", "Dairy");
    EXPECT_EQ(f.support.ClearShoppingList(f.list, prompt), 0);
    EXPECT_EQ(f.support.GetIntValue("SELECT count(*) FROM ShoppingList"), 2);

    ASSERT_EQ(f.support.LoadShoppingList(f.list), 2);
    prompt.ExpectMessage(CUserPrompt::Answer::Cancel);
    EXPECT_EQ(f.support.ClearShoppingList(f.list, prompt), 0);
    EXPECT_EQ(f.list.GetCount(), 2);
    EXPECT_EQ(f.support.GetIntValue("SELECT count(*) FROM ShoppingList"), 2);

    prompt.ExpectMessage(CUserPrompt::Answer::Ok);
    EXPECT_EQ(f.support.ClearShoppingList(f.list, prompt), 0);
    EXPECT_EQ(f.list.GetCount(), 0);
    EXPECT_EQ(f.support.GetIntValue("SELECT count(*) FROM ShoppingList"), 0);

    ASSERT_EQ(prompt.AllShown().size(), 2u);
    const CScriptedPrompt::Shown& shown = prompt.AllShown()[1];
    EXPECT_EQ(shown.text, "Your current shopping list has 2 items.  Are you sure you want to clear it?");
    EXPECT_EQ(shown.caption, "Clear Shopping List");
    EXPECT_EQ(shown.buttons, CUserPrompt::Buttons::OkCancel);
}

} // namespace shopping_list_table_test
