/*
 * Checks an import from three sides: how progress and Cancel pass between a reader and the prompt,
 * how recipes are stored and counted in batches, and which questions the import command asks
 * before it reads a file. The prompt is scripted, so the expected dialogs and their answers are
 * queued before the call that uses them. The batch and reader tests work on a scratch box with a
 * recorded progress, while the command tests work on the context's open box and may replace it
 * with a new one.
 */
#include "core/exchange/ImportProgress.h"

#include "core/exchange/ImportBatch.h"
#include "core/exchange/ImportCommands.h"
#include "core/exchange/ImportFixture.h"
#include "core/recipebox/BoxTestSupport.h"

#include "support/RecordedProgress.h"

#include "TestPaths.h"
#include <gtest/gtest.h>

namespace import_progress_test
{

namespace
{

using panlark::test::CScratchBox;
using Answer = CUserPrompt::Answer;

// The wording is matched together with its double spaces and line breaks, so a change to the
// command's text has to be made here too.
const wxString kNewBoxAdvice =
    "We strongly recommend you import recipes into a NEW recipe box.  \n\nCreate a new "
    "recipe box?";

wxString Fixture(const char* name)
{
    return wxString(PANLARK_SOURCE_DIR) + "/tests/fixtures/mealmaster/" + name;
}

using panlark::test::CRecordedProgress;

class ImportProgress : public panlark::test::ImportFixture
{
};

// Builds a recipe that depends on the title alone. Two calls with the same title therefore give
// copies that a batch refuses, and different titles give recipes it accepts. The single water line
// lets a test count ingredient lines per recipe.
CRecipe Recipe(const wxString& title)
{
    CRecipe recipe;
    recipe.Title = title;
    recipe.Instructions = "Cook " + title + " until it is done and serve it warm.";
    recipe.Ingredients.AddLine(false, "", "c", "water", "", 1.0, -1, 0.0, 0, false);
    return recipe;
}

TEST_F(ImportProgress, WindowTurnsEveryThousandLinesAndPassesCancelOn)
{
    // Scripts the window to answer Cancel at its third update; the updates are counted in the
    // remarks below.
    prompt.ExpectProgress(3);
    panlark::CImportProgress progress(prompt);
    EXPECT_EQ(prompt.AllShown().at(0).caption, "Import Recipes...");
    EXPECT_EQ(prompt.AllShown().at(0).text, "Importing Recipes...");

    progress.ShowRecipe("Soup", 10); // update 1
    // Starts at 1, so it makes one call fewer than kLinesPerTurn; the call after the loop
    // completes the turn.
    for (unsigned line = 1; line < panlark::CImportProgress::kLinesPerTurn; ++line)
        EXPECT_FALSE(progress.StopRequested(20));
    EXPECT_FALSE(progress.StopRequested(20)); // update 2, at the 1024th line
    // A message is not an update of the window. If it counted as one, Cancel would arrive before
    // Stew.
    progress.AddMessage("Duplicate found: Soup.  Not added.");
    progress.ShowRecipe("Stew", 30); // update 3: Cancel
    // Once cancelled, the answer is true at once, without waiting for another full turn of lines.
    EXPECT_TRUE(progress.StopRequested(40));
    EXPECT_TRUE(progress.WasCancelled());
    // The update made by the line count shows no title, so only the two ShowRecipe calls appear.
    EXPECT_EQ(prompt.ProgressTexts(), (std::vector<wxString>{"Soup", "Stew"}));
    EXPECT_EQ(prompt.ProgressMessages(), std::vector<wxString>{"Duplicate found: Soup.  Not added."});
}

TEST_F(ImportProgress, RecipesCountAsImportedOnceTheirBatchIsCommitted)
{
    CScratchBox scratch;
    CRecordedProgress progress;
    {
        // A batch of two, so the second recipe stored triggers a commit and the third opens a new
        // batch.
        panlark::CImportBatch batch(scratch.box, progress, 2);
        CRecipe first = Recipe("One");
        EXPECT_TRUE(batch.Store(first));
        // Store has succeeded, but the count stays 0 because a recipe in an open transaction could
        // still be lost.
        EXPECT_EQ(batch.Imported(), 0);
        CRecipe second = Recipe("Two");
        EXPECT_TRUE(batch.Store(second));
        EXPECT_EQ(batch.Imported(), 2);
        CRecipe again = Recipe("One");
        // The first One is already committed by now, so the copy is found in the box; it is
        // counted as refused and not as failed.
        EXPECT_FALSE(batch.Store(again));
        EXPECT_EQ(batch.Refused(), 1);
        CRecipe third = Recipe("Three");
        EXPECT_TRUE(batch.Store(third));
        EXPECT_EQ(batch.Imported(), 2);
        EXPECT_EQ(scratch.box.TransactionDepth(), 1) << "the third waits in its batch";
        // The batch going commits what it holds.
    }
    // Read after the inner scope has ended, because the batch's destructor makes the last commit.
    EXPECT_EQ(scratch.box.TransactionDepth(), 0);
    EXPECT_EQ(scratch.box.CountRecipes(), 3);
    EXPECT_EQ(progress.messages, std::vector<wxString>{"Duplicate found: One.  Not added."});
}

TEST_F(ImportProgress, EachRecipeLandsWholeInsideItsBatch)
{
    CScratchBox scratch;
    CRecordedProgress progress;
    panlark::CImportBatch batch(scratch.box, progress, 10);
    CRecipe good = Recipe("Good");
    EXPECT_TRUE(batch.Store(good));
    // A recipe the box refuses half way (its lines cannot be written) leaves nothing of itself.
    ASSERT_EQ(
        scratch.box.Execute("CREATE TRIGGER refuse BEFORE INSERT ON IngredientLines WHEN NEW.Name = 'bad' "
                            "BEGIN SELECT RAISE(ABORT, 'refused'); END"),
        1);
    // The water line comes before the bad one, so the box refuses this recipe only after part of
    // it is written. RAISE(ABORT) undoes just the failing statement; the recipe row and the water
    // line have to be undone separately, without losing Good from the same batch.
    CRecipe bad = Recipe("Bad");
    bad.Ingredients.AddLine(false, "", "", "bad", "", 0.0, -1, 0.0, 0, false);
    EXPECT_FALSE(batch.Store(bad));
    EXPECT_TRUE(batch.Commit());
    EXPECT_EQ(batch.Imported(), 1);
    EXPECT_EQ(batch.Failed(), 1);
    EXPECT_EQ(scratch.box.GetScalarString("SELECT group_concat(Title) FROM Recipes"), "Good");
    // The one line left is Good's water; a second would be a remainder of Bad.
    EXPECT_EQ(scratch.box.GetScalarInt("SELECT count(*) FROM IngredientLines"), 1);
    EXPECT_EQ(progress.messages, std::vector<wxString>{"Could not store Bad.  Not added."});
}

TEST_F(ImportProgress, ReaderStopsAtTheLineAfterCancel)
{
    CScratchBox scratch;
    CRecordedProgress progress;
    // Cancel is already set before the reader starts, so it must stop before showing a title or
    // storing a recipe.
    progress.stop = true;
    const panlark::CImportSummary summary =
        panlark::ImportMealMaster(scratch.box, Fixture("v8-mmmmm.mmf"), progress, prompt);
    EXPECT_TRUE(summary.cancelled);
    EXPECT_TRUE(progress.titles.empty());
    EXPECT_EQ(scratch.box.CountRecipes(), 0);
}

TEST_F(ImportProgress, EmptyBoxGoesStraightToTheFileQuestion)
{
    // Cancels the file dialog. Being the only prompt shown, it proves that a box without recipes
    // gets no advice about a new one.
    prompt.ExpectOpenFile(std::nullopt);
    CImportCommands(context).ImportMealMasterFile();
    EXPECT_EQ(prompt.AllShown().size(), 1u);
    EXPECT_EQ(prompt.AllShown()[0].caption, "Import a MealMaster File (.MMF)");
}

TEST_F(ImportProgress, NewBoxAdviceNoImportsIntoTheOpenBox)
{
    // One stored recipe is enough to bring up the advice. It also explains the 3 below: this one
    // and two from the file.
    CRecipe existing = Recipe("Existing");
    ASSERT_EQ(existing.SaveNew(context.RecipeBox()), 0);
    prompt.ExpectMessage(Answer::No, kNewBoxAdvice)
        .ExpectOpenFile(Fixture("v7-dashes.mmf"))
        .ExpectProgress()
        .ExpectReport("2 recipes were imported from v7-dashes.mmf.");
    CImportCommands(context).ImportMealMasterFile();
    EXPECT_EQ(context.RecipeBox().GetDatabasePath(), family);
    EXPECT_EQ(context.RecipeBox().CountRecipes(), 3);
    EXPECT_EQ(context.GetRecipeCount(), 3);
    EXPECT_EQ(hooks.CallsStartingWith("SetStatusMessage"),
              std::vector<wxString>{"SetStatusMessage Recipe Box: " + family + " (3 recipes)"});
    const auto& advice = prompt.AllShown()[0];
    EXPECT_EQ(advice.buttons, CUserPrompt::Buttons::YesNo);
    EXPECT_EQ(advice.icon, CUserPrompt::Icon::Error);
}

TEST_F(ImportProgress, NewBoxAdviceYesImportsIntoTheNewBoxOrTheOpenOneAfterCancel)
{
    CRecipe existing = Recipe("Existing");
    ASSERT_EQ(existing.SaveNew(context.RecipeBox()), 0);
    // Yes, then Cancel in the New Recipe Box dialog: the open box takes the import.
    prompt.ExpectMessage(Answer::Yes, kNewBoxAdvice)
        .ExpectBoxName(std::nullopt)
        .ExpectOpenFile(Fixture("v7-dashes.mmf"))
        .ExpectProgress()
        .ExpectReport();
    CImportCommands(context).ImportMealMasterFile();
    // Called after each run, so a dialog left over from the first script cannot be taken for part
    // of the second.
    prompt.VerifyAllMet();
    EXPECT_EQ(context.RecipeBox().GetDatabasePath(), family);
    EXPECT_EQ(context.RecipeBox().CountRecipes(), 3);

    // Yes and a name: the import goes into the new box.
    prompt.ExpectMessage(Answer::Yes, kNewBoxAdvice)
        .ExpectBoxName("Imports")
        .ExpectOpenFile(Fixture("continuation.mmf"))
        .ExpectProgress()
        .ExpectReport();
    CImportCommands(context).ImportMealMasterFile();
    prompt.VerifyAllMet();
    EXPECT_TRUE(context.RecipeBox().GetDatabasePath().EndsWith("Imports.crb"));
    // Only the two imported recipes; Existing stays behind in the box that was open before.
    EXPECT_EQ(context.RecipeBox().CountRecipes(), 2);
}

} // namespace

} // namespace import_progress_test
