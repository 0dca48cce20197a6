/*
 * Checks scaling a recipe to a new yield and switching its lines between US and metric measures.
 * The scaler opens no dialog of its own for the yield: it hands a question to a function given by
 * the caller and gets a number or nothing back, and the fixture plays that part and keeps the
 * questions. Scaling changes the recipe's multiple and leaves the ingredient lines alone, while
 * the metric switch rewrites the lines. Both are checked in memory and in the box, also when the
 * box refuses the write.
 */
#include "core/edit/RecipeScale.h"

#include "core/edit/RecipeEditorFixture.h"
#include "core/edit/RecipeEditorTexts.h"
#include "core/recipe/Recipe.h"

namespace recipe_scale_test
{

using panlark::CRecipeScaler;
using panlark::CScaleQuestion;
using panlark::ScaleResult;
using Answer = CUserPrompt::Answer;

namespace
{

class RecipeScale : public panlark::test::CRecipeEditorTest
{
protected:
    // Sets the yield in the record and in the row, so that the two agree. It writes to the box and
    // must therefore run before MakeBoxReadOnly. A failed ASSERT leaves only this helper, and the
    // test goes on.
    void SetYield(double yield, const wxString& unit)
    {
        CRecipe& recipe = context.CurrentRecipe();
        recipe.YieldNumber = yield;
        recipe.YieldUnit = unit;
        ASSERT_EQ(context.RecipeBox().Execute(
                      "UPDATE Recipes SET YieldNumber = ?, YieldUnit = ? WHERE RecipeID = 1", {yield, unit}),
                  1);
    }
    // Answers the scale question with the yield (nothing: Cancel) and keeps the question.
    CRecipeScaler::AskNewYield Answering(std::optional<double> yield)
    {
        // The function holds a pointer to the fixture and its own copy of the yield, so it may be
        // used only while the test runs.
        return [this, yield](const CScaleQuestion& question)
        {
            asked.push_back(question);
            return yield;
        };
    }
    // Takes all columns in the order of the line ids, so a change to any value of any line shows.
    std::vector<wxString> Lines()
    {
        return panlark::test::Rows(boxPath, "SELECT * FROM IngredientLines ORDER BY IngredientLinesID");
    }
    double StoredScale()
    {
        return context.RecipeBox().GetScalarDouble("SELECT ScaleMultiple FROM Recipes WHERE RecipeID = 1");
    }

    CRecipeScaler scaler{context};
    // The questions in the order asked. A scaling refused before its question adds nothing.
    std::vector<CScaleQuestion> asked;
};

TEST_F(RecipeScale, StoresTheNewYieldOverTheBaseAsTheMultiple)
{
    struct Case
    {
        double base;
        double newYield;
        double multiple;
        const char* button;
        const char* label;
    };
    // The multiple is the new yield over the base: 6 / 4 is 1.5 and 1.5 / 3 is 0.5. A new yield of
    // 0 is accepted and gives 0; it is a base of 0 that cannot be scaled.
    const Case cases[] = {
        {4.0, 6.0, 1.5, "x 1.5", " = 6.0 Servings"},
        {3.0, 1.5, 0.5, "x 0.5", " = 1.5 Servings"},
        {2.0, 0.0, 0.0, "x 0.0", " = 0.0 Servings"},
    };
    const std::vector<wxString> linesBefore = Lines();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.newYield);
        SetYield(c.base, "Servings");
        hooks.calls.clear();
        // "as shown" is no number on purpose: the text goes into the question, and the multiple
        // comes from the base set by SetYield.
        EXPECT_EQ(scaler.Scale("as shown", "Servings", Answering(c.newYield)), ScaleResult::Scaled);
        EXPECT_DOUBLE_EQ(StoredScale(), c.multiple);
        const panlark::CRecipeEditorTexts texts = panlark::RecipeEditorTexts(context.CurrentRecipe());
        EXPECT_EQ(texts.scaleButton, c.button);
        EXPECT_EQ(texts.scaledYield, c.label);
        EXPECT_EQ(hooks.calls, (std::vector<wxString>{"MarkRecipeViewStale", "ShowRecipe"}));
    }
    EXPECT_EQ(Lines(), linesBefore) << "scaling never rewrites the lines";
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked[0].caption, "Pie");
    EXPECT_EQ(asked[0].prompt, "This recipe normally makes as shown Servings");
    EXPECT_EQ(asked[0].yieldText, "as shown");
    EXPECT_EQ(asked[0].unitText, "Servings");
}

// The new yield typed into the scale dialog reads as an ingredient line's amount does: a mixed
// number joined by a hyphen, a fraction character and a decimal comma are one and a half, a range
// scales from its first end, and a text that opens with no number is refused.
TEST_F(RecipeScale, TheTypedYieldIsReadAsAnIngredientLinesAmount)
{
    struct Case
    {
        const wchar_t* typed;
        std::optional<double> yield;
    };
    // "0" is a yield while a text that does not open with a number gives nothing, so the two must
    // not be mixed up. "1e999" is too large for a double and is refused rather than read as
    // infinity.
    const Case cases[] = {
        {L"1 1/2", 1.5},
        {L"1-1/2", 1.5},
        {L"1 - 1/2", 1.5},
        {L"1\u00BD", 1.5},
        {L"1,5", 1.5},
        {L"\u00BD", 0.5},
        {L".5", 0.5},
        {L"6 muffins", 6.0},
        {L"6muffins", 6.0},
        {L"4-6", 4.0},
        {L"8 -10", 8.0},
        {L"2 to 3", 2.0},
        {L"0", 0.0},
        {L"six", std::nullopt},
        {L"", std::nullopt},
        {L"about 4", std::nullopt},
        {L"1e999", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(panlark::ReadTypedYield(c.typed), c.yield) << wxString(c.typed);

    // A recipe that makes "1 - 1/2" servings asked for 3 makes twice as much.
    SetYield(panlark::ReadTypedYield("1 - 1/2").value_or(0.0), "Servings");
    // The base was read as 1.5, and 3 / 1.5 is 2.
    EXPECT_EQ(scaler.Scale("1 1/2", "Servings", Answering(panlark::ReadTypedYield("3"))),
              ScaleResult::Scaled);
    EXPECT_DOUBLE_EQ(StoredScale(), 2.0);
}

TEST_F(RecipeScale, CurrentRecipeIsAskedWithItsYieldAsAFraction)
{
    SetYield(2.5, "servings");
    EXPECT_EQ(scaler.ScaleCurrentRecipe(Answering(5.0)), ScaleResult::Scaled);
    // Stops the test if no question was asked, as asked[0] would then read beyond the list.
    ASSERT_EQ(asked.size(), 1u);
    // The base 2.5 is put into the question as "2 1/2", and 5 / 2.5 gives the multiple 2 checked
    // next.
    EXPECT_EQ(asked[0].prompt, "This recipe normally makes 2 1/2 servings");
    EXPECT_DOUBLE_EQ(StoredScale(), 2.0);
}

TEST_F(RecipeScale, CancelZeroYieldAndRefusalKeepTheMultiple)
{
    SetYield(4.0, "Servings");
    EXPECT_EQ(scaler.Scale("4", "Servings", Answering(std::nullopt)), ScaleResult::Cancelled);
    EXPECT_TRUE(hooks.calls.empty());

    SetYield(0.0, "Servings");
    prompt.ExpectMessage(Answer::Ok, "base yield is 0");
    EXPECT_EQ(scaler.Scale("0", "Servings", Answering(6.0)), ScaleResult::Refused);
    // The one question counted is that of the cancelled scaling above.
    EXPECT_EQ(asked.size(), 1u) << "refused before the question";

    SetYield(4.0, "Servings");
    // Both values are taken before the failing store, to be compared with afterwards. A store that
    // went through would have left 6 / 4, or 1.5.
    const double stored = StoredScale();
    const double multiple = context.CurrentRecipe().ScaleMultiple;
    MakeBoxReadOnly();
    prompt.ExpectMessage(Answer::Ok, "could not be saved");
    EXPECT_EQ(scaler.Scale("4", "Servings", Answering(6.0)), ScaleResult::Failed);
    EXPECT_DOUBLE_EQ(context.CurrentRecipe().ScaleMultiple, multiple);
    EXPECT_DOUBLE_EQ(StoredScale(), stored);
}

TEST_F(RecipeScale, MetricSwitchConvertsByTheLinesMostlyUsed)
{
    // A reference to the record's own lines, so each switch below is seen through it without
    // fetching them again.
    CIngredientCollection& lines = context.CurrentRecipe().Ingredients;
    CApplicationSettings& settings = context.Settings();

    // US lines go to metric; no question while the setting is off.
    EXPECT_EQ(scaler.ToggleMetric(), 0);
    EXPECT_TRUE(lines.IsMostlyMetric());
    EXPECT_EQ(lines[0].Measure, "ml");
    // Read from the box, since the check before it sees only the lines in memory.
    EXPECT_EQ(context.RecipeBox().GetScalarString(
                  "SELECT Measure FROM IngredientLines WHERE IngredientLinesID = 1"),
              "ml");

    // With the setting on, OK turns it off for good and the mostly metric recipe goes to US.
    settings.Metric = true;
    prompt.ExpectMessage(Answer::Ok, "Would you like to turn off this option?");
    EXPECT_EQ(scaler.ToggleMetric(), 0);
    // The caption names the direction of the conversion, here from metric to US.
    EXPECT_EQ(prompt.AllShown().back().caption, "Convert into US measurement");
    EXPECT_FALSE(settings.Metric);
    CApplicationSettings saved;
    // Preset to the opposite of what is expected, so the false found after Load must come from the
    // saved settings.
    saved.Metric = true;
    saved.Load();
    EXPECT_FALSE(saved.Metric) << "the settings were saved";
    EXPECT_FALSE(lines.IsMostlyMetric());
    EXPECT_EQ(lines[0].Measure, "c");

    // Cancel keeps the setting and converts all the same.
    settings.Metric = true;
    prompt.ExpectMessage(Answer::Cancel, "Would you like to turn off this option?");
    EXPECT_EQ(scaler.ToggleMetric(), 0);
    EXPECT_TRUE(settings.Metric);
    EXPECT_TRUE(lines.IsMostlyMetric());
}

// A conversion rounds its amounts by up to 2% on purpose and the food stays what it was: the linked
// weights stay, there and back.
TEST_F(RecipeScale, MetricSwitchKeepsTheLinkedWeights)
{
    CIngredientCollection& lines = context.CurrentRecipe().Ingredients;
    CRecipeDB& box = context.RecipeBox();
    ASSERT_EQ(lines[0].SaveNutrientLink(box, 1, 262.5), 0);
    ASSERT_EQ(lines[1].SaveNutrientLink(box, 2, 3.0), 0);
    // Reads the lines again so that those in memory carry the weights just linked before they are
    // converted.
    box.LoadIngredientLines(1, lines);
    const std::vector<wxString> links = panlark::test::Rows(
        box, "SELECT IngredientLinesID, NutrientID, BaseRecipeGramWeight FROM IngredientLinesNutrients");
    // The lines start in cups, so the first switch leads to ml and the second back to c. The links
    // are compared after each, so a loss on the way there cannot be hidden by the way back.
    for (const char* measure : {"ml", "c"})
    {
        SCOPED_TRACE(measure);
        EXPECT_EQ(scaler.ToggleMetric(), 0);
        EXPECT_EQ(lines[0].Measure, measure);
        EXPECT_EQ(panlark::test::Rows(box, "SELECT IngredientLinesID, NutrientID, BaseRecipeGramWeight "
                                           "FROM IngredientLinesNutrients"),
                  links);
        EXPECT_EQ(lines[0].BaseRecipeGramWeight, 262.5);
    }
    EXPECT_TRUE(prompt.AllShown().empty());
}

TEST_F(RecipeScale, RefusedConversionShowsTheLinesTheBoxHolds)
{
    MakeBoxReadOnly();
    prompt.ExpectMessage(Answer::Ok, "could not be saved");
    EXPECT_EQ(scaler.ToggleMetric(), -1);
    // The first line still reads "c" in memory, not the "ml" of a conversion that did not reach
    // the box.
    EXPECT_EQ(context.CurrentRecipe().Ingredients[0].Measure, "c");
    EXPECT_FALSE(context.CurrentRecipe().Ingredients.IsMostlyMetric());
}

} // namespace

} // namespace recipe_scale_test
