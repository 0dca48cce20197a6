/*
 * Checks the stored meal plan: adding, listing, moving and deleting entries, day notes, reading an
 * entry's recipe and writing a range of days as exchange files. An entry keeps the recipe's title
 * and scale along with its id and box path, and the full recipe is fetched from that box when
 * needed. Fetching can switch boxes, so those tests pass a test window and check that the box open
 * at the start is open again. Day notes share the table with the recipes under meal 9. Entry ids
 * count up from 1 in a new plan, which is why the tests name entries by plain numbers.
 */
#include "core/db/ADORecordset.h"
#include "core/support/DateText.h"
#include "core/support/MealPlanTestSupport.h"
#include "core/support/RecipeFileName.h"
#include "core/xml/Markup.h"
#include "support/ScriptedPrompt.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace meal_plan_test
{

using panlark::CFillRows;
using panlark::test::CPlanWindow;
using panlark::test::CScratchBox;
using panlark::test::CScriptedPrompt;
using panlark::test::CTempDir;
using panlark::test::Day;
using panlark::test::StoreRecipe;

namespace
{

// A support database and a box holding three recipes.
struct PlanFixture : panlark::test::CPlanDatabases
{
    // Base classes are built before members, so the box is ready when these initialisers store
    // into it, in the order written. The 1.5 is the multiple the stew keeps; planning it copies
    // that into the entry.
    int porridge = StoreRecipe(box, "Porridge");
    int stew = StoreRecipe(box, "Mom's Stew", 1.5);
    int salad = StoreRecipe(box, "Salad");
};

// The date as the characters in the table. The cast keeps any date conversion out of the way, so a
// wrong century or a stray time of day would show.
wxString RawDate(CSupportDB& support, long id)
{
    return support.GetStringValue("SELECT CAST(RecipeDate AS TEXT) FROM RecipeList WHERE RecipeListID = ?",
                                  {id});
}

// The planned recipes of every day, latest day first, with their dates.
int ListWithDates(CSupportDB& support, CFillRows& rows)
{
    // Meal 9 is left out because those rows are day notes. The final true adds the date as a
    // second sub-item, after the scale text.
    return support.FillMealPlanList("SELECT RecipeListID, Title, Color, Marked, ScaleToMakeText, RecipeDate "
                                    "FROM RecipeList WHERE MealNumber <> 9 ORDER BY RecipeDate DESC, Title",
                                    {}, 0, rows, true);
}

// Counts day notes as well as recipes, since both are rows of the same table.
int CountEntries(CSupportDB& support)
{
    return support.GetIntValue("SELECT count(*) FROM RecipeList");
}

// A set, because directory iteration has no fixed order. Subfolders would be listed too, so a
// comparison with the expected names also catches anything else left in the folder.
std::set<std::string> FilesIn(const wxString& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(panlark::ToFsPath(folder)))
        names.insert(entry.path().filename().string());
    return names;
}

} // namespace

TEST(MealPlan, EntriesAreAddedAndListedByDateAndMeal)
{
    PlanFixture f;
    const wxDateTime monday = Day(2024, wxDateTime::Mar, 4);
    // After the meal come the mark, the colour and the scale text. Mark 0 with colour 2 shows as
    // image 2 below, mark 1 with colour 2 as image 9.
    f.support.AddRecipeToMealPlan(f.box, monday, f.porridge, panlark::kBreakfast, 0, 2, "4 Servings");
    EXPECT_EQ(f.support.GetMaxId("RecipeList", "RecipeListID"), 1); // an empty plan's first id is 1
    f.support.AddRecipeToMealPlan(f.box, monday, f.stew, panlark::kDinner, 1, 2, "6 Servings");
    f.support.AddRecipeToMealPlan(f.box, monday, f.salad, panlark::kDinner, 0, 0, "2 Servings");
    // The same recipe on the next day must not turn up in Monday's dinner list, which stays at two
    // rows.
    f.support.AddRecipeToMealPlan(f.box, monday + wxDateSpan::Day(), f.salad, panlark::kDinner, 0, 0, "");

    CFillRows dinner;
    EXPECT_EQ(f.support.FillMealPlanDayList(monday, panlark::kDinner, dinner), 2);
    ASSERT_EQ(dinner.size(), 2u);
    EXPECT_EQ(dinner[0].text, "Mom's Stew"); // the apostrophe is stored as it is
    EXPECT_EQ(dinner[0].id, 2);
    EXPECT_EQ(dinner[0].image, 9); // colour 2, marked
    EXPECT_EQ(dinner[0].subItems, std::vector<wxString>{"[6 Servings]"});
    EXPECT_EQ(dinner[1].text, "Salad");
    EXPECT_EQ(dinner[1].image, 0);

    CFillRows breakfast;
    EXPECT_EQ(f.support.FillMealPlanDayList(monday, panlark::kBreakfast, breakfast), 1);
    EXPECT_EQ(breakfast.at(0).image, 2); // colour 2, not marked
    CFillRows lunch;
    // A meal with nothing planned gives 0, which callers can tell from the -1 of a query that
    // fails.
    EXPECT_EQ(f.support.FillMealPlanDayList(monday, panlark::kLunch, lunch), 0);
    EXPECT_TRUE(lunch.empty());

    // The row keeps the recipe's box, its scale at planning time and the caller's flags.
    CADORecordset rs(&f.support);
    // Reads the columns directly, because the list rows carry neither the box, the recipe id nor
    // the scale as a number.
    ASSERT_TRUE(rs.Open("SELECT * FROM RecipeList WHERE RecipeListID = 2"));
    wxString boxFile, notes;
    double scale = 0.0;
    int recipeId = 0, marked = 0;
    rs.GetFieldValue("CookbookFile", boxFile);
    rs.GetFieldValue("ScaleToMake", scale);
    rs.GetFieldValue("RecipeID", recipeId);
    rs.GetFieldValue("Marked", marked);
    rs.GetFieldValue("Notes", notes);
    EXPECT_EQ(boxFile, f.scratchBox.path);
    EXPECT_DOUBLE_EQ(scale, 1.5);
    EXPECT_EQ(recipeId, f.stew);
    // Asks for non-zero and not for 1, so the test does not depend on how a true value is stored.
    EXPECT_NE(marked, 0);
    EXPECT_EQ(notes, "");
    EXPECT_EQ(RawDate(f.support, 2), "2024-03-04");

    // Any query of the calendar's shape, with the date column; a failing one gives -1.
    CFillRows range;
    EXPECT_EQ(ListWithDates(f.support, range), 4);
    // Latest day first, so row 0 is Tuesday's salad. It was planned with an empty scale text,
    // which stays empty and gets no brackets.
    EXPECT_EQ(range.at(0).subItems, (std::vector<wxString>{"", "03/05/24"}));
    EXPECT_EQ(f.support.FillMealPlanList("SELECT Nothing FROM RecipeList", {}, 0, range, false), -1);
    // The failed query has left the rows of the earlier call as they were.
    EXPECT_EQ(range.size(), 4u);
}

// A recipe without a yield is planned at scale 1 whatever multiple it keeps, and its entry shows
// no scale: neither an empty text nor the "0 " an older version stored for it.
TEST(MealPlan, ARecipeWithoutAYieldIsPlannedAtScaleOneAndShowsNoScale)
{
    PlanFixture f;
    const int tart = StoreRecipe(f.box, "Tart", 2.0);
    // Sets the yield to 0 while the recipe keeps its multiple of 2, so a scale of 2 in the entry
    // would mean that the multiple was copied without looking at the yield.
    ASSERT_EQ(f.box.Execute("UPDATE Recipes SET YieldNumber = 0 WHERE RecipeID = ?", {tart}), 1);
    const wxDateTime day = Day(2024, wxDateTime::Mar, 4);
    struct Case
    {
        int recipe;
        const char* scaleText;
        const char* scale;
        const char* shown;
    };
    // The stew has a yield and shows the normal result for comparison. The tart's texts are the
    // forms of "no scale" that must show as nothing.
    const Case cases[] = {
        {f.stew, "6 Servings", "1.5", "[6 Servings]"},
        {tart, "", "1", ""},
        {tart, "0 ", "1", ""},
        {tart, " ", "1", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.scaleText);
        // Leaves one row per round, since the scale query below has no condition. Execute() gives
        // 1 even in the first round, when the table is still empty: the result says that the
        // statement ran, not how many rows it changed.
        ASSERT_EQ(f.support.Execute("DELETE FROM RecipeList"), 1);
        f.support.AddRecipeToMealPlan(f.box, day, c.recipe, panlark::kLunch, 0, 0, c.scaleText);
        // The %g format drops trailing zeros, so 1.0 reads "1" and the scale can be compared as
        // text.
        EXPECT_EQ(f.support.GetStringValue("SELECT printf('%g', ScaleToMake) FROM RecipeList"), c.scale);
        CFillRows rows;
        ASSERT_EQ(f.support.FillMealPlanDayList(day, panlark::kLunch, rows), 1);
        EXPECT_EQ(rows.front().subItems, std::vector<wxString>{c.shown});
    }
}

TEST(MealPlan, EntriesAreMovedToAnotherDayOrMealAndDeleted)
{
    PlanFixture f;
    const wxDateTime day = Day(2024, wxDateTime::Mar, 4);
    const wxDateTime later = Day(2024, wxDateTime::Mar, 9);
    f.support.AddRecipeToMealPlan(f.box, day, f.porridge, panlark::kBreakfast, 0, 0, "");
    f.support.AddRecipeToMealPlan(f.box, day, f.stew, panlark::kDinner, 0, 0, "");

    // Moving changes the day and keeps the meal; the next call changes the meal and keeps the day.
    // The four lists below look for each entry in both its old and its new place.
    EXPECT_EQ(f.support.MoveMealPlanEntry(1, later), 1);
    EXPECT_EQ(f.support.SetMealPlanEntryMeal(2, panlark::kLunch), 1);
    CFillRows rows;
    EXPECT_EQ(f.support.FillMealPlanDayList(day, panlark::kBreakfast, rows), 0);
    EXPECT_EQ(f.support.FillMealPlanDayList(later, panlark::kBreakfast, rows), 1);
    EXPECT_EQ(f.support.FillMealPlanDayList(day, panlark::kLunch, rows), 1);
    EXPECT_EQ(f.support.FillMealPlanDayList(day, panlark::kDinner, rows), 0);
    // The list calls add to the rows they are given and return the count of their own rows. Counts
    // of 0, 1, 1 and 0 on one variable therefore leave two rows.
    EXPECT_EQ(rows.size(), 2u);

    EXPECT_EQ(f.support.DeleteMealPlanEntry(1), 1);
    EXPECT_EQ(CountEntries(f.support), 1);
    f.support.Close();
    // Entry 2 still exists, but a closed plan cannot delete it and answers -1.
    EXPECT_EQ(f.support.DeleteMealPlanEntry(2), -1);
}

TEST(MealPlan, AnEntryInTwentyThirtyOneKeepsItsCentury)
{
    PlanFixture f;
    const wxDateTime day = Day(2031, wxDateTime::Dec, 31);
    f.support.AddRecipeToMealPlan(f.box, day, f.salad, panlark::kSnack, 0, 0, "");
    // The displayed date has a two-digit year, "12/31/31", which would look the same for 1931. The
    // stored text and the 1931 lookup below are what prove the century.
    EXPECT_EQ(RawDate(f.support, 1), "2031-12-31");

    CFillRows rows;
    EXPECT_EQ(ListWithDates(f.support, rows), 1);
    EXPECT_EQ(rows.at(0).subItems.at(1), "12/31/31");
    EXPECT_EQ(f.support.FillMealPlanDayList(day, panlark::kSnack, rows), 1);
    EXPECT_EQ(f.support.FillMealPlanDayList(Day(1931, wxDateTime::Dec, 31), panlark::kSnack, rows), 0);

    // A value that carries a time of day still belongs to its day.
    ASSERT_EQ(f.support.Execute("UPDATE RecipeList SET RecipeDate = '2031-12-31 18:30:00'"), 1);
    EXPECT_EQ(f.support.FillMealPlanDayList(day, panlark::kSnack, rows), 1);
}

TEST(MealPlan, ARecipeTheBoxDoesNotHoldIsNotPlanned)
{
    PlanFixture f;
    // Adding gives no result to check here, so the row count tells whether anything was stored. An
    // entry takes its title and scale from the recipe, so an unknown id and a closed box must both
    // leave the plan empty.
    f.support.AddRecipeToMealPlan(f.box, Day(2024, wxDateTime::Mar, 4), 999, panlark::kDinner, 0, 0, "");
    EXPECT_EQ(CountEntries(f.support), 0);
    f.box.Close();
    f.support.AddRecipeToMealPlan(f.box, Day(2024, wxDateTime::Mar, 4), f.stew, panlark::kDinner, 0, 0, "");
    EXPECT_EQ(CountEntries(f.support), 0);
}

TEST(MealPlan, DayNotesAreOneRowOfMealNineWithoutARecipe)
{
    PlanFixture f;
    const wxDateTime day = Day(2031, wxDateTime::Jan, 5);
    f.support.AddRecipeToMealPlan(f.box, day, f.stew, panlark::kDinner, 0, 0, "");
    EXPECT_EQ(f.support.GetDayNotes(day), "");
    EXPECT_EQ(f.support.SetDayNotes(day, "Buy bread"), 1);
    // The second text replaces the first, so a day has one notes row at most; the count below
    // would be 2 if each call added a row.
    EXPECT_EQ(f.support.SetDayNotes(day, "Guests at 7, don't forget"), 1);
    EXPECT_EQ(f.support.GetDayNotes(day), "Guests at 7, don't forget");
    EXPECT_EQ(f.support.GetDayNotes(day + wxDateSpan::Day()), "");
    EXPECT_EQ(f.support.GetIntValue("SELECT count(*) FROM RecipeList WHERE MealNumber = 9 AND RecipeID = 0"),
              1);

    // The notes are no meal entry and name no recipe.
    CFillRows rows;
    // Notes can be listed like a meal when their meal number is asked for. Here that supplies the
    // row's id for the recipe lookup, which must refuse it.
    EXPECT_EQ(f.support.FillMealPlanDayList(day, panlark::kDayNotes, rows), 1);
    CRecipe recipe;
    EXPECT_EQ(f.support.GetMealPlanEntryRecipe(rows.at(0).id, recipe), -1);
    EXPECT_EQ(recipe.RecipeID, 0);

    EXPECT_EQ(f.support.SetDayNotes(day, ""), 1); // emptied notes leave no row
    // The one row left is the stew's, so clearing the notes has not touched the day's recipes.
    EXPECT_EQ(CountEntries(f.support), 1);
}

TEST(MealPlan, AnEntryNamesItsRecipeByIdAndBox)
{
    PlanFixture f;
    f.support.AddRecipeToMealPlan(f.box, Day(2024, wxDateTime::Mar, 4), f.salad, panlark::kLunch, 0, 0, "");
    CRecipe recipe;
    EXPECT_EQ(f.support.GetMealPlanEntryRecipe(1, recipe), 1);
    EXPECT_EQ(recipe.RecipeID, f.salad);
    EXPECT_EQ(recipe.RecipeBoxFile, f.scratchBox.path);
    // The record still holds the salad from the call above. A failed lookup has to reset it, or a
    // caller that skips the result would go on with the earlier recipe.
    EXPECT_EQ(f.support.GetMealPlanEntryRecipe(42, recipe), -1);
    EXPECT_EQ(recipe.RecipeID, -1);
    EXPECT_EQ(recipe.RecipeBoxFile, "");
}

TEST(MealPlan, RecipeTextIsReadFromTheEntrysBoxAndTheOpenBoxIsOpenedAgain)
{
    PlanFixture f;
    CScratchBox otherBox;
    const int curry = StoreRecipe(otherBox.box, "Curry");
    // Closed so that the text can come from this box only if the method opens it by the path in
    // the entry.
    otherBox.box.Close();
    const wxDateTime day = Day(2024, wxDateTime::Mar, 4);
    f.support.AddRecipeToMealPlan(f.box, day, f.stew, panlark::kDinner, 0, 0, "");
    // An entry of the other box, planned there; the same id names another recipe here.
    ASSERT_TRUE(
        f.support.Execute("INSERT INTO RecipeList (RecipeListID, RecipeDate, MealNumber, RecipeID, Title, "
                          "CookbookFile) VALUES (2, '2024-03-04', 3, ?, 'Curry', ?)",
                          {curry, otherBox.path}) == 1);
    // This row gets id 3, after the stew's 1 and the curry's 2; the loop over entries without a
    // recipe uses that number.
    ASSERT_EQ(f.support.SetDayNotes(day, "Notes"), 1);
    CPlanWindow window(f.box);

    // The open box's own entry: no switch, yet the box is opened again once.
    wxString text = f.support.GetMealPlanRecipeText(1, window);
    // Plain text, so the apostrophe stays as it is, while the HTML pages write it as an entity.
    EXPECT_NE(text.Find("Mom's Stew"), wxNOT_FOUND) << text;
    EXPECT_NE(text.Find("1 1/2 c rice"), wxNOT_FOUND) << text; // lines loaded, at the recipe's scale
    EXPECT_EQ(window.opened, std::vector<wxString>{f.scratchBox.path});
    // Shown as the user chose: long measures, or metric.
    text = f.support.GetMealPlanRecipeText(1, window, panlark::CLineDisplay{false, true});
    EXPECT_NE(text.Find("1 1/2 cups rice"), wxNOT_FOUND) << text;
    text = f.support.GetMealPlanRecipeText(1, window, panlark::CLineDisplay{true, false});
    EXPECT_EQ(text.Find("1 1/2 c rice"), wxNOT_FOUND) << text;
    // The amount is left open; what matters is that the cups have become millilitres.
    EXPECT_NE(text.Find(" ml rice"), wxNOT_FOUND) << text;

    // The window goes on collecting paths, so the list is emptied before each call whose switches
    // are checked.
    window.opened.clear();
    text = f.support.GetMealPlanRecipeText(2, window);
    EXPECT_NE(text.Find("Curry"), wxNOT_FOUND) << text;
    EXPECT_EQ(window.opened, (std::vector<wxString>{otherBox.path, f.scratchBox.path}));
    EXPECT_TRUE(f.box.IsOpen());

    // The day's notes and an unknown entry have no recipe: the text of an empty record, no switch.
    for (long entry : {3L, 99L})
    {
        window.opened.clear();
        text = f.support.GetMealPlanRecipeText(entry, window);
        // Even an empty record prints some text, so the expected value comes from one and is not
        // an empty string. The argument has to match the one used by the method.
        EXPECT_EQ(text, CRecipe().ToPlainText(60)) << entry;
        EXPECT_EQ(window.opened, std::vector<wxString>{f.scratchBox.path}) << entry;
    }

    // A box that has gone: nothing is read from the open box in its place.
    ASSERT_EQ(f.support.Execute("UPDATE RecipeList SET CookbookFile = 'gone.crb', RecipeID = ? "
                                "WHERE RecipeListID = 2",
                                {f.porridge}),
              1);
    text = f.support.GetMealPlanRecipeText(2, window);
    EXPECT_EQ(text.Find("Porridge"), wxNOT_FOUND) << text;
    EXPECT_TRUE(f.box.IsOpen());
}

TEST(MealPlan, RecipeFileNamesArePlainNamesInsideTheFolder)
{
    struct Case
    {
        const char* title;
        const char* name;
    };
    // Apostrophes, quotes, angle brackets, bars and wildcards vanish, slashes become hyphens, and
    // colons and control characters become spaces. Dots and spaces at the ends are trimmed:
    // "../../etc/passwd" turns into "..-..-etc-passwd" and then "-..-etc-passwd". If nothing
    // remains, the name is "Recipe". The literal with \x7f is split because the letters "be" after
    // it would be read as more hex digits.
    const Case cases[] = {
        {"Mom's Soup: Tomato/Basil\\Garlic", "Moms Soup  Tomato-Basil-Garlic.pkx"}, // the long-standing rules
        {"Pie", "Pie.pkx"},
        {"..", "Recipe.pkx"},
        {"../../etc/passwd", "-..-etc-passwd.pkx"},
        {".hidden", "hidden.pkx"},
        {"  Toast.  ", "Toast.pkx"},
        {"<b>Bold</b> | \"Stew\"?*", "bBold-b  Stew.pkx"},
        {"Line\nbreak\tand\x7f"
         "bell\x07",
         "Line break and bell.pkx"},
        {"", "Recipe.pkx"},
        {"?*", "Recipe.pkx"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(panlark::RecipeFileName(wxString::FromUTF8(c.title), ".pkx"), wxString::FromUTF8(c.name))
            << c.title;

    // The limit counts the title without its ending, so 500 letters are cut to exactly that limit
    // plus the 4 characters of ".pkx".
    const wxString longName = panlark::RecipeFileName(wxString('x', 500), ".pkx");
    EXPECT_EQ(longName.length(), panlark::kMaxRecipeFileTitle + 4);
    // 300 of these characters take 900 bytes in UTF-8, so a limit in characters alone is not
    // enough. The result may fall short of the byte limit, because a cut must not split a
    // character.
    const wxString wide = panlark::RecipeFileName(wxString(wxUniChar(0x6C34), 300), ".pkx"); // 3 bytes each
    EXPECT_LE(wide.utf8_string().size(), panlark::kMaxRecipeFileTitleBytes + 4);
    EXPECT_TRUE(wide.EndsWith(".pkx"));
}

TEST(MealPlan, TheExchangeFilesOfAWeeksPlanAreWrittenWithSafeNames)
{
    PlanFixture f;
    CScratchBox otherBox;
    const int tricky = StoreRecipe(otherBox.box, "../Mom's Soup: Tomato/Basil");
    const int hidden = StoreRecipe(otherBox.box, "..");
    otherBox.box.Close();
    CTempDir target;
    const wxDateTime thursday = Day(2031, wxDateTime::Jan, 2);
    // Plans a dinner so many days from Thursday. The range written below covers days 0 to 6, so 7
    // and -1 are its near misses.
    const auto plan = [&](CRecipeDB& box, int days, int recipe)
    {
        f.support.AddRecipeToMealPlan(box, thursday + wxDateSpan::Days(days), recipe, panlark::kDinner, 0, 0,
                                      "");
    };
    plan(f.box, 0, f.stew);
    plan(f.box, 6, f.porridge);
    plan(f.box, 7, f.salad);  // the day after the week
    plan(f.box, -1, f.salad); // the day before
    // Planning needs an open box: with a closed one no entry is stored.
    ASSERT_TRUE(otherBox.box.Open(otherBox.box.GetConnectionString()));
    plan(otherBox.box, 1, tricky);
    plan(otherBox.box, 2, hidden);
    otherBox.box.Close();
    ASSERT_EQ(f.support.SetDayNotes(thursday, "Shop"), 1);
    // A recipe deleted from its box since, and an entry of a box that is no more.
    const int gone = StoreRecipe(f.box, "Gone");
    // Planned first and deleted afterwards, so the entry outlives its recipe. It must not produce
    // a file.
    plan(f.box, 3, gone);
    ASSERT_EQ(f.box.Execute("DELETE FROM Recipes WHERE RecipeID = ?", {gone}), 1);
    // The path lies in the output folder and no such file exists there. Should the attempt to open
    // it create one, the comparison of file names would show it.
    ASSERT_EQ(
        f.support.Execute("INSERT INTO RecipeList (RecipeListID, RecipeDate, MealNumber, RecipeID, Title, "
                          "CookbookFile) VALUES (99, '2031-01-04', 0, 1, 'Lost', ?)",
                          {target.File("lost.crb")}),
        1);

    // By day, the entries need the open box on day 0, the other one on days 1 and 2, and the first
    // again on days 3 and 6. With the reopening at the end that makes the three paths checked
    // below; the lost box leaves none.
    CPlanWindow window(f.box);
    EXPECT_EQ(f.support.WriteMealPlanRecipeFiles(target.PathText(), thursday, thursday + wxDateSpan::Days(6),
                                                 window),
              0);

    // Seven rows lie in the range but four files result: the notes, the deleted recipe and the
    // entry of the lost box give none. The title ".." has nothing usable left and becomes
    // "Recipe".
    EXPECT_EQ(FilesIn(target.PathText()),
              (std::set<std::string>{"Moms Stew.pkx", "Porridge.pkx", "-Moms Soup  Tomato-Basil.pkx",
                                     "Recipe.pkx"}));
    wxString xml;
    ASSERT_TRUE(panlark::ReadMarkupFile(target.File("-Moms Soup  Tomato-Basil.pkx"), xml));
    CRecipe read;
    ASSERT_EQ(read.FromXml(xml), 0);
    // The file name is altered but the content is not: the title in the XML keeps its slashes,
    // colon and apostrophe.
    EXPECT_EQ(read.Title, "../Mom's Soup: Tomato/Basil");
    EXPECT_EQ(read.Ingredients.GetCount(), 1);
    // Switched to the other box for its two entries, and back to the open one at the end.
    EXPECT_EQ(window.opened, (std::vector<wxString>{otherBox.path, f.scratchBox.path, f.scratchBox.path}));
    EXPECT_EQ(f.box.GetDatabasePath(), f.scratchBox.path);
    EXPECT_TRUE(f.box.IsOpen());
}

TEST(MealPlan, ExchangeFilesThatCannotBeWrittenAreReportedAndTheRestGoOn)
{
    PlanFixture f;
    CTempDir target;
    const wxDateTime day = Day(2024, wxDateTime::Mar, 4);
    f.support.AddRecipeToMealPlan(f.box, day, f.stew, panlark::kDinner, 0, 0, "");
    f.support.AddRecipeToMealPlan(f.box, day, f.salad, panlark::kLunch, 0, 0, "");
    // A folder of that name makes creating the file fail whatever rights the test runs with, which
    // a read-only file would not ensure.
    std::filesystem::create_directory(target.Path() / "Salad.pkx"); // a folder in the file's place

    CScriptedPrompt prompt;
    prompt.ExpectMessage(CUserPrompt::Answer::Ok,
                         "Could not create temporary file " + target.File("Salad.pkx"));
    CPlanWindow window(f.box);
    f.support.WriteMealPlanRecipeFiles(target.PathText(), day, day, window);
    prompt.VerifyAllMet();
    EXPECT_TRUE(std::filesystem::is_regular_file(target.Path() / "Moms Stew.pkx"));

    // Only day notes in the range: nothing is written; a closed plan writes nothing either.
    CTempDir empty;
    // Puts a row into the range that names no recipe, so this differs from a day with no rows at
    // all.
    ASSERT_EQ(f.support.SetDayNotes(day + wxDateSpan::Day(), "Rest"), 1);
    const wxDateTime next = day + wxDateSpan::Day();
    f.support.WriteMealPlanRecipeFiles(empty.PathText(), next, next, window);
    EXPECT_TRUE(FilesIn(empty.PathText()).empty());
    f.support.Close();
    window.opened.clear();
    EXPECT_EQ(f.support.WriteMealPlanRecipeFiles(empty.PathText(), day, day, window), 0);
    EXPECT_TRUE(FilesIn(empty.PathText()).empty());
    // With the plan closed the call ends before any box is touched, not even to open the current
    // one again.
    EXPECT_TRUE(window.opened.empty());
}

// Month and weekday names must be English and the short date month/day/year whatever the user's
// locale, because these texts go into the pages and lists that the other tests compare.
TEST(MealPlan, DatesAreWrittenAsTheCLocaleWritesThem)
{
    const wxDateTime day = Day(2011, wxDateTime::Jan, 5);
    EXPECT_EQ(panlark::FormatDateC(day, "%x"), "01/05/11");
    EXPECT_EQ(panlark::FormatDateC(day, "%B %Y"), "January 2011");
    EXPECT_EQ(panlark::FormatDateC(day, "%b %d "), "Jan 05 ");
    EXPECT_EQ(panlark::FormatDateC(day, "%A, %b %d"), "Wednesday, Jan 05");
    EXPECT_EQ(panlark::FormatDateC(day, "%A, %B %d, %Y"), "Wednesday, January 05, 2011");
    // A doubled percent sign gives one, and a letter the formatter does not know stays in the text
    // with its percent sign.
    EXPECT_EQ(panlark::FormatDateC(day, "%a %m 100%% %q"), "Wed 01 100% %q");
    // An invalid date gives an empty text, so a caller can format a date that was not set.
    EXPECT_EQ(panlark::FormatDateC(wxDateTime(), "%x"), "");
}

} // namespace meal_plan_test
