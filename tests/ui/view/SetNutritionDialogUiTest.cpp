/*
 * Drives the nutrition dialog inside a started main window, with the foods and keywords of a new
 * user. The first test shows it modally twice: a handler registered beforehand works the controls
 * while ShowModal blocks, and the results are read from the dialog once it has returned. What the
 * second showing teaches is then looked up in the support database. The other test does not show
 * the dialog at all and calls its filling, completing and choosing steps itself.
 */
#include "core/support/SupportDB.h"
#include "support/NewUserHome.h"
#include "support/ScriptedPrompt.h"
#include "support/UiTestHelpers.h"
#include "ui/app/LarderonDlg.h"
#include "ui/view/SetNutritionDlg.h"

#include "TestPaths.h"
#include <gtest/gtest.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace set_nutrition_dialog_ui_test
{

using panlark::test::CModalDialogAnswers;

// The dialog on the program as it starts for a new user: its foods and ingredient master.
TEST(SetNutritionDialog, TrainsAKeyword)
{
    panlark::test::CNewUserHome home;
    panlark::test::CScriptedPrompt prompt;
    CModalDialogAnswers dialogs;
    CLarderonDlg* frame = panlark::test::StartMainWindow();
    ASSERT_TRUE(frame);
    CSupportDB& support = frame->GetContext().Support();
    // The food numbers are looked up by keyword instead of being written here, so the test does
    // not depend on how the foods are numbered.
    const int walnuts =
        support.GetIntValue("SELECT NutrientID FROM IngredientMasterTable WHERE KeywordText = 'walnuts'");
    const int butter =
        support.GetIntValue("SELECT NutrientID FROM IngredientMasterTable WHERE KeywordText = 'butter'");
    ASSERT_GT(walnuts, 0);
    ASSERT_GT(butter, 0);

    // A known keyword: its food chosen, its measures on the buttons, nothing to learn.
    {
        CSetNutritionDlg dialog(frame->GetContext(), frame);
        dialog.SetIngredientText("2 cups chopped walnuts");
        // This must be registered before ShowModal, which does not return until the handler has
        // pressed a closing button.
        dialogs.Expect(
            "Set Nutrition Information",
            [&](wxDialog&)
            {
                EXPECT_EQ(dialog.GetHeading()->GetLabel(), "2 cups chopped walnuts");
                EXPECT_TRUE(dialog.GetNutrientBox()->GetStringSelection().Lower().Contains("walnuts"))
                    << dialog.GetNutrientBox()->GetStringSelection();
                // Any label other than "Measure A" counts as the food's own measure having been
                // put on the button.
                EXPECT_NE(dialog.GetMeasureA()->GetLabel(), "Measure A");
                EXPECT_TRUE(dialog.GetMeasureA()->GetValue());
                EXPECT_FALSE(dialog.GetTrainText()->IsShown());
                EXPECT_FALSE(dialog.GetKeywordEdit()->IsShown());
                // A mixed number checks the reading of fractions: "1 1/2" has to come back from
                // GetQuantity as 1.5.
                dialog.GetQuantityEdit()->SetValue("1 1/2");
                // A was chosen at the start, so picking B proves that the choice is read back: it
                // gives 2, while the second dialog below leaves A alone and gives 1.
                dialog.GetMeasureB()->SetValue(true);
                CModalDialogAnswers::Press(dialog, wxID_OK);
            });
        ASSERT_EQ(dialog.ShowModal(), wxID_OK);
        EXPECT_EQ(dialog.GetNutrientId(), walnuts);
        EXPECT_EQ(dialog.GetQuantity(), 1.5);
        EXPECT_EQ(dialog.GetMeasureChoice(), 2);
    }

    // No keyword: the user picks the food and teaches the keyword.
    const long butterEntries =
        support.GetRecordCount("SELECT * FROM IngredientMasterTable WHERE NutrientID = ?", {butter});
    {
        CSetNutritionDlg dialog(frame->GetContext(), frame);
        dialog.SetIngredientText("1 tub Country Crock");
        dialogs.Expect(
            "Set Nutrition Information",
            [&](wxDialog&)
            {
                EXPECT_TRUE(dialog.GetTrainText()->IsShown());
                EXPECT_TRUE(dialog.GetKeywordEdit()->IsShown());
                EXPECT_EQ(dialog.GetNutrientBox()->GetSelection(), wxNOT_FOUND);
                EXPECT_TRUE(panlark::test::SaveScreenshot(&dialog, PANLARK_BINARY_DIR "/set-nutrition.png"));
                // Blank quantity: the dialog stays.
                prompt.ExpectMessage(CUserPrompt::Answer::Ok, "Please enter a quantity.");
                CModalDialogAnswers::Press(dialog, wxID_OK);
                // Checked at once, so the message is tied to this press and not to the later one
                // that closes the dialog.
                prompt.VerifyAllMet();
                // A failing ASSERT leaves only the lambda here, not the whole test.
                ASSERT_TRUE(dialog.IsModal());

                auto* box = dialog.GetNutrientBox();
                const wxString food =
                    support.GetStringValue("SELECT Shrt_Desc FROM Nutrients WHERE NutrientID = ?", {butter});
                box->SetSelection(box->FindString(food, true));
                // SetSelection sends no event, so the one a user's pick would cause is built by
                // hand, with the index in it.
                wxCommandEvent chosen(wxEVT_COMBOBOX, box->GetId());
                chosen.SetEventObject(box);
                chosen.SetInt(box->GetSelection());
                box->ProcessWindowEvent(chosen);
                // The label equals the first measure of butter only if the dialog handled the
                // event above.
                EXPECT_EQ(dialog.GetMeasureA()->GetLabel(),
                          support.GetStringValue("SELECT GmWt_Desc1 FROM Nutrients WHERE NutrientID = ?",
                                                 {butter}));
                dialog.GetQuantityEdit()->SetValue("2");
                dialog.GetKeywordEdit()->SetValue("Country Crock");
                CModalDialogAnswers::Press(dialog, wxID_OK);
            });
        ASSERT_EQ(dialog.ShowModal(), wxID_OK);
        EXPECT_EQ(dialog.GetNutrientId(), butter);
        EXPECT_EQ(dialog.GetMeasureChoice(), 1);
    }
    // The food's other entries stay; the keyword is found from now on.
    EXPECT_EQ(support.GetRecordCount("SELECT * FROM IngredientMasterTable WHERE NutrientID = ?", {butter}),
              butterEntries + 1);
    wxString dept;
    // The amount and unit differ from the line that was taught, "3 T" against "1 tub", so the
    // keyword alone must lead to the entry. The call returns the ID of a master row, which the
    // query below turns into its food.
    const int entry =
        support.LookupIngredientMaster("3 T Country Crock", dept, frame->GetContext().IngredientKeywords());
    EXPECT_EQ(support.GetIntValue("SELECT NutrientID FROM IngredientMasterTable WHERE ID = ?", {entry}),
              butter);
    dialogs.VerifyAllMet();
    // Destroy on a top-level window only queues the deletion; the pumped events let it happen
    // while home and prompt still exist.
    frame->Destroy();
    panlark::test::PumpEvents(50);
}

// Typing the beginning of a food completes it and chooses it, as picking it from the list does.
TEST(SetNutritionDialog, TypingFindsAFood)
{
    panlark::test::CNewUserHome home;
    panlark::test::CScriptedPrompt prompt;
    CLarderonDlg* frame = panlark::test::StartMainWindow();
    ASSERT_TRUE(frame);
    {
        CSetNutritionDlg dialog(frame->GetContext(), frame);
        dialog.SetIngredientText("1 tub Country Crock");
        // ShowModal would normally cause this call; without it the controls have to be filled
        // explicitly.
        dialog.TransferDataToWindow();
        auto* box = dialog.GetNutrientBox();
        ASSERT_GT(box->GetCount(), 1000u);
        const wxString typed = box->GetString(box->GetCount() / 2).Left(6);
        // ChangeValue sends no text event, so the completion is started by CompleteEdit below,
        // with the cursor at the end as after typing.
        box->ChangeValue(typed);
        box->SetInsertionPointEnd();
        box->CompleteEdit();
        // Several foods may begin with the same six characters, so the test asks for a longer text
        // with that beginning, not for the entry it was cut from.
        EXPECT_TRUE(box->GetValue().StartsWith(typed)) << box->GetValue();
        EXPECT_GT(box->GetValue().length(), typed.length());
        ASSERT_NE(box->GetSelection(), wxNOT_FOUND);
        EXPECT_EQ(box->GetString(box->GetSelection()), box->GetValue());
        dialog.OnNutrientChosen();
        EXPECT_NE(dialog.GetMeasureA()->GetLabel(), "Measure A");
    }
    frame->Destroy();
    panlark::test::PumpEvents(50);
}

} // namespace set_nutrition_dialog_ui_test
