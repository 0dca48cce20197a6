/*
 * Lists the meal plan entries of a date range and puts the ingredients of chosen entries on the
 * shopping list, each at its entry's scale. Tests make recipes and plan entries first and pass the
 * entry ids to AddEntries. Without prompting it adds the lines directly; with prompting it hands
 * each loaded recipe and scale to a callback, which here plays the check list and adds the lines
 * itself. The tests also pin down which recipe and box are current afterwards, since the prompted
 * way loads recipes as it goes.
 */
#include "core/plan/ShoppingListFromPlan.h"
#include "core/plan/ChecklistFixture.h"
#include "core/plan/ShoppingChecklist.h"
#include "core/support/DateText.h"
#include "core/support/MealPlanWindow.h"

#include <optional>

namespace shopping_list_from_plan_test
{

using panlark::CShoppingChecklist;
using panlark::CShoppingListFromPlan;
using Answer = CUserPrompt::Answer;

namespace
{

class ShoppingListFromPlan : public panlark::test::CChecklistTest
{
protected:
    // Counts calendar days from today's midnight. A span of days, unlike one of 24 hours each,
    // still lands on midnight when the clocks change in between.
    static wxDateTime Day(int offset) { return wxDateTime::Today() + wxDateSpan::Days(offset); }

    // The plan list of the days as "title|[scale]|day".
    std::vector<wxString> Listed(const wxDateTime& from, const wxDateTime& to)
    {
        std::vector<wxString> rows;
        for (const panlark::CFillRow& row : fromPlan.FillPlanList(from, to))
        {
            // The entry's title is the row's own text; the scale and the day follow as its
            // sub-items.
            wxString text = row.text;
            for (const wxString& column : row.subItems)
                text += "|" + column;
            rows.push_back(text);
        }
        return rows;
    }

    // A check list that records its title and rows and is answered with OK, or Cancel for the
    // titles given.
    CShoppingListFromPlan::Checklist Recording(std::vector<wxString>& seen,
                                               const std::vector<wxString>& cancelled = {})
    {
        // The callback writes to the caller's vector, which must outlive it, but copies the
        // cancelled titles: the default argument is a temporary that is gone before the callback
        // runs.
        return [this, &seen, cancelled](const CRecipe& recipe, double scale)
        {
            const wxString& title = recipe.Title;
            const auto rows = CShoppingChecklist::FillChecklist(recipe, scale);
            wxString text = title + ":";
            for (const auto& row : rows)
                text += " " + row.quantity;
            // Recorded before the answer is looked at, so a cancelled check list still counts as
            // shown.
            seen.push_back(text);
            // Cancel is played by adding nothing; the callback returns no value that would tell
            // AddEntries of it.
            if (std::find(cancelled.begin(), cancelled.end(), title) == cancelled.end())
                CShoppingChecklist(context).AddToShoppingList(recipe, rows, std::nullopt);
        };
    }

    CShoppingListFromPlan fromPlan{context};
};

} // namespace

TEST_F(ShoppingListFromPlan, ListsTheRangeInOrderWithoutNotes)
{
    // One recipe serves every entry, so the titles expected below can only come from the entries,
    // not from the recipe.
    const int pie = AddRecipe("Pie", {{1, "c", "sugar"}});
    AddEntry(Day(-1), panlark::kDinner, pie, "Yesterday");
    // These three share a day and are added out of order. The meal decides first, which puts
    // Zeta's breakfast ahead of the dinners, then the title, which puts Alpha before Beta. Alpha's
    // scale of 2 turns 4 servings into 8.
    AddEntry(Day(3), panlark::kDinner, pie, "Beta");
    AddEntry(Day(3), panlark::kDinner, pie, "Alpha", 2.0);
    AddEntry(Day(3), panlark::kBreakfast, pie, "Zeta");
    AddEntry(Day(0), panlark::kSnack, pie, "Today");
    // Day 7 is the end of the range and is still listed; the entries on day -1 and day 8 lie just
    // outside either end.
    AddEntry(Day(7), panlark::kLunch, pie, "Last");
    AddEntry(Day(8), panlark::kLunch, pie, "Too late");
    // A note is a plan row with recipe id 0 and its text in Notes. It lies on day 3, inside the
    // range, so its date is not what keeps it out.
    ASSERT_EQ(
        context.Support().Execute("INSERT INTO RecipeList (RecipeListID, RecipeDate, MealNumber, RecipeID, "
                                  "Notes) VALUES (99, ?, 9, 0, 'shop early')",
                                  {CDbValue::Date(Day(3))}),
        1);
    // "%x" follows the locale, so the expected dates are formatted here rather than written out.
    auto day = [](int offset) { return panlark::FormatDateC(Day(offset), "%x"); };
    EXPECT_EQ(Listed(Day(0), Day(7)),
              (std::vector<wxString>{"Today|[4 Servings]|" + day(0), "Zeta|[4 Servings]|" + day(3),
                                     "Alpha|[8 Servings]|" + day(3), "Beta|[4 Servings]|" + day(3),
                                     "Last|[4 Servings]|" + day(7)}));
    EXPECT_EQ(Listed(Day(3), Day(3)).size(), 3u) << "one day is a range";
    EXPECT_TRUE(Listed(Day(7), Day(0)).empty()) << "an end before the start lists nothing";
}

TEST_F(ShoppingListFromPlan, WithoutPromptingAddsEveryLineAtTheEntryScale)
{
    // The first line has no quantity, and scaling must leave its text empty. At scale 2 the others
    // give 0.75 x 2 = 1.5, shown as "1 1/2", and 1/3 x 2 = 0.666667, shown as "2/3".
    const int crumble = AddRecipe(
        "Crumble", {{0, "", "For the top", false, true}, {0.75, "c", "sugar"}, {1.0 / 3.0, "c", "butter"}});
    const int pie = AddRecipe("Pie", {{1, "c", "apples"}});
    const long doubled = AddEntry(Day(1), panlark::kDinner, crumble, "Crumble", 2.0);
    // A scale of 0 counts as unscaled: the 1 c of apples arrives as 1, not as 0.
    const long unscaled = AddEntry(Day(2), panlark::kDinner, pie, "Pie", 0.0);
    // The callback fails the test if it is called at all, which proves that the unprompted way
    // never opens a check list.
    fromPlan.AddEntries({doubled, unscaled}, false,
                        [](const CRecipe&, double) { FAIL() << "no check list"; });
    EXPECT_EQ(Items(), (std::vector<wxString>{"|0||For the top|Crumble", "1 1/2|1.5|c|sugar|Crumble",
                                              "2/3|0.666667|c|butter|Crumble", "1|1|c|apples|Pie"}));
    EXPECT_TRUE(context.WindowState().m_bShoppingListChanged);
    EXPECT_EQ(hooks.calls.back(), "ReloadShoppingList");
    EXPECT_EQ(context.ShoppingList().GetCount(), 4);
}

TEST_F(ShoppingListFromPlan, PromptingRunsACheckListPerEntryAtItsScale)
{
    const int bread = AddRecipe("Bread", {{3, "c", "flour"}});
    const int soup = AddRecipe("Soup", {{0.75, "c", "lentils"}, {250, "g", "carrots", true}});
    const int tart = AddRecipe("Tart", {{1, "", "lemon"}});
    const int salad = AddRecipe("Salad", {{2, "", "tomatoes"}});
    // Makes Bread current, so that there is a recipe to come back to after the walk through the
    // plan.
    Load(bread);
    const std::vector<long> entries = {AddEntry(Day(0), panlark::kLunch, soup, "Soup", 2.0),
                                       AddEntry(Day(1), panlark::kDinner, tart, "Tart"),
                                       AddEntry(Day(2), panlark::kDinner, salad, "Salad")};
    std::vector<wxString> seen;
    // Loading Bread may have called hooks of its own; clearing them leaves only the calls
    // AddEntries makes for the check at the end.
    hooks.calls.clear();
    // Tart is cancelled in the middle, so Salad arriving on the list shows that a Cancel skips one
    // entry and does not end the walk.
    fromPlan.AddEntries(entries, true, Recording(seen, {"Tart"}));

    EXPECT_EQ(seen, (std::vector<wxString>{"Soup: 1 1/2 500", "Tart: 1", "Salad: 2"}));
    EXPECT_EQ(Items(), (std::vector<wxString>{"1 1/2|1.5|c|lentils|Soup", "500|500|g|carrots|Soup",
                                              "2|2||tomatoes|Salad"}));
    EXPECT_EQ(context.CurrentRecipe().RecipeID, bread) << "the recipe current before stays";
    EXPECT_EQ(context.CurrentRecipe().Title, "Bread");
    EXPECT_EQ(hooks.CallsStartingWith("ShowRecipe"), std::vector<wxString>{}) << "the pages go on showing it";
}

TEST_F(ShoppingListFromPlan, AnEntryWhoseRecipeIsGoneIsPassedOver)
{
    const int soup = AddRecipe("Soup", {{1, "c", "lentils"}});
    const int salad = AddRecipe("Salad", {{2, "", "tomatoes"}});
    // Soup is made current on purpose: if a failed load went unnoticed, the check list would be
    // offered Soup's lines under another entry.
    ASSERT_EQ(CRecipeBoxCommands(context).LoadRecipe(soup, box, false), 0);
    const long gone = AddEntry(Day(0), panlark::kLunch, 77, "Stew");
    // The recipe id is a real one, so only the box path, a file that was never made, can make this
    // entry fail.
    const long missingBox = AddEntry(Day(0), panlark::kDinner, soup, "Elsewhere", 1.0, temp.File("none.crb"));
    const long kept = AddEntry(Day(1), panlark::kDinner, salad, "Salad");

    // Prompted: the user hears of each, and no check list shows the recipe still current.
    std::vector<wxString> seen;
    // Three messages for two entries: Stew gives the first, while the entry with the missing box
    // gives two, one naming the box and one for the recipe.
    prompt.ExpectMessage(Answer::Ok, "Could not load recipe.");
    prompt.ExpectMessage(Answer::Ok, "none.crb was not found");
    prompt.ExpectMessage(Answer::Ok, "Could not load recipe.");
    fromPlan.AddEntries({gone, missingBox, kept}, true, Recording(seen));
    prompt.VerifyAllMet();
    EXPECT_EQ(seen, std::vector<wxString>{"Salad: 2"});
    EXPECT_EQ(Items(), std::vector<wxString>{"2|2||tomatoes|Salad"});
    EXPECT_EQ(context.CurrentRecipe().Title, "Soup");
    // The box that was open must be open again, even though an entry pointed to another.
    EXPECT_EQ(context.RecipeBox().GetDatabasePath(), box);

    // Unprompted: likewise told, and nothing is added for them.
    prompt.ExpectMessage(Answer::Ok, "\"Stew\" could not be read");
    prompt.ExpectMessage(Answer::Ok, "\"Elsewhere\" could not be read");
    fromPlan.AddEntries({gone, missingBox}, false, Recording(seen));
    prompt.VerifyAllMet();
    // The one item is Salad's from the prompted run; neither failed entry has added a line.
    EXPECT_EQ(Items().size(), 1u);
}

TEST_F(ShoppingListFromPlan, WithNoRecipeCurrentTheLastPlannedStaysLoaded)
{
    const int soup = AddRecipe("Soup", {{1, "c", "lentils"}});
    const int salad = AddRecipe("Salad", {{2, "", "tomatoes"}});
    // An id of 0 or less means that no recipe is current, so there is nothing for AddEntries to go
    // back to.
    ASSERT_LE(context.CurrentRecipe().RecipeID, 0);
    std::vector<wxString> seen;
    // A braced list is evaluated from left to right, so Soup is planned and visited first and
    // Salad is the last one loaded.
    fromPlan.AddEntries(
        {AddEntry(Day(0), panlark::kLunch, soup, "Soup"), AddEntry(Day(0), panlark::kDinner, salad, "Salad")},
        true, Recording(seen));
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(context.CurrentRecipe().Title, "Salad");
}

} // namespace shopping_list_from_plan_test
