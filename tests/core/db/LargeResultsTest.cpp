#include "core/db/ADODatabase.h"
#include "core/db/ADORecordset.h"
#include "core/db/DbTestSupport.h"
#include "core/db/DbTransaction.h"

#include <gtest/gtest.h>

namespace large_results_test
{

using panlark::test::CScratchDatabase;

// Texts of every script and size, and results of many rows, come back as they went in.
TEST(DbLayer, TextsOfEveryScriptAndSizeTravelUnchanged)
{
    CScratchDatabase scratch;
    ASSERT_EQ(scratch.db.Execute("CREATE TABLE t (ID INTEGER PRIMARY KEY, Body TEXT)"), 1);
    const std::vector<wxString> texts = {
        "",
        "plain",
        wxString::FromUTF8("cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
                           "e"),                                              // two-byte characters
        wxString::FromUTF8("\xE5\x8D\x81\xE5\x85\xAB \xE2\x82\xAC"),          // three-byte ones
        wxString::FromUTF8("pie \xF0\x9F\xA5\xA7 and \xF0\x9F\x8D\xB0 cake"), // four-byte ones
        wxString('x', 600),                                                   // past the store's first bytes
        wxString::FromUTF8("\xC3\xA9") + wxString('y', 70000),                // past a block of bytes
    };
    {
        CDbTransaction transaction(scratch.db);
        for (size_t i = 0; i < texts.size(); ++i)
            ASSERT_EQ(scratch.db.Execute("INSERT INTO t VALUES (?, ?)", {static_cast<int>(i), texts[i]}), 1);
        // Enough rows that the cells fill several blocks.
        for (int i = 100; i < 6000; ++i)
            ASSERT_EQ(scratch.db.Execute("INSERT INTO t VALUES (?, ?)", {i, wxString::Format("row %d", i)}),
                      1);
        ASSERT_TRUE(transaction.Commit());
    }

    CADORecordset rs(&scratch.db);
    ASSERT_TRUE(rs.Open("SELECT ID, Body FROM t ORDER BY ID"));
    ASSERT_EQ(rs.GetRecordCount(), static_cast<long>(texts.size()) + 5900);
    for (size_t i = 0; i < texts.size(); ++i, rs.MoveNext())
    {
        wxString text;
        EXPECT_TRUE(rs.GetFieldValue(1, text));
        EXPECT_EQ(text, texts[i]) << i;
    }
    for (int i = 100; !rs.IsEof(); ++i, rs.MoveNext())
    {
        int id = 0;
        wxString text;
        rs.GetFieldValue(0, id);
        rs.GetFieldValue(1, text);
        ASSERT_EQ(id, i);
        ASSERT_EQ(text, wxString::Format("row %d", i));
    }

    // Bytes that are not UTF-8 read as wxString's own conversion reads them, here as nothing.
    ASSERT_EQ(scratch.db.Execute("INSERT INTO t VALUES (9999, CAST(x'6162FF63' AS TEXT))"), 1);
    ASSERT_TRUE(rs.Open("SELECT Body FROM t WHERE ID = 9999"));
    wxString broken = "unchanged";
    EXPECT_TRUE(rs.GetFieldValue(0, broken));
    EXPECT_EQ(broken, wxString::FromUTF8("ab\xFF"
                                         "c"));
}

// A statement is found again by its text whatever white space leads it, and a value bound once is
// not carried into the statement's next run.
TEST(DbLayer, CachedStatementsRunAgainWithTheirNewValues)
{
    CScratchDatabase scratch;
    ASSERT_EQ(scratch.db.Execute("CREATE TABLE t (x INTEGER, y TEXT)"), 1);
    const wxString insert = "INSERT INTO t VALUES (?, ?)";
    ASSERT_EQ(scratch.db.Execute(insert, {1, "one"}), 1);
    ASSERT_EQ(scratch.db.Execute("\n  " + insert, {2, nullptr}), 1);
    ASSERT_EQ(scratch.db.Execute(insert, {3}), -1)
        << "a missing value is refused, not taken from the last run";
    CADORecordset rs(&scratch.db);
    ASSERT_TRUE(rs.Open("SELECT y FROM t WHERE x = ?", {2}));
    EXPECT_TRUE(rs.IsFieldEmpty(0));
    ASSERT_TRUE(rs.Open("SELECT x FROM t"));
    EXPECT_EQ(rs.GetRecordCount(), 2);
}

} // namespace large_results_test
