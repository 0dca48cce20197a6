#include "core/recipe/RecipeSaveBatch.h"

#include "core/exchange/ImportBatch.h"
#include "core/exchange/ImportProgress.h"
#include "core/recipebox/BoxTestSupport.h"
#include "core/recipebox/SearchIndex.h"

#include "support/RecordedProgress.h"

#include <gtest/gtest.h>

namespace recipe_save_batch_test
{

namespace
{

using panlark::test::CScratchBox;

using panlark::test::CRecordedProgress;

CRecipe Recipe(const wxString& title, int lines = 2)
{
    CRecipe recipe;
    recipe.Title = title;
    recipe.Instructions = "Stir " + title + " over a low heat until it thickens, then serve.";
    for (int line = 0; line < lines; ++line)
        recipe.Ingredients.AddLine(false, "1", "c", wxString::Format("part %d", line), "", 1.0, -1, 0.0, -1,
                                   false);
    return recipe;
}

// Each recipe's id with its lines' ids, in id order: "1:1,2 2:3,4".
wxString IdsOf(CRecipeDB& box)
{
    return box.GetScalarString(
        "SELECT group_concat(entry, ' ') FROM (SELECT r.RecipeID || ':' || "
        "ifnull((SELECT group_concat(IngredientLinesID, ',') FROM (SELECT IngredientLinesID FROM "
        "IngredientLines WHERE RecipeID = r.RecipeID ORDER BY IngredientLinesID)), '') AS entry "
        "FROM Recipes r ORDER BY r.RecipeID)");
}

// Makes the box refuse every ingredient line named "bad".
bool RefuseLinesNamedBad(CRecipeDB& box)
{
    return box.Execute("CREATE TRIGGER RefuseLine BEFORE INSERT ON IngredientLines WHEN NEW.Name = 'bad' "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END") == 1;
}

TEST(RecipeSaveBatch, IdsContinueAcrossBatchesAndAroundOtherWriters)
{
    CScratchBox scratch;
    CRecipe first = Recipe("First");
    ASSERT_EQ(first.SaveNew(scratch.box), 0);
    CRecordedProgress progress;
    {
        panlark::CImportBatch batch(scratch.box, progress, 2);
        for (const char* title : {"Two", "Three", "Four"})
        {
            CRecipe recipe = Recipe(title);
            EXPECT_TRUE(batch.Store(recipe));
        }
        EXPECT_EQ(batch.Imported(), 2);
        EXPECT_TRUE(batch.Commit());
        // Between two batches another writer adds a recipe: the next batch counts on above it.
        CRecipeDB other;
        other.SetDatabasePath(scratch.path);
        ASSERT_TRUE(other.Open(other.GetConnectionString()));
        CRecipe elsewhere = Recipe("Elsewhere", 1);
        ASSERT_EQ(elsewhere.SaveNew(other), 0);
        other.Close();
        CRecipe five = Recipe("Five");
        EXPECT_TRUE(batch.Store(five));
        EXPECT_EQ(five.RecipeID, 6);
    }
    EXPECT_EQ(IdsOf(scratch.box), "1:1,2 2:3,4 3:5,6 4:7,8 5:9 6:10,11");

    // A single save after the batches takes the next ids too.
    CRecipe last = Recipe("Last", 1);
    ASSERT_EQ(last.SaveNew(scratch.box), 0);
    EXPECT_EQ(last.RecipeID, 7);
    EXPECT_EQ(scratch.box.GetScalarInt("SELECT IngredientLinesID FROM IngredientLines WHERE RecipeID = 7"),
              12);
}

TEST(RecipeSaveBatch, LinesLeftBehindUnderAnIdAreNotTakenOverByTheNewRecipe)
{
    CScratchBox scratch;
    CRecipe kept = Recipe("Kept", 1);
    ASSERT_EQ(kept.SaveNew(scratch.box), 0);
    // Lines (one with a nutrient link) of a recipe 2 that is gone, as an older program could leave.
    ASSERT_EQ(
        scratch.box.Execute("INSERT INTO IngredientLines (IngredientLinesID, RecipeID, Name) VALUES (7, 2, "
                            "'stray')"),
        1);
    ASSERT_EQ(
        scratch.box.Execute("INSERT INTO IngredientLinesNutrients (IngredientLinesID, NutrientID) VALUES "
                            "(7, 1001)"),
        1);
    CRecordedProgress progress;
    {
        panlark::CImportBatch batch(scratch.box, progress);
        CRecipe next = Recipe("Next", 1);
        EXPECT_TRUE(batch.Store(next));
        EXPECT_EQ(next.RecipeID, 2);
    }
    EXPECT_EQ(IdsOf(scratch.box), "1:1 2:8");
    EXPECT_EQ(scratch.box.GetScalarInt("SELECT count(*) FROM IngredientLinesNutrients"), 0);
}

TEST(RecipeSaveBatch, DuplicatesAreRefusedInsideABatchAndAcrossBatches)
{
    struct Case
    {
        const char* title;
        const char* instructions; // empty: as Recipe() writes them for the title
        bool stored;
    };
    const Case cases[] = {
        {"Onion Soup", "", true},
        {"onion soup", "", false}, // the same in one batch, letter case aside
        {"Leek Soup", "", true},   // the second stored: the first batch is committed
        {"Cheese Tart", "", true},
        {"ONION SOUP", "STIR ONION SOUP OVER A LOW HEAT UNTIL IT THICKENS, THEN SERVE.", false},
        {"Onion Soup", "Fry the onions first, then add the stock and simmer.", true}, // other instructions
        {"Leek Soup", "Short.", true}, // the whole instructions count, however short
    };
    CScratchBox scratch;
    CRecordedProgress progress;
    std::vector<wxString> refusals;
    {
        panlark::CImportBatch batch(scratch.box, progress, 2);
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.title);
            CRecipe recipe = Recipe(c.title);
            if (*c.instructions)
                recipe.Instructions = c.instructions;
            EXPECT_EQ(batch.Store(recipe), c.stored);
            if (!c.stored)
                refusals.push_back(wxString::Format("Duplicate found: %s.  Not added.", c.title));
        }
        EXPECT_EQ(batch.Refused(), 2);
    }
    EXPECT_EQ(progress.messages, refusals);
    EXPECT_EQ(scratch.box.GetScalarString("SELECT group_concat(Title, '|') FROM (SELECT Title FROM Recipes "
                                          "ORDER BY RecipeID)"),
              "Onion Soup|Leek Soup|Cheese Tart|Onion Soup|Leek Soup");
    EXPECT_EQ(IdsOf(scratch.box), "1:1,2 2:3,4 3:5,6 4:7,8 5:9,10");
}

TEST(RecipeSaveBatch, AFailureMidBatchLeavesExactlyTheEarlierBatches)
{
    CScratchBox scratch;
    CRecordedProgress progress;
    int imported = 0;
    {
        panlark::CImportBatch batch(scratch.box, progress, 2);
        for (const char* title : {"One", "Two", "Three", "Four", "Five"})
        {
            CRecipe recipe = Recipe(title);
            EXPECT_TRUE(batch.Store(recipe));
        }
        // What a reader of the box sees mid-batch is what was reported stored.
        CRecipeDB reader;
        reader.SetDatabasePath(scratch.path);
        ASSERT_TRUE(reader.Open(reader.GetConnectionString()));
        EXPECT_EQ(reader.CountRecipes(), 4);
        reader.Close();
        // The connection goes (as in a crash): the open batch is rolled back.
        scratch.box.Close();
        EXPECT_FALSE(batch.Commit());
        imported = batch.Imported();
        EXPECT_EQ(batch.Failed(), 1);
    }
    EXPECT_EQ(imported, 4);
    ASSERT_TRUE(scratch.box.Open(scratch.box.GetConnectionString()));
    EXPECT_EQ(IdsOf(scratch.box), "1:1,2 2:3,4 3:5,6 4:7,8");
    EXPECT_EQ(progress.messages, std::vector<wxString>{"Could not store the last 1 recipes read."});
    // The stored recipes wait for the word index; nothing of the lost batch is left pending.
    EXPECT_EQ(scratch.box.GetScalarString("SELECT group_concat(RecipeID) FROM RecipeWordsPending"),
              "1,2,3,4");
    EXPECT_EQ(panlark::IndexPendingRecipes(scratch.box), 0);
    EXPECT_EQ(scratch.box.GetScalarString("SELECT group_concat(rowid) FROM RecipeWords"), "1,2,3,4");
}

TEST(RecipeSaveBatch, ALongRecipeIsStoredWholeInOrderOrTakenBackWhole)
{
    CScratchBox scratch;
    ASSERT_TRUE(RefuseLinesNamedBad(scratch.box));
    CRecordedProgress progress;
    {
        panlark::CImportBatch batch(scratch.box, progress);
        CRecipe longOne = Recipe("Long", 40);
        ASSERT_TRUE(batch.Store(longOne));
        // Refused at its 35th line, after many lines were stored.
        CRecipe refused = Recipe("Refused", 34);
        refused.Ingredients.AddLine(false, "", "", "bad", "", 0.0, -1, 0.0, 0, false);
        for (int line = 0; line < 5; ++line)
            refused.Ingredients.AddLine(false, "1", "c", "after", "", 1.0, -1, 0.0, -1, false);
        EXPECT_FALSE(batch.Store(refused));
        CRecipe next = Recipe("Next", 17);
        ASSERT_TRUE(batch.Store(next));
        EXPECT_EQ(next.RecipeID, 2);
    }
    wxString ids = "1:";
    for (int id = 1; id <= 40; ++id)
        ids << (id > 1 ? "," : "") << id;
    ids << " 2:";
    for (int id = 41; id <= 57; ++id)
        ids << (id > 41 ? "," : "") << id;
    EXPECT_EQ(IdsOf(scratch.box), ids);
    // Every line in its place: its order and its name follow its id.
    EXPECT_EQ(scratch.box.GetScalarInt("SELECT count(*) FROM IngredientLines WHERE Name <> 'part ' || "
                                       "(LineOrder - 1) OR IngredientLinesID - (RecipeID - 1) * 40 <> "
                                       "LineOrder"),
              0);
}

TEST(RecipeSaveBatch, ARecipeRefusedHalfWayIsTakenBackOrItsBatchGoes)
{
    CScratchBox scratch;
    // Lines named "bad" are refused; so is deleting the recipe "Stuck" once stored.
    ASSERT_TRUE(RefuseLinesNamedBad(scratch.box));
    ASSERT_EQ(
        scratch.box.Execute("CREATE TRIGGER KeepStuck BEFORE DELETE ON Recipes WHEN OLD.Title = 'Stuck' "
                            "BEGIN SELECT RAISE(ABORT, 'kept'); END"),
        1);
    const auto halfBad = [](const char* title)
    {
        CRecipe recipe = Recipe(title);
        recipe.Ingredients.AddLine(false, "", "", "bad", "", 0.0, -1, 0.0, 0, false);
        return recipe;
    };
    CRecordedProgress progress;
    {
        panlark::CImportBatch batch(scratch.box, progress, 10);
        CRecipe one = Recipe("One");
        ASSERT_TRUE(batch.Store(one));
        ASSERT_TRUE(batch.Commit());
        // Its first two lines stored, the third refused: the recipe is deleted again, the batch goes on.
        CRecipe bad = halfBad("Bad");
        EXPECT_FALSE(batch.Store(bad));
        CRecipe two = Recipe("Two");
        EXPECT_TRUE(batch.Store(two));
        EXPECT_EQ(two.RecipeID, 2);
        // This one cannot be deleted again: the batch is rolled back with it.
        CRecipe stuck = halfBad("Stuck");
        EXPECT_FALSE(batch.Store(stuck));
        EXPECT_EQ(batch.Imported(), 1);
        EXPECT_EQ(batch.Failed(), 3);
        CRecipe three = Recipe("Three");
        EXPECT_TRUE(batch.Store(three));
        EXPECT_EQ(three.RecipeID, 2);
    }
    EXPECT_EQ(progress.messages,
              (std::vector<wxString>{"Could not store Bad.  Not added.", "Could not store Stuck.  Not added.",
                                     "Could not store the last 1 recipes read."}));
    EXPECT_EQ(scratch.box.TransactionDepth(), 0);
    EXPECT_EQ(IdsOf(scratch.box), "1:1,2 2:3,4");
    EXPECT_EQ(scratch.box.GetScalarString("SELECT group_concat(Title, '|') FROM Recipes"), "One|Three");
    EXPECT_EQ(scratch.box.GetScalarString("SELECT group_concat(RecipeID) FROM RecipeWordsPending"), "1,2");
    EXPECT_EQ(panlark::IndexPendingRecipes(scratch.box), 0);
    EXPECT_EQ(scratch.box.GetScalarString("SELECT group_concat(rowid) FROM RecipeWords"), "1,2");
}

} // namespace

} // namespace recipe_save_batch_test
