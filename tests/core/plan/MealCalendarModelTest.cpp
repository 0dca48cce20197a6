/*
 * Tests the meal calendar's model against a real support database: bold days, the meal lists and
 * notes of the selected day, drops, marks, the shopping list and column widths. Tests usually
 * plant plan rows first and then call SelectDay, which loads the day and marks its month. Leaving
 * a day also stores notes still being typed, so the order of edits and selections matters. Many
 * checks look at both the model and the stored rows, while recorded hook calls and scripted
 * prompts stand for what the user would see.
 */
#include "core/plan/MealCalendarModel.h"
#include "core/boxes/RecipeBoxCommands.h"
#include "core/plan/MealPlanFixture.h"
#include "core/settings/ApplicationSettings.h"

namespace meal_calendar_model_test
{

using panlark::CEntryDrop;
using panlark::CMealCalendarModel;
using panlark::test::Rows;
using Answer = CUserPrompt::Answer;

namespace
{

class MealCalendarModel : public panlark::test::CMealPlanTest
{
protected:
    // The bold days of the month marked, as day numbers.
    std::vector<int> BoldDays() const
    {
        std::vector<int> days;
        // Asks for 31 days whatever the month, so IsBold must also answer false for a day number
        // the month lacks.
        for (int day = 1; day <= 31; ++day)
            if (model.IsBold(day))
                days.push_back(day);
        return days;
    }
    // The texts and ids of a meal of the selected day, "title [scale] #id image".
    std::vector<wxString> Meal(int meal) const
    {
        std::vector<wxString> rows;
        // The scale text is the row's first sub-item; at(0) throws if a row comes without one,
        // which fails the test.
        for (const panlark::CFillRow& row : model.MealRows(meal))
            rows.push_back(
                wxString::Format("%s %s #%ld %d", row.text, row.subItems.at(0), row.id, row.image));
        return rows;
    }

    CMealCalendarModel model{context};
};

} // namespace

TEST_F(MealCalendarModel, BoldDaysFollowTheMonthShown)
{
    // September 2024 starts on a Sunday and has 30 days; October has 31.
    AddEntry("2024-08-31", panlark::kDinner);
    // The first and last days of September are planted along with their neighbours, August 31 and
    // October 1. A range wrong by one day would lose 1 or 30, or let a neighbour in.
    AddEntry("2024-09-01", panlark::kBreakfast);
    AddEntry("2024-09-15", panlark::kSnack);
    AddEntry("2024-09-30", panlark::kDinner);
    AddEntry("2024-10-01", panlark::kLunch);
    AddNotes("2024-10-12", "Only notes today");
    AddEntry("2024-10-31", panlark::kDinner);

    model.SelectDay(Day(2024, wxDateTime::Sep, 10));
    EXPECT_EQ(BoldDays(), (std::vector<int>{1, 15, 30}));
    EXPECT_EQ(model.MarkedMonth(), wxDateTime::Sep);

    // Another day of the shown month keeps the marks; a day of the next month marks that month,
    // the notes-only day and the 31st included.
    model.SelectDay(Day(2024, wxDateTime::Sep, 30));
    EXPECT_EQ(model.MarkedMonth(), wxDateTime::Sep);
    model.SelectDay(Day(2024, wxDateTime::Oct, 5));
    EXPECT_EQ(model.MarkedMonth(), wxDateTime::Oct);
    EXPECT_EQ(model.MarkedYear(), 2024);
    EXPECT_EQ(BoldDays(), (std::vector<int>{1, 12, 31}));
    // 2024 is divisible by 4 and not by 100, so February has 29 days.
    EXPECT_EQ(CMealCalendarModel::DaysInMonth(2024, wxDateTime::Feb), 29);
}

TEST_F(MealCalendarModel, DayShowsItsMealsAndNotes)
{
    // The image follows the entry's number and is raised by the flag: Tart with 3 and true shows
    // 10, Pie with 2 stays 2, and Oats with neither shows 0. Tart is added first and is listed
    // first, although its title and recipe id both sort after Pie's.
    const long tart = AddEntry("2024-03-04", panlark::kDinner, 2, "box.crb", "Tart", 3, true);
    const long pie = AddEntry("2024-03-04", panlark::kDinner, 1, "box.crb", "Pie", 2);
    const long oats = AddEntry("2024-03-04", panlark::kBreakfast, 5, "box.crb", "Oats");
    AddEntry("2024-03-05", panlark::kDinner, 9, "box.crb", "Tomorrow's stew");
    AddNotes("2024-03-04", "Guests at 7");

    model.SelectDay(Day(2024, wxDateTime::Mar, 4));
    EXPECT_EQ(model.Heading(), "Monday, March 04");
    EXPECT_EQ(Meal(panlark::kDinner),
              (std::vector<wxString>{wxString::Format("Tart [4 Servings] #%ld 10", tart),
                                     wxString::Format("Pie [4 Servings] #%ld 2", pie)}));
    EXPECT_EQ(Meal(panlark::kBreakfast),
              (std::vector<wxString>{wxString::Format("Oats [4 Servings] #%ld 0", oats)}));
    EXPECT_TRUE(Meal(panlark::kLunch).empty());
    EXPECT_TRUE(Meal(panlark::kSnack).empty());
    EXPECT_EQ(model.Notes(), "Guests at 7");

    // A day without entries must clear the lists and the notes of the day shown before.
    model.SelectDay(Day(2024, wxDateTime::Mar, 6));
    EXPECT_TRUE(Meal(panlark::kDinner).empty());
    EXPECT_EQ(model.Notes(), "");
}

TEST_F(MealCalendarModel, NotesFollowTheirDay)
{
    AddNotes("2024-05-09", "Old notes of another day");
    model.SelectDay(Day(2024, wxDateTime::May, 2));
    model.OnNotesChange("Buy milk");
    // The second change replaces the pending text of the first; only the last version is stored.
    model.OnNotesChange("Buy milk and it's bread");
    EXPECT_FALSE(model.IsBold(2)) << "nothing is stored while typing";

    // Another day is chosen: the notes land under the day they were typed for.
    model.SelectDay(Day(2024, wxDateTime::May, 3));
    EXPECT_FALSE(model.HasPendingNotes());
    EXPECT_EQ(model.Notes(), "");
    EXPECT_EQ(context.Support().GetDayNotes(Day(2024, wxDateTime::May, 2)), "Buy milk and it's bread");
    EXPECT_EQ(context.Support().GetDayNotes(Day(2024, wxDateTime::May, 3)), "");
    // May was already the marked month, yet day 2 turns bold: storing notes renews the marks even
    // when the month stays the same.
    EXPECT_EQ(BoldDays(), (std::vector<int>{2, 9}));

    // Edited again, only one row stays; emptied, none.
    model.SelectDay(Day(2024, wxDateTime::May, 2));
    EXPECT_EQ(model.Notes(), "Buy milk and it's bread");
    model.OnNotesChange("Buy milk");
    // Showing the same day again also stores pending notes, so a change of day is not required.
    // The query finds notes as plan rows with MealNumber 9.
    model.ShowSelectedDay();
    EXPECT_EQ(
        Rows(context.Support(), "SELECT Notes FROM RecipeList WHERE MealNumber = 9 ORDER BY RecipeDate"),
        (std::vector<wxString>{"Buy milk", "Old notes of another day"}));
    model.OnNotesChange("");
    model.SelectDay(Day(2024, wxDateTime::May, 9));
    // The query has no meal filter, so it would also reveal an empty row left for May 2. With that
    // row gone, the day loses its bold mark.
    EXPECT_EQ(Rows(context.Support(), "SELECT Notes FROM RecipeList"),
              (std::vector<wxString>{"Old notes of another day"}));
    EXPECT_EQ(BoldDays(), (std::vector<int>{9}));
}

TEST_F(MealCalendarModel, DroppedEntryTakesTheMealOrDayOrLeaves)
{
    struct Case
    {
        const char* what;
        CEntryDrop drop;
        const char* stored; // "day|meal" after the drop, "" when deleted
        int selectedDay;
    };
    // Breakfast is stored as 0 and dinner as 5. A drop on a list changes the meal and keeps the
    // day; a drop on a day keeps the meal and moves the selection along, here to July 2.
    const Case cases[] = {
        {"the dinner list", CEntryDrop::OnMealList(panlark::kDinner), "2024-06-10|5", 10},
        {"its own list", CEntryDrop::OnMealList(panlark::kBreakfast), "2024-06-10|0", 10},
        {"a day", CEntryDrop::OnDay(Day(2024, wxDateTime::Jul, 2)), "2024-07-02|0", 2},
        {"elsewhere", CEntryDrop::Outside(), "", 10},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The table is emptied for each case, so the single stored row, or none, comes from this
        // drop. The model carries over, which is why June 10 is selected again below.
        context.Support().Execute("DELETE FROM RecipeList");
        const long id = AddEntry("2024-06-10", panlark::kBreakfast);
        model.SelectDay(Day(2024, wxDateTime::Jun, 10));
        model.DropEntry(id, c.drop);
        const auto stored = Rows(context.Support(), "SELECT substr(RecipeDate, 1, 10) || '|' || MealNumber "
                                                    "FROM RecipeList");
        EXPECT_EQ(stored.empty() ? wxString() : stored.front(), c.stored);
        EXPECT_EQ(model.SelectedDay().GetDay(), c.selectedDay);
        // The lists show the plan as stored, and the month shown is marked anew.
        const bool onSelectedDay = wxString(c.stored).StartsWith(model.SelectedDay().FormatISODate());
        size_t shown = 0;
        // Adding up the lists catches an entry that still shows in its old meal as well as in the
        // new one, which would give 2.
        for (const auto& info : panlark::kMealLists)
            shown += model.MealRows(info.meal).size();
        EXPECT_EQ(shown, onSelectedDay ? 1U : 0U);
        EXPECT_EQ(model.IsBold(model.SelectedDay().GetDay()), onSelectedDay);
    }
}

TEST_F(MealCalendarModel, DeleteRemovesTheSelectedEntriesUnasked)
{
    const long soup = AddEntry("2024-06-10", panlark::kLunch, 1, "box.crb", "Soup");
    const long salad = AddEntry("2024-06-10", panlark::kLunch, 2, "box.crb", "Salad");
    const long bread = AddEntry("2024-06-10", panlark::kLunch, 3, "box.crb", "Bread");
    model.SelectDay(Day(2024, wxDateTime::Jun, 10));
    // The first and third entries go while the one between them stays, so removal must follow the
    // ids, not a run of rows.
    model.DeleteEntries({soup, bread});
    EXPECT_EQ(Meal(panlark::kLunch),
              (std::vector<wxString>{wxString::Format("Salad [4 Servings] #%ld 0", salad)}));
    EXPECT_TRUE(prompt.AllShown().empty());
}

TEST_F(MealCalendarModel, MarkToggleMarksTheRecipeOfThatBoxEverywhere)
{
    // The apostrophes in the path test that it reaches SQL as a value; pasted into a statement's
    // text, it would end the string early.
    const wxString box = MakeBox("Mom's/Mom's.crb", {"Pie", "Tart"});
    const wxString other = MakeBox("Other/Other.crb", {"Stew"});
    ASSERT_TRUE(CRecipeBoxCommands(context).OpenRecipeBox(box));
    const long pie = AddEntry("2024-06-10", panlark::kDinner, 1, box, "Pie");
    AddEntry("2024-06-20", panlark::kLunch, 1, box, "Pie");
    AddEntry("2024-06-10", panlark::kLunch, 2, box, "Tart");
    // Stew has recipe id 1 just as Pie has, but in the other box. Matching on the id alone would
    // mark it too.
    AddEntry("2024-06-10", panlark::kSnack, 1, other, "Stew");
    model.SelectDay(Day(2024, wxDateTime::Jun, 10));
    // Opening the box and selecting the day may record calls of their own; clearing leaves those
    // made by the toggle.
    hooks.calls.clear();

    ASSERT_TRUE(model.ToggleMark(pie));
    EXPECT_EQ(
        Rows(context.Support(), "SELECT Title || '|' || (Marked <> 0) FROM RecipeList ORDER BY RecipeListID"),
        (std::vector<wxString>{"Pie|1", "Pie|1", "Tart|0", "Stew|0"}));
    EXPECT_EQ(model.MealRows(panlark::kDinner).at(0).image, panlark::kMarkedImageOffset);
    EXPECT_EQ(Rows(box, "SELECT RecipeID FROM Recipes WHERE Marked <> 0"), (std::vector<wxString>{"1"}));
    EXPECT_TRUE(Rows(other, "SELECT RecipeID FROM Recipes WHERE Marked <> 0").empty());
    EXPECT_EQ(hooks.calls, (std::vector<wxString>{"ShowRecipeAloneInResults 1"}));

    // With another box open the recipe is unmarked in its own box, which is left again.
    ASSERT_TRUE(CRecipeBoxCommands(context).OpenRecipeBox(other));
    hooks.calls.clear();
    ASSERT_TRUE(model.ToggleMark(pie));
    EXPECT_TRUE(Rows(box, "SELECT RecipeID FROM Recipes WHERE Marked <> 0").empty());
    EXPECT_TRUE(Rows(context.Support(), "SELECT RecipeListID FROM RecipeList WHERE Marked <> 0").empty());
    EXPECT_EQ(context.RecipeBox().GetDatabasePath(), other);
    // In the box now open, id 1 is Stew, so showing recipe 1 here would display the wrong recipe.
    EXPECT_EQ(std::ranges::count(hooks.calls, "ShowRecipeAloneInResults 1"), 0);

    // A notes row names no recipe, so there is nothing to mark and the call returns false.
    EXPECT_FALSE(model.ToggleMark(AddNotes("2024-06-10", "no recipe")));
}

TEST_F(MealCalendarModel, DoubleClickOpensTheEntryOrAsksOnBreakfast)
{
    // No box is created at this path: EntryRecipe takes the recipe id and box file from the plan
    // row alone.
    const long pie = AddEntry("2024-06-10", panlark::kDinner, 4, "/boxes/a.crb");
    const auto planned = model.EntryRecipe(pie);
    ASSERT_TRUE(planned);
    EXPECT_EQ(planned->recipeId, 4);
    EXPECT_EQ(planned->boxFile, "/boxes/a.crb");

    // Lunch comes before the message is scripted, as a double click on its empty list should ask
    // nothing.
    model.OnEmptyListDoubleClick(panlark::kLunch);
    prompt.ExpectMessage(Answer::Ok, CMealCalendarModel::kAddNewRecipe);
    model.OnEmptyListDoubleClick(panlark::kBreakfast);
    prompt.VerifyAllMet();
}

TEST_F(MealCalendarModel, ShoppingListFromThePlanMayEmptyTheListFirst)
{
    for (int id = 1; id <= 12; ++id)
        ASSERT_EQ(context.Support().InsertShoppingListItem(id, "", 1, "c", "flour", "", "Pie", 0, 1, -1, "",
                                                           "Baking"),
                  0);
    // The rows were inserted directly into the database, so the list in memory has to be loaded to
    // match.
    context.Support().LoadShoppingList(context.ShoppingList());
    std::vector<wxString> events;
    // Records the stored row count at the moment the dialog would open, which shows whether the
    // list was emptied before it and not after.
    auto chooseRecipes = [&]
    {
        events.push_back(wxString::Format(
            "dialog with %ld rows", context.Support().GetLongValue("SELECT Count(*) FROM ShoppingList")));
    };

    prompt.ExpectMessage(Answer::Yes, "keep the 12 items already on your shopping list?");
    model.MakeShoppingList(chooseRecipes);
    prompt.ExpectMessage(Answer::No, "keep the 12 items");
    hooks.calls.clear();
    model.MakeShoppingList(chooseRecipes);
    // Yes keeps the items, so the first dialog sees 12 rows; No empties the list first, so the
    // second sees 0.
    EXPECT_EQ(events, (std::vector<wxString>{"dialog with 12 rows", "dialog with 0 rows"}));
    EXPECT_EQ(context.ShoppingList().GetCount(), 0);
    EXPECT_EQ(hooks.calls, (std::vector<wxString>{"ReloadShoppingList"}));

    // An empty list is not asked about.
    model.MakeShoppingList(chooseRecipes);
    // The third event shows that the dialog still opens when the question is skipped.
    EXPECT_EQ(events.size(), 3U);
    prompt.VerifyAllMet();
}

TEST_F(MealCalendarModel, ColumnWidthsAreSavedAtOnce)
{
    context.Settings().Load();
    const auto defaults = CMealCalendarModel::ColumnWidths(context.Settings());
    EXPECT_EQ(defaults, (std::array<int, 8>{150, 90, 150, 90, 150, 90, 150, 90}));
    // The eight values are all different, so a swapped or shifted column would show.
    model.StoreColumnWidths({101, 41, 102, 42, 103, 43, 104, 44});
    // A separate settings object loads from storage, so the widths cannot come from the memory of
    // the context's own settings.
    CApplicationSettings stored;
    stored.Load();
    EXPECT_EQ(CMealCalendarModel::ColumnWidths(stored),
              (std::array<int, 8>{101, 41, 102, 42, 103, 43, 104, 44}));
}

} // namespace meal_calendar_model_test
