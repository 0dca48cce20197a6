/*
 * Checks the HTML page built for printing by comparing its text with expected fragments. A test
 * fills a scratch recipe box, ticks what it wants in a set of print choices and passes both to
 * BuildPrintDocument, along with sources that call back into the box to render the selected rows.
 * The application object is shared state: settings, planned meals and stored shopping items must
 * be in place before a build, and a build itself changes the remembered layout and the loaded
 * shopping list. Two tests go round the full page, one comparing the rendered rows directly and
 * one checking the choices a preview opens with.
 */
#include "core/exchange/PrintDocument.h"
#include "core/support/MealPlanWindow.h"
#include "core/view/RecipePageTestSupport.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/regex.h>

#include <vector>

namespace print_document_test
{

using panlark::CPrintChoices;
using panlark::EPrintRecipes;
using panlark::test::CountOf;

namespace
{

// Expected between two recipes, not after each one, so n recipes give n - 1 of these.
const wxString kPageBreak = "<p style=page-break-after:always></p>";
// This and the next two constants are compared character for character, so their case, spacing and
// missing quotes must follow the builder's output exactly. A page with nothing on it is the three
// joined together.
const wxString kHead = "<head><TITLE>Panlark</TITLE></head><BODY oncontextmenu='return false'><STYLE>TR.page "
                       "{PAGE-BREAK-BEFORE: always}</STYLE><HTML>";
const wxString kBodyStart =
    "<table width=100%><tr><Td align=right valign=top></td></tr><TR valign=top><TD valign==top>";
const wxString kEnd = "</TD></TR></HTML><BODY>";

// A box of recipes (ids 1, 2, ... in the order given), a theme 6 that shows a recipe's title, and
// calendar templates that show which calendar they are.
struct PrintBox : panlark::test::CRecipePageScratch
{
    // Recipes are saved in the order of the titles, and the tests rely on the ids 1, 2, ... that
    // result. A recipe is marked by finding its title in the second list, so two recipes with the
    // same title would both be marked.
    explicit PrintBox(const std::vector<wxString>& titles, const std::vector<wxString>& marked = {})
    {
        for (const wxString& title : titles)
        {
            CRecipe recipe;
            recipe.Reset();
            recipe.Title = title;
            recipe.YieldText = "4 servings";
            recipe.Instructions = "Cook " + title + ".";
            recipe.Ingredients.AddLine(false, "", "c", "rice", "", 1.0, 0, 0.0, -1, false);
            // Saving has to come before the update below, which uses the id now in the record.
            // EXPECT is used because a constructor cannot contain the ASSERT macros, which return
            // from the function.
            EXPECT_EQ(recipe.SaveNew(app.RecipeBox()), 0);
            const bool isMarked = std::find(marked.begin(), marked.end(), title) != marked.end();
            EXPECT_EQ(app.RecipeBox().Execute("UPDATE Recipes SET Marked = ? WHERE RecipeID = ?",
                                              {isMarked, recipe.RecipeID}),
                      1);
        }
        // The template holds nothing but the title, so a rendered recipe is short enough for whole
        // pages to be compared as text.
        root.Write("themes/recipetheme6.htm", "<h2>@ZV_RECIPETITLE@</h2>");
        root.Write("themes/weekcalendar.htm", "WEEK(@ZV_MONTHYEAR@)");
        root.Write("themes/monthcalendar.htm", "MONTH(@ZV_MONTHYEAR@)");
        // The style number has to match the 6 in the template's file name written above.
        app.Settings().HTMLStyle = 6;
        app.Settings().bPageBreak = true;
    }

    // The recipes of the given ids as the result list's selected rows, loaded as the main window
    // loads a row's recipe (an id the box lacks cannot be loaded).
    wxString Selected(const std::vector<int>& ids, int layout, bool nutrition = false)
    {
        return panlark::RenderSelectedRecipes(
            app, ids.size(),
            [&](size_t row, CRecipe& record)
            {
                const int id = ids[row];
                // Any result but 1 makes the callback return false, and the row is then left out
                // of the page. The tests use id 99 for this.
                if (app.RecipeBox().LoadRecipe(id, record) != 1)
                    return false;
                record.RecipeID = id;
                app.RecipeBox().LoadIngredientLines(id, record.Ingredients);
                app.RecipeBox().LoadCategories(id, record.Categories);
                return true;
            },
            layout, nutrition, 0, app.Settings().HTMLStyle, true, wxString(), false, false, false, false);
    }

    // The sources of a preview with these rows selected.
    panlark::CPrintSources Sources(const std::vector<int>& ids, bool combined = false)
    {
        panlark::CPrintSources sources;
        // The ids are captured by value because the callback outlives this function's parameter.
        // The box is captured by pointer, so it must outlive the returned sources.
        sources.selectedRecipes = [this, ids](int layout, bool nutrition)
        { return Selected(ids, layout, nutrition); };
        sources.shoppingListCombined = combined;
        return sources;
    }

    // The expected themed output for one recipe: the title placeholder has become a link carrying
    // the id. The title is appended after formatting, so a percent sign in it would not be taken
    // as a format specifier.
    static wxString Title(int id, const wxString& title)
    {
        return wxString::Format("<h2><a href=app:FindRecipe(%d)>", id) + title + "</A></h2><!--@ZVLOCAL-->";
    }
};

// A base with no recipes chosen and both dates on 5 March 2031; each test then switches on just
// what it examines. The fixed date is why the calendars are expected to say March 2031.
CPrintChoices Nothing()
{
    CPrintChoices choices;
    choices.recipes = EPrintRecipes::None;
    choices.from = choices.to = wxDateTime(5, wxDateTime::Mar, 2031);
    return choices;
}

} // namespace

TEST(PrintDocument, NothingTickedIsAnEmptyPage)
{
    // The one recipe is both marked and offered as a selected row, so the empty page shows that
    // neither is used when the recipes choice is None.
    PrintBox box({"Stew"}, {"Stew"});
    const wxString empty = kHead + kBodyStart + kEnd;
    EXPECT_EQ(panlark::BuildPrintDocument(box.app, Nothing(), box.Sources({1})), empty);

    // "Selected" with no row selected adds nothing either.
    CPrintChoices selected = Nothing();
    selected.recipes = EPrintRecipes::Selected;
    EXPECT_EQ(panlark::BuildPrintDocument(box.app, selected, box.Sources({})), empty);
}

TEST(PrintDocument, ItemsFollowInTheirOwnOrder)
{
    // One recipe is selected and the other marked, so the title that appears tells which of the
    // two choices was followed.
    PrintBox box({"Stew", "Apple Pie"}, {"Apple Pie"});
    ASSERT_EQ(box.app.Support().InsertShoppingListItem(1, "2", 2.0, "lb", "flour", "", "- Added Manually -",
                                                       -1, -1, -1, "", "Baking"),
              0);
    CPrintChoices all = Nothing();
    all.shoppingList = all.recipesOnPlan = all.monthAtAGlance = all.weeklyView = true;
    all.recipes = EPrintRecipes::Selected;
    // Built with the same date formatting as the page, so the comparison does not depend on the
    // locale's date format.
    const wxString plan =
        "<H4>Recipes on Plan " + all.from.FormatDate() + " - " + all.to.FormatDate() + "</H4>";

    const wxString document = panlark::BuildPrintDocument(box.app, all, box.Sources({1}));
    ASSERT_TRUE(document.StartsWith(kHead + kBodyStart +
                                    "<center><H4><font face=verdana>My Shopping List</font></H4>"))
        << document;
    const std::vector<wxString> order = {"flour",
                                         "<BR><BR></center>",
                                         PrintBox::Title(1, "Stew"),
                                         "<BR\\><BR\\>WEEK(March 2031)",
                                         "<BR\\><BR\\>MONTH(March 2031)",
                                         plan};
    // Each search starts where the previous match ended, so a part that occurs only earlier in the
    // page counts as missing. This checks presence and order together.
    size_t at = 0;
    for (const wxString& part : order)
    {
        const size_t found = document.find(part, at);
        ASSERT_NE(found, wxString::npos) << part << " after " << at << " in " << document;
        at = found + part.length();
    }
    // After the loop the position is just past the plan heading, so only the text following it is
    // examined.
    EXPECT_FALSE(document.Mid(at).Contains("<HR>")) << "no day is planned";
    EXPECT_TRUE(document.EndsWith(kEnd));
    EXPECT_FALSE(document.Contains("Apple Pie")) << "the marked recipe is not selected";

    // The marked recipes take the selected ones' place.
    all.recipes = EPrintRecipes::Marked;
    const wxString marked = panlark::BuildPrintDocument(box.app, all, box.Sources({1}));
    // If the recipe were missing, its position would be npos, the largest value; this check would
    // pass but the next one would fail.
    EXPECT_LT(marked.find("<BR><BR></center>"), marked.find(PrintBox::Title(2, "Apple Pie")));
    EXPECT_LT(marked.find(PrintBox::Title(2, "Apple Pie")), marked.find("WEEK("));
    EXPECT_FALSE(marked.Contains("Stew"));
}

TEST(PrintDocument, SelectedRecipesArePagesOfTheirOwnWhenAsked)
{
    PrintBox box({"A1", "B2", "C3"});
    struct Case
    {
        std::vector<int> ids;
        bool pageBreak;
        size_t breaks;
    };
    // With page breaks on, three rows give 2 breaks, while one row or none gives 0. With them off,
    // the count is 0 for any number of rows.
    for (const Case& c : {Case{{}, true, 0}, Case{{2}, true, 0}, Case{{3, 1, 2}, true, 2}, Case{{}, false, 0},
                          Case{{2}, false, 0}, Case{{3, 1, 2}, false, 0}})
    {
        box.app.Settings().bPageBreak = c.pageBreak;
        const wxString html = box.Selected(c.ids, 0);
        EXPECT_EQ(CountOf(html, kPageBreak), c.breaks) << c.ids.size() << " " << c.pageBreak;
        EXPECT_FALSE(html.EndsWith(kPageBreak));
        if (c.ids.size() == 3)
        {
            // The ids were passed as 3, 1, 2, so this also shows that pages follow the order of
            // the rows and not that of the ids.
            EXPECT_EQ(html, PrintBox::Title(3, "C3") + (c.pageBreak ? kPageBreak : "") +
                                PrintBox::Title(1, "A1") + (c.pageBreak ? kPageBreak : "") +
                                PrintBox::Title(2, "B2"));
        }
    }

    // A row whose recipe cannot be loaded leaves no trace, not even another recipe's page.
    box.app.Settings().bPageBreak = true;
    // Page breaks are on and the missing row is tried both last and first, so a stray break on
    // either side of the remaining recipe would fail the comparison.
    EXPECT_EQ(box.Selected({1, 99}, 0), PrintBox::Title(1, "A1"));
    EXPECT_EQ(box.Selected({99, 1}, 0), PrintBox::Title(1, "A1"));
}

TEST(PrintDocument, TheLayoutChoosesCardsOrTheThemedPageAndIsRemembered)
{
    PrintBox box({"Stew"});
    struct Case
    {
        int layout;
        const char* mark;
    };
    // Layouts 1 and 2 are recognised by their differing widths, and 0 by the heading from the
    // themed template. Layout -1 also gives the themed page, yet is remembered as -1 and not
    // turned into 0.
    for (const Case& c : {Case{0, "<h2>"}, Case{1, "width=483"}, Case{2, "width=575"}, Case{-1, "<h2>"}})
    {
        CPrintChoices choices = Nothing();
        choices.recipes = EPrintRecipes::Selected;
        choices.layout = c.layout;
        // 7 is none of the layouts tried, so finding the chosen layout afterwards proves that the
        // build stored it. Without this reset a value left by the previous case could not be told
        // from a new one.
        box.app.WindowState().m_nPrintFormat = 7;
        const wxString document = panlark::BuildPrintDocument(box.app, choices, box.Sources({1}));
        EXPECT_TRUE(document.Contains(c.mark)) << c.layout;
        EXPECT_TRUE(document.Contains("Stew")) << c.layout;
        EXPECT_EQ(box.app.WindowState().m_nPrintFormat, c.layout);
    }
}

TEST(PrintDocument, RecipesOnPlanNameBothDaysEvenWhenFromIsAfterTo)
{
    // The recipe is planned for 7 March and no row is selected in either build, so its name can
    // come only from the plan. From 10 to 5 March the page stops at the heading; after the swap, 5
    // to 10 March takes in the 7th.
    PrintBox box({"Porridge"});
    const wxDateTime day(7, wxDateTime::Mar, 2031);
    box.app.Support().AddRecipeToMealPlan(box.app.RecipeBox(), day, 1, panlark::kBreakfast, 0, 0, "1");
    CPrintChoices plan = Nothing();
    plan.recipesOnPlan = true;
    plan.from = wxDateTime(10, wxDateTime::Mar, 2031);
    plan.to = wxDateTime(5, wxDateTime::Mar, 2031);
    const wxString heading =
        "<H4>Recipes on Plan " + plan.from.FormatDate() + " - " + plan.to.FormatDate() + "</H4>";
    const wxString empty = panlark::BuildPrintDocument(box.app, plan, box.Sources({}));
    ASSERT_TRUE(empty.StartsWith(kHead + kBodyStart + heading)) << empty;
    EXPECT_TRUE(empty.EndsWith(kEnd));
    EXPECT_FALSE(empty.Contains("<HR>")) << "no day follows the heading: " << empty;
    EXPECT_FALSE(empty.Contains("Porridge"));

    std::swap(plan.from, plan.to);
    const wxString planned = panlark::BuildPrintDocument(box.app, plan, box.Sources({}));
    EXPECT_TRUE(planned.Contains("Breakfast: Porridge")) << planned;
    EXPECT_TRUE(planned.Contains(PrintBox::Title(1, "Porridge"))) << planned;
}

TEST(PrintDocument, OpeningChoicesFollowTheView)
{
    const wxDateTime today(9, wxDateTime::Apr, 2031);
    struct Case
    {
        int view;
        EPrintRecipes recipes;
        bool shoppingList;
        bool weeklyView;
    };
    // Views 1 and 5 open with the selected recipes, view 2 with the shopping list and view 3 with
    // the weekly view, one item ticked in each case.
    for (const Case& c :
         {Case{1, EPrintRecipes::Selected, false, false}, Case{2, EPrintRecipes::None, true, false},
          Case{3, EPrintRecipes::None, false, true}, Case{5, EPrintRecipes::Selected, false, false}})
    {
        // The 2 is the layout handed in, and it must come back unchanged whatever the view. Both
        // dates start as the given day.
        const CPrintChoices choices = panlark::OpeningPrintChoices(c.view, 2, today);
        EXPECT_EQ(choices.recipes, c.recipes) << c.view;
        EXPECT_EQ(choices.shoppingList, c.shoppingList) << c.view;
        EXPECT_EQ(choices.weeklyView, c.weeklyView) << c.view;
        EXPECT_FALSE(choices.recipesOnPlan || choices.monthAtAGlance || choices.nutrition) << c.view;
        EXPECT_EQ(choices.layout, 2);
        EXPECT_EQ(choices.from, today);
        EXPECT_EQ(choices.to, today);
    }
}

TEST(PrintDocument, TheShoppingListIsReloadedAsItsPageShowsIt)
{
    PrintBox box({});
    CSupportDB& support = box.app.Support();
    int id = 0;
    // Two stored rows differ only in id and quantity, so they can be merged: 1.0 + 0.5 = 1.5
    // quarts on one line.
    for (double quantity : {1.0, 0.5})
        ASSERT_EQ(support.InsertShoppingListItem(++id, "", quantity, "qt", "milk", "", "- Added Manually -",
                                                 -1, -1, -1, "", "Dairy"),
                  0);
    CPrintChoices list = Nothing();
    list.shoppingList = true;

    const wxString combined = panlark::BuildPrintDocument(box.app, list, box.Sources({}, true));
    ASSERT_EQ(box.app.ShoppingList().GetCount(), 1);
    EXPECT_DOUBLE_EQ(box.app.ShoppingList().GetLine(0).QtyToBuy, 1.5);
    EXPECT_TRUE(combined.Contains(box.app.ShoppingList().ToHtmlTable()));

    // The stored rows are unchanged, so going from one line to two shows that the list was loaded
    // afresh. The combined table had to be compared before this call, which replaces the list it
    // came from.
    const wxString itemByItem = panlark::BuildPrintDocument(box.app, list, box.Sources({}, false));
    EXPECT_EQ(box.app.ShoppingList().GetCount(), 2);
    EXPECT_TRUE(itemByItem.Contains(box.app.ShoppingList().ToHtmlTable()));
    EXPECT_NE(combined, itemByItem);
}

// The page is written to the program's temporary folder, and its pictures lie in the data folder
// (the cards' stamp, the stars, the plan's day mark), the themes folder and the box's Pictures
// folder: each is named by its whole file address, which names a file that is there.
TEST(PrintDocument, EveryPictureIsNamedByItsWholeAddress)
{
    PrintBox box({"Stew"});
    // Long directions, so that the large card goes on to a card with the scissors.
    wxString directions;
    for (int line = 0; line < 40; ++line)
        directions += "Stir the pot and taste it.\r\n";
    // The statement has no WHERE clause; the expected count of 1 holds because the box has a
    // single recipe.
    ASSERT_EQ(
        box.app.RecipeBox().Execute(
            "UPDATE Recipes SET Instructions = ?, PictureFile1 = 'stew.jpg', TasteRating = 3", {directions}),
        1);
    // Any existing file will do under this name, since the test checks that the picture is there
    // and not what it contains.
    ASSERT_TRUE(wxCopyFile(panlark::JoinPath(box.StarsFolder(), "cleardot.gif"),
                           panlark::JoinPath(box.PicturesFolder(), "stew.jpg")));
    // 5 March is the date already set by Nothing(), so the plan case below needs no dates of its
    // own.
    box.app.Support().AddRecipeToMealPlan(box.app.RecipeBox(), wxDateTime(5, wxDateTime::Mar, 2031), 1,
                                          panlark::kBreakfast, 0, 0, "1");
    box.app.Settings().HTMLStyle = 6; // its lined paper is a picture of the style sheet
    // Replaces the title-only template written by the constructor with the program's real one,
    // whose pictures are to be checked.
    ASSERT_TRUE(wxCopyFile(wxString(PANLARK_SOURCE_DIR) + "/resources/themes/recipetheme6.htm",
                           panlark::JoinPath(box.ThemesFolder(), "recipetheme6.htm")));

    // Every picture address of the page: src attributes, quoted or not, and style sheets' url().
    const auto addresses = [](const wxString& page)
    {
        std::vector<wxString> found;
        // Group 2 is the address, ending at a quote, blank, angle bracket or closing parenthesis:
        // url('a.gif') yields a.gif. An address with an unescaped blank would be cut there and
        // then fail the file check below.
        wxRegEx picture("(src=|url\\()['\"]?([^'\" >)]+)", wxRE_ICASE | wxRE_ADVANCED);
        wxString rest = page;
        while (picture.Matches(rest))
        {
            found.push_back(picture.GetMatch(rest, 2));
            // Index 0 is the whole match, and its position is relative to the remaining text. A
            // match is never empty, so each pass shortens that text and the loop ends.
            size_t start = 0, length = 0;
            picture.GetMatch(&start, &length, 0);
            rest = rest.Mid(start + length);
        }
        return found;
    };
    struct Case
    {
        const char* what;
        int layout;
        bool plan;
        std::vector<const char*> pictures; // names that must be among them
    };
    const Case cases[] = {
        {"3x5 cards", 1, false, {"panlarkstamp.gif", "cleardot.gif"}},
        {"4x6 cards", 2, false, {"panlarkstamp.gif", "cleardot.gif", "scissors.gif"}},
        {"themed page", 0, false, {"star3.gif", "stew.jpg", "theme6-lines.gif"}},
        {"recipes on plan", 0, true, {"mealcal.gif", "star3.gif", "stew.jpg"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CPrintChoices choices = Nothing();
        // The plan case selects no recipes, so the star and the recipe's picture must come from
        // the plan's own pages.
        choices.recipes = c.plan ? EPrintRecipes::None : EPrintRecipes::Selected;
        choices.recipesOnPlan = c.plan;
        choices.layout = c.layout;
        const std::vector<wxString> found =
            addresses(panlark::BuildPrintDocument(box.app, choices, box.Sources({1})));
        std::vector<wxString> names;
        // Every address found is checked, including those of pictures not listed in the case.
        for (const wxString& address : found)
        {
            EXPECT_TRUE(address.StartsWith("file:///")) << address;
            const wxFileName file = wxFileName::URLToFileName(address);
            EXPECT_TRUE(file.FileExists()) << address;
            names.push_back(file.GetFullName());
        }
        // The required names also guard against a page without pictures, for which the loop above
        // would check nothing and pass.
        for (const char* name : c.pictures)
            EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    }
}

} // namespace print_document_test
