/*
 * Checks how a typed entry row becomes a stored ingredient line and how stored lines trade places.
 * Calls go through the fixture's Add or straight to MoveLine, and the outcome is read from the box
 * by SQL, from the recipe held in context, or from the calls noted in window. Answers to questions
 * and error messages are queued on prompt before the call that raises them. MoveLine counts rows
 * from 0, while the stored LineOrder starts at 1.
 */
#include "core/edit/IngredientEntry.h"

#include "core/edit/RecipeEditorFixture.h"
#include "core/recipe/Recipe.h"

namespace ingredient_entry_test
{

using panlark::AddLineResult;
using panlark::CEntryRowTexts;
using panlark::CIngredientEntry;
using Answer = CUserPrompt::Answer;

namespace
{

// Pie (lines 1 "2 c flour" and 2 "1/2 ts salt") with flour a known food.
class IngredientEntry : public panlark::test::CRecipeEditorTest
{
protected:
    // One cup of flour weighs 125 g here, which gives the link test a weight to compute. Salt is
    // in the fill list but gets no master name in this constructor.
    IngredientEntry()
    {
        CSupportDB& support = context.Support();
        EXPECT_EQ(support.Execute(
                      "INSERT INTO Nutrients (NutrientID, GmWt_1, GmWt_Desc1) VALUES (1, 125, '1 cup')"),
                  1);
        AddMasterName(1, "flour", 1);
        ingredients = {{"flour", 0, 0, {}}, {"salt", 0, 0, {}}};
    }

    // Adds the row; the names the new-ingredient question was asked for go to `asked`.
    AddLineResult Add(const CEntryRowTexts& row, const wxString& definedName = wxString())
    {
        // The line count is read afresh for each call, so several Adds in one test keep appending.
        // An empty definedName makes the callback return the name it was asked about, as if the
        // user had accepted it unchanged.
        return entry.Add(row, context.CurrentRecipe().Ingredients.GetCount(), ingredients,
                         [&](const wxString& name, const wxString&)
                         {
                             asked.push_back(name);
                             return definedName.empty() ? name : definedName;
                         });
    }
    // Pie's stored lines: "LineOrder|bHeading|TextQty|DblQty|Measure|Name|PrepNotes", in order.
    std::vector<wxString> Lines()
    {
        // IngredientLinesID breaks ties, so the result order stays fixed even if two lines share a
        // LineOrder.
        return panlark::test::Rows(
            boxPath, "SELECT LineOrder, bHeading, TextQty, DblQty, Measure, Name, PrepNotes "
                     "FROM IngredientLines WHERE RecipeID = 1 ORDER BY LineOrder, IngredientLinesID");
    }

    panlark::CFillRows ingredients;
    std::vector<wxString> asked;
    CIngredientEntry entry{context, window};
};

TEST_F(IngredientEntry, AddStoresTheTypedLineAfterTheLastAndLinksIt)
{
    EXPECT_EQ(Add({"1 1/2", "cups", "flour", "sifted", false}), AddLineResult::Added);
    const std::vector<wxString> lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2], "3|F|1 1/2|1.5|cups|flour|sifted") << "LineOrder one past the last line's";
    const CIngredientCollection& shown = context.CurrentRecipe().Ingredients;
    ASSERT_EQ(shown.GetCount(), 3);
    EXPECT_EQ(shown[2].NutrientID, 1) << "read back linked";
    // 1 1/2 cups at 125 g a cup is 1.5 * 125 = 187.5.
    EXPECT_DOUBLE_EQ(shown[2].BaseRecipeGramWeight, 187.5);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(window.calls, std::vector<wxString>{"MarkViewStale"});
}

TEST_F(IngredientEntry, AddCutsTheTextsAndStoresHeadingsByTheirNameAlone)
{
    struct Case
    {
        CEntryRowTexts row;
        wxString stored;
    };
    // A heading loses its quantity, measure and preparation notes. Measures are cut to 20
    // characters and names to 50: "salt " takes 5, leaving room for 45 of the 60 y's. Quotes and
    // apostrophes must come through unchanged.
    const std::vector<Case> cases = {
        {{"2", "tb", "-- SALAD --", "x", true}, "|T||0.||-- SALAD --|"},
        {{"", "a measure of many words", "salt", "", false}, "|F||0.|a measure of many wo|salt|"},
        {{"1/2", "", "salt " + wxString('y', 60), "", false}, "|F|1/2|0.5||salt " + wxString('y', 45) + "|"},
        {{"", "", "baker's \"best\" salt", "", false}, "|F||0.||baker's \"best\" salt|"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.row.name);
        ASSERT_EQ(Add(c.row), AddLineResult::Added);
        const wxString last = Lines().back();
        // LineOrder grows with each case, so the part before the first bar is dropped on both
        // sides.
        EXPECT_EQ(last.AfterFirst('|'), c.stored.AfterFirst('|'));
    }
}

TEST_F(IngredientEntry, UnknownNamesAreDefinedFirstOnce)
{
    // The name returned by the definition callback is stored, not the one typed.
    EXPECT_EQ(Add({"1", "", "zucchini", "", false}, "courgette"), AddLineResult::Added);
    EXPECT_EQ(asked, std::vector<wxString>{"zucchini"});
    EXPECT_EQ(Lines().back(), "3|F|1|1.||courgette|");
    asked.clear();
    // Neither a different case nor just the beginning of a known name ("flo" for flour) raises the
    // question.
    for (const char* known : {"flo", "FLOUR", "Salt"})
        EXPECT_EQ(Add({"1", "", known, "", false}), AddLineResult::Added);
    EXPECT_TRUE(asked.empty());
}

TEST_F(IngredientEntry, EmptyRowsAndNoRecipeStoreNothing)
{
    EXPECT_EQ(Add({" ", "", "  ", "", false}), AddLineResult::Empty);
    EXPECT_EQ(Lines().size(), 2u);
    EXPECT_TRUE(window.calls.empty());

    // An id of -1 stands for no recipe shown. Both answers end in NoRecipe and leave the typed
    // line unstored; only Ok goes on to OnNewRecipe.
    context.CurrentRecipe().RecipeID = -1;
    prompt.ExpectMessage(Answer::Cancel, "Add a new recipe?").ExpectMessage(Answer::Ok, "Add a new recipe?");
    EXPECT_EQ(Add({"1", "c", "flour", "", false}), AddLineResult::NoRecipe);
    EXPECT_TRUE(window.calls.empty());
    EXPECT_EQ(Add({"1", "c", "flour", "", false}), AddLineResult::NoRecipe);
    EXPECT_EQ(window.calls, std::vector<wxString>{"OnNewRecipe"});
    EXPECT_EQ(context.RecipeBox().GetScalarInt("SELECT count(*) FROM IngredientLines"), 6);
}

TEST_F(IngredientEntry, RefusedAddTellsTheUser)
{
    // The box must turn read-only after the fixture has filled it, and the recipe in memory must
    // not gain a line that the box refused.
    MakeBoxReadOnly();
    prompt.ExpectMessage(Answer::Ok, "could not be added");
    EXPECT_EQ(Add({"1", "c", "flour", "", false}), AddLineResult::Failed);
    EXPECT_EQ(context.CurrentRecipe().Ingredients.GetCount(), 2);
}

TEST_F(IngredientEntry, MovesExchangeNeighboursButNotPastTheEnds)
{
    // The flag is true for up. The first line cannot go up, the last cannot go down, and row -1 is
    // no line; each gives -1 without a message.
    EXPECT_EQ(entry.MoveLine(0, true), -1);
    EXPECT_EQ(entry.MoveLine(1, false), -1);
    EXPECT_EQ(entry.MoveLine(-1, false), -1);
    EXPECT_EQ(Lines().front(), "1|F|2|2.|c|flour|");
    // A successful move returns the line's new row, so the caller can keep it selected. Salt now
    // carries LineOrder 1, which shows that the order is exchanged in the box too.
    EXPECT_EQ(entry.MoveLine(0, false), 1);
    EXPECT_EQ(Lines().front(), "1|F|1/2|0.5|ts|salt|");
    EXPECT_EQ(entry.MoveLine(1, true), 0);
    EXPECT_EQ(Lines().front(), "1|F|2|2.|c|flour|");

    MakeBoxReadOnly();
    prompt.ExpectMessage(Answer::Ok, "could not be moved");
    EXPECT_EQ(entry.MoveLine(0, false), -1);
    EXPECT_EQ(Lines().front(), "1|F|2|2.|c|flour|");
}

} // namespace

} // namespace ingredient_entry_test
