/*
 * Drives the dialogs that name a new recipe box and rename one, without showing them. Each test
 * puts a name in the field, sends an OK press and reads the return code: still 0 means the name
 * was refused, wxID_OK means it was accepted. Messages the dialogs raise are met by a scripted
 * prompt, whose expectations are set before the press that triggers them.
 */
#include "support/ScriptedPrompt.h"
#include "ui/app/NewRecipeBoxDlg.h"
#include "ui/app/RenameRecipeBoxDlg.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/textctrl.h>

namespace box_name_dialogs_ui_test
{

namespace
{

// Presses OK as the user would; the dialog is not shown modally, so a closing sets its return code.
void PressOK(wxDialog& dialog)
{
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    ok.SetEventObject(dialog.FindWindow(wxID_OK));
    // The handlers run before this returns, so a test can check the result at once, with no event
    // loop.
    dialog.ProcessWindowEvent(ok);
}

} // namespace

TEST(BoxNameDialogs, NewBoxRefusesSpecialCharactersAndStaysOpen)
{
    panlark::test::CScriptedPrompt prompt;
    CNewRecipeBoxDlg dialog;
    EXPECT_EQ(dialog.GetTitle(), "New Recipe Box");
    // A known start value, so that a refusal, which leaves it alone, can be told from wxID_OK.
    dialog.SetReturnCode(0);

    prompt.ExpectMessage(CUserPrompt::Answer::Ok, "special characters");
    dialog.GetNameField()->ChangeValue("Mom's/Soups");
    PressOK(dialog);
    EXPECT_EQ(dialog.GetReturnCode(), 0) << "stays open";
    EXPECT_EQ(dialog.GetNameField()->GetValue(), "Mom's/Soups") << "shows the refused name";

    dialog.GetNameField()->ChangeValue("");
    PressOK(dialog);
    EXPECT_EQ(dialog.GetReturnCode(), 0) << "an empty name names no folder";

    // '#' is accepted here, though the rename dialog refuses it in "No #1"; the extension is
    // dropped from the name.
    dialog.GetNameField()->ChangeValue("Soups #2.crb");
    PressOK(dialog);
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
    EXPECT_EQ(dialog.GetBoxName(), "Soups #2");
    prompt.VerifyAllMet();
}

TEST(BoxNameDialogs, RenameRefusesItsCharactersAndStaysOpen)
{
    panlark::test::CScriptedPrompt prompt;
    CRenameRecipeBoxDlg dialog("Soups");
    EXPECT_EQ(dialog.GetTitle(), "Rename recipe box 'Soups'");
    EXPECT_EQ(dialog.GetNameField()->GetValue(), "") << "the field starts empty";
    dialog.SetReturnCode(0);

    // Each name breaks the rule with a different character: #, <, double quote, apostrophe.
    for (const char* refused : {"No #1", "a<b", "say \"hi\"", "Mom's"})
    {
        prompt.ExpectMessage(CUserPrompt::Answer::Ok,
                             "Please use only letters, numbers, or spaces in your recipe box name");
        dialog.GetNameField()->ChangeValue(refused);
        PressOK(dialog);
        EXPECT_EQ(dialog.GetReturnCode(), 0) << refused;
    }
    // An empty name keeps it open without a word.
    dialog.GetNameField()->ChangeValue(" .crb ");
    PressOK(dialog);
    EXPECT_EQ(dialog.GetReturnCode(), 0);
    // Only ".crb" was cut out of " .crb "; the blanks on either side stay in the field.
    EXPECT_EQ(dialog.GetNameField()->GetValue(), "  ");

    // The extension is matched whatever its case, and the blanks are trimmed from GetNewName() but
    // not from the field.
    dialog.GetNameField()->ChangeValue(" Desserts.CRB ");
    PressOK(dialog);
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
    EXPECT_EQ(dialog.GetNewName(), "Desserts");
    EXPECT_EQ(dialog.GetNameField()->GetValue(), " Desserts ");
    prompt.VerifyAllMet();
}

} // namespace box_name_dialogs_ui_test
