#include "core/exchange/PostingPages.h"

#include "core/files/TextFiles.h"
#include "core/view/RecipePageTestSupport.h"

#include <gtest/gtest.h>

namespace posting_pages_test
{

namespace
{

using namespace panlark;
using panlark::test::CRecipePageScratch;

class PostingPages : public testing::Test
{
protected:
    PostingPages()
    {
        scratch.app.Settings().SiteBase = "http://127.0.0.1:8080";
        scratch.app.CurrentRecipe() = test::SampleRecipe();
    }

    void WriteTemplate(const char* name, const wxString& text)
    {
        ASSERT_TRUE(WriteTextFile(text, JoinPath(scratch.app.Settings().GetDataFolder(), name)));
    }

    CRecipePageScratch scratch;
};

TEST_F(PostingPages, PostedXmlIsEscapedInItsOrder)
{
    // Apostrophes first (so their code keeps its "&"-free form), "&" before "<" and ">" (so an
    // entity is made once), double quotes last.
    const std::vector<std::pair<wxString, wxString>> cases = {
        {"Maud's", "Maud~quotes"},
        {"a & b", "a &amp; b"},
        {"<T>", "&lt;T&gt;"},
        {"&lt;", "&amp;lt;"},
        {"say \"hi\"", "say ~doublequotehi~doublequote"},
    };
    for (const auto& [xml, escaped] : cases)
        EXPECT_EQ(EscapePostedXml(xml), escaped) << xml;
}

TEST_F(PostingPages, TheRecipePageFillsEveryPlaceholder)
{
    WriteTemplate(kRecipePostingTemplate, "<h1>@RECIPETITLE</h1><form action=\"@PANLARK_COM_ROOT@/post\">"
                                          "<input name=x value=\"@RECIPEXML\"></form><div>@RECIPEHTML</div>");
    CRecipe& recipe = scratch.app.CurrentRecipe();
    recipe.Title = "<script>alert(1)</script> Pie @RECIPEXML";
    const wxString page = RecipePostingPage(scratch.app);

    EXPECT_TRUE(page.StartsWith("<h1>&lt;script&gt;alert(1)&lt;/script&gt; Pie @RECIPEXML</h1>")) << page;
    EXPECT_FALSE(page.Contains("<script>"));
    EXPECT_TRUE(page.Contains("<form action=\"http://127.0.0.1:8080/post\">"));
    EXPECT_TRUE(page.Contains("value=\"" + EscapePostedXml(recipe.ToXml()) + "\">")) << page;
    EXPECT_TRUE(page.Contains("&amp;lt;script&amp;gt;")) << "the title inside the exchange document";
    // The recipe's page as posted: its instructions, no links into the program.
    EXPECT_TRUE(page.Contains("Pat the chicken dry"));
    EXPECT_FALSE(page.Contains("app:"));
    scratch.prompt.VerifyAllMet();
}

TEST_F(PostingPages, TheGroceryPageCarriesTheList)
{
    WriteTemplate(kGroceryPostingTemplate, "@NUMBEROFITEMSONLIST items<input value=\"@GROCERYXML\">"
                                           "@GROCERYHTML<a href=\"@PANLARK_COM_ROOT@/list\">");
    CShoppingList& list = scratch.app.ShoppingList();
    list.AddLine(1, 2.0, "", "12\" pizza bases", "Frozen", "", "Pizza", 0, 1, "", 0, "", 0);
    list.AddLine(2, 1.0, "lb", "mushrooms & <b>onions</b>", "Produce", "", "Pizza", 0, 1, "", 0, "", 0);
    list.AddLine(3, 0.0, "", "salt", "Spices", "", "Pizza", 0, 1, "", 0, "", 0);
    const wxString page = GroceryPostingPage(scratch.app);

    EXPECT_TRUE(page.StartsWith("3 items<input value=\"")) << page;
    EXPECT_TRUE(page.Contains("12~doublequote pizza bases")) << page;
    EXPECT_FALSE(page.Contains("12\" pizza"));
    EXPECT_TRUE(page.Contains("mushrooms &amp;amp; &amp;lt;b&amp;gt;onions")) << "the site's XML escaping";
    EXPECT_TRUE(page.Contains(list.ToHtmlTable()));
    EXPECT_TRUE(page.EndsWith("<a href=\"http://127.0.0.1:8080/list\">"));
}

TEST_F(PostingPages, TheRatingPageSelectsTheRatings)
{
    WriteTemplate(kRatingTemplate, "@RECIPETITLE|@TEXTNOTES|@TEXTVARIATIONS|@UNIQUEID|"
                                   "<option<!--@TAR3-->>3<option<!--@TAR4-->>4|<option<!--@APR2-->>2|"
                                   "<option<!--@EAR5-->>5|<option<!--@AFR1-->>1|@PANLARK_COM_ROOT@");
    CRecipe& recipe = scratch.app.CurrentRecipe();
    recipe.SubHead = "Quick & easy";
    recipe.Notes = "Use <fresh> thyme";
    recipe.UniqueID = 321;
    recipe.AppearanceRating = 2.0;
    recipe.EffortRating = 4.5;
    recipe.AffordableRating = 1.0;
    EXPECT_EQ(RatingPage(scratch.app),
              "Lemon Herb Roast Chicken|Quick &amp; easy|Use &lt;fresh&gt; thyme|321|"
              "<option<!--@TAR3-->>3<option selected >>4|<option selected >>2|"
              "<option selected >>5|<option selected >>1|http://127.0.0.1:8080");
}

TEST_F(PostingPages, AMissingTemplateIsReportedAndThePageIsEmpty)
{
    scratch.prompt.ExpectMessage(CUserPrompt::Answer::Ok, kRecipePostingTemplate);
    EXPECT_EQ(RecipePostingPage(scratch.app), "");
    scratch.prompt.ExpectMessage(CUserPrompt::Answer::Ok, kGroceryPostingTemplate);
    EXPECT_EQ(GroceryPostingPage(scratch.app), "");
    scratch.prompt.VerifyAllMet();
}

} // namespace

} // namespace posting_pages_test
