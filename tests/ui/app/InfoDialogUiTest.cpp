/*
 * Opens the information dialog and the about box by their menu commands, from a real main window
 * on a scratch recipe box, and checks what they show and what they leave behind. Each test first
 * registers an answer with CModalDialogAnswers and then sends the command; the answer works on the
 * dialog while it is open and has to press OK to end it. The information test opens its dialog
 * twice, because the settings carry state from one opening to the next: the tip index and the
 * start-up tick left by the first must show in the second.
 */
#include "core/app/CommandIds.h"
#include "core/app/TipsStringArray.h"
#include "core/files/FileVersionInfo.h"
#include "core/recipebox/BoxRows.h"
#include "core/recipebox/BoxTestSupport.h"
#include "core/settings/RecipeSite.h"
#include "support/UiTestHelpers.h"
#include "ui/app/AboutBoxDialog.h"
#include "ui/app/InfoDialog.h"
#include "ui/app/LarderonDlg.h"

#include "TestPaths.h"
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tokenzr.h>

namespace info_dialog_ui_test
{

namespace cmd = panlark::cmd;
using panlark::test::CModalDialogAnswers;

namespace
{

// The main window, shown, on a box of its own; destroyed at the end of the test.
struct MainWindow
{
    // Declared before the frame and released after the destructor's body has run, so the box file
    // outlives the window that has it open.
    panlark::test::CScratchBox scratch;
    CLarderonDlg* frame = new CLarderonDlg();

    MainWindow()
    {
        CRecipeDB& box = frame->GetContext().RecipeBox();
        box.SetDatabasePath(scratch.path);
        // EXPECT and not ASSERT: the ASSERT macros return from the function, which a constructor
        // does not allow.
        EXPECT_TRUE(box.Open(box.GetConnectionString()));
        frame->SelectRecipesView();
        frame->FinishInitialisation();
        frame->Show();
        panlark::test::PumpEvents(100);
    }
    ~MainWindow()
    {
        // Destroy only queues a top-level window for deletion. The events pumped next let it
        // really go before the scratch box does.
        frame->Destroy();
        panlark::test::PumpEvents(50);
    }
    CLarderonDlg* operator->() const { return frame; }

    void Command(int command) const { panlark::test::SendCommand(*frame, command); }
};

wxString Label(wxDialog& dialog, int id)
{
    auto* text = dynamic_cast<wxStaticText*>(dialog.FindWindow(id));
    return text ? text->GetLabelText() : wxString("<none>");
}

// The words of a text, whatever breaks its lines.
wxString Words(const wxString& text)
{
    // With only white space as delimiters the tokenizer drops empty tokens, so "a  b\nc" becomes
    // "a b c". The dialog may thus wrap a tip anywhere and still match its source.
    wxString words;
    for (const wxString& word : wxStringTokenize(text, " \n"))
        words += (words.empty() ? "" : " ") + word;
    return words;
}

} // namespace

TEST(InfoDialog, ShowsCountsAndTheNextTip)
{
    MainWindow window;
    CRecipeDB& box = window->GetContext().RecipeBox();
    for (int id : {1, 2, 3})
        panlark::test::AddRecipe(box, {id, wxString::Format("Recipe %d", id)});
    // One rated recipe, three recipes and five keywords: the three counts differ, so a label
    // showing the wrong one is caught.
    ASSERT_EQ(box.Execute("UPDATE Recipes SET AppearanceRating = 3 WHERE RecipeID = 2"), 1);
    window->GetContext().Lists().m_cboKeywords.resize(5);
    CApplicationSettings& settings = window->GetContext().Settings();
    // Holds the index of the tip shown last, and opening the dialog moves on by one. 16 is the
    // last index of the list, so this opening wraps round to 0.
    settings.TipToShowNext = 16;
    settings.ShowInfoAtStart = false;
    const CTipsStringArray tips(settings.Site().name);

    CModalDialogAnswers dialogs;
    dialogs.Expect(
        "Panlark Information",
        [&](wxDialog& dialog)
        {
            auto& info = dynamic_cast<CInfoDialog&>(dialog);
            EXPECT_EQ(dialog.GetTitle(), "Panlark Information");
            EXPECT_EQ(static_cast<wxTextCtrl*>(dialog.FindWindow(CInfoDialog::IDC_FILE_NAME))->GetValue(),
                      window.scratch.path);
            EXPECT_EQ(Label(dialog, CInfoDialog::IDC_RECIPES), "3");
            EXPECT_EQ(Label(dialog, CInfoDialog::IDC_CATEGORIES), "5");
            EXPECT_EQ(Label(dialog, CInfoDialog::IDC_RATED), "1");
            // The last tip was shown before, so this opening shows the first.
            EXPECT_EQ(info.GetTipIndex(), 0);
            EXPECT_EQ(info.GetTipText(), tips.GetAt(0));
            EXPECT_EQ(Words(Label(dialog, CInfoDialog::IDC_TIP)), Words(tips.GetAt(0)));
            EXPECT_FALSE(
                static_cast<wxCheckBox*>(dialog.FindWindow(CInfoDialog::IDC_SHOW_AT_STARTUP))->GetValue());
            EXPECT_TRUE(panlark::test::SaveScreenshot(&dialog, PANLARK_BINARY_DIR "/info-dialog.png"));

            CModalDialogAnswers::Press(dialog, CInfoDialog::IDC_NEXT_TIP);
            EXPECT_EQ(info.GetTipIndex(), 1);
            EXPECT_EQ(Words(Label(dialog, CInfoDialog::IDC_TIP)), Words(tips.GetAt(1)));
            // From 1 the first press goes back to 0, and the second wraps to 16.
            CModalDialogAnswers::Press(dialog, CInfoDialog::IDC_PREVIOUS_TIP);
            CModalDialogAnswers::Press(dialog, CInfoDialog::IDC_PREVIOUS_TIP);
            EXPECT_EQ(info.GetTipIndex(), 16) << "\"<\" on the first tip shows the last";

            auto* atStartup = static_cast<wxCheckBox*>(dialog.FindWindow(CInfoDialog::IDC_SHOW_AT_STARTUP));
            atStartup->SetValue(true);
            // SetValue changes the tick without raising an event, so the event a user's click
            // would cause is sent by hand; the setting checked after the dialog closes depends on
            // it.
            wxCommandEvent ticked(wxEVT_CHECKBOX, CInfoDialog::IDC_SHOW_AT_STARTUP);
            ticked.SetEventObject(atStartup);
            ticked.SetInt(1);
            atStartup->ProcessWindowEvent(ticked);
            CModalDialogAnswers::Press(dialog, wxID_OK);
            EXPECT_FALSE(dialog.IsModal()) << "Close ends it";
        });
    window.Command(cmd::RecipeBoxInformation);
    dialogs.VerifyAllMet();
    // The dialog was closed on tip 16, so 16 is stored again and the second opening starts at 0,
    // not at 1.
    EXPECT_EQ(settings.TipToShowNext, 16);
    EXPECT_TRUE(settings.ShowInfoAtStart);

    // The next opening goes on from the tip shown last.
    dialogs.Expect(
        "Panlark Information",
        [&](wxDialog& dialog)
        {
            EXPECT_EQ(dynamic_cast<CInfoDialog&>(dialog).GetTipIndex(), 0);
            EXPECT_TRUE(
                static_cast<wxCheckBox*>(dialog.FindWindow(CInfoDialog::IDC_SHOW_AT_STARTUP))->GetValue());
            CModalDialogAnswers::Press(dialog, wxID_OK);
        });
    window.Command(cmd::RecipeBoxInformation);
    dialogs.VerifyAllMet();
}

TEST(AboutBox, CaptionPictureAndVersion)
{
    MainWindow window;
    // The expected version is read from the program's own version data, so a new version number
    // needs no change here.
    CFileVersionInfo version;
    ASSERT_TRUE(version.Create());
    CModalDialogAnswers dialogs;
    dialogs.Expect(
        "About Panlark",
        [&](wxDialog& dialog)
        {
            EXPECT_EQ(dialog.GetTitle(), "About Panlark");
            EXPECT_EQ(dialog.GetParent(), nullptr) << "no parent";
            EXPECT_EQ(Label(dialog, CAboutBoxDialog::IDC_VERSION), "Version " + version.GetProductVersion());
            auto* picture = dynamic_cast<wxStaticBitmap*>(dialog.FindWindow(CAboutBoxDialog::IDC_PICTURE));
            EXPECT_TRUE(picture && picture->GetBitmap().IsOk());
            EXPECT_FALSE(Label(dialog, CAboutBoxDialog::IDC_TEXT).empty());
            EXPECT_TRUE(panlark::test::SaveScreenshot(&dialog, PANLARK_BINARY_DIR "/about-box.png"));
            CModalDialogAnswers::Press(dialog, wxID_OK);
        });
    window.Command(cmd::About);
    dialogs.VerifyAllMet();
}

} // namespace info_dialog_ui_test
