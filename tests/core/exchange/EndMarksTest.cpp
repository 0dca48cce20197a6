// Archives joined from DOS files carry a Ctrl+Z after each file they were joined from, and old
// programs left zero bytes in theirs: every reader reads on past such a mark when text follows it,
// and says what it left unread when none does.

#include "core/exchange/ImportCommands.h"
#include "core/exchange/ImportFixture.h"
#include "core/exchange/TextFileLines.h"
#include "core/files/TextFiles.h"

#include <gtest/gtest.h>

#include "TestPaths.h"
#include <functional>
#include <random>

namespace end_marks_test
{

namespace
{

using panlark::test::CImportScene;

using Import = std::function<void(CImportCommands& commands, const wxString& path)>;

// One file format under test. The import is held as a function because the commands differ in name
// and in parameters, and the table's lambdas bring them to one signature.
struct Reader
{
    const char* name;
    const char* file; // under tests/fixtures: three recipes, parted by end marks
    Import import;
    // The titles expected in the box after the import, joined by "|" as the scene's Titles() gives
    // them.
    const char* titles;
};

// A new format needs only a row here, with a fixture of exactly three recipes, because the test
// expects the same report text for each row.
const Reader kReaders[] = {
    {"MealMaster", "mealmaster/archive/joined-dos-files.mmf",
     [](CImportCommands& commands, const wxString& path) { commands.ImportMealMasterWithProgress(path); },
     "Oat Porridge|Green Salad|Garlic Bread"},
    {"MasterCook text", "mxp/archive/joined-dos-files.mxp",
     [](CImportCommands& commands, const wxString& path) { commands.ImportMasterCookTextWithProgress(path); },
     "Scrambled Eggs|Green Salad|Garlic Bread"},
    {"recipe text", "text/archive/joined-dos-files.block.txt",
     [](CImportCommands& commands, const wxString& path) { commands.ImportExportedTextWithProgress(path); },
     "Tea & Toast|Tea & Scones|Tea & Crumpets"},
    {"exchange collection", "pkx/archive/joined-files.pkx",
     [](CImportCommands& commands, const wxString& path)
     { commands.ImportSingleRecipeFile(path, false, panlark::kReadLimits); },
     "Oat Porridge|Green Salad|Garlic Bread"},
    {"MasterCook XML", "mx2/archive/joined-files.mx2",
     [](CImportCommands& commands, const wxString& path) { commands.ImportMasterCookXml(path, false); },
     "Oat Porridge|Green Salad|Garlic Bread"},
};

// Bytes that are no text: what a disk block holds after a file's end.
std::string Junk(size_t size)
{
    // The fixed seed gives the same bytes on every run, and the standard lays down this
    // generator's sequence, so every platform gets them too. The tests below count on these bytes
    // being judged as no text; another seed or size could change that.
    std::mt19937 random(79);
    std::string bytes;
    for (size_t i = 0; i < size; ++i)
        bytes += static_cast<char>(random() % 256);
    return bytes;
}

} // namespace

TEST(NothingLostAtTheEdges, EveryReaderReadsPastEndMarksBetweenRecipes)
{
    // One scene serves all the readers, so each gets a new box under its own number, Joined1,
    // Joined2 and so on. Titles() then shows only what the current reader stored.
    CImportScene scene;
    int boxes = 0;
    for (const Reader& reader : kReaders)
    {
        SCOPED_TRACE(reader.name);
        ASSERT_TRUE(scene.OpenNewBox(wxString::Format("Joined%d", ++boxes)));
        // What the prompt is to see is set before the import runs, and checked as met after it.
        scene.prompt.ExpectProgress().ExpectReport("3 recipes were imported");
        CImportCommands commands(scene.context);
        reader.import(commands, wxString(PANLARK_SOURCE_DIR) + "/tests/fixtures/" + reader.file);
        scene.prompt.VerifyAllMet();
        EXPECT_EQ(scene.Titles(), reader.titles);
        ASSERT_TRUE(scene.prompt.LastReport());
        // An empty list means that reading past the marks is not worth a word to the user: nothing
        // was lost.
        EXPECT_EQ(scene.prompt.LastReport()->lines, std::vector<wxString>{});
    }
}

TEST(NothingLostAtTheEdges, WhatNoTextFollowsAfterAnEndMarkIsReportedUnread)
{
    CImportScene scene;
    // A MealMaster file of two recipes, its end mark and the rest of its disk block.
    std::string recipes;
    // Read as bytes, not as text, because the size serves below as a byte position in the file.
    ASSERT_TRUE(panlark::ReadWholeFileBytes(
        wxString(PANLARK_SOURCE_DIR) + "/tests/fixtures/mealmaster/v8-mmmmm.mmf", recipes));
    // The mark follows the last recipe byte, so its position, counted from 0, is recipes.size().
    // The 300 bytes in the message are those after the mark; the mark itself is not counted.
    const wxString file = scene.temp.Write("junk.mmf", recipes + "\x1A" + Junk(300));
    ASSERT_TRUE(scene.OpenNewBox("Junk"));
    scene.prompt.ExpectProgress().ExpectReport("2 recipes were imported");
    CImportCommands(scene.context).ImportMealMasterWithProgress(file);
    scene.prompt.VerifyAllMet();
    EXPECT_EQ(scene.Titles(), "Apple Crumble|Lentil Soup");
    ASSERT_TRUE(scene.prompt.LastReport());
    EXPECT_EQ(
        scene.prompt.LastReport()->lines,
        std::vector<wxString>{wxString::Format("%s: the 300 bytes after the end mark at byte %zu are not "
                                               "text and were not read; the recipes before the mark were "
                                               "kept.",
                                               file, recipes.size())});

    // An exchange collection the same way.
    std::string bytes;
    // This fixture already ends in its own end mark, so the junk is added without another one.
    ASSERT_TRUE(panlark::ReadWholeFileBytes(
        wxString(PANLARK_SOURCE_DIR) + "/tests/fixtures/pkx/archive/joined-files.pkx", bytes));
    const wxString collection = scene.temp.Write("junk.pkx", bytes + Junk(1000));
    // A second box keeps these titles apart from those of the MealMaster part above.
    ASSERT_TRUE(scene.OpenNewBox("JunkCollection"));
    scene.prompt.ExpectProgress().ExpectReport("3 recipes were imported");
    CImportCommands(scene.context).ImportSingleRecipeFile(collection, false, panlark::kReadLimits);
    scene.prompt.VerifyAllMet();
    EXPECT_EQ(scene.Titles(), "Oat Porridge|Green Salad|Garlic Bread");
    ASSERT_TRUE(scene.prompt.LastReport());
    EXPECT_EQ(scene.prompt.LastReport()->lines,
              std::vector<wxString>{
                  // The mark is the last byte of the fixture, hence the size less 1; the count is
                  // again only of what follows it.
                  wxString::Format("%s: the 1000 bytes after the end mark at byte %zu are not "
                                   "text and were not read; the recipes before the mark were kept.",
                                   collection, bytes.size() - 1)});
}

// The lines a file's bytes give, and what is left unread.
TEST(NothingLostAtTheEdges, LinesSplitAtEndMarksAndEndWhereNoTextFollows)
{
    struct Case
    {
        // Names the row in a failure's trace.
        const char* caption;
        std::string bytes;
        std::vector<wxString> lines;
        // Bytes left unread after a mark. Marks and zero bytes that merely pad the end count as 0,
        // since nothing is lost with them.
        std::uint64_t unread;
    };
    // Twenty control bytes, as a DOS program set up its printer with.
    const std::string kPrinterCodes =
        std::string(5, '\x0F') + std::string(5, '\x12') + std::string(10, '\x0E');
    // A hex escape takes in every hex digit that follows it, so text straight after \x1A must not
    // begin with a digit or a letter from A to F: "\x1AStew" works, "\x1ABean" would not. The row
    // with a zero byte gives its length, 7, because the literal would otherwise end at "So". Where
    // text follows the printer codes, the codes vanish but their line end stays, which gives the
    // empty line between "Soup" and "Stew"; with nothing after them, all 20 bytes are unread.
    const Case cases[] = {
        {"a mark after the last line", "Soup\r\n\x1A", {"Soup"}, 0},
        {"a block padded with marks and zero bytes", "Soup\r\n\x1A\x1A" + std::string(5, '\0'), {"Soup"}, 0},
        {"a mark between two parts", "Soup\r\n\x1AStew\r\n", {"Soup", "Stew"}, 0},
        {"a mark inside a line is dropped, the line kept whole", "Soup\x1AStew", {"SoupStew"}, 0},
        {"a mark before a part's header line, which a line end did not come before, parts the two",
         "MMMMM\x1AMMMMM----- Recipe via Meal-Master (tm) v8.05\r\n",
         {"MMMMM", "MMMMM----- Recipe via Meal-Master (tm) v8.05"},
         0},
        {"a zero byte is no mark of lines", std::string("So\0up\r\n", 7), {"Soup"}, 0},
        {"what no text follows", "Soup\r\n\x1A" + Junk(100), {"Soup"}, 100},
        // Printer codes are judged by what follows them.
        {"printer codes, then text",
         "Soup\r\n\x1A" + kPrinterCodes + "\r\nStew\r\n",
         {"Soup", "", "Stew"},
         0},
        {"printer codes and nothing after them",
         "Soup\r\n\x1A" + kPrinterCodes,
         {"Soup"},
         kPrinterCodes.size()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.caption);
        panlark::CTextFileLines file;
        ASSERT_TRUE(file.OpenBytes(c.bytes));
        std::vector<wxString> lines;
        wxString line;
        // Reads to the end first, as the unread count and the percentage are checked for a file
        // that has been read out.
        while (file.Next(line))
            lines.push_back(line);
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(file.Unread().bytes, c.unread);
        // The percentage reaches 100 even where bytes were left unread, as in the row with 100
        // bytes of junk.
        EXPECT_EQ(file.Percent(), 100);
    }
}

} // namespace end_marks_test
