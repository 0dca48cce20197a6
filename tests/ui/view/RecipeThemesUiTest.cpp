/*
 * Checks how recipe pages and print cards come out as HTML, using a dish picture drawn in code
 * rather than a fixture on disk. DishPhoto paints the picture, and StoredSampleRecipe saves it
 * beside a sample recipe whose lines it links to foods, so a rendered page has both a picture and
 * nutrition figures to show. The theme tests hand a CWxPictureInfo to the scratch program before
 * rendering, since the shown width of a picture depends on its real one. Each test builds its own
 * scratch folder or box, so none relies on another having run.
 */
#include "core/files/HtmlText.h"
#include "core/view/RecipePageTestSupport.h"
#include "support/UiTestHelpers.h"
#include "ui/app/LarderonDlg.h"
#include "ui/view/WxPictureInfo.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/image.h>

#include "TestPaths.h"
#include <cmath>

namespace recipe_themes_ui_test
{

using panlark::test::CRecipePageScratch;

namespace
{

// An axis-aligned ellipse in pixel coordinates: centre, then the two radii. Holds divides by the
// radii, so neither may be zero, and the border counts as inside. With centre 320, 250 and radii
// 250, 190, the point (570, 250) gives exactly 1 and is held, while (571, 250) is not.
struct Ellipse
{
    double cx, cy, rx, ry;
    bool Holds(int x, int y) const
    {
        const double dx = (x - cx) / rx;
        const double dy = (y - cy) / ry;
        return dx * dx + dy * dy <= 1.0;
    }
};

// A made-up photograph of the dish: a roast on a plate with lemon and herbs, on a wooden table.
wxImage DishPhoto(int width, int height)
{
    wxImage photo(width, height);
    // The layout is laid out on a 640 by 480 grid and scaled by the width alone, so the height
    // should be three quarters of the width or the dish is cut off or leaves spare table. A width
    // of 300 gives 0.46875 and puts the plate's centre at x = 150.
    const double s = width / 640.0;
    const Ellipse plate{320 * s, 250 * s, 250 * s, 190 * s};
    const Ellipse well{320 * s, 250 * s, 200 * s, 150 * s};
    const Ellipse roast{300 * s, 240 * s, 130 * s, 85 * s};
    const Ellipse lemons[] = {{470 * s, 300 * s, 34 * s, 34 * s}, {455 * s, 200 * s, 28 * s, 28 * s}};
    const Ellipse herbs[] = {{180 * s, 330 * s, 30 * s, 12 * s}, {205 * s, 350 * s, 26 * s, 10 * s}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // The wood grain is a sine down the rows, bent sideways by a slower one. It stays
            // within -18 to 18, so red runs from 132 to 168 and no channel leaves the byte range.
            const int grain = static_cast<int>(18 * std::sin(y / (9.0 * s) + std::sin(x / (80.0 * s)) * 2));
            unsigned char r = static_cast<unsigned char>(150 + grain),
                          g = static_cast<unsigned char>(104 + grain),
                          b = static_cast<unsigned char>(64 + grain / 2);
            // Later shapes paint over earlier ones, so the order is from the bottom up: plate,
            // well, roast, lemons, herbs.
            if (plate.Holds(x, y))
                r = 236, g = 236, b = 232;
            if (well.Holds(x, y))
                r = 248, g = 248, b = 245;
            if (roast.Holds(x, y))
            {
                // The highlight is 1 at (260, 200) and fades to 0 at 120 units away. Halfway, at
                // 60, the colour is 206, 139, 65. The clamp keeps the far side at the base colour
                // instead of darkening it further.
                const double shine = std::max(0.0, 1.0 - std::hypot(x - 260 * s, y - 200 * s) / (120 * s));
                r = static_cast<unsigned char>(176 + 60 * shine);
                g = static_cast<unsigned char>(104 + 70 * shine);
                b = static_cast<unsigned char>(40 + 50 * shine);
            }
            for (const Ellipse& lemon : lemons)
                if (lemon.Holds(x, y))
                    r = 246, g = 214, b = 64;
            for (const Ellipse& herb : herbs)
                if (herb.Holds(x, y))
                    r = 84, g = 140, b = 60;
            photo.SetRGB(x, y, r, g, b);
        }
    return photo;
}

// The sample recipe stored in the scratch box, its lines linked to foods, with a picture of the
// given width.
CRecipe StoredSampleRecipe(CRecipePageScratch& page, int pictureWidth)
{
    // Saving a JPEG needs its handler registered. The lookup keeps a second test in the same run
    // from registering the whole set again.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG))
        wxInitAllImageHandlers();
    CRecipe recipe = panlark::test::SampleRecipe();
    recipe.PictureFile1 = "1_Lemon_Herb_Roast_Chicken.jpg";
    EXPECT_TRUE(
        DishPhoto(pictureWidth, pictureWidth * 3 / 4)
            .SaveFile(panlark::JoinPath(page.PicturesFolder(), recipe.PictureFile1), wxBITMAP_TYPE_JPEG));
    CRecipeDB& box = page.app.RecipeBox();
    // Saving comes first because the lines are then loaded by RecipeID.
    EXPECT_EQ(recipe.SaveNew(box), 0);
    EXPECT_EQ(box.LoadIngredientLines(recipe.RecipeID, recipe.Ingredients), 10);

    CSupportDB& support = page.app.Support();
    using panlark::test::InsertFood;
    InsertFood(support, 1, "Chicken, roasting, meat and skin, raw",
               {{"Energ_Kcal", 215},
                {"Protein", 18.6},
                {"Tot_Lipid", 15.1},
                {"FA_Sat", 4.3},
                {"FA_Mono", 6.2},
                {"FA_Poly", 3.2},
                {"Cholestrl", 75},
                {"Sodium", 70},
                {"Iron", 0.9},
                {"Vit_A", 140}});
    InsertFood(
        support, 2, "Oil, olive",
        {{"Energ_Kcal", 884}, {"Tot_Lipid", 100}, {"FA_Sat", 13.8}, {"FA_Mono", 73}, {"FA_Poly", 10.5}});
    InsertFood(support, 3, "Potatoes, raw",
               {{"Energ_Kcal", 77},
                {"Protein", 2},
                {"Carbohydrt", 17.5},
                {"Fiber_TD", 2.2},
                {"Vit_C", 19.7},
                {"Sodium", 6},
                {"TotalSugars", 0.8}});
    // Here line is a zero-based index into Ingredients and food is a number given to InsertFood
    // above. With the figures per 100 g, the calories come to 2150 + 238.7 + 385, about 2774 for
    // the recipe; the other seven lines stay unlinked.
    const struct
    {
        int line, food;
        double grams;
    } links[] = {{1, 1, 1000}, {2, 2, 27}, {7, 3, 500}};
    for (const auto& link : links)
        EXPECT_EQ(recipe.Ingredients[link.line].SaveNutrientLink(box, link.food, link.grams), 0);
    // The links were written after the first load, so the lines are read again before the
    // nutrition list is filled from them.
    EXPECT_EQ(box.LoadIngredientLines(recipe.RecipeID, recipe.Ingredients), 10);
    panlark::CFillRows rows;
    CRecipeDB::FillIngredientNutritionList(recipe, rows);
    return recipe;
}

TEST(RecipeHtml, TheToolkitsPictureReaderGivesTheWidth)
{
    panlark::test::CTempDir dir;
    if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG))
        wxInitAllImageHandlers();
    ASSERT_TRUE(DishPhoto(640, 480).SaveFile(dir.File("wide.jpg"), wxBITMAP_TYPE_JPEG));
    ASSERT_TRUE(DishPhoto(300, 225).SaveFile(dir.File("narrow.png"), wxBITMAP_TYPE_PNG));
    dir.Write("broken.jpg", "not a picture");
    panlark::CWxPictureInfo info;
    EXPECT_EQ(info.PictureWidth(dir.File("wide.jpg")), 640);
    EXPECT_EQ(info.PictureWidth(dir.File("narrow.png")), 300);
    // A file that exists but cannot be decoded and a file that does not exist give the same
    // answer, -1.
    EXPECT_EQ(info.PictureWidth(dir.File("broken.jpg")), -1);
    EXPECT_EQ(info.PictureWidth(dir.File("missing.jpg")), -1);
}

TEST(RecipeHtml, TheMainWindowGivesThePagesItsPictureReader)
{
    panlark::test::CTempDir dir;
    if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG))
        wxInitAllImageHandlers();
    ASSERT_TRUE(DishPhoto(640, 480).SaveFile(dir.File("wide.jpg"), wxBITMAP_TYPE_JPEG));
    auto* frame = new CLarderonDlg();
    // No reader is set here, unlike in the tests below: the one that answers must come from the
    // window's own set-up.
    EXPECT_EQ(frame->GetContext().PictureInfo().PictureWidth(dir.File("wide.jpg")), 640);
    // Destroy only schedules the deletion of a top-level window; pumping events lets it happen
    // before the test ends.
    frame->Destroy();
    panlark::test::PumpEvents(50);
}

TEST(RecipeHtml, APicture640WideIsShown400Wide)
{
    CRecipePageScratch page;
    panlark::CWxPictureInfo info;
    // The program is given a pointer, so the reader has to stay alive for as long as pages are
    // rendered.
    page.app.SetPictureInfo(&info);
    CRecipe recipe = StoredSampleRecipe(page, 640);
    // A theme of nothing but the picture placeholder makes the whole page one image tag, which can
    // then be compared exactly.
    page.app.Templates().RecipeTheme = "@ZV_PICTURE1@";
    page.app.Templates().RecipeThemeNumber = 0;
    const wxString url = panlark::FileUrl(panlark::JoinPath(page.PicturesFolder(), recipe.PictureFile1));
    EXPECT_EQ(recipe.ToHtml(page.app, 0, false, 1, 0, true, "", false, false, false, false),
              "<IMG width=\"400\" SRC='" + url + "'><!--@ZVLOCAL-->");
}

// Renders the sample recipe in every theme and keeps a picture of each page in the build folder
// (screenshots/recipetheme<n>.png) for a person to look at.
TEST(RecipeHtml, EveryThemeShowsTheRecipeInTheBrowser)
{
    CRecipePageScratch page;
    panlark::CWxPictureInfo info;
    page.app.SetPictureInfo(&info);
    CRecipe recipe = StoredSampleRecipe(page, 640);
    const wxString shots = panlark::JoinPath(PANLARK_BINARY_DIR, "screenshots");
    // The result is not checked, as a folder that could not be made shows up when the screenshot
    // fails to save.
    wxFileName::Mkdir(shots, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    for (int theme = 0; theme <= 7; ++theme)
    {
        SCOPED_TRACE(theme);
        const wxString html =
            recipe.ToHtml(page.app, 0, true, 1, theme, true, "", false, false, false, false);
        // A placeholder left in the page would mean the theme names something the renderer did not
        // fill in.
        EXPECT_EQ(html.find("@ZV_"), wxString::npos);
        EXPECT_NE(html.find("Nutrition Facts"), wxString::npos);
        EXPECT_TRUE(panlark::test::SaveWebPageScreenshot(
            html, panlark::FileUrl(page.root.PathText()) + "/", wxSize(900, 1500),
            panlark::JoinPath(shots, wxString::Format("recipetheme%d.png", theme))));
    }
}

} // namespace

// The printed cards as the print preview's page shows them, with the pictures they name beside
// them (screenshots/printcards.png).
TEST(PrintCards, SmallAndLargeCardsInTheBrowser)
{
    CRecipePageScratch page;
    CRecipe recipe = panlark::test::SampleRecipe();
    // The count is set back before either kind of card is rendered.
    recipe.ResetPrintCardCount();
    const wxString html =
        "<html><head><meta charset='utf-8'><style>.print_subhd2, .print_body1, "
        ".print_bodysmall3 { font-family: Verdana, 'DejaVu Sans', sans-serif; }</style></head>"
        "<body>" +
        recipe.ToPrintHtmlSmall() + recipe.ToPrintHtmlLarge() + "</body></html>";
    const wxString shots = panlark::JoinPath(PANLARK_BINARY_DIR, "screenshots");
    wxFileName::Mkdir(shots, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    // The stars folder is passed as the page's base address, so picture names without a path are
    // looked up there.
    EXPECT_TRUE(panlark::test::SaveWebPageScreenshot(html, panlark::FileUrl(page.StarsFolder()) + "/",
                                                     wxSize(700, 1300),
                                                     panlark::JoinPath(shots, "printcards.png")));
}

} // namespace recipe_themes_ui_test
