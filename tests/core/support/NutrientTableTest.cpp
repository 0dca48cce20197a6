/*
 * Tests a support database's food table: listing foods for a combo, searching descriptions, and
 * reading and saving one food's record. Each test opens a scratch database, adds foods with
 * InsertFood, calls the support database and compares the returned code and the filled rows or
 * record. Databases without a TotalSugars column follow a longer path: the first record load shows
 * a notice and calls the SQL file runner, which applies an update file from the data folder. Those
 * tests therefore set the runner, and script the prompt, before they load anything.
 */
#include "core/support/SupportDB.h"

#include "core/boxes/DiagnosticsLog.h"
#include "core/boxes/SqlUpdateFile.h"
#include "core/db/ADORecordset.h"
#include "core/files/FileUtils.h"
#include "core/files/TextFiles.h"
#include "core/recipe/NutritionInfo.h"
#include "core/recipebox/BoxTestSupport.h"
#include "core/settings/ApplicationSettings.h"
#include "core/support/FillRowValues.h"
#include "core/support/NutrientTestSupport.h"
#include "core/support/SupportSchema.h"
#include "support/ScriptedPrompt.h"

#include "TestPaths.h"
#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <fstream>

#include <vector>

namespace nutrient_table_test
{

using panlark::CFillRows;
using panlark::test::CScratchSupport;
using panlark::test::CScriptedPrompt;
using panlark::test::CTempDir;
using panlark::test::InsertFood;
using panlark::test::Texts;

namespace
{

// Foods whose descriptions the search cases below pick from.
void InsertSearchFoods(CSupportDB& support)
{
    // The ids below 100000 get a five-digit NDB_NO from InsertFood (5062 becomes "05062"); the
    // foods from 100001 on are given "0" instead.
    InsertFood(support, 5062, "CHICKEN,BROILERS OR FRYERS,BREAST,MEAT ONLY,RAW");
    InsertFood(support, 5064, "Chicken breast tenders, breaded");
    InsertFood(support, 5100, "CHICKEN,LIVER,RAW");
    InsertFood(support, 13000, "BEEF,BRISKET,RAW");
    InsertFood(support, 13100, "BEEF,BREAST OF VEAL");
    InsertFood(support, 11370, "POTATOES,O'BRIEN,FRZ,UNPREP");
    InsertFood(support, 19335, "SUGARS,GRANULATED");
    InsertFood(support, 100001, "sugars,granulated", {}, "0"); // the same text in another case
    // This food and the next differ just in the percent sign. Read as a pattern, "50%" would find
    // both.
    InsertFood(support, 100002, "Yogurt 50% less fat", {}, "0");
    InsertFood(support, 100003, "Yogurt 50 less fat", {}, "0");
    // The underscore has a pair of the same kind: as a pattern, "oat_" would also match the "Oats"
    // of "Oatsbran".
    InsertFood(support, 100004, "Oat_bran", {}, "0");
    InsertFood(support, 100005, "Oatsbran", {}, "0");
}

// An open support database laid out as those of earlier days: no TotalSugars column.
struct COldSupport
{
    // The order of the members matters. The path is made from dir, and since members are destroyed
    // in reverse, support goes before the folder that holds its file.
    CTempDir dir;
    wxString path = dir.File("support.csy");
    CSupportDB support;

    // Creates a database of the present layout and then takes the column out. EXPECT is used
    // because the ASSERT macros return from the function, which a constructor does not allow.
    COldSupport()
    {
        wxString error;
        EXPECT_TRUE(panlark::CreateSupportDatabaseFile(path, &error)) << error;
        EXPECT_TRUE(support.OpenSupportDatabase(path)) << support.GetLastErrorText();
        EXPECT_EQ(support.Execute("ALTER TABLE Nutrients DROP COLUMN TotalSugars"), 1);
    }

    // Gives 1 when the table has the column and 0 when it has not, so a test can tell whether the
    // update added it.
    int SugarColumns()
    {
        return support.GetIntValue(
            "SELECT count(*) FROM pragma_table_info('Nutrients') WHERE name = 'TotalSugars'");
    }
};

} // namespace

// The foods go in with ids 2, 1, 3, so neither the order of insertion nor that of the ids gives
// the expected list. The result counts the rows added, 3, and not the 4 then in the list. A closed
// database gives -1.
TEST(NutrientTable, ComboListsEveryFoodByDescriptionAndAppends)
{
    CScratchSupport scratch;
    InsertFood(scratch.support, 2, "banana");
    InsertFood(scratch.support, 1, "Apple");
    InsertFood(scratch.support, 3, "cherry");
    CFillRows rows(1);
    rows[0].text = "already there";
    EXPECT_EQ(scratch.support.FillNutrientCombo(rows), 3);
    EXPECT_EQ(Texts(rows), (std::vector<wxString>{"already there", "Apple", "banana", "cherry"}));
    EXPECT_EQ(rows[1].id, 1);
    EXPECT_EQ(rows[3].id, 3);

    scratch.support.Close();
    EXPECT_EQ(scratch.support.FillNutrientCombo(rows), -1);
}

// A search runs two queries, one for foods with all the words and one for foods with at least one,
// and lists the second's finds after the first's, leaving out descriptions already listed.
TEST(NutrientTable, SearchListsFoodsWithEveryWordThenWithAnyWord)
{
    CScratchSupport scratch;
    InsertSearchFoods(scratch.support);
    // Descriptions sort without regard to case, a blank before a comma.
    const std::vector<wxString> chicken = {"Chicken breast tenders, breaded",
                                           "CHICKEN,BROILERS OR FRYERS,BREAST,MEAT ONLY,RAW",
                                           "CHICKEN,LIVER,RAW"};
    // The count is taken before repeats are dropped, so it can exceed the list. For "chicken
    // breast" two foods have both words and four have at least one: the count is 6, but four rows
    // are listed.
    struct Case
    {
        const char* text;
        std::vector<wxString> found;
        int count; // rows of both queries together
    };
    const std::vector<Case> cases = {
        // Both words first, in description order, then either word; none twice.
        {"chicken breast",
         {"Chicken breast tenders, breaded", "CHICKEN,BROILERS OR FRYERS,BREAST,MEAT ONLY,RAW",
          "BEEF,BREAST OF VEAL", "CHICKEN,LIVER,RAW"},
         6},
        // Runs of white space separate words; they make no empty word that would match everything.
        {"  chicken \t  breast ",
         {"Chicken breast tenders, breaded", "CHICKEN,BROILERS OR FRYERS,BREAST,MEAT ONLY,RAW",
          "BEEF,BREAST OF VEAL", "CHICKEN,LIVER,RAW"},
         6},
        {"CHICKEN", chicken, 6},
        {"o'brien", {"POTATOES,O'BRIEN,FRZ,UNPREP"}, 2},
        {"'", {"POTATOES,O'BRIEN,FRZ,UNPREP"}, 2},
        // The same description in two cases is listed once.
        {"granulated", {"SUGARS,GRANULATED"}, 4},
        // % and _ are themselves, not patterns.
        {"50%", {"Yogurt 50% less fat"}, 2},
        {"oat_", {"Oat_bran"}, 2},
        {"nothing like it", {}, 0},
    };
    // One database serves all the cases, since searching changes nothing in it. The trace names
    // the search text when a case fails.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        CFillRows rows(2); // a list that held entries before: emptied first
        EXPECT_EQ(scratch.support.SearchNutrients(rows, c.text), c.count);
        EXPECT_EQ(Texts(rows), c.found);
    }

    // A row carries the id of its food, so that a picked description can lead back to the record.
    // The single match is found by both queries, hence 2 for one row.
    CFillRows rows;
    EXPECT_EQ(scratch.support.SearchNutrients(rows, "breaded"), 2);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].id, 5064);
}

// Text of blanks alone holds no word to narrow the search, so both queries return all twelve
// foods: 12 + 12 = 24.
TEST(NutrientTable, EmptySearchListsEveryDescriptionOnce)
{
    CScratchSupport scratch;
    InsertSearchFoods(scratch.support);
    CFillRows rows;
    EXPECT_EQ(scratch.support.SearchNutrients(rows, "   "), 24);
    EXPECT_EQ(rows.size(), 11u); // twelve foods, one description in two cases
    EXPECT_EQ(rows.front().text, "BEEF,BREAST OF VEAL");

    // The rows still hold the eleven entries of the search before. A search on a closed database
    // fails with -1 but empties them all the same, so no stale finds stay on show.
    scratch.support.Close();
    EXPECT_EQ(scratch.support.SearchNutrients(rows, "beef"), -1);
    EXPECT_TRUE(rows.empty());
}

// The result -1 has two meanings here: the food exists but its value is null, as the sugars of
// 1002, or there is no such food, as 4242. A caller can't tell them apart by the number.
TEST(NutrientTable, SingleValueOrMinusOneWhenMissingOrUnknown)
{
    CScratchSupport scratch;
    InsertFood(scratch.support, 1001, "BUTTER,WITH SALT", {{"Energ_Kcal", 717}, {"TotalSugars", 0.06}});
    InsertFood(scratch.support, 1002, "BUTTER,WHIPPED,WITH SALT", {{"Energ_Kcal", 717}});
    EXPECT_EQ(scratch.support.GetNutrientValue("Energ_Kcal", 1001), 717.0);
    EXPECT_EQ(scratch.support.GetNutrientValue("TotalSugars", 1001), 0.06);
    EXPECT_EQ(scratch.support.GetNutrientValue("TotalSugars", 1002), -1.0);
    EXPECT_EQ(scratch.support.GetNutrientValue("Energ_Kcal", 4242), -1.0);
}

// Covers what a load fills, what it leaves alone and what it does with nulls, a missing food and a
// closed database, using one record throughout so that leftovers of an earlier load would show.
TEST(NutrientTable, LoadReadsTheWholeRow)
{
    CScratchSupport scratch;
    CSupportDB& support = scratch.support;
    // Every number column holds a value of its own: 1, 2, 3 ... in the table's order.
    std::vector<std::pair<const char*, double>> values;
    // Raised before use, so the first column gets 1. As no two columns share a value, a field
    // filled from the wrong column fails the comparison below.
    double n = 0;
    for (const CNutritionInfo::NutrientColumn& column : CNutritionInfo::NutrientColumns())
        values.emplace_back(column.name, ++n);
    InsertFood(support, 1001, "BUTTER,WITH SALT");
    for (const auto& [column, value] : values)
        ASSERT_EQ(support.Execute("UPDATE Nutrients SET " + wxString(column) + " = ? WHERE NutrientID = 1001",
                                  {value}),
                  1);
    // Without a WHERE this reaches every row, which is just food 1001 at this point. The jam is
    // added afterwards so that its weight descriptions stay null.
    ASSERT_EQ(support.Execute("UPDATE Nutrients SET GmWt_Desc1 = '1 cup', GmWt_Desc2 = '1 tbsp'"), 1);
    InsertFood(support, 100001, "Grandma's jam", {{"Energ_Kcal", 250}}, "0");

    CNutritionInfo record;
    // These two fields are given marks of their own beforehand, to show that a load does not touch
    // them.
    record.TotalGramWeight = 99;
    record.OtherCarbohydrate = 98;
    EXPECT_EQ(support.LoadNutrientRecord(1001, &record), 0);
    for (size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(record.*CNutritionInfo::NutrientColumns()[i].field, values[i].second) << values[i].first;
    EXPECT_EQ(record.Shrt_Desc, "BUTTER,WITH SALT");
    EXPECT_EQ(record.GmWt_Desc1, "1 cup");
    EXPECT_EQ(record.GmWt_Desc2, "1 tbsp");
    EXPECT_EQ(record.NutrientID, 1001);
    EXPECT_EQ(record.TotalGramWeight, 99); // not the row's
    EXPECT_EQ(record.OtherCarbohydrate, 98);

    // Unknown values stay unknown; the texts of the earlier row do not linger.
    EXPECT_EQ(support.LoadNutrientRecord(100001, &record), 0);
    EXPECT_EQ(record.Energ_Kcal, 250.0);
    EXPECT_EQ(record.TotalSugars, std::nullopt);
    EXPECT_EQ(record.Refuse_Pct, std::nullopt);
    EXPECT_EQ(record.GmWt_Desc1, "");
    EXPECT_EQ(record.NutrientID, 100001);

    // No such food: the record is left as it was.
    EXPECT_EQ(support.LoadNutrientRecord(7, &record), 0);
    EXPECT_EQ(record.NutrientID, 100001);
    EXPECT_EQ(record.Shrt_Desc, "Grandma's jam");

    support.Close();
    EXPECT_EQ(support.LoadNutrientRecord(1001, &record), -1);
    EXPECT_EQ(record.NutrientID, 100001);
}

// The id argument picks the row to write, whatever NutrientID the record holds. The second jam is
// there to show a write to the wrong row.
TEST(NutrientTable, SaveWritesTheRowOfTheIdGiven)
{
    CScratchSupport scratch;
    CSupportDB& support = scratch.support;
    InsertFood(support, 100001, "Grandma's jam", {{"Energ_Kcal", 250}, {"TotalSugars", 50}}, "0");
    InsertFood(support, 100002, "Other jam", {{"Energ_Kcal", 1}}, "0");

    CNutritionInfo record;
    ASSERT_EQ(support.LoadNutrientRecord(100001, &record), 0);
    record.NutrientID = 100002; // not the row written
    record.Shrt_Desc = "Grandma's \"best\" jam";
    record.Energ_Kcal = 240.5;
    // An emptied value has to be written as null. Were it skipped, the old 50 would still be read
    // back.
    record.TotalSugars.reset();
    record.Refuse_Pct = 12;
    record.GmWt_Desc1 = "1 tbsp";
    record.GmWt_1 = 20;
    EXPECT_EQ(support.SaveNutrientRecord(100001, &record), 0);

    CNutritionInfo reread;
    ASSERT_EQ(support.LoadNutrientRecord(100001, &reread), 0);
    EXPECT_EQ(reread.Shrt_Desc, "Grandma's \"best\" jam");
    EXPECT_EQ(reread.Energ_Kcal, 240.5);
    EXPECT_EQ(reread.TotalSugars, std::nullopt);
    EXPECT_EQ(reread.Refuse_Pct, 12.0);
    EXPECT_EQ(reread.GmWt_Desc1, "1 tbsp");
    EXPECT_EQ(reread.GmWt_1, 20.0);
    // The save leaves the food's NDB_NO alone; it is still the "0" it was inserted with.
    EXPECT_EQ(support.GetStringValue("SELECT NDB_NO FROM Nutrients WHERE NutrientID = 100001"), "0");
    EXPECT_EQ(support.GetNutrientValue("Energ_Kcal", 100002), 1.0);

    // No such food: nothing written, still 0.
    EXPECT_EQ(support.SaveNutrientRecord(100003, &record), 0);
    EXPECT_EQ(support.GetIntValue("SELECT count(*) FROM Nutrients"), 2);
}

TEST(NutrientTable, FailedSaveSaysSoAndKeepsTheRow)
{
    CScratchSupport scratch;
    CSupportDB& support = scratch.support;
    InsertFood(support, 100001, "Grandma's jam", {{"Energ_Kcal", 250}}, "0");
    // The trigger aborts each UPDATE of the table but leaves reading possible, so the load works
    // and just the save fails.
    ASSERT_EQ(support.Execute("CREATE TRIGGER refuse BEFORE UPDATE ON Nutrients BEGIN SELECT RAISE(ABORT, "
                              "'read only'); END"),
              1);
    CNutritionInfo record;
    ASSERT_EQ(support.LoadNutrientRecord(100001, &record), 0);
    record.Energ_Kcal = 1;
    EXPECT_EQ(support.SaveNutrientRecord(100001, &record), -1);
    EXPECT_EQ(support.GetNutrientValue("Energ_Kcal", 100001), 250.0);
}

TEST(NutrientTable, OlderSupportDatabaseGetsItsSugarsOnceAndOnlyOnce)
{
    // The foods are added without sugars, since the column does not exist yet. InsertFood turns id
    // 1001 into NDB_NO '01001', which is what the update lines look for; the jam's "0" matches
    // none of them.
    COldSupport old;
    InsertFood(old.support, 1001, "BUTTER,WITH SALT", {{"Energ_Kcal", 717}});
    InsertFood(old.support, 19335, "SUGARS,GRANULATED", {{"Energ_Kcal", 387}});
    InsertFood(old.support, 11370, "POTATOES,O'BRIEN,FRZ,UNPREP", {{"Energ_Kcal", 77}});
    InsertFood(old.support, 100001, "My own jam", {{"Energ_Kcal", 250}}, "0");
    // The update file in the data folder's Data folder, run as the program runs it.
    CApplicationSettings settings;
    settings.MyPanlarkRecipes = old.dir.PathText();
    // The folder must be there first, as opening a stream for writing creates a file but no
    // folder.
    ASSERT_TRUE(wxFileName::Mkdir(settings.GetDataFolder()));
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before the load reads it. Binary mode keeps the \r\n line ends as written.
    std::ofstream(panlark::ToFsPath(panlark::JoinPath(settings.GetDataFolder(), "SugarChanges.upd")),
                  std::ios::binary)
        << "ALTER TABLE Nutrients ADD COLUMN TotalSugars REAL\r\n"
           "UPDATE Nutrients SET TotalSugars = 0.06 WHERE NDB_NO = '01001'\r\n"
           "UPDATE Nutrients SET TotalSugars = 99.8 WHERE NDB_NO = '19335'\r\n";
    int runs = 0;
    // Takes the variables of this test by reference and counts its calls, so that the end of the
    // test can show the file ran a single time.
    old.support.SetSqlFileRunner(
        [&](const wxString& fileName)
        {
            ++runs;
            return panlark::RunSqlFile(settings, old.support, fileName);
        });

    CScriptedPrompt prompt;
    prompt.ExpectMessage(CUserPrompt::Answer::Ok,
                         "Note:  We have updated the Panlark nutrition database.  Please "
                         "wait a moment while we import sugar information.");
    CNutritionInfo record;
    // The row is read after the update has run: this same call already delivers 0.06 for a column
    // that was missing when it began.
    EXPECT_EQ(old.support.LoadNutrientRecord(1001, &record), 0);
    prompt.VerifyAllMet();
    EXPECT_EQ(record.TotalSugars, 0.06);
    EXPECT_EQ(record.Energ_Kcal, 717.0);
    EXPECT_EQ(old.SugarColumns(), 1);
    EXPECT_EQ(old.support.GetNutrientValue("TotalSugars", 19335), 99.8);
    EXPECT_EQ(old.support.GetNutrientValue("TotalSugars", 11370), -1.0);  // unknown stays unknown
    EXPECT_EQ(old.support.GetNutrientValue("TotalSugars", 100001), -1.0); // the user's own food

    // Later loads, also after opening the database again, find the column: no notice, no update.
    record.TotalSugars = 3;
    // The saved 3 differs from the file's 0.06, so a second run of the update would be seen in the
    // last load. Reopening the database rules out that the support object merely remembered the
    // first run.
    ASSERT_EQ(old.support.SaveNutrientRecord(1001, &record), 0);
    EXPECT_EQ(old.support.LoadNutrientRecord(19335, &record), 0);
    old.support.Close();
    ASSERT_TRUE(old.support.OpenSupportDatabase(old.path));
    EXPECT_EQ(old.support.LoadNutrientRecord(1001, &record), 0);
    EXPECT_EQ(record.TotalSugars, 3.0);
    EXPECT_EQ(old.SugarColumns(), 1);
    EXPECT_EQ(prompt.AllShown().size(), 1u);
    EXPECT_EQ(runs, 1);
}

// An older support database gets its sugars from the update file the program ships, every line
// of which runs, when a food's record is first read.
TEST(NutrientTable, OlderSupportDatabaseRunsTheShippedSugarChanges)
{
    // Works with the real file's own bytes, and takes the expected food and amount from it instead
    // of fixing them here.
    std::string shipped;
    ASSERT_TRUE(panlark::ReadWholeFileBytes(PANLARK_BINARY_DIR "/skeleton/Data/SugarChanges.upd", shipped));
    ASSERT_TRUE(shipped.starts_with("ALTER TABLE Nutrients ADD COLUMN TotalSugars REAL\r\n"));
    // Its first food, as the file gives it: "UPDATE Nutrients SET TotalSugars = 0.06 WHERE NDB_NO = '01001'".
    const size_t first = shipped.find("\r\n") + 2;
    const std::string update = shipped.substr(first, shipped.find("\r\n", first) - first);
    const size_t number = update.find("NDB_NO = '");
    ASSERT_NE(number, std::string::npos) << update;
    // The text searched for is 10 characters long, and 11 also takes off the closing quote. For
    // '01001' the rest of the line has 16 characters, leaving 5.
    const wxString ndbNo = update.substr(number + 10, update.size() - number - 11);
    // The first " = " is the one after TotalSugars, and stod stops at the blank behind the number,
    // giving 0.06 for the line above.
    const double sugars = std::stod(update.substr(update.find(" = ") + 3));

    COldSupport old;
    InsertFood(old.support, 1, "FLOUR", {{"Energ_Kcal", 364}}, ndbNo);
    CApplicationSettings settings;
    settings.MyPanlarkRecipes = old.dir.PathText();
    ASSERT_TRUE(wxFileName::Mkdir(settings.GetDataFolder()));
    std::ofstream(panlark::ToFsPath(panlark::JoinPath(settings.GetDataFolder(), "SugarChanges.upd")),
                  std::ios::binary)
        << shipped;
    old.support.SetSqlFileRunner([&](const wxString& fileName)
                                 { return panlark::RunSqlFile(settings, old.support, fileName); });

    CScriptedPrompt prompt;
    prompt.ExpectMessage(CUserPrompt::Answer::Ok, "Please wait a moment while we import sugar information.");
    CNutritionInfo record;
    ASSERT_EQ(old.support.LoadNutrientRecord(1, &record), 0);
    prompt.VerifyAllMet();
    EXPECT_EQ(record.TotalSugars, sugars);
    wxString log;
    // The first food's sugars show just that its own line ran. The log's count of skipped lines
    // speaks for the rest of the file.
    ASSERT_TRUE(panlark::ReadWholeFile(panlark::DiagnosticsLogPath(), log));
    EXPECT_TRUE(log.Contains("SugarChanges.upd: ")) << log;
    EXPECT_TRUE(log.Contains(", 0 skipped")) << "every line of the shipped file runs";
}

// With no file to run, the user sees the notice and then the failure to open it. The column is
// added even so, and the load still succeeds.
TEST(NutrientTable, WithoutTheUpdateFileTheSugarsColumnComesEmpty)
{
    COldSupport old;
    InsertFood(old.support, 1001, "BUTTER,WITH SALT", {{"Energ_Kcal", 717}});
    CApplicationSettings settings;
    settings.MyPanlarkRecipes = old.dir.PathText();
    old.support.SetSqlFileRunner([&](const wxString& fileName)
                                 { return panlark::RunSqlFile(settings, old.support, fileName); });

    CScriptedPrompt prompt;
    prompt.ExpectMessage(CUserPrompt::Answer::Ok, "import sugar information")
        .ExpectMessage(CUserPrompt::Answer::Ok,
                       "Failed to open " + panlark::JoinPath(settings.GetDataFolder(), "SugarChanges.upd"));
    CNutritionInfo record;
    EXPECT_EQ(old.support.LoadNutrientRecord(1001, &record), 0);
    EXPECT_EQ(record.TotalSugars, std::nullopt);
    EXPECT_EQ(record.Energ_Kcal, 717.0);
    EXPECT_EQ(old.SugarColumns(), 1);
    // Saving writes TotalSugars too, so it depends on the column being there. The count of two
    // messages shows that the save brought up no further one.
    record.TotalSugars = 1.5;
    EXPECT_EQ(old.support.SaveNutrientRecord(1001, &record), 0) << "foods are saved as before";
    EXPECT_EQ(prompt.AllShown().size(), 2u);
}

} // namespace nutrient_table_test
