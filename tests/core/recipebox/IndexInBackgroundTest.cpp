#include "core/boxes/RecipeBoxCommands.h"
#include "core/db/DbTransaction.h"
#include "core/recipebox/BoxRows.h"
#include "core/recipebox/BoxTestSupport.h"
#include "core/recipebox/SearchIndex.h"
#include "core/recipebox/SearchIndexer.h"
#include "core/recipebox/WordIndexComparison.h"
#include "support/IndexStepGate.h"

#include <wx/filename.h>
#include <wx/utils.h>

#include <atomic>
#include <csignal>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>

namespace index_in_background_test
{

namespace
{

using namespace panlark;
using namespace panlark::test;
using namespace std::chrono_literals;

constexpr auto kLongest = CIndexStepGate::kLongest;

// Stores random recipes with these ids as an import does: in one transaction, left pending.
void ImportInBulk(CRecipeDB& box, std::mt19937& random, int first, int last, int& lineId)
{
    CDbTransaction transaction(box);
    CBulkIndexing bulk(box);
    AddRandomRecipes(box, random, first, last, lineId);
    ASSERT_TRUE(bulk.Finish(false));
    ASSERT_TRUE(transaction.Commit());
}

// The same recipes in a second box, whose index is made from scratch in one go.
struct CIndexedFromScratch
{
    CTempDir dir;
    wxString path = dir.File("scratch.crb");
    CRecipeDB box;

    explicit CIndexedFromScratch(CRecipeDB& from)
    {
        EXPECT_EQ(from.Execute("VACUUM INTO ?", {path}), 1) << from.GetLastErrorText();
        box.SetDatabasePath(path);
        EXPECT_TRUE(box.Open(box.GetConnectionString()));
        EXPECT_TRUE(DropSearchIndex(box) && CreateSearchIndex(box));
        EXPECT_EQ(IndexPendingRecipes(box), 0);
    }
};

// Once the builder is done: nothing pending, and every search finds through the box's index what
// reading the rows finds, and what an index made from scratch finds.
void ExpectIndexBuiltWhole(CRecipeDB& box, std::mt19937& random)
{
    ASSERT_TRUE(box.Indexer().WaitUntilBuilt(kLongest));
    EXPECT_FALSE(box.Indexer().GetProgress().building);
    EXPECT_EQ(PendingRecipes(box), 0);
    CIndexedFromScratch scratch(box);
    EXPECT_GT(ExpectIndexFindsWhatTheScanFinds(box, random, 300, &scratch.box), 60);
    EXPECT_EQ(box.Execute("INSERT INTO RecipeWords (RecipeWords) VALUES ('integrity-check')"), 1)
        << box.GetLastErrorText();
}

int Between(std::mt19937& random, int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(random);
}

TEST(IndexInBackground, ABoxImportedInBulkIsSearchedRightWhileItsIndexIsBuilt)
{
    CRandomRecipesBox scratch(77, 60);
    CRecipeDB& box = scratch.box;
    std::mt19937& random = scratch.random;
    int& lineId = scratch.lineId;
    ImportInBulk(box, random, 61, 400, lineId);
    ASSERT_EQ(PendingRecipes(box), 340);

    CSearchIndexer& indexer = box.Indexer();
    indexer.SetStepSize(20);
    CIndexStepGate gate(indexer);
    box.BuildIndexInBackground();
    ASSERT_TRUE(gate.WaitForArrivals(1));
    EXPECT_EQ(indexer.GetProgress().total, 340);
    int steps = 0;
    while (indexer.GetProgress().building)
    {
        ASSERT_TRUE(gate.Next());
        ASSERT_LT(++steps, 100);
        // Between two steps the window searches, edits, adds and deletes, indexed recipes and
        // pending ones alike.
        ExpectIndexFindsWhatTheScanFinds(box, random, 8);
        ASSERT_EQ(box.Execute("UPDATE Recipes SET Title = ?, Instructions = ? WHERE RecipeID = ?",
                              {RandomWords(random, 3), RandomWords(random, 5), Between(random, 1, 400)}),
                  1);
        AddLine(box, ++lineId, Between(random, 1, 400), RandomWords(random, 2));
        ASSERT_EQ(box.Execute("DELETE FROM IngredientLines WHERE IngredientLinesID = ?",
                              {Between(random, 1, lineId)}),
                  1);
        const int deleted = Between(random, 1, 400);
        ASSERT_EQ(box.Execute("DELETE FROM IngredientLines WHERE RecipeID = ?", {deleted}), 1);
        ASSERT_EQ(box.Execute("DELETE FROM Recipes WHERE RecipeID = ?", {deleted}), 1);
        AddRandomRecipe(box, random, 400 + steps, lineId);
    }
    // It took several steps, and the window's searches ran between them.
    EXPECT_GE(steps, 340 / 20);
    EXPECT_EQ(indexer.GetProgress().indexed, indexer.GetProgress().total);
    gate.Open();
    ExpectIndexBuiltWhole(box, random);
}

TEST(IndexInBackground, EditsThatComeWhileAStepRunsGoFirstAndAreKept)
{
    CRandomRecipesBox scratch(80, 0);
    CRecipeDB& box = scratch.box;
    ImportInBulk(box, scratch.random, 1, 3000, scratch.lineId);
    // The builder left to its own steps, which grow while no edit comes; each edit that finds one
    // under way waits for its end, or takes it back when it runs long.
    box.BuildIndexInBackground();
    int edits = 0;
    while (box.Indexer().GetProgress().building)
    {
        ASSERT_EQ(box.Execute("UPDATE Recipes SET Title = ? WHERE RecipeID = ?",
                              {RandomWords(scratch.random, 3), Between(scratch.random, 1, 3000)}),
                  1)
            << box.GetLastErrorText();
        ++edits;
    }
    EXPECT_GT(edits, 0);
    ExpectIndexBuiltWhole(box, scratch.random);
}

TEST(IndexInBackground, ANextStepReadAheadIsReadAgainWhenAnotherConnectionChangedTheBox)
{
    CRandomRecipesBox scratch(82, 0);
    CRecipeDB& box = scratch.box;
    ImportInBulk(box, scratch.random, 1, 100, scratch.lineId);
    CSearchIndexer& indexer = box.Indexer();
    indexer.SetStepSize(20);
    CIndexStepGate gate(indexer);
    box.BuildIndexInBackground();
    ASSERT_TRUE(gate.WaitForArrivals(1));
    // Held after its first step, the builder has read the next step's recipes ahead.
    ASSERT_TRUE(gate.Next());
    std::this_thread::sleep_for(200ms);
    // Another program changes recipes of that step and of a later one: on its connection they are
    // only noted as pending, as any SQLite tool notes them.
    CADODatabase other;
    ASSERT_TRUE(other.Open(CADODatabase::ConnectionStringFor(box.GetDatabasePath())));
    for (const int id : {30, 35, 70})
        ASSERT_EQ(
            other.Execute("UPDATE Recipes SET Title = ? WHERE RecipeID = ?", {"Quixotic Zabaglione", id}), 1);
    ASSERT_EQ(other.Execute("UPDATE IngredientLines SET Name = 'jackfruit kvass' WHERE RecipeID = 36"), 1);
    other.Close();
    gate.Open();
    ExpectIndexBuiltWhole(box, scratch.random);
    // The index holds the changed texts: a search through it finds every recipe changed.
    EXPECT_EQ(InIndex(box, "quixotic zabaglione"), (std::vector<int>{30, 35, 70}));
    EXPECT_EQ(InIndex(box, "jackfruit kvass"), std::vector<int>{36});
}

// A step that the window wants the box from stops after the row under way: only the recipes it
// stored are taken off, up to the last one stored, and the next step reads the rest.
TEST(IndexInBackground, AStepCutShortForTheWindowTakesOffOnlyTheRecipesItStored)
{
    CRandomRecipesBox scratch(83, 0);
    CRecipeDB& box = scratch.box;
    ImportInBulk(box, scratch.random, 1, 60, scratch.lineId);
    // Deleted by another program, the first recipe is pending and has no row: the step cut short
    // stores the second alone and takes both off.
    CADODatabase other;
    ASSERT_TRUE(other.Open(CADODatabase::ConnectionStringFor(box.GetDatabasePath())));
    ASSERT_EQ(other.Execute("DELETE FROM Recipes WHERE RecipeID = 1"), 1);
    other.Close();
    ASSERT_EQ(PendingRecipes(box), 60);
    std::atomic<bool> windowWaiting{true};
    for (const auto& [wanted, takenOff, cut, left] :
         {std::tuple{true, 2, true, 58}, std::tuple{false, 58, false, 0}})
    {
        SCOPED_TRACE(wanted);
        windowWaiting = wanted;
        CDbTransaction transaction(box);
        CPendingIndexRows rows;
        int code = 0;
        ASSERT_TRUE(rows.Read(box, CPendingIndexRows::kFromTheStart, 100, code));
        bool cutShort = !cut;
        EXPECT_EQ(StorePendingIndexRows(box, rows, windowWaiting, cutShort, code), takenOff);
        EXPECT_EQ(cutShort, cut);
        ASSERT_TRUE(transaction.Commit());
        EXPECT_EQ(PendingRecipes(box), left);
    }
    ExpectIndexBuiltWhole(box, scratch.random);
}

TEST(IndexInBackground, ABoxClosedWithRecipesPendingOpensAndFinishesTheIndex)
{
    CScratchBox scratch;
    std::mt19937 random(78);
    int lineId = 0;
    ImportInBulk(scratch.box, random, 1, 200, lineId);
    {
        CIndexStepGate gate(scratch.box.Indexer());
        scratch.box.Indexer().SetStepSize(10);
        scratch.box.BuildIndexInBackground();
        ASSERT_TRUE(gate.WaitForArrivals(1));
        ASSERT_TRUE(gate.Next());
        ASSERT_TRUE(gate.Next());
        // Closed after two steps: the builder stops before a third.
        scratch.box.Indexer().RequestStop();
        gate.Open();
        scratch.box.Close();
    }
    // The box is one file again, its recipes still pending where it stopped.
    EXPECT_FALSE(wxFileExists(scratch.path + "-wal"));
    EXPECT_FALSE(wxFileExists(scratch.path + "-shm"));
    CRecipeDB box;
    ASSERT_TRUE(OpenRecipeBoxFile(box, scratch.path)) << box.GetLastErrorText();
    box.TakeAsWhole();
    EXPECT_EQ(PendingRecipes(box), 180);
    box.BuildIndexInBackground();
    ExpectIndexBuiltWhole(box, random);
}

TEST(IndexInBackground, ABulkCutShortHasTheIndexsOwnMergingBackAtTheNextOpening)
{
    CScratchBox scratch;
    std::mt19937 random(81);
    int lineId = 0;
    AddRandomRecipes(scratch.box, random, 1, 40, lineId);
    // A builder stopped at the end of a bulk, with nothing left pending, and one stopped within a
    // bulk of pending recipes, left the index's own merging off.
    for (const bool pending : {false, true})
    {
        SCOPED_TRACE(pending);
        if (pending)
            ImportInBulk(scratch.box, random, 41, 80, lineId);
        ASSERT_TRUE(BeginBulkIndexMerging(scratch.box));
        scratch.box.Close();
        CRecipeDB box;
        ASSERT_TRUE(OpenRecipeBoxFile(box, scratch.path)) << box.GetLastErrorText();
        box.TakeAsWhole();
        EXPECT_TRUE(IndexLeftInBulkMerging(box));
        box.BuildIndexInBackground();
        ASSERT_TRUE(box.Indexer().WaitUntilBuilt(kLongest));
        EXPECT_FALSE(IndexLeftInBulkMerging(box));
        ExpectIndexBuiltWhole(box, random);
        box.Close();
        ASSERT_TRUE(scratch.box.Open(scratch.box.GetConnectionString()));
        scratch.box.TakeAsWhole();
    }
}

// A stock sqlite3 shell's answer to the statements, one line per row.
wxString StockShell(const wxString& path, const wxString& sql)
{
    wxArrayString out, errors;
    wxExecute("sqlite3 -bail " + path + " \"" + sql + "\"", out, errors, wxEXEC_SYNC | wxEXEC_NODISABLE);
    return wxJoin(out, '\n') + wxJoin(errors, '\n');
}

TEST(IndexInBackground, AProgramKilledWithRecipesPendingOpensAndFinishesTheIndex)
{
    CScratchBox scratch;
    std::mt19937 random(79);
    int lineId = 0;
    ImportInBulk(scratch.box, random, 1, 200, lineId);
    scratch.box.Close();

    // The program, killed right after the builder's third step.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        CRecipeDB box;
        box.SetDatabasePath(scratch.path);
        if (!box.Open(box.GetConnectionString()))
            _exit(2);
        box.TakeAsWhole();
        std::atomic<int> told{0};
        box.Indexer().SetStepSize(10);
        box.Indexer().SetListener(
            [&told]
            {
                if (++told == 4)
                    kill(getpid(), SIGKILL);
            });
        box.BuildIndexInBackground();
        box.Indexer().WaitUntilBuilt(kLongest);
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

    // The write-ahead log holds the steps made; a stock shell reads the box with them.
    EXPECT_TRUE(wxFileExists(scratch.path + "-wal"));
    EXPECT_EQ(StockShell(scratch.path, "PRAGMA integrity_check; SELECT count(*) FROM RecipeWordsPending;"),
              "ok\n170");

    CRecipeDB box;
    ASSERT_TRUE(OpenRecipeBoxFile(box, scratch.path)) << box.GetLastErrorText();
    box.TakeAsWhole();
    EXPECT_EQ(PendingRecipes(box), 170);
    box.BuildIndexInBackground();
    ExpectIndexBuiltWhole(box, random);
    box.Close();
    EXPECT_FALSE(wxFileExists(scratch.path + "-wal"));
    EXPECT_EQ(StockShell(scratch.path, "PRAGMA journal_mode; SELECT count(*) FROM RecipeWordsPending;"),
              "delete\n0");
}

TEST(IndexInBackground, TheStatusBarSaysHowFarTheIndexHasCome)
{
    EXPECT_EQ(IndexProgressText(340000, 1000000), "Indexing recipes for search: 340,000 of 1,000,000");
    EXPECT_EQ(IndexProgressText(0, 999), "Indexing recipes for search: 0 of 999");
    EXPECT_EQ(IndexProgressText(1000, 12345678), "Indexing recipes for search: 1,000 of 12,345,678");
}

} // namespace

} // namespace index_in_background_test
