/*
 * Tests the import progress window and the chooser for the destination box by sending button
 * events to them, without a modal loop. The progress window is fed updates and messages as an
 * importer would feed it, then cancelled. The chooser is judged by its return code and selected
 * path, once with a box picked from the list and once with a box made on the spot.
 */
#include "support/ScriptedPrompt.h"
#include "support/UiTestHelpers.h"
#include "ui/exchange/ImportProgressDlg.h"
#include "ui/exchange/ImportRecipeBoxChooserDlg.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>

namespace import_dialogs_ui_test
{

namespace
{

// Sends the click to the button itself, from where a command event travels up to the dialog's
// handlers. The id must belong to a control inside the window.
void Press(wxWindow& window, int id)
{
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(window.FindWindow(id));
    window.FindWindow(id)->ProcessWindowEvent(click);
}

} // namespace

TEST(ImportProgress, WindowShowsTheRecipeAndMessagesAndAloneTakesInput)
{
    // Both windows live on the heap because wxWidgets deletes top-level windows itself after
    // Destroy.
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Main window");
    frame->Show();
    // Constructing the window is enough to show it and to disable its parent; no Show call is
    // needed.
    auto* dialog = new CImportProgressDlg(frame);
    EXPECT_EQ(dialog->GetTitle(), "Import Recipes...");
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_FALSE(frame->IsEnabled()) << "the rest of the program takes no input";

    // The return value tells the importer whether to go on: true until Cancel, false for the
    // update sent after it.
    EXPECT_TRUE(dialog->UpdateImport(40, "Apple Crumble"));
    EXPECT_EQ(dialog->GetStatusText()->GetLabel(), "Apple Crumble");
    EXPECT_EQ(dialog->GetProgressBar()->GetValue(), 40);
    EXPECT_TRUE(dialog->UpdateImport(45, wxString()));
    EXPECT_EQ(dialog->GetStatusText()->GetLabel(), "Apple Crumble") << "an empty text keeps the title";
    dialog->AddMessage("Duplicate found: Apple Crumble.  Not added.");
    dialog->AddMessage("Duplicate found: Iced Tea.  Not added.");
    ASSERT_EQ(dialog->GetMessages()->GetItemCount(), 2);
    EXPECT_EQ(dialog->GetMessages()->GetItemText(1), "Duplicate found: Iced Tea.  Not added.");
    wxListItem column;
    // GetColumn fills in just the fields named in the mask, so the text has to be asked for first.
    column.SetMask(wxLIST_MASK_TEXT);
    ASSERT_TRUE(dialog->GetMessages()->GetColumn(0, column));
    EXPECT_EQ(column.GetText(), "Messages");

    Press(*dialog, wxID_CANCEL);
    EXPECT_TRUE(dialog->WasCancelled());
    EXPECT_FALSE(dialog->IsShown()) << "Cancel takes the window away at once";
    EXPECT_TRUE(frame->IsEnabled());
    EXPECT_FALSE(dialog->UpdateImport(50, "Lentil Soup"));
    dialog->Destroy();
    frame->Destroy();
    // Destroy puts off the deletion of a top-level window, and handling the pending events lets it
    // take place before the test ends.
    panlark::test::PumpEvents();
}

TEST(PkxImport, ChooserListsBoxFilesSortedAndGivesThePickedPath)
{
    panlark::test::CScriptedPrompt prompt;
    // Given in reverse order, so a row number differs from the position here: Zeta is first in
    // this vector but row 1 in the sorted list. Picking row 1 must still give Zeta's path.
    const std::vector<wxString> boxes{"/data/Rbox/Zeta/Zeta.crb", "/data/Rbox/Alpha/Alpha.crb"};
    CImportRecipeBoxChooserDlg dialog("Import into Recipe Box", "Please choose a destination recipe box",
                                      boxes, {});
    // 0 differs from wxID_OK, so a code that is still 0 after a press shows that the dialog did
    // not accept.
    dialog.SetReturnCode(0);
    EXPECT_EQ(dialog.GetTitle(), "Import into Recipe Box");
    ASSERT_EQ(dialog.GetBoxList()->GetCount(), 2u);
    EXPECT_EQ(dialog.GetBoxList()->GetString(0), "Alpha.crb");
    EXPECT_EQ(dialog.GetBoxList()->GetString(1), "Zeta.crb");

    // OK with nothing chosen keeps the dialog open.
    prompt.ExpectMessage(CUserPrompt::Answer::Ok, "Please choose a recipe box");
    Press(dialog, wxID_OK);
    EXPECT_EQ(dialog.GetReturnCode(), 0);
    // Without a way to make boxes, "New Recipe Box..." does nothing.
    Press(dialog, 1009);
    EXPECT_EQ(dialog.GetReturnCode(), 0);

    dialog.GetBoxList()->SetSelection(1);
    Press(dialog, wxID_OK);
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
    EXPECT_EQ(dialog.GetSelectedPath(), "/data/Rbox/Zeta/Zeta.crb");
    prompt.VerifyAllMet();
}

TEST(PkxImport, ChooserTakesTheBoxMadeWithNewRecipeBox)
{
    // Counts the calls: the first returns no path, the second returns the new box. The callback
    // holds it by reference, so it is declared before the dialog.
    int asked = 0;
    CImportRecipeBoxChooserDlg dialog(
        "Import into Recipe Box", "Please choose a destination recipe box", {"/data/Rbox/Alpha/Alpha.crb"},
        [&]() -> std::optional<wxString>
        {
            // The first time the user cancels the name question.
            return ++asked == 1 ? std::nullopt : std::optional<wxString>("/data/Rbox/New/New.crb");
        });
    dialog.SetReturnCode(0);
    Press(dialog, 1009);
    EXPECT_EQ(dialog.GetReturnCode(), 0);
    EXPECT_TRUE(dialog.GetSelectedPath().empty());
    Press(dialog, 1009);
    // Making a box accepts the dialog at once, with no row picked and no press of OK.
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
    EXPECT_EQ(dialog.GetSelectedPath(), "/data/Rbox/New/New.crb");
}

} // namespace import_dialogs_ui_test
