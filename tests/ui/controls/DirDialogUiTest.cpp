/*
 * Works a folder dialog by keyboard from start to finish: it completes a folder name, takes it
 * back, types a path that does not exist, agrees to create it and closes the dialog with the Open
 * button. A scripted prompt answers the question, so it has to be set up before the path is
 * entered, and the folders are made in a temporary directory.
 */
#include "ui/controls/DirDialog.h"

#include "ui/controls/DirEdit.h"

#include "support/InputWatch.h"
#include "support/ScriptedPrompt.h"
#include "support/SimulatedUser.h"
#include "support/TempDir.h"
#include "support/UiTestHelpers.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/uiaction.h>

namespace dir_dialog_ui_test
{

using panlark::test::CScriptedPrompt;

namespace
{

TEST(FolderPicker, TypedMissingFolderIsCreated)
{
    panlark::test::CTempDir dir;
    wxFileName::Mkdir(dir.File("Recipes"));
    dir.Write("notes.txt", "n");
    const wxString start = dir.PathText() + "/";
    CScriptedPrompt prompt;
    prompt.ExpectMessage(CUserPrompt::Answer::Yes, "\nThis folder does not exist.");

    wxFrame frame(nullptr, wxID_ANY, "owner");
    CDirDialog picker(dir.PathText(), wxString(), &frame);
    EXPECT_EQ(picker.GetTitle(), "Select Folder");
    // The directory holds "Recipes" and "notes.txt"; only the folder is counted.
    EXPECT_EQ(picker.GetListing()->GetItemCount(), 1) << "folders only at first";
    picker.Show();
    panlark::test::RunEventLoop(300);
    CDirEdit* edit = picker.GetFolderEdit();
    // Keys go to the window with the focus, so typing waits until the field has it.
    ASSERT_TRUE(panlark::test::WaitFor([edit] { return wxWindow::FindFocus() == edit; }, 5000))
        << "the folder field has the focus, not " << panlark::test::DescribeWindow(wxWindow::FindFocus());
    panlark::test::PointAt(&picker);
    EXPECT_EQ(edit->GetValue(), start);
    EXPECT_EQ(edit->GetInsertionPoint(), edit->GetLastPosition());

    // The only folder beginning with the letters typed completes them as it is spelt.
    panlark::test::CSimulatedUser user;
    ASSERT_TRUE(user.TypeKeys(edit, "rec"));
    panlark::test::RunEventLoop(200);
    EXPECT_EQ(edit->GetValue(), start + "Recipes");
    long from = 0, to = 0;
    edit->GetSelection(&from, &to);
    // The three typed letters stay unselected and the added "ipes" is selected.
    EXPECT_EQ(from, static_cast<long>(start.length()) + 3);
    EXPECT_EQ(to, edit->GetLastPosition());
    // The first Backspace removes the selected tail, the other three the typed letters.
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(user.PressIn(edit, WXK_BACK));
    panlark::test::RunEventLoop(200);
    ASSERT_EQ(edit->GetValue(), start);

    // Neither "new" nor "deep" exists, and a single Yes has to create both.
    ASSERT_TRUE(user.TypeKeys(edit, "new/deep"));
    ASSERT_TRUE(user.PressIn(edit, WXK_RETURN));
    panlark::test::RunEventLoop(300);
    EXPECT_TRUE(wxDirExists(start + "new/deep"));
    EXPECT_EQ(picker.GetFolderPath(), start + "new/deep/");
    EXPECT_EQ(edit->GetValue(), start + "new/deep/");
    // The dialog has moved into the new folder, which is empty.
    EXPECT_EQ(picker.GetListing()->GetItemCount(), 0);
    EXPECT_EQ(prompt.Texts(CScriptedPrompt::Kind::Message).size(), 1u) << "asked once for the chain";

    ASSERT_TRUE(user.PressIn(edit, WXK_TAB));
    panlark::test::RunEventLoop(200);
    ASSERT_EQ(wxWindow::FindFocus(), picker.GetOpenButton());
    ASSERT_TRUE(user.PressIn(picker.GetOpenButton(), WXK_RETURN));
    panlark::test::RunEventLoop(200);
    // The dialog was opened with Show, not as a modal one, so its return code is read from the
    // dialog itself.
    EXPECT_EQ(picker.GetReturnCode(), wxID_OK);
    EXPECT_FALSE(picker.IsShown());
    EXPECT_EQ(picker.GetFolderPath(), start + "new/deep/");
}

} // namespace

} // namespace dir_dialog_ui_test
