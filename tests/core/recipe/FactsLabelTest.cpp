/*
 * Checks the nutrition facts label and the daily values behind percentages. FillFactsTemplate
 * divides a recipe's totals by its servings and puts the results in place of the @NAME@ marks of
 * an HTML template; BuildFactsHtml does the same with a template it reads from the themes folder
 * and keeps in a text the caller owns. Most label tests fill LineTemplate() from FourServingDish()
 * and read the result back with Values(). CDailyValues is tested apart: its references must be set
 * for a calorie goal before percentages are computed from them.
 */
#include "core/recipe/DailyValues.h"
#include "core/recipe/NutritionInfo.h"

#include "core/files/FileUtils.h"
#include "core/files/HtmlText.h"
#include "core/files/TextFiles.h"
#include "core/recipe/Recipe.h"
#include "core/recipebox/BoxTestSupport.h"
#include "core/support/NutrientTestSupport.h"
#include "support/ScriptedPrompt.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/arrstr.h>

#include "TestPaths.h"
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace facts_label_test
{

namespace
{

using panlark::test::CScratchBox;
using panlark::test::CScratchSupport;
using panlark::test::CScriptedPrompt;
using panlark::test::CTempDir;
using panlark::test::InsertFood;
using panlark::test::InsertLinkedLine;

// The names keep their at signs because the shipped template is searched for them as they stand. A
// new placeholder must be added here and to the expected values of the first test, which compares
// the whole map.
const std::vector<std::string> kPlaceholders = {
    "@ZV_SERVINGSIZE@", "@ZV_SPR@", "@ZV_CAL@", "@CFF@",   "@TF@",    "@TFPCT@", "@SF@",    "@SFPCT@", "@CH@",
    "@CHPCT@",          "@SO@",     "@SOPCT@",  "@TC@",    "@TCPCT@", "@DF@",    "@DFPCT@", "@SU@",    "@PR@",
    "@PRPCT@",          "@VAPCT@",  "@VCPCT@",  "@CAPCT@", "@IRPCT@",
};

// A template that shows each placeholder on a line of its own as "name=value".
wxString LineTemplate()
{
    wxString text;
    // The left side loses its at signs, so that only the right side is replaced: "@TF@" has 4
    // characters, substr(1, 2) gives "TF", and the line reads "TF=@TF@".
    for (const std::string& name : kPlaceholders)
        text += wxString(name.substr(1, name.size() - 2)) + "=" + wxString(name) + "\n";
    return text;
}

// The value each placeholder got in a label built on LineTemplate().
std::map<std::string, wxString> Values(const wxString& label)
{
    std::map<std::string, wxString> values;
    // The 0 turns off wxSplit's escape character, so a backslash in a value stays. The empty piece
    // after the last line break has no "=" and is skipped.
    for (const wxString& line : wxSplit(label, '\n', 0))
        if (line.Contains("="))
            values[line.BeforeFirst('=').ToStdString()] = line.AfterFirst('=');
    return values;
}

// Four servings of a dish whose totals give round figures per serving.
CNutritionInfo FourServingDish()
{
    // The three fatty acids add up to 36, less than the 40 of Tot_Lipid, so a test can tell which
    // of them a figure was made from.
    CNutritionInfo totals;
    totals.Energ_Kcal = 1000;
    totals.Tot_Lipid = 40;
    totals.FA_Sat = 12;
    totals.FA_Mono = 16;
    totals.FA_Poly = 8;
    totals.Cholestrl = 240;
    totals.Sodium = 2000;
    totals.Carbohydrt = 120;
    totals.Fiber_TD = 12;
    totals.TotalSugars = 28;
    totals.Protein = 60;
    totals.Vit_A = 2000;
    totals.Vit_C = 90;
    totals.Calcium = 600;
    totals.Iron = 8;
    return totals;
}

// The tests read the template from the source tree, so an edit to the shipped file shows up here
// at once.
wxString ShippedThemesFolder()
{
    return panlark::JoinPath(PANLARK_SOURCE_DIR, "resources/themes");
}

TEST(FactsLabel, FillsEveryPlaceholderPerServingWithTheLabelsDailyValues)
{
    // All amounts are divided by 4 and then rounded. Total fat is the sum of the fatty acids, (12
    // + 16 + 8) / 4 = 9 g, not 40 / 4 = 10, and 9 of 65 g is 13.8, shown as 14 percent. Sodium is
    // 2000 / 4 = 500 mg, and 500 of 2400 is 20.8, shown as 21. The share of calories from fat is
    // 88 of 250, or 35 percent.
    const auto values = Values(FourServingDish().FillFactsTemplate(LineTemplate(), "Servings", 4));
    const std::map<std::string, wxString> expected = {
        {"ZV_SERVINGSIZE", "1 serving"},
        {"ZV_SPR", "4"},
        {"ZV_CAL", "250"},
        {"CFF", "88  (35% of tot cal)"},
        {"TF", "9g"},
        {"TFPCT", "14"},
        {"SF", "3g"},
        {"SFPCT", "15"},
        {"CH", "60mg"},
        {"CHPCT", "20"},
        {"SO", "500mg"},
        {"SOPCT", "21"},
        {"TC", "30g"},
        {"TCPCT", "10"},
        {"DF", "3g"},
        {"DFPCT", "12"},
        {"SU", "7g"},
        {"PR", "15g"},
        {"PRPCT", "30"},
        {"VAPCT", "50"},
        {"VCPCT", "50"},
        {"CAPCT", "17"},
        {"IRPCT", "20"},
    };
    EXPECT_EQ(values, expected);
}

TEST(FactsLabel, ServingUnitAndServingsCount)
{
    struct Case
    {
        const char* unit;
        double servings;
        const char* servingSize;
        const char* servingsShown;
        const char* calories; // of 1000 kcal in all
    };
    // "Servings" in any letter case becomes "serving"; any other unit follows the 1 as it is. With
    // 2.4 servings the label shows 2, but the calories are 1000 / 2.4 = 416.7, shown as 417;
    // dividing by the shown count would give 500.
    const Case cases[] = {
        {"Servings", 4, "1 serving", "4", "250"},
        {"SERVINGS", 4, "1 serving", "4", "250"},
        {"servings", 4, "1 serving", "4", "250"},
        {"Serving", 4, "1 Serving", "4", "250"}, // only the plural is rewritten
        {"cups", 4, "1 cups", "4", "250"},
        {"", 4, "1 ", "4", "250"},
        {"Servings", 0, "1 serving", "1", "1000"},  // no count: the whole recipe is one serving
        {"Servings", 2.4, "1 serving", "2", "417"}, // the count shows rounded, amounts use 2.4
        {"Servings", -2, "1 serving", "-2", "-500"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString::Format("%s, %g", c.unit, c.servings));
        const auto values = Values(FourServingDish().FillFactsTemplate(LineTemplate(), c.unit, c.servings));
        EXPECT_EQ(values.at("ZV_SERVINGSIZE"), c.servingSize);
        EXPECT_EQ(values.at("ZV_SPR"), c.servingsShown);
        EXPECT_EQ(values.at("ZV_CAL"), c.calories);
    }
}

TEST(FactsLabel, CaloriesFromFatNeedCalories)
{
    CNutritionInfo totals = FourServingDish();
    // Zero, negative, not a number and unknown: none of them gives a meaningful share of calories,
    // so the whole entry reads "n/a".
    for (panlark::NutrientValue calories : {panlark::NutrientValue(0.0), panlark::NutrientValue(-5.0),
                                            panlark::NutrientValue(std::nan("")), panlark::NutrientValue()})
    {
        totals.Energ_Kcal = calories;
        const auto values = Values(totals.FillFactsTemplate(LineTemplate(), "Servings", 4));
        EXPECT_EQ(values.at("CFF"), "n/a");
        EXPECT_EQ(values.at("TF"), "9g"); // the rest is still filled
    }
    // Fat that gives more calories than the total still shows its share as it is.
    totals.Energ_Kcal = 100;
    EXPECT_EQ(Values(totals.FillFactsTemplate(LineTemplate(), "Servings", 1)).at("CFF"),
              "351  (351% of tot cal)");
}

TEST(FactsLabel, UnknownAmountsCountAsNothing)
{
    CNutritionInfo totals = FourServingDish();
    totals.FA_Mono.reset();
    totals.TotalSugars.reset();
    // Without FA_Mono the fat is (12 + 8) / 4 = 5 g. One unknown part does not make the sum
    // unknown.
    const auto values = Values(totals.FillFactsTemplate(LineTemplate(), "Servings", 4));
    EXPECT_EQ(values.at("TF"), "5g");
    EXPECT_EQ(values.at("SU"), "0g");
}

TEST(FactsLabel, YieldUnitIsEscapedAndNeverTakenForAPlaceholder)
{
    // The unit is text the user can type, so it must not act as HTML or as a placeholder. The
    // @ZV_CAL@ inside it stays, which means that inserted text is not searched again, while the
    // one in the template becomes 250. An unknown name and a single at sign also pass through
    // unchanged.
    const wxString label = FourServingDish().FillFactsTemplate("<p>@ZV_SERVINGSIZE@</p> @ZV_CAL@ @NOT_ONE@ @",
                                                               "<b>Pies & \"tarts\"</b> @ZV_CAL@", 4);
    EXPECT_EQ(label, "<p>1 &lt;b&gt;Pies &amp; &quot;tarts&quot;&lt;/b&gt; @ZV_CAL@</p> 250 @NOT_ONE@ @");
}

TEST(FactsLabel, EscapesTheFiveHtmlCharacters)
{
    // The ampersand of an inserted entity must not be escaped again, or "<" would end as
    // "&amp;lt;". Letters outside ASCII are kept.
    EXPECT_EQ(panlark::EscapeHtml("a<b>&\"c\"'d' é"), "a&lt;b&gt;&amp;&quot;c&quot;&#39;d&#39; é");
    EXPECT_EQ(panlark::EscapeHtml(""), "");
}

TEST(FactsLabel, ShippedTemplateHasEveryPlaceholder)
{
    wxString text;
    ASSERT_TRUE(panlark::ReadWholeFile(panlark::JoinPath(ShippedThemesFolder(), "nutritionfacts.htm"), text));
    // A placeholder missing from the file would cause no error elsewhere; its figure would just
    // not be on the label.
    for (const std::string& name : kPlaceholders)
        EXPECT_TRUE(text.Contains(name)) << name;
}

TEST(FactsLabel, ShippedTemplateFilledForAKnownRecipe)
{
    // A stored recipe of four servings: 1 kg of one food, whose values per 100 g are a tenth of
    // FourServingDish's totals.
    CScratchBox box;
    CScratchSupport support;
    InsertFood(support.support, 100001, "Test casserole",
               {{"Energ_Kcal", 100},
                {"Tot_Lipid", 4},
                {"FA_Sat", 1.2},
                {"FA_Mono", 1.6},
                {"FA_Poly", 0.8},
                {"Cholestrl", 24},
                {"Sodium", 200},
                {"Carbohydrt", 12},
                {"Fiber_TD", 1.2},
                {"TotalSugars", 2.8},
                {"Protein", 6},
                {"Vit_A", 200},
                {"Vit_C", 9},
                {"Calcium", 60},
                {"Iron", 0.8}},
               "0");
    // 1000 g is ten times the 100 g the food's values stand for, so 100 kcal becomes 1000 kcal and
    // the other totals match FourServingDish() in the same way. The label thus covers the path
    // from the stored line through ComputeNutrition.
    InsertLinkedLine(box.box, 7, 1, 100001, 1000);
    CRecipe recipe;
    recipe.RecipeID = 7;
    recipe.YieldNumber = 4;
    recipe.YieldUnit = "Servings";
    ASSERT_EQ(box.box.ComputeNutrition(recipe, support.support), 0);

    CScriptedPrompt prompt;
    wxString cache;
    const wxString label =
        recipe.Nutrition.BuildFactsHtml(recipe.YieldUnit, recipe.YieldNumber, cache, ShippedThemesFolder());

    wxString expected;
    ASSERT_TRUE(panlark::ReadWholeFile(
        panlark::JoinPath(PANLARK_SOURCE_DIR, "tests/fixtures/html/nutritionfacts-four-servings.htm"),
        expected));
    // The template is trimmed when it is read, so the expected file has to be trimmed at both ends
    // as well.
    EXPECT_EQ(label, expected.Trim(true).Trim(false));
}

TEST(FactsLabel, TemplateIsReadOnceAndKept)
{
    CScriptedPrompt prompt;
    CTempDir themes;
    themes.Write("nutritionfacts.htm", "\n  <p>@ZV_CAL@ kcal</p>\n");
    wxString cache;
    EXPECT_EQ(FourServingDish().BuildFactsHtml("Servings", 4, cache, themes.PathText()), "<p>250 kcal</p>");
    EXPECT_EQ(cache, "<p>@ZV_CAL@ kcal</p>"); // kept trimmed

    // The changed file is not noticed: as long as the cache holds text, the file is not read. The
    // new serving count still applies, 1000 / 2 = 500, because the cache keeps the unfilled
    // template.
    themes.Write("nutritionfacts.htm", "<p>changed</p>");
    EXPECT_EQ(FourServingDish().BuildFactsHtml("Servings", 2, cache, themes.PathText()), "<p>500 kcal</p>");
}

TEST(FactsLabel, MissingTemplateIsReportedEachTimeAndGivesAnEmptyLabel)
{
    CScriptedPrompt prompt;
    CTempDir themes;
    // A cache of nothing but white space counts as empty, so the file is still looked for. On
    // failure the cache is left empty, which is what makes the next call try again.
    wxString cache = "  \n";
    prompt.ExpectMessage(CUserPrompt::Answer::Ok, "nutritionfacts.htm");
    EXPECT_EQ(FourServingDish().BuildFactsHtml("Servings", 4, cache, themes.PathText()), "");
    EXPECT_EQ(cache, "");

    // The next label tries the file again.
    prompt.ExpectMessage(CUserPrompt::Answer::Ok, "nutritionfacts.htm");
    EXPECT_EQ(FourServingDish().BuildFactsHtml("Servings", 4, cache, themes.PathText()), "");
    prompt.VerifyAllMet();
    EXPECT_EQ(prompt.AllShown().back().caption, "Open");
}

// The references grow by the whole number of times 2000 fits into the goal: 2500 / 2000 counts as
// 1 and leaves them at their base, 4000 / 2000 doubles them. Entry 0 is the exception and holds
// the goal itself.
TEST(FactsLabel, DailyValuesScaleWithWholeMultiplesOf2000Calories)
{
    CDailyValues at2000, at2500, at4000;
    at2000.SetDailyValuesForCalories(2000);
    at2500.SetDailyValuesForCalories(2500);
    at4000.SetDailyValuesForCalories(4000);

    const double base[CDailyValues::kReferenceCount] = {2000, 65,  20, 300, 2400, 3500, 300, 25, 50, 5000,
                                                        60,   1,   18, 400, 30,   1.5,  1.7, 20, 2,  0.4,
                                                        6,    0.3, 10, 1,   150,  400,  15,  2};
    for (int i = 0; i < CDailyValues::kReferenceCount; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(at2000.DailyValues[i], base[i]);
        EXPECT_DOUBLE_EQ(at2500.DailyValues[i], i == 0 ? 2500 : base[i]);
        EXPECT_DOUBLE_EQ(at4000.DailyValues[i], i == 0 ? 4000 : 2 * base[i]);
    }
}

TEST(FactsLabel, PercentDailyValues)
{
    CNutritionInfo totals;
    totals.Energ_Kcal = 1200;
    totals.Tot_Lipid = 39;
    totals.Cholestrl = 150;
    totals.Sodium = 1200;
    totals.Potassium = 700;
    totals.Carbohydrt = 45; // already holds the fibre and sugars below
    totals.TotalSugars = 10;
    totals.Fiber_TD = 5;
    totals.Protein.reset(); // unknown

    CDailyValues values;
    values.SetDailyValuesForCalories(2000);
    EXPECT_EQ(values.ComputePercentDailyValues(&totals, 1.0), 0);
    // Amount over reference for a goal of 2000: 1200 / 2000 is 60, 39 / 65 is 60, 150 / 300 and
    // 1200 / 2400 are 50, 700 / 3500 is 20, 45 / 300 is 15, 5 / 25 is 20, and the unknown protein
    // is 0. Adding fibre and sugars to the carbohydrate again would give 60 / 300 = 20 instead of
    // 15.
    const double whole[CDailyValues::kPercentCount] = {60, 60, 50, 50, 20, 15, 20, 0};
    for (int i = 0; i < CDailyValues::kPercentCount; ++i)
        EXPECT_DOUBLE_EQ(values.PercentDailyValues[i], whole[i]) << i;

    // The second argument multiplies the amounts, so one of four servings is passed as 1/4: 60
    // becomes 15 and 15 becomes 3.75.
    values.ComputePercentDailyValues(&totals, 1.0 / 4);
    EXPECT_DOUBLE_EQ(values.PercentDailyValues[CDailyValues::kPctCalories], 15);
    EXPECT_DOUBLE_EQ(values.PercentDailyValues[CDailyValues::kPctTotalCarbohydrate], 3.75);
}

TEST(FactsLabel, GoalUnder2000GivesNoPercentagesRatherThanDividingByZero)
{
    CNutritionInfo totals = FourServingDish(); // 1000 kcal
    const struct
    {
        int goal;
        double caloriePercent; // the goal itself is still a reference value when above 0
    } cases[] = {{1999, 1000.0 / 1999 * 100}, {1000, 100}, {0, 0}, {-500, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.goal);
        CDailyValues values;
        values.SetDailyValuesForCalories(c.goal);
        EXPECT_EQ(values.DailyValues[CDailyValues::kTotalFat], 0.0);
        values.ComputePercentDailyValues(&totals, 1.0);
        EXPECT_DOUBLE_EQ(values.PercentDailyValues[CDailyValues::kPctCalories], c.caloriePercent);
        for (int i = CDailyValues::kPctTotalFat; i < CDailyValues::kPercentCount; ++i)
            EXPECT_EQ(values.PercentDailyValues[i], 0.0) << i;
    }
}

} // namespace

} // namespace facts_label_test
