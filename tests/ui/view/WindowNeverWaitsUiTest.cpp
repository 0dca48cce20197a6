#include "core/app/CommandIds.h"
#include "core/app/CommandTable.h"
#include "core/db/DbTransaction.h"
#include "core/recipebox/BoxRows.h"
#include "core/recipebox/SearchIndex.h"
#include "core/recipebox/SearchIndexer.h"
#include "ui/view/DBResultCtrl.h"
#include "ui/view/ResultsTabPage.h"
#include "ui/view/SimpleFindDlg.h"
#include "ui/view/StartedMainWindow.h"

#include <wx/textctrl.h>
#include <wx/timer.h>

namespace window_never_waits_ui_test
{

namespace
{

using panlark::test::CModalDialogAnswers;
using panlark::test::WaitFor;

// The main window right after a large import: the recipes it brought are pending for the word
// index, the builder that would index them held.
class WindowNeverWaits : public panlark::test::CStartedMainWindowTest
{
protected:
    WindowNeverWaits()
    {
        CRecipeDB& box = Context().RecipeBox();
        panlark::test::AddRecipe(box, {9001, "Indexed Zanzibar Stew", "Simmer."});
        {
            CDbTransaction transaction(box);
            panlark::CBulkIndexing bulk(box);
            EXPECT_EQ(
                box.Execute("WITH RECURSIVE n(i) AS (SELECT 10001 UNION ALL SELECT i + 1 FROM n WHERE i < "
                            "70000) INSERT INTO Recipes (RecipeID, Title, Instructions) "
                            "SELECT i, 'Pending Recipe ' || i, 'Bake until golden.' FROM n"),
                1)
                << box.GetLastErrorText();
            panlark::test::AddLine(box, 500001, 10002, "Zanzibar cloves");
            EXPECT_EQ(box.Execute("UPDATE Recipes SET Instructions = 'Serve with zanzibar pepper.' WHERE "
                                  "RecipeID = 69999"),
                      1);
            EXPECT_TRUE(bulk.Finish(false));
            EXPECT_TRUE(transaction.Commit());
        }
        // As an import does after its batches; then the builder is held where it stands.
        box.NoteRecipesPending();
        box.Indexer().Stop();
        EXPECT_GT(panlark::PendingRecipes(box), 59000);
    }

    CResultsTabPage* Page() { return frame->GetResultsTabPage(); }

    std::vector<wxString> Titles()
    {
        std::vector<wxString> titles;
        for (int row = 0; row < Page()->GetList()->RowCount(); ++row)
            titles.push_back(Page()->GetList()->GetRow(row).title);
        return titles;
    }

    // The quick find of the open box, through its dialog, as Ctrl+F opens it.
    void QuickFind(const wxString& text)
    {
        CModalDialogAnswers answers;
        answers.Expect("Find...",
                       [&text](wxDialog& dialog)
                       {
                           static_cast<CSimpleFindDlg&>(dialog).GetTextCtrl()->SetValue(text);
                           CModalDialogAnswers::Press(dialog, wxID_OK);
                       });
        wxCommandEvent find(wxEVT_MENU, panlark::WxIdForCommand(panlark::cmd::FindRecipes));
        find.SetEventObject(frame);
        frame->ProcessWindowEvent(find);
        answers.VerifyAllMet();
    }
};

const std::vector<wxString> kZanzibar = {"Indexed Zanzibar Stew", "Pending Recipe 10002",
                                         "Pending Recipe 69999"};

TEST_F(WindowNeverWaits, ASearchWhileRecipesArePendingListsThemAllWhileTheWindowHandlesEvents)
{
    // The window's thread counts the turns of a timer of its own.
    int turns = 0;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&turns](wxTimerEvent&) { ++turns; });
    timer.Start(5);
    // Three of the box's recipes: the label counts them against the box.
    const wxString threeListed = wxString::Format(
        "3 of %lld recipes in this box",
        static_cast<long long>(Context().RecipeBox().QueryInteger("SELECT count(*) FROM Recipes", {}, -1)));

    QuickFind("zanzibar");
    // The dialog has ended, the recipes are not there yet: the list says that it searches.
    EXPECT_EQ(Page()->GetCountText(), "Searching...");
    const int turnsBefore = turns;
    ASSERT_TRUE(WaitFor([this] { return !Page()->GetList()->IsSearching(); }));
    EXPECT_GE(turns - turnsBefore, 2);
    // Indexed and pending recipes alike, in title order.
    EXPECT_EQ(Titles(), kZanzibar);
    EXPECT_EQ(Page()->GetCountText(), threeListed);

    // A search that finds every recipe is taken back by the next one: only the next one's recipes
    // are listed.
    QuickFind("bake");
    EXPECT_TRUE(Page()->GetList()->IsSearching());
    QuickFind("zanzibar");
    ASSERT_TRUE(WaitFor([this] { return !Page()->GetList()->IsSearching(); }));
    panlark::test::PumpEvents(300);
    EXPECT_EQ(Titles(), kZanzibar);
    EXPECT_EQ(Page()->GetCountText(), threeListed);
}

} // namespace

} // namespace window_never_waits_ui_test
