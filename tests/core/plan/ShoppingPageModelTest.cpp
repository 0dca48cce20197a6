/*
 * Checks the model behind the shopping page against the ShoppingList table it edits: typed items,
 * the combined view, marking and deleting by recipe, and clearing. The list tests put rows
 * straight into the table with AddRow and then call page.Load(), since the grid knows nothing of
 * them before that. They act through the page and compare three places that must agree: the table,
 * the grid and the changed flag in the window state. An answer to a question has to be scripted on
 * the prompt before the call that asks it.
 */
#include "core/plan/ShoppingFixture.h"

namespace shopping_page_model_test
{

using panlark::CShoppingGridModel;
using panlark::CShoppingPageModel;
using Answer = CUserPrompt::Answer;

namespace
{

using ShoppingPageModel = panlark::test::CShoppingTest;

} // namespace

TEST_F(ShoppingPageModel, AddStoresTypedItemsWithTheirKeywordsDepartment)
{
    // The stored text holds the columns of the query below, joined by bars. The two refused cases
    // use up no id, so the five added rows are numbered 1 to 5. The untouched hint "<item name>"
    // is refused even with a quantity, while an empty name is accepted when other fields are
    // filled. "1,5" is read with a decimal comma as 1.5 and written back as "1 1/2".
    struct Case
    {
        wxString item, quantity, unit;
        wxString stored; // the new row, "" when nothing is added
    };
    const std::vector<Case> cases = {
        {"<item name>", "2", "lb", ""},
        {"  ", "", " ", ""},
        {"", "2", "lb", "1|2.0|2|lb||Unassigned|-1"},
        {"dark brown sugar", "1 1/2", "c", "2|1.5|1 1/2|c|dark brown sugar|Baking aisle|2"},
        {"Peanut Butter cups", "", "", "3|0.0|||Peanut Butter cups|Spreads|4"},
        {"gravel", "a few", "", "4|0.0|a few||gravel|Unassigned|-1"}, // words are kept
        {"rice", "1,5", "c", "5|1.5|1 1/2|c|rice|Unassigned|-1"},
    };
    page.Load();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.item);
        // A successful add leaves the flag set, so without this reset a later refused case would
        // find it true.
        context.WindowState().m_bShoppingListChanged = false;
        const size_t before = Table().size();
        EXPECT_EQ(page.AddItem(c.item, c.quantity, c.unit), !c.stored.empty());
        EXPECT_EQ(context.WindowState().m_bShoppingListChanged, !c.stored.empty());
        if (c.stored.empty())
        {
            EXPECT_EQ(Table().size(), before);
            continue;
        }
        // The newest id comes first, so front() is the row just added.
        const auto row =
            Query("SELECT ShoppingListID, printf('%.1f', QtyToBuy), TextQty, UnitOfMeasure, ItemName, "
                  "Dept, IngredientMasterID FROM ShoppingList ORDER BY ShoppingListID DESC");
        EXPECT_EQ(row.front(), c.stored);
        EXPECT_EQ(grid.RowCount(), static_cast<int>(before + 1)) << "the grid shows the table";
    }
    EXPECT_EQ(Query("SELECT DISTINCT RecipeTitle || '|' || RecipeID FROM ShoppingList"),
              (std::vector<wxString>{"- Added Manually -|-1"}));
    page.FillRecipeList();
    EXPECT_TRUE(page.RecipeRows().empty()) << "typed items name no recipe";
}

TEST_F(ShoppingPageModel, AddWhileCombinedShowsTheItemsOneByOne)
{
    // Same name, unit and department, so the combined view adds them up: 1 c + 2 c is the single
    // line of 3 c.
    AddRow(1, 1, "c", "sugar", "Baking");
    AddRow(2, 2, "c", "sugar", "Baking");
    page.Load();
    page.ToggleCombined();
    ASSERT_TRUE(grid.IsCombined());
    EXPECT_FALSE(page.IsRecipeListEnabled());
    EXPECT_EQ(GridTexts(), (std::vector<wxString>{"3|c|sugar||Baking"}));

    // Adding leaves the combined view, so the grid goes from one line to the three stored rows.
    // Combining again sums 1 + 2 + 1 to 4 c.
    ASSERT_TRUE(page.AddItem("sugar", "1", "c"));
    EXPECT_FALSE(grid.IsCombined());
    EXPECT_TRUE(page.IsRecipeListEnabled());
    EXPECT_EQ(grid.RowCount(), 3);
    EXPECT_GE(grid.RowId(0), 1);
    page.ToggleCombined();
    EXPECT_EQ(GridTexts(), (std::vector<wxString>{"4|c|sugar||Baking"}));
}

TEST_F(ShoppingPageModel, UnitOfPurchaseComesFromTheEntryNamedWhole)
{
    ASSERT_EQ(context.Support().Execute(
                  "UPDATE IngredientMasterTable SET UnitOfPurchase = 'bag' WHERE ID IN (1, 5)"),
              1);
    // There are two kinds of "nothing": a name without a match gives an empty string, while a
    // blank field or the untouched hint gives nullopt. Names match whole, trimmed and without
    // regard to case. Used as a LIKE pattern, "sugar%" would find the sugar entry and wrongly give
    // "bag".
    EXPECT_EQ(page.UnitOfPurchase(" Sugar "), wxString("bag"));
    EXPECT_EQ(page.UnitOfPurchase("a_c"), wxString()) << "\"_\" is no wildcard";
    EXPECT_EQ(page.UnitOfPurchase("sugar%"), wxString());
    EXPECT_EQ(page.UnitOfPurchase("<item name>"), std::nullopt);
    EXPECT_EQ(page.UnitOfPurchase("  "), std::nullopt);
}

TEST_F(ShoppingPageModel, RecipesOfOneTitleAreMarkedAndDeletedTogether)
{
    const wxString boxA = BoxPath("a");
    const wxString boxB = BoxPath("b");
    // Rows 1 and 4 belong to one recipe. Row 3 has the same title, apart from a trailing space,
    // but another id and box, so it is a recipe of its own in the list. Marking goes by title
    // alone and therefore takes all three rows.
    AddRow(1, 1, "c", "flour", "Baking", "Pie", 1, boxA);
    AddRow(2, 1, "", "egg", "Dairy", "Tart", 2, boxA);
    AddRow(3, 2, "c", "milk", "Dairy", "Pie ", 7, boxB);
    AddRow(4, 1, "", "salt", "Spices", "Pie", 1, boxA);
    page.Load();
    ASSERT_TRUE(page.AddItem("sugar", "1", "lb"));
    page.FillRecipeList();
    EXPECT_EQ(page.RecipeRows().size(), 3u) << "Pie of a, Tart, Pie of b";

    page.ToggleCombined();
    EXPECT_EQ(page.MarkRecipeRows("Pie"), 3);
    EXPECT_FALSE(grid.IsCombined()) << "a click returns to the items";
    std::vector<int> marked;
    for (int row = 0; row < grid.RowCount(); ++row)
        if (grid.Rows()[static_cast<size_t>(row)].image == CShoppingGridModel::kMarkedItemImage)
            marked.push_back(grid.RowId(row));
    // The grid need not be ordered by id, so the ids are sorted before the comparison.
    std::sort(marked.begin(), marked.end());
    EXPECT_EQ(marked, (std::vector<int>{1, 3, 4}));

    // Cancel must leave all five rows: the four inserted ones and the typed sugar.
    prompt.ExpectMessage(Answer::Cancel, "Remove all ingredients");
    EXPECT_FALSE(page.DeleteMarkedRows());
    EXPECT_EQ(Table().size(), 5u);
    prompt.ExpectMessage(Answer::Ok, "Remove all ingredients");
    EXPECT_TRUE(page.DeleteMarkedRows());
    EXPECT_EQ(Query("SELECT ItemName FROM ShoppingList ORDER BY ShoppingListID"),
              (std::vector<wxString>{"egg", "sugar"}));
    // The recipe rows are current without another FillRecipeList(): deleting refreshes them, and
    // both Pie entries are gone.
    ASSERT_EQ(page.RecipeRows().size(), 1u);
    EXPECT_EQ(page.RecipeRows()[0].text, "Tart");
    EXPECT_EQ(page.RecipeRows()[0].id, 2);

    EXPECT_EQ(page.RecipeBoxOf(2, "tart"), boxA) << "titles compare letter case aside";
    // The underscore is taken literally; as a LIKE wildcard it would match "Tart".
    EXPECT_EQ(page.RecipeBoxOf(2, "T_rt"), wxString());
    prompt.VerifyAllMet();
}

TEST_F(ShoppingPageModel, ClearAsksFirst)
{
    AddRow(1, 1, "c", "flour", "Baking");
    AddRow(2, 1, "", "egg", "Dairy", "Tart", 2);
    page.Load();
    page.ToggleCombined();

    // Refusing changes nothing at all, not even the combined view. Accepting empties the table,
    // the grid, the list object and the recipe rows together, and goes back to single items.
    prompt.ExpectMessage(Answer::Cancel, "This will clear your shopping list.  Are you sure?");
    EXPECT_FALSE(page.ClearList());
    EXPECT_EQ(Table().size(), 2u);
    EXPECT_TRUE(grid.IsCombined());
    EXPECT_FALSE(context.WindowState().m_bShoppingListChanged);

    prompt.ExpectMessage(Answer::Ok, "This will clear your shopping list.  Are you sure?");
    EXPECT_TRUE(page.ClearList());
    EXPECT_TRUE(Table().empty());
    EXPECT_EQ(grid.RowCount(), 0);
    EXPECT_EQ(context.ShoppingList().GetCount(), 0);
    EXPECT_TRUE(page.RecipeRows().empty());
    EXPECT_FALSE(grid.IsCombined());
    EXPECT_TRUE(context.WindowState().m_bShoppingListChanged);
    prompt.VerifyAllMet();
}

TEST_F(ShoppingPageModel, OperationsNoControlReaches)
{
    AddRow(1, 1, "c", "sugar", "Baking");
    AddRow(2, 2, "c", "white sugar", "Baking");
    AddRow(3, 1, "", "egg", "Dairy");
    page.Load();
    std::vector<int> rows;
    for (int row = 0; row < grid.RowCount(); ++row)
        if (grid.CellText(row, 2).Contains("sugar"))
            rows.push_back(row);
    ASSERT_EQ(rows.size(), 2u);
    // The name is read before the call because ItemsIdentical gives all the passed rows one name,
    // that of the first of them. After it, both sugars can be combined.
    const wxString first = grid.CellText(rows[0], 2);
    page.ItemsIdentical(rows);
    EXPECT_EQ(Query("SELECT count(*) FROM ShoppingList WHERE ItemName = ?", {first}),
              (std::vector<wxString>{"2"}));

    // Combining happens in two steps here: this call combines the list object and sets the mode,
    // but the grid keeps its three rows until ShowCombinedList() fills it again.
    page.ShowCombinedOnPage();
    EXPECT_TRUE(grid.IsCombined());
    EXPECT_EQ(context.ShoppingList().GetCount(), 2) << "the two sugars are one line";
    EXPECT_EQ(grid.RowCount(), 3) << "only the list object";
    page.ShowCombinedList();
    EXPECT_EQ(grid.RowCount(), 2);

    page.ReloadList();
    // DeleteItem takes a grid row, not an id, and reloading has changed the rows, so the egg is
    // looked up afresh.
    int egg = -1;
    for (int row = 0; row < grid.RowCount(); ++row)
        if (grid.CellText(row, 2) == "egg")
            egg = row;
    EXPECT_TRUE(page.DeleteItem(egg));
    EXPECT_EQ(Table().size(), 2u);
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_TRUE(context.WindowState().m_bShoppingListChanged);
}

} // namespace shopping_page_model_test
