/*
 * Exercises the SQLite-backed database layer: opening and creating files, running statements with
 * bound values, stepping through results, nested transactions, stored errors and numbers written
 * as text. Statements mostly go in through a database's Execute and their effect is read back
 * through a recordset or the Count helper. Failures are checked twice over, by the return value
 * and by the error text kept on the object. The tests share no state, as the databases they use
 * are locals on temporary files, so they can run in any order.
 */
#include "core/db/ADODatabase.h"
#include "core/db/ADORecordset.h"
#include "core/db/DbTestSupport.h"
#include "core/db/DbTransaction.h"
#include "core/db/NumberText.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <optional>

namespace db_layer_test
{

using panlark::test::CScratchDatabase;
using panlark::test::CTempDir;

namespace
{

// Reads the first column of the first row as an integer. A failed query, an empty result or an
// unreadable value all give -1, which no row count can equal, so a broken query fails the caller's
// comparison instead of passing as zero.
int Count(CADODatabase& db, const wxString& sql)
{
    CADORecordset rs(&db);
    int value = -1;
    if (!rs.Open(sql) || rs.IsEof() || !rs.GetFieldValue(0, value))
        return -1;
    return value;
}

} // namespace

TEST(DbLayer, OpeningAMissingFileFailsAndCreatesNothing)
{
    CTempDir dir;
    const wxString path = dir.File("missing.crb");
    CADODatabase db;
    EXPECT_FALSE(db.Open("Provider=Whatever;Data Source=" + path));
    EXPECT_FALSE(db.IsOpen());
    // SQLite's default open creates a missing file, so a mistyped path would otherwise leave an
    // empty database behind.
    EXPECT_FALSE(wxFileName::Exists(path));
    // The text leads with the connection string as given, then the code in hexadecimal: 0000000e
    // is 14, SQLite's "cannot open", the same number GetLastError gives below.
    EXPECT_TRUE(db.GetLastErrorText().StartsWith("Connection String = Provider=Whatever;Data Source=" + path +
                                                 "\nCADODataBase Error\n\tCode = 0000000e\n"))
        << db.GetLastErrorText();
    EXPECT_EQ(db.GetLastError(), 14u);
}

TEST(DbLayer, AFileThatIsNotADatabaseFailsWithItsErrorStored)
{
    CTempDir dir;
    // The file must have content: SQLite takes a zero-length file for a new, empty database, while
    // 2048 bytes without its header are rejected.
    const wxString path = dir.Write("notes.crb", std::string(2048, 'x'));
    CADODatabase db;
    EXPECT_FALSE(db.Open("Data Source=" + path));
    EXPECT_FALSE(db.IsOpen());
    // Hexadecimal 1a is 26, SQLite's "not a database".
    EXPECT_TRUE(db.GetLastErrorText().Contains("CADODataBase Error\n\tCode = 0000001a\n"))
        << db.GetLastErrorText();
    EXPECT_TRUE(db.GetLastErrorText().Contains("\tSource = SQLite\n"));
    EXPECT_EQ(panlark::test::ReadBytes(path), std::string(2048, 'x')) << "the file is left as it was";
}

TEST(DbLayer, AnEmptyConnectionStringFails)
{
    CADODatabase db;
    EXPECT_FALSE(db.Open());
    EXPECT_TRUE(db.GetLastErrorText().StartsWith("Connection String = \nCADODataBase Error\n\tCode = "));
}

TEST(DbLayer, CreateMakesANewFileOnlyWhereNothingIs)
{
    CTempDir dir;
    const wxString path = dir.File("new.crb");
    {
        // The inner scope destroys this connection before the second Create, so what is found
        // afterwards comes from the file and not from an object still open.
        CADODatabase db;
        ASSERT_TRUE(db.Create(path));
        // Execute gives 1 for a statement that ran, whatever number of rows it touched: creating a
        // table gives 1 here, and so does the insert of four rows in the QueryInteger test. A
        // failure gives -1.
        EXPECT_EQ(db.Execute("CREATE TABLE Recipes (RecipeID INTEGER PRIMARY KEY, Title TEXT)"), 1);
    }
    CADODatabase again;
    EXPECT_FALSE(again.Create(path)) << "an existing file is never overwritten";
    // The same object is used again after its failed Create, so a refusal must leave it able to
    // open.
    ASSERT_TRUE(again.Open("Data Source=" + path));
    EXPECT_EQ(Count(again, "SELECT count(*) FROM sqlite_master WHERE name = 'Recipes'"), 1);

    // Opening again while open closes first and opens the stored connection string.
    EXPECT_TRUE(again.Open());
    EXPECT_TRUE(again.IsOpen());
}

TEST(DbLayer, OnlyOneStatementRunsPerCall)
{
    CScratchDatabase scratch;
    CADORecordset rs(&scratch.db);
    // The first statement is valid by itself. The count of sqlite_master further down shows that
    // it did not run before the second one was noticed.
    EXPECT_FALSE(rs.Open("CREATE TABLE a (x INTEGER); CREATE TABLE b (y INTEGER)"));
    EXPECT_TRUE(rs.GetLastErrorText().StartsWith("Query = CREATE TABLE a"));
    EXPECT_EQ(scratch.db.Execute("DROP TABLE a; DELETE FROM sqlite_master"), -1);
    EXPECT_EQ(Count(scratch.db, "SELECT count(*) FROM sqlite_master"), 0)
        << "nothing of the refused text ran";

    // A trailing semicolon, blanks or a comment are not a second statement.
    EXPECT_EQ(scratch.db.Execute("CREATE TABLE a (x INTEGER);  \n-- done\n"), 1);
    EXPECT_TRUE(rs.Open("SELECT x FROM a;"));
}

TEST(DbLayer, BoundValuesTravelUnchanged)
{
    CScratchDatabase scratch;
    ASSERT_EQ(scratch.db.Execute(
                  "CREATE TABLE People (ID INTEGER PRIMARY KEY, Name TEXT, Weight REAL, Born DATETIME, "
                  "Keen BOOLEAN, Note TEXT)"),
              1);
    // Quotes, a semicolon and a comment mark would each change the statement if the value were
    // pasted into the SQL text; bound, they are plain characters.
    const wxString name = "O'Brien \"Paddy\"; DROP TABLE People; --";
    ASSERT_EQ(scratch.db.Execute(
                  "INSERT INTO People VALUES (?, ?, ?, ?, ?, ?)",
                  {7, name, 72.5, CDbValue::Date(wxDateTime(3, wxDateTime::Mar, 2031)), true, nullptr}),
              1);

    CADORecordset rs(&scratch.db);
    ASSERT_TRUE(rs.Open("SELECT * FROM People WHERE Name = ?", {name}));
    ASSERT_EQ(rs.GetRecordCount(), 1);
    wxString text;
    double weight = 0;
    int keen = 0;
    wxDateTime born;
    EXPECT_TRUE(rs.GetFieldValue("Name", text));
    EXPECT_EQ(text, name);
    EXPECT_TRUE(rs.GetFieldValue("Weight", weight));
    EXPECT_EQ(weight, 72.5);
    EXPECT_TRUE(rs.GetFieldValue("Keen", keen));
    // A true BOOLEAN reads back as -1, not 1, so code that takes it as an integer has to test for
    // non-zero.
    EXPECT_EQ(keen, -1);
    EXPECT_TRUE(rs.GetFieldValue("Born", born));
    EXPECT_EQ(born.FormatISODate(), "2031-03-03");
    // Field indexes start at 0, so 5 is Note, the column bound to nullptr and stored as NULL.
    EXPECT_TRUE(rs.IsFieldEmpty(5));

    // The wrong number of values is refused rather than run.
    EXPECT_FALSE(rs.Open("SELECT * FROM People WHERE ID = ? AND Name = ?", {7}));
}

TEST(DbLayer, StatementsWithoutRowsRunAndLeaveTheRecordsetClosed)
{
    CScratchDatabase scratch;
    CADORecordset rs(&scratch.db);
    EXPECT_TRUE(rs.Open("CREATE TABLE t (x INTEGER)"));
    // IsOpen tells a statement that yields no result set from a query that found no rows: the
    // latter stays open with a count of 0, as the next test shows.
    EXPECT_FALSE(rs.IsOpen());
    EXPECT_TRUE(rs.Open("INSERT INTO t VALUES (1)"));
    EXPECT_FALSE(rs.IsOpen());
    rs.Close(); // does nothing
    EXPECT_TRUE(rs.Open("  \n\tSELECT x FROM t"));
    EXPECT_TRUE(rs.IsOpen());
    EXPECT_EQ(rs.GetQuery(), "SELECT x FROM t") << "leading white space is dropped";
}

TEST(DbLayer, RowCountsAndStepping)
{
    CScratchDatabase scratch;
    ASSERT_EQ(scratch.db.Execute("CREATE TABLE t (x INTEGER)"), 1);
    CADORecordset rs(&scratch.db);
    ASSERT_TRUE(rs.Open("SELECT x FROM t"));
    EXPECT_TRUE(rs.IsOpen());
    EXPECT_EQ(rs.GetRecordCount(), 0);
    EXPECT_TRUE(rs.IsEof());

    for (int i = 1; i <= 3; ++i)
        ASSERT_EQ(scratch.db.Execute("INSERT INTO t VALUES (?)", {i}), 1);
    ASSERT_TRUE(rs.Open("SELECT x FROM t ORDER BY x"));
    EXPECT_EQ(rs.GetRecordCount(), 3);
    int sum = 0;
    for (; !rs.IsEof(); rs.MoveNext())
    {
        int x = 0;
        rs.GetFieldValue(0, x);
        sum += x;
    }
    // 1 + 2 + 3 = 6: a row skipped or read twice would change the sum.
    EXPECT_EQ(sum, 6);
    rs.MoveNext(); // past the end stays at the end
    EXPECT_TRUE(rs.IsEof());
    rs.MoveFirst();
    int first = 0;
    EXPECT_TRUE(rs.GetFieldValue(0, first));
    EXPECT_EQ(first, 1);

    // An empty text runs the stored query again, with its values.
    ASSERT_TRUE(rs.Open("SELECT x FROM t WHERE x > ?", {1}));
    // The stored query with its value 1 first matches 2 and 3. After this delete a true second run
    // finds only 2, while a result kept from before would still count two rows.
    ASSERT_EQ(scratch.db.Execute("DELETE FROM t WHERE x = 3"), 1);
    ASSERT_TRUE(rs.Open());
    EXPECT_EQ(rs.GetRecordCount(), 1);
}

TEST(DbLayer, ErrorsAreRecordedWithTheirPrefix)
{
    CScratchDatabase scratch;
    CADORecordset rs(&scratch.db);
    EXPECT_FALSE(rs.Open("SELECT missing FROM nowhere"));
    EXPECT_TRUE(rs.GetLastErrorText().StartsWith(
        "Query = SELECT missing FROM nowhere\nCADORecordset Error\n\tCode = "))
        << rs.GetLastErrorText();
    // Neither the column nor the table exists; SQLite resolves the FROM clause first, so the table
    // is the one named.
    EXPECT_TRUE(rs.GetLastErrorText().Contains("\tDescription = no such table: nowhere\n"))
        << rs.GetLastErrorText();

    CADORecordset detached;
    EXPECT_FALSE(detached.Open("SELECT 1")) << "a recordset without a database cannot open";

    CADODatabase closed;
    EXPECT_EQ(closed.Execute("CREATE TABLE t (x INTEGER)"), -1)
        << "nothing ran, so nothing is reported as done";
}

TEST(DbLayer, QueryIntegerGivesTheFirstIntegerOrTheFallback)
{
    CScratchDatabase scratch;
    // The column has no declared type, so SQLite converts nothing and the integer, text, null and
    // real below keep their own types. They get rowids 1 to 4 in that order, which the cases rely
    // on.
    ASSERT_EQ(scratch.db.Execute("CREATE TABLE t (x)"), 1);
    ASSERT_EQ(scratch.db.Execute("INSERT INTO t VALUES (7), ('text'), (NULL), (2.5)"), 1);
    struct Case
    {
        const char* sql;
        CDbParams params;
        long long expected;
    };
    const Case cases[] = {
        {"SELECT count(*) FROM t WHERE x = ?", {7}, 1}, {"SELECT x FROM t WHERE rowid = ?", {1}, 7},
        {"SELECT x FROM t WHERE rowid = ?", {2}, -1}, // a text is no integer
        {"SELECT x FROM t WHERE rowid = ?", {3}, -1}, // nor is a null
        {"SELECT x FROM t WHERE rowid = ?", {4}, -1}, // nor a real
        {"SELECT x FROM t WHERE rowid = ?", {9}, -1}, // no row
        {"SELECT x FROM t WHERE rowid = ?", {}, -1},  // a value missing
    };
    for (const Case& c : cases)
        EXPECT_EQ(scratch.db.QueryInteger(c.sql, c.params, -1), c.expected) << c.sql;

    // A fallback other than -1 shows that the caller's own value comes back, not a fixed error
    // number.
    EXPECT_EQ(scratch.db.QueryInteger("SELECT missing FROM nowhere", {}, -5), -5);
    EXPECT_TRUE(scratch.db.GetLastErrorText().StartsWith("Query = SELECT missing FROM nowhere\n"))
        << scratch.db.GetLastErrorText();
    CADODatabase closed;
    EXPECT_EQ(closed.QueryInteger("SELECT 1", {}, -1), -1);
}

TEST(DbLayer, UncommittedTransactionsLeaveNothingBehind)
{
    CScratchDatabase scratch;
    CADODatabase& db = scratch.db;
    ASSERT_EQ(db.Execute("CREATE TABLE t (x INTEGER)"), 1);
    {
        // Leaving the scope without Commit is what rolls back; no explicit call is needed.
        CDbTransaction outer(db);
        ASSERT_TRUE(outer.IsActive());
        db.Execute("INSERT INTO t VALUES (1)");
    }
    EXPECT_EQ(Count(db, "SELECT count(*) FROM t"), 0);
    EXPECT_EQ(db.TransactionDepth(), 0);

    {
        CDbTransaction outer(db);
        db.Execute("INSERT INTO t VALUES (1)");
        {
            CDbTransaction inner(db);
            ASSERT_TRUE(inner.IsActive());
            // The depth counts nested transactions, the outermost included.
            EXPECT_EQ(db.TransactionDepth(), 2);
            db.Execute("INSERT INTO t VALUES (2)");
        } // inner rolled back alone
        {
            CDbTransaction inner(db);
            db.Execute("INSERT INTO t VALUES (3)");
            EXPECT_TRUE(inner.Commit());
        }
        EXPECT_TRUE(outer.Commit());
    }
    EXPECT_EQ(Count(db, "SELECT count(*) FROM t"), 2);
    // The sum tells which rows survived: 1 from the outer transaction and 3 from the committed
    // inner one make 4. The count alone would also be 2 if 1 and 2 had been kept.
    EXPECT_EQ(Count(db, "SELECT sum(x) FROM t"), 4);

    {
        CDbTransaction outer(db);
        {
            CDbTransaction inner(db);
            db.Execute("INSERT INTO t VALUES (10)");
            EXPECT_TRUE(inner.Commit());
        }
    } // the outer one rolls back what the inner one committed into it
    EXPECT_EQ(Count(db, "SELECT count(*) FROM t"), 2);
    EXPECT_EQ(db.TransactionDepth(), 0);
}

// SQLite ends a transaction itself on some failures (a full disk, an I/O error, a trigger's
// ROLLBACK). Whatever the caller writes after that, before it lets its transaction go, is refused
// with the failure's cause: it would otherwise land on its own, outside what the caller commits
// or counts.
TEST(DbLayer, NothingIsWrittenAfterSQLiteEndedTheTransaction)
{
    CScratchDatabase scratch;
    CADODatabase& db = scratch.db;
    ASSERT_EQ(db.Execute("CREATE TABLE t (x INTEGER)"), 1);
    // RAISE(ROLLBACK) ends the whole transaction, savepoints included, unlike an ordinary failed
    // statement, which leaves it open. Only the value 2 sets it off.
    ASSERT_EQ(db.Execute("CREATE TRIGGER refuse BEFORE INSERT ON t WHEN new.x = 2 "
                         "BEGIN SELECT RAISE(ROLLBACK, 'two is refused'); END"),
              1);
    struct Case
    {
        const char* name;
        int depth; // transactions open when the failure comes
        bool commitInner;
    };
    const Case cases[] = {
        {"one transaction", 1, false}, {"within a savepoint", 2, false}, {"after an inner commit", 2, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        {
            CDbTransaction outer(db);
            ASSERT_TRUE(outer.IsActive());
            EXPECT_EQ(db.Execute("INSERT INTO t VALUES (1)"), 1);
            // Declared after the outer transaction, so it is destroyed first, as nesting requires;
            // the optional leaves it out when the depth is 1.
            std::optional<CDbTransaction> inner;
            if (c.depth == 2)
                inner.emplace(db);
            EXPECT_EQ(db.Execute("INSERT INTO t VALUES (2)"), -1);
            // The trigger lets 3 pass, and SQLite, by now outside any transaction, would store it
            // at once. The refusal therefore has to come from the layer itself.
            EXPECT_EQ(db.Execute("INSERT INTO t VALUES (3)"), -1);
            EXPECT_EQ(db.GetLastErrorDescription(), "two is refused");
            if (inner)
                EXPECT_EQ(inner->Commit(), false);
            EXPECT_FALSE(outer.Commit());
            // The failed commits must not replace the description, so the caller still sees the
            // first cause and not a complaint about a missing transaction.
            EXPECT_EQ(db.GetLastErrorDescription(), "two is refused");
        }
        EXPECT_EQ(db.TransactionDepth(), 0);
        // Row 1 went with the rollback, and 2 and 3 were refused. The table must be empty again
        // for the next case too.
        EXPECT_EQ(Count(db, "SELECT count(*) FROM t"), 0);
    }
    // Once it is let go, the connection writes again.
    EXPECT_EQ(db.Execute("INSERT INTO t VALUES (4)"), 1);
    EXPECT_EQ(Count(db, "SELECT count(*) FROM t"), 1);
}

TEST(DbLayer, NumbersAsText)
{
    struct Case
    {
        double value;
        int digits;
        const char* text;
    };
    // The digits are significant ones, not decimals: 1234.5678 at six gives 1234.57. Trailing
    // zeros are dropped but the point stays, so 3.0 becomes "3." and 1e25 becomes "1.e+25".
    const Case cases[] = {
        {3.0, 20, "3."},           {0.5, 20, "0.5"},
        {-2.25, 20, "-2.25"},      {1.1, 20, "1.1000000000000000888"}, // twenty digits show the binary value
        {1e25, 10, "1.e+25"},      {0.0, 20, "0."},
        {1234.5678, 6, "1234.57"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DoubleToText(c.value, c.digits), c.text) << c.value;
    EXPECT_EQ(FloatToText(0.25f), "0.25");
    EXPECT_EQ(IntToText(-42), "-42");
    EXPECT_EQ(LongToText(70000), "70000");
    // 4294967295 is the largest 32-bit unsigned value; passed through a signed 32-bit type it
    // would come out as -1.
    EXPECT_EQ(ULongToText(4294967295UL), "4294967295");
}

TEST(DbLayer, ACachedQueryShowsColumnsAddedSinceItLastRan)
{
    CScratchDatabase scratch;
    ASSERT_EQ(scratch.db.Execute("CREATE TABLE t (ID INTEGER PRIMARY KEY, a TEXT)"), 1);
    CADORecordset rs(&scratch.db);
    ASSERT_TRUE(rs.Open("SELECT * FROM t"));
    EXPECT_EQ(rs.GetFieldCount(), 2);

    ASSERT_EQ(scratch.db.Execute("ALTER TABLE t ADD COLUMN TotalSugars REAL"), 1);
    ASSERT_TRUE(rs.Open("SELECT * FROM t")); // no rows: the columns still follow the table
    EXPECT_EQ(rs.GetFieldCount(), 3);
    // The row is written between the two column additions, so it holds a value for TotalSugars but
    // none for Caffeine, which SQLite then reads as NULL.
    ASSERT_EQ(scratch.db.Execute("INSERT INTO t VALUES (1, 'x', 0.5)"), 1);
    ASSERT_EQ(scratch.db.Execute("ALTER TABLE t ADD COLUMN Caffeine REAL"), 1);
    // The same text runs a third time, now with a row, so the new column must show in the values
    // as well as in the field count.
    ASSERT_TRUE(rs.Open("SELECT * FROM t"));
    ASSERT_EQ(rs.GetFieldCount(), 4);
    double sugars = 0;
    EXPECT_TRUE(rs.GetFieldValue("TotalSugars", sugars));
    EXPECT_EQ(sugars, 0.5);
    EXPECT_TRUE(rs.IsFieldEmpty("Caffeine"));
}

} // namespace db_layer_test
