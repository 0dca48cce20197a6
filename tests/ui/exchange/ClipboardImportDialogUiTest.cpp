/*
 * Drives the import window from end to end through the main window. Both tests start the program
 * under a fresh user home, put text on the clipboard, queue an answer for the modal window and
 * then send the menu command that opens it. One marks the parts of free text by hand, the other
 * pastes a block that a recipe wrote itself. Both then check that the box holds one recipe more
 * and that the new one is the current recipe.
 */
#include "core/app/CommandIds.h"
#include "core/app/CommandTable.h"
#include "core/recipe/Recipe.h"
#include "core/settings/RecipeSite.h"
#include "support/NewUserHome.h"
#include "support/ScriptedWxPrompt.h"
#include "support/UiTestHelpers.h"
#include "ui/app/LarderonDlg.h"
#include "ui/controls/ComboCompletion.h"
#include "ui/exchange/ClipboardImportDlg.h"

#include "TestPaths.h"
#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

namespace clipboard_import_dialog_ui_test
{

// The screen import window, opened from the main window's commands with text on the clipboard.
namespace
{

using panlark::test::CModalDialogAnswers;

// Both commands open a window with this caption, and the queued answers are matched to it.
const wxString kCaption = "Import from Clipboard or Web Page";

void PutOnClipboard(const wxString& text)
{
    // ASSERT_TRUE returns from the function it stands in, so this helper has to return void.
    ASSERT_TRUE(wxTheClipboard->Open());
    // The clipboard takes ownership of the data object, which must not be deleted here.
    wxTheClipboard->SetData(new wxTextDataObject(text));
    wxTheClipboard->Close();
}

CLarderonDlg* StartMainWindow()
{
    auto* frame = new CLarderonDlg(CLarderonDlg::Build::BehindSplash);
    frame->SetProgramPath(PANLARK_BINARY_DIR "/panlark");
    EXPECT_TRUE(frame->OnInitDialog());
    panlark::test::RunEventLoop(200);
    return frame;
}

void RunCommand(CLarderonDlg* frame, int command)
{
    wxCommandEvent event(wxEVT_MENU, panlark::WxIdForCommand(command));
    // The handler runs inside this call, modal window included, so answers and clipboard text must
    // be in place before it.
    frame->ProcessWindowEvent(event);
}

// Selects a part of the box's text by what it says.
void Select(wxTextCtrl* box, const wxString& part)
{
    const long from = box->GetValue().Find(part);
    ASSERT_NE(from, wxNOT_FOUND) << part;
    // The end is exclusive: "Aunt May" is found at 5 and is 8 long, so 5 to 13 leaves out the "'s"
    // after it.
    box->SetSelection(from, from + static_cast<long>(part.length()));
}

TEST(ClipboardImportDialog, MarksColourAndImport)
{
    panlark::test::CNewUserHome home;
    wxWeakRef<CLarderonDlg> frame = StartMainWindow();
    CAppContext& context = frame->GetContext();
    // Later checks compare with this count, so they hold whatever the box has at the start.
    const int before = context.RecipeBox().CountRecipes();
    PutOnClipboard(
        "From Aunt May's letter:\nApple\nCrumble\n2 cups apples\n1 cup oats\nBake until golden.\n");

    CModalDialogAnswers dialogs;
    // Filled in by the answer below, because the text box can be asked only while the window is
    // open.
    wxColour titleColour;
    dialogs.Expect(kCaption,
                   [&](wxDialog& dialog)
                   {
                       auto& screen = dynamic_cast<CClipboardImportDlg&>(dialog);
                       wxTextCtrl* box = screen.GetRecipeText();
                       // The title runs over two lines, which the import joins with a space.
                       Select(box, "Apple\nCrumble");
                       CModalDialogAnswers::Press(dialog, CClipboardImportDlg::IDC_RECIPE_TITLE);
                       Select(box, "2 cups apples\n1 cup oats");
                       CModalDialogAnswers::Press(dialog, CClipboardImportDlg::IDC_INGREDIENTS);
                       Select(box, "Bake until golden.");
                       CModalDialogAnswers::Press(dialog, CClipboardImportDlg::IDC_INSTRUCTIONS);
                       Select(box, "Aunt May");
                       CModalDialogAnswers::Press(dialog, CClipboardImportDlg::IDC_SOURCE);
                       screen.GetYieldNumber()->SetValue("6");
                       screen.GetYieldUnit()->SetValue("Servings");
                       wxTextAttr style;
                       // One past the start of "Crumble" lies inside the title's second line, so
                       // the colour must reach beyond the line break.
                       ASSERT_TRUE(box->GetStyle(box->GetValue().Find("Crumble") + 1, style));
                       titleColour = style.GetTextColour();
                       panlark::test::SaveScreenshot(&dialog, PANLARK_BINARY_DIR "/screen-import.png");
                       CModalDialogAnswers::Press(dialog, wxID_OK);
                   });
    RunCommand(frame, panlark::cmd::ScreenImport);
    dialogs.VerifyAllMet();

    EXPECT_EQ(titleColour, wxColour(0, 100, 255));
    ASSERT_EQ(context.RecipeBox().CountRecipes(), before + 1);
    const CRecipe& shown = context.CurrentRecipe();
    EXPECT_EQ(shown.Title, "Apple Crumble");
    EXPECT_EQ(shown.Ingredients.GetCount(), 2);
    EXPECT_EQ(shown.Instructions, "Bake until golden.");
    EXPECT_EQ(shown.Source, "Aunt May");
    EXPECT_EQ(shown.YieldText, "6 Servings");

    frame->Close();
    // Lets what closing left pending run while the user home still exists.
    panlark::test::PumpEvents(100);
}

TEST(ClipboardImportDialog, PastedBlockImportsAndCloses)
{
    panlark::test::CNewUserHome home;
    wxWeakRef<CLarderonDlg> frame = StartMainWindow();
    CAppContext& context = frame->GetContext();
    const int before = context.RecipeBox().CountRecipes();
    // Never saved, only turned into text, so the count grows by the imported copy alone.
    CRecipe pie;
    pie.Title = "Pasted Plum Pie";
    pie.Instructions = "Bake it.";
    PutOnClipboard("Here it is:\n" + pie.ToClipboardText(panlark::CRecipeSite()));

    panlark::test::CScriptedWxPrompt prompt;
    prompt.recordReportsOnly = true;
    CModalDialogAnswers dialogs;
    // No button is pressed: the block has to be imported without any marking or OK.
    dialogs.Expect(kCaption, [](wxDialog&) {});
    RunCommand(frame, panlark::cmd::ImportClipboard);
    dialogs.VerifyAllMet();

    // Stops the test here if nothing was reported, since the next line reads the first message.
    ASSERT_FALSE(prompt.messages.empty());
    EXPECT_TRUE(prompt.messages[0].Contains("Panlark(tm) format"));
    EXPECT_EQ(context.RecipeBox().CountRecipes(), before + 1);
    EXPECT_EQ(context.CurrentRecipe().Title, "Pasted Plum Pie");

    frame->Close();
    panlark::test::PumpEvents(100);
}

} // namespace

} // namespace clipboard_import_dialog_ui_test
