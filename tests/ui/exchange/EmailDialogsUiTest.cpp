/*
 * Plays the user in the e-mail dialogs and checks what reaches the settings, the address history
 * and the settings file. The first tests build a dialog directly on scratch data, call InitDialog
 * to load its controls, edit them, and then send an OK event or close it. The later tests go
 * through a started main window, where the command does not return until its dialogs have ended.
 * Answers for prompts and dialogs are therefore queued before the command is sent and verified
 * after it.
 */
#include "core/app/CommandIds.h"
#include "core/app/CommandTable.h"
#include "core/exchange/EmailCompose.h"
#include "core/exchange/MailTestSupport.h"
#include "core/settings/FakeSecretStore.h"
#include "support/UiTestHelpers.h"
#include "ui/controls/ComboCompletion.h"
#include "ui/exchange/ConfigEmailDlg.h"
#include "ui/exchange/SendEmailDlg.h"
#include "ui/view/OptionsSheet.h"
#include "ui/view/StartedMainWindow.h"

#include "TestPaths.h"
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/textctrl.h>

namespace email_dialogs_ui_test
{

using panlark::test::CMailScratch;
using testing::ElementsAre;

namespace
{

// Hands the dialog the event its OK button would send, so the dialog needs neither to be shown nor
// to run modally. Callers read the outcome from GetReturnCode afterwards.
void PressOK(wxDialog& dialog)
{
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    ok.SetEventObject(dialog.FindWindow(wxID_OK));
    dialog.ProcessWindowEvent(ok);
}

// Imitates a user's click in two steps, because SetValue changes the box without sending an event.
// The new state is set first, so a handler that reads the box sees the same value as one that
// reads the event.
void Click(wxCheckBox* box, bool checked)
{
    box->SetValue(checked);
    wxCommandEvent click(wxEVT_CHECKBOX, box->GetId());
    click.SetEventObject(box);
    // wxCommandEvent::IsChecked reads this integer, so without it a tick would reach the handler
    // as an untick.
    click.SetInt(checked ? 1 : 0);
    box->ProcessWindowEvent(click);
}

// Copies the entries in the order shown, so that a matcher can check the sorting as well as the
// contents.
std::vector<wxString> ComboItems(const wxItemContainer& combo)
{
    std::vector<wxString> items;
    for (unsigned i = 0; i < combo.GetCount(); ++i)
        items.push_back(combo.GetString(i));
    return items;
}

// Types the To text and presses Send on a new dialog; what the dialog kept.
wxString SendTo(CMailScratch& scratch, const wxString& typed)
{
    CSendEmailDlg dialog(nullptr, scratch.app, 1);
    dialog.InitDialog();
    // ChangeValue sets the text without sending a text event, so what is tested is the text found
    // in the control at OK.
    dialog.GetToCombo()->ChangeValue(typed);
    PressOK(dialog);
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
    return dialog.m_strTo;
}

} // namespace

TEST(EmailDialog, SendStoresTheAddressOnce)
{
    CMailScratch scratch;
    // The addresses are stored in reverse, so finding ann before zed below shows that the list is
    // sorted and not in order of entry.
    ASSERT_TRUE(panlark::StoreEmailAddress(scratch.app.Support(), "zed@x.test"));
    ASSERT_TRUE(panlark::StoreEmailAddress(scratch.app.Support(), "ann@x.test"));
    scratch.app.Settings().IncNutEmail = true;

    {
        CSendEmailDlg dialog(nullptr, scratch.app, 2);
        EXPECT_EQ(dialog.GetTitle(), "Email Recipe");
        // The subject has to be set before InitDialog, which carries it into the edit control.
        dialog.m_strSubject = "Panlark Recipe: Apple Pie";
        dialog.InitDialog();
        EXPECT_THAT(ComboItems(*dialog.GetToCombo()), ElementsAre("ann@x.test", "zed@x.test"));
        EXPECT_EQ(dialog.GetSubjectEdit()->GetValue(), "Panlark Recipe: Apple Pie");
        EXPECT_EQ(dialog.GetMessageEdit()->GetValue(),
                  panlark::DefaultEmailMessage(2, "http://recipes.test"));
        EXPECT_TRUE(dialog.GetIncludeNutritionCheck()->GetValue());

        // Mixed case, two addresses and an apostrophe in one text: the history has to keep all of
        // it unchanged as a single entry.
        dialog.GetToCombo()->ChangeValue("Bob@Y.test; o'neil@z.test");
        dialog.GetCcEdit()->ChangeValue("cy@z.test");
        dialog.GetMessageEdit()->ChangeValue("Try this.");
        PressOK(dialog);
        EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
        EXPECT_EQ(dialog.m_strTo, "Bob@Y.test; o'neil@z.test");
        EXPECT_EQ(dialog.m_strCc, "cy@z.test");
        EXPECT_EQ(dialog.m_strMessage, "Try this.");
        EXPECT_EQ(dialog.m_strSubject, "Panlark Recipe: Apple Pie");
    }
    // Differs from the first To text in letter case alone. The dialog still returns it as typed,
    // while the history keeps the earlier spelling.
    EXPECT_EQ(SendTo(scratch, "bob@y.TEST; O'Neil@z.test"), "bob@y.TEST; O'Neil@z.test");
    // Three entries remain: the two stored at the start and one To text. "Bob" stands between
    // "ann" and "zed", so the order ignores case; by character code the capital B would come
    // first. The Cc address is not among them.
    EXPECT_THAT(panlark::test::EmailHistory(scratch.app.Support()),
                ElementsAre("ann@x.test", "Bob@Y.test; o'neil@z.test", "zed@x.test"))
        << "the same text in another case is stored once";

    // Cancel stores nothing, but the nutrition option is saved at the click.
    {
        CSendEmailDlg dialog(nullptr, scratch.app, 1);
        dialog.InitDialog();
        EXPECT_EQ(dialog.GetMessageEdit()->GetValue(),
                  panlark::DefaultEmailMessage(1, "http://recipes.test"));
        dialog.GetToCombo()->ChangeValue("new@x.test");
        // The option was true until now, so the false found after closing can only come from this
        // click.
        Click(dialog.GetIncludeNutritionCheck(), false);
        dialog.Close();
    }
    EXPECT_THAT(panlark::test::EmailHistory(scratch.app.Support()),
                testing::Not(testing::Contains("new@x.test")));
    EXPECT_FALSE(scratch.app.Settings().IncNutEmail);
    // Reading the file itself shows that the option was written to disk and not just changed in
    // memory.
    EXPECT_THAT(panlark::test::ReadBytes(scratch.root.File("panlark.conf")),
                testing::HasSubstr("IncNutEmail=0"));
}

TEST(EmailOptionsDialog, LoginMethodFollowsAuthMode)
{
    panlark::test::CFakeSecretStore secrets;
    CApplicationSettings settings(&secrets);
    settings.SMTPMailServer = "smtp.kitchen.test";
    settings.EmailAddr = "me@kitchen.test";
    settings.UserName = "cook";
    settings.UserInfo = "s3cret";
    settings.KeepPW = true;

    // Modes 0 to 3 each select one of the four entries. 7 and -1 lie beyond either end and must
    // leave the list without a selection.
    for (const auto& [authMode, shown] : {std::pair<int, const char*>{0, "No Login Required"},
                                          {1, "cram-MD5 Method"},
                                          {2, "AuthLogin Method"},
                                          {3, "Plaintext Login"},
                                          {7, ""},
                                          {-1, ""}})
    {
        settings.AuthMode = static_cast<int16_t>(authMode);
        CConfigEmailDlg dialog(nullptr, settings);
        dialog.InitDialog();
        EXPECT_EQ(dialog.GetLoginMethodList()->GetStringSelection(), shown) << authMode;
        // An unknown mode must not add an entry of its own to the list.
        EXPECT_EQ(dialog.GetLoginMethodList()->GetCount(), 4u);
        // With mode 7 nothing is selected, yet OK has to leave 7 in the settings instead of
        // replacing it with the list's "no selection" value.
        PressOK(dialog);
        EXPECT_EQ(settings.AuthMode, authMode) << "OK keeps it, also when none is chosen";
    }

    // The loop left AuthMode at -1, so this dialog opens with no login method chosen and the 3
    // expected later comes from the choice made below.
    CConfigEmailDlg dialog(nullptr, settings);
    EXPECT_EQ(dialog.GetTitle(), "Email Options");
    dialog.InitDialog();
    EXPECT_EQ(dialog.GetServerEdit()->GetValue(), "smtp.kitchen.test");
    EXPECT_EQ(dialog.GetAddressEdit()->GetValue(), "me@kitchen.test");
    EXPECT_EQ(dialog.GetUserNameEdit()->GetValue(), "cook");
    EXPECT_EQ(dialog.GetPasswordEdit()->GetValue(), "s3cret");
    EXPECT_TRUE(dialog.GetPasswordEdit()->HasFlag(wxTE_PASSWORD)) << "the password is hidden";
    EXPECT_TRUE(dialog.GetRememberPasswordCheck()->GetValue());
    dialog.Show();
    EXPECT_TRUE(panlark::test::SaveScreenshot(&dialog, PANLARK_BINARY_DIR "/email-options.png"));

    dialog.GetServerEdit()->ChangeValue("mail.test");
    dialog.GetUserNameEdit()->ChangeValue("chef");
    dialog.GetPasswordEdit()->ChangeValue("n3w");
    dialog.GetRememberPasswordCheck()->SetValue(false);
    dialog.GetLoginMethodList()->SetStringSelection("Plaintext Login");
    PressOK(dialog);
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
    EXPECT_EQ(settings.AuthMode, 3);
    EXPECT_EQ(settings.SMTPMailServer, "mail.test");
    EXPECT_EQ(settings.UserName, "chef");
    // The new password is taken over even though "remember" was switched off in the same OK;
    // KeepPW does not empty UserInfo.
    EXPECT_EQ(settings.UserInfo, "n3w");
    EXPECT_FALSE(settings.KeepPW);

    // Closed without OK: nothing changes.
    CConfigEmailDlg closed(nullptr, settings);
    closed.InitDialog();
    closed.GetServerEdit()->ChangeValue("other.test");
    // Entry 0 would give mode 0 if it were stored, so the 3 expected below shows that closing
    // dropped the choice.
    closed.GetLoginMethodList()->SetSelection(0);
    closed.Close();
    EXPECT_EQ(settings.SMTPMailServer, "mail.test");
    EXPECT_EQ(settings.AuthMode, 3);
}

namespace
{

using EmailCommands = panlark::test::CStartedMainWindowTest;

} // namespace

TEST_F(EmailCommands, EmailRecipeAndSendViaEmailAskForTheSettingsFirst)
{
    for (const int command : {panlark::cmd::EmailRecipe, panlark::cmd::SendViaEmail})
    {
        // An address of blanks counts as not set. It is put back on each pass because the command
        // leaves it empty, as the last check in the loop shows, even though the options were
        // cancelled.
        Context().Settings().EmailAddr = "  ";
        prompt.ExpectMessage(CUserPrompt::Answer::Ok, "Your email settings are not yet initialized.");
        // Then the options open at their Email Setup page.
        panlark::test::CModalDialogAnswers dialogs;
        dialogs.Expect("Options",
                       [](wxDialog& dialog)
                       {
                           // The cast to a reference throws if the window is of another type, so a
                           // wrong dialog cannot pass unnoticed.
                           EXPECT_EQ(dynamic_cast<COptionsSheet&>(dialog).GetBookCtrl()->GetSelection(),
                                     COptionsSheet::PageEmailSetup);
                           panlark::test::CModalDialogAnswers::Press(dialog, wxID_CANCEL);
                       });
        wxCommandEvent event(wxEVT_MENU, panlark::WxIdForCommand(command));
        frame->ProcessWindowEvent(event);
        prompt.VerifyAllMet();
        dialogs.VerifyAllMet();
        EXPECT_EQ(Context().Settings().EmailAddr, "");
    }
}

// Email Options' OK with "Remember Password" ticked on a desktop whose secret service cannot keep
// the password (the window tests have none): the user hears it at once, and the box is off when
// the dialog opens again, as nothing was remembered.
TEST_F(EmailCommands, EmailOptionsSayAtOkThatAPasswordCannotBeRemembered)
{
    // Both the dialog's answer and the expected message must be in place before SendCommand, which
    // comes back only when the dialog has ended.
    panlark::test::CModalDialogAnswers dialogs;
    dialogs.Expect("Email Options",
                   [](wxDialog& dialog)
                   {
                       auto& options = dynamic_cast<CConfigEmailDlg&>(dialog);
                       options.GetPasswordEdit()->ChangeValue("s3cret");
                       Click(options.GetRememberPasswordCheck(), true);
                       panlark::test::CModalDialogAnswers::Press(dialog, wxID_OK);
                   });
    prompt.ExpectMessage(CUserPrompt::Answer::Ok, "could not remember your e-mail password");
    panlark::test::SendCommand(*frame, panlark::cmd::EmailOptions);
    dialogs.VerifyAllMet();
    prompt.VerifyAllMet();
    // The failure to remember concerns later runs: the password stays in the settings in memory,
    // and KeepPW alone is turned off.
    EXPECT_EQ(Context().Settings().UserInfo, "s3cret") << "for this run";
    EXPECT_FALSE(Context().Settings().KeepPW);

    // The second opening reads the same settings, so the box is clear while the password is still
    // filled in.
    dialogs.Expect("Email Options",
                   [](wxDialog& dialog)
                   {
                       auto& options = dynamic_cast<CConfigEmailDlg&>(dialog);
                       EXPECT_FALSE(options.GetRememberPasswordCheck()->GetValue());
                       EXPECT_EQ(options.GetPasswordEdit()->GetValue(), "s3cret");
                       dialog.EndModal(wxID_CANCEL);
                   });
    panlark::test::SendCommand(*frame, panlark::cmd::EmailOptions);
    dialogs.VerifyAllMet();
}

} // namespace email_dialogs_ui_test
