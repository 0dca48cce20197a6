#include "core/exchange/SampleRecipes.h"
#include "core/recipe/Recipe.h"
#include "support/TempDir.h"

#include "TestPaths.h"
#include <gtest/gtest.h>

namespace plain_text_test
{

namespace
{

TEST(PlainText, WritesTheHandWrittenPage)
{
    const wxString expected = wxString::FromUTF8(panlark::test::ReadBytes(
        wxString(PANLARK_SOURCE_DIR) + "/tests/fixtures/text/tea-and-toast.plain.txt"));
    ASSERT_FALSE(expected.empty());
    const CRecipe recipe = panlark::test::TeaAndToastForText();
    EXPECT_EQ(recipe.ToPlainText(60), expected);
}

TEST(PlainText, LeavesOutTheKeywordsLineAndKeepsTheEmptyLines)
{
    CRecipe recipe;
    recipe.Title = "Porridge";
    recipe.YieldNumber = 2.0;
    recipe.ScaleMultiple = 1.0;
    recipe.YieldUnit = "bowls";
    recipe.Instructions = wxString('a', 65) + wxString('b', 65);
    const wxString rule('=', 46);
    const wxString head = rule + "\nPorridge\n" + rule + "\nYields: 2 bowls\nCuisine: \nMain Ingredient: \n";
    EXPECT_EQ(recipe.ToPlainText(60), head + "\n\n" + wxString('a', 62) + "\n" + wxString('a', 3) +
                                          wxString('b', 58) + "\n" + wxString('b', 7));

    recipe.Instructions = "Stir.";
    recipe.Ingredients.AddLine(false, "", "g", "oats", "", 250.25, -1, 0.0, -1, true);
    EXPECT_EQ(recipe.ToPlainText(60), head + "\n250.3 g oats\n\nStir.") << "metric with one decimal";
}

TEST(PlainText, AScaleOfZeroGivesNoQuantities)
{
    CRecipe recipe;
    recipe.YieldNumber = 4.0;
    recipe.YieldUnit = "Servings";
    recipe.ScaleMultiple = 0.0;
    recipe.Ingredients.AddLine(false, "", "c", "milk", "", 0.5, -1, 0.0, -1, false);
    const wxString text = recipe.ToPlainText(60);
    EXPECT_NE(text.find("\nYields: 0 Servings\n"), wxString::npos);
    EXPECT_NE(text.find("\n\nc milk\n\n"), wxString::npos);
    EXPECT_DOUBLE_EQ(recipe.ScaleMultiple, 0.0);
}

} // namespace

} // namespace plain_text_test
