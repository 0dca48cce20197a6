/*
 * Exercises the commands that put recipes into the meal plan and clear a range of dates from it. A
 * test loads a recipe into the shared context or hands over result rows, runs a command, and then
 * compares the RecipeList table, the recorded hook calls and the scripted prompts with what it
 * expects. The other ways of planning, by checklist and by drag and drop, work on the same
 * context, so one test runs them side by side and expects the same entry apart from its meal. Rows
 * stay in the tables until they are deleted, which is why the tests that loop over cases empty
 * them first.
 */
#include "core/plan/MealPlanCommands.h"
#include "core/boxes/RecipeBoxCommands.h"
#include "core/db/DbValue.h"
#include "core/edit/RecipeScale.h"
#include "core/plan/MealCalendarModel.h"
#include "core/plan/MealPlanFixture.h"
#include "core/plan/RecipeDrop.h"
#include "core/plan/ShoppingChecklist.h"
#include "core/plan/ShoppingListFromPlan.h"

#include <functional>

namespace meal_plan_commands_test
{

using panlark::CMealPlanCommands;
using panlark::CRecipeDrop;
using panlark::test::Rows;
using Answer = CUserPrompt::Answer;

namespace
{

// The context belongs to the base class and so exists before the commands member that is built on
// it.
class MealPlanCommands : public panlark::test::CMealPlanTest
{
protected:
    // Box a holds Loaf (2 Loaves at 1.5 times, colour 4, marked) and Tart; box b holds Scones.
    MealPlanCommands()
    {
        // Recipes are numbered in the order of the titles: Loaf is 1 and Tart is 2. Scones is 1
        // again in its own box, so an id identifies a recipe only together with its box file.
        boxA = MakeBox("a/a.crb", {"Loaf", "Tart"});
        boxB = MakeBox("b/b.crb", {"Scones"});
        // The row is changed through a separate database object before the context opens the box,
        // so recipes loaded by the tests carry these values.
        CRecipeDB box;
        box.SetDatabasePath(boxA);
        // EXPECT is used here because a fatal ASSERT returns from the function, which googletest
        // does not allow in a constructor.
        EXPECT_TRUE(box.Open(box.GetConnectionString()));
        // A yield of 2 at 1.5 times makes 3, hence the "3 Loaves" in the entries expected below.
        EXPECT_EQ(
            box.Execute("UPDATE Recipes SET YieldNumber = ?, ScaleMultiple = ?, YieldUnit = ?, Color = ?, "
                        "Marked = ? WHERE RecipeID = 1",
                        {2.0, 1.5, "Loaves", 4, true}),
            1);
        EXPECT_TRUE(CRecipeBoxCommands(context).OpenRecipeBox(boxA));
    }

    // A failing ASSERT leaves just this helper; the test that called it runs on.
    void LoadCurrent(int recipeId, const wxString& box)
    {
        ASSERT_EQ(CRecipeBoxCommands(context).LoadRecipeInto(recipeId, box, false, context.CurrentRecipe()),
                  0);
    }
    // The plan as "title|day|meal|marked|colour|scale text".
    std::vector<wxString> Entries()
    {
        // The date is cut to its first ten characters, year to day, and Marked <> 0 turns a stored
        // true into 1. In SQLite a NULL in any joined column would make the whole text NULL.
        return Rows(context.Support(),
                    "SELECT Title || '|' || substr(RecipeDate, 1, 10) || '|' || MealNumber || '|' "
                    "|| (Marked <> 0) || '|' || Color || '|' || ScaleToMakeText FROM RecipeList "
                    "ORDER BY RecipeListID");
    }
    // Finds a meal number by the text shown for it. An unknown text gives -1, which matches none
    // of the expected rows.
    static int MealOf(const char* text)
    {
        for (const auto& choice : CMealPlanCommands::kMeals)
            if (wxString(choice.text) == text)
                return choice.meal;
        return -1;
    }

    wxString boxA, boxB;
    CMealPlanCommands commands{context};
};

} // namespace

TEST_F(MealPlanCommands, AddedEntryTakesTheChosenMealDayAndScale)
{
    // The default is a position in kMeals, not a meal number: the entry it leads to is stored with
    // meal 5.
    EXPECT_STREQ(CMealPlanCommands::kMeals[CMealPlanCommands::kDefaultMealIndex].text, "Dinner");
    LoadCurrent(1, boxA);
    context.Settings().SoundsUI = true;
    // Drops what loading may have recorded, so that the exact list below holds the calls of
    // AddRecipe alone.
    hooks.calls.clear();
    // Read once and reused, so a run that passes midnight still compares the same date.
    const wxDateTime today = wxDateTime::Today();
    ASSERT_TRUE(commands.AddRecipe(context.CurrentRecipe(), today,
                                   CMealPlanCommands::kMeals[CMealPlanCommands::kDefaultMealIndex].meal));
    EXPECT_EQ(hooks.calls, (std::vector<wxString>{"PlaySound MINIWHOOSH", "ShowSelectedMealPlanDay"}));

    context.Settings().SoundsUI = false;
    // 2028 is a leap year, so 29 February is a real date, and the entry after it must land on 1
    // March.
    ASSERT_TRUE(
        commands.AddRecipe(context.CurrentRecipe(), wxDateTime(29, wxDateTime::Feb, 2028), MealOf("Lunch")));
    ASSERT_TRUE(
        commands.AddRecipe(context.CurrentRecipe(), wxDateTime(1, wxDateTime::Mar, 2028), MealOf("Snack")));
    // Ids grow as entries are added, so the rows come back in the order of the three calls: meals
    // 5, 3 and 6.
    EXPECT_EQ(Entries(),
              (std::vector<wxString>{"Loaf|" + today.FormatISODate() + "|5|1|4|3 Loaves",
                                     "Loaf|2028-02-29|3|1|4|3 Loaves", "Loaf|2028-03-01|6|1|4|3 Loaves"}));
    EXPECT_EQ(MealOf("Breakfast"), panlark::kBreakfast);
}

TEST_F(MealPlanCommands, WithoutCurrentRecipeNothingIsAdded)
{
    // No recipe has been loaded, though a box is open. The message has to be scripted before the
    // call that shows it.
    prompt.ExpectMessage(Answer::Ok, CMealPlanCommands::kNoRecipe);
    EXPECT_FALSE(commands.AddRecipe(context.CurrentRecipe(), wxDateTime::Today(), panlark::kDinner));
    EXPECT_TRUE(Entries().empty());
    prompt.VerifyAllMet();
}

TEST_F(MealPlanCommands, EachSelectedRecipeIsPlannedWithItsOwnMarkAndColour)
{
    // The rows are listed with the marked Loaf first, as a selection mark on it would stand.
    std::vector<wxString> titles;
    std::vector<ResultRow> rows(2);
    // The rows carry id, title and box but neither mark nor colour. The 1 and 4 expected for Loaf,
    // and the 0 and 0 for Tart, must therefore come from the recipes themselves.
    rows[0] = {1, "Loaf", boxA};
    rows[1] = {2, "Tart", boxA};
    // The callback takes the place of the dialog and does the planning, one call per row. Two
    // entries for two rows also show that the walk adds none of its own.
    commands.AddRecipesToCalendar(rows,
                                  [&](const CRecipe& recipe, const wxString& title)
                                  {
                                      titles.push_back(title);
                                      commands.AddRecipe(recipe, wxDateTime(3, wxDateTime::Jan, 2025),
                                                         panlark::kDinner);
                                  });
    EXPECT_EQ(titles, (std::vector<wxString>{"Loaf", "Tart"}));
    EXPECT_EQ(Entries(), (std::vector<wxString>{"Loaf|2025-01-03|5|1|4|3 Loaves", "Tart|2025-01-03|5|0|0|"}));
}

// Tart is left without a yield after it was scaled to twice its size: nothing can be scaled from
// it. Every way of planning it plans it at scale 1 without asking for a new yield, the calendar and
// the plan's shopping list show no scale for it, and that list buys for scale 1.
TEST_F(MealPlanCommands, ARecipeWithoutAYieldIsPlannedAtScaleOneByEveryPath)
{
    ASSERT_EQ(
        context.RecipeBox().Execute(
            "UPDATE Recipes SET YieldNumber = 0, ScaleMultiple = 2, YieldUnit = 'pies' WHERE RecipeID = 2"),
        1);
    const wxDateTime day(3, wxDateTime::Jan, 2025);
    const ResultRow tart{2, "Tart", boxA, 0};
    int resizes = 0;
    // Would really rescale to 8 and report success if asked, so a path that wrongly asks is caught
    // by the counter as well as by the scale in its entry.
    const CRecipeDrop::Resize resize = [&]
    {
        ++resizes;
        return panlark::CRecipeScaler(context).ScaleCurrentRecipe([](const panlark::CScaleQuestion&)
                                                                  { return std::optional<double>(8.0); }) ==
                       panlark::ScaleResult::Scaled
                   ? 0
                   : -1;
    };
    struct Case
    {
        const char* path;
        int meal;
        std::function<void()> plan;
    };
    // Every path has a meal of its own. DropOnDay is the one that is given no meal, and the
    // expected entry shows that it plans a dinner.
    const Case cases[] = {
        {"Add to Calendar", panlark::kLunch,
         [&] { commands.AddRecipe(context.CurrentRecipe(), day, panlark::kLunch); }},
        {"the shopping list's plan box", panlark::kSnack,
         [&]
         {
             // With no checklist rows, just the plan entry is written, so ShoppingList stays empty
             // for the check at the end of the loop.
             panlark::CShoppingChecklist(context).AddToShoppingList(
                 context.CurrentRecipe(), {}, panlark::CChecklistPlan{day, panlark::kSnack});
         }},
        {"a drop on a meal list", panlark::kBreakfast,
         [&]
         {
             CRecipeDrop drop(context);
             // A drop without a Begin before it plans nothing.
             drop.Begin(1);
             drop.DropOnMeal(tart, day, panlark::kBreakfast, resize);
         }},
        {"a drop on a day", panlark::kDinner,
         [&]
         {
             panlark::CMealCalendarModel calendar(context);
             CRecipeDrop drop(context);
             drop.Begin(1);
             drop.DropOnDay(calendar, tart, day, resize);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        // Both tables are emptied because the checks below expect exactly one plan entry and
        // exactly two shopping items for each path.
        context.Support().Execute("DELETE FROM RecipeList");
        context.Support().Execute("DELETE FROM ShoppingList");
        LoadCurrent(2, boxA);
        c.plan();
        EXPECT_EQ(resizes, 0);
        EXPECT_EQ(Entries(), std::vector<wxString>{wxString::Format("Tart|2025-01-03|%d|0|0|", c.meal)});
        // The %g format prints 1 whether the column holds an integer or a real number.
        EXPECT_EQ(Rows(context.Support(), "SELECT printf('%g', ScaleToMake) FROM RecipeList"),
                  std::vector<wxString>{"1"});

        // A new model is built after the entry is written, and a day must be selected before its
        // meal rows are asked for.
        panlark::CMealCalendarModel calendar(context);
        calendar.SelectDay(day);
        ASSERT_EQ(calendar.MealRows(c.meal).size(), 1u);
        EXPECT_EQ(calendar.MealRows(c.meal).front().subItems, std::vector<wxString>{""});
        panlark::CShoppingListFromPlan fromPlan(context);
        // The same day serves as both ends of the range, so the range has to include its last day.
        const panlark::CFillRows listed = fromPlan.FillPlanList(day, day);
        ASSERT_EQ(listed.size(), 1u);
        EXPECT_EQ(listed.front().subItems.front(), "");
        fromPlan.AddEntries({listed.front().id}, false, [](const CRecipe&, double) {});
        // Had the stored multiple of 2 been used, the list would hold 4 flour and 1 salt.
        EXPECT_EQ(Rows(context.Support(),
                       "SELECT printf('%g', QtyToBuy) || ' ' || ItemName FROM ShoppingList "
                       "ORDER BY ShoppingListID"),
                  (std::vector<wxString>{"2 flour", "0.5 salt"}));
    }
}

TEST_F(MealPlanCommands, EveryRowGetsItsDialogThenTheBoxOpenBeforeIsBack)
{
    int dialogs = 0;
    auto dialog = [&](const CRecipe&, const wxString&) { ++dialogs; };
    // An empty selection is answered with a message, and the dialog is not run at all.
    prompt.ExpectMessage(Answer::Ok, "Please select a recipe first.");
    commands.AddRecipesToCalendar({}, dialog);
    EXPECT_EQ(dialogs, 0);
    prompt.VerifyAllMet();

    // The walk leaves the recipe on screen alone: Tart of box A stays the current recipe.
    LoadCurrent(2, boxA);
    std::vector<wxString> shown;
    std::vector<ResultRow> rows(3);
    rows[0] = {1, "Loaf", boxA};
    rows[1] = {2, "Tart", boxA};
    // The id is 1 as for Loaf, so Scones can turn up only if box b is really opened for this row.
    rows[2] = {1, "Scones", boxB};
    // The box path is read inside the callback, as the walk switches boxes and goes back to the
    // first one afterwards.
    commands.AddRecipesToCalendar(
        rows, [&](const CRecipe& recipe, const wxString& title)
        { shown.push_back(title + " = " + recipe.Title + " in " + context.RecipeBox().GetDatabasePath()); });
    EXPECT_EQ(shown, (std::vector<wxString>{"Loaf = Loaf in " + boxA, "Tart = Tart in " + boxA,
                                            "Scones = Scones in " + boxB}));
    EXPECT_EQ(context.RecipeBox().GetDatabasePath(), boxA);
    EXPECT_EQ(context.CurrentRecipe().Title, "Tart");
    EXPECT_EQ(context.CurrentRecipe().RecipeID, 2);
    EXPECT_EQ(context.CurrentRecipe().RecipeBoxFile, boxA);
}

TEST_F(MealPlanCommands, ClearingARangeTellsWhatGoes)
{
    struct Case
    {
        const char* what;
        std::vector<const char*> plan; // "day meal" entries; meal 9 is a day's notes
        wxDateTime from, to;
        std::optional<Answer> answer; // none: no question
        const char* told;
        // The expected return value. It is true for the answer No as well, so it does not tell
        // whether anything was deleted.
        bool closes;
        // Counts rows of any kind, day notes included.
        size_t left;
    };
    const wxDateTime may1(1, wxDateTime::May, 2025), may2(2, wxDateTime::May, 2025),
        may3(3, wxDateTime::May, 2025);
    // In the first case the two recipes and the note of 2 May go, the warning counts 2 because
    // notes are named apart, and the entry of 3 May is the 1 left. Notes alone do not count as
    // planned items: no question is asked and they stay.
    const Case cases[] = {
        {"a day of two recipes and a note",
         {"2025-05-02 5", "2025-05-02 0", "2025-05-02 9", "2025-05-03 5"},
         may2,
         may2,
         Answer::Yes,
         "Warning:  This will remove 2 planned items from your meal plan, and the day notes of those dates.  "
         "Are you sure?",
         true,
         1},
        {"notes only",
         {"2025-05-02 9"},
         may1,
         may3,
         std::nullopt,
         CMealPlanCommands::kNothingPlanned,
         false,
         1},
        {"one recipe, the last day included",
         {"2025-05-03 5"},
         may1,
         may3,
         Answer::Yes,
         "Warning:  This will delete 1 planned item from your meal plan.  Are you sure?",
         true,
         0},
        {"No", {"2025-05-01 3", "2025-05-03 6"}, may1, may3, Answer::No, "remove 2 planned items", true, 2},
        {"start after end",
         {"2025-05-02 5"},
         may3,
         may1,
         std::nullopt,
         CMealPlanCommands::kStartAfterEnd,
         false,
         1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        context.Support().Execute("DELETE FROM RecipeList");
        for (const char* entry : c.plan)
        {
            const wxString text(entry);
            // "2025-05-02 5" is split at the space into the date and meal 5, while 9 takes the
            // branch for notes.
            const int meal = wxAtoi(text.AfterFirst(' '));
            if (meal == panlark::kDayNotes)
                AddNotes(text.BeforeFirst(' ').utf8_str(), "notes");
            else
                AddEntry(text.BeforeFirst(' ').utf8_str(), meal);
        }
        // Where no question is due, the prompt is a plain message, which is answered with Ok.
        prompt.ExpectMessage(c.answer.value_or(Answer::Ok), c.told);
        EXPECT_EQ(commands.ClearMealPlan(c.from, c.to), c.closes);
        prompt.VerifyAllMet();
        EXPECT_EQ(Plan().size(), c.left);
    }
}

} // namespace meal_plan_commands_test
