#include "core/exchange/MailMessage.h"
#include "core/exchange/MailTestSupport.h"
#include "core/recipe/Recipe.h"

#include <gtest/gtest.h>

#include <functional>

namespace shown_ingredients_test
{

using panlark::CMailMessage;
using panlark::test::CMailScratch;

namespace
{

// One way a recipe leaves the box for a reader, with the text it gives (a page's runs of blanks
// read as one, as a browser shows them).
struct Rendering
{
    const char* name;
    std::function<wxString(CMailScratch&, CRecipe&)> render;
    bool html = true;
};

const Rendering kRenderings[] = {
    {"view page",
     [](CMailScratch& s, CRecipe& r) {
         return r.ToHtml(s.app, 0, false, 1, s.app.Settings().HTMLStyle, true, "", false, false, false,
                         false);
     }},
    {"published page",
     [](CMailScratch& s, CRecipe& r)
     {
         return r.ToHtml(s.app, 0, false, 1, s.app.Settings().HTMLStyle, false, "images", false, true, false,
                         true);
     }},
    {"small card", [](CMailScratch& s, CRecipe& r)
     { return r.ToHtml(s.app, 1, false, 1, 0, false, "", false, false, false, false); }},
    {"large card", [](CMailScratch& s, CRecipe& r)
     { return r.ToHtml(s.app, 2, false, 1, 0, false, "", false, false, false, false); }},
    {"mail page", [](CMailScratch& s, CRecipe& r) { return r.RenderMailPage(s.app, false); }},
    {"mail text",
     [](CMailScratch& s, CRecipe& r)
     {
         CMailMessage message;
         r.BuildSmtpMessage(s.app, "Hi", message, false);
         return message.TextBody();
     },
     false},
};

} // namespace

// Every place a recipe is shown or sent shows a line's measure as the settings ask and in
// agreement with the quantity it shows; the record and the box keep what was stored.
TEST(ShownIngredients, EveryRenderingShowsTheMeasureAgreeingWithItsNumber)
{
    struct Case
    {
        const char* measure;
        double quantity;
        double scale;
        bool longForm; // "Display units in long form"
        bool metric;   // "Convert all recipes to metric"
        const char* shown;
    };
    const Case cases[] = {
        {"cup", 2.0, 1.0, false, false, "2 cups flour"},
        {"cups", 1.0, 1.0, false, false, "1 cup flour"},
        {"Cups", 0.5, 1.0, true, false, "1/2 Cup flour"},
        {"c", 2.0, 1.0, false, false, "2 c flour"},
        {"c", 1.0, 1.0, true, false, "1 cup flour"},
        {"c", 1.0, 2.5, true, false, "2 1/2 cups flour"},
        {"t", 2.0, 1.0, true, false, "2 teaspoons flour"},
        {"c", 2.0, 1.0, false, true, "473.2 ml flour"},
        {"c", 2.0, 1.0, true, true, "473.2 milliliters flour"},
        {"", 2.0, 1.0, true, false, "2 flour"},
    };
    for (const Case& c : cases)
    {
        CMailScratch scratch;
        scratch.app.Settings().UILF = c.longForm;
        scratch.app.Settings().Metric = c.metric;
        for (const Rendering& rendering : kRenderings)
        {
            CRecipe recipe;
            recipe.Reset();
            recipe.Title = wxString("Scones for the ") + rendering.name;
            recipe.YieldNumber = 4.0;
            recipe.ScaleMultiple = c.scale;
            recipe.Ingredients.AddLine(false, "", c.measure, "flour", "", c.quantity, 0, 0.0, -1, false);
            ASSERT_EQ(recipe.SaveNew(scratch.app.RecipeBox()), 0);

            wxString text = rendering.render(scratch, recipe);
            if (rendering.html)
                while (text.Replace("  ", " ") > 0)
                {
                }

            EXPECT_TRUE(text.Contains(c.shown)) << rendering.name << ": " << c.shown << "\n" << text;
            EXPECT_EQ(recipe.Ingredients[0].Measure, c.measure) << rendering.name;
            EXPECT_EQ(recipe.Ingredients[0].DblQty, c.quantity) << rendering.name;
            CIngredientCollection stored;
            ASSERT_EQ(scratch.app.RecipeBox().LoadIngredientLines(recipe.RecipeID, stored), 1);
            EXPECT_EQ(stored[0].Measure, c.measure) << rendering.name;
            EXPECT_EQ(stored[0].DblQty, c.quantity) << rendering.name;
        }
    }
}

} // namespace shown_ingredients_test
