/*
 * Checks the HTML that joins all marked recipes of a box, either as full pages or as printed
 * cards. MarkedBox saves the recipes, marks some of them and installs a tiny theme, so the
 * expected page can be spelled out exactly. The first argument of RenderMarkedRecipes picks the
 * form: 0 for theme pages, 1 for small cards, 2 for large ones. Page tests compare the whole text,
 * card tests only count breaks and headings.
 */
#include "core/view/RecipeDisplay.h"
#include "core/view/RecipePageTestSupport.h"

#include <gtest/gtest.h>

namespace marked_recipes_page_test
{

using panlark::test::CountOf;
using panlark::test::CRecipePageScratch;

namespace
{

// Page breaks and card breaks differ in letter case and quoting. The comparisons are exact, so the
// two can be told apart in the output.
const wxString kPageBreak = "<p style=page-break-after:always></p>";
const wxString kCardBreak = "<P style='page-break-after:always;'></P>";

// A box of recipes (ids in the order given), those named marked, and a theme 6 of a few
// placeholders.
struct MarkedBox : CRecipePageScratch
{
    explicit MarkedBox(const std::vector<std::pair<wxString, bool>>& recipes)
    {
        for (const auto& [title, marked] : recipes)
        {
            CRecipe recipe;
            recipe.Reset();
            recipe.Title = title;
            recipe.Instructions = "Cook " + title + ".";
            recipe.Ingredients.AddLine(false, "", "c", "rice", "", 1.0, 0, 0.0, -1, false);
            EXPECT_EQ(recipe.SaveNew(app.RecipeBox()), 0);
            // The recipe must be saved first, because the update finds it by the RecipeID it has
            // after SaveNew.
            EXPECT_EQ(app.RecipeBox().Execute("UPDATE Recipes SET Marked = ? WHERE RecipeID = ?",
                                              {marked, recipe.RecipeID}),
                      1);
        }
        // The number in the theme's file name has to match the HTMLStyle set below, or the
        // expected pages would not come from this theme.
        root.Write("themes/recipetheme6.htm", "<h2>@ZV_RECIPETITLE@</h2><FONT>@ZV_INGREDIENTTABLE@");
        app.Settings().HTMLStyle = 6;
    }

    // The title goes in as given, so callers pass it already escaped, as in "Bean &lt;Soup&gt;".
    static wxString Page(int id, const wxString& title)
    {
        return wxString::Format("<h2><a href=app:FindRecipe(%d)>", id) + title +
               "</A></h2><FONT>1 c rice <BR>\n</FONT><!--@ZVLOCAL-->";
    }
};

} // namespace

TEST(MarkedRecipesPage, EveryMarkedRecipeByTitleWithPageBreaksBetween)
{
    // IDs follow this order, so sorting by title gives 2, 4, 1. Toast, ID 3, is unmarked and must
    // not appear.
    MarkedBox box({{"Stew", true}, {"Apple Pie", true}, {"Toast", false}, {"Bean <Soup>", true}});
    box.app.Settings().bPageBreak = true;
    // Three recipes give two breaks: they stand between recipes, with none after the last.
    EXPECT_EQ(box.app.RecipeBox().RenderMarkedRecipes(0, false, 0, panlark::RecipePageRenderer(box.app)),
              MarkedBox::Page(2, "Apple Pie") + kPageBreak + MarkedBox::Page(4, "Bean &lt;Soup&gt;") +
                  kPageBreak + MarkedBox::Page(1, "Stew"));
    box.app.Settings().bPageBreak = false;
    EXPECT_EQ(box.app.RecipeBox().RenderMarkedRecipes(0, false, 0, panlark::RecipePageRenderer(box.app)),
              MarkedBox::Page(2, "Apple Pie") + MarkedBox::Page(4, "Bean &lt;Soup&gt;") +
                  MarkedBox::Page(1, "Stew"));
}

TEST(MarkedRecipesPage, NoMarkedRecipeGivesNothing)
{
    MarkedBox box({{"Stew", false}});
    // Page breaks are on, so a stray break in an empty result would show up.
    box.app.Settings().bPageBreak = true;
    EXPECT_EQ(box.app.RecipeBox().RenderMarkedRecipes(0, false, 0, panlark::RecipePageRenderer(box.app)), "");
    // A closed box has to give the same empty text as a box without marked recipes.
    box.app.RecipeBox().Close();
    EXPECT_EQ(box.app.RecipeBox().RenderMarkedRecipes(0, false, 0, panlark::RecipePageRenderer(box.app)), "");
}

TEST(MarkedRecipesPage, PrintedCardsRunOnFromRecipeToRecipe)
{
    MarkedBox box({{"A", true}, {"B", true}, {"C", true}, {"D", true}, {"E", true}});
    // With page breaks off, the breaks counted below come from cards filling a page, not from a
    // new recipe starting.
    box.app.Settings().bPageBreak = false;
    // Five short recipes: small cards fill a page with three, large ones with two.
    EXPECT_EQ(
        CountOf(box.app.RecipeBox().RenderMarkedRecipes(1, false, 0, panlark::RecipePageRenderer(box.app)),
                kCardBreak),
        1u);
    // Two large cards to a page split five recipes into 2, 2 and 1, so two breaks; small ones
    // split into 3 and 2, so one.
    EXPECT_EQ(
        CountOf(box.app.RecipeBox().RenderMarkedRecipes(2, false, 0, panlark::RecipePageRenderer(box.app)),
                kCardBreak),
        2u);
    // One ingredients heading per recipe shows that none is lost where the cards run over to a new
    // page.
    EXPECT_EQ(
        CountOf(box.app.RecipeBox().RenderMarkedRecipes(1, false, 0, panlark::RecipePageRenderer(box.app)),
                "Ingredients</font>"),
        5u);
}

} // namespace marked_recipes_page_test
