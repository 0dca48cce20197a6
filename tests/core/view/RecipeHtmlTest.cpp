/*
 * Checks the HTML pages made from a recipe: the view page, the published page and the text for
 * posting. PageFixture supplies a scratch data folder, an application context and faked picture
 * widths; its Render() puts a template text in place of a theme file and returns the page without
 * its end mark. Tests that are about theme files write them into the scratch folder and call
 * ToHtml or WriteHtmlFile directly. StoredChili() prepares the one recipe that exercises a
 * template with all the placeholders, compared with a stored page.
 */
#include "core/files/HtmlText.h"
#include "core/files/TextFiles.h"
#include "core/view/PictureInfo.h"
#include "core/view/RecipePageTestSupport.h"
#include "core/xml/Markup.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include "TestPaths.h"
#include <filesystem>
#include <map>

namespace recipe_html_test
{

using panlark::JoinPath;
using panlark::test::CRecipePageScratch;

namespace
{

// ToHtml puts this mark at the end of the pages built here, so tests that call it directly must
// add it to the text they expect.
const wxString kLocalMark = "<!--@ZVLOCAL-->";

// Pictures of known widths by file name; any other file is unreadable.
class CFakePictures : public panlark::IPictureInfo
{
public:
    int PictureWidth(const wxString& path) override
    {
        // The full path is recorded although the width is looked up by file name alone. A test can
        // thus check which folder was asked without repeating it in the table of widths.
        asked.push_back(path);
        const auto known = widths.find(wxFileName(path).GetFullName());
        // Looked up with find and not with the index operator, which would add the unknown file to
        // the map with a width of 0.
        return known == widths.end() ? -1 : known->second;
    }
    std::map<wxString, int> widths;
    std::vector<wxString> asked;
};

// A scratch data folder whose context renders pages from a theme kept as if read before, so
// that a test sees only the placeholders it asks about.
struct PageFixture : CRecipePageScratch
{
    CFakePictures pictures;

    // The app member comes from the base class and is therefore ready when this constructor hands
    // it the picture source.
    PageFixture() { app.SetPictureInfo(&pictures); }

    // Renders the recipe through the template text as the view page does (links on), without the
    // local page's end mark.
    wxString Render(CRecipe& recipe, const wxString& templateText, bool links = true,
                    const wxString& folder = "", bool published = false, bool forPosting = false,
                    bool embedXml = false)
    {
        // The number stored here equals the theme number passed to ToHtml below, so the template
        // text counts as already read and no theme file is opened. Changing one without the other
        // would make ToHtml look for a file.
        app.Templates().RecipeThemeNumber = 0;
        app.Templates().RecipeTheme = templateText;
        wxString html =
            recipe.ToHtml(app, 0, false, 1, 0, links, folder, false, published, forPosting, embedXml);
        // EndsWith also writes the text before the mark back into html, so callers compare only
        // what their template produced.
        EXPECT_TRUE(html.EndsWith(kLocalMark, &html)) << html;
        return html;
    }
};

wxString RootUrlPath(const CRecipePageScratch& page)
{
    // The slash is left unencoded so that the path keeps its folders; other special characters of
    // the scratch folder's name appear in the page's links in encoded form.
    return panlark::PercentEncode(page.root.PathText(), "/");
}

// The chili of the hand-written page: stored in the box with its beef line linked to a food.
CRecipe StoredChili(PageFixture& page)
{
    CRecipe recipe;
    recipe.Reset();
    // The texts hold doubled apostrophes, angle brackets, ampersands and both empty and broken
    // lines, so that one page shows unescaping, escaping and line breaks together.
    recipe.Title = "Tom's ''Best'' <Chili>";
    recipe.SubHead = "Hot & hearty";
    recipe.Source = "Ann ''Jo'' Lee";
    recipe.Notes = "Freezes well.\r\nDon''t skip the lime.";
    recipe.Instructions = "Brown the beef.\r\n\r\nSimmer -- don''t boil -- for 1 hour.";
    recipe.Cuisine = "Tex-Mex (Border)";
    recipe.PrimaryIngredient = "Beef";
    recipe.YieldNumber = 3.0;
    recipe.YieldUnit = "bowls";
    // Half the recipe is shown: the yield of 3 bowls becomes 1 1/2 and the 2 lb of beef become 1.
    recipe.ScaleMultiple = 0.5;
    recipe.UniqueID = 4321;
    recipe.TasteRating = 3.6;
    // The blanks around the name are intended: the page must trim them, and the test checks the
    // record afterwards.
    recipe.PictureFile1 = "  7_Chili.jpg ";
    // The lines cover a heading, fractions and metric amounts, which the last argument marks, as
    // well as an amount of 0 and a preparation text that looks like a tag.
    auto& lines = recipe.Ingredients;
    lines.AddLine(true, "", "", "For the chili", "", 0.0, 0, 0.0, -1, false);
    lines.AddLine(false, "", "lb", "ground beef", "browned", 2.0, 0, 0.0, -1, false);
    lines.AddLine(false, "", "can", "tomatoes", "<diced>", 2.0, 0, 0.0, -1, false);
    lines.AddLine(false, "", "g", "kidney beans", "", 500.0, 0, 0.0, -1, true);
    lines.AddLine(false, "", "dl", "lime juice", "", 1.0, 0, 0.0, -1, true);
    lines.AddLine(false, "", "g", "salt", "", 0.0, 0, 0.0, -1, true);
    lines.AddLine(false, "", "ts", "cumin", "", 0.75, 0, 0.0, -1, false);
    recipe.Categories.Add("Main Dish");
    recipe.Categories.Add("@Favorite");
    recipe.Categories.Add("Chili & Stew");
    // Saving comes before the link to the food, because the link is stored on the lines as the box
    // holds them. EXPECT is used because a failing ASSERT returns without a value, which a
    // function returning a recipe cannot do.
    EXPECT_EQ(recipe.SaveNew(page.app.RecipeBox()), 0);

    panlark::test::InsertFood(page.app.Support(), 1, "Beef, ground",
                              {{"Energ_Kcal", 250}, {"FA_Sat", 6}, {"FA_Mono", 7}, {"FA_Poly", 1}});
    CIngredientCollection stored;
    EXPECT_EQ(page.app.RecipeBox().LoadIngredientLines(recipe.RecipeID, stored), 7);
    // Index 0 is the heading, so index 1 is the beef. It is linked to food 1 with 900 g, and at
    // 250 kcal for each 100 g that makes 9 * 250 = 2250 kcal, the total the test expects.
    EXPECT_EQ(stored[1].SaveNutrientLink(page.app.RecipeBox(), 1, 900.0), 0);
    // The log is set by hand after saving. Its "<salt>" must come out as text on the page.
    recipe.NutritionLog =
        "Warning: Missing nutrient info for 2 can tomatoes\r\nWarning: Missing nutrient info for "
        "1 g <salt>";
    // Wider than 400, so the page has to limit the width of the picture.
    page.pictures.widths["7_Chili.jpg"] = 640;
    page.root.Write("themes/nutritionfacts.htm", "<b>@ZV_CAL@ kcal, @TF@ fat in @ZV_SERVINGSIZE@</b>");
    return recipe;
}

} // namespace

TEST(RecipeHtml, FillsEveryPlaceholderOfTheTemplateAsTheHandWrittenPageShows)
{
    PageFixture page;
    CRecipe recipe = StoredChili(page);
    const wxString fixtures = wxString(PANLARK_SOURCE_DIR) + "/tests/fixtures/html/";
    // The template is stored as theme 9 and ToHtml is asked for theme 9, so this test also goes
    // through the reading of the file.
    page.root.Write("themes/recipetheme9.htm",
                    panlark::test::ReadBytes(fixtures + "recipetheme-every-placeholder.htm"));
    wxString expected =
        wxString::FromUTF8(panlark::test::ReadBytes(fixtures + "recipe-every-placeholder.expected.htm"));
    // An empty expected text would mean that the fixture was not read, so the test stops here
    // instead of reporting a confusing difference.
    ASSERT_FALSE(expected.empty());
    // The scratch folder is known only at run time, so the stored page holds a marker where its
    // path belongs.
    expected.Replace("{ROOT}", RootUrlPath(page));

    EXPECT_EQ(recipe.ToHtml(page.app, 0, true, 1, 9, true, "", false, false, false, false), expected);
    // The record's picture name is trimmed; its totals were computed from the box.
    EXPECT_EQ(recipe.PictureFile1, "7_Chili.jpg");
    // Only the beef is linked, so the energy is that of its 900 g. It is the total of the whole
    // recipe, not halved by the scale of 0.5.
    EXPECT_DOUBLE_EQ(recipe.Nutrition.Energ_Kcal.value_or(0), 2250.0);
    // The picture's width is that of the box's own file.
    EXPECT_EQ(page.pictures.asked, std::vector<wxString>{JoinPath(page.PicturesFolder(), "7_Chili.jpg")});
}

TEST(RecipeHtml, YieldAndQuantitiesAreScaled)
{
    PageFixture page;
    CRecipe recipe;
    recipe.YieldNumber = 3.0;
    recipe.YieldUnit = "Servings";
    recipe.ScaleMultiple = 0.5;
    // The yield is multiplied by the scale, 3 * 0.5, and printed as the fraction 1 1/2.
    EXPECT_EQ(page.Render(recipe, "@ZV_YIELDTEXT@"), wxString(' ', 13) + "Yields: 1 1/2 Servings<BR>");
    // A recipe without a yield says nothing of it, rather than "Yields: 0".
    recipe.YieldNumber = 0.0;
    EXPECT_EQ(page.Render(recipe, "@ZV_YIELDTEXT@"), "");
    recipe.YieldNumber = 3.0;

    struct Case
    {
        double quantity;
        bool metric;
        const char* text;
    };
    // Metric amounts are printed as decimals and the others as fractions, so 1.5 reads "1 1/2". An
    // amount of 0 prints nothing.
    const Case cases[] = {
        {250.0, true, "250"}, {0.5, true, "0.5"},    {0.0, true, ""},  {1.0, true, "1"},
        {12.5, true, "12.5"}, {1.5, false, "1 1/2"}, {0.0, false, ""}, {1.0 / 3, false, "1/3"},
    };
    // Set back to 1 so that the amounts appear as they are given in the table.
    recipe.ScaleMultiple = 1.0;
    for (const Case& c : cases)
    {
        // Emptied for each case, because AddLine appends and the lines of earlier cases would
        // appear on the page too.
        recipe.Ingredients.Clear();
        recipe.Ingredients.AddLine(false, "", "g", "oats", "", c.quantity, 0, 0.0, -1, c.metric);
        // The blank before the amount's unit and the one before the missing preparation stay even
        // when the text beside them is empty. The closing FONT belongs to a tag the theme opens.
        EXPECT_EQ(page.Render(recipe, "@ZV_INGREDIENTTABLE@"), wxString(c.text) + " g oats <BR>\n</FONT>")
            << c.quantity << (c.metric ? " metric" : "");
    }
}

TEST(RecipeHtml, NoWebSiteNumberGivesNeitherThePostedNoteNorAParagraph)
{
    // The recipe's UniqueID is left unset. With a number such as 77 the instructions would be
    // followed by a paragraph about the web site.
    PageFixture page;
    CRecipe recipe;
    recipe.YieldNumber = 2.0;
    recipe.ScaleMultiple = 1.0;
    recipe.YieldUnit = "cups";
    recipe.Instructions = "Stir.";
    EXPECT_EQ(page.Render(recipe, "@ZV_YIELDTEXT@|@ZV_INSTRUCTIONS@"),
              wxString(' ', 13) + "Yields: 2 cups<BR>|Stir.");
}

TEST(RecipeHtml, TheRatingRoundsToItsStarPicture)
{
    PageFixture page;
    // On the view page the star pictures are addressed in the data folder by a full file URL.
    const wxString stars = "file://" + RootUrlPath(page) + "/Data/htm/images/";
    // The rating goes to the nearest whole star and a half goes up: 2.4 gives 2, 3.6 gives 4 and
    // 4.5 gives 5.
    const struct
    {
        double rating;
        const char* file;
    } cases[] = {
        {3.6, "star4.gif"}, {0.0, "star0.gif"}, {4.5, "star5.gif"}, {2.4, "star2.gif"}, {5.0, "star5.gif"}};
    CRecipe recipe;
    for (const auto& c : cases)
    {
        recipe.TasteRating = c.rating;
        EXPECT_EQ(page.Render(recipe, "@ZV_RATINGIMG@"), "<IMG SRC='" + stars + c.file + "' BORDER=0>")
            << c.rating;
    }
    recipe.TasteRating = 3.6;
    // A published page names its pictures relative to itself, through the folder passed in, so
    // that it can be moved together with that folder.
    EXPECT_EQ(page.Render(recipe, "@ZV_RATINGIMG@", false, "images", true),
              "<IMG SRC='images/star4.gif' BORDER=0>");
}

TEST(RecipeHtml, APictureIsShownAtMost400Wide)
{
    PageFixture page;
    // The three widths lie above, at and below the limit. From 400 on the tag gets a width of 400,
    // and a narrower picture keeps its own size.
    page.pictures.widths = {{"wide.jpg", 640}, {"exact.jpg", 400}, {"narrow.jpg", 300}};
    const wxString folder = "file://" + RootUrlPath(page) + "/Rbox/kitchen/Pictures/";
    CRecipe recipe;
    // A file whose width cannot be read is still shown, just without a width. The blank and the #
    // in a name are encoded, since a bare # would end the path in a URL. A name of blanks gives no
    // tag.
    const struct
    {
        const char* file;
        wxString tag;
    } cases[] = {
        {"wide.jpg", "<IMG width=\"400\" SRC='" + folder + "wide.jpg'>"},
        {"exact.jpg", "<IMG width=\"400\" SRC='" + folder + "exact.jpg'>"},
        {"narrow.jpg", "<IMG SRC='" + folder + "narrow.jpg'>"},
        {"unreadable.jpg", "<IMG SRC='" + folder + "unreadable.jpg'>"},
        {"My Dish #1.jpg", "<IMG SRC='" + folder + "My%20Dish%20%231.jpg'>"},
        {"   ", ""},
        // Only a file of the box's picture folder is a recipe's picture.
        {"../../secret.jpg", ""},
        {"..", ""},
    };
    for (const auto& c : cases)
    {
        // Set anew for each case, also because rendering trims the name held in the record.
        recipe.PictureFile1 = c.file;
        EXPECT_EQ(page.Render(recipe, "@ZV_PICTURE1@"), c.tag) << c.file;
    }
}

TEST(RecipeHtml, RecipeTextShowsAsTextNeverAsMarkup)
{
    PageFixture page;
    CRecipe recipe;
    // The number appears in the link of the title, app:FindRecipe(5), in the second half of the
    // test.
    recipe.RecipeID = 5;
    recipe.ScaleMultiple = 1.0;
    recipe.YieldNumber = 2.0;
    recipe.Title = "<script>alert('hi')</script>";
    recipe.Cuisine = "<b onmouseover=x()>";
    recipe.PrimaryIngredient = "Ham & \"Eggs\"";
    recipe.Instructions = "<img src=x onerror=alert(1)>";
    recipe.Source = "<i>me</i>";
    recipe.YieldUnit = "<u>";
    recipe.Categories.Add("<Tag>");
    recipe.Ingredients.AddLine(false, "", "<c>", "<flour>", "<sifted>", 1.0, 0, 0.0, -1, false);
    // The bars keep the values apart, so a value that lands in the wrong place shows up in the
    // comparison.
    const wxString all = "@ZV_RECIPETITLE@|@ZV_CUISINE@|@ZV_MAINING@|@ZV_INSTRUCTIONS@|@ZV_SOURCE@|"
                         "@ZV_KEYWORDS@|@ZV_INGREDIENTTABLE@|@ZV_YIELDTEXT@";
    // Rendered without links first, so that the plain escaping can be seen on its own: angle
    // brackets, ampersands and both kinds of quotes become entities.
    EXPECT_EQ(page.Render(recipe, all, false),
              "&lt;script&gt;alert(&#39;hi&#39;)&lt;/script&gt;|&lt;b onmouseover=x()&gt;|Ham &amp; "
              "&quot;Eggs&quot;|"
              "&lt;img src=x onerror=alert(1)&gt;|&lt;i&gt;me&lt;/i&gt;|&lt;Tag&gt; |"
              "1 &lt;c&gt; &lt;flour&gt; &lt;sifted&gt;<BR>\n</FONT>|" +
                  wxString(' ', 13) + "Yields: 2 &lt;u&gt;<BR>");

    // In the links, the values cannot leave the link: they are percent-encoded.
    EXPECT_EQ(page.Render(recipe, "@ZV_RECIPETITLE@|@ZV_CUISINE@|@ZV_MAINING@|@ZV_KEYWORDS@"),
              "<a href=app:FindRecipe(5)>&lt;script&gt;alert(&#39;hi&#39;)&lt;/script&gt;</A>|"
              "<a href=app:FindCuisine(%3Cb%20onmouseover%3Dx%28%29%3E)>&lt;b onmouseover=x()&gt;</A>|"
              "<a href=app:FindPrimaryIngredient(Ham%20%26%20%22Eggs%22)>Ham &amp; &quot;Eggs&quot;</A>|"
              "<a href=\"app:FindKeyword('%3CTag%3E')\">&lt;Tag&gt;</A>&nbsp;&nbsp; ");
}

TEST(RecipeHtml, ARecipesTextIsNeverTakenForAPlaceholder)
{
    PageFixture page;
    CRecipe recipe;
    // The title is the name of another placeholder and the notes name two more. If the values were
    // filled in one after another over the growing page, the title would turn into the notes and
    // those into "Stir.".
    recipe.Title = "@ZV_NOTES@";
    recipe.Notes = "@ZV_INSTRUCTIONS@ and @ZV_NUTRITIONLOG@";
    recipe.Instructions = "Stir.";
    EXPECT_EQ(page.Render(recipe, "@ZV_RECIPETITLE@|@ZV_NOTES@|@ZV_INSTRUCTIONS@", false),
              "@ZV_NOTES@|@ZV_INSTRUCTIONS@ and @ZV_NUTRITIONLOG@|Stir.");
}

TEST(RecipeHtml, DoubledApostrophesBecomeSingleInTheTextsButNotInTheTitle)
{
    PageFixture page;
    CRecipe recipe;
    // A doubled apostrophe in the title stays doubled and gives two entities. In the notes and the
    // subheading it is first reduced to one and then escaped.
    recipe.Title = "Grandma''s Pie";
    // One text breaks its line with a line feed alone and the other with a carriage return and
    // line feed; each must give a single BR.
    recipe.Notes = "Grandma''s\nown";
    recipe.SubHead = "It''s easy\r\nreally";
    EXPECT_EQ(page.Render(recipe, "@ZV_RECIPETITLE@|@ZV_NOTES@|@ZV_SUBHEAD@", false),
              "Grandma&#39;&#39;s Pie|Grandma&#39;s<BR>own|It&#39;s easy<BR>really");
}

TEST(RecipeHtml, PersonalTagsAreLinkedOnTheViewPagePlainWhenPublishedAndLeftOutWhenPosted)
{
    PageFixture page;
    CRecipe recipe;
    // The leading @ marks the tag as personal. It stays readable in the link and on the published
    // page, and the whole tag is dropped when the text is made for posting.
    recipe.Categories.Add("@Favorite");
    recipe.Categories.Add("Soup");
    EXPECT_EQ(page.Render(recipe, "@ZV_KEYWORDS@"),
              "<a href=\"app:FindKeyword('@Favorite')\">@Favorite</A>&nbsp;&nbsp; "
              "<a href=\"app:FindKeyword('Soup')\">Soup</A>&nbsp;&nbsp; ");
    EXPECT_EQ(page.Render(recipe, "@ZV_KEYWORDS@", false, "images", true), "@Favorite Soup ");
    EXPECT_EQ(page.Render(recipe, "@ZV_KEYWORDS@", false, "", false, true), "Soup ");
}

TEST(RecipeHtml, TheWebSiteParagraphsFollowTheInstructions)
{
    PageFixture page;
    CRecipe recipe;
    recipe.Instructions = "Bake.";
    // The paragraph for the view page of a recipe that has a web site number. The number appears
    // both in the address and in the text.
    const wxString rateIt =
        "<BR><BR>After you've made this recipe, please rate it on www.panlark.example!  The "
        "<B>Panlark ID</B> is: <a href='http://www.panlark.example/recipe/77'><B>77</B></a>.";
    // Takes the place of the paragraph above when a page with a number is published.
    const wxString variation =
        "<BR><BR>A variation on this recipe is also hosted on <a "
        "href='http://www.panlark.example?refer=htmpublish'>Panlark Online</A> as recipe "
        "number <a href='http://www.panlark.example/recipe/77'><B>77</B></A>.";
    // Closes a published page with or without a number. Its picture is looked for in the folder
    // given to Render.
    const wxString footer =
        "<BR><BR><FONT SIZE=-2>This recipe published with <A href='http://www.panlark.example'>Panlark</A>, "
        "and "
        "can be imported instantly by Panlark users.  Find more recipes at <A "
        "href='http://www.panlark.example'><U>www.panlark.example</U></A>.<BR><A "
        "href='http://www.panlark.example'><img src='images/recipefrompanlark.gif' BORDER=0></A></FONT>";

    // No number is set yet, so only the footer follows the instructions.
    EXPECT_EQ(page.Render(recipe, "@ZV_INSTRUCTIONS@", false, "images", true), "Bake." + footer);
    recipe.UniqueID = 77;
    EXPECT_EQ(page.Render(recipe, "@ZV_INSTRUCTIONS@"), "Bake." + rateIt);
    EXPECT_EQ(page.Render(recipe, "@ZV_INSTRUCTIONS@", false, "", false, true), "Bake.");
    // With a number the published page has both paragraphs, the variation first and the footer
    // last. The line before shows that a posted text gets neither.
    EXPECT_EQ(page.Render(recipe, "@ZV_INSTRUCTIONS@", false, "images", true), "Bake." + variation + footer);
}

TEST(RecipeHtml, ThePublishedPageCarriesItsExchangeDocumentSafelyInAComment)
{
    PageFixture page;
    CRecipe recipe;
    recipe.Reset();
    // The title and notes hold the character runs that could end an HTML comment too early.
    recipe.Title = "Comment -- breaker";
    recipe.Notes = "Ends early --> or --!> or ---";
    recipe.Instructions = "Mix.";
    const wxString html =
        page.Render(recipe, "<p>@ZV_INGREDIENTTABLE@</p>", false, "images", true, false, true);
    // The recipe has no ingredient lines, so the table is just its closing FONT, and the document
    // follows it directly.
    const wxString begin = "<p></FONT><!--@ZVBEGIN--";
    ASSERT_TRUE(html.StartsWith(begin)) << html;
    ASSERT_TRUE(html.EndsWith("@ZVEND--></p>")) << html;
    // Cuts out the document between the two marks by their lengths. This relies on the two ASSERT
    // lines above having found both marks in place.
    const wxString xml =
        html.Mid(begin.length(), html.length() - begin.length() - wxString("@ZVEND--></p>").length());
    // Nothing in the document can end the comment, and the document reads back as the recipe.
    EXPECT_EQ(xml.find("--"), wxString::npos) << xml;
    // Compared in upper case because the marks of a page are recognized in any letter case.
    EXPECT_EQ(xml.Upper().find("@ZVEND"), wxString::npos) << xml;
    CRecipe back;
    back.Reset();
    // FromXml returns 0 when it succeeds; the comparison of texts below would mean nothing
    // otherwise.
    ASSERT_EQ(back.FromXml(xml), 0);
    EXPECT_EQ(back.Title, recipe.Title);
    EXPECT_EQ(back.Notes, recipe.Notes);
    // Without the flag, no document.
    EXPECT_EQ(page.Render(recipe, "@ZV_INGREDIENTTABLE@", false, "images", true), "</FONT>");
}

TEST(RecipeHtml, PublishingCopiesThePictureAndWritesThePageFile)
{
    PageFixture page;
    page.pictures.widths["3_Soup.jpg"] = 500;
    page.root.Write("Rbox/kitchen/Pictures/3_Soup.jpg", "jpeg bytes");
    // Written as theme 0 because that is the number passed to WriteHtmlFile, which reads it from
    // the folder here.
    page.root.Write("themes/recipetheme0.htm", "<h1>@ZV_RECIPETITLE@</h1>@ZV_PICTURE1@|@ZV_INGREDIENTTABLE@");
    CRecipe recipe;
    recipe.Reset();
    recipe.RecipeID = 3;
    recipe.Title = "Soup";
    recipe.PictureFile1 = "3_Soup.jpg";
    const wxString path = page.root.File("Publish/soup.htm");
    // Only the folder of the page is made by the test. The images folder inside it has to come
    // from the publishing itself.
    std::filesystem::create_directories(page.root.Path() / "Publish");
    EXPECT_EQ(recipe.WriteHtmlFile(page.app, path, 1, 0, false, 1, 0, false, "images", true), 0);
    wxString written;
    ASSERT_TRUE(panlark::ReadWholeFile(path, written));
    // The start and the end are checked separately, since the exchange document lies between them.
    // The picture is 500 wide, so its tag carries the limit of 400.
    EXPECT_TRUE(
        written.StartsWith("<h1>Soup</h1><IMG width=\"400\" SRC='images/3_Soup.jpg'>|</FONT><!--@ZVBEGIN--"))
        << written;
    EXPECT_TRUE(written.EndsWith("@ZVEND--><!--@ZVLOCAL-->")) << written;
    // The copy must hold the same bytes as the file in the box's picture folder.
    EXPECT_EQ(panlark::test::ReadBytes(page.root.File("Publish/images/3_Soup.jpg")), "jpeg bytes");

    // A page that cannot be written is reported; nothing else happens.
    page.prompt.ExpectMessage(CUserPrompt::Answer::Ok, "Could not create file in ");
    // A folder is given as the page's path, so no file can be created there. The call returns 0
    // here as well, and the announced message is what shows the failure.
    EXPECT_EQ(recipe.WriteHtmlFile(page.app, page.root.PathText(), 1, 0, false, 1, 0, false, "images", true),
              0);
}

TEST(RecipeHtml, TheThemeIsReadAgainOnlyWhenAnotherThemeIsAskedFor)
{
    PageFixture page;
    CRecipe recipe;
    recipe.Title = "Tea";
    // Only the theme number varies, so a difference between two pages comes from the theme text in
    // use.
    auto render = [&](int theme)
    { return recipe.ToHtml(page.app, 0, false, 1, theme, false, "", false, false, false, false); };
    page.root.Write("themes/recipetheme2.htm", "two:@ZV_RECIPETITLE@");
    page.root.Write("themes/recipetheme3.htm", "three:@ZV_RECIPETITLE@");
    EXPECT_EQ(render(2), "two:Tea" + kLocalMark);
    // The file changes while theme 2 is the one held in memory, so the next page must still show
    // the old text. Asking for theme 3 replaces the held text, and the new version appears when
    // theme 2 is asked for again.
    page.root.Write("themes/recipetheme2.htm", "TWO:@ZV_RECIPETITLE@");
    EXPECT_EQ(render(2), "two:Tea" + kLocalMark); // kept
    EXPECT_EQ(render(3), "three:Tea" + kLocalMark);
    EXPECT_EQ(render(2), "TWO:Tea" + kLocalMark); // read again

    // A missing theme is reported once; the page is built from the text read before.
    page.prompt.ExpectMessage(CUserPrompt::Answer::Ok, "recipetheme8.htm: ");
    // Theme 2 was read last, so its text serves for the missing theme 8. The second request must
    // not report again, as only one message is announced.
    EXPECT_EQ(render(8), "TWO:Tea" + kLocalMark);
    EXPECT_EQ(render(8), "TWO:Tea" + kLocalMark);
    page.prompt.VerifyAllMet();
    EXPECT_EQ(page.prompt.AllShown().back().caption, "Open");
}

TEST(RecipeHtml, NutritionFillsTheLabelAndTheLogOnlyWhenAskedFor)
{
    PageFixture page;
    // A very short label, so that its presence and its calories can be seen in one glance at the
    // expected text.
    page.root.Write("themes/nutritionfacts.htm", "[@ZV_CAL@ kcal]");
    const wxString both = "@ZV_NUTRITIONFACTS@|@ZV_NUTRITIONLOG@";
    CRecipe recipe = panlark::test::SampleRecipe();
    // The recipe is saved because the nutrition is worked out from the lines in the box.
    ASSERT_EQ(recipe.SaveNew(page.app.RecipeBox()), 0);
    auto render = [&](bool nutrition, const wxString& templateText)
    {
        // As in Render(), the stored number matches the theme asked for, so the template text is
        // used without reading a file.
        page.app.Templates().RecipeThemeNumber = 0;
        page.app.Templates().RecipeTheme = templateText;
        return recipe.ToHtml(page.app, 0, nutrition, 1, 0, false, "", false, false, false, false);
    };

    // This log does not say that links are missing, so the label is shown, with 0 kcal because no
    // line has been linked to a food.
    recipe.NutritionLog = "All ingredients are linked to nutritional content.";
    EXPECT_EQ(render(false, both), "|" + kLocalMark);
    EXPECT_EQ(render(true, both), "[0 kcal]|All ingredients are linked to nutritional content." + kLocalMark);
    // A template without the label's place simply shows none.
    EXPECT_EQ(render(true, "@ZV_NUTRITIONLOG@"),
              "All ingredients are linked to nutritional content." + kLocalMark);

    // No line linked to a food: a fixed sentence and no label.
    panlark::CFillRows rows;
    // Filling the list also writes the log. Its text starting with "Get" is what the page replaces
    // by the fixed sentence.
    CRecipeDB::FillIngredientNutritionList(recipe, rows);
    ASSERT_TRUE(recipe.NutritionLog.StartsWith("Get"));
    EXPECT_EQ(render(true, both), "|(No nutrition information defined for this recipe.)" + kLocalMark);
    // A record loaded for mail or print has no log of its own: the box tells that nothing is linked,
    // and the page says so instead of showing a label of zeros.
    recipe.NutritionLog.clear();
    // The same result must come from an empty log, this time found out by asking the box.
    EXPECT_EQ(render(true, both), "|(No nutrition information defined for this recipe.)" + kLocalMark);
}

TEST(RecipeHtml, EveryShippedThemeHoldsEveryPlaceholder)
{
    const char* placeholders[] = {"@ZV_YIELDTEXT@",       "@ZV_CUISINE@",        "@ZV_SUBHEAD@",
                                  "@ZV_SOURCE@",          "@ZV_NOTES@",          "@ZV_MAINING@",
                                  "@ZV_RECIPETITLE@",     "@ZV_RATINGIMG@",      "@ZV_THEMEPATH@",
                                  "@ZV_INSTRUCTIONS@",    "@ZV_KEYWORDS@",       "@ZV_PICTURE1@",
                                  "@ZV_INGREDIENTTABLE@", "@ZV_NUTRITIONFACTS@", "@ZV_NUTRITIONLOG@"};
    const wxString themes = wxString(PANLARK_SOURCE_DIR) + "/resources/themes/";
    // The themes are read from the source tree, and the number completes the file name from
    // recipetheme0.htm to recipetheme7.htm.
    for (int theme = 0; theme <= 7; ++theme)
    {
        SCOPED_TRACE(theme);
        wxString text;
        // An ASSERT ends the test at a theme that cannot be read, as the searches below need its
        // text.
        ASSERT_TRUE(panlark::ReadWholeFile(themes + wxString::Format("recipetheme%d.htm", theme), text));
        for (const char* placeholder : placeholders)
            EXPECT_NE(text.find(placeholder), wxString::npos) << placeholder;
        // The ingredient table closes a FONT: the theme opens one right before it.
        EXPECT_NE(text.Lower().find(">@zv_ingredienttable@"), wxString::npos);
        const size_t table = text.find("@ZV_INGREDIENTTABLE@");
        // The search goes backwards from the table. If no FONT comes before it, rfind gives npos,
        // the largest value, and the comparison fails as it should.
        EXPECT_GT(table, text.Lower().rfind("<font", table));
        // Every picture a theme loads through its folder is shipped with it.
        for (size_t at = text.find("@ZV_THEMEPATH@"); at != wxString::npos;
             at = text.find("@ZV_THEMEPATH@", at + 1))
        {
            const size_t start = at + wxString("@ZV_THEMEPATH@").length();
            // The file name runs from the placeholder to the next quote, apostrophe or closing
            // bracket, which covers both tag attributes and url(...) in styles.
            const wxString file = text.Mid(start, text.find_first_of("\"')", start) - start);
            EXPECT_TRUE(wxFileExists(themes + file)) << file;
        }
    }
}

} // namespace recipe_html_test
