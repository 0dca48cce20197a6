/*
 * Checks the command that adds a recipe to the open box and brings it up for editing. Run selects
 * the recipes view and asks for the texts; it then stores the row, removes ingredient lines left
 * under the new id, loads the recipe, shows it alone in the results and ends on the Edit tab. A
 * recorder plays the window, handing over prepared texts and logging the calls, so their order can
 * be compared. After Cancel or a failed insert Run returns -1 and makes no further window calls.
 */
#include "core/edit/NewRecipeCommand.h"

#include "core/edit/RecipeEditorFixture.h"

namespace new_recipe_command_test
{

using panlark::CNewRecipeTexts;

namespace
{

// The main window as the command sees it: the texts the user "types" (nothing: Cancel), every
// call recorded, recipes loaded from the open box as the window loads them.
class CNewRecipeWindowRecorder : public panlark::INewRecipeWindow
{
public:
    explicit CNewRecipeWindowRecorder(CAppContext& app) : m_app(app) {}

    void SelectRecipesView() override { calls.push_back("SelectRecipesView"); }
    std::optional<CNewRecipeTexts> AskForNewRecipe() override
    {
        calls.push_back("AskForNewRecipe");
        return typed;
    }
    int LoadRecipe(int recipeId) override
    {
        calls.push_back(wxString::Format("LoadRecipe %d", recipeId));
        // This is a real load and not just a record of the call: it makes the new recipe the
        // context's current one, which the tests read back.
        return CRecipeBoxCommands(m_app).LoadRecipe(recipeId, m_app.RecipeBox().GetDatabasePath(), false);
    }
    void ShowAloneInResults(int recipeId) override
    {
        calls.push_back(wxString::Format("ShowAloneInResults %d", recipeId));
    }
    void ShowOnEditTab() override { calls.push_back("ShowOnEditTab"); }

    std::optional<CNewRecipeTexts> typed;
    std::vector<wxString> calls;

private:
    CAppContext& m_app;
};

class NewRecipeCommand : public panlark::test::CRecipeEditorTest
{
protected:
    int Run(std::optional<CNewRecipeTexts> typed)
    {
        // The texts must be in place before Run, which fetches them through AskForNewRecipe.
        newWindow.typed = std::move(typed);
        return panlark::CNewRecipeCommand(context, newWindow).Run();
    }
    std::vector<wxString> RecipeRow(int recipeId)
    {
        // With %.10g a yield of 4.0 reads "4", and up to ten digits would show. A third still
        // reads 0.333333, so the number is already rounded to six decimals when it is stored.
        return panlark::test::Rows(
            boxPath,
            "SELECT Title, YieldText, printf('%.10g', YieldNumber), YieldUnit, SubHead FROM Recipes "
            "WHERE RecipeID = ?",
            {recipeId});
    }

    // The base class is built first, so its context exists when the recorder takes a reference to
    // it. The recorded calls add up over all runs of one test.
    CNewRecipeWindowRecorder newWindow{context};
};

// In order: the title, the subheading, the yield's amount and its unit.
const CNewRecipeTexts kDefaults{"My new recipe", "", "4", "Servings"};

} // namespace

TEST_F(NewRecipeCommand, DefaultsAreStoredUnderTheNextIdWithoutTheLinesLeftThere)
{
    // Lines and a nutrient link left in the box under id 4 by a recipe deleted long ago.
    CRecipeDB& box = context.RecipeBox();
    // The box holds three recipes, so the next id is 4, and these two lines would turn up in the
    // new recipe if they were not removed.
    ASSERT_EQ(box.Execute("INSERT INTO IngredientLines (IngredientLinesID, RecipeID, LineOrder, Name) "
                          "VALUES (100, 4, 0, 'stray'), (101, 4, 1, 'stray too')"),
              1);
    ASSERT_EQ(
        box.Execute("INSERT INTO IngredientLinesNutrients (IngredientLinesNutrientsID, IngredientLinesID, "
                    "NutrientID) VALUES (50, 100, 7), (51, 1, 8)"),
        1);

    EXPECT_EQ(Run(kDefaults), 4);

    EXPECT_EQ(RecipeRow(4), std::vector<wxString>{"My new recipe|4 Servings|4|Servings|"});
    EXPECT_TRUE(panlark::test::Rows(boxPath, "SELECT Name FROM IngredientLines WHERE RecipeID = 4").empty());
    // Only the stray line's link went; Pie's first line keeps its own.
    EXPECT_EQ(panlark::test::Rows(boxPath, "SELECT IngredientLinesNutrientsID FROM IngredientLinesNutrients"),
              std::vector<wxString>{"51"});
    // No line of recipe 4 is left, so these six belong to the other recipes and were not touched.
    EXPECT_EQ(panlark::test::Rows(boxPath, "SELECT COUNT(*) FROM IngredientLines").front(), "6");

    const CRecipe& recipe = context.CurrentRecipe();
    EXPECT_EQ(recipe.RecipeID, 4);
    EXPECT_EQ(recipe.Title, "My new recipe");
    EXPECT_EQ(recipe.Ingredients.GetCount(), 0);
    EXPECT_EQ(newWindow.calls, (std::vector<wxString>{"SelectRecipesView", "AskForNewRecipe", "LoadRecipe 4",
                                                      "ShowAloneInResults 4", "ShowOnEditTab"}));
}

TEST_F(NewRecipeCommand, TextsAreStoredAsTyped)
{
    struct Case
    {
        CNewRecipeTexts typed;
        wxString row;
    };
    // The yield's text is amount, blank and unit, so an empty amount leaves " Servings" with its
    // leading blank and the number 0. Quotes and semicolons are stored as plain text. A dash
    // before a fraction joins it to the whole number, so "1-1/2" is 1.5, while "4-6" is a range
    // and counts as 4.
    const Case cases[] = {
        {{"Mom's \"best\" pie", "Grandma's; DROP TABLE Recipes", "4", "Servings"},
         "Mom's \"best\" pie|4 Servings|4|Servings|Grandma's; DROP TABLE Recipes"},
        {{"Empty yield", "", "", "Servings"}, "Empty yield| Servings|0|Servings|"},
        {{"Half again", "", "1 1/2", "Loaves"}, "Half again|1 1/2 Loaves|1.5|Loaves|"},
        {{"A third", "", "1/3", "cups"}, "A third|1/3 cups|0.333333|cups|"},
        // The yield reads as an ingredient line's amount does; a range keeps its text and is its
        // first end.
        {{"Joined", "", "1-1/2", "cups"}, "Joined|1-1/2 cups|1.5|cups|"},
        {{"Spaced", "", "1 - 1/2", "cups"}, "Spaced|1 - 1/2 cups|1.5|cups|"},
        {{"Character", "", L"1\u00BD", "cups"}, L"Character|1\u00BD cups|1.5|cups|"},
        {{"Comma", "", "1,5", "l"}, "Comma|1,5 l|1.5|l|"},
        {{"Range", "", "4-6", "Servings"}, "Range|4-6 Servings|4|Servings|"},
        {{"Spaced range", "", "8 -10", "Servings"}, "Spaced range|8 -10 Servings|8|Servings|"},
    };
    // Each run adds a recipe to the same box, so the ten cases get the ids 4 to 13 in turn.
    int expectedId = 4;
    for (const Case& c : cases)
    {
        EXPECT_EQ(Run(c.typed), expectedId);
        EXPECT_EQ(RecipeRow(expectedId), std::vector<wxString>{c.row}) << c.typed.name;
        EXPECT_EQ(context.CurrentRecipe().Title, c.typed.name);
        ++expectedId;
    }
}

TEST_F(NewRecipeCommand, CancelChangesNothingButTheView)
{
    EXPECT_EQ(Run(std::nullopt), -1);
    EXPECT_EQ(newWindow.calls, (std::vector<wxString>{"SelectRecipesView", "AskForNewRecipe"}));
    EXPECT_EQ(panlark::test::Rows(boxPath, "SELECT COUNT(*) FROM Recipes").front(), "3");
    // The recipe that was current before the command, Pie, stays current.
    EXPECT_EQ(context.CurrentRecipe().RecipeID, 1);
}

TEST_F(NewRecipeCommand, FailedInsertIsReportedAndNothingAfterItRuns)
{
    MakeBoxReadOnly();
    // The expected message is set up before Run, since it is answered while the command is
    // running.
    prompt.ExpectMessage(CUserPrompt::Answer::Ok, "the new recipe could not be added");

    EXPECT_EQ(Run(kDefaults), -1);

    // The user is asked before the insert is tried, so both calls are recorded; LoadRecipe and the
    // two after it are not reached.
    EXPECT_EQ(newWindow.calls, (std::vector<wxString>{"SelectRecipesView", "AskForNewRecipe"}));
    EXPECT_EQ(context.CurrentRecipe().RecipeID, 1);
    EXPECT_EQ(context.CurrentRecipe().Title, "Pie");
    EXPECT_EQ(panlark::test::Rows(boxPath, "SELECT COUNT(*) FROM Recipes").front(), "3");
}

} // namespace new_recipe_command_test
