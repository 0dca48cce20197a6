/*
 * Opens the print preview from the main window and checks its choices, the page it writes and
 * shows, its card layouts and the PDF it prints. A preview is modal, so the command that opens it
 * does not return until it closes; CPreviewSteps therefore hooks into the dialog's opening and
 * runs a test's steps inside its loop. The steps look at the page in two ways: ShownPage reads the
 * file the preview wrote, while WaitFor polls the browser, which loads that file in its own time.
 * The fixture supplies a box of three recipes, so row 0 is Alpha Soup, row 1 Beta Bread and row 2
 * Gamma Salad.
 */
#include "core/app/CommandIds.h"
#include "core/boxes/RecipeBoxCommands.h"
#include "core/files/FileUtils.h"
#include "core/files/TextFiles.h"
#include "core/recipebox/BoxSchema.h"
#include "support/DataFolderWindow.h"
#include "support/PdfPrinting.h"
#include "support/ScriptedPrompt.h"
#include "support/TempDir.h"
#include "support/UiTestHelpers.h"
#include "ui/app/LarderonDlg.h"
#include "ui/controls/HtmlCtrl.h"
#include "ui/exchange/PrintPreviewDlg.h"
#include "ui/view/DBResultCtrl.h"
#include "ui/view/ResultsTabPage.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/config.h>
#include <wx/filename.h>
#include <wx/modalhook.h>
#include <wx/radiobut.h>
#include <wx/stopwatch.h>
#include <wx/webview.h>

#include "TestPaths.h"
#include <functional>

namespace print_preview_ui_test
{

using panlark::JoinPath;
using panlark::test::CScriptedPrompt;
namespace cmd = panlark::cmd;

namespace
{

// Runs a test's steps inside the print preview's modal loop, as the user would act in it.
class CPreviewSteps : public wxModalDialogHook
{
public:
    // Registers the hook at once, so the object has to be made before the command that opens the
    // preview and must outlive that command.
    explicit CPreviewSteps(std::function<void(CPrintPreviewDlg&)> steps) : m_steps(std::move(steps))
    {
        Register();
    }
    ~CPreviewSteps() override { Unregister(); }

    // Called before a modal dialog is shown. Returning wxID_NONE lets the dialog open as usual;
    // another value would be taken as its result and it would not be shown.
    int Enter(wxDialog* dialog) override
    {
        auto* preview = dynamic_cast<CPrintPreviewDlg*>(dialog);
        // Other dialogs pass through untouched and uncounted.
        if (!preview)
            return wxID_NONE;
        // The tests compare this count with 1 after the command, since steps that never ran would
        // otherwise pass unnoticed.
        ++opened;
        // The modal loop has not started yet at this point, so the steps are queued and run once
        // it handles events.
        preview->CallAfter(
            [this, preview]
            {
                m_steps(*preview);
                // The steps may have closed the dialog themselves, and it must not be ended twice.
                // If they did not, or a failed ASSERT left them early, closing it here lets the
                // command return instead of hanging.
                if (preview->IsModal())
                    preview->EndModal(0);
            });
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

    int opened = 0;

private:
    std::function<void(CPrintPreviewDlg&)> m_steps;
};

// Polls a condition until it holds or the time is up, and returns whether it held. The condition
// is tried first, so one that already holds costs no wait.
bool WaitFor(const std::function<bool()>& condition, int milliseconds = 20000)
{
    wxStopWatch watch;
    while (!condition())
    {
        if (watch.Time() > milliseconds)
            return false;
        // Events have to run between the tries: the browser loads and paints through them, and a
        // plain sleep would hold it up.
        panlark::test::RunEventLoop(50);
    }
    return true;
}

// The page a preview shows, as the file it wrote holds it (without its byte-order mark).
wxString ShownPage(const CPrintPreviewDlg& preview)
{
    const std::string bytes = panlark::test::ReadBytes(preview.GetShownFile());
    // Searching backwards from position 0 can match at the very start and nowhere else, so this is
    // a test for a leading mark. The mark is 3 bytes long, and without one nothing is cut off.
    return wxString::FromUTF8(bytes.substr(bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0));
}

// The user chooses a format of the preview (1 the 3x5 card, 2 the 4x6 card) from its list.
void ChooseFormat(CPrintPreviewDlg& preview, int layout)
{
    auto* format = static_cast<wxComboBox*>(preview.FindWindow(CPrintPreviewDlg::IdFormat));
    // SetSelection sends no event, so the close of the list is sent by hand, as the preview acts
    // on that.
    format->SetSelection(layout);
    wxCommandEvent closeUp(wxEVT_COMBOBOX_CLOSEUP, CPrintPreviewDlg::IdFormat);
    closeUp.SetEventObject(format);
    format->ProcessWindowEvent(closeUp);
}

// The main window on a data folder of its own with a box of three short recipes, listed by title
// and shown at a fixed size.
class PrintPreview : public panlark::test::CDataFolderWindowTest
{
protected:
    // Fills the box directly and then refreshes the window's lists. The checks are EXPECT rather
    // than ASSERT because ASSERT returns from the function, which a constructor does not allow.
    PrintPreview()
    {
        // Turns off WebKitGTK's accelerated compositing. It is set here because the tests open
        // their previews after this.
        wxSetEnv("WEBKIT_DISABLE_COMPOSITING_MODE", "1");
        CAppContext& context = frame->GetContext();
        // The expected empty page holds the page-break style, and the three-page print needs each
        // recipe to start on a new sheet.
        context.Settings().bPageBreak = true;
        const wxString folder = JoinPath(context.Settings().GetRecipeBoxFolder(), "Print");
        // The full flag makes the missing parent folders too, so this one call also creates the
        // folder the box file goes into.
        EXPECT_TRUE(wxFileName::Mkdir(JoinPath(folder, "Pictures"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
        const wxString box = JoinPath(folder, "Print.crb");
        EXPECT_TRUE(panlark::CreateRecipeBoxFile(box));
        CRecipeBoxCommands commands(context);
        EXPECT_TRUE(commands.OpenRecipeBox(box));
        for (const char* title : {"Alpha Soup", "Beta Bread", "Gamma Salad"})
        {
            CRecipe recipe;
            recipe.Reset();
            recipe.Title = title;
            recipe.YieldText = "2 servings";
            // Each recipe names its own title in its text and no other, so a title found on a page
            // tells which recipe is there.
            recipe.Instructions = wxString("Make the ") + title + ".";
            recipe.Ingredients.AddLine(false, "1", "c", "water", "", 1.0, 0, 0.0, -1, false);
            EXPECT_EQ(recipe.SaveNew(context.RecipeBox()), 0);
        }
        // The recipes were saved straight into the box, so the lists are refreshed before the rows
        // are shown and selected by number.
        commands.RefreshRecipeBoxLists();
        ShowListedByTitle();
    }

    CAppContext& Context() { return frame->GetContext(); }
};

} // namespace

// First opens a preview from each of three views and checks what it starts with, then checks that
// a layout chosen in one preview carries over to the next.
TEST_F(PrintPreview, OpensWithTheViewsChoices)
{
    // Compared with the written file character for character, uneven tags included, so a change to
    // the page's frame has to be made here as well.
    const wxString empty =
        "<head><TITLE>Panlark</TITLE></head><BODY oncontextmenu='return false'><STYLE>TR.page "
        "{PAGE-BREAK-BEFORE: always}</STYLE><HTML><table width=100%><tr><Td align=right "
        "valign=top></td></tr><TR valign=top><TD valign==top></TD></TR></HTML><BODY>";
    struct Case
    {
        int view;
        int command;
        panlark::EPrintRecipes recipes;
        bool shoppingList;
        bool weeklyView;
    };
    std::vector<wxString> files;
    // Each case pairs a view and a command with the one thing the preview should offer: selected
    // recipes, the shopping list or the weekly view.
    for (const Case& c : {Case{1, cmd::Print, panlark::EPrintRecipes::Selected, false, false},
                          Case{2, cmd::PrintRecipe, panlark::EPrintRecipes::None, true, false},
                          Case{3, cmd::Print, panlark::EPrintRecipes::None, false, true}})
    {
        // Clears the selection, which is why the first case expects the empty page although it
        // offers the selected recipes.
        SelectRows({});
        frame->SelectView(c.view);
        ASSERT_EQ(frame->GetCurrentView(), c.view);
        CPreviewSteps steps(
            [&](CPrintPreviewDlg& preview)
            {
                const panlark::CPrintChoices choices = preview.GetChoices();
                EXPECT_EQ(choices.recipes, c.recipes) << c.view;
                EXPECT_EQ(choices.shoppingList, c.shoppingList) << c.view;
                EXPECT_EQ(choices.weeklyView, c.weeklyView) << c.view;
                EXPECT_FALSE(choices.recipesOnPlan || choices.monthAtAGlance || choices.nutrition);
                EXPECT_EQ(choices.layout, 0) << "Normal at first";
                EXPECT_EQ(choices.from, wxDateTime::Today());
                EXPECT_EQ(choices.to, wxDateTime::Today());
                EXPECT_TRUE(preview.IsMaximized());
                EXPECT_EQ(preview.GetTitle(), "Print Preview");
                EXPECT_EQ(preview.GetDefaultItem(), preview.FindWindow(CPrintPreviewDlg::IdPreviewAndPrint));

                // The page is shown from a new "b" file of the program's private folder.
                const wxFileName shown(preview.GetShownFile());
                EXPECT_TRUE(shown.GetName().StartsWith("b")) << shown.GetFullPath();
                EXPECT_EQ(shown.GetExt(), "htm");
                EXPECT_EQ(shown.GetPath(), panlark::GetPrivateTempFolder());
                // Kept beyond the dialog's life, to compare the three names and look for the files
                // once all previews are closed.
                files.push_back(preview.GetShownFile());
                const wxString page = ShownPage(preview);
                if (c.view == 1)
                {
                    EXPECT_EQ(page, empty) << "no row is selected";
                    // The written file is ready before the browser has loaded it, so the
                    // screenshot waits for the source and then a moment for the paint.
                    ASSERT_TRUE(
                        WaitFor([&] { return preview.GetBrowser()->GetSource().Contains("Panlark"); }));
                    panlark::test::RunEventLoop(300);
                    EXPECT_TRUE(
                        panlark::test::SaveScreenshot(&preview, PANLARK_BINARY_DIR "/print-preview.png"));
                }
                if (c.view == 2)
                {
                    EXPECT_TRUE(page.Contains("My Shopping List")) << page;
                }
                if (c.view == 3)
                {
                    EXPECT_TRUE(page.Contains("<BR\\><BR\\>")) << page;
                }

                // Cancel closes the dialog.
                wxCommandEvent cancel(wxEVT_BUTTON, CPrintPreviewDlg::IdCancel);
                preview.ProcessWindowEvent(cancel);
                // The click is handled within the call above, so the dialog has already left its
                // modal state and the hook will not end it again.
                EXPECT_FALSE(preview.IsModal());
            });
        Command(c.command);
        EXPECT_EQ(steps.opened, 1) << c.view;
    }
    // Stops the test here if a preview did not run, as the next check indexes all three entries.
    ASSERT_EQ(files.size(), 3u);
    EXPECT_TRUE(files[0] != files[1] && files[1] != files[2] && files[0] != files[2])
        << "a file for every page";
    for (const wxString& file : files)
        EXPECT_TRUE(wxFileName::FileExists(file)) << "the files stay while the program runs";

    // A layout picked from the list, or typed, is what the next preview opens with.
    frame->SelectView(1);
    // Picking entry 2 is remembered as 2. Typing "Pocket", which matches no entry, is remembered
    // as -1; a pick of -1 in the table means that the text is typed instead.
    for (const auto& [pick, typed, remembered] : {std::tuple{2, "", 2}, std::tuple{-1, "Pocket", -1}})
    {
        CPreviewSteps pickLayout(
            [&](CPrintPreviewDlg& preview)
            {
                auto* format = static_cast<wxComboBox*>(preview.FindWindow(CPrintPreviewDlg::IdFormat));
                if (pick >= 0)
                {
                    format->SetSelection(pick);
                    wxCommandEvent closeUp(wxEVT_COMBOBOX_CLOSEUP, CPrintPreviewDlg::IdFormat);
                    closeUp.SetEventObject(format);
                    format->ProcessWindowEvent(closeUp);
                }
                else
                    format->SetValue(typed); // sends the text's change as typing does
            });
        Command(cmd::Print);
        // The choice is kept in the window state, which outlives the dialog. The second preview is
        // a new one, so it can have the layout from there.
        EXPECT_EQ(Context().WindowState().m_nPrintFormat, remembered);
        CPreviewSteps reopen(
            [&](CPrintPreviewDlg& preview)
            {
                EXPECT_EQ(preview.GetChoices().layout, remembered);
                auto* format = static_cast<wxComboBox*>(preview.FindWindow(CPrintPreviewDlg::IdFormat));
                EXPECT_EQ(format->GetSelection(), remembered);
            });
        Command(cmd::Print);
    }
}

// The cards name their pictures (the stamp, the spacers, the scissors of a large card's next card)
// where they lie, not beside the page the preview writes: every picture of the page is shown.
TEST_F(PrintPreview, CardsShowEveryPicture)
{
    // Forty lines make the directions long enough to need a next card, which brings more pictures
    // onto the page.
    wxString directions;
    for (int line = 0; line < 40; ++line)
        directions += "Stir the pot and taste it.\r\n";
    // Execute returns the number of rows changed, so the 1 proves that the title was found.
    ASSERT_EQ(Context().RecipeBox().Execute("UPDATE Recipes SET Instructions = ? WHERE Title = 'Alpha Soup'",
                                            {directions}),
              1);
    SelectRows({0});
    for (const auto& [layout, width, shot] : {std::tuple{1, "width=483", "/print-preview-3x5.png"},
                                              std::tuple{2, "width=575", "/print-preview-4x6.png"}})
    {
        CPreviewSteps steps(
            [&](CPrintPreviewDlg& preview)
            {
                ChooseFormat(preview, layout);
                // The width is the mark of the chosen card. Without this wait the script below
                // could still be looking at the page in the first layout.
                ASSERT_TRUE(WaitFor([&] { return preview.GetBrowser()->GetSource().Contains(width); }));
                const auto picturesShown = [&]
                {
                    wxString shown;
                    // A picture that failed to load also counts as complete, but its natural width
                    // is 0, so both are asked. The count is needed because "every" is true for a
                    // page with no pictures at all.
                    preview.GetBrowser()->GetBrowser()->RunScript(
                        "Array.from(document.images).every(function (i) { return i.complete && "
                        "i.naturalWidth > 0; }) && document.images.length > 10",
                        &shown);
                    return shown == "true";
                };
                // Asked again and again for up to 5 seconds, as pictures may arrive after the
                // page's source.
                EXPECT_TRUE(WaitFor(picturesShown, 5000)) << ShownPage(preview);
                panlark::test::RunEventLoop(300);
                EXPECT_TRUE(panlark::test::SaveScreenshot(&preview, wxString(PANLARK_BINARY_DIR) + shot));
            });
        Command(cmd::Print);
        ASSERT_EQ(steps.opened, 1);
    }
}

// A recipe resized from 2 servings to 3 prints its cards with the yield of the amounts on them.
TEST_F(PrintPreview, AResizedRecipesCardSaysItsScaledYield)
{
    // The factor 1.5 turns the yield of 2 into 3 servings and the 1 c of water into 1 1/2 c. The
    // yield number is set here because the fixture gave the yield as text.
    ASSERT_EQ(Context().RecipeBox().Execute(
                  "UPDATE Recipes SET ScaleMultiple = 1.5, YieldNumber = 2 WHERE Title = 'Alpha Soup'"),
              1);
    SelectRows({0});
    for (const auto& [layout, shot] :
         {std::tuple{1, "/print-preview-3x5-scaled.png"}, std::tuple{2, "/print-preview-4x6-scaled.png"}})
    {
        CPreviewSteps steps(
            [&](CPrintPreviewDlg& preview)
            {
                ChooseFormat(preview, layout);
                // The card's dashed lines show that the browser has moved on from the first
                // layout.
                ASSERT_TRUE(WaitFor([&] { return preview.GetBrowser()->GetSource().Contains("dashed"); }));
                const wxString page = ShownPage(preview);
                EXPECT_TRUE(page.Contains("<b>3 servings</b>")) << page;
                // The old yield must be gone from the whole page, not merely joined by the new
                // one.
                EXPECT_FALSE(page.Contains("2 servings")) << page;
                EXPECT_TRUE(page.Contains("1 1/2 c water")) << page;
                panlark::test::RunEventLoop(500);
                EXPECT_TRUE(panlark::test::SaveScreenshot(&preview, wxString(PANLARK_BINARY_DIR) + shot));
            });
        Command(cmd::Print);
        ASSERT_EQ(steps.opened, 1);
    }
}

// Selects all three recipes, prints them from the preview and then reads the PDF page by page
// after the dialog has closed.
TEST_F(PrintPreview, ThreeRecipesPrintOnThreePages)
{
    SelectRows({0, 1, 2});
    const wxString pdf = temp.File("three.pdf");
    CPreviewSteps steps(
        [&](CPrintPreviewDlg& preview)
        {
            // Gamma Salad is the last of the three, so its title shows that the source reaches the
            // last recipe.
            ASSERT_TRUE(WaitFor([&] { return preview.GetBrowser()->GetSource().Contains("Gamma Salad"); }))
                << preview.GetBrowser()->GetSource();
            panlark::test::RunEventLoop(1500); // the pictures, then a paint
            EXPECT_TRUE(
                panlark::test::SaveScreenshot(&preview, PANLARK_BINARY_DIR "/print-preview-recipes.png"));
            // "Preview and Print" opens the browser's print dialog, answered with the file printer.
            panlark::test::CPrintDialogAnswer answer(pdf);
            wxCommandEvent press(wxEVT_BUTTON, CPrintPreviewDlg::IdPreviewAndPrint);
            preview.ProcessWindowEvent(press);
            // The print dialog opens and is answered while the click is handled, so this can be
            // checked at once; the file itself may take longer and is waited for.
            EXPECT_TRUE(answer.Answered());
            EXPECT_EQ(panlark::test::WaitForPdf(pdf), 3);
            EXPECT_TRUE(preview.IsModal()) << "the preview stays open";
        });
    Command(cmd::Print);
    ASSERT_EQ(steps.opened, 1);

    const char* titles[] = {"Alpha Soup", "Beta Bread", "Gamma Salad"};
    // Pages count from 1 and titles from 0. Page 2 must hold titles[1], Beta Bread, and neither of
    // the other two.
    for (int page = 1; page <= 3; ++page)
    {
        const wxString text = panlark::test::PdfText(pdf, page);
        for (int title = 0; title < 3; ++title)
            EXPECT_EQ(text.Contains(titles[title]), title == page - 1) << page << ": " << text;
        // Placeholder header and footer texts must not reach the paper.
        EXPECT_FALSE(text.Contains("This is the header") || text.Contains("This is the footer"));
    }
    EXPECT_TRUE(panlark::test::PdfPageToPng(pdf, 1, PANLARK_BINARY_DIR "/print-preview-page1.png"));
}

} // namespace print_preview_ui_test
