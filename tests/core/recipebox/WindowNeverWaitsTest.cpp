#include "core/db/DbTransaction.h"
#include "core/recipebox/BoxTestSupport.h"
#include "core/recipebox/SearchIndex.h"
#include "core/recipebox/SearchIndexer.h"
#include "core/recipebox/WordIndexComparison.h"
#include "support/IndexStepGate.h"

#include <atomic>
#include <thread>

namespace window_never_waits_test
{

namespace
{

using namespace panlark;
using namespace panlark::test;
using namespace std::chrono_literals;

// The window's box as a starved thread holds it: each time it finds the box locked, it asks again
// only after a long while (a busy handler that sleeps past the lock's release). When it first finds
// the box locked, another connection counts the recipes pending then.
class CSlowWindowBox : public CRecipeDB
{
public:
    CSlowWindowBox(const wxString& path, std::chrono::milliseconds asleep) : m_asleep(asleep)
    {
        SetDatabasePath(path);
        EXPECT_TRUE(Open(GetConnectionString())) << GetLastErrorText();
        TakeAsWhole();
        EXPECT_TRUE(m_observer.Open(CADODatabase::ConnectionStringFor(path)));
    }

    // Recipes pending when the window first found the box locked since the last call; -1 when it
    // did not wait.
    long long TakePendingAtWait() { return std::exchange(m_pendingAtWait, -1); }
    // The builder's steps ended by then.
    long long StepsAtWait() const { return m_stepsAtWait; }
    std::atomic<long long> steps{0};

protected:
    void Waiting(std::chrono::steady_clock::duration waited) override
    {
        CRecipeDB::Waiting(waited);
        if (m_pendingAtWait < 0)
        {
            m_stepsAtWait = steps;
            m_pendingAtWait = PendingRecipes(m_observer);
        }
        std::this_thread::sleep_for(m_asleep);
    }

private:
    std::chrono::milliseconds m_asleep;
    CADODatabase m_observer;
    long long m_pendingAtWait = -1;
    long long m_stepsAtWait = 0;
};

// Stores random recipes with ids 1 to `recipes` as an import does: in one transaction, left
// pending for the builder.
void ImportInBulk(CRandomRecipesBox& scratch, int recipes)
{
    CDbTransaction transaction(scratch.box);
    CBulkIndexing bulk(scratch.box);
    AddRandomRecipes(scratch.box, scratch.random, 1, recipes, scratch.lineId);
    ASSERT_TRUE(bulk.Finish(false));
    ASSERT_TRUE(transaction.Commit());
}

void GivesWayWithinTheRecipesItHolds(std::chrono::milliseconds asleep)
{
    constexpr int kStep = 20;
    CRandomRecipesBox scratch(90, 0);
    ImportInBulk(scratch, 2400);
    scratch.box.Close();

    CSlowWindowBox window(scratch.path, asleep);
    window.Indexer().SetStepSize(kStep);
    // With a fixed step size the builder tells of every step.
    window.Indexer().SetListener([&window] { ++window.steps; });
    window.BuildIndexInBackground();
    int waited = 0;
    for (int write = 0; write < 400 && waited < 5 && window.Indexer().GetProgress().building; ++write)
    {
        // The stamp a recipe shown gets: no text of the index changes.
        CDbTransaction transaction(window);
        ASSERT_TRUE(transaction.IsActive()) << window.GetLastErrorText();
        const long long pendingNow = PendingRecipes(window);
        const long long stepsNow = window.steps;
        ASSERT_EQ(window.Execute("UPDATE Recipes SET LastViewed = '2024-05-01 12:00:00' WHERE RecipeID = ?",
                                 {1 + write * 37}),
                  1);
        ASSERT_TRUE(transaction.Commit());
        if (const long long pendingAtWait = window.TakePendingAtWait(); pendingAtWait >= 0)
        {
            ++waited;
            EXPECT_LE(pendingAtWait - pendingNow, kStep) << "write " << write;
            // The step under way then, and no other.
            EXPECT_LE(stepsNow - window.StepsAtWait(), 1) << "write " << write;
        }
        std::this_thread::sleep_for(2ms);
    }
    // The builder worked all the while: the window found it under way again and again.
    EXPECT_GE(waited, 5);
    ASSERT_TRUE(window.Indexer().WaitUntilBuilt(CIndexStepGate::kLongest));
    window.Indexer().SetListener({});
    EXPECT_EQ(PendingRecipes(window), 0);
}

// A write of the window that finds the builder's step under way waits for that step's end, not for
// the builder's next steps: between the window's first wish and its write the builder commits no
// more than the recipes of one step, however late the window asks again (a thread the machine holds
// up for a few milliseconds, or for longer than a tenth of a second).
TEST(WindowNeverWaits, TheBuildersStepGivesWayWithinTheRecipesItHolds)
{
    for (const std::chrono::milliseconds asleep : {20ms, 150ms})
    {
        SCOPED_TRACE(testing::Message() << "the window asks again after " << asleep.count() << " ms");
        GivesWayWithinTheRecipesItHolds(asleep);
    }
}

// The segments of the word index: each write that indexes recipes adds one, merging takes several
// into one.
long long IndexSegments(CADODatabase& box)
{
    return box.QueryInteger("SELECT count(DISTINCT segid) FROM RecipeWords_idx", {}, -1);
}

// Merges in the builder's bounded steps until nothing is left to merge.
void MergeAll(CADODatabase& box)
{
    int merged = 1;
    for (int step = 0; merged > 0 && step < 10000; ++step)
        merged = MergeIndexSegments(box, CSearchIndexer::kMergePages);
    ASSERT_EQ(merged, 0);
}

// While the builder merges the index, no write merges a level of it whole, however many segments
// the level holds: each write's work stays its own, and the builder's bounded steps merge them.
TEST(WindowNeverWaits, NoWriteMergesALevelWholeWhileTheBuilderMerges)
{
    CScratchBox scratch;
    ASSERT_TRUE(BeginBulkIndexMerging(scratch.box));
    // Each write indexes its recipe at once: a segment of its own.
    constexpr int kWrites = 40;
    for (int id = 1; id <= kWrites; ++id)
        ASSERT_EQ(scratch.box.Execute("INSERT INTO Recipes (RecipeID, Title) VALUES (?, ?)",
                                      {id, wxString::Format("Lentil soup %d", id)}),
                  1);
    EXPECT_EQ(IndexSegments(scratch.box), kWrites);
    MergeAll(scratch.box);
    EXPECT_LT(IndexSegments(scratch.box), 16);
    EXPECT_EQ(scratch.box.Execute("INSERT INTO RecipeWords (RecipeWords) VALUES ('integrity-check')"), 1)
        << scratch.box.GetLastErrorText();
}

// The builder leaves the index as the index's own merging keeps it: once it is done, a write of
// the window finds no level the build filled to merge.
TEST(WindowNeverWaits, TheBuilderLeavesNoLevelForTheWindowsWritesToMerge)
{
    CRandomRecipesBox scratch(99, 0);
    ImportInBulk(scratch, 2400);
    scratch.box.Indexer().SetStepSize(40);
    scratch.box.BuildIndexInBackground();
    ASSERT_TRUE(scratch.box.Indexer().WaitUntilBuilt(CIndexStepGate::kLongest));
    EXPECT_FALSE(IndexLeftInBulkMerging(scratch.box));
    // The index's own merging, back now, merges a level at the writes once it holds as many
    // segments as the builder's merging steps do: none is left that full.
    EXPECT_EQ(MergeIndexSegments(scratch.box, CSearchIndexer::kMergePages), 0);
}

} // namespace

} // namespace window_never_waits_test
