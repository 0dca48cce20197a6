/*
 * Plans meals in scratch databases, builds the calendar and list pages from them and compares the
 * HTML. The calendar tests mostly write a small template whose cells stand between bars, split the
 * filled page at the bars and check each cell by its index; others search pages made from the
 * shipped templates. The template text stays in a string the caller owns, so a test that switches
 * to another template passes a new empty string. The list form also switches recipe boxes through
 * a test window, whose records show what was opened, loaded and refreshed.
 */
#include "core/app/AppContext.h"
#include "core/files/TextFiles.h"
#include "core/settings/ApplicationSettings.h"
#include "core/support/MealPlanTestSupport.h"
#include "core/view/RecipeDisplay.h"
#include "support/ScriptedPrompt.h"
#include "support/TempDir.h"

#include "TestPaths.h"
#include <gtest/gtest.h>
#include <wx/arrstr.h>

namespace meal_plan_pages_test
{

using panlark::test::CPlanWindow;
using panlark::test::CScriptedPrompt;
using panlark::test::CTempDir;
using panlark::test::Day;

namespace
{

// Taken from the source tree, so a test with this folder checks the very templates kept there and
// needs the tree in place at run time.
const wxString kShippedThemes = wxString(PANLARK_SOURCE_DIR) + "/resources/themes";
const wxString kPageBreak = "<p style=page-break-after:always></p>";

// Adds a theme folder that holds nothing until a test writes to it, which the missing-template
// case depends on.
struct PagesFixture : panlark::test::CPlanDatabases
{
    CTempDir themes;
};

// Writes a template of "@ZV_MONTHYEAR@" and the placeholders prefix + 1 ... prefix + cells between
// bars, to read the filled parts back; the folder.
wxString WriteBarTemplate(const CTempDir& themes, const wxString& fileName, const wxString& prefix, int cells)
{
    // The heading has no bar before it, so it becomes part 0 and cell n becomes part n. Two cells
    // of prefix ZV_DAY give "@ZV_MONTHYEAR@|@ZV_DAY1@|@ZV_DAY2@".
    wxString text = "@ZV_MONTHYEAR@";
    for (int n = 1; n <= cells; ++n)
        text << "|@" << prefix << n << "@";
    themes.Write(fileName, text.utf8_string());
    return themes.PathText();
}

// The parts of a page filled from a template of WriteBarTemplate(): the heading, then one per cell.
std::vector<wxString> Parts(const wxString& page)
{
    // The '\0' turns off wxSplit's default backslash escape, which would join parts at a bar that
    // follows a backslash. Empty parts are kept, so blank cells count: 42 cells give 43 parts.
    const wxArrayString parts = wxSplit(page, '|', '\0');
    return std::vector<wxString>(parts.begin(), parts.end());
}

// The start of a cell that carries its date: "Jan 05" gives "Jan 05 <BR/>".
wxString Heading(const wxString& day)
{
    return day + " <BR/>";
}

// Ends the cell of a day even when nothing is planned on it. The blank cells before a month page's
// first day lack it, so an empty part and a bare kCellEnd tell the two kinds apart.
const wxString kCellEnd = "<BR><BR><BR>";

} // namespace

TEST(MealPlanPages, ADayCellListsItsEntriesInMealOrderWithTheNotesInItalics)
{
    // Entries are planned out of meal order on purpose. The two dinners show the order within a
    // meal: Stew stays before Bread, as planned, where sorting by title would swap them.
    PagesFixture f;
    const wxDateTime day = Day(2031, wxDateTime::Jan, 5);
    ASSERT_EQ(f.support.SetDayNotes(day, "Guests"), 1);
    f.Plan(day, "Stew", panlark::kDinner);
    f.Plan(day, "Porridge", panlark::kBreakfast);
    f.Plan(day, "Soup", panlark::kLunch);
    f.Plan(day, "Nuts", panlark::kSnack);
    f.Plan(day, "Bread", panlark::kDinner);

    EXPECT_EQ(f.support.BuildDayCellHtml(true, day),
              Heading("Jan 05") + "<font color=#000084>Porridge (B) </font><BR>" +
                  "<font color=#000084>Soup (L) </font><BR>" + "<font color=#000084>Stew (D) </font><BR>" +
                  "<font color=#000084>Bread (D) </font><BR>" + "<font color=#000084>Nuts (S) </font><BR>" +
                  "<I>Guests</I><BR/>" + kCellEnd);
    // A day without entries keeps its heading and ending; passing false takes away the heading
    // alone.
    EXPECT_EQ(f.support.BuildDayCellHtml(true, day + wxDateSpan::Day()), Heading("Jan 06") + kCellEnd);
    EXPECT_EQ(f.support.BuildDayCellHtml(false, day + wxDateSpan::Day()), kCellEnd);

    ASSERT_EQ(f.support.Execute("DROP TABLE RecipeList"), 1);
    EXPECT_EQ(f.support.BuildDayCellHtml(true, day), ""); // a failed query drops the heading too
    // A closed database is treated differently from a failed query: the cell looks like that of a
    // day with nothing planned.
    f.support.Close();
    EXPECT_EQ(f.support.BuildDayCellHtml(true, day), Heading("Jan 05") + kCellEnd);
}

TEST(MealPlanPages, TitlesAndNotesShowAsText)
{
    PagesFixture f;
    const wxDateTime day = Day(2031, wxDateTime::Jan, 2);
    f.Plan(day, "<b>Bold</b> & Mom's \"Best\"", panlark::kDinner);
    // This day is cell 1 of the week, so a filler that searched the whole page again for each
    // number would replace this title on reaching cell 5. It has to survive as typed.
    f.Plan(day, "@ZV_DAY5@", panlark::kLunch); // looks like a placeholder of a later cell
    ASSERT_EQ(f.support.SetDayNotes(day, "<script>alert(1)</script>"), 1);

    wxString cache;
    const wxString page = f.support.BuildWeekCalendarHtml(day, cache, kShippedThemes);
    // The ampersand must be escaped once: handling it after the angle brackets would turn "&lt;"
    // into "&amp;lt;".
    EXPECT_NE(page.Find("&lt;b&gt;Bold&lt;/b&gt; &amp; Mom&#39;s &quot;Best&quot; (D) "), wxNOT_FOUND);
    EXPECT_NE(page.Find("<I>&lt;script&gt;alert(1)&lt;/script&gt;</I>"), wxNOT_FOUND);
    EXPECT_EQ(page.Find("<b>Bold"), wxNOT_FOUND);
    // The search covers the whole page, so this also requires that the shipped week template has
    // no such tag of its own.
    EXPECT_EQ(page.Find("<script>"), wxNOT_FOUND);
    EXPECT_NE(page.Find("@ZV_DAY5@ (L) "), wxNOT_FOUND);
}

TEST(MealPlanPages, AMonthThatStartsOnAFridayShowsItsThirtyFirst)
{
    PagesFixture f;
    // Weeks start on Sunday, so a Friday leaves five blank cells and day d falls in cell d + 5:
    // the 1st in cell 6, the 31st in cell 36, and cell 42 is already Sep 06.
    const wxDateTime first = Day(2031, wxDateTime::Aug, 1); // a Friday
    f.Plan(Day(2031, wxDateTime::Aug, 31), "Salad", panlark::kDinner);

    wxString cache;
    const std::vector<wxString> parts = Parts(f.support.BuildMonthCalendarHtml(
        first, cache, WriteBarTemplate(f.themes, "monthcalendar.htm", "ZV_DAY", 42)));
    ASSERT_EQ(parts.size(), 43u);
    EXPECT_EQ(parts[0], "August 2031");
    for (int cell = 1; cell <= 5; ++cell)
        EXPECT_EQ(parts[cell], "") << cell;
    EXPECT_EQ(parts[6], Heading("Aug 01") + kCellEnd);
    EXPECT_EQ(parts[36], Heading("Aug 31") + "<font color=#000084>Salad (D) </font><BR>" + kCellEnd);
    EXPECT_EQ(parts[42], Heading("Sep 06") + kCellEnd);

    // The shipped template has the six weeks; every placeholder is filled.
    wxString shipped;
    // A new string is needed here: the first one still holds the bar template and would be used
    // whatever folder is passed.
    const wxString page = f.support.BuildMonthCalendarHtml(first, shipped, kShippedThemes);
    EXPECT_NE(page.Find("Salad (D) "), wxNOT_FOUND);
    EXPECT_NE(page.Find("August 2031"), wxNOT_FOUND);
    EXPECT_EQ(page.Find("@ZV_"), wxNOT_FOUND);

    // A template of five weeks shows what fits: the 31st is left out.
    CTempDir oldThemes;
    wxString oldCache;
    const std::vector<wxString> five = Parts(f.support.BuildMonthCalendarHtml(
        first, oldCache, WriteBarTemplate(oldThemes, "monthcalendar.htm", "ZV_DAY", 35)));
    ASSERT_EQ(five.size(), 36u);
    EXPECT_EQ(five[35], Heading("Aug 30") + kCellEnd);
}

TEST(MealPlanPages, TheMonthPageBlanksTheCellsBeforeTheStartDaysWeekday)
{
    struct Case
    {
        wxDateTime start;
        int blanks;
        const char* firstCell;
        const char* cell35;
    };
    // The blanks equal the start's weekday counted from Sunday as 0, and cell 35 is the start plus
    // 34 minus the blanks. For Jan 15 that is 31 days on, Feb 15; the page runs on from the start
    // day and does not go back to the 1st.
    const Case cases[] = {
        {Day(2031, wxDateTime::Jun, 1), 0, "Jun 01", "Jul 05"},  // Sunday: no blank cell
        {Day(2031, wxDateTime::Feb, 1), 6, "Feb 01", "Mar 01"},  // Saturday: six
        {Day(2031, wxDateTime::Jan, 15), 3, "Jan 15", "Feb 15"}, // a Wednesday in mid-month
    };
    PagesFixture f;
    const wxString themes = WriteBarTemplate(f.themes, "monthcalendar.htm", "ZV_DAY", 42);
    for (const Case& c : cases)
    {
        wxString cache;
        const std::vector<wxString> parts = Parts(f.support.BuildMonthCalendarHtml(c.start, cache, themes));
        ASSERT_EQ(parts.size(), 43u);
        for (int cell = 1; cell <= c.blanks; ++cell)
            EXPECT_EQ(parts[cell], "") << c.firstCell << " cell " << cell;
        EXPECT_EQ(parts[c.blanks + 1], Heading(c.firstCell) + kCellEnd);
        EXPECT_EQ(parts[35], Heading(c.cell35) + kCellEnd) << c.firstCell;
    }
}

TEST(MealPlanPages, AWeekPageFromAThursdayRunsToWednesday)
{
    PagesFixture f;
    // The week begins on the day passed in, not on a Sunday, and covers that day and the six after
    // it.
    const wxDateTime thursday = Day(2031, wxDateTime::Jan, 2);
    f.Plan(thursday, "Porridge", panlark::kBreakfast);
    f.Plan(Day(2031, wxDateTime::Jan, 8), "Stew", panlark::kDinner);
    f.Plan(Day(2031, wxDateTime::Jan, 9), "Salad", panlark::kDinner); // the day after the week

    wxString cache;
    const std::vector<wxString> names = Parts(f.support.BuildWeekCalendarHtml(
        thursday, cache, WriteBarTemplate(f.themes, "weekcalendar.htm", "ZV_DOW", 7)));
    EXPECT_EQ(names, (std::vector<wxString>{"January 2031", "Thursday, Jan 02", "Friday, Jan 03",
                                            "Saturday, Jan 04", "Sunday, Jan 05", "Monday, Jan 06",
                                            "Tuesday, Jan 07", "Wednesday, Jan 08"}));

    // Parts() reads one numbered prefix per template, so the day names and the cells need two
    // templates. Both must have the same file name, hence the second folder.
    CTempDir cellThemes;
    wxString cellCache;
    const std::vector<wxString> cells = Parts(f.support.BuildWeekCalendarHtml(
        thursday, cellCache, WriteBarTemplate(cellThemes, "weekcalendar.htm", "ZV_DAY", 7)));
    ASSERT_EQ(cells.size(), 8u);
    EXPECT_EQ(cells[1], "<font color=#000084>Porridge (B) </font><BR>" + kCellEnd); // no heading
    EXPECT_EQ(cells[2], kCellEnd);
    EXPECT_EQ(cells[7], "<font color=#000084>Stew (D) </font><BR>" + kCellEnd);

    // The shipped template fills all of its placeholders.
    wxString shipped;
    const wxString page = f.support.BuildWeekCalendarHtml(thursday, shipped, kShippedThemes);
    EXPECT_NE(page.Find("Wednesday, Jan 08"), wxNOT_FOUND);
    EXPECT_EQ(page.Find("@ZV_"), wxNOT_FOUND);
    EXPECT_EQ(page.Find("Salad"), wxNOT_FOUND);
}

TEST(MealPlanPages, TheShippedTemplatesHoldEveryPlaceholder)
{
    for (const auto& [file, placeholders] :
         {std::pair<const char*, std::vector<wxString>>{"monthcalendar.htm", {"ZV_DAY"}},
          std::pair<const char*, std::vector<wxString>>{"weekcalendar.htm", {"ZV_DAY", "ZV_DOW"}}})
    {
        wxString text;
        ASSERT_TRUE(panlark::ReadWholeFile(panlark::JoinPath(kShippedThemes, file), text));
        EXPECT_NE(text.Find("@ZV_MONTHYEAR@"), wxNOT_FOUND) << file;
        const int cells = wxString(file) == "monthcalendar.htm" ? 42 : 7;
        // Runs one number past the last cell, where the placeholder must be missing: the month
        // page leaves @ZV_DAY43@ unfilled, so readers would see it.
        for (const wxString& name : placeholders)
            for (int n = 1; n <= cells + 1; ++n)
            {
                // The closing at sign is part of the search, so that @ZV_DAY4@ is not found inside
                // @ZV_DAY42@.
                const wxString placeholder = wxString::Format("@%s%d@", name, n);
                EXPECT_EQ(text.Find(placeholder) != wxNOT_FOUND, n <= cells) << file << " " << placeholder;
            }
    }
}

TEST(MealPlanPages, ATemplateIsReadOnceAndAgainOnlyWhileItCouldNotBe)
{
    PagesFixture f;
    const wxDateTime start = Day(2031, wxDateTime::Jan, 5);
    f.themes.Write("weekcalendar.htm", "first @ZV_MONTHYEAR@");
    wxString cache;
    EXPECT_EQ(f.support.BuildWeekCalendarHtml(start, cache, f.themes.PathText()), "first January 2031");
    // The file changes but the string is no longer empty, so the folder is not read again. The
    // string keeps the template with its placeholders, not the filled page, and can therefore
    // serve other dates.
    f.themes.Write("weekcalendar.htm", "second");
    EXPECT_EQ(f.support.BuildWeekCalendarHtml(start, cache, f.themes.PathText()), "first January 2031");
    EXPECT_EQ(cache, "first @ZV_MONTHYEAR@");

    // A missing template is reported each time it is looked for, and gives an empty page.
    CScriptedPrompt prompt;
    // The same string goes into both calls. The failed read leaves it without a template, so the
    // second call looks again and reports again.
    prompt.ExpectMessage(CUserPrompt::Answer::Ok, "monthcalendar.htm")
        .ExpectMessage(CUserPrompt::Answer::Ok, "monthcalendar.htm");
    wxString month;
    EXPECT_EQ(f.support.BuildMonthCalendarHtml(start, month, f.themes.PathText()), "");
    EXPECT_EQ(f.support.BuildMonthCalendarHtml(start, month, f.themes.PathText()), "");
    prompt.VerifyAllMet();
    EXPECT_EQ(prompt.AllShown().at(0).caption, "Open");
}

TEST(MealPlanPages, TheListFormNamesEachDaysMealsThenItsRecipes)
{
    PagesFixture f;
    CAppContext app;
    app.Settings().MyPanlarkRecipes = "/home/cook/My Recipes";
    app.Settings().bPageBreak = true;
    // A recipe theme read before: the recipe's linked title.
    app.Templates().RecipeThemeNumber = 0;
    app.Templates().RecipeTheme = "<h3>@ZV_RECIPETITLE@</h3>";
    const wxDateTime sunday = Day(2031, wxDateTime::Jan, 5);
    const wxDateTime monday = Day(2031, wxDateTime::Jan, 6);
    // Stew is stored first and gets recipe id 1, Porridge id 2. The page goes by meal, so the link
    // to recipe 2 comes before the link to recipe 1.
    f.Plan(sunday, "Mom's Stew", panlark::kDinner);
    f.Plan(sunday, "Porridge", panlark::kBreakfast);
    ASSERT_EQ(f.support.SetDayNotes(sunday, "Guests <8>"), 1);
    f.Plan(monday, "Salad", panlark::kDinner);
    // Recipe id 1 also exists in the open box, as the stew. The page must show the load message
    // here and not that recipe, and the message has to escape the path.
    ASSERT_EQ(
        f.support.Execute("INSERT INTO RecipeList (RecipeListID, RecipeDate, MealNumber, RecipeID, Title, "
                          "CookbookFile) VALUES (9, '2031-01-06', 3, 1, 'Lost', '/gone/<old>.crb')"),
        1);
    f.Plan(Day(2031, wxDateTime::Jan, 7), "Toast", panlark::kBreakfast); // after the range

    CPlanWindow window(f.box);
    const wxString heading =
        "<HR><H4> <img src='file:///home/cook/My%20Recipes/Data/htm/images/mealcal.gif'>";
    auto recipe = [](int id, const wxString& title) {
        return wxString::Format("<h3><a href=app:FindRecipe(%d)>", id) + title +
               "</A></h3><!--@ZVLOCAL--><BR>";
    };
    EXPECT_EQ(f.support.BuildMealPlanListHtml(sunday, monday, window, panlark::RecipePageRenderer(app)),
              "<BR><BR>" + heading + "Sunday, January 05, 2031 </H4>" + "Breakfast: Porridge<BR>" +
                  "Dinner: Mom&#39;s Stew<BR>" + "<BR>Notes: Guests &lt;8&gt;<BR>" + "<BR><BR>" +
                  recipe(2, "Porridge") + kPageBreak + recipe(1, "Mom&#39;s Stew") + kPageBreak + heading +
                  "Monday, January 06, 2031 </H4>" + "Lunch: Lost<BR>" + "Dinner: Salad<BR>" + kPageBreak +
                  "{Unable to load Recipe Box /gone/&lt;old&gt;.crb}<BR>" + recipe(3, "Salad") + "<BR>");
    // No page break after the last entry's recipe; each planned recipe was loaded; the box that was
    // open is open again and the result list refreshed.
    EXPECT_EQ(window.loaded.size(), 4u);
    EXPECT_EQ(window.opened.back(), f.scratchBox.path);
    EXPECT_TRUE(f.box.IsOpen());
    EXPECT_EQ(window.refreshes, 1);

    app.Settings().bPageBreak = false;
    // Replace() returns the number of replacements and serves as a counter here.
    wxString page = f.support.BuildMealPlanListHtml(sunday, sunday, window, panlark::RecipePageRenderer(app));
    EXPECT_EQ(page.Replace(kPageBreak, ""), 1u) << page; // the closing one alone
}

TEST(MealPlanPages, AnEmptyListFormStillReopensTheBoxAndRefreshes)
{
    PagesFixture f;
    CAppContext app;
    CPlanWindow window(f.box);
    const wxDateTime day = Day(2031, wxDateTime::Jan, 5);
    // With nothing to list, the closing page break and line break remain. The box is still opened
    // again once, as the caller may rely on its state after any page.
    EXPECT_EQ(f.support.BuildMealPlanListHtml(day, day, window, panlark::RecipePageRenderer(app)),
              kPageBreak + "<BR>");
    EXPECT_EQ(window.opened, std::vector<wxString>{f.scratchBox.path});
    EXPECT_EQ(window.refreshes, 1);

    // A closed plan gives the same page as an empty one and refreshes too; the window is the same,
    // so its count goes on to 2.
    f.support.Close();
    EXPECT_EQ(f.support.BuildMealPlanListHtml(day, day, window, panlark::RecipePageRenderer(app)),
              kPageBreak + "<BR>");
    EXPECT_EQ(window.refreshes, 2);

    // A query that cannot run gives nothing at once: no switch, no refresh.
    PagesFixture broken;
    ASSERT_EQ(broken.support.Execute("DROP TABLE RecipeList"), 1);
    CPlanWindow brokenWindow(broken.box);
    EXPECT_EQ(broken.support.BuildMealPlanListHtml(day, day, brokenWindow, panlark::RecipePageRenderer(app)),
              "");
    EXPECT_TRUE(brokenWindow.opened.empty());
    EXPECT_EQ(brokenWindow.refreshes, 0);
}

TEST(MealPlanPages, OtherPlaceholdersOfATemplateStayAsTheyAre)
{
    PagesFixture f;
    // A number is accepted only in its plain form and within the page's range: a leading zero, a
    // plus sign, 43, no number, or the week page's prefix all leave the text alone.
    const wxString untouched = "@ZV_DAY05@ @ZV_DAY+5@ @ZV_DAY43@ @ZV_DOW1@ @ZV_DAY@ @OTHER@ a@b.c ";
    f.themes.Write("monthcalendar.htm", (untouched + "@ZV_DAY1@@").utf8_string());
    wxString cache;
    // June 1 is a Sunday, so cell 1 is a real day. Its placeholder uses up one closing at sign and
    // the second one stays as text.
    EXPECT_EQ(f.support.BuildMonthCalendarHtml(Day(2031, wxDateTime::Jun, 1), cache, f.themes.PathText()),
              untouched + Heading("Jun 01") + kCellEnd + "@");
}

} // namespace meal_plan_pages_test
