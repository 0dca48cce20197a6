#include "core/view/ResultListModel.h"
#include "core/db/ADORecordset.h"
#include "core/recipebox/BoxRows.h"
#include "core/recipebox/BoxTestSupport.h"
#include "support/ScriptedPrompt.h"

#include <gtest/gtest.h>

namespace result_list_model_test
{

using panlark::CResultListModel;
using panlark::RecipeListQuery;
using panlark::ResultSortOrder;
using panlark::test::AddRecipe;
using panlark::test::CScratchBox;
using panlark::test::CScriptedPrompt;

namespace
{

const RecipeListQuery kByTitle{
    "SELECT RecipeID, Title, Color, Marked, TasteRating FROM Recipes ORDER BY Title", {}};

// A read ahead given the time of this many rows: spent when asked the rows-th time, as it is asked
// before each row but the first.
panlark::ReadAheadSpent TimeOfRows(int rows)
{
    return [rows, asked = 0]() mutable { return ++asked >= rows; };
}

std::vector<wxString> Titles(const CResultListModel& model)
{
    std::vector<wxString> titles;
    for (int row = 0; row < model.RowCount(); ++row)
        titles.push_back(model.GetTitle(row));
    return titles;
}

// A box of five recipes: colours, marks and ratings that show the image and star rules.
struct RatedBox : CScratchBox
{
    RatedBox()
    {
        AddRecipe(box, {.id = 1, .title = "Apple Pie", .color = 3, .marked = true, .rating = 3.9});
        AddRecipe(box, {.id = 2, .title = "banana bread", .color = 2, .marked = false, .rating = 0.0});
        AddRecipe(box, {.id = 3, .title = "Cherry Tart", .color = 0, .marked = false, .rating = 5.0});
        AddRecipe(box, {.id = 4, .title = "Damson Jam", .color = 6, .marked = true, .rating = 6.0});
        AddRecipe(box, {.id = 5, .title = "Elder Cordial", .color = 1, .marked = false, .rating = -1.0});
    }
};

} // namespace

TEST(ResultListModel, FillGivesEachRecordItsCardAndStars)
{
    RatedBox scratch;
    CScriptedPrompt prompt;
    CResultListModel model;
    ASSERT_EQ(model.Fill(scratch.box, kByTitle, prompt), 5);
    ASSERT_EQ(model.RowCount(), 5);

    const struct
    {
        int id;
        wxString title;
        int image;
        int stars; // -1: none drawn
    } expected[] = {
        {1, "Apple Pie", 10, 3},    // marked colour 3: the green card with a check; 3.9 truncates to 3
        {2, "banana bread", 2, 0},  // rating 0: the empty star picture
        {3, "Cherry Tart", 0, 5},   //
        {4, "Damson Jam", 13, -1},  // a rating above 5 draws nothing
        {5, "Elder Cordial", 1, -1} // nor does one below 0
    };
    for (int row = 0; row < 5; ++row)
    {
        SCOPED_TRACE(expected[row].title);
        const ResultRow whole = model.GetRow(row);
        EXPECT_EQ(whole.recipeId, expected[row].id);
        EXPECT_EQ(whole.title, expected[row].title);
        EXPECT_EQ(whole.image, expected[row].image);
        EXPECT_EQ(model.GetStars(row), expected[row].stars);
        EXPECT_EQ(whole.boxFile, scratch.path);
        EXPECT_EQ(whole.rowNumber, 0);
    }
    EXPECT_EQ(model.GetRow(0).tasteRating, 3);
    EXPECT_EQ(model.GetRow(0).color, 3);
    EXPECT_NE(model.GetRow(0).marked, 0);
    EXPECT_EQ(model.GetRow(3).tasteRating, 6);
}

TEST(ResultListModel, FillsAppendUntilClearedAndAFailedQueryChangesNothing)
{
    RatedBox scratch;
    CScriptedPrompt prompt;
    CResultListModel model;
    // Columns in another order, read by name.
    const RecipeListQuery firstTwo{"SELECT TasteRating, Marked, Color, Title, RecipeID FROM Recipes "
                                   "WHERE RecipeID <= 2 ORDER BY RecipeID",
                                   {}};
    ASSERT_EQ(model.Fill(scratch.box, firstTwo, prompt), 2);
    ASSERT_EQ(
        model.Fill(scratch.box, {"SELECT RecipeID, Title FROM Recipes WHERE RecipeID = ?", {3}}, prompt), 1);
    EXPECT_EQ(Titles(model), (std::vector<wxString>{"Apple Pie", "banana bread", "Cherry Tart"}));
    EXPECT_EQ(model.TotalRecords(), 3);
    EXPECT_EQ(model.GetImage(2), 0) << "a query without Color reads colour 0";

    // Nothing found: the rows stay.
    EXPECT_EQ(
        model.Fill(scratch.box, {"SELECT RecipeID, Title FROM Recipes WHERE RecipeID = 99", {}}, prompt), 0);
    EXPECT_EQ(model.RowCount(), 3);

    prompt.ExpectMessage(CUserPrompt::Answer::Ok, "Could not open recordset... A1\n\nPossible cause:");
    EXPECT_EQ(model.Fill(scratch.box, {"SELECT RecipeID FROM NoSuchTable", {}}, prompt), -1);
    EXPECT_EQ(model.RowCount(), 3);
    EXPECT_EQ(model.TotalRecords(), 3);
    EXPECT_EQ(model.LastQuery().sql, "SELECT RecipeID FROM NoSuchTable") << "what Refill runs again";

    model.Clear();
    EXPECT_EQ(model.RowCount(), 0);
    EXPECT_EQ(model.TotalRecords(), 0);
}

// A list of two boxes' recipes (a search of every box): a row is its recipe's by box and id, and
// recipe 1 of one box is not recipe 1 of the other.
TEST(ResultListModel, RowsAreKnownByBoxAndId)
{
    RatedBox first;
    RatedBox second;
    ASSERT_EQ(second.box.Execute("UPDATE Recipes SET Title = 'B ' || Title"), 1);
    CScriptedPrompt prompt;
    CResultListModel model;
    ASSERT_EQ(model.Fill(first.box, kByTitle, prompt, CResultListModel::Reading::Whole), 5);
    ASSERT_EQ(model.Fill(second.box, kByTitle, prompt), 5);

    EXPECT_EQ(model.FindRecipe(first.path, 1), 0);
    EXPECT_EQ(model.FindRecipe(second.path, 1), 5);
    EXPECT_EQ(model.FindRecipe(first.dir.File("other.crb"), 1), -1);

    model.SetRecipeTitle(second.path, 1, "Pear Pie");
    EXPECT_EQ(Titles(model), (std::vector<wxString>{"Apple Pie", "banana bread", "Cherry Tart", "Damson Jam",
                                                    "Elder Cordial", "Pear Pie", "B banana bread",
                                                    "B Cherry Tart", "B Damson Jam", "B Elder Cordial"}));
    model.SetRecipeTitle(first.path, 3, "Sour Cherry Tart");
    EXPECT_EQ(model.GetTitle(2), "Sour Cherry Tart");
    EXPECT_EQ(model.GetTitle(7), "B Cherry Tart");
    // A box no row came from renames nothing.
    model.SetRecipeTitle(first.dir.File("other.crb"), 2, "Plum Bread");
    EXPECT_EQ(model.GetTitle(1), "banana bread");
    EXPECT_EQ(model.GetTitle(6), "B banana bread");
}

TEST(ResultListModel, AClosedBoxIsOpenedAgainForAFill)
{
    RatedBox scratch;
    CScriptedPrompt prompt;
    scratch.box.Close();
    CResultListModel model;
    EXPECT_EQ(model.Fill(scratch.box, kByTitle, prompt), 5);
    EXPECT_TRUE(scratch.box.IsOpen());
}

TEST(ResultListModel, TitlesAndMarksOfRowsChangeInPlace)
{
    RatedBox scratch;
    CScriptedPrompt prompt;
    CResultListModel model;
    model.Fill(scratch.box, kByTitle, prompt);
    model.Fill(scratch.box, {"SELECT RecipeID, Title FROM Recipes WHERE RecipeID = 3", {}}, prompt);

    // Every row of the recipe, also when it stands in the list twice.
    model.SetRecipeTitle(scratch.path, 3, "Sour Cherry Tart");
    EXPECT_EQ(model.GetTitle(2), "Sour Cherry Tart");
    EXPECT_EQ(model.GetTitle(5), "Sour Cherry Tart");
    EXPECT_EQ(model.FindRecipe(scratch.path, 3), 2) << "the first from the top";
    EXPECT_EQ(model.FindRecipe(scratch.path, 42), -1);

    model.SetRowImage(1, 9);
    EXPECT_EQ(model.GetRow(1).color, 2);
    EXPECT_NE(model.GetRow(1).marked, 0);
    model.SetRowImage(1, 2);
    EXPECT_EQ(model.GetRow(1).marked, 0);

    // Rows that do not exist read as nothing and take nothing.
    EXPECT_EQ(model.GetRowRecipeID(17), 0);
    EXPECT_EQ(model.GetStars(-1), -1);
    model.SetRowImage(17, 3);
}

// A recipe stored with a new title, rating, colour or mark: its rows, of its own box only, show it
// as the box holds it.
TEST(ResultListModel, ARecipeStoredAgainShowsInItsOwnRowsOnly)
{
    RatedBox first;
    RatedBox second;
    CScriptedPrompt prompt;
    CResultListModel model;
    model.Fill(first.box, kByTitle, prompt, CResultListModel::Reading::Whole);
    model.Fill(second.box, kByTitle, prompt, CResultListModel::Reading::Whole);
    ASSERT_EQ(model.RowCount(), 10);
    ASSERT_EQ(
        first.box.Execute("UPDATE Recipes SET Title = 'Sour Cherry Tart', TasteRating = 4.5, Color = 1, "
                          "Marked = 1 WHERE RecipeID = 3"),
        1);

    const std::optional<ResultRow> stored = panlark::StoredResultRow(first.box, 3);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->title, "Sour Cherry Tart");
    EXPECT_EQ(stored->tasteRating, 4);
    EXPECT_EQ(stored->image, 8);
    EXPECT_EQ(stored->boxFile, first.path);
    EXPECT_EQ(model.UpdateRecipe(*stored), 1);
    EXPECT_EQ(model.GetTitle(2), "Sour Cherry Tart");
    EXPECT_EQ(model.GetStars(2), 4);
    EXPECT_EQ(model.GetImage(2), 8);
    EXPECT_EQ(model.GetTitle(7), "Cherry Tart") << "the same id of the other box is another recipe";
    EXPECT_EQ(model.UpdateRecipe(*stored), 0) << "nothing left to change";
    EXPECT_FALSE(panlark::StoredResultRow(first.box, 42));
}

TEST(ResultListModel, SortByTitleIgnoresCaseAndByRatingPutsTheBestFirst)
{
    CScratchBox scratch;
    AddRecipe(scratch.box, {.id = 1, .title = "cobbler", .rating = 2.0});
    AddRecipe(scratch.box, {.id = 2, .title = "Apple Pie", .rating = 4.5});
    AddRecipe(scratch.box, {.id = 3, .title = "Bread", .rating = 2.0});
    AddRecipe(scratch.box, {.id = 4, .title = "apple crumble", .rating = 5.0});
    CScriptedPrompt prompt;
    CResultListModel model;
    model.Fill(scratch.box, {"SELECT RecipeID, Title, TasteRating FROM Recipes ORDER BY RecipeID", {}},
               prompt);

    const std::vector<int> moved = model.Sort(ResultSortOrder::Title);
    EXPECT_EQ(Titles(model), (std::vector<wxString>{"apple crumble", "Apple Pie", "Bread", "cobbler"}));
    EXPECT_EQ(moved, (std::vector<int>{3, 1, 2, 0})) << "where each row stood before";

    // Best first; equal ratings keep the order they had, and sorting again changes nothing.
    model.Sort(ResultSortOrder::Rating);
    const std::vector<wxString> byRating{"apple crumble", "Apple Pie", "Bread", "cobbler"};
    EXPECT_EQ(Titles(model), byRating);
    model.Sort(ResultSortOrder::Rating);
    EXPECT_EQ(Titles(model), byRating);
    model.Sort(ResultSortOrder::Title);
    model.Sort(ResultSortOrder::Rating);
    EXPECT_EQ(Titles(model), byRating);
}

TEST(ResultListModel, TypeAheadListsFromTheKeysCharacterOn)
{
    CScratchBox scratch;
    for (const auto& [id, title] : std::vector<std::pair<int, wxString>>{{1, "Apple Pie"},
                                                                         {2, "B"},
                                                                         {3, "banana bread"},
                                                                         {4, "Bread"},
                                                                         {5, "Cherry Tart"},
                                                                         {6, "7 Layer Dip"}})
        AddRecipe(scratch.box, {.id = id, .title = title});
    CScriptedPrompt prompt;

    const auto listed = [&](int key)
    {
        const std::optional<RecipeListQuery> query = panlark::TypeAheadQuery(key);
        EXPECT_TRUE(query);
        CResultListModel model;
        if (query)
            model.Fill(scratch.box, *query, prompt);
        return Titles(model);
    };
    // "B%" is the text compared: the title "B" alone sorts before it.
    EXPECT_EQ(listed('b'), (std::vector<wxString>{"banana bread", "Bread", "Cherry Tart"}));
    EXPECT_EQ(listed('B'), listed('b'));
    EXPECT_EQ(listed('7'), (std::vector<wxString>{"Apple Pie", "B", "banana bread", "Bread", "Cherry Tart"}));
    ASSERT_EQ(panlark::TypeAheadQuery('B')->params.size(), 1u);
    EXPECT_EQ(panlark::TypeAheadQuery('B')->params[0].GetTextUtf8(), "B%");

    for (int key : std::initializer_list<int>{' ', '%', '\'', WXK_DELETE, WXK_UP, 0x3A, '@', '['})
        EXPECT_FALSE(panlark::TypeAheadQuery(key)) << key;
}

TEST(ResultListModel, StarsAndCardsFollowTheirRules)
{
    const struct
    {
        double rating;
        int truncated;
        int stars;
    } ratings[] = {{0.0, 0, 0}, {0.99, 0, 0}, {3.9, 3, 3},   {5.0, 5, 5},
                   {5.5, 5, 5}, {6.0, 6, -1}, {-1.0, -1, -1}};
    for (const auto& r : ratings)
    {
        EXPECT_EQ(panlark::TruncatedRating(r.rating), r.truncated) << r.rating;
        EXPECT_EQ(panlark::RatingStarCount(r.truncated), r.stars) << r.rating;
    }
    EXPECT_EQ(panlark::TruncatedRating(1e300), -1);
    // The card strip of a row: x 1 to 18 from the left edge of its first cell.
    for (const auto& [x, card] :
         std::vector<std::pair<int, bool>>{{0, false}, {1, true}, {18, true}, {19, false}})
        EXPECT_EQ(panlark::IsCardClick(x), card) << x;
    EXPECT_EQ(panlark::RecipeCardImage(3, -1), 10);
    EXPECT_EQ(panlark::RecipeCardImage(3, 1), 10);
    EXPECT_EQ(panlark::RecipeCardImage(2, 0), 2);
}

namespace
{

// A box of `count` recipes titled "Recipe 00001" on, their ids counting down so that the list by
// title and by id run opposite ways; every seventh marked, ratings 0 to 5 in turn.
struct LongBox : CScratchBox
{
    static constexpr int kCount = 3000;

    LongBox()
    {
        EXPECT_EQ(box.Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                              "INSERT INTO Recipes (RecipeID, Title, Color, Marked, TasteRating) "
                              "SELECT ? + 1 - i, printf('Recipe %05d', i), i % 7, i % 7 = 0, i % 6 FROM n",
                              {kCount, kCount}),
                  1)
            << box.GetLastErrorText();
    }
    static wxString TitleOf(int number) { return wxString::Format("Recipe %05d", number); }
};

} // namespace

// Rows far below the first screen come from the query in its order, whatever order the rows are
// asked in, and the commands that look at every row see them all.
TEST(ResultListModel, RowsBelowTheFirstScreenAreReadAsTheyAreAskedFor)
{
    LongBox scratch;
    CScriptedPrompt prompt;
    const RecipeListQuery queries[] = {
        {panlark::kRecipeListSelect + panlark::kRecipeListByTitle, {}},
        // Ordered by a column no index holds: the database sorts every record before the first.
        {panlark::kRecipeListSelect + " WHERE TasteRating >= ? ORDER BY Title || '' COLLATE FOLDCASE", {0}}};
    for (const RecipeListQuery& query : queries)
    {
        SCOPED_TRACE(query.sql);
        CResultListModel model;
        ASSERT_EQ(model.Fill(scratch.box, query, prompt), LongBox::kCount);
        EXPECT_EQ(model.RowCount(), LongBox::kCount);
        for (int row : {2999, 1500, 0, 2998, 140, 1499})
        {
            EXPECT_EQ(model.GetTitle(row), LongBox::TitleOf(row + 1)) << row;
            EXPECT_EQ(model.GetRowRecipeID(row), LongBox::kCount - row) << row;
        }
        EXPECT_EQ(model.GetRow(2799).marked, -1) << "Recipe 02800 is a seventh";
        EXPECT_EQ(model.GetStars(2800), 2801 % 6);
        EXPECT_EQ(model.FindRecipe(scratch.path, 1), 2999);
    }

    // Counted without its order, but with its limit.
    CResultListModel limited;
    EXPECT_EQ(limited.Fill(scratch.box, {queries[0].sql + " LIMIT 2000", {}}, prompt), 2000);

    // A title given to a recipe holds for its row read later; a sort takes in every row.
    CResultListModel model;
    model.Fill(scratch.box, queries[0], prompt);
    model.SetRecipeTitle(scratch.path, 1, "A last recipe first");
    model.SetRowImage(2000, 7 + 4);
    const std::vector<int> moved = model.Sort(ResultSortOrder::Title);
    ASSERT_EQ(moved.size(), static_cast<size_t>(LongBox::kCount));
    EXPECT_EQ(moved.front(), 2999);
    EXPECT_EQ(model.GetTitle(0), "A last recipe first");
    EXPECT_EQ(model.GetTitle(2000), LongBox::TitleOf(2000));
    EXPECT_EQ(model.GetImage(2001), 11) << "the card given to the row moved with it";
    EXPECT_EQ(model.GetTitle(2999), LongBox::TitleOf(2999));
}

// Rows not read yet come from the box the fill ran on, never from another file open in its place,
// and a box closed for a while is read once it is open again. Records gone since the fill read as
// empty rows.
TEST(ResultListModel, RowsNotReadYetComeOnlyFromTheBoxOfTheFill)
{
    LongBox scratch;
    CScriptedPrompt prompt;
    const RecipeListQuery byTitle{panlark::kRecipeListSelect + panlark::kRecipeListByTitle, {}};
    CResultListModel model;
    ASSERT_EQ(model.Fill(scratch.box, byTitle, prompt), LongBox::kCount);

    scratch.box.Close();
    EXPECT_EQ(model.GetRowRecipeID(2500), 0) << "a closed box is not opened to read a row";
    EXPECT_FALSE(model.ReadAhead(TimeOfRows(100)));
    ASSERT_TRUE(scratch.box.Open(scratch.box.GetConnectionString()));
    EXPECT_EQ(model.GetRowRecipeID(2500), 500);
    EXPECT_TRUE(model.ReadAhead(TimeOfRows(10))) << "rows remain after these ten";

    // Read whole, the rows need the box no more.
    CResultListModel whole;
    ASSERT_EQ(whole.Fill(scratch.box, byTitle, prompt, CResultListModel::Reading::Whole), LongBox::kCount);
    EXPECT_FALSE(whole.ReadAhead(TimeOfRows(1)));
    EXPECT_TRUE(whole.AllRead());

    RatedBox other;
    scratch.box.Close();
    scratch.box.SetDatabasePath(other.path);
    ASSERT_TRUE(scratch.box.Open(scratch.box.GetConnectionString()));
    EXPECT_EQ(model.GetRow(2900).title, "");
    EXPECT_EQ(model.GetRow(2900).recipeId, 0);
    EXPECT_EQ(model.GetRow(2500).title, LongBox::TitleOf(2501)) << "rows read stay";
    EXPECT_EQ(whole.GetRow(2900).title, LongBox::TitleOf(2901));

    CResultListModel later;
    scratch.box.Close();
    scratch.box.SetDatabasePath(scratch.path);
    ASSERT_TRUE(scratch.box.Open(scratch.box.GetConnectionString()));
    ASSERT_EQ(later.Fill(scratch.box, byTitle, prompt), LongBox::kCount);
    ASSERT_EQ(scratch.box.Execute("DELETE FROM Recipes WHERE RecipeID <= 1000"), 1);
    EXPECT_EQ(later.GetTitle(1999), LongBox::TitleOf(2000));
    EXPECT_EQ(later.GetTitle(2500), "") << "counted at the fill, gone since";
    EXPECT_FALSE(later.ReadAhead(TimeOfRows(LongBox::kCount)));
    EXPECT_TRUE(later.AllRead()) << "the rows gone count as read";
    EXPECT_EQ(later.RowCount(), LongBox::kCount);
    EXPECT_EQ(later.FindRecipe(scratch.path, 1), -1);
}

namespace
{

// Recipes whose orders tie: titles equal but for case, titles and dates missing, many recipes
// seen at the same moment; ids scattered so that no order follows them by chance.
struct TiedBox : CScratchBox
{
    static constexpr int kCount = 400;

    TiedBox()
    {
        EXPECT_EQ(
            box.Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                        "INSERT INTO Recipes (RecipeID, Title, Color, Marked, TasteRating, LastViewed) "
                        "SELECT i * 37 % 401 + 1, CASE WHEN i % 11 = 0 THEN NULL WHEN i % 3 = 0 THEN "
                        "'apple pie' WHEN i % 3 = 1 THEN 'Apple Pie' ELSE printf('Dish %d', i % 9) END, "
                        "i % 7, i % 5 = 0, i % 6, CASE WHEN i % 4 = 0 THEN NULL ELSE "
                        "printf('2024-01-0%d 10:00:00', i % 3 + 1) END FROM n",
                        {kCount}),
            1)
            << box.GetLastErrorText();
    }
};

std::vector<int> ModelIds(CResultListModel& model)
{
    std::vector<int> ids;
    for (int row = 0; row < model.RowCount(); ++row)
        ids.push_back(model.GetRowRecipeID(row));
    return ids;
}

} // namespace

// A list read on in batches, each picking up after the last row read, holds every record once, in
// the query's order (ties by recipe id), whatever the query's condition and the nulls and ties of
// its order. Rows gone since, above the last row read, shift nothing below it.
TEST(ResultListModel, ReadingOnInBatchesKeepsTheOrderThroughTiesAndNulls)
{
    TiedBox scratch;
    CScriptedPrompt prompt;
    const wxString select = panlark::kRecipeListSelect;
    const std::pair<RecipeListQuery, wxString> cases[] = {
        {{select + panlark::kRecipeListByTitle, {}}, ", RecipeID"},
        {{select + panlark::kRecipeListByRecency, {}}, ", RecipeID"},
        // The condition's OR stays whole beside the conditions added to it.
        {{select + " WHERE Marked = 0 OR Color = ? ORDER BY Marked DESC, Color DESC, Title COLLATE FOLDCASE",
          {3}},
         ", RecipeID"},
        {{select + " WHERE TasteRating >= ? ORDER BY LastViewed, Title;", {2}}, ", RecipeID"},
        {{select + " ORDER BY RecipeID DESC", {}}, ""},
        // The order's values read from where the query lists them.
        {{"SELECT RecipeID, TasteRating, Marked, Color, Title FROM Recipes ORDER BY Color DESC, Title "
          "COLLATE FOLDCASE",
          {}},
         ", RecipeID"},
        // Not one the model resumes: stepped over the rows read before.
        {{select + " ORDER BY Title || '' COLLATE FOLDCASE", {}}, ", RecipeID"},
    };
    for (const auto& [query, tieBreak] : cases)
    {
        SCOPED_TRACE(query.sql);
        wxString expectedSql = query.sql;
        expectedSql.Replace(";", "");
        const std::vector<int> expected =
            panlark::test::Ids(scratch.box, expectedSql + tieBreak, query.params);
        ASSERT_GT(expected.size(), 200u) << "more than the fill reads at first";
        CResultListModel model;
        ASSERT_EQ(model.Fill(scratch.box, query, prompt), static_cast<int>(expected.size()));
        // Every row read by a read ahead of its own.
        while (model.ReadAhead(TimeOfRows(1)))
        {
        }
        EXPECT_EQ(ModelIds(model), expected);
    }

    // Without the recipes' ids among its columns the query is given the order's columns to read on.
    const RecipeListQuery withoutIds{
        "SELECT Title, Color FROM Recipes WHERE TasteRating >= ? ORDER BY LastViewed DESC, Title", {1}};
    std::vector<wxString> expectedTitles;
    CADORecordset rs(&scratch.box);
    ASSERT_TRUE(rs.Open(withoutIds.sql + ", RecipeID", withoutIds.params));
    for (; !rs.IsEof(); rs.MoveNext())
        rs.GetFieldValue(0, expectedTitles.emplace_back());
    CResultListModel titled;
    ASSERT_EQ(titled.Fill(scratch.box, withoutIds, prompt), static_cast<int>(expectedTitles.size()));
    ASSERT_GT(expectedTitles.size(), 200u);
    while (titled.ReadAhead(TimeOfRows(3)))
    {
    }
    EXPECT_EQ(Titles(titled), expectedTitles);

    // The rows above the last read and some below go; the rest follow without a gap.
    CResultListModel model;
    const RecipeListQuery byRecency{select + panlark::kRecipeListByRecency, {}};
    ASSERT_EQ(model.Fill(scratch.box, byRecency, prompt), TiedBox::kCount);
    std::vector<int> before = panlark::test::Ids(scratch.box, byRecency.sql + ", RecipeID");
    ASSERT_TRUE(model.ReadAhead(TimeOfRows(150 - 128)));
    for (const int id : {before[3], before[149], before[180]})
        ASSERT_EQ(scratch.box.Execute("DELETE FROM Recipes WHERE RecipeID = ?", {id}), 1);
    while (model.ReadAhead(TimeOfRows(5)))
    {
    }
    const std::vector<int> read = ModelIds(model);
    EXPECT_EQ(std::vector<int>(read.begin(), read.begin() + 150),
              std::vector<int>(before.begin(), before.begin() + 150));
    before.erase(before.begin() + 180);
    EXPECT_EQ(std::vector<int>(read.begin() + 150, read.end() - 1),
              std::vector<int>(before.begin() + 150, before.end()));
    EXPECT_EQ(read.back(), 0) << "counted at the fill, gone since";
}

// A read ahead reads until its time is spent, and at least one row. A list read on from its last
// row takes as many read aheads as its time asks; one stepped over again reads at least as many rows
// again each time, not a few rows for another step over all of them; one whose query sorts every
// record first is read at once.
TEST(ResultListModel, AReadAheadReadsUntilItsTimeIsSpent)
{
    TiedBox scratch;
    CScriptedPrompt prompt;
    const wxString select = panlark::kRecipeListSelect;
    const struct
    {
        RecipeListQuery query;
        wxString tieBreak;
        int rowsOfTime;
        int readAheads;
    } cases[] = {
        {{select + panlark::kRecipeListByTitle, {}}, ", RecipeID", 1, TiedBox::kCount - 128},
        {{select + panlark::kRecipeListByTitle, {}}, ", RecipeID", 50, 6},
        {{select + " WHERE Color >= ?", {0}}, "", 1, 2}, // 256 rows read, then the other 144
        {{select + " ORDER BY Color, TitleKey", {}}, ", RecipeID", 1, 1},
    };
    for (const auto& [query, tieBreak, rowsOfTime, readAheads] : cases)
    {
        SCOPED_TRACE(query.sql + wxString::Format(", the time of %d rows", rowsOfTime));
        CResultListModel model;
        ASSERT_EQ(model.Fill(scratch.box, query, prompt), TiedBox::kCount);
        EXPECT_FALSE(model.AllRead());
        EXPECT_TRUE(model.IsRowRead(127)) << "the first screen is read";
        EXPECT_FALSE(model.IsRowRead(128));
        int times = 1;
        while (model.ReadAhead(TimeOfRows(rowsOfTime)))
            ++times;
        EXPECT_EQ(times, readAheads);
        EXPECT_TRUE(model.AllRead());
        EXPECT_TRUE(model.IsRowRead(TiedBox::kCount - 1));
        EXPECT_FALSE(model.IsRowRead(TiedBox::kCount)) << "no such row";
        EXPECT_EQ(ModelIds(model), panlark::test::Ids(scratch.box, query.sql + tieBreak, query.params));
    }
}

} // namespace result_list_model_test
