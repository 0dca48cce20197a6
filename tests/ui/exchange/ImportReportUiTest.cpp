#include "core/app/CommandIds.h"
#include "core/app/CommandTable.h"
#include "support/NewUserHome.h"
#include "support/ScriptedWxPrompt.h"
#include "support/TempDir.h"
#include "support/UiTestHelpers.h"
#include "ui/app/LarderonDlg.h"
#include "ui/exchange/ImportReportDlg.h"
#include "ui/view/DBResultCtrl.h"
#include "ui/view/ResultsTabPage.h"

#include <gtest/gtest.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include "TestPaths.h"
#include <algorithm>
#include <functional>

namespace import_report_ui_test
{

using panlark::test::CNewUserHome;
using panlark::test::CScriptedWxPrompt;

namespace
{

// The program as a new user starts it, left running until the test ends.
struct RunningProgram
{
    CNewUserHome home;
    wxWeakRef<CLarderonDlg> frame = new CLarderonDlg(CLarderonDlg::Build::BehindSplash);

    RunningProgram()
    {
        frame->SetProgramPath(PANLARK_BINARY_DIR "/panlark");
        EXPECT_TRUE(frame->OnInitDialog());
        panlark::test::RunEventLoop(200);
    }
    ~RunningProgram()
    {
        if (frame)
            frame->Close();
        panlark::test::PumpEvents(100);
    }

    // Runs a command as its menu item does.
    void Command(int command) const
    {
        wxCommandEvent event(wxEVT_MENU, panlark::WxIdForCommand(command));
        frame->ProcessWindowEvent(event);
    }
};

// Waits, while a command runs, for the report window; hands it to the test, then closes it as
// the user's OK does.
class ReportCloser : public wxTimer
{
public:
    explicit ReportCloser(std::function<void(CImportReportDlg&)> inspect) : m_inspect(std::move(inspect))
    {
        Start(50);
    }
    void Notify() override
    {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* report = dynamic_cast<CImportReportDlg*>(window); report && report->IsModal())
            {
                Stop();
                seen = true;
                m_inspect(*report);
                report->EndModal(wxID_OK);
                return;
            }
    }
    bool seen = false;

private:
    std::function<void(CImportReportDlg&)> m_inspect;
};

wxString Fixture(const char* name)
{
    return wxString(PANLARK_SOURCE_DIR) + "/tests/fixtures/mealmaster/" + name;
}

} // namespace

// A MealMaster file with broken recipes: the report window says how many were stored and lists
// every message, and stays until it is closed.
TEST(ImportReport, ShowsStoredCountAndMessages)
{
    RunningProgram program;
    CScriptedWxPrompt prompt;
    prompt.answers = {CUserPrompt::Answer::No}; // the advice to import into a new box
    prompt.fileToOpen = Fixture("broken.mmf");

    wxString headline;
    std::vector<wxString> lines;
    ReportCloser closer(
        [&](CImportReportDlg& report)
        {
            EXPECT_EQ(report.GetTitle(), "Import Complete");
            headline = report.GetHeadline()->GetLabel();
            ASSERT_TRUE(report.GetMessages());
            for (long row = 0; row < report.GetMessages()->GetItemCount(); ++row)
                lines.push_back(report.GetMessages()->GetItemText(row));
            panlark::test::RunEventLoop(100);
            EXPECT_TRUE(panlark::test::SaveScreenshot(&report, PANLARK_BINARY_DIR "/import-report.png"));
        });
    program.Command(panlark::cmd::ImportMealMaster);

    EXPECT_TRUE(closer.seen) << "the report window was shown";
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_TRUE(prompt.messages[0].StartsWith("We strongly recommend"));
    EXPECT_EQ(headline, "2 recipes were imported from broken.mmf.");
    EXPECT_EQ(lines, (std::vector<wxString>{"No end line found for No Footer.  Not added.",
                                            "Unclosed bracket in Open Bracket.  Not added.",
                                            "No end line found for Cut Off.  Not added."}));
}

// After the import the list shows the box as it now is, as the filter lists it (by title), and its
// count, the count label and the status bar agree, even when the list held a search of every box
// before.
TEST(ImportReport, ListShowsTheImportedRecipes)
{
    RunningProgram program;
    CResultsTabPage* results = program.frame->GetResultsTabPage();
    results->SetAllBoxes(true);
    CScriptedWxPrompt prompt;
    prompt.answers = {CUserPrompt::Answer::No};
    prompt.fileToOpen = Fixture("v8-mmmmm.mmf");
    prompt.recordReportsOnly = true;
    program.Command(panlark::cmd::ImportMealMaster);
    ASSERT_EQ(prompt.reports.size(), 1u);
    EXPECT_EQ(prompt.reports[0].headline, "2 recipes were imported from v8-mmmmm.mmf.");

    CAppContext& context = program.frame->GetContext();
    const int count = context.RecipeBox().CountRecipes();
    CDBResultCtrl* list = results->GetList();
    ASSERT_EQ(list->RowCount(), count);
    std::vector<wxString> titles;
    for (int row = 0; row < list->RowCount(); ++row)
        titles.push_back(list->GetRow(row).title);
    EXPECT_NE(std::ranges::find(titles, "Lentil Soup"), titles.end());
    EXPECT_TRUE(std::ranges::is_sorted(titles, [](const wxString& a, const wxString& b)
                                       { return a.CmpNoCase(b) < 0; }))
        << "by title, as the filter reads All";
    EXPECT_EQ(results->GetCountText(), wxString::Format("%d recipes in this box ", count));
    EXPECT_TRUE(
        program.frame->GetStatusBar()->GetStatusText(0).EndsWith(wxString::Format("(%d recipes)", count)));
    EXPECT_EQ(context.GetRecipeCount(), count);
}

// A collection of exchange recipes in UTF-8 whose first character beyond ASCII begins a byte
// before the reader's first block ends: chosen through File > Import, its recipes arrive with
// their letters, and the list shows them so.
TEST(ImportReport, ACollectionWhoseFirstLetterIsCutByABlockKeepsItsLetters)
{
    RunningProgram program;
    CScriptedWxPrompt prompt;
    std::string file = "<PKX>\r\n";
    const std::string first = "<RECIPE>\r\n<TITLE>Caf";
    file.append((std::size_t(64) << 10) - 1 - first.size() - file.size(), ' ');
    file += first +
            "\xC3\xA9 Split</TITLE>\r\n<INSTRUCTIONS>Split the beans.</INSTRUCTIONS>\r\n</RECIPE>\r\n"
            "<RECIPE>\r\n<TITLE>Cr\xC3\xA8me Three</TITLE>\r\n<INSTRUCTIONS>Whip it.</INSTRUCTIONS>\r\n"
            "</RECIPE>\r\n</PKX>\r\n";
    ASSERT_EQ(file.find('\xC3'), (std::size_t(64) << 10) - 1);
    panlark::test::CTempDir folder;
    prompt.fileToOpen = folder.Write("boundary.pkx", file);

    std::vector<wxString> lines;
    wxString headline;
    ReportCloser closer(
        [&](CImportReportDlg& report)
        {
            headline = report.GetHeadline()->GetLabel();
            panlark::test::RunEventLoop(100);
            EXPECT_TRUE(
                panlark::test::SaveScreenshot(&report, PANLARK_BINARY_DIR "/boundary-import-report.png"));
        });
    program.Command(panlark::cmd::ImportPkx);
    EXPECT_TRUE(closer.seen) << "the report window was shown";
    EXPECT_EQ(headline, "2 recipes were imported from boundary.pkx.");

    CDBResultCtrl* list = program.frame->GetResultsTabPage()->GetList();
    std::vector<wxString> titles;
    for (int row = 0; row < list->RowCount(); ++row)
        titles.push_back(list->GetRow(row).title);
    for (const char* title : {"Caf\xC3\xA9 Split", "Cr\xC3\xA8me Three"})
        EXPECT_NE(std::ranges::find(titles, wxString::FromUTF8(title)), titles.end()) << title;
    panlark::test::RunEventLoop(200);
    EXPECT_TRUE(panlark::test::SaveScreenshot(program.frame, PANLARK_BINARY_DIR "/boundary-import-list.png"));
}

} // namespace import_report_ui_test
