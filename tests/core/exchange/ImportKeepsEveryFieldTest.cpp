// What a cook's file says arrives in the box: each row imports one small file of
// tests/fixtures/<format>/fields into a new box and reads the stored rows back.

#include "core/db/ADORecordset.h"
#include "core/exchange/ImportFixture.h"
#include "core/exchange/MasterCookReader.h"
#include "core/exchange/MasterCookXmlReader.h"
#include "core/exchange/MealMasterImport.h"

#include "support/RecordedProgress.h"

#include <gtest/gtest.h>

#include "TestPaths.h"
#include <functional>

namespace import_keeps_every_field_test
{

namespace
{

using panlark::test::CRecordedProgress;

// Every ingredient line of the box, in recipe and line order, as "name|preparation", a heading
// as "[name]".
const char* const kLines =
    "SELECT CASE WHEN bHeading THEN '[' || Name || ']' ELSE Name || '|' || ifnull(PrepNotes, '') END "
    "FROM IngredientLines ORDER BY RecipeID, LineOrder";

// One import check. The members are filled by position from the braced rows below, so their order
// matters; a row that stops after expected gets false for eliminateDuplicates.
struct Row
{
    // Goes to SCOPED_TRACE, so a failure names the rule that broke and not just the comparison
    // shared by all rows.
    const char* caption;
    const char* file; // under tests/fixtures/<format>/fields
    const char* query;
    const char* expected; // the query's rows, one a line, columns parted by "|"
    // When true, the box's duplicate removal runs between the import and the query. The rows that
    // set it expect a count of 2, the same two recipes that the row before them lists after the
    // import alone.
    bool eliminateDuplicates = false;
};

using Import = std::function<void(CRecipeDB& box, const wxString& path, CRecordedProgress& progress)>;

// Runs a table of rows through one import function per test. GoogleTest builds a new fixture
// object for each TEST_F, so the box counter starts from 0 in each of them.
class ImportKeepsEveryField : public panlark::test::ImportFixture
{
protected:
    // Each row gets a box of its own, so a recipe from one row cannot be refused as a copy in the
    // next, and the queries need no filter by file. A failed ASSERT returns from here and skips
    // the rows left; a wrong query result is only an EXPECT, so the next row still runs.
    void Check(const char* format, const Import& import, std::initializer_list<Row> rows)
    {
        for (const Row& row : rows)
        {
            SCOPED_TRACE(row.caption);
            // The counter is raised before use, giving Fields1, Fields2 and so on. Names cannot
            // come from the file, because two rows may import the same one, as the copies rows do.
            ASSERT_TRUE(OpenNewBox(wxString::Format("Fields%d", ++m_boxes)));
            CRecipeDB& box = context.RecipeBox();
            CRecordedProgress progress;
            import(box, wxString(PANLARK_SOURCE_DIR) + "/tests/fixtures/" + format + "/fields/" + row.file,
                   progress);
            if (row.eliminateDuplicates)
            {
                // The query still runs after this, so a recipe that vanished in spite of the 0
                // fails the row as well.
                ASSERT_EQ(box.EliminateDuplicateRecipes(), 0);
            }
            // The expected text is decoded as UTF-8 explicitly, so the comparison does not depend
            // on the locale of the machine.
            EXPECT_EQ(Rows(box, row.query), wxString::FromUTF8(row.expected));
        }
    }

    // Flattens a result into one string: two rows of two columns become "a|b\nc|d". The separators
    // are not escaped, so a value holding "|" or a line break looks like a boundary; keep that in
    // mind when choosing a query.
    static wxString Rows(CRecipeDB& box, const char* query)
    {
        CADORecordset rs(&box);
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and does not
        // compile in a function that returns a wxString.
        EXPECT_TRUE(rs.Open(query)) << rs.GetLastErrorText();
        wxString rows;
        for (; !rs.IsEof(); rs.MoveNext())
        {
            // The break goes before each later row, so the result has no trailing one that the
            // expected text would have to repeat.
            if (!rows.empty())
                rows += "\n";
            for (int column = 0; column < rs.GetFieldCount(); ++column)
            {
                wxString value;
                rs.GetFieldValue(column, value);
                rows += (column ? "|" : "") + value;
            }
        }
        return rows;
    }

    int m_boxes = 0;
};

// A recipe and its lines are compared as one row by joining the line names in a subquery on
// RecipeID: Toast, with no yield and two lines, reads "Toast||Bread slices,Butter". The ifnull
// around a column makes a null and an empty text compare alike.
TEST_F(ImportKeepsEveryField, MealMaster)
{
    // The lambda keeps this for the fixture's prompt, so it must not outlive the test. The summary
    // that the reader returns is dropped, since these rows judge only what reached the box.
    const Import import = [this](CRecipeDB& box, const wxString& path, CRecordedProgress& progress)
    { panlark::ImportMealMaster(box, path, progress, prompt); };
    // In the rows that use kLines, "Flour|" is a line without preparation, while
    // "Butter|softened,at room temperature" is a single line whose preparation itself holds a
    // comma.
    Check(
        "mealmaster", import,
        {
            {"without a yield line, the first ingredient stays an ingredient and the yield is empty",
             "no-yield-line.mmf",
             "SELECT Title, ifnull(YieldText, ''), (SELECT group_concat(Name, ',') FROM IngredientLines l "
             "WHERE l.RecipeID = r.RecipeID) FROM Recipes r ORDER BY RecipeID",
             "Plain Water Tea||Water,Tea bag\nToast||Bread slices,Butter"},
            {"a servings line gives the unit Servings", "servings-line.mmf",
             "SELECT YieldText, YieldUnit, printf('%g', YieldNumber) FROM Recipes", "6 Servings|Servings|6"},
            {"a right-hand column that begins with a continuation", "right-column-continuation.mmf", kLines,
             "Flour|\nSugar|\nButter|at room temperature\nVanilla|\nSalt|"},
            {"a continuation with nothing before it to continue is an ingredient of its own; a lone dash "
             "adds nothing",
             "orphan-continuation.mmf",
             "SELECT Title, Instructions, (SELECT group_concat(CASE WHEN bHeading THEN '[' || Name || ']' "
             "ELSE Name || '/' || ifnull(PrepNotes, '') END, ',') FROM IngredientLines l WHERE l.RecipeID = "
             "r.RecipeID) FROM Recipes r ORDER BY RecipeID",
             "Rice|Simmer the rice in the water.|[RECIPE BY],John Doe-/,Rice/,Water/\n"
             "Beans|Cook the beans.|soaked overnight/,Beans/"},
            {"names and preparations keep every character", "names-and-preparations.mmf", kLines,
             "Chiles, calif.|roast & peel\nButter|softened,at room temperature\nOnion|chopped (about 1 "
             "medium)\nSalt|to taste\nPepper, red|\nSugar|(divided)\nChicken|boned"},
            {"only a title all in capitals or all in small letters is title-cased", "titles.mmf",
             "SELECT Title FROM Recipes ORDER BY RecipeID",
             "BBQ Ribs McDonald's Style\nApple Pie\nBanana Bread"},
            {"a recipe that differs in a line is no copy; a true copy is refused", "copies.mmf",
             "SELECT group_concat(Name, ',') FROM IngredientLines GROUP BY RecipeID ORDER BY RecipeID",
             "Flour,Milk\nFlour,Buttermilk"},
            {"Eliminate Duplicates deletes no recipe the import kept", "copies.mmf",
             "SELECT count(*) FROM Recipes", "2", true},
        });
}

// The rules for names, titles and copies are the MealMaster ones, held here against this reader's
// own fixtures. The first row checks that one line yields two fields: 75 in TotalMinutes and "4
// Servings" as the yield.
TEST_F(ImportKeepsEveryField, MasterCookText)
{
    const Import import = [this](CRecipeDB& box, const wxString& path, CRecordedProgress& progress)
    { panlark::ImportMasterCookText(box, path, progress, prompt, panlark::CFillRows{}); };
    Check("mxp", import,
          {
              {"the preparation time on the serving-size line", "preparation-time.mxp",
               "SELECT TotalMinutes, YieldText FROM Recipes", "75|4 Servings"},
              {"names and preparations keep every character", "names-and-preparations.mxp", kLines,
               "chiles, calif.|roast & peel\nbutter|softened,at room temperature\nonion|chopped (about 1 "
               "medium)\npepper, red|"},
              {"only a title all in capitals or all in small letters is title-cased", "titles.mxp",
               "SELECT Title FROM Recipes ORDER BY RecipeID", "BBQ Ribs McDonald's Style\nApple Pie"},
              {"a recipe that differs in a line is no copy", "copies.mxp",
               "SELECT group_concat(Name, ',') FROM IngredientLines GROUP BY RecipeID ORDER BY RecipeID",
               "flour,milk\nflour,buttermilk"},
              {"Eliminate Duplicates deletes no recipe the import kept", "copies.mxp",
               "SELECT count(*) FROM Recipes", "2", true},
          });
}

// Notes part their lines with "\r\n", while a bare "\n" parts two rows of the result. So in "Wine:
// A dry red\nToast the bread.|" the second recipe begins after the bare break, and its notes are
// empty.
TEST_F(ImportKeepsEveryField, MasterCookXml)
{
    const Import import = [this](CRecipeDB& box, const wxString& path, CRecordedProgress& progress)
    { panlark::ImportMasterCookXmlFile(box, path, progress, prompt); };
    // In the yield row, "1 1/2 quarts" must be stored as the number 1.5, and %g prints a whole 2
    // without decimals. The third recipe has servings, so its number is 8 and the 2 liters move to
    // the notes. In the Braised Beef row the total time stays in the notes as 3:35 while
    // TotalMinutes is 20: the one must not overwrite the other.
    Check("mx2", import,
          {
              {"a yield without usable servings is the yield; beside servings it goes to the notes",
               "yield.mx2",
               "SELECT YieldText, YieldUnit, printf('%g', YieldNumber), ifnull(Notes, '') FROM Recipes ORDER "
               "BY RecipeID",
               "2 cups|cups|2|\n1 1/2 quarts|quarts|1.5|\n8 Servings|Servings|8|Yield: 2 liters"},
              {"the author stays beside the source", "author-and-source.mx2",
               "SELECT Source, ifnull(Notes, '') FROM Recipes ORDER BY RecipeID",
               "The Tea Room Cookbook|Recipe By: Jane Baker\nJane Baker|"},
              {"elements the record has no field for go to the notes under their labels", "more-elements.mx2",
               "SELECT Notes, TotalMinutes FROM Recipes WHERE Title = 'Braised Beef'",
               "Better the next day.\r\n\r\nDescription: A Sunday dinner.\r\nCopyright: Copyright 2026 the "
               "family\r\nTotal time: 3:35\r\nMarinating time: 12:00\r\nRating Taste: 9/10\r\nRating Effort: "
               "3/10\r\nWine: A dry red|20"},
              {"a time's label names the time once", "time-labels.mx2", "SELECT Notes FROM Recipes",
               "Freeze Time: 4:00\r\nCooking time: 0:25\r\nChilling time: 1:00\r\nOther time: 0:05"},
              {"an empty alternative source or element adds nothing", "more-elements.mx2",
               "SELECT Instructions, ifnull(Notes, '') FROM Recipes ORDER BY RecipeID",
               "Brown the beef, add the wine and braise.\r\n\r\nAdapted from an old card|Better the next "
               "day.\r\n\r\nDescription: A Sunday dinner.\r\nCopyright: Copyright 2026 the family\r\nTotal "
               "time: 3:35\r\nMarinating time: 12:00\r\nRating Taste: 9/10\r\nRating Effort: 3/10\r\nWine: A "
               "dry red\nToast the bread.|"},
              {"a recipe that differs in a line is no copy; a true copy is refused", "copies.mx2",
               "SELECT group_concat(Name, ',') FROM IngredientLines GROUP BY RecipeID ORDER BY RecipeID",
               "flour,milk\nflour,buttermilk"},
              {"Eliminate Duplicates deletes no recipe the import kept", "copies.mx2",
               "SELECT count(*) FROM Recipes", "2", true},
          });
}

} // namespace

} // namespace import_keeps_every_field_test
