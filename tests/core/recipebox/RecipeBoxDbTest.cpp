/*
 * These tests pin down a recipe box as an SQLite file: the tables and column types of a new box,
 * its single version row and the upgrade from 1.0 to 1.1, and what Execute and the single-value
 * calls return on success, no row, null and failure. Tests that need a live box make their own
 * scratch box, so no state passes from one to another. Where stored bytes matter, the box is
 * closed before its file is read.
 */
#include "core/db/ADORecordset.h"
#include "core/recipebox/BoxSchema.h"
#include "core/recipebox/BoxTestSupport.h"
#include "core/recipebox/RecipeDB.h"
#include "core/recipebox/SearchIndex.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <set>

namespace recipe_box_db_test
{

using panlark::test::CScratchBox;
using panlark::test::CTempDir;

namespace
{

// Collects the names in a set, so the order in which SQLite lists its tables cannot affect a
// comparison.
std::set<wxString> TablesOf(CADODatabase& db)
{
    std::set<wxString> tables;
    CADORecordset rs(&db);
    // The word index's tables (SearchIndex.h) are not among the box's own.
    EXPECT_TRUE(rs.Open("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' "
                        "AND name NOT LIKE 'RecipeWords%'"));
    for (rs.MoveFirst(); !rs.IsEof(); rs.MoveNext())
    {
        wxString name;
        rs.GetFieldValue(0, name);
        tables.insert(name);
    }
    return tables;
}

// Counting the rows shows what GetDBVersion cannot: whether a version was replaced or a second row
// was added beside it. A missing table gives -1.
int VersionRows(CRecipeDB& box)
{
    return box.GetScalarInt("SELECT count(*) FROM DBVersionInfo");
}

} // namespace

TEST(RecipeBoxDb, ANewBoxHasTheSixBoxTablesAtVersion11)
{
    CScratchBox scratch;
    // The sets must be equal, so an extra table fails here just as a missing one does.
    EXPECT_EQ(TablesOf(scratch.box),
              (std::set<wxString>{"DBVersionInfo", "IngredientLines", "IngredientLinesNutrients",
                                  "NutrientKeyword", "RecipeCategories", "Recipes"}));
    EXPECT_EQ(panlark::HasSearchIndex(scratch.box), 1);
    EXPECT_DOUBLE_EQ(scratch.box.GetDBVersion(), 1.1);
    EXPECT_EQ(VersionRows(scratch.box), 1);
    EXPECT_EQ(scratch.box.CountRecipes(), 0);

    // Every column of the schema is there, with the declared types the recordset reads by.
    for (const panlark::CTableDef& table : panlark::kRecipeBoxTables)
        for (const panlark::CColumnDef& column : table.columns)
        {
            // The box has no rows yet, but preparing a SELECT that names a missing column fails,
            // so opening it is enough to prove the column exists.
            CADORecordset rs(&scratch.box);
            // Each name is passed with its length, so the test does not rely on a terminating
            // null.
            const wxString sql =
                wxString::Format("SELECT %s FROM %s", wxString(column.name.data(), column.name.size()),
                                 wxString(table.name.data(), table.name.size()));
            EXPECT_TRUE(rs.Open(sql)) << sql;
        }
    CADORecordset rs(&scratch.box);
    // With no rows there are no values to judge by, so the types reported below can only come from
    // the column declarations.
    ASSERT_TRUE(rs.Open("SELECT Marked, LastViewed, Title FROM Recipes"));
    EXPECT_EQ(rs.GetFieldType(0), CADORecordset::ColumnType::Boolean);
    EXPECT_EQ(rs.GetFieldType(1), CADORecordset::ColumnType::DateTime);
    EXPECT_EQ(rs.GetFieldType(2), CADORecordset::ColumnType::Text);
}

TEST(RecipeBoxDb, TextComparesWithoutLetterCaseAndDefaultsFillPartialInserts)
{
    CScratchBox scratch;
    CRecipeDB& box = scratch.box;
    // The shortest insert other parts of the program make.
    ASSERT_EQ(box.Execute("INSERT INTO Recipes (RecipeID, Title) VALUES (?, ?)", {1, "Apple Pie"}), 1);
    // The query asks for no case folding itself, so a plain = has to match "Apple Pie" with "APPLE
    // PIE".
    EXPECT_EQ(box.GetScalarInt("SELECT count(*) FROM Recipes WHERE Title = ?", {"APPLE PIE"}), 1);
    // A null would read as -1 here, so 0 shows that the default was really stored.
    EXPECT_EQ(box.GetScalarInt("SELECT Marked FROM Recipes WHERE RecipeID = 1"), 0);
    EXPECT_DOUBLE_EQ(box.GetScalarDouble("SELECT ScaleMultiple FROM Recipes WHERE RecipeID = 1"), 1.0);
    EXPECT_EQ(box.CountRecipes(), 1);
}

TEST(RecipeBoxDb, CreatingABoxWhereAFileExistsFailsAndLeavesTheFile)
{
    CTempDir dir;
    const wxString path = dir.Write("taken.crb", "not a box");
    wxString error;
    EXPECT_FALSE(panlark::CreateRecipeBoxFile(path, &error));
    EXPECT_TRUE(error.Contains("already exists")) << error;
    EXPECT_EQ(panlark::test::ReadBytes(path), "not a box");
}

TEST(RecipeBoxDb, ABoxWithoutVersionTableGetsVersion1ThenTheUpgradeAndASecondOpenChangesNothing)
{
    CScratchBox scratch;
    // Execute's 1 means success, not a number of rows: dropping a table gives it too.
    ASSERT_EQ(scratch.box.Execute("DROP TABLE DBVersionInfo"), 1);

    // Reading the version is what recreates the table, with one row of 1.0, so this call has to
    // come before the row count and the upgrade.
    EXPECT_DOUBLE_EQ(scratch.box.GetDBVersion(), 1.0);
    EXPECT_EQ(VersionRows(scratch.box), 1);
    // The upgrade returns 0 both when it raises the version and, further down, when there is
    // nothing to do. Only the version read afterwards tells the two apart.
    EXPECT_EQ(panlark::UpgradeIngredientColumns(scratch.box), 0);
    EXPECT_DOUBLE_EQ(scratch.box.GetDBVersion(), 1.1);
    scratch.box.Close();

    const std::string before = panlark::test::ReadBytes(scratch.path);
    ASSERT_TRUE(scratch.box.Open(scratch.box.GetConnectionString()));
    EXPECT_EQ(panlark::UpgradeIngredientColumns(scratch.box), 0);
    EXPECT_DOUBLE_EQ(scratch.box.GetDBVersion(), 1.1);
    EXPECT_EQ(VersionRows(scratch.box), 1);
    scratch.box.Close();
    EXPECT_EQ(panlark::test::ReadBytes(scratch.path), before) << "the second open wrote to the box";
}

TEST(RecipeBoxDb, OnlyVersionsUpTo10AreUpgraded)
{
    struct Case
    {
        const char* stored; // SQL value for the version row; nullptr = the table has no row
        double after;
    };
    // The limit is 1.0 itself: 0.5 and 1.0 become 1.1, while 1.05 is left alone although it is
    // below 1.1.
    const Case cases[] = {
        {"1.0", 1.1},
        {"1", 1.1},
        {"0.5", 1.1},
        {"1.05", 1.05},
        {"1.1", 1.1},
        {"2.0", 2.0},
        // A version table without its row reads -1.0; the upgrade stores the row it lacked.
        {nullptr, 1.1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.stored ? c.stored : "no row");
        CScratchBox scratch;
        ASSERT_EQ(scratch.box.Execute("DELETE FROM DBVersionInfo"), 1);
        // The value is pasted into the statement as written, so "1" arrives as an integer literal
        // and "1.0" as a real one; both must be upgraded.
        if (c.stored)
            ASSERT_EQ(scratch.box.Execute(wxString("INSERT INTO DBVersionInfo VALUES (") + c.stored + ")"),
                      1);
        else
            EXPECT_DOUBLE_EQ(scratch.box.GetDBVersion(), -1.0);
        panlark::UpgradeIngredientColumns(scratch.box);
        EXPECT_DOUBLE_EQ(scratch.box.GetDBVersion(), c.after);
        EXPECT_EQ(VersionRows(scratch.box), 1);
    }
}

TEST(RecipeBoxDb, TheVersionIsStoredWithThreeDecimals)
{
    CScratchBox scratch;
    // The value is rounded, not cut off: 1.23456 becomes 1.235 rather than 1.234.
    EXPECT_EQ(scratch.box.SetDBVersion(1.23456), 1);
    EXPECT_DOUBLE_EQ(scratch.box.GetDBVersion(), 1.235);
}

TEST(RecipeBoxDb, ExecuteOnAClosedBoxFailsAndAnSqlErrorFails)
{
    CScratchBox scratch;
    CRecipeDB& box = scratch.box;
    EXPECT_EQ(box.Execute("INSERT INTO Recipes (RecipeID) VALUES (1)"), 1);
    EXPECT_EQ(box.Execute("INSERT INTO Nowhere (RecipeID) VALUES (2)"), -1);
    EXPECT_TRUE(box.GetLastErrorText().StartsWith("Query = INSERT INTO Nowhere")) << box.GetLastErrorText();

    box.Close();
    // On a closed box each call reports -1 instead of a result. The checks after reopening show
    // that neither recipe 3 nor version 2.0 was stored.
    EXPECT_EQ(box.Execute("INSERT INTO Recipes (RecipeID) VALUES (3)"), -1);
    EXPECT_EQ(box.SetDBVersion(2.0), -1);
    EXPECT_EQ(box.CountRecipes(), -1);
    EXPECT_DOUBLE_EQ(box.GetDBVersion(), -1.0);
    ASSERT_TRUE(box.Open(box.GetConnectionString()));
    EXPECT_EQ(box.CountRecipes(), 1) << "nothing ran while the box was closed";
    EXPECT_DOUBLE_EQ(box.GetDBVersion(), 1.1);
}

TEST(RecipeBoxDb, SingleValuesGiveTheirDefaultsForNoRowNullAndFailure)
{
    CScratchBox scratch;
    CRecipeDB& box = scratch.box;
    // This is the only row, so the queries below without a WHERE read it. The nulls are written
    // out so that no column default can take their place.
    ASSERT_EQ(box.Execute("INSERT INTO Recipes (RecipeID, Title, YieldNumber) VALUES (5, NULL, NULL)"), 1);

    // count() always yields a row, so this 0 is a real result; the next three give -1 for a null,
    // for no row and for a failed query. A caller cannot tell these apart by the value.
    EXPECT_EQ(box.GetScalarInt("SELECT count(RecipeID) FROM Recipes WHERE RecipeID > 5"), 0);
    EXPECT_EQ(box.GetScalarInt("SELECT YieldNumber FROM Recipes"), -1);
    EXPECT_EQ(box.GetScalarInt("SELECT RecipeID FROM Recipes WHERE RecipeID = 99"), -1);
    EXPECT_EQ(box.GetScalarInt("SELECT nonsense FROM Recipes"), -1);
    EXPECT_DOUBLE_EQ(box.GetScalarDouble("SELECT YieldNumber FROM Recipes WHERE RecipeID = 99"), -1.0);
    EXPECT_DOUBLE_EQ(box.GetScalarDouble("SELECT YieldNumber FROM Recipes"), -1.0);
    EXPECT_EQ(box.GetScalarString("SELECT Title FROM Recipes"), "");
    EXPECT_EQ(box.GetScalarString("SELECT Title FROM Recipes WHERE RecipeID = 99"), "");
    EXPECT_EQ(box.GetScalarString("SELECT RecipeID FROM Recipes"), "5");
}

TEST(RecipeBoxDb, TextWithQuotesIsStoredAndReadBackUnchanged)
{
    CScratchBox scratch;
    // Pasted into the SQL, the quote after "Mom" would end the literal. Bound to the ? it is plain
    // data, both when stored and when searched for.
    const wxString title = "Mom's \"best\" pie; DROP TABLE Recipes; -- ''";
    ASSERT_EQ(scratch.box.Execute("INSERT INTO Recipes (RecipeID, Title) VALUES (1, ?)", {title}), 1);
    EXPECT_EQ(scratch.box.GetScalarString("SELECT Title FROM Recipes WHERE Title = ?", {title}), title);
    EXPECT_EQ(scratch.box.CountRecipes(), 1);
}

TEST(RecipeBoxDb, TheConnectionStringNamesOnlyTheFile)
{
    CScratchBox scratch;
    EXPECT_EQ(scratch.box.GetConnectionString(), "Data Source=" + scratch.path);
    EXPECT_EQ(scratch.box.GetDatabasePath(), scratch.path);
}

TEST(RecipeBoxDb, ThePicturesFolderLiesBesideTheBoxFile)
{
    CRecipeDB box;
    const wxString sep = wxFileName::GetPathSeparator();
    // The box is never opened: the folder is worked out from the path alone, by replacing the file
    // name with "Pictures". A bare file name gives a relative folder with no separator in front.
    box.SetDatabasePath(sep + "home" + sep + "cook" + sep + "Rbox" + sep + "standard" + sep + "standard.crb");
    EXPECT_EQ(box.GetPicturesFolder(),
              sep + "home" + sep + "cook" + sep + "Rbox" + sep + "standard" + sep + "Pictures");
    box.SetDatabasePath("standard.crb");
    EXPECT_EQ(box.GetPicturesFolder(), "Pictures");
}

} // namespace recipe_box_db_test
