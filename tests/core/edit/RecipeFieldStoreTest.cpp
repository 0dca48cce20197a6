/*
 * Checks what happens when text typed into a recipe field is stored, and how the editor's page
 * texts are made from the record. Each store is compared in up to three places: the row in the
 * recipe box, the current recipe in memory and the calls recorded by the test window. The tests
 * start with recipe 1, "Pie", as the current one, next to other recipes that show whether a store
 * reached too far. The window's call list grows from store to store, so a test clears it before
 * the step whose calls it compares.
 */
#include "core/edit/RecipeFieldStore.h"

#include "core/edit/RecipeEditorFixture.h"
#include "core/edit/RecipeEditorTexts.h"

#include <functional>

namespace recipe_field_store_test
{

using panlark::FieldStoreResult;
using panlark::RecipeField;

namespace
{

class RecipeFieldStore : public panlark::test::CRecipeEditorTest
{
protected:
    // Builds a new store object for each call, so one store can influence the next only through
    // the shared context and window.
    FieldStoreResult Store(RecipeField field, const wxString& text)
    {
        return panlark::CRecipeFieldStore(context, window).Store(field, text);
    }
};

} // namespace

TEST_F(RecipeFieldStore, EachFieldIsStoredAsTypedAndCopiedIntoTheRecipe)
{
    // 240 letters and ten digits make 250 characters. The digits at the end make a cut anywhere in
    // the tail show up as a difference.
    const wxString longSource = wxString('x', 240) + "0123456789";
    struct Case
    {
        RecipeField field;
        wxString typed;
        const char* column;
        wxString stored;
        std::function<wxString(const CRecipe&)> record;
        // The window calls expected, compared as a whole list: an extra call, a missing one or
        // another order fails the case.
        std::vector<wxString> calls;
    };
    // The cases run one after the other on the same recipe, and their positions matter because
    // shownYield below is read with the same index.
    const std::vector<Case> cases = {
        {RecipeField::Title,
         "Mom's pie",
         "Title",
         "Mom's pie",
         [](const CRecipe& r) { return r.Title; },
         {"MarkViewStale", "RenameResultRow 1 Mom's pie"}},
        {RecipeField::YieldNumber,
         "2 1/2",
         "YieldNumber",
         "2.5",
         [](const CRecipe& r) { return panlark::RecipeEditorTexts(r).yieldNumber; },
         {"MarkViewStale", "ShowRecipe"}},
        {RecipeField::YieldNumber,
         "a few",
         "YieldNumber",
         "0",
         [](const CRecipe& r) { return panlark::RecipeEditorTexts(r).yieldNumber; },
         {"MarkViewStale", "ShowRecipe"}},
        {RecipeField::YieldUnit,
         "servings",
         "YieldUnit",
         "servings",
         [](const CRecipe& r) { return r.YieldUnit; },
         {"MarkViewStale", "ShowRecipe"}},
        {RecipeField::PrimaryIngredient,
         "Beef",
         "PrimaryIngredient",
         "Beef",
         [](const CRecipe& r) { return r.PrimaryIngredient; },
         {"MarkViewStale"}},
        {RecipeField::Source,
         longSource,
         "Source",
         longSource,
         [](const CRecipe& r) { return r.Source; },
         {"MarkViewStale"}},
        {RecipeField::Instructions,
         "Line one\nLine 'two'",
         "Instructions",
         "Line one\nLine 'two'",
         [](const CRecipe& r) { return r.Instructions; },
         {"MarkViewStale"}},
    };
    // Indexed by the position in cases: entries 1 and 2 belong to the two yield cases and entry 0
    // only fills the place of the title. The later cases compare with the typed text and do not
    // read this array, so its three entries are enough. A case put in before the yield cases needs
    // an entry here too.
    const wxString shownYield[] = {"", "2 1/2", "0"};
    for (size_t i = 0; i < cases.size(); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(c.column + wxString(" ") + c.typed.Left(20));
        window.calls.clear();
        EXPECT_EQ(Store(c.field, c.typed), FieldStoreResult::Stored);
        // The yield is a number in the box, so it is read as a double and turned into text with a
        // decimal point: "2 1/2" typed is "2.5" here. The other columns are compared as text.
        const wxString stored =
            c.field == RecipeField::YieldNumber
                ? wxString::FromCDouble(context.RecipeBox().GetScalarDouble("SELECT YieldNumber FROM Recipes "
                                                                            "WHERE RecipeID = 1"))
                : Stored(c.column);
        EXPECT_EQ(stored, c.stored);
        EXPECT_EQ(Stored("Title", 2), "Tart") << "only the current recipe";
        // For the yield the record function gives the text the page shows, not the number: 2.5 in
        // the box comes back as "2 1/2", and "a few" as "0".
        EXPECT_EQ(c.record(context.CurrentRecipe()),
                  c.field == RecipeField::YieldNumber ? shownYield[i] : c.typed);
        EXPECT_EQ(window.calls, c.calls);
    }

    // Read again, the recipe keeps the whole source; so does a recipe stored new with one.
    ASSERT_EQ(CRecipeBoxCommands(context).LoadRecipe(1, boxPath, false), 0);
    // LoadRecipe has replaced the record with what the box holds, so this compares the row and not
    // the text left in memory by the store.
    EXPECT_EQ(context.CurrentRecipe().Source, longSource);
    CRecipe copy = context.CurrentRecipe();
    copy.Title = "Another pie";
    ASSERT_EQ(copy.SaveNew(context.RecipeBox()), 0);
    EXPECT_EQ(Stored("Source", copy.RecipeID), longSource);
}

// The yield box reads its text as an ingredient line's amount is read: a mixed number joined by a
// hyphen, a fraction character and a decimal comma are one and a half, a range is its first end.
TEST_F(RecipeFieldStore, TheYieldIsReadAsAnIngredientLinesAmount)
{
    struct Case
    {
        const wchar_t* typed;
        double stored;
        const char* shown;
    };
    // A third is kept to four decimals, 0.3333, and still shown as "1/3". A unit stuck to the
    // number is passed over, so "6servings" gives 6, but "3-inch" gives 0, as does a text without
    // a number.
    const Case cases[] = {
        {L"1-1/2", 1.5, "1 1/2"}, {L"1 - 1/2", 1.5, "1 1/2"}, {L"1\u00BD", 1.5, "1 1/2"},
        {L"1,5", 1.5, "1 1/2"},   {L"1 1/2", 1.5, "1 1/2"},   {L"4-6", 4.0, "4"},
        {L"8 -10", 8.0, "8"},     {L"2 to 3", 2.0, "2"},      {L"6 muffins", 6.0, "6"},
        {L"1/3", 0.3333, "1/3"},  {L"a few", 0.0, "0"},       {L"6servings", 6.0, "6"},
        {L"3-inch", 0.0, "0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString(c.typed));
        EXPECT_EQ(Store(RecipeField::YieldNumber, c.typed), FieldStoreResult::Stored);
        // The comparison allows only a few units in the last place of a double, so 0.3333 has to
        // be the rounded value; 1.0 / 3 would fail.
        EXPECT_DOUBLE_EQ(
            context.RecipeBox().GetScalarDouble("SELECT YieldNumber FROM Recipes WHERE RecipeID = 1"),
            c.stored);
        EXPECT_DOUBLE_EQ(context.CurrentRecipe().YieldNumber, c.stored);
        // The text shown comes from the number stored, not from what was typed, so "4-6" is shown
        // as "4".
        EXPECT_EQ(panlark::RecipeEditorTexts(context.CurrentRecipe()).yieldNumber, c.shown);
    }
}

TEST_F(RecipeFieldStore, CuisineGoesToTheSelectedRecipesWithOrWithoutARecipeShown)
{
    // Recipe 1 is both selected and current, so its record in memory has to follow the row.
    window.selected = {1, 2, 3};
    EXPECT_EQ(Store(RecipeField::Cuisine, "Thai"), FieldStoreResult::Stored);
    for (int id : {1, 2, 3})
        EXPECT_EQ(Stored("Cuisine", id), "Thai");
    EXPECT_EQ(context.CurrentRecipe().Cuisine, "Thai");

    context.CurrentRecipe().Reset();
    ASSERT_EQ(context.CurrentRecipe().RecipeID, -1);
    // Recipe 1 is left out this time: its "Thai" must outlast the second store.
    window.selected = {2, 3};
    window.calls.clear();
    // NoRecipe tells that no recipe is current, not that nothing was written: the selected rows 2
    // and 3 still get the new cuisine. A caller must not read it as "box unchanged".
    EXPECT_EQ(Store(RecipeField::Cuisine, "Greek"), FieldStoreResult::NoRecipe);
    EXPECT_EQ(Stored("Cuisine", 1), "Thai");
    EXPECT_EQ(Stored("Cuisine", 2), "Greek");
    EXPECT_EQ(Stored("Cuisine", 3), "Greek");
    EXPECT_EQ(context.CurrentRecipe().Cuisine, "");
    EXPECT_TRUE(window.calls.empty());
}

TEST_F(RecipeFieldStore, ATitleLeftWithNoRecipeStartsANewRecipeOnceTheWindowIsReady)
{
    context.CurrentRecipe().Reset();
    // First a proper title with a window that is not ready, then a ready window with a title of
    // blanks. Either one alone keeps a new recipe from being started, and the call list checked
    // afterwards covers both.
    window.initDone = false;
    EXPECT_EQ(Store(RecipeField::Title, "Soup"), FieldStoreResult::NoRecipe);
    window.initDone = true;
    EXPECT_EQ(Store(RecipeField::Title, "   "), FieldStoreResult::NoRecipe);
    EXPECT_TRUE(window.calls.empty());

    EXPECT_EQ(Store(RecipeField::Title, "Soup"), FieldStoreResult::NewRecipe);
    EXPECT_EQ(window.calls, (std::vector<wxString>{"OnNewRecipe Soup", "MarkViewStale"}));
    // The test window only records OnNewRecipe, so a count of 0 shows that the store itself
    // inserts no row and leaves that to the window.
    EXPECT_EQ(context.RecipeBox().GetScalarInt("SELECT count(*) FROM Recipes WHERE Title = 'Soup'"), 0);

    // The other fields store nothing; the yield shows the (empty) recipe again.
    window.calls.clear();
    EXPECT_EQ(Store(RecipeField::Source, "Grandma"), FieldStoreResult::NoRecipe);
    EXPECT_EQ(Store(RecipeField::YieldNumber, "4"), FieldStoreResult::NoRecipe);
    EXPECT_EQ(window.calls, std::vector<wxString>{"ShowRecipe"});
    EXPECT_EQ(context.RecipeBox().GetScalarInt("SELECT count(*) FROM Recipes WHERE Source = 'Grandma'"), 0);
}

TEST_F(RecipeFieldStore, ABoxThatRefusesTheChangeIsReportedAndTheRecipeKeepsItsValues)
{
    MakeBoxReadOnly();
    window.selected = {2, 3};
    // The three fields stand for a text, a number and a value that goes to the selected rows. "12"
    // is a valid entry for each of them, so the refusal can only come from the box.
    for (RecipeField field : {RecipeField::Title, RecipeField::YieldNumber, RecipeField::Cuisine})
    {
        prompt.ExpectMessage(CUserPrompt::Answer::Ok, "could not be saved in the recipe box");
        EXPECT_EQ(Store(field, "12"), FieldStoreResult::Failed);
    }
    prompt.VerifyAllMet();
    EXPECT_EQ(context.CurrentRecipe().Title, "Pie");
    EXPECT_EQ(context.CurrentRecipe().Cuisine, "");
    EXPECT_EQ(Stored("Title"), "Pie");
    EXPECT_EQ(Stored("Cuisine", 2), "");
    EXPECT_TRUE(window.calls.empty()) << "nothing renamed, marked or shown again";
    // The first message belongs to the title because Title is first in the loop above.
    EXPECT_TRUE(prompt.AllShown().front().text.StartsWith("Sorry, your change to the title"));
}

TEST_F(RecipeFieldStore, SpecialCharacterGoesInAtTheCaret)
{
    // "Mix." and its line end are 5 characters and "Bake at 350." is 12, so caret 17 stands just
    // before the second line end.
    const wxString text = "Mix.\nBake at 350.\nServe.";
    // After "350." on the second line: the line ends before the caret count once each.
    const auto inserted = panlark::InsertSpecialChar(text, 17, wxUniChar(0xBD));
    EXPECT_EQ(inserted.text, wxString::FromUTF8("Mix.\nBake at 350.\u00BD\nServe."));
    // The caret moves behind the one character put in, from 17 to 18, so that typing goes on after
    // it.
    EXPECT_EQ(inserted.caret, 18);
    EXPECT_EQ(panlark::InsertSpecialChar("", 0, wxUniChar(0xB0)).text, wxString::FromUTF8("\u00B0"));
    // A caret beyond the end, here 99 in a text of two characters, puts the character at the end.
    EXPECT_EQ(panlark::InsertSpecialChar("ab", 99, wxUniChar(0xBC)).text, wxString::FromUTF8("ab\u00BC"));
}

TEST_F(RecipeFieldStore, PageTextsShowTheScaledYield)
{
    // A reference to the context's own record. The values are set in memory only, which is enough
    // because the texts are made from the record.
    CRecipe& recipe = context.CurrentRecipe();
    recipe.YieldNumber = 4;
    recipe.YieldUnit = "servings";
    recipe.ScaleMultiple = 1.5;
    const panlark::CRecipeEditorTexts texts = panlark::RecipeEditorTexts(recipe);
    EXPECT_EQ(texts.title, "Pie");
    EXPECT_EQ(texts.yieldNumber, "4");
    // 4 times 1.5 is 6, shown with one decimal, while the yield box keeps the unscaled "4".
    EXPECT_EQ(texts.scaledYield, " = 6.0 servings");
    EXPECT_EQ(texts.scaleButton, "x 1.5");
    EXPECT_EQ(texts.recipeId, "#1");
    EXPECT_FALSE(texts.mostlyMetric) << "cups and teaspoons";
    EXPECT_EQ(texts.metricTooltip, "Convert from Imperial (US) to Metric");

    // No recipe: nothing of the one before, whose scale the emptied record keeps.
    recipe.Reset();
    const panlark::CRecipeEditorTexts none = panlark::RecipeEditorTexts(recipe);
    EXPECT_EQ(none.recipeId, "#-1");
    EXPECT_EQ(none.scaleButton, "x 1.0");
    EXPECT_EQ(none.scaledYield, "=");
    EXPECT_EQ(none.yieldNumber, "");
    EXPECT_EQ(none.yieldUnit, "");
    // A record without lines counts as mostly metric, so the tooltip offers the way to Imperial.
    EXPECT_TRUE(none.mostlyMetric);
    EXPECT_EQ(none.metricTooltip, "Convert from Metric to Imperial (US)");
}

} // namespace recipe_field_store_test
