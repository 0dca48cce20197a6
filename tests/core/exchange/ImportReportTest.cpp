/*
 * Checks how an import ends for the user. The caption and headline are computed from a plain
 * report value, so they are tested directly with a table of cases. The other tests run the whole
 * command on a file and look at what the scripted prompt showed and which window hooks were
 * called, in order. A file that was read ends in a report, even when it held no recipe; one that
 * cannot be opened ends in a message instead.
 */
#include "core/exchange/ImportReport.h"

#include "core/exchange/ImportCommands.h"
#include "core/exchange/ImportFixture.h"

#include "TestPaths.h"
#include <gtest/gtest.h>

namespace import_report_test
{

namespace
{

using Kind = panlark::test::CScriptedPrompt::Kind;

class ImportReport : public panlark::test::ImportFixture
{
};

TEST_F(ImportReport, CaptionAndHeadlineNeverMakeNothingLookLikeSuccess)
{
    struct Case
    {
        int stored;
        bool cancelled;
        std::vector<wxString> messages;
        const char* caption;
        const char* headline;
    };
    // With nothing stored, the messages decide the headline: without any, it adds that the file
    // holds no readable recipe; with a duplicate message it must not, since a recipe was read and
    // refused. Cancelling takes over the caption even though 2 recipes were stored.
    const Case cases[] = {
        {3, false, {}, "Import Complete", "3 recipes were imported from soups.mmf."},
        {1,
         false,
         {"Duplicate found: Stew.  Not added."},
         "Import Complete",
         "1 recipe was imported from soups.mmf."},
        {0,
         false,
         {},
         "Nothing Imported",
         "No recipe was imported from soups.mmf.  It holds no recipe that could be read."},
        {0,
         false,
         {"Duplicate found: Stew.  Not added."},
         "Nothing Imported",
         "No recipe was imported from soups.mmf."},
        {2,
         true,
         {},
         "Import Cancelled",
         "2 recipes were imported from soups.mmf.  The import was cancelled; the rest of the file was not "
         "read."},
    };
    for (const Case& c : cases)
    {
        // The report carries the full path, while the headline must show only soups.mmf.
        panlark::CImportReport report{"/home/cook/soups.mmf", c.stored, c.cancelled, c.messages};
        EXPECT_EQ(panlark::ImportReportCaption(report), c.caption) << c.headline;
        EXPECT_EQ(panlark::ImportReportHeadline(report), c.headline);
    }
}

// The command's end: the window shows the box as it now is, then the report lists every message.
TEST_F(ImportReport, MealMasterImportEndsWithTheBoxShownAndItsReport)
{
    const wxString file = wxString(PANLARK_SOURCE_DIR) + "/tests/fixtures/mealmaster/broken.mmf";
    prompt.ExpectProgress().ExpectReport("2 recipes were imported from broken.mmf.");
    CImportCommands(context).ImportMealMasterWithProgress(file);

    const auto* report = prompt.LastReport();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->caption, "Import Complete");
    // The caption still says Complete because two recipes arrived; the warning icon comes with the
    // three that did not.
    EXPECT_EQ(report->icon, CUserPrompt::Icon::Warning);
    EXPECT_EQ(report->lines, (std::vector<wxString>{"No end line found for No Footer.  Not added.",
                                                    "Unclosed bracket in Open Bracket.  Not added.",
                                                    "No end line found for Cut Off.  Not added."}));
    // The whole list is compared, so the order counts: the status shows the new number of recipes
    // before ImportComplete is called.
    EXPECT_EQ(hooks.calls, (std::vector<wxString>{"SetStatusMessage Recipe Box: " + family + " (2 recipes)",
                                                  "ImportComplete"}));
}

TEST_F(ImportReport, FileThatCannotBeReadEndsWithItsOwnMessageOnly)
{
    const wxString missing = temp.File("missing.mmf");
    // The progress window is expected first, as the file is opened only once the window is up.
    prompt.ExpectProgress().ExpectMessage(CUserPrompt::Answer::Ok, "Failed to open " + missing);
    CImportCommands(context).ImportMealMasterWithProgress(missing);
    EXPECT_EQ(prompt.LastReport(), nullptr);
    // Nothing reached the box, so the window must not be told of a completed import.
    EXPECT_TRUE(hooks.CallsStartingWith("ImportComplete").empty());
}

TEST_F(ImportReport, FileOfNoRecipeReportsThatNothingWasImported)
{
    prompt.ExpectProgress().ExpectReport("No recipe was imported from notes.txt.");
    CImportCommands(context).ImportMealMasterWithProgress(
        temp.Write("notes.txt", "Dear diary,\nnothing here.\n"));
    // ASSERT stops the test here, because the next checks dereference the pointer.
    ASSERT_TRUE(prompt.LastReport());
    EXPECT_EQ(prompt.LastReport()->caption, "Nothing Imported");
    EXPECT_EQ(prompt.LastReport()->icon, CUserPrompt::Icon::Warning);
}

} // namespace

} // namespace import_report_test
