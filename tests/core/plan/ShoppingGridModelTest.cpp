/*
 * Edits, navigates and deletes rows of the shopping grid and checks the outcome both in the
 * ShoppingList table, read back with SQL, and in the text the cells show. The fixture fills the
 * table first and loads the grid after it, and the tests then address a row by its table id, so
 * that none depends on where the grid sorts it. Department edits reach further, into the
 * ingredient master, whose entries are read by keyword. A message the model is to raise must be
 * queued on the prompt before the call that raises it.
 */
#include "core/plan/ShoppingFixture.h"

namespace shopping_grid_model_test
{

using panlark::CGridMove;
using panlark::GridKey;
using Kind = panlark::CGridMove::Kind;
using Answer = CUserPrompt::Answer;

namespace
{

// Three rows: flour (id 1, 2 c), peanut butter (id 2, 1 jar), quinoa (id 3, 1 bag), all of Pie.
class ShoppingGridModel : public panlark::test::CShoppingTest
{
protected:
    ShoppingGridModel()
    {
        AddRow(1, 2, "c", "flour", "Baking");
        AddRow(2, 1, "jar", "peanut butter", "Spreads");
        // "Unassigned" is what the table holds; the grid shows such a department as an empty cell.
        AddRow(3, 1, "bag", "quinoa", "Unassigned");
        // The base fixture built the grid before these rows existed, so it has to be loaded after
        // the inserts or RowOf would not find them.
        grid.LoadItemByItem();
    }

    // Searches the loaded rows for a table id and gives -1 when no row has it. The result is a
    // position in the present load only, so ask again after anything that may reload or reorder
    // the grid.
    int RowOf(int id) const
    {
        for (int row = 0; row < grid.RowCount(); ++row)
            if (grid.RowId(row) == id)
                return row;
        return -1;
    }
    // The columns are pasted into the SQL, so an expression such as printf works as well as a
    // name, and several come back joined by "|". A missing row gives "(none)", which keeps it
    // apart from a row whose column is empty.
    wxString Stored(const char* columns, int id)
    {
        const auto rows = Query(
            (wxString("SELECT ") + columns + " FROM ShoppingList WHERE ShoppingListID = ?").c_str(), {id});
        return rows.empty() ? wxString("(none)") : rows.front();
    }
};

} // namespace

TEST_F(ShoppingGridModel, QuantityIsStoredAsNumberAndFraction)
{
    struct Case
    {
        wxString typed;
        wxString stored; // QtyToBuy|TextQty
        wxString shown;
    };
    // A comma counts as a decimal point: "1,5" is stored as 1.5 with the text "1 1/2". A range
    // keeps its text and stores its lower end, so "2-3" gives 2. A zero leaves the text empty, and
    // the cell is blank.
    const std::vector<Case> cases = {
        {"1.5", "1.5|1 1/2", "1 1/2"},    {"0", "0|", ""},
        {"a few", "0|a few", "a few"}, // words are kept
        {"1,5", "1.5|1 1/2", "1 1/2"},    {"2-3", "2|2-3", "2-3"},
        {"2 1/4", "2.25|2 1/4", "2 1/4"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        const int row = RowOf(1);
        const panlark::CShoppingCellCommit commit = grid.Commit(row, 0, c.typed);
        EXPECT_TRUE(commit.stored);
        // The %g format drops trailing zeros, so a whole quantity compares as "2" rather than
        // "2.0".
        EXPECT_EQ(Stored("printf('%g', QtyToBuy), TextQty", 1), c.stored);
        EXPECT_EQ(grid.CellText(row, 0), c.shown);
        EXPECT_EQ(RowOf(1), row) << "the row keeps its place";
    }
}

TEST_F(ShoppingGridModel, UnitItemAndNotesAreStoredAsTyped)
{
    const int row = RowOf(1);
    EXPECT_TRUE(grid.Commit(row, 1, "cups").stored);
    // Two keywords occur in this name, "sugar" (id 1) and "brown sugar" (id 2). The longer one
    // wins, hence the master id 2 below.
    EXPECT_TRUE(grid.Commit(row, 2, "dark brown sugar").stored);
    EXPECT_TRUE(grid.Commit(row, 3, "Nan's, packed").stored);
    EXPECT_EQ(Stored("UnitOfMeasure, ItemName, IngredientMasterID, Notes", 1),
              "cups|dark brown sugar|2|Nan's, packed");
    // Renaming the item changes its master id but not its department: the row stays in "Baking",
    // although entry 2 says "Baking aisle".
    EXPECT_EQ(GridTexts()[static_cast<size_t>(RowOf(1))], "2|cups|dark brown sugar|Nan's, packed|Baking");
    // No keyword occurs in "gravel", so the earlier link to entry 2 is cleared to -1 rather than
    // left behind.
    EXPECT_TRUE(grid.Commit(row, 2, "gravel").stored);
    EXPECT_EQ(Stored("IngredientMasterID", 1), "-1");

    // An item is never emptied: the grid asks whether the row goes instead. Other cells may be.
    for (const wxString& typed : {wxString(), wxString("  ")})
    {
        const panlark::CShoppingCellCommit emptied = grid.Commit(row, 2, typed);
        EXPECT_TRUE(emptied.emptiedItem);
        EXPECT_FALSE(emptied.stored);
        EXPECT_FALSE(emptied.failed);
        EXPECT_EQ(Stored("ItemName", 1), "gravel");
        EXPECT_EQ(grid.CellText(row, 2), "gravel");
    }
    const panlark::CShoppingCellCommit notes = grid.Commit(row, 3, "");
    EXPECT_TRUE(notes.stored);
    EXPECT_FALSE(notes.emptiedItem);
    EXPECT_EQ(Stored("Notes", 1), "");
}

TEST_F(ShoppingGridModel, DepartmentTeachesTheIngredientMaster)
{
    // An item the master does not know joins it with the department and its unit.
    panlark::CShoppingCellCommit commit = grid.Commit(RowOf(3), 4, "Grains");
    EXPECT_TRUE(commit.stored);
    EXPECT_TRUE(commit.listsChanged);
    EXPECT_EQ(Stored("Dept", 3), "Grains");
    // The unit "bag" comes from the row itself; the edit supplied only the department.
    EXPECT_EQ(Query("SELECT StdDeptName, UnitOfPurchase, NutrientID FROM IngredientMasterTable "
                    "WHERE KeywordText = 'quinoa'"),
              (std::vector<wxString>{"Grains|bag|0"}));
    const auto& departments = context.Lists().m_cboDepartments;
    EXPECT_TRUE(std::any_of(departments.begin(), departments.end(),
                            [](const auto& d) { return d.text == "Grains"; }));

    // A known item moves its entry to the department, and matching still prefers the longest
    // keyword: "peanut butter" before "butter".
    EXPECT_TRUE(grid.Commit(RowOf(2), 4, "Nut aisle").stored);
    EXPECT_EQ(MasterDept("peanut butter"), "Nut aisle");
    EXPECT_EQ(MasterDept("butter"), "Dairy");
    // "red quinoa" can only get its department from the entry made above, so this also shows that
    // matching uses a new keyword without the test loading the keywords again.
    ASSERT_TRUE(page.AddItem("red quinoa", "1", ""));
    ASSERT_TRUE(page.AddItem("peanut butter cookies", "1", ""));
    // The fixture's rows have ids 1 to 3, so the ids above 3 are the two items just added.
    EXPECT_EQ(Query("SELECT Dept FROM ShoppingList WHERE ShoppingListID > 3 ORDER BY ShoppingListID"),
              (std::vector<wxString>{"Grains", "Nut aisle"}));
}

TEST_F(ShoppingGridModel, WildcardsInTheItemChangeNoOtherEntry)
{
    // "_" and "%" are letters of the item: the entries they would have matched keep their
    // departments, and an item holding "%" changes no entry's department.
    const int row = RowOf(1);
    // Taken as a LIKE pattern, "a_c" would match the keyword "abc" and move that entry to "Aisle
    // 9".
    ASSERT_TRUE(grid.Commit(row, 2, "a_c").stored);
    EXPECT_TRUE(grid.Commit(RowOf(1), 4, "Aisle 9").stored);
    EXPECT_EQ(MasterDept("abc"), "Aisle 5");
    EXPECT_EQ(MasterDept("a_c"), "Aisle 9");

    // As a pattern, "50%" would match "50 g chocolate" in the same way.
    ASSERT_TRUE(grid.Commit(RowOf(1), 2, "50%").stored);
    EXPECT_TRUE(grid.Commit(RowOf(1), 4, "Sale").stored);
    EXPECT_EQ(MasterDept("50 g chocolate"), "Sweets");
    EXPECT_EQ(MasterDept("50%"), "Sale") << "a new entry takes the department it was made with";
    // The entry "50%" exists by now, so this commit would have to update it rather than make it.
    // The row takes "Bargains" while the entry stays at "Sale".
    ASSERT_TRUE(grid.Commit(RowOf(1), 4, "Bargains").stored);
    EXPECT_EQ(MasterDept("50%"), "Sale");
    EXPECT_EQ(Stored("Dept", 1), "Bargains");
}

TEST_F(ShoppingGridModel, FailedWriteIsReportedAndTheCellShowsTheTable)
{
    ASSERT_EQ(context.Support().Execute("PRAGMA query_only = 1"), 1);
    prompt.ExpectMessage(Answer::Ok, "could not be saved");
    const panlark::CShoppingCellCommit commit = grid.Commit(RowOf(1), 3, "sifted");
    EXPECT_TRUE(commit.failed);
    EXPECT_EQ(grid.CellText(RowOf(1), 3), "");
    prompt.ExpectMessage(Answer::Ok, "could not be saved");
    EXPECT_TRUE(grid.Commit(RowOf(3), 4, "Grains").failed);
    EXPECT_EQ(grid.CellText(RowOf(3), 4), "") << "an unassigned row shows its (missing) entry's department";
    // The failed department edit must not leave a new master entry behind either.
    EXPECT_EQ(MasterDept("quinoa"), "(none)");
    prompt.VerifyAllMet();
}

TEST_F(ShoppingGridModel, KeysMoveOverFiveColumnsAndStayInsideTheRows)
{
    struct Case
    {
        int row, column;
        GridKey key;
        CGridMove move;
    };
    // Moves are compared whole, so Stay is expected with 0, 0 whatever the cell, while Leave
    // carries the cell it leaves. Tab runs on from column 4 to column 0 of the next row and stays
    // put in the last cell. PageDown from row 0 stops at row 2, the last of three.
    const std::vector<Case> cases = {
        {0, 3, GridKey::Tab, {Kind::Cell, 0, 4}},      {0, 4, GridKey::Tab, {Kind::Cell, 1, 0}},
        {2, 4, GridKey::Tab, {Kind::Stay, 0, 0}},      {1, 0, GridKey::ShiftTab, {Kind::Cell, 0, 4}},
        {1, 2, GridKey::ShiftTab, {Kind::Cell, 1, 1}}, {0, 0, GridKey::ShiftTab, {Kind::Cell, 0, 1}},
        {2, 1, GridKey::Down, {Kind::Stay, 0, 0}},     {0, 1, GridKey::Up, {Kind::Stay, 0, 0}},
        {1, 1, GridKey::Up, {Kind::Cell, 0, 1}},       {1, 3, GridKey::Enter, {Kind::Leave, 1, 3}},
        {1, 3, GridKey::Escape, {Kind::Leave, 1, 3}},  {0, 2, GridKey::CtrlEnd, {Kind::Cell, 2, 2}},
        {2, 2, GridKey::CtrlHome, {Kind::Cell, 0, 2}}, {0, 2, GridKey::PageDown, {Kind::Cell, 2, 2}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString::Format("(%d, %d) key %d", c.row, c.column, static_cast<int>(c.key)));
        EXPECT_EQ(panlark::NavigateShoppingGrid(c.row, c.column, c.key, 3, 10), c.move);
    }
}

TEST_F(ShoppingGridModel, DeleteOnlyInTheItemByItemView)
{
    grid.LoadCombined();
    EXPECT_FALSE(grid.Commit(0, 3, "sifted").stored) << "combined rows name no table row";
    prompt.ExpectMessage(Answer::Ok, "can only be deleted in uncombined view");
    EXPECT_FALSE(grid.DeleteRows({0}));
    EXPECT_EQ(Table().size(), 3u);

    grid.LoadItemByItem();
    prompt.ExpectMessage(Answer::No, "Delete from shopping list?");
    // Answering No must leave both the table and the result untouched; the same call is then
    // repeated with Yes.
    EXPECT_FALSE(grid.DeleteRows({RowOf(1), RowOf(3)}));
    EXPECT_EQ(Table().size(), 3u);
    prompt.ExpectMessage(Answer::Yes, "Delete from shopping list?");
    // Both positions refer to the grid as it stands before the call. That id 2 survives shows that
    // removing one row does not make the other position point at the wrong row.
    EXPECT_TRUE(grid.DeleteRows({RowOf(1), RowOf(3)}));
    EXPECT_EQ(Query("SELECT ShoppingListID FROM ShoppingList"), (std::vector<wxString>{"2"}));
    // The test does not load the grid again here: a successful delete has to refresh it.
    EXPECT_EQ(GridTexts(), (std::vector<wxString>{"1|jar|peanut butter||Spreads"}));
    prompt.VerifyAllMet();
}

TEST_F(ShoppingGridModel, WidthsTakeTheirDefaultsIntoTheSettings)
{
    context.Settings().iColSLW3 = 150;
    context.Settings().iColSLW4 = -5;
    // The 150 set above is kept, the negative width gives way to the default 70, and the columns
    // the test did not set come out as 40, 40 and 80. The defaults are also written back, as the
    // next two checks show.
    EXPECT_EQ(panlark::ShoppingGridWidths(context.Settings()), (std::array<int, 5>{40, 40, 150, 70, 80}));
    EXPECT_EQ(context.Settings().iColSLW4, 70);
    EXPECT_EQ(context.Settings().iColSLW1, 40);
}

} // namespace shopping_grid_model_test
