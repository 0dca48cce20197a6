// Every import fixture, imported into a new box, stores exactly the rows of its expected dump
// (tests/fixtures/dumps): the guard that makes the import's speed work change nothing stored.
// After a deliberate change of what an import stores, write the dumps again with
// PANLARK_WRITE_DUMPS=1 and read their difference before committing them.

#include "core/db/ADORecordset.h"
#include "core/db/CaseFolding.h"
#include "core/db/DbValue.h"
#include "core/exchange/ImportCommands.h"
#include "core/exchange/ImportFixture.h"
#include "core/exchange/ImportProgress.h"
#include "core/exchange/MasterCookReader.h"
#include "core/exchange/MasterCookXmlReader.h"
#include "core/exchange/MealMasterImport.h"
#include "core/exchange/RecipeCollection.h"
#include "core/recipebox/SearchIndex.h"
#include "core/xml/Markup.h"

#include "support/RecordedProgress.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "TestPaths.h"
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace import_same_result_test
{

namespace
{

namespace fs = std::filesystem;

// Built from the source directory, so the tests find the fixtures from any working directory, and
// rewritten dumps land in the source tree.
const fs::path kFixtures = fs::path(PANLARK_SOURCE_DIR) / "tests" / "fixtures";
constexpr panlark::SearchField kTitleOnly[] = {panlark::SearchField::Title};

// Searches subfolders too, so the small files under fields are also dumped, and a new fixture
// needs a dump of its own. The extension is compared with its dot. Sorting matters because the
// order of a directory iteration is unspecified, and the box numbers and failures should come in
// the same order on each run.
std::vector<fs::path> FixturesOf(const char* folder, const char* extension)
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(kFixtures / folder))
        if (entry.is_regular_file() && entry.path().extension() == extension)
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

using panlark::test::CRecordedProgress;

std::string Utf8(const wxString& text)
{
    return text.utf8_string();
}

// Every row of every table of the box but the word index's own, in rowid order, each value as
// SQLite gives it as text with its type; a date of today (when the recipe was stored) as <today>.
// Then what the word index answers: the recipes it holds, whether each is found by its title,
// and the recipes left pending.
std::string DumpBox(CRecipeDB& box)
{
    // Reads through the SQLite handle and not a recordset, so that the stored type of each value
    // can be dumped with its text.
    sqlite3* db = box.Handle();
    std::ostringstream out;
    // Only a value equal to the whole date is replaced; a longer text that contains the date is
    // dumped as it stands.
    const std::string today = Utf8(panlark::FormatIsoDate(wxDateTime::Today()));
    std::vector<std::string> tables;
    {
        sqlite3_stmt* statement = nullptr;
        // The first pattern leaves out SQLite's internal tables. The second leaves out the word
        // index and also RecipeWordsPending, whose rows are only counted further down. Ordering by
        // name keeps the dump independent of the order in which the tables were created.
        sqlite3_prepare_v2(db,
                           "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' "
                           "AND name NOT LIKE 'RecipeWords%' ORDER BY name",
                           -1, &statement, nullptr);
        while (sqlite3_step(statement) == SQLITE_ROW)
            tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
    }
    for (const std::string& table : tables)
    {
        out << "[" << table << "]\n";
        sqlite3_stmt* statement = nullptr;
        // The names come from the box's own catalogue.
        const std::string select = "SELECT * FROM \"" + table + "\" ORDER BY rowid";
        EXPECT_EQ(sqlite3_prepare_v2(db, select.c_str(), -1, &statement, nullptr), SQLITE_OK) << table;
        while (sqlite3_step(statement) == SQLITE_ROW)
        {
            for (int column = 0; column < sqlite3_column_count(statement); ++column)
            {
                // Indexed by SQLite's type codes, which run from 1 for integer through float, text
                // and blob to 5 for null; the question mark fills the unused place 0. A yield of 6
                // stored as a float thus reads "f:6.0".
                static const char* const kTypes = "?iftbn";
                // The type must be read before the text, since sqlite3_column_text may convert the
                // value and leave its type undefined.
                const int type = sqlite3_column_type(statement, column);
                const char* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
                // A null gives no text pointer and becomes an empty string. The type letter still
                // tells the two apart: "n:" is a null and "t:" an empty text.
                std::string value = text ? text : "";
                if (value == today)
                    value = "<today>";
                out << (column ? "|" : "") << sqlite3_column_name(statement, column) << "=" << kTypes[type]
                    << ":" << value;
            }
            out << "\n";
        }
        sqlite3_finalize(statement);
    }

    out << "[word index]\n";
    CADORecordset rs(&box);
    // The titles are gathered first and the recordset is closed, so the searches below do not run
    // inside an open query.
    std::vector<std::pair<int, wxString>> recipes;
    if (rs.Open("SELECT RecipeID, Title FROM Recipes ORDER BY RecipeID"))
        for (; !rs.IsEof(); rs.MoveNext())
        {
            int id = 0;
            wxString title;
            rs.GetFieldValue(0, id);
            rs.GetFieldValue(1, title);
            recipes.emplace_back(id, title);
        }
    rs.Close();
    out << "indexed=" << Utf8(box.GetScalarString("SELECT group_concat(rowid, ',') FROM RecipeWords"))
        << "\n";
    out << "pending=" << box.GetScalarInt("SELECT count(*) FROM RecipeWordsPending") << "\n";
    for (const auto& [id, title] : recipes)
    {
        CDbParams params;
        // Asks through the condition builder of the search, so the dump covers what a title search
        // finds and not only which rows the index holds. Recipes that share the words of a title
        // may be listed together.
        const wxString condition = panlark::ContainsCondition(title, kTitleOnly, true, params);
        out << id << " by title: "
            << Utf8(box.GetScalarString("SELECT group_concat(RecipeID, ',') FROM Recipes WHERE " + condition,
                                        params))
            << "\n";
    }
    return out.str();
}

// Puts the count and messages at the head of the dump, so a changed refusal fails the comparison
// even where the stored rows are the same.
std::string Report(const std::vector<wxString>& messages, int imported)
{
    std::string text = "imported=" + std::to_string(imported) + "\n";
    for (const wxString& message : messages)
        text += "message: " + Utf8(message) + "\n";
    return text;
}

// Compares with the expected dump of the fixture, or writes it when asked to.
void CheckDump(const fs::path& fixture, const std::string& dump)
{
    // The fixture's path below the fixtures folder is kept, so equal names in different folders do
    // not collide: mxp/fields/titles.mxp has its dump at dumps/mxp/fields/titles.mxp.dump.
    const fs::path expectedFile =
        kFixtures / "dumps" / (fs::relative(fixture, kFixtures).generic_string() + ".dump");
    // The variable only has to exist; even a value of 0 turns writing on. Nothing is compared in
    // such a run, so it passes whatever the import stored.
    if (std::getenv("PANLARK_WRITE_DUMPS"))
    {
        fs::create_directories(expectedFile.parent_path());
        // Binary mode, here and when reading, keeps the "\r\n" inside stored notes from being
        // changed on Windows.
        std::ofstream(expectedFile, std::ios::binary) << dump;
        return;
    }
    std::ifstream in(expectedFile, std::ios::binary);
    // Leaves only this function; the caller's loop goes on, so one run names each fixture without
    // a dump.
    ASSERT_TRUE(in) << "no expected dump " << expectedFile;
    std::ostringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(dump, expected.str()) << fixture;
}

class ImportSameResult : public panlark::test::ImportFixture
{
protected:
    // A new empty box, open as the context's box.
    CRecipeDB& FreshBox(const fs::path& fixture)
    {
        // The reference stays the same from file to file; the box behind it is closed, pointed at
        // a new path and opened again. The caller must therefore finish its dump before asking for
        // the next box.
        CRecipeDB& box = context.RecipeBox();
        box.Close();
        const wxString path =
            MakeBox(wxString::FromUTF8(fixture.stem().string()) + std::to_string(++m_boxes));
        box.SetDatabasePath(path);
        box.GetConnectionString();
        EXPECT_TRUE(box.Open());
        return box;
    }

    // Keeps box names apart when fixtures in different folders share a stem, such as copies in mxp
    // and copies in mx2.
    int m_boxes = 0;
};

TEST_F(ImportSameResult, MealMasterFilesStoreTheExpectedRows)
{
    for (const fs::path& file : FixturesOf("mealmaster", ".mmf"))
    {
        SCOPED_TRACE(file.string());
        CRecipeDB& box = FreshBox(file);
        CRecordedProgress progress;
        const panlark::CImportSummary summary =
            panlark::ImportMealMaster(box, wxString::FromUTF8(file.string()), progress, prompt);
        // The summary gives the count here, so the dump also holds what the reader claims beside
        // what the box contains.
        CheckDump(file, Report(progress.messages, summary.imported) + DumpBox(box));
    }
}

TEST_F(ImportSameResult, MasterCookFilesStoreTheExpectedRows)
{
    for (const fs::path& file : FixturesOf("mxp", ".mxp"))
    {
        SCOPED_TRACE(file.string());
        CRecipeDB& box = FreshBox(file);
        CRecordedProgress progress;
        const panlark::CImportSummary summary = panlark::ImportMasterCookText(
            box, wxString::FromUTF8(file.string()), progress, prompt, panlark::CFillRows{});
        CheckDump(file, Report(progress.messages, summary.imported) + DumpBox(box));
    }
    for (const fs::path& file : FixturesOf("mx2", ".mx2"))
    {
        SCOPED_TRACE(file.string());
        CRecipeDB& box = FreshBox(file);
        CRecordedProgress progress;
        // Files that are no recipe file at all say so in a message box.
        if (file.stem() == "not-xml")
            prompt.ExpectMessage(CUserPrompt::Answer::Ok, "not appear to be a valid MX2 file");
        // A file named not-xml queues two messages, this one after the one above; no-mx2-root
        // queues only this one. The order of the calls is the order in which the boxes must
        // appear.
        if (file.stem() == "not-xml" || file.stem() == "no-mx2-root")
            prompt.ExpectMessage(CUserPrompt::Answer::Ok, "could not read MX2");
        const panlark::CImportSummary summary =
            panlark::ImportMasterCookXmlFile(box, wxString::FromUTF8(file.string()), progress, prompt);
        CheckDump(file, Report(progress.messages, summary.imported) + DumpBox(box));
    }
}

// Goes through the command and not a reader, so each file needs its dialogs scripted and leaves no
// summary to take a count from.
TEST_F(ImportSameResult, RecipeFilesStoreTheExpectedRows)
{
    for (const fs::path& file : FixturesOf("pkx", ".pkx"))
    {
        SCOPED_TRACE(file.string());
        CRecipeDB& box = FreshBox(file);
        prompt.ExpectProgress();
        wxString text;
        // The text is read here only to learn the kind of file, which decides the last dialog: a
        // collection ends in a report, a single recipe in a message. The command reads the file
        // again by itself.
        ASSERT_TRUE(panlark::ReadMarkupFile(wxString::FromUTF8(file.string()), text));
        const bool collection = panlark::IsRecipeCollection(text);
        if (collection)
            prompt.ExpectReport();
        else
            prompt.ExpectMessage();
        CImportCommands(context).ImportSingleRecipeFile(wxString::FromUTF8(file.string()), false);
        std::vector<wxString> said;
        if (collection && prompt.LastReport())
            said = prompt.LastReport()->lines;
        // The box was empty before the command, so the number of recipes in it serves as the
        // number imported.
        CheckDump(file, Report(said, box.CountRecipes()) + DumpBox(box));
    }
}

} // namespace

} // namespace import_same_result_test
