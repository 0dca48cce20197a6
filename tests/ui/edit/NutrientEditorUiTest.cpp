/*
 * Works the Nutrients view as a user would and checks the records it writes to the support
 * database. One test edits a shipped food and moves to another row, which must save the change
 * first; the other creates a food through two dialogs and then fills in a value. The view shows
 * values for the selected serving size while the database holds them per 100 g, so the expected
 * numbers are converted between the two. The New/Save button's label is followed throughout as the
 * sign of whether there is something to save.
 */
#include "core/recipe/NutritionInfo.h"
#include "support/NewUserProgram.h"
#include "support/UiTestHelpers.h"
#include "ui/app/LarderonDlg.h"
#include "ui/controls/ComboCompletion.h"
#include "ui/edit/DefineNewIngredientDialog.h"
#include "ui/edit/ModifyNutrientUnitDlg.h"
#include "ui/edit/TabEditNutrients.h"

#include "TestPaths.h"
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

namespace nutrient_editor_ui_test
{

using panlark::CNutrientEditorModel;
using panlark::test::CModalDialogAnswers;

namespace
{

// Ids of the calorie and sodium fields, passed to the page's GetEdit. Both fields show the amount
// for the serving size, not the amount per 100 g.
constexpr int kCalories = 1228;
constexpr int kSodium = 1035;

// The program started for a new user (its first data folder, the shipped foods) and showing the
// Nutrients view once start-up's pages have loaded; a first start asks nothing.
class NutrientEditor : public panlark::test::CNewUserProgramTest
{
protected:
    NutrientEditor() : CNewUserProgramTest(true)
    {
        // The constructor cannot stop the test with a fatal assertion, so it leaves early and the
        // helpers below must not be used while frame is null.
        if (!frame)
            return;
        frame->SelectView(4);
        panlark::test::PumpEvents(150);
    }

    CTabEditNutrients& page() const { return *frame->GetNutrientsTab(); }
    CSupportDB& support() const { return frame->GetContext().Support(); }
    wxTextCtrl& edit(int id) const { return *page().GetEdit(id); }

    // What the user does: a text typed into the find field and "OK" pressed; a row clicked.
    void Find(const wxString& text)
    {
        page().GetFindEdit()->SetValue(text);
        Click(page(), CTabEditNutrients::kFindButton);
    }
    // Takes the parent window so that it can press a button of any window, not just of the page.
    // If the button is missing, the assertion returns from this helper alone and the test carries
    // on.
    static void Click(wxWindow& parent, int buttonId)
    {
        wxWindow* button = parent.FindWindow(buttonId);
        ASSERT_TRUE(button);
        wxCommandEvent click(wxEVT_BUTTON, buttonId);
        click.SetEventObject(button);
        button->ProcessWindowEvent(click);
        // Events are pumped after the click so that work the handler has posted is done before the
        // caller looks at the result.
        panlark::test::PumpEvents(30);
    }
    // The list selects the row and reports it as a click on it does.
    void ClickRow(long row)
    {
        wxListCtrl* list = page().GetEntryList();
        list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                           wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        wxListEvent selected(wxEVT_LIST_ITEM_SELECTED, list->GetId());
        selected.SetEventObject(list);
        // Handlers learn the row from the event and not from the list's state, so the index must
        // be set along with the selection.
        selected.m_itemIndex = row;
        list->ProcessWindowEvent(selected);
        panlark::test::PumpEvents(30);
    }
    // Reads the record afresh from the database, apart from what the page holds in memory. If
    // loading fails, the expectation reports it and an empty record is returned.
    CNutritionInfo Stored(int id) const
    {
        CNutritionInfo record;
        EXPECT_EQ(support().LoadNutrientRecord(id, &record), 0);
        return record;
    }
};

} // namespace

TEST_F(NutrientEditor, ChangedValueIsSavedBeforeTheNextFood)
{
    ASSERT_TRUE(page().IsShownOnScreen());
    EXPECT_GT(page().GetEntryList()->GetItemCount(), 5000) << "every shipped food listed";
    Find("acerola");
    // The search must leave two rows: the first is edited, the second is clicked to move away from
    // it.
    ASSERT_EQ(page().GetEntryList()->GetItemCount(), 2);
    EXPECT_EQ(page().GetEntryList()->GetItemText(0), "ACEROLA JUICE,RAW");

    ClickRow(0);
    // The id is kept because the model's entry becomes the other food once the second row is
    // clicked.
    const int juice = page().GetModel().Entry().NutrientID;
    const CNutritionInfo before = Stored(juice);
    // The weight is optional and is used as a divisor below, so it has to be present and above
    // zero.
    ASSERT_TRUE(before.GmWt_1 && *before.GmWt_1 > 0);
    EXPECT_EQ(page().GetSizeCombo()->GetString(0), "1 cup=242g");
    EXPECT_EQ(edit(CNutrientEditorModel::kNameEdit).GetValue(), "ACEROLA JUICE,RAW");
    // 23 * 242 / 100 = 55.66, shown as 56.
    EXPECT_EQ(edit(kCalories).GetValue(), "56") << "23 kcal per 100 g, for 242 g";
    EXPECT_EQ(page().GetNewOrSaveButton()->GetLabel(), "&New");

    edit(kCalories).SetValue("130");
    EXPECT_EQ(page().GetNewOrSaveButton()->GetLabel(), "&Save");
    // The notice is queued before the click because moving to another row with a change pending is
    // what brings it up.
    prompt.ExpectMessage(CUserPrompt::Answer::Ok, CNutrientEditorModel::kChangedNotice);
    ClickRow(1);
    prompt.VerifyAllMet();

    const CNutritionInfo after = Stored(juice);
    // The typed 130 is for 242 g, so the stored value is 130 / 2.42, about 53.72 per 100 g.
    EXPECT_DOUBLE_EQ(*after.Energ_Kcal, 130 / (*before.GmWt_1 / 100));
    // Fields hold rounded numbers, so converting an untouched one back would alter it: calories
    // shown as 56 would return as 23.14 instead of 23. Sodium and vitamin C must therefore equal
    // the earlier record exactly.
    EXPECT_EQ(after.Sodium, before.Sodium) << "values not typed keep their precision";
    EXPECT_EQ(after.Vit_C, before.Vit_C);
    EXPECT_NE(page().GetModel().Entry().NutrientID, juice);
    EXPECT_EQ(edit(CNutrientEditorModel::kNameEdit).GetValue(), page().GetEntryList()->GetItemText(1));
    EXPECT_EQ(page().GetNewOrSaveButton()->GetLabel(), "&New");

    EXPECT_TRUE(panlark::test::SaveScreenshot(frame, PANLARK_BINARY_DIR "/nutrient-editor.png"));
}

TEST_F(NutrientEditor, NewFoodGetsItsUnitsAndItsLink)
{
    CModalDialogAnswers dialogs;
    // The two dialogs are queued in the order they appear: the name is asked first, then the
    // units, which already show that name.
    dialogs
        .Expect("Remember this new ingredient for future recipes?",
                [](wxDialog& dialog)
                {
                    auto* keyword =
                        dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CDefineNewIngredientDialog::kNameEdit));
                    ASSERT_TRUE(keyword);
                    EXPECT_EQ(keyword->GetValue(), "");
                    keyword->SetValue("granola crumble");
                    panlark::test::SaveScreenshot(&dialog, PANLARK_BINARY_DIR "/define-new-ingredient.png");
                    CModalDialogAnswers::Press(dialog, wxID_OK);
                })
        .Expect("Modify Common Units",
                [](wxDialog& dialog)
                {
                    auto* first = dynamic_cast<CComboCompletion*>(
                        dialog.FindWindow(CModifyNutrientUnitDlg::kMeasure1Combo));
                    ASSERT_TRUE(first);
                    EXPECT_EQ(first->GetCount(), 2u);
                    EXPECT_EQ(first->GetString(1), "tablespoon");
                    EXPECT_EQ(dialog.FindWindow(CModifyNutrientUnitDlg::kName2Static)->GetLabel(),
                              "granola crumble");
                    first->SetValue("cup");
                    // The weight is typed as a mixed fraction, and the stored record must hold it
                    // as 1.5.
                    dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CModifyNutrientUnitDlg::kWeight1Edit))
                        ->SetValue("1 1/2");
                    panlark::test::SaveScreenshot(&dialog, PANLARK_BINARY_DIR "/modify-common-units.png");
                    CModalDialogAnswers::Press(dialog, wxID_OK);
                });

    // With nothing changed the button acts as New. Both dialogs have been answered by the time
    // this call returns.
    Click(page(), CTabEditNutrients::kNewOrSaveButton);
    dialogs.VerifyAllMet();

    const int id = page().GetModel().Entry().NutrientID;
    EXPECT_EQ(id, 100001) << "the shipped foods end below 100000";
    const CNutritionInfo stored = Stored(id);
    EXPECT_EQ(stored.Shrt_Desc, "granola crumble");
    EXPECT_EQ(stored.GmWt_Desc1, "cup");
    EXPECT_EQ(stored.GmWt_1, 1.5);
    // A second measure left blank is stored as a single space with a weight of 0, not as an absent
    // value.
    EXPECT_EQ(stored.GmWt_Desc2, " ") << "no second measure";
    EXPECT_EQ(stored.GmWt_2, 0.0);
    // Values not yet entered are stored as absent, which keeps "unknown" apart from a true zero.
    EXPECT_FALSE(stored.Energ_Kcal);
    EXPECT_EQ(support().GetStringValue("SELECT NDB_NO FROM Nutrients WHERE NutrientID = ?", {id}), "0");
    // Creating the food also adds an ingredient under its keyword, linked to the new food's id.
    EXPECT_EQ(support().GetIntValue("SELECT NutrientID FROM IngredientMasterTable WHERE KeywordText = ?",
                                    {"granola crumble"}),
              id);
    EXPECT_EQ(
        support().GetStringValue("SELECT UnitOfPurchase FROM IngredientMasterTable WHERE KeywordText = ?",
                                 {"granola crumble"}),
        "whole");

    EXPECT_EQ(edit(CNutrientEditorModel::kNameEdit).GetValue(), "granola crumble");
    // The size is shown in whole grams, so 1.5 reads as 2g. The calculation below still uses the
    // exact 1.5.
    EXPECT_EQ(page().GetSizeCombo()->GetString(0), "cup=2g");
    EXPECT_EQ(page().GetNewOrSaveButton()->GetLabel(), "&Save");

    // Its values typed and saved with the same button: the tip says so.
    edit(kSodium).SetValue("3");
    Click(page(), CTabEditNutrients::kNewOrSaveButton);
    // 3 for a serving of 1.5 g is 3 / 0.015 = 200 per 100 g. Dividing by the displayed 2 g would
    // give 150.
    EXPECT_DOUBLE_EQ(*Stored(id).Sodium, 200);
    EXPECT_EQ(page().GetTip().GetText(), CNutrientEditorModel::kSavedTip);
    // Saving leaves no change pending, so the button offers New again.
    EXPECT_EQ(page().GetNewOrSaveButton()->GetLabel(), "&New");
    EXPECT_TRUE(panlark::test::SaveScreenshot(frame, PANLARK_BINARY_DIR "/nutrient-editor-new.png"));
}

} // namespace nutrient_editor_ui_test
