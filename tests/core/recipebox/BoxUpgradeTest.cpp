/*
 * Checks that a box and a support database in the generation 0 layout are upgraded when opened,
 * and that the resulting files can be read and written by a stock sqlite3 shell. The old files are
 * built by hand with plain SQL, and the answers they give before the upgrade become the yardstick
 * for the same questions afterwards. The new layout keeps folded copies of texts in key columns
 * such as TitleKey, which take over from the FOLDCASE collation. Rows changed by the shell are
 * folded and indexed when the program next opens the file, so the tests reopen it before they
 * look. The shell tests need a sqlite3 program that can be started by name.
 */
#include "core/boxes/RecipeBoxCommands.h"
#include "core/db/CaseFolding.h"
#include "core/recipebox/BoxRows.h"
#include "core/recipebox/BoxSchema.h"
#include "core/recipebox/BoxTestSupport.h"
#include "core/recipebox/SearchIndex.h"
#include "core/recipebox/TableDef.h"
#include "core/support/SupportSchema.h"

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/utils.h>

namespace box_upgrade_test
{

namespace
{

using namespace panlark;
using namespace panlark::test;

// The tables of a layout without their keys and indexes: what generation 0 made of them.
void CreateBareTables(CADODatabase& db, std::span<const CTableDef> tables)
{
    for (const CTableDef& table : tables)
    {
        // Only the name and columns are carried over; the other members keep their defaults, which
        // is how keys and indexes drop out.
        const CTableDef bare{table.name, table.columns};
        ASSERT_TRUE(CreateTables(db, std::span<const CTableDef>(&bare, 1))) << db.GetLastErrorText();
    }
}

// Execute is expected to give 1 for a CREATE INDEX and for an INSERT of seven rows alike, so 1
// here means success and is not a row count.
void Exec(CADODatabase& db, const wxString& sql)
{
    ASSERT_EQ(db.Execute(sql), 1) << db.GetLastErrorText();
}

// A box as generation 0 laid it out: its indexes ordered by the program's collation and its word
// index kept by triggers that call the program's fold function, so that no other tool can read it.
void MakeGenerationZeroBox(const wxString& path)
{
    CADODatabase old;
    ASSERT_TRUE(old.Create(path));
    CreateBareTables(old, kRecipeBoxTables);
    // The collation is registered by the program, so a tool without it cannot use this index.
    Exec(old, "CREATE INDEX Recipes_Title ON Recipes (Title COLLATE FOLDCASE, RecipeID, Color, Marked, "
              "TasteRating)");
    Exec(old, "CREATE INDEX Recipes_Cuisine ON Recipes (Cuisine COLLATE FOLDCASE)");
    // The tokenizer compares case exactly, so texts have to be folded before they go in. The
    // trigger below does that with foldcase.
    Exec(old,
         "CREATE VIRTUAL TABLE RecipeWords USING fts5(Title, Tags, Instructions, Cuisine, MainIngredient, "
         "IngredientNames, IngredientsText, tokenize = 'trigram case_sensitive 1')");
    // Holds the ids of recipes whose words still have to be indexed.
    Exec(old, "CREATE TABLE RecipeWordsPending (RecipeID INTEGER PRIMARY KEY)");
    // Works as a switch: a row in it means a bulk load is running. It stays empty here, so the
    // recipe trigger fires for the inserts below.
    Exec(old, "CREATE TABLE RecipeWordsBulk (Active INTEGER)");
    Exec(old,
         "CREATE TRIGGER RecipeWords_RecipeInsert AFTER INSERT ON Recipes WHEN NOT EXISTS (SELECT 1 FROM "
         "RecipeWordsBulk) BEGIN INSERT INTO RecipeWords (rowid, Title, Instructions, Cuisine) VALUES "
         "(NEW.RecipeID, foldcase(NEW.Title), foldcase(NEW.Instructions), foldcase(NEW.Cuisine)); END");
    // Fires only during a bulk load, so the ingredient lines added below reach neither the old
    // word index nor the pending table.
    Exec(old,
         "CREATE TRIGGER RecipeWords_LineInsertPending AFTER INSERT ON IngredientLines WHEN EXISTS (SELECT 1 "
         "FROM RecipeWordsBulk) BEGIN INSERT OR IGNORE INTO RecipeWordsPending VALUES (NEW.RecipeID); END");
    Exec(old, "INSERT INTO DBVersionInfo (DBVersion) VALUES (1.1)");
    // The rows cover the hard cases for sorting and folding: accented capitals and small letters,
    // two titles that differ only in case (2 and 7), a null title, and null, empty and mixed-case
    // cuisines.
    Exec(old, "INSERT INTO Recipes (RecipeID, Title, Instructions, Cuisine) VALUES "
              L"(1, 'Éclair', 'Pipe the choux.', 'French'), (2, 'apple pie', 'Bake.', 'american'), "
              L"(3, 'ÉCLAIR aux fraises', 'Pipe, then fill.', 'FRENCH'), (4, 'Banana Bread', NULL, NULL), "
              L"(5, 'Äpfel im Schlafrock', 'Wrap the apples.', 'German'), (6, NULL, 'Untitled.', ''), "
              "(7, 'apple Pie', 'Bake longer.', 'American')");
    Exec(old, "INSERT INTO IngredientLines (IngredientLinesID, RecipeID, Name) VALUES "
              L"(1, 1, 'Crème pâtissière'), (2, 4, 'Ripe bananas'), (3, 5, 'Blätterteig')");
}

// The recipes holding the text, read from their rows, in id order.
std::vector<int> Scanned(CRecipeDB& box, const wxString& text)
{
    // ContainsCondition fills these along with the condition, so it has to run before the query
    // that binds them.
    CDbParams params;
    const wxString condition = ContainsCondition(text, kAllSearchFields, false, params);
    return Ids(box, "SELECT RecipeID FROM Recipes WHERE " + condition + " ORDER BY RecipeID", params);
}

// Asks the same question through the word index. For each word it must give the recipes that
// Scanned finds; a difference means the index is out of step with the rows.
std::vector<int> Searched(CRecipeDB& box, const wxString& text)
{
    CDbParams params;
    const wxString condition = ContainsCondition(text, kAllSearchFields, true, params);
    return Ids(box, "SELECT RecipeID FROM Recipes WHERE " + condition + " ORDER BY RecipeID", params);
}

// The case often differs from the stored text, and the words reach different fields: "pipe" is
// found in instructions, "french" in cuisines, while "crème" and "blätter" occur in ingredient
// names alone.
const wxString kWords[] = {L"éclair", "APPLE", L"crème", "banana", L"Äpfel", L"blätter", "pipe", "french"};

TEST(BoxUpgrade, AnOlderBoxIsUpgradedOnceKeepingItsRecipesOrderAndSearches)
{
    CTempDir dir;
    const wxString path = dir.File("old.crb");
    MakeGenerationZeroBox(path);
    std::vector<int> titleOrder, cuisineFrench;
    std::map<wxString, std::vector<int>> found;
    {
        CRecipeDB old;
        old.SetDatabasePath(path);
        ASSERT_TRUE(old.Open(old.GetConnectionString()));
        // The tie-break by RecipeID keeps 2 and 7, whose titles fold alike, in a fixed order.
        titleOrder = Ids(old, "SELECT RecipeID FROM Recipes ORDER BY Title COLLATE FOLDCASE, RecipeID");
        cuisineFrench = Ids(old, "SELECT RecipeID FROM Recipes WHERE Cuisine = 'french' COLLATE FOLDCASE");
        for (const wxString& word : kWords)
            found[word] = Scanned(old, word);
    }
    // Folded texts order by their code points: the accented letters come after z.
    ASSERT_EQ(titleOrder, (std::vector<int>{6, 2, 7, 4, 5, 1, 3}));

    CRecipeDB box;
    // The upgrade happens inside this call. The block above has ended by now, so the old
    // connection is out of scope.
    ASSERT_TRUE(OpenRecipeBoxFile(box, path)) << box.GetLastErrorText();
    box.TakeAsWhole();
    EXPECT_EQ(SchemaGeneration(box), kBoxSchemaGeneration);
    EXPECT_DOUBLE_EQ(box.GetDBVersion(), 1.1);
    EXPECT_EQ(box.CountRecipes(), 7);
    // Sorting by the stored key, with no collation named, must repeat the order taken before the
    // upgrade.
    EXPECT_EQ(Ids(box, "SELECT RecipeID FROM Recipes ORDER BY TitleKey, RecipeID"), titleOrder);
    EXPECT_EQ(
        Ids(box, "SELECT RecipeID FROM Recipes WHERE CuisineKey = foldcase('FRENCH') ORDER BY RecipeID"),
        cuisineFrench);
    // Both ways of searching are held against the scan of the old file, so a fault in the rebuilt
    // index and one in the converted rows can be told apart.
    for (const wxString& word : kWords)
    {
        EXPECT_EQ(Searched(box, word), found[word]) << word;
        EXPECT_EQ(Scanned(box, word), found[word]) << word;
    }
    // Nothing of the layout needs the program any more, and the list's orders use their indexes.
    EXPECT_EQ(box.GetScalarInt("SELECT count(*) FROM sqlite_master WHERE instr(upper(sql), 'FOLDCASE') > 0"),
              0);
    EXPECT_EQ(box.GetScalarInt("SELECT count(*) FROM sqlite_master WHERE name = 'RecipeWordsBulk'"), 0);
    CADORecordset plan(&box);
    wxString detail;
    ASSERT_TRUE(plan.Open("EXPLAIN QUERY PLAN SELECT RecipeID FROM Recipes ORDER BY TitleKey"));
    // Column 3 of SQLite's query plan output is its readable detail. A covering index means the
    // order is read straight from Recipes_Title, without touching the table.
    plan.GetFieldValue(3, detail);
    EXPECT_EQ(detail, "SCAN Recipes USING COVERING INDEX Recipes_Title");
    plan.Close();

    // The file as it was is kept beside the box, once.
    const wxString copy = path + ".gen0.bak";
    ASSERT_TRUE(wxFileName::FileExists(copy));
    {
        // Opened as a plain database, so that looking at the copy does not upgrade it.
        CADODatabase kept;
        ASSERT_TRUE(kept.Open(CADODatabase::ConnectionStringFor(copy)));
        EXPECT_EQ(SchemaGeneration(kept), 0);
        EXPECT_EQ(kept.QueryInteger("SELECT count(*) FROM Recipes", {}, -1), 7);
    }
    box.Close();
    // A second opening finds the current generation and has nothing to convert, so no further copy
    // may appear under the numbered name.
    ASSERT_TRUE(OpenRecipeBoxFile(box, path));
    box.TakeAsWhole();
    EXPECT_FALSE(wxFileName::FileExists(path + ".gen0-2.bak"));
    EXPECT_EQ(Ids(box, "SELECT RecipeID FROM Recipes ORDER BY TitleKey, RecipeID"), titleOrder);
}

// Here the upgrade is done by OpenSupportDatabase, and KeywordKey takes the part that TitleKey has
// in a box.
TEST(BoxUpgrade, AnOlderSupportDatabaseIsUpgradedLikewise)
{
    CTempDir dir;
    const wxString path = dir.File("support.csy");
    {
        CADODatabase old;
        ASSERT_TRUE(old.Create(path));
        CreateBareTables(old, kSupportTables);
        Exec(old, "CREATE INDEX IngredientMasterTable_Keyword ON IngredientMasterTable (KeywordText COLLATE "
                  "FOLDCASE)");
        Exec(old, L"INSERT INTO IngredientMasterTable (ID, KeywordText, NutrientID) VALUES (1, 'Crème "
                  L"fraîche', 7), "
                  "(2, 'flour', 8)");
    }
    CSupportDB support;
    ASSERT_TRUE(support.OpenSupportDatabase(path)) << support.GetLastErrorText();
    EXPECT_EQ(SchemaGeneration(support), kSupportSchemaGeneration);
    EXPECT_TRUE(wxFileName::FileExists(path + ".gen0.bak"));
    // The stored text is "Crème fraîche"; it is found from capitals because both sides of the
    // comparison are folded.
    EXPECT_EQ(support.QueryInteger("SELECT ID FROM IngredientMasterTable WHERE KeywordKey = foldcase(?)",
                                   {wxString(L"CRÈME FRAÎCHE")}, -1),
              1);
    // A keyword written now is keyed at once.
    Exec(support, L"INSERT INTO IngredientMasterTable (ID, KeywordText) VALUES (3, 'ÖL')");
    // Changing a keyword must replace its key as well, or the row would still be found under
    // "flour".
    Exec(support, "UPDATE IngredientMasterTable SET KeywordText = 'Weizenmehl' WHERE ID = 2");
    EXPECT_EQ(support.QueryInteger(L"SELECT ID FROM IngredientMasterTable WHERE KeywordKey = foldcase('öl')",
                                   {}, -1),
              3);
    // Compared with a plain literal: the key is simply the folded text.
    EXPECT_EQ(
        support.QueryInteger("SELECT ID FROM IngredientMasterTable WHERE KeywordKey = 'weizenmehl'", {}, -1),
        2);
    EXPECT_EQ(support.QueryInteger(
                  "SELECT count(*) FROM sqlite_master WHERE instr(upper(sql), 'FOLDCASE') > 0", {}, -1),
              0);
}

// Runs a stock sqlite3 shell (none of the program's functions or collations) on a file; its exit
// code, and what it printed in `output`.
int Shell(const wxString& path, const wxString& sql, wxString& output)
{
    // The statements go in a file of their own beside the database, read by the shell's .read.
    const wxString script = path + ".sql";
    {
        // The inner block closes the file before the shell is started to read it.
        wxFile file(script, wxFile::write);
        // Written as UTF-8 explicitly, so that accented letters in the statements survive whatever
        // the locale is.
        file.Write(sql + "\n", wxConvUTF8);
    }
    wxArrayString out, errors;
    // With -bail the shell stops at the first failing statement and exits with a non-zero code.
    // The synchronous run waits for that code, and wxExecute gives -1 when the program can't be
    // started.
    const long code = wxExecute("sqlite3 -bail " + path + " \".read " + script + "\"", out, errors,
                                wxEXEC_SYNC | wxEXEC_NODISABLE);
    wxRemoveFile(script);
    // Error text goes after the normal output, so a caller that counts lines notices it too.
    output = wxJoin(out, '\n') + (errors.empty() ? "" : "\n" + wxJoin(errors, '\n'));
    return static_cast<int>(code);
}

// Every table's rows counted and the file checked, in one run of the shell.
void ExpectReadableByAnyTool(CADODatabase& db, const wxString& path)
{
    // Prints the single line "ok" when it finds no fault; a damaged file gives other lines.
    wxString sql = "PRAGMA integrity_check;";
    CADORecordset rs(&db);
    // The names come from the file itself, so virtual tables and the tables behind them are
    // covered without a list to maintain.
    ASSERT_TRUE(rs.Open("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
    int tables = 0;
    for (; !rs.IsEof(); rs.MoveNext(), ++tables)
    {
        wxString name;
        rs.GetFieldValue(0, name);
        sql += " SELECT count(*) FROM \"" + name + "\";";
    }
    // Ends the read before another process opens the file.
    rs.Close();
    wxString output;
    EXPECT_EQ(Shell(path, sql, output), 0) << output;
    wxArrayString lines = wxSplit(output, '\n');
    // One line for the check and one for each table: a file with 12 tables must print 13. Fewer or
    // more means a statement failed or reported something extra.
    ASSERT_EQ(static_cast<int>(lines.size()), tables + 1) << output;
    EXPECT_EQ(lines[0], "ok");
}

// Runs the shell against files the program made, then lets it change them. The shell knows neither
// foldcase nor the collation, so its writes can succeed only if no trigger or index calls on them.
TEST(BoxUpgrade, AStockSqliteShellReadsTheFilesAndItsWritesKeepKeysAndWordIndex)
{
    CScratchBox scratch;
    CRecipeDB& box = scratch.box;
    AddRecipe(box, {1, "Zwiebelkuchen"});
    AddRecipe(box, {2, "Apple Pie"});
    AddRecipe(box, {3, L"Moules marinières"});
    AddLine(box, 10, 1, "Onions");
    AddLine(box, 11, 2, "Bramley apples");
    AddLine(box, 12, 2, "Shortcrust");
    // The box is still open in the program here, so the shell reads beside a live connection.
    ExpectReadableByAnyTool(scratch.box, scratch.path);

    CScratchSupport support;
    Exec(support.support, L"INSERT INTO IngredientMasterTable (ID, KeywordText) VALUES (1, 'Crème')");
    ExpectReadableByAnyTool(support.support, support.path);
    wxString output;
    // Exit code 0 shows that changing a keyed text works without the program; the new key is
    // checked once the database is reopened at the end.
    EXPECT_EQ(
        Shell(support.path, L"UPDATE IngredientMasterTable SET KeywordText = 'ÉPICES' WHERE ID = 1;", output),
        0)
        << output;

    // The shell's writes work; the program folds and indexes what they changed when it opens the box.
    ASSERT_EQ(Shell(scratch.path,
                    L"UPDATE Recipes SET Title = 'Échalote Tarte' WHERE RecipeID = 2; "
                    "DELETE FROM IngredientLines WHERE IngredientLinesID = 12;",
                    output),
              0)
        << output;
    ASSERT_TRUE(OpenRecipeBoxFile(box, scratch.path)) << box.GetLastErrorText();
    box.TakeAsWhole();
    // "échalote tarte" sorts behind "zwiebelkuchen", as é has a higher code point than z. With a
    // stale key, the former "apple pie" would put recipe 2 first.
    EXPECT_EQ(Ids(box, "SELECT RecipeID FROM Recipes ORDER BY TitleKey, RecipeID"),
              (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(Ids(box, L"SELECT RecipeID FROM Recipes WHERE TitleKey = foldcase('échalote TARTE')"),
              (std::vector<int>{2}));
    EXPECT_EQ(Searched(box, L"ÉCHALOTE"), (std::vector<int>{2}));
    // The former title must be gone from the index, while "bramley" below, from a line the shell
    // left alone, must still be found.
    EXPECT_EQ(Searched(box, "apple pie"), (std::vector<int>{}));
    EXPECT_EQ(Searched(box, "bramley"), (std::vector<int>{2}));
    EXPECT_EQ(Searched(box, "shortcrust"), (std::vector<int>{}));
    // An FTS5 command written as an insert: it adds no row but compares the index with its
    // content, and fails if they disagree.
    EXPECT_EQ(box.Execute("INSERT INTO RecipeWords (RecipeWords) VALUES ('integrity-check')"), 1)
        << box.GetLastErrorText();

    // A second object opens the file, and that opening has to fold the keyword the shell wrote as
    // "ÉPICES".
    CSupportDB reopened;
    ASSERT_TRUE(reopened.OpenSupportDatabase(support.path));
    EXPECT_EQ(reopened.QueryInteger(
                  L"SELECT ID FROM IngredientMasterTable WHERE KeywordKey = foldcase('épices')", {}, -1),
              1);
}

} // namespace

} // namespace box_upgrade_test
