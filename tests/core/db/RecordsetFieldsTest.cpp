/*
 * Runs CADORecordset against real scratch databases and fixes what its getters, setters and error
 * reporting must give. The reading tests create a table, store SQL literals, open a query and
 * compare what GetFieldValue returns and writes for several output types. The editing test follows
 * the order Edit, SetFieldValue, Update and confirms the stored row through a second recordset.
 * The last test needs no database: it compares ParseIsoDateTime with wxDateTime's own constructor
 * while switching the process-wide TZ variable, so it must not overlap other code that depends on
 * the zone.
 */
#include "core/db/ADORecordset.h"
#include "core/db/DbTestSupport.h"
#include "core/db/DbValue.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>

namespace recordset_fields_test
{

using panlark::test::CScratchDatabase;

namespace
{

// One stored literal with the result expected from each getter. The long getter has no column of
// its own and is held to asInt.
struct FieldCase
{
    const char* declared; // column declaration
    const char* stored;   // SQL literal stored in it
    // Fractions are cut toward zero, so 2.75 gives 2 and -0.5 gives 0. Text gives its leading
    // number, so '2031-05-06' reads as 2031, and a true BOOLEAN reads as -1.
    int asInt;
    double asDouble;
    const char* asText;
    bool readsAsDate; // the date getter gives true
};

// How each declared type reads through each getter.
const FieldCase kFieldCases[] = {
    {"BOOLEAN", "1", -1, -1.0, "T", false},
    {"BOOLEAN", "0", 0, 0.0, "F", false},
    {"INTEGER", "40000", 40000, 40000.0, "40000", false},
    {"INTEGER", "'12'", 12, 12.0, "12", false}, // numeric text in an integer column is a number
    {"INTEGER", "-7", -7, -7.0, "-7", false},
    {"REAL", "2.75", 2, 2.75, "2.75", false},
    {"DOUBLE", "3.0", 3, 3.0, "3.", false},
    {"REAL", "-0.5", 0, -0.5, "-0.5", false},
    {"TEXT", "'Chicken & rice'", 0, 0.0, "Chicken & rice", false},
    {"TEXT", "'Crème brûlée'", 0, 0.0, "Crème brûlée", false},
    {"DATETIME", "'2031-05-06'", 2031, 2031.0, "2031-05-06 00:00:00", true},
    {"DATETIME", "'2026-12-14 08:05:09'", 2026, 2026.0, "2026-12-14 08:05:09", true},
    {"TEXT", "NULL", 0, 0.0, "", true},
    {"BOOLEAN", "NULL", 0, 0.0, "", true},
    {"DATETIME", "NULL", 0, 0.0, "", true},
    {"REAL", "NULL", 0, 0.0, "", true},
};

} // namespace

TEST(RecordsetFields, EachDeclaredTypeReadsThroughEachGetter)
{
    for (const FieldCase& c : kFieldCases)
    {
        SCOPED_TRACE(std::string(c.declared) + " " + c.stored);
        // A new database for each case lets every round create its own table t with a different
        // column type.
        CScratchDatabase scratch;
        ASSERT_EQ(
            scratch.db.Execute(wxString("CREATE TABLE t (ID INTEGER PRIMARY KEY, v ") + c.declared + ")"), 1);
        // The literals hold UTF-8 bytes such as those of "Crème brûlée", so they are converted
        // explicitly and not through the default narrow conversion.
        ASSERT_EQ(
            scratch.db.Execute(wxString("INSERT INTO t VALUES (1, ") + wxString::FromUTF8(c.stored) + ")"),
            1);
        CADORecordset rs(&scratch.db);
        ASSERT_TRUE(rs.Open("SELECT v FROM t"));

        // No case expects 99 or "unchanged", so a getter that reports success without writing its
        // output fails the comparison.
        int asInt = 99;
        long asLong = 99;
        double asDouble = 99;
        wxString asText = "unchanged";
        wxDateTime asDate;
        EXPECT_TRUE(rs.GetFieldValue("v", asInt));
        EXPECT_EQ(asInt, c.asInt);
        EXPECT_TRUE(rs.GetFieldValue(0, asLong));
        EXPECT_EQ(asLong, c.asInt);
        EXPECT_TRUE(rs.GetFieldValue("V", asDouble)) << "names are matched without regard to case";
        EXPECT_DOUBLE_EQ(asDouble, c.asDouble);
        EXPECT_TRUE(rs.GetFieldValue(0, asText));
        EXPECT_EQ(asText, wxString::FromUTF8(c.asText));
        // A NULL makes the date getter return true as well, so its result alone does not prove
        // that a date was stored.
        EXPECT_EQ(rs.GetFieldValue(0, asDate), c.readsAsDate);
        // Zero and false count as values here; NULL is what makes a field empty.
        EXPECT_EQ(rs.IsFieldEmpty(0), std::string(c.stored) == "NULL");
    }
}

TEST(RecordsetFields, DatesAndFailedReads)
{
    CScratchDatabase scratch;
    ASSERT_EQ(scratch.db.Execute("CREATE TABLE t (ID INTEGER PRIMARY KEY, d DATETIME, b BLOB)"), 1);
    ASSERT_EQ(scratch.db.Execute("INSERT INTO t VALUES (1, '2031-01-02 03:04:05', x'00ff')"), 1);
    CADORecordset rs(&scratch.db);
    ASSERT_TRUE(rs.Open("SELECT d, b FROM t"));

    wxString text;
    // The optional format applies to date columns read as text: 2031-01-02 comes out day first as
    // 02/01/2031.
    EXPECT_TRUE(rs.GetFieldValue("d", text, "%d/%m/%Y"));
    EXPECT_EQ(text, "02/01/2031");
    wxDateTime date;
    EXPECT_TRUE(rs.GetFieldValue("d", date));
    EXPECT_EQ(date.GetHour(), 3);

    // A value with no text form leaves the output as it was.
    text = "unchanged";
    EXPECT_FALSE(rs.GetFieldValue("b", text));
    EXPECT_EQ(text, "unchanged");

    // An unknown column fails and records an error.
    int value = 5;
    EXPECT_FALSE(rs.GetFieldValue("nothere", value));
    EXPECT_EQ(value, 5);
    // The error text starts with the query that was open, followed by a line break and the error
    // itself.
    EXPECT_TRUE(rs.GetLastErrorText().StartsWith("Query = SELECT d, b FROM t\nCADORecordset Error"));

    // So does any read on a result without rows.
    ASSERT_TRUE(rs.Open("SELECT d FROM t WHERE ID = 2"));
    EXPECT_FALSE(rs.GetFieldValue(0, text));
    // With no row to look at the answer is false, so false does not promise that a value is there.
    EXPECT_FALSE(rs.IsFieldEmpty(0));
}

// 70000 does not fit in 16 bits, where it would come back as 4464.
TEST(RecordsetFields, LargeCountsReadThroughTheIntGetter)
{
    CScratchDatabase scratch;
    ASSERT_EQ(scratch.db.Execute("CREATE TABLE t (x INTEGER)"), 1);
    // The recursion starts at 1 and adds rows while i is below 70000, so the last row is 70000
    // itself. Execute still gives 1 for this insert, which shows that its result is a success
    // value and not a row count.
    ASSERT_EQ(
        scratch.db.Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 70000) "
                           "INSERT INTO t SELECT i FROM n"),
        1);
    CADORecordset rs(&scratch.db);
    ASSERT_TRUE(rs.Open("SELECT count(*) FROM t"));
    int count = 0;
    EXPECT_TRUE(rs.GetFieldValue(0, count));
    EXPECT_EQ(count, 70000);
}

// A box edited by another program can hold any number where the program reads a whole one: it
// reads as the nearest the getter's type holds, never wrapped round.
TEST(RecordsetFields, NumbersBeyondTheGettersTypeReadAsItsNearest)
{
    constexpr int kIntMax = std::numeric_limits<int>::max();
    constexpr int kIntMin = std::numeric_limits<int>::min();
    constexpr long kLongMax = std::numeric_limits<long>::max();
    constexpr long kLongMin = std::numeric_limits<long>::min();
    // 4294967297 is 2^32 + 1, which would wrap to 1 in a 32-bit int. A 64-bit long holds it
    // exactly, so the long expectation depends on the platform. 9.3e18 lies just above the 64-bit
    // maximum, and 2147483647 is the largest int and must read unchanged.
    const struct
    {
        const char* stored;
        int asInt;
        long asLong;
    } cases[] = {
        {"4294967297", kIntMax, sizeof(long) > 4 ? 4294967297L : kLongMax},
        {"-4294967297", kIntMin, sizeof(long) > 4 ? -4294967297L : kLongMin},
        {"1e300", kIntMax, kLongMax},
        {"-1e300", kIntMin, kLongMin},
        {"9.3e18", kIntMax, kLongMax},
        {"'1e30 minutes'", kIntMax, kLongMax},
        {"2147483647", kIntMax, 2147483647L},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stored);
        CScratchDatabase scratch;
        // A column without a declared type makes SQLite keep each literal as written, so numbers
        // stay numbers and the quoted one stays text.
        ASSERT_EQ(scratch.db.Execute("CREATE TABLE t (v)"), 1);
        ASSERT_EQ(scratch.db.Execute(wxString("INSERT INTO t VALUES (") + c.stored + ")"), 1);
        CADORecordset rs(&scratch.db);
        ASSERT_TRUE(rs.Open("SELECT v FROM t"));
        int asInt = 0;
        long asLong = 0;
        EXPECT_TRUE(rs.GetFieldValue(0, asInt));
        EXPECT_EQ(asInt, c.asInt);
        EXPECT_TRUE(rs.GetFieldValue(0, asLong));
        EXPECT_EQ(asLong, c.asLong);
    }
}

TEST(RecordsetFields, EditingARowWritesOnlyOnUpdate)
{
    CScratchDatabase scratch;
    ASSERT_EQ(scratch.db.Execute("CREATE TABLE Nutrients (NutrientID INTEGER PRIMARY KEY, Shrt_Desc TEXT, "
                                 "Energ_Kcal REAL, GmWt_Desc1 TEXT)"),
              1);
    ASSERT_EQ(scratch.db.Execute("INSERT INTO Nutrients VALUES (1001, 'BUTTER', 717, '1 cup')"), 1);

    CADORecordset rs(&scratch.db);
    ASSERT_TRUE(rs.Open("SELECT * from Nutrients WHERE NutrientID = ?", {1001}));
    // Before Edit a setter is refused, which leaves nothing for the following Update to send.
    EXPECT_FALSE(rs.SetFieldValue("Shrt_Desc", wxString("no edit pending")));
    EXPECT_TRUE(rs.Update()) << "nothing pending, nothing sent";

    rs.Edit();
    EXPECT_TRUE(rs.SetFieldValue("Shrt_Desc", wxString("BUTTER, SALTED")));
    EXPECT_TRUE(rs.SetFieldValue("Energ_Kcal", 720.5));
    EXPECT_TRUE(rs.SetFieldValue("GmWt_Desc1", wxString())); // empty text is stored as null
    // An unknown column is refused without spoiling the pending edit: the three values set before
    // it are still written.
    EXPECT_FALSE(rs.SetFieldValue("NoSuchColumn", 1.0));
    EXPECT_TRUE(rs.Update());
    EXPECT_EQ(rs.GetEditStatus(), 0);

    CADORecordset check(&scratch.db);
    // A null reads as empty text, so IS NULL is selected to tell it apart from a stored empty
    // string.
    ASSERT_TRUE(check.Open("SELECT Shrt_Desc, Energ_Kcal, GmWt_Desc1 IS NULL FROM Nutrients"));
    wxString name;
    double kcal = 0;
    int isNull = 0;
    check.GetFieldValue(0, name);
    check.GetFieldValue(1, kcal);
    check.GetFieldValue(2, isNull);
    EXPECT_EQ(name, "BUTTER, SALTED");
    EXPECT_EQ(kcal, 720.5);
    EXPECT_EQ(isNull, 1);

    // Closing with an edit pending discards it.
    rs.Edit();
    rs.SetFieldValue("Shrt_Desc", wxString("DISCARDED"));
    rs.Close();
    ASSERT_TRUE(check.Open());
    check.GetFieldValue(0, name);
    EXPECT_EQ(name, "BUTTER, SALTED");
}

// Stored dates read as the same moments as wxDateTime's own constructor gives, in zones whose
// clocks change at midnight, by half an hour, or skipped a whole day. The zone is the process's:
// it is set for the test and put back.
TEST(RecordsetFields, DatesReadAsTheLocalMomentsOfTheirZone)
{
    const char* const before = std::getenv("TZ");
    // The text is copied because setenv may invalidate the pointer getenv gave. Afterwards that
    // pointer serves just to tell whether TZ was set at all.
    const std::string saved = before ? before : "";
    for (const char* zone :
         {"", "America/New_York", "America/Santiago", "Pacific/Apia", "Australia/Lord_Howe"})
    {
        SCOPED_TRACE(zone);
        // The empty name stands for the zone the process already has, so TZ is left alone.
        if (*zone)
            setenv("TZ", zone, 1);
        tzset();
        // The days run from before the 1970 epoch to the end of 2039, past the 2038 limit of a
        // 32-bit time.
        for (wxDateTime day(1, wxDateTime::Jan, 1968); day.GetYear() < 2040; day += wxDateSpan::Day())
            for (int hour : {0, 2})
            {
                const wxDateTime::Tm parts = day.GetTm();
                const wxDateTime expected(parts.mday, parts.mon, parts.year, hour, 30, 0);
                // wxDateTime counts months from 0, while the ISO text counts from 1.
                const wxDateTime read = panlark::ParseIsoDateTime(
                    wxString::Format("%04d-%02d-%02d %02d:30", parts.year, parts.mon + 1, parts.mday, hour));
                ASSERT_EQ(read.GetValue(), expected.GetValue()) << day.FormatISODate() << " " << hour;
            }
        // An unset TZ and an empty one can mean different zones, so a variable that was not there
        // is removed again. tzset then makes the C library take up the change.
        if (before)
            setenv("TZ", saved.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
}

} // namespace recordset_fields_test
