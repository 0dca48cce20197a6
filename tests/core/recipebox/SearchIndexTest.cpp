/*
 * Checks that a search through the word index finds the same recipes as reading their rows,
 * whether the index is current, behind or still empty. Found runs a search both ways and compares
 * them, while InIndex shows what the index alone holds. RecipeWordsPending links the two: it lists
 * recipes whose index text may be out of date, so that searches read their rows instead. Single
 * edits are indexed at once. A bulk write runs inside a transaction and calls Finish before the
 * commit, either indexing its recipes or leaving them pending for the background builder.
 */
#include "core/recipebox/SearchIndex.h"

#include "core/boxes/RecipeBoxCommands.h"
#include "core/db/CaseFolding.h"
#include "core/db/DbTransaction.h"
#include "core/recipebox/BoxRows.h"
#include "core/recipebox/BoxTestSupport.h"
#include "core/recipebox/SearchIndexer.h"
#include "core/recipebox/TableDef.h"

namespace search_index_test
{

namespace
{

using namespace panlark;
using namespace panlark::test;

// The recipes holding the text anywhere, by id: through the index, and read from the rows. A
// search must give the same either way.
std::vector<int> Found(CRecipeDB& box, const wxString& text)
{
    CDbParams indexedParams, scanParams;
    const wxString indexed = ContainsCondition(text, kAllSearchFields, true, indexedParams);
    const wxString scan = ContainsCondition(text, kAllSearchFields, false, scanParams);
    const std::vector<int> fromIndex =
        Ids(box, "SELECT RecipeID FROM Recipes WHERE " + indexed + " ORDER BY RecipeID", indexedParams);
    // A difference is reported without stopping the test, and the index's answer is returned, so
    // each expectation on Found also checks the scan.
    EXPECT_EQ(fromIndex,
              Ids(box, "SELECT RecipeID FROM Recipes WHERE " + scan + " ORDER BY RecipeID", scanParams))
        << "index and scan differ for " << text;
    return fromIndex;
}

// A recipe counts once however often it was written: adding recipe 2 with a line and retitling
// recipe 1 in one bulk gives 2, not 3.
int Pending(CRecipeDB& box)
{
    return box.GetScalarInt("SELECT count(*) FROM RecipeWordsPending");
}

TEST(SearchIndex, SingleEditsKeepTheIndexInStep)
{
    CScratchBox scratch;
    CRecipeDB& box = scratch.box;
    AddRecipe(box, {1, "Lemon Tart"});
    AddRecipe(box, {2, "Plain Scones"});
    AddLine(box, 10, 1, "Lemons");
    AddLine(box, 11, 1, "Butter");
    AddLine(box, 12, 2, "Flour");
    EXPECT_EQ(InIndex(box, "lemon"), (std::vector<int>{1}));
    EXPECT_EQ(Found(box, "butter"), (std::vector<int>{1}));

    // Execute gives 1 for success, not for the number of rows: inserting two recipes in one
    // statement also gives 1.
    ASSERT_EQ(box.Execute("UPDATE Recipes SET Title = 'Lime Tart' WHERE RecipeID = 1"), 1);
    EXPECT_EQ(InIndex(box, "lime"), (std::vector<int>{1}));
    EXPECT_EQ(Found(box, "lemon"), (std::vector<int>{1})); // still in a line
    // The whole text must stand in one field: "lemon" is in a line and "tart" in the title, which
    // together make no match.
    EXPECT_EQ(Found(box, "lemon tart"), (std::vector<int>{}));

    ASSERT_EQ(box.Execute("DELETE FROM IngredientLines WHERE IngredientLinesID = 10"), 1);
    EXPECT_EQ(Found(box, "lemons"), (std::vector<int>{}));
    EXPECT_EQ(Found(box, "butter"), (std::vector<int>{1}));

    // A word never spans two lines of the same recipe.
    AddLine(box, 13, 2, "Milk");
    EXPECT_EQ(Found(box, "flourmilk"), (std::vector<int>{}));
    EXPECT_EQ(Found(box, "milk"), (std::vector<int>{2}));

    ASSERT_EQ(box.Execute("DELETE FROM IngredientLines WHERE RecipeID = 1"), 1);
    ASSERT_EQ(box.Execute("DELETE FROM Recipes WHERE RecipeID = 1"), 1);
    EXPECT_EQ(Found(box, "tart"), (std::vector<int>{}));
    EXPECT_EQ(Found(box, "butter"), (std::vector<int>{}));
    EXPECT_EQ(Pending(box), 0);
    // An FTS5 command is inserted into the column named after the table; this one adds no row and
    // fails if the index is inconsistent. Found could not show that, since it selects from Recipes
    // and a deleted recipe drops out anyway.
    EXPECT_EQ(box.Execute("INSERT INTO RecipeWords (RecipeWords) VALUES ('integrity-check')"), 1);
}

TEST(SearchIndex, OpeningAnOlderBoxBuildsTheIndex)
{
    CTempDir dir;
    const wxString path = dir.File("old.crb");
    {
        CADODatabase old;
        ASSERT_TRUE(old.Create(path));
        ASSERT_TRUE(CreateTables(old, kRecipeBoxTables));
        ASSERT_EQ(old.Execute("INSERT INTO DBVersionInfo (DBVersion) VALUES (1.1)"), 1);
        // Recipe 1 has the word in its instructions and recipe 2 in its title, beside null
        // instructions, which must not hide the match.
        ASSERT_EQ(old.Execute("INSERT INTO Recipes (RecipeID, Title, Instructions) VALUES "
                              "(1, 'Goulash', 'Simmer with paprika.'), (2, 'Paprika Chicken', NULL)"),
                  1);
        ASSERT_EQ(old.Execute("INSERT INTO IngredientLines (IngredientLinesID, RecipeID, Name) VALUES "
                              "(1, 2, 'Chicken thighs')"),
                  1);
    }

    CRecipeDB box;
    ASSERT_TRUE(OpenRecipeBoxFile(box, path));
    box.TakeAsWhole();
    // The index exists as soon as the box is open, though it holds no recipe yet.
    EXPECT_EQ(HasSearchIndex(box), 1);
    // Its recipes are indexed beside the window; searches read them from their rows until then.
    EXPECT_EQ(InIndex(box, "paprika"), (std::vector<int>{}));
    EXPECT_EQ(Found(box, "paprika"), (std::vector<int>{1, 2}));
    box.BuildIndexInBackground();
    // The builder works on its own, so the test must wait; the time limit makes a stuck build fail
    // instead of hanging.
    ASSERT_TRUE(box.Indexer().WaitUntilBuilt(std::chrono::seconds(120)));
    EXPECT_EQ(InIndex(box, "paprika"), (std::vector<int>{1, 2}));
    EXPECT_EQ(Found(box, "thigh"), (std::vector<int>{2}));
    EXPECT_DOUBLE_EQ(box.GetDBVersion(), 1.1);
}

TEST(SearchIndex, RecipesNotYetIndexedAreFoundFromTheirRows)
{
    CScratchBox scratch;
    CRecipeDB& box = scratch.box;
    AddRecipe(box, {1, "Lemon Tart"});
    {
        CDbTransaction transaction(box);
        CBulkIndexing bulk(box);
        AddRecipe(box, {2, "Onion Soup"});
        AddLine(box, 20, 2, "Onions");
        ASSERT_EQ(box.Execute("UPDATE Recipes SET Title = 'Lime Tart' WHERE RecipeID = 1"), 1);
        // With false, Finish leaves the bulk's recipes pending instead of indexing them, and it
        // must come before the commit.
        ASSERT_TRUE(bulk.Finish(false));
        ASSERT_TRUE(transaction.Commit());
    }
    // The index still holds the old title and not the new recipe.
    EXPECT_EQ(Pending(box), 2);
    EXPECT_EQ(InIndex(box, "lemon"), (std::vector<int>{1}));
    EXPECT_EQ(InIndex(box, "onion"), (std::vector<int>{}));
    // Recipe 1 is pending, so its outdated entry in the index must not count; its row now says
    // "Lime Tart".
    EXPECT_EQ(Found(box, "lemon"), (std::vector<int>{}));
    EXPECT_EQ(Found(box, "lime"), (std::vector<int>{1}));
    EXPECT_EQ(Found(box, "onion"), (std::vector<int>{2}));

    // Single edits after the bulk write are indexed again at once.
    ASSERT_EQ(box.Execute("UPDATE Recipes SET Instructions = 'Caramelise slowly.' WHERE RecipeID = 2"), 1);
    EXPECT_EQ(InIndex(box, "caramel"), (std::vector<int>{2}));

    // The next opening indexes what is left, beside the window.
    box.Close();
    ASSERT_TRUE(OpenRecipeBoxFile(box, scratch.path));
    box.TakeAsWhole();
    // The edit of recipe 2 indexed it and took it off the list, so of the two pending recipes
    // recipe 1 is left, and its note outlives the closing.
    EXPECT_EQ(Pending(box), 1);
    box.BuildIndexInBackground();
    ASSERT_TRUE(box.Indexer().WaitUntilBuilt(std::chrono::seconds(120)));
    EXPECT_EQ(Pending(box), 0);
    EXPECT_EQ(InIndex(box, "lime"), (std::vector<int>{1}));
    EXPECT_EQ(Found(box, "onion"), (std::vector<int>{2}));
}

TEST(SearchIndex, AfterABulkWriteHoweverItEndsSingleEditsAreIndexedAtOnce)
{
    enum class End
    {
        Finished,
        LeftUnfinished,
        RolledBack,
    };
    for (End end : {End::Finished, End::LeftUnfinished, End::RolledBack})
    {
        SCOPED_TRACE(static_cast<int>(end));
        CScratchBox scratch;
        CRecipeDB& box = scratch.box;
        {
            CDbTransaction transaction(box);
            {
                // This inner scope ends the bulk before the transaction ends, so in the unfinished
                // case its destructor alone has to restore the indexing of single edits.
                CBulkIndexing bulk(box);
                AddRecipe(box, {1, "Onion Soup"});
                if (end != End::LeftUnfinished)
                {
                    ASSERT_TRUE(bulk.Finish(false));
                }
            }
            if (end == End::RolledBack)
                transaction.Rollback();
            else
                ASSERT_TRUE(transaction.Commit());
        }
        AddRecipe(box, {2, "Leek Pie"});
        ASSERT_EQ(box.Execute("UPDATE Recipes SET Title = 'Lime Tart' WHERE RecipeID = 2"), 1);
        EXPECT_EQ(InIndex(box, "lime"), (std::vector<int>{2}));
        // Recipe 2 was indexed at once, so the 1 is the bulk's Onion Soup, noted even without
        // Finish; a rollback takes away both recipe 1 and its note.
        EXPECT_EQ(Pending(box), end == End::RolledBack ? 0 : 1);
    }
}

// An import's bulk of new recipes notes them together at its end: every new recipe and every edit
// of an older one is pending afterwards, and the box's triggers are as before, committed or not.
TEST(SearchIndex, ABulkOfNewRecipesNotesThemAllAndLeavesTheTriggersAsTheyWere)
{
    CScratchBox scratch;
    CRecipeDB& box = scratch.box;
    AddRecipe(box, {1, "Lemon Tart"});
    AddRecipe(box, {2, "Plain Scones"});
    // Joins the names and definitions of the box's own triggers in name order, so one string
    // comparison shows a missing, added or altered trigger.
    const wxString triggers = "SELECT group_concat(name || ':' || sql, ';') FROM (SELECT name, sql FROM "
                              "main.sqlite_master WHERE type = 'trigger' ORDER BY name)";
    const wxString before = box.GetScalarString(triggers);
    // Without this check, two empty lists would compare as equal.
    ASSERT_TRUE(before.Contains("RecipeWords_LineInsert"));
    // The rolled back round comes first: it leaves ids 3 and 4 free for the round that commits.
    for (const bool commit : {false, true})
    {
        SCOPED_TRACE(commit);
        {
            CDbTransaction transaction(box);
            CBulkIndexing bulk(box, CBulkIndexing::BulkWrites::NewRecipes);
            AddRecipe(box, {3, "Onion Soup"});
            AddLine(box, 30, 3, "Beef stock");
            AddRecipe(box, {4, "Leek Pie"});
            ASSERT_EQ(box.Execute("UPDATE Recipes SET Title = 'Lime Tart' WHERE RecipeID = 1"), 1);
            ASSERT_TRUE(bulk.Finish(false));
            if (commit)
                ASSERT_TRUE(transaction.Commit());
            else
                transaction.Rollback();
        }
        EXPECT_EQ(box.GetScalarString(triggers), before);
        // Recipes 3 and 4 are new and 1 was edited; recipe 2 was not touched, so it is not
        // pending.
        EXPECT_EQ(Ids(box, "SELECT RecipeID FROM RecipeWordsPending ORDER BY RecipeID", {}),
                  commit ? (std::vector<int>{1, 3, 4}) : (std::vector<int>{}));
        EXPECT_EQ(Found(box, "stock"), commit ? (std::vector<int>{3}) : (std::vector<int>{}));
        EXPECT_EQ(Found(box, "lime"), commit ? (std::vector<int>{1}) : (std::vector<int>{}));
    }
    // Another program's connection, which knows nothing of the index, still has its inserts noted.
    CADODatabase plain;
    ASSERT_TRUE(plain.Open(CADODatabase::ConnectionStringFor(scratch.path)));
    ASSERT_EQ(plain.Execute("INSERT INTO IngredientLines (IngredientLinesID, RecipeID, Name) VALUES (20, 2, "
                            "'Saffron')"),
              1);
    // The new line puts recipe 2 on the list, and the open box then finds "saffron" by reading its
    // row.
    EXPECT_EQ(Ids(box, "SELECT RecipeID FROM RecipeWordsPending ORDER BY RecipeID", {}),
              (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(Found(box, "saffron"), (std::vector<int>{2}));
}

TEST(SearchIndex, ABulkWriteIndexesItsRecipesBeforeItsCommit)
{
    CScratchBox scratch;
    CRecipeDB& box = scratch.box;
    CDbTransaction transaction(box);
    CBulkIndexing bulk(box);
    AddRecipe(box, {1, "Onion Soup"});
    AddLine(box, 10, 1, "Onions");
    AddLine(box, 11, 1, "Beef stock");
    // During the bulk the index does not yet hold the new text; Finish, called here without false,
    // adds it within the same transaction.
    EXPECT_EQ(InIndex(box, "stock"), (std::vector<int>{}));
    ASSERT_TRUE(bulk.Finish());
    ASSERT_TRUE(transaction.Commit());
    EXPECT_EQ(InIndex(box, "stock"), (std::vector<int>{1}));
    EXPECT_EQ(Pending(box), 0);
    // The bulk's temporary list must end empty, as it belongs to the connection and would outlast
    // the transaction.
    EXPECT_EQ(box.GetScalarInt("SELECT count(*) FROM temp.RecipeWordsBulk"), 0);
}

} // namespace

} // namespace search_index_test
