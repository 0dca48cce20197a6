/*
 * Takes a recipe's ingredients through the checklist into the shopping list. FillChecklist turns
 * the lines into scaled rows that start ticked, the test may untick some as a user would, and
 * AddToShoppingList stores the ticked ones and, if given a plan, a meal plan entry too. The
 * outcome is read from the two tables, from the changed flag in the window state and from the
 * recorded hook calls. Recipes must be added to the box and loaded before a checklist can be
 * filled from them.
 */
#include "core/plan/ShoppingChecklist.h"
#include "core/plan/ChecklistFixture.h"
#include "core/plan/ShoppingListCommands.h"
#include "core/recipe/ScaledQuantity.h"
#include "core/support/MealPlanWindow.h"

#include <optional>

namespace shopping_checklist_test
{

using panlark::CChecklistPlan;
using panlark::CIngredientListRow;
using panlark::CShoppingChecklist;
using Answer = CUserPrompt::Answer;

namespace
{

class ShoppingChecklist : public panlark::test::CChecklistTest
{
protected:
    // Every row's quantity, unit and item as "qty|unit|item", ticks left out.
    static std::vector<wxString> Texts(const std::vector<CIngredientListRow>& rows)
    {
        std::vector<wxString> texts;
        for (const CIngredientListRow& row : rows)
            texts.push_back(row.quantity + "|" + row.unit + "|" + row.item);
        return texts;
    }

    CShoppingChecklist checklist{context};
};

} // namespace

TEST_F(ShoppingChecklist, QuantitiesAreScaledAndWritten)
{
    struct Case
    {
        double qty;
        bool metric;
        double scale;
        const char* text;
    };
    // The metric flag selects decimals, and without it amounts are written as fractions: 0.75 at 2
    // gives 1 1/2, while 250 at 1.5 gives 375. A zero amount gives an empty text, and 12.96 is
    // written as 13 where 12.4 keeps its decimal.
    const Case cases[] = {
        {0.75, false, 2.0, "1 1/2"}, {0.0, false, 3.0, ""},    {1.0 / 3.0, false, 2.0, "2/3"},
        {0.1, false, 1.0, "1/10"},   {250, true, 1.0, "250"},  {250, true, 1.5, "375"},
        {12.4, true, 1.0, "12.4"},   {12.96, true, 1.0, "13"}, {2.0, false, 0.5, "1"},
    };
    for (const Case& c : cases)
    {
        CIngredientLine line;
        line.DblQty = c.qty;
        line.bMetric = c.metric;
        EXPECT_EQ(panlark::ScaledAmountText(line, c.scale), c.text) << c.qty << " x " << c.scale;
    }
}

TEST_F(ShoppingChecklist, ListsEveryLineButHeadingsTicked)
{
    // The fourth value of a line marks it as metric and the fifth as a heading.
    Load(AddRecipe("Crumble", {{0, "", "For the fruit", false, true},
                               {0.75, "c", "sugar", false, false, "fine"},
                               {0, "", "For the top", false, true},
                               {250, "g", "butter", true}}));
    const CRecipe& recipe = context.CurrentRecipe();
    const std::vector<CIngredientListRow> rows = CShoppingChecklist::FillChecklist(recipe, 2.0);
    EXPECT_EQ(Texts(rows), (std::vector<wxString>{"1 1/2|c|sugar", "500|g|butter"}));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].notes, "fine");
    // Headings get no row, so rows 0 and 1 belong to ingredients 1 and 3. The line id is what ties
    // a row to its ingredient, not its position.
    EXPECT_EQ(rows[0].lineId, recipe.Ingredients[1].IngredientLinesID);
    EXPECT_EQ(rows[1].lineId, recipe.Ingredients[3].IngredientLinesID);
    EXPECT_TRUE(rows[0].ticked && rows[1].ticked);
}

TEST_F(ShoppingChecklist, OkAddsTheTickedRowsWithTheirDepartments)
{
    // Ten characters longer than the 50 that are expected in the stored item name.
    const wxString longItem(60, 'x');
    Load(AddRecipe("Toffee",
                   {{0.75, "c", "brown sugar"}, {0, "", "butter"}, {1, "", longItem}, {2, "", "salt"}}, 2.0));
    context.Settings().SoundsUI = true;
    // Filled with the recipe's own multiple of 2, so 0.75 c becomes 1 1/2 and the single long item
    // becomes 2.
    std::vector<CIngredientListRow> rows =
        CShoppingChecklist::FillChecklist(context.CurrentRecipe(), context.CurrentRecipe().ScaleMultiple);
    ASSERT_EQ(rows.size(), 4u);
    // Salt is unticked, and it is the one row missing from the items below.
    rows[3].ticked = false;
    hooks.calls.clear();
    checklist.AddToShoppingList(context.CurrentRecipe(), rows, std::nullopt);

    // The amount is stored both as text and as a number. Butter has none, which gives an empty
    // text beside 0.
    EXPECT_EQ(Items(), (std::vector<wxString>{"1 1/2|1.5|c|brown sugar|Toffee", "|0||butter|Toffee",
                                              "2|2||" + wxString(50, 'x') + "|Toffee"}));
    // The department comes with the ingredient master that matches the item. The long name matches
    // none and gets Unassigned with master id -1.
    EXPECT_EQ(
        Query("SELECT Dept || '|' || IngredientMasterID || '|' || IngredientLineID || '|' || RecipeID || "
              "'|' || CookbookFile FROM ShoppingList ORDER BY ShoppingListID"),
        (std::vector<wxString>{
            wxString::Format("Baking aisle|2|%d|%d|%s", rows[0].lineId, context.CurrentRecipe().RecipeID,
                             box),
            wxString::Format("Dairy|3|%d|%d|%s", rows[1].lineId, context.CurrentRecipe().RecipeID, box),
            wxString::Format("Unassigned|-1|%d|%d|%s", rows[2].lineId, context.CurrentRecipe().RecipeID,
                             box)}));
    EXPECT_TRUE(context.WindowState().m_bShoppingListChanged);
    // The exact list shows that without a plan neither the planning sound nor the calendar refresh
    // takes place.
    EXPECT_EQ(hooks.calls, (std::vector<wxString>{"PlaySound NICECHIME", "ReloadShoppingList"}));
    EXPECT_EQ(context.ShoppingList().GetCount(), 3) << "the page's list is read again";
    EXPECT_TRUE(PlanRows().empty());
}

TEST_F(ShoppingChecklist, NothingTickedWithThePlanBoxAddsThePlanEntryOnly)
{
    const int id = AddRecipe("Rye Loaf", {{2, "c", "rye flour"}}, 1.5);
    // Colour and mark are written before the recipe is loaded, as the plan entry must show them.
    ASSERT_EQ(context.RecipeBox().Execute("UPDATE Recipes SET Color = 4, Marked = ? WHERE RecipeID = ?",
                                          {true, id}),
              1);
    Load(id);
    context.Settings().SoundsUI = true;
    std::vector<CIngredientListRow> rows = CShoppingChecklist::FillChecklist(context.CurrentRecipe(), 1.5);
    rows[0].ticked = false;
    hooks.calls.clear();
    checklist.AddToShoppingList(context.CurrentRecipe(), rows,
                                CChecklistPlan{wxDateTime(3, wxDateTime::Feb, 2025), panlark::kLunch});

    EXPECT_TRUE(Items().empty());
    // The flag follows the rows added to the list, not the call: it stays false although the
    // page's list is reloaded below.
    EXPECT_FALSE(context.WindowState().m_bShoppingListChanged);
    EXPECT_EQ(PlanRows(), (std::vector<wxString>{wxString::Format("2025-02-03|3|%d|1|4|6 Servings", id)}));
    // The plan entry is made first, with its own sound and refresh, and the checklist's chime and
    // reload follow.
    EXPECT_EQ(hooks.calls, (std::vector<wxString>{"PlaySound MINIWHOOSH", "ShowSelectedMealPlanDay",
                                                  "PlaySound NICECHIME", "ReloadShoppingList"}));
}

TEST_F(ShoppingChecklist, ChangedFlagIsSetByOkNotByCancel)
{
    const int id = AddRecipe("Pie", {{1, "c", "sugar"}});
    const std::vector<ResultRow> rows = {{id, "Pie", box}};
    panlark::CShoppingListCommands commands(context);
    // A callback that does nothing stands for Cancel, so going through the recipes must not set
    // the flag by itself.
    commands.AddRecipesToShoppingList(rows, [](const CRecipe&, const wxString&) {});
    EXPECT_FALSE(context.WindowState().m_bShoppingListChanged);
    EXPECT_TRUE(Items().empty());

    commands.AddRecipesToShoppingList(
        rows,
        [this](const CRecipe& recipe, const wxString&) {
            checklist.AddToShoppingList(recipe, CShoppingChecklist::FillChecklist(recipe, 1.0), std::nullopt);
        });
    // The same walk as before, but here the callback has added a row.
    EXPECT_TRUE(context.WindowState().m_bShoppingListChanged);
    EXPECT_EQ(Items(), std::vector<wxString>{"1|1|c|sugar|Pie"});
}

TEST_F(ShoppingChecklist, RowsTheTableRefusesAreReported)
{
    Load(AddRecipe("Pie", {{1, "c", "sugar"}, {2, "", "eggs"}, {3, "", "apples"}}));
    // RAISE(ABORT) undoes just the insert that fired the trigger. Eggs and apples are refused,
    // which makes the 2 in the message, while sugar goes in.
    ASSERT_TRUE(
        context.Support().Execute("CREATE TRIGGER refuse BEFORE INSERT ON ShoppingList WHEN NEW.ItemName <> "
                                  "'sugar' BEGIN SELECT RAISE(ABORT, 'refused'); END") >= 0);
    prompt.ExpectMessage(Answer::Ok, "2 items could not be added to your shopping list.");
    checklist.AddToShoppingList(context.CurrentRecipe(),
                                CShoppingChecklist::FillChecklist(context.CurrentRecipe(), 1.0),
                                std::nullopt);
    prompt.VerifyAllMet();
    EXPECT_EQ(Items(), std::vector<wxString>{"1|1|c|sugar|Pie"});
    // One row did reach the table, so the list counts as changed despite the failures.
    EXPECT_TRUE(context.WindowState().m_bShoppingListChanged);
}

} // namespace shopping_checklist_test
