#include "core/db/ADORecordset.h"
#include "core/edit/IngredientGridModel.h"
#include "core/edit/RecipeEditorFixture.h"
#include "core/files/FileUtils.h"
#include "core/plan/ChecklistFixture.h"
#include "core/plan/ShoppingChecklist.h"
#include "core/plan/ShoppingListFromPlan.h"
#include "core/recipe/Amount.h"
#include "core/recipe/Recipe.h"
#include "core/recipebox/BoxTestSupport.h"
#include "core/support/MasterEntries.h"
#include "core/support/ShoppingList.h"
#include "core/support/SupportDB.h"
#include "support/ScriptedPrompt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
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

// An amount as the cook writes it, and how the list shows it at the scales 2 and 4 (and how two of
// it combine: words stay apart, every other amount adds up).
struct CWrittenAmount
{
    const char* written;
    const char* unit;
    const char* item;
    const char* atTwo;
    const char* atFour;
    bool words; // never summed
};

const std::vector<CWrittenAmount> kWrittenAmounts = {
    {"1/3", "lb", "butter", "2/3", "1 1/3", false}, // no thirds in pounds but the cook's own
    {"1/6", "c", "sugar", "1/3", "2/3", false},
    {"1/3-1/2", "c", "milk", "2/3-1", "1 1/3-2", false},
    {"about 1/2", "c", "cream", "about 1", "about 2", true},
    {"2 or 3", "", "eggs", "4 or 6", "8 or 12", true},
    {"1 (15 oz)", "can", "tomatoes", "2 (15 oz)", "4 (15 oz)", false},
};

// One way a row arrives on the list: its name, the scale it lists the amounts at, and what does it.
struct CArrival
{
    const char* name;
    double scale;
    std::function<void()> arrive;
};

} // namespace

// The shopping list in a data folder with a recipe box open, the shopping page's models, the Add to
// Shopping List dialog's and the meal plan's work.
class ShoppingListTable : public panlark::test::CChecklistTest
{
protected:
    // A recipe of the written amounts as an exchange file brings it: its numbers kept to four
    // decimals beside the texts. Its id.
    int ExchangedRecipe()
    {
        CRecipe written;
        written.Title = "Stew from a file";
        written.Instructions = "Simmer.";
        for (const CWrittenAmount& amount : kWrittenAmounts)
        {
            written.Ingredients.AddLine(false, "", amount.unit, amount.item, "", 0.0, 0, 0.0, -1, false);
            CIngredientLine& line = written.Ingredients[written.Ingredients.GetCount() - 1];
            line.TextQty = amount.written;
            line.DblQty = panlark::AmountValue(amount.written);
        }
        CRecipe read;
        EXPECT_EQ(read.FromXml(written.ToXml()), 0);
        EXPECT_EQ(read.SaveNew(context.RecipeBox()), 0);
        return read.RecipeID;
    }

    // A recipe whose amounts were typed into the recipe grid's Q cells, which keep the numbers to
    // six decimals. Its id; it is the current recipe.
    int GridTypedRecipe()
    {
        std::vector<panlark::test::CTestLine> lines;
        for (const CWrittenAmount& amount : kWrittenAmounts)
            lines.push_back({1.0, amount.unit, amount.item});
        const int id = AddRecipe("Stew typed in", lines);
        Load(id);
        panlark::test::CEditorWindowRecorder window;
        panlark::CIngredientGridModel cells(context, window);
        cells.Fill();
        for (int row = 0; row < cells.RowCount(); ++row)
            EXPECT_TRUE(cells.Commit(row, 1, "1", kWrittenAmounts[static_cast<size_t>(row)].written).stored);
        return id;
    }

    // The ways a recipe's lines arrive, each for the recipe of that id.
    std::vector<CArrival> RecipeArrivals(int recipeId)
    {
        const auto dialog = [this](const CRecipe& recipe, double scale)
        {
            checklist.AddToShoppingList(recipe, panlark::CShoppingChecklist::FillChecklist(recipe, scale),
                                        std::nullopt);
        };
        const auto planned = [this, recipeId](bool prompt, const auto& dialog)
        {
            const long entry = AddEntry(wxDateTime::Today(), 5, recipeId, "Stew", 2.0);
            fromPlan.AddEntries({entry}, prompt, dialog);
        };
        return {
            // What Add Recipe Ingredients and a recipe dropped on the list run too.
            {"the Add to Shopping List dialog", 1.0,
             [this, recipeId, dialog]
             {
                 Load(recipeId);
                 dialog(context.CurrentRecipe(), context.CurrentRecipe().ScaleMultiple);
             }},
            {"the meal plan at its scale", 2.0, [planned, dialog] { planned(false, dialog); }},
            {"the meal plan, each recipe's dialog at its scale", 2.0,
             [planned, dialog] { planned(true, dialog); }},
        };
    }

    // The ways the shopping page takes a typed amount, and a list file.
    std::vector<CArrival> TypedArrivals()
    {
        return {
            {"the shopping page's entry row", 1.0,
             [this]
             {
                 for (const CWrittenAmount& amount : kWrittenAmounts)
                     EXPECT_TRUE(page.AddItem(amount.item, amount.written, amount.unit));
             }},
            {"the shopping grid's Qty cell", 1.0,
             [this]
             {
                 for (const CWrittenAmount& amount : kWrittenAmounts)
                 {
                     ASSERT_TRUE(page.AddItem(amount.item, "1", amount.unit));
                     const int row = GridRow(amount.item, "1");
                     ASSERT_GE(row, 0);
                     EXPECT_TRUE(grid.Commit(row, 0, amount.written).stored);
                 }
             }},
            {"a list file", 1.0,
             [this]
             {
                 CShoppingList written;
                 for (const CWrittenAmount& amount : kWrittenAmounts)
                     written.AddLine(1, panlark::AmountValue(amount.written), amount.unit, amount.item, "",
                                     "", "Stew", 0, 0, "", 0, amount.written, 0);
                 // As every list file keeps the numbers: to six decimals.
                 const wxString file = written.ToFileXml();
                 ASSERT_TRUE(file.Contains("<QTYTOBUY>0.333333</QTYTOBUY>"));
                 CShoppingList read;
                 EXPECT_EQ(read.LoadFromFile(file, context.Support(), recipeBoxFolder),
                           static_cast<int>(kWrittenAmounts.size()));
             }},
        };
    }

    // The shopping grid's row of an item showing that quantity; -1 for none.
    int GridRow(const wxString& item, const wxString& quantity) const
    {
        for (int row = 0; row < grid.RowCount(); ++row)
            if (grid.CellText(row, 2) == item && grid.CellText(row, 0) == quantity)
                return row;
        return -1;
    }

    // The amounts the list shows, item by item or combined, by item.
    std::map<wxString, std::vector<wxString>> Listed(bool combined)
    {
        CShoppingList& list = context.ShoppingList();
        EXPECT_GE(combined ? context.Support().LoadConsolidatedShoppingList(list)
                           : context.Support().LoadShoppingList(list),
                  0);
        std::map<wxString, std::vector<wxString>> listed;
        for (int i = 0; i < list.GetCount(); ++i)
            listed[list.GetLine(i).ItemName].push_back(CShoppingList::ShownQuantity(list.GetLine(i)));
        return listed;
    }

    void ClearList() { ASSERT_GE(context.Support().Execute("DELETE FROM ShoppingList"), 0); }

    panlark::CShoppingChecklist checklist{context};
    panlark::CShoppingListFromPlan fromPlan{context};
};

// A recipe line's amount as written, from an exchange file or typed into the recipe grid, and an
// amount typed or read from a list file, are listed as written (at the scale they arrive at) and
// not as the number stored beside them: item by item in the grid, in the print, in the posted list,
// in a list file saved and opened again, and added up in the combined list.
TEST_F(ShoppingListTable, EveryWayInListsTheWrittenAmountEveryWayOut)
{
    std::vector<std::pair<wxString, CArrival>> arrivals;
    for (const auto& [source, id] :
         {std::pair<const char*, int>{"a recipe from an exchange file", ExchangedRecipe()},
          {"a recipe typed into the grid", GridTypedRecipe()}})
        for (CArrival& arrival : RecipeArrivals(id))
            arrivals.emplace_back(source, std::move(arrival));
    for (CArrival& arrival : TypedArrivals())
        arrivals.emplace_back("", std::move(arrival));

    for (const auto& [source, arrival] : arrivals)
    {
        SCOPED_TRACE(source + ", by " + arrival.name);
        ClearList();
        // Twice, for the combined list to add up.
        arrival.arrive();
        arrival.arrive();

        const std::map<wxString, std::vector<wxString>> listed = Listed(false);
        CShoppingList& list = context.ShoppingList();
        grid.LoadItemByItem();
        const wxString printed = list.ToHtmlTable();
        const wxString posted = list.ToWebXml();
        const wxString file = list.ToFileXml();
        const std::map<wxString, std::vector<wxString>> combined = Listed(true);
        ClearList();
        CShoppingList opened;
        ASSERT_EQ(opened.LoadFromFile(file, context.Support(), recipeBoxFolder),
                  static_cast<int>(2 * kWrittenAmounts.size()));
        const std::map<wxString, std::vector<wxString>> reopened = Listed(false);

        for (const CWrittenAmount& amount : kWrittenAmounts)
        {
            SCOPED_TRACE(wxString(amount.written) + " " + amount.unit + " " + amount.item);
            const wxString shown = arrival.scale == 1.0 ? amount.written : amount.atTwo;
            const std::vector<wxString> twice = {shown, shown};
            EXPECT_EQ(listed.at(amount.item), twice) << "the list";
            int inGrid = 0;
            for (int row = 0; row < grid.RowCount(); ++row)
                if (grid.CellText(row, 2) == amount.item)
                {
                    EXPECT_EQ(grid.CellText(row, 0), shown) << "the list's grid";
                    ++inGrid;
                }
            EXPECT_EQ(inGrid, 2);
            wxString withUnit = shown + " " + amount.unit;
            withUnit.Trim();
            EXPECT_TRUE(printed.Contains("(" + withUnit + ")")) << "the printed list";
            EXPECT_TRUE(posted.Contains("<TextAmt>" + withUnit + "</TextAmt>")) << "the posted list";
            EXPECT_EQ(reopened.at(amount.item), twice) << "the list saved and opened again";
            const wxString sum = arrival.scale == 1.0 ? amount.atTwo : amount.atFour;
            EXPECT_EQ(combined.at(amount.item), amount.words ? twice : std::vector<wxString>{sum})
                << "the combined list";
        }
    }
}

TEST_F(ShoppingListTable, ARecipeAddedAtScaleTwoDoublesItsQuantities)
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

TEST_F(ShoppingListTable, NothingIsAddedFromAMissingBoxOrRecipe)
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

TEST_F(ShoppingListTable, TickedRowsAreAddedCutToTheirWidths)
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

// A failure that makes SQLite end the list's transaction part way (here a trigger's ROLLBACK, as a
// full disk or an I/O error may) leaves no row of the recipe, and the add says none was stored.
TEST_F(ShoppingListTable, TickedRowsAfterAFailureThatEndedTheAddAreNotStoredOnTheirOwn)
{
    CListFixture f;
    ASSERT_EQ(f.support.Execute("CREATE TEMP TRIGGER refuse_milk BEFORE INSERT ON main.ShoppingList "
                                "WHEN new.ItemName = 'milk' BEGIN SELECT RAISE(ROLLBACK, 'no milk'); END"),
              1);
    const std::vector<CIngredientListRow> rows = {
        {"1", "c", "flour", "", 11, true, {}},
        {"2", "c", "milk", "", 12, true, {}},
        {"1/2", "c", "sugar", "", 13, true, {}},
    };
    EXPECT_EQ(f.support.AddCheckedLinesToShoppingList("Bread", 5, rows, "/boxes/a.crb", f.keywords), -1)
        << f.support.GetLastErrorText();
    EXPECT_TRUE(StoredRows(f.support).empty());
}

TEST_F(ShoppingListTable, EqualItemsConsolidateAndOtherUnitsOrDepartmentsDoNot)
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

// Two rows of one item and unit combine by what their amounts say: numbers and ranges add up, the
// numbers of one size in brackets add up beside that size (compared trimmed, whatever the letter
// case), and every other amount stays a line of its own.
TEST_F(ShoppingListTable, CombinedAmountsAddUpByKindAndSize)
{
    const struct
    {
        const char* first;
        const char* second;
        std::vector<wxString> combined;
    } cases[] = {
        {"1 (15 oz)", "1 (15 oz)", {"2 (15 oz)"}},
        {"1 (15 oz)", "1 1/2 (15 OZ) ", {"2 1/2 (15 oz)"}},
        {"1 (15 oz)", "1 (14 oz)", {"1 (15 oz)", "1 (14 oz)"}},
        {"1", "1 (14 oz)", {"1", "1 (14 oz)"}},
        {"1 (14 oz)", "2", {"2", "1 (14 oz)"}},
        {"1 (15 oz) tin", "1 (15 oz) tin", {"1 (15 oz) tin", "1 (15 oz) tin"}}, // more than a size
        {"1/3", "1/3", {"2/3"}},
        {"1/3-1/2", "1/6", {"1/2-2/3"}},
        {"about 1/2", "about 1/2", {"about 1/2", "about 1/2"}},
        {"2 or 3", "2 or 3", {"2 or 3", "2 or 3"}},
    };
    CListFixture f;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(wxString(c.first) + " and " + c.second);
        ASSERT_GE(f.support.Execute("DELETE FROM ShoppingList"), 0);
        int id = 0;
        for (const wxString text : {c.first, c.second})
            ASSERT_EQ(f.support.InsertShoppingListItem(++id, text, panlark::AmountValue(text), "lb",
                                                       "tomatoes", "", "Soup", 0, 0, -1, "", "Unassigned"),
                      0);
        ASSERT_GE(f.support.LoadConsolidatedShoppingList(f.list), 0);
        std::vector<wxString> combined;
        for (int i = 0; i < f.list.GetCount(); ++i)
            combined.push_back(CShoppingList::ShownQuantity(f.list.GetLine(i)));
        EXPECT_EQ(combined, c.combined);
    }
}

// A combined row carries a note only when every row it adds up has it (letter case and outer
// blanks aside): three cans of which one is diced are not six diced cans. A row of its own keeps
// its note.
TEST_F(ShoppingListTable, ACombinedRowKeepsOnlyTheNoteEveryRowHas)
{
    const struct
    {
        const char* what;
        std::vector<std::pair<const char*, const char*>> rows; // amount and note
        std::vector<wxString> combined;                        // "amount|note"
    } cases[] = {
        {"one of three noted",
         {{"2 (15 oz)", ""}, {"2 (15 oz)", "diced"}, {"2 (15 oz)", ""}},
         {"6 (15 oz)|"}},
        {"the first noted", {{"2 (15 oz)", "diced"}, {"2 (15 oz)", ""}}, {"4 (15 oz)|"}},
        {"every row noted", {{"2 (15 oz)", "diced"}, {"1 (15 oz)", " Diced "}}, {"3 (15 oz)|diced"}},
        {"two notes", {{"1", "diced"}, {"2", "crushed"}}, {"3|"}},
        {"numbers, one noted", {{"1", ""}, {"1/2", "ripe"}}, {"1 1/2|"}},
        {"numbers, both noted", {{"1", "ripe"}, {"1/2", "ripe"}}, {"1 1/2|ripe"}},
        {"one row", {{"1", "ripe"}}, {"1|ripe"}},
        // Each sum by its own rows; words stay rows of their own with their notes.
        {"sums apart",
         {{"1 (15 oz)", "diced"}, {"1 (15 oz)", "diced"}, {"1", "whole"}, {"about 2", "any"}},
         {"1|whole", "2 (15 oz)|diced", "about 2|any"}},
    };
    CListFixture f;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_GE(f.support.Execute("DELETE FROM ShoppingList"), 0);
        int id = 0;
        for (const auto& [text, note] : c.rows)
            ASSERT_EQ(f.support.InsertShoppingListItem(++id, text, panlark::AmountValue(text), "can",
                                                       "tomatoes", note, "Soup", 0, 0, -1, "",
                                                       "Canned Goods"),
                      0);
        ASSERT_GE(f.support.LoadConsolidatedShoppingList(f.list), 0);
        std::vector<wxString> combined;
        for (int i = 0; i < f.list.GetCount(); ++i)
            combined.push_back(CShoppingList::ShownQuantity(f.list.GetLine(i)) + "|" +
                               f.list.GetLine(i).Notes);
        EXPECT_EQ(combined, c.combined);
    }
}

// A row stored when "1 - 1/2" read as a range kept its first end, 1, beside that text: the list
// shows the text and buys the one and a half it says, item by item and combined; a row whose number
// the text says, or says no other way, keeps its number.
TEST_F(ShoppingListTable, RowsStoredBesideTheFirstEndOfAMixedNumberBuyWhatTheirTextSays)
{
    const struct
    {
        const char* text;
        double stored;
        const char* shown;
        double bought;
        const char* combinedWithAHalf; // the row and another of "1/2"
    } cases[] = {
        {"1 - 1/2", 1.0, "1 - 1/2", 1.5, "2"},
        {"1 -1/2", 1.0, "1 -1/2", 1.5, "2"},
        {"1-1/2", 1.0, "1-1/2", 1.5, "2"},
        {"1 - 1/2", 1.5, "1 - 1/2", 1.5, "2"},
        {"2 - 3/4", 2.0, "2 - 3/4", 2.75, "3 1/4"},
        {"1 - 2", 1.0, "1 - 2", 1.0, "1 1/2-2 1/2"}, // a range keeps its first end
        {"1/3", 1.0 / 3.0, "1/3", 1.0 / 3.0, "5/6"},
        {"1 - 1/2", 3.0, "3", 3.0, "3 1/2"}, // a number the text says no way of is the row's own
    };
    CListFixture f;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(wxString(c.text) + " beside " + wxString::FromCDouble(c.stored));
        ASSERT_GE(f.support.Execute("DELETE FROM ShoppingList"), 0);
        ASSERT_EQ(f.support.InsertShoppingListItem(1, c.text, c.stored, "c", "flour", "", "Pie", 0, 0, -1, "",
                                                   "Unassigned"),
                  0);
        ASSERT_EQ(f.support.LoadShoppingList(f.list), 1);
        EXPECT_EQ(CShoppingList::ShownQuantity(f.list.GetLine(0)), c.shown) << "the list";
        EXPECT_NEAR(f.list.GetLine(0).QtyToBuy, c.bought, 1e-9) << "the list";
        ASSERT_EQ(f.support.LoadConsolidatedShoppingList(f.list), 1);
        EXPECT_EQ(CShoppingList::ShownQuantity(f.list.GetLine(0)), c.shown) << "combined alone";
        EXPECT_NEAR(f.list.GetLine(0).QtyToBuy, c.bought, 1e-9) << "combined alone";

        ASSERT_EQ(f.support.InsertShoppingListItem(2, "1/2", 0.5, "c", "flour", "", "Bread", 0, 0, -1, "",
                                                   "Unassigned"),
                  0);
        ASSERT_EQ(f.support.LoadConsolidatedShoppingList(f.list), 1);
        EXPECT_EQ(CShoppingList::ShownQuantity(f.list.GetLine(0)), c.combinedWithAHalf) << "combined";
        EXPECT_NEAR(f.list.GetLine(0).QtyToBuy, c.bought + 0.5, 1e-9) << "combined";
    }
}

TEST_F(ShoppingListTable, UnassignedRowsShowTheirMasterEntrysDepartmentNow)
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

TEST_F(ShoppingListTable, ClearingAsksThroughThePromptFirst)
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
