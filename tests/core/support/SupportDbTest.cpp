/*
 * Checks how CSupportDB opens, completes, fills and reads the support database, along with the
 * compile-time checks on names that go into SQL text. The tests on stored data work on a
 * CScratchSupport, put rows in through Execute and read them back by the method under test. Number
 * results carry much of the contract: -1 stands for a failed query, while 0 can mean an empty
 * table, a closed database or, for LoadColumnValues, success. Several methods also have a static
 * form that takes another database; a recipe box, which lacks the support tables, serves there to
 * make the query fail.
 */
#include "core/support/SupportDB.h"
#include "core/db/ADORecordset.h"
#include "core/recipebox/BoxTestSupport.h"
#include "core/support/DbName.h"
#include "core/support/FillRowValues.h"
#include "core/support/SupportSchema.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

namespace support_db_test
{

using panlark::CFillRows;
using panlark::test::CScratchBox;
using panlark::test::CScratchSupport;
using panlark::test::CTempDir;
using panlark::test::Texts;

namespace
{

using panlark::db_name_detail::IsOrderList;
using panlark::db_name_detail::IsSchemaName;

// The identifier check runs when the program is compiled; these are its cases.
static_assert(IsSchemaName("Recipes") && IsSchemaName("RecipeID") && IsSchemaName("IngredientMasterTable") &&
              IsSchemaName("KeywordText") && IsSchemaName("DBVersionInfo"));
// The first letter's case counts: "Recipes" passes above and "recipes" does not. A semicolon, a
// space or a comment mark also disqualifies a name, so a name that passes cannot bring a second
// clause or statement along.
static_assert(!IsSchemaName("recipes") && !IsSchemaName("") && !IsSchemaName("Recipes;") &&
              !IsSchemaName("Title FROM Recipes --") && !IsSchemaName("sqlite_master"));
// An order list is made of column names or length(column), each with an optional ASC or DESC,
// parted by commas; spaces around a comma do no harm.
static_assert(IsOrderList("KeywordText") && IsOrderList("length(KeywordText) DESC, KeywordText") &&
              IsOrderList("Measure ASC") && IsOrderList(" Title DESC ,RecipeID"));
// Other functions, an unclosed parenthesis, a trailing comma and an empty list are refused.
static_assert(!IsOrderList("") && !IsOrderList("KeywordText; DELETE FROM Keywords") &&
              !IsOrderList("random()") && !IsOrderList("length(KeywordText DESC") && !IsOrderList("Title,"));

// An ASSERT needs a void function and on failure leaves only this helper, not the test that called
// it; the test then goes on with fewer rows.
void InsertKeywords(CSupportDB& support, std::initializer_list<std::pair<int, const char*>> rows)
{
    // Execute is expected to give 1 for success, not a row count: further down, one INSERT of two
    // rows and a DROP TABLE give 1 as well.
    for (const auto& [id, text] : rows)
        ASSERT_EQ(
            support.Execute("INSERT INTO IngredientMasterTable (ID, KeywordText) VALUES (?, ?)", {id, text}),
            1);
}

} // namespace

TEST(SupportDb, ANewSupportDatabaseHasItsFourteenTablesEmpty)
{
    CScratchSupport scratch;
    for (const char* table : {"Nutrients", "IngredientMasterTable", "IngredientEquivalents", "Keywords",
                              "Categories", "Cuisines", "PrimaryIngredients", "YieldUnits", "Measures",
                              "PrepNotes", "EmailAddresses", "RecipeList", "ShoppingList", "LargestIdsGiven"})
    {
        EXPECT_EQ(panlark::TableExists(scratch.support, table), 1) << table;
        // A table name cannot be a bound parameter in SQL, so it is joined into the text here.
        EXPECT_EQ(scratch.support.GetIntValue(wxString("SELECT count(*) FROM ") + table), 0) << table;
    }
    // Only the size is compared with the schema's own list. A table added there fails this line
    // until it is named in the loop above and the number raised.
    EXPECT_EQ(std::size(panlark::kSupportTables), 14u);
}

TEST(SupportDb, GetMaxIdOfEmptyFilledMissingAndClosed)
{
    CScratchSupport scratch;
    CSupportDB& support = scratch.support;
    // SQL's max() over no rows is NULL, which must come out as 0 so that an empty table differs
    // from a failed query.
    EXPECT_EQ(support.GetMaxId("Categories", "CategoryID"), 0);
    // The gap in the ids tells the largest id, 7, from the number of rows, 3.
    for (int id : {1, 2, 7})
        ASSERT_EQ(support.Execute("INSERT INTO Categories (CategoryID, CategoryName) VALUES (?, 'x')", {id}),
                  1);
    EXPECT_EQ(support.GetMaxId("Categories", "CategoryID"), 7);

    // The same query on the recipe box, which has no such table.
    CScratchBox box;
    EXPECT_EQ(CSupportDB::GetMaxId(box.box, "Categories", "CategoryID"), -1);
    EXPECT_EQ(CSupportDB::GetMaxId(box.box, "Recipes", "RecipeID"), 0);

    support.Close();
    // On a closed database the member form answers 0, as for an empty table, and not the -1 of a
    // query that failed.
    EXPECT_EQ(support.GetMaxId("Categories", "CategoryID"), 0);
}

TEST(SupportDb, GetRecordCountSaysWhetherACountQueryRan)
{
    CScratchSupport scratch;
    CScratchBox box;
    // The result is not the count itself: the table is empty, yet the query yields one row holding
    // 0, and that gives 1. A caller must read the number by another method, such as GetIntValue.
    EXPECT_EQ(scratch.support.GetRecordCount("SELECT count(ID) FROM IngredientEquivalents"), 1);
    EXPECT_EQ(CSupportDB::GetRecordCount(box.box, "SELECT count(ID) FROM IngredientEquivalents"), -1);
    // Without count() an empty table yields no row at all, hence 0.
    EXPECT_EQ(scratch.support.GetRecordCount("SELECT ID FROM Measures"), 0);
    scratch.support.Close();
    EXPECT_EQ(scratch.support.GetRecordCount("SELECT count(ID) FROM IngredientEquivalents"), 0);
}

TEST(SupportDb, SingleValuesGiveTheirDefaultsForNoRowNullAndFailure)
{
    CScratchSupport scratch;
    CSupportDB& support = scratch.support;
    // Refuse_Pct is left NULL on purpose, so that a row that exists with no value can be told from
    // a row that is not there; both must end in the same default.
    ASSERT_EQ(
        support.Execute("INSERT INTO Nutrients (NutrientID, Shrt_Desc, Refuse_Pct) VALUES (1001, ?, NULL)",
                        {"BUTTER,WITH SALT"}),
        1);
    EXPECT_EQ(support.GetLongValue("SELECT NutrientID FROM Nutrients"), 1001);
    EXPECT_EQ(support.GetIntValue("SELECT NutrientID FROM Nutrients"), 1001);
    // NULL, no matching row, an unknown column and, after Close, a closed database give the same
    // -1, so a stored -1 could not be told from any of them.
    EXPECT_EQ(support.GetLongValue("SELECT Refuse_Pct FROM Nutrients"), -1);
    EXPECT_EQ(support.GetLongValue("SELECT NutrientID FROM Nutrients WHERE NutrientID = 2"), -1);
    EXPECT_EQ(support.GetIntValue("SELECT nothing FROM Nutrients"), -1);
    EXPECT_EQ(support.GetStringValue("SELECT Shrt_Desc FROM Nutrients WHERE NutrientID = ?", {1001}),
              "BUTTER,WITH SALT");
    // For text the default is the empty string, again the same for no row, a missing table and a
    // closed database.
    EXPECT_EQ(support.GetStringValue("SELECT Shrt_Desc FROM Nutrients WHERE NutrientID = 2"), "");
    EXPECT_EQ(support.GetStringValue("SELECT Shrt_Desc FROM Nowhere"), "");
    support.Close();
    EXPECT_EQ(support.GetLongValue("SELECT NutrientID FROM Nutrients"), -1);
    EXPECT_EQ(support.GetStringValue("SELECT Shrt_Desc FROM Nutrients"), "");
}

TEST(SupportDb, TextWithAQuoteIsStoredAndReadBackUnchanged)
{
    CScratchSupport scratch;
    // Both kinds of quote are in the name, as either could end a literal if the text were pasted
    // into the SQL. It is bound for the insert and for the comparison, and must come back through
    // the combo fill too.
    const wxString name = "O'Brien's \"Irish\" stew";
    ASSERT_EQ(
        scratch.support.Execute("INSERT INTO Categories (CategoryID, CategoryName) VALUES (1, ?)", {name}),
        1);
    EXPECT_EQ(
        scratch.support.GetStringValue("SELECT CategoryName FROM Categories WHERE CategoryName = ?", {name}),
        name);
    CFillRows rows;
    EXPECT_EQ(
        scratch.support.FillComboWithIds("Categories", "CategoryName", "CategoryID", "CategoryName", rows),
        1);
    EXPECT_EQ(Texts(rows), std::vector<wxString>{name});
}

// The result counts the rows added by this call, not the size of the list, and rows already
// present stay in front.
TEST(SupportDb, FillComboWithIdsListsLongestKeywordFirstAndAppends)
{
    CScratchSupport scratch;
    InsertKeywords(scratch.support,
                   {{1, "salt"}, {2, "sea salt"}, {3, "egg"}, {4, "brown sugar"}, {5, "flour"}});

    CFillRows rows{{"already there", 99, 0, {}}};
    EXPECT_EQ(scratch.support.FillComboWithIds("IngredientMasterTable", "KeywordText", "ID",
                                               "length(KeywordText) DESC, KeywordText", rows),
              5);
    // By length this is brown sugar (11), sea salt (8), flour (5), salt (4), egg (3); the second
    // sort term would only decide between keywords of equal length.
    EXPECT_EQ(Texts(rows),
              (std::vector<wxString>{"already there", "brown sugar", "sea salt", "flour", "salt", "egg"}));
    // Index 0 is the row that was there before, so the first keyword filled is at 1 and the last
    // at 5; their ids show that id and text stay paired after sorting.
    EXPECT_EQ(rows[1].id, 4);
    EXPECT_EQ(rows[5].id, 3);

    // Filling appends, so a caller that wants a fresh list has to clear it first.
    rows.clear();
    EXPECT_EQ(
        scratch.support.FillComboWithIds("IngredientMasterTable", "KeywordText", "ID", "KeywordText", rows),
        5);
    EXPECT_EQ(Texts(rows), (std::vector<wxString>{"brown sugar", "egg", "flour", "salt", "sea salt"}));

    rows.clear();
    // An empty table gives 0 and a missing one -1, so a caller can tell nothing to list from a
    // query that failed.
    EXPECT_EQ(scratch.support.FillComboWithIds("Measures", "Measure", "ID", "Measure", rows), 0);
    EXPECT_TRUE(rows.empty());
    CScratchBox box;
    EXPECT_EQ(CSupportDB::FillComboWithIds(box.box, "Measures", "Measure", "ID", "Measure", rows), -1);
}

TEST(SupportDb, FillListCtrlTakesTextAndIdByPosition)
{
    CScratchSupport scratch;
    for (int id : {3, 4})
        ASSERT_EQ(scratch.support.Execute("INSERT INTO ShoppingList (ShoppingListID, RecipeID, RecipeTitle) "
                                          "VALUES (?, ?, ?)",
                                          {id, id * 10, id == 3 ? "Soup" : "- Added Manually -"}),
                  1);
    CFillRows rows;
    const wxString sql = "SELECT DISTINCT RecipeID, RecipeTitle FROM ShoppingList WHERE RecipeTitle <> ?";
    // The two numbers are column positions in the SELECT, id first and then text: column 0 is
    // RecipeID, 3 * 10 = 30 for the soup, and column 1 its title. The bound title leaves out the
    // other row, so one row is added.
    EXPECT_EQ(scratch.support.FillListCtrl(sql, {"- Added Manually -"}, 0, 1, rows), 1);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].text, "Soup");
    EXPECT_EQ(rows[0].id, 30);
    EXPECT_EQ(rows[0].image, 0);
    // A query that fails leaves the rows gathered before untouched.
    EXPECT_EQ(scratch.support.FillListCtrl("SELECT nothing FROM ShoppingList", {}, 0, 1, rows), -1);
    EXPECT_EQ(rows.size(), 1u);
}

TEST(SupportDb, LoadColumnValuesAppends)
{
    CScratchSupport scratch;
    ASSERT_EQ(
        scratch.support.Execute("INSERT INTO PrepNotes (ID, PrepNote) VALUES (1, 'chopped'), (2, 'diced')"),
        1);
    std::vector<wxString> values{"sifted"};
    // Here 0 means success and not a number of values: two are appended after "sifted".
    EXPECT_EQ(scratch.support.LoadColumnValues("PrepNotes", "PrepNote", values), 0);
    EXPECT_EQ(values, (std::vector<wxString>{"sifted", "chopped", "diced"}));
    CScratchBox box;
    EXPECT_EQ(CSupportDB::LoadColumnValues(box.box, "PrepNotes", "PrepNote", values), -1);
    EXPECT_EQ(values.size(), 3u);
}

TEST(SupportDb, TruncateStringCountsCharacters)
{
    struct Case
    {
        const char* text;
        int max;
        const char* expected;
    };
    // The last text has 12 characters in 15 bytes of UTF-8. Cut at 7 characters it keeps the "b";
    // cut at 7 bytes it would end at the space before it, as the first accented letter takes two
    // bytes. The literal is split before its final "e" because that letter is a hex digit and
    // would be read as part of the escape.
    const Case cases[] = {
        {"abcdef", 4, "abcd"},
        {"abcdef", 6, "abcdef"},
        {"abcdef", 10, "abcdef"},
        {"", 3, ""},
        {"cr\xc3\xa8me br\xc3\xbbl\xc3\xa9"
         "e",
         7, "cr\xc3\xa8me b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CSupportDB::TruncateString(wxString::FromUTF8(c.text), c.max),
                  wxString::FromUTF8(c.expected))
            << c.text << " " << c.max;
}

TEST(SupportDb, ASupportDatabaseWithoutIngredientEquivalentsGetsItOnOpening)
{
    CScratchSupport scratch;
    // Takes the table away and closes the file, leaving a support database that lacks just this
    // one, for a second object to open by its path.
    ASSERT_EQ(scratch.support.Execute("DROP TABLE IngredientEquivalents"), 1);
    scratch.support.Close();

    CSupportDB support;
    ASSERT_TRUE(support.OpenSupportDatabase(scratch.path)) << support.GetLastErrorText();
    EXPECT_EQ(panlark::TableExists(support, "IngredientEquivalents"), 1);
    // The units are found whatever their letter case.
    ASSERT_EQ(
        support.Execute("INSERT INTO IngredientEquivalents (ID, IngredientMasterTableID, UnitOfMeasure, "
                        "GramsInOneUnit) VALUES (1, 5, 'Cup', 120.0)"),
        1);
    // The query itself neither folds case nor names a collation, so the match of "cup" with "Cup"
    // has to come from how the table made on opening declares its column.
    EXPECT_DOUBLE_EQ(CRecipeDB::GetScalarDouble(support,
                                                "SELECT GramsInOneUnit FROM IngredientEquivalents WHERE "
                                                "UnitOfMeasure = ?",
                                                {"cup"}),
                     120.0);

    // An existing table, rows and all, is left as it is.
    EXPECT_EQ(support.EnsureIngredientEquivalentsTable(), 0);
    EXPECT_EQ(support.GetIntValue("SELECT count(*) FROM IngredientEquivalents"), 1);
}

TEST(SupportDb, OpeningAFileThatIsNotASupportDatabaseFailsAndChangesNothing)
{
    CScratchBox box;
    // The recipe box is a valid database of the wrong kind. It is closed here and opened again
    // below to look inside it after the refusal.
    box.box.Close();
    CSupportDB support;
    EXPECT_FALSE(support.OpenSupportDatabase(box.path));
    EXPECT_FALSE(support.IsOpen());
    EXPECT_TRUE(support.GetLastErrorText().Contains("Nutrients")) << support.GetLastErrorText();
    ASSERT_TRUE(box.box.Open(box.box.GetConnectionString()));
    // Opening adds this table to a support database that lacks it, so the file must be recognised
    // before anything is written; in the other order a refused recipe box would be left with a
    // stray table.
    EXPECT_EQ(panlark::TableExists(box.box, "IngredientEquivalents"), 0);

    CTempDir dir;
    // SQLite by default creates a file that is not there; opening a support database must fail
    // instead and leave no empty file behind.
    EXPECT_FALSE(support.OpenSupportDatabase(dir.File("support.csy")));
    EXPECT_FALSE(wxFileName::Exists(dir.File("support.csy")));
}

TEST(SupportDb, TheSupportDatabaseLiesInTheDataFolder)
{
    const wxString sep = wxFileName::GetPathSeparator();
    // Built with the platform's own separator, so the expected path holds wherever the test runs.
    const wxString data = sep + "home" + sep + "cook" + sep + "My Panlark Recipes" + sep + "Data";
    EXPECT_EQ(GetSupportDatabasePath(data), data + sep + "support.csy");
    EXPECT_TRUE(wxFileName(GetProgramFilePath()).IsAbsolute());
}

} // namespace support_db_test
