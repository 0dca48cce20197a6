/*
 * Works the dialog that gives an ingredient a new measure, from its opening state through the
 * weight estimator to the stored result. The fixture adds an ingredient to the support database,
 * the test gives it one known measure, and a queued handler then operates the dialog while
 * ShowModal runs. The handler checks that name, plural, grams and the OK button keep in step as
 * values change. After OK the database is read to see that the singular and the plural carry the
 * same weight and that the earlier measure is untouched.
 */
#include "support/NewUserProgram.h"
#include "support/UiTestHelpers.h"
#include "ui/app/LarderonDlg.h"
#include "ui/controls/ComboCompletion.h"
#include "ui/edit/AddNewMeasureDlg.h"

#include "TestPaths.h"
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace new_measure_dialog_ui_test
{

namespace
{

using panlark::test::CModalDialogAnswers;

// The new-measure dialog on the support database of the program as it starts for a new user,
// for an ingredient of its master.
class NewMeasureDialog : public panlark::test::CNewUserProgramTest
{
protected:
    NewMeasureDialog()
    {
        // Without a window there is no support database to write to, so entryId keeps its -1. The
        // test asserts both the frame and a positive id before going on.
        if (frame)
            entryId = support().SetIngredientMasterEntry("elephant garlic", 0, "Produce", "head");
    }
    CSupportDB& support() const { return frame->GetContext().Support(); }

    int entryId = -1;
};

template <typename T>
T* Control(wxDialog& dialog, int id)
{
    // A missing control and one of the wrong type both come out as null. The failure is non-fatal
    // here, so the handler asserts the pointers it goes on using.
    auto* control = dynamic_cast<T*>(dialog.FindWindow(id));
    EXPECT_TRUE(control) << id;
    return control;
}

// What the user's choice in a list sends.
void Select(wxControlWithItems* list, int item, wxEventType type)
{
    // SetSelection alone sends no event in wxWidgets. The event type is a parameter because a
    // wxChoice and a wxListBox report a choice with different ones.
    list->SetSelection(item);
    wxCommandEvent chosen(type, list->GetId());
    chosen.SetEventObject(list);
    chosen.SetInt(item);
    list->ProcessWindowEvent(chosen);
}

} // namespace

TEST_F(NewMeasureDialog, EstimatorPastesAndOkStoresBothNames)
{
    ASSERT_TRUE(frame);
    ASSERT_GT(entryId, 0);
    // Stored before the dialog is made, so that its list of existing measures has exactly one
    // entry to show, "bulb = 60 g".
    ASSERT_EQ(support().SetGramsInOneUnit(entryId, "bulb", 60), 0);
    CModalDialogAnswers dialogs;
    dialogs.Expect(
        "Enter one or more new measures for this ingredient",
        [this](wxDialog& dialog)
        {
            using Dlg = CAddNewMeasureDlg;
            auto* name = Control<CComboCompletion>(dialog, Dlg::kMeasureNameCombo);
            auto* plural = Control<wxTextCtrl>(dialog, Dlg::kPluralEdit);
            auto* grams = Control<wxTextCtrl>(dialog, Dlg::kGramsEdit);
            auto* ok = Control<wxButton>(dialog, wxID_OK);
            auto* paste = Control<wxButton>(dialog, Dlg::kPasteButton);
            ASSERT_TRUE(name && plural && grams && ok && paste);
            // The dialog is opened with "cloves" and has to work out the singular for the name box
            // while keeping the plural in its own.
            EXPECT_EQ(name->GetValue(), "clove");
            EXPECT_EQ(plural->GetValue(), "cloves");
            EXPECT_EQ(Control<wxStaticText>(dialog, Dlg::kWeightStatic)->GetLabel(), "clove elephant garlic");
            EXPECT_EQ(Control<wxStaticText>(dialog, Dlg::kQuestionStatic)->GetLabel(),
                      "In weight and consistency, one clove of elephant garlic is like:");
            // No grams yet: OK waits for them.
            EXPECT_EQ(grams->GetValue(), "0");
            EXPECT_EQ(ok->GetLabel(), "Remember 1 clove = 0g");
            EXPECT_FALSE(ok->IsEnabled());
            auto* existing = Control<wxListBox>(dialog, Dlg::kExistingList);
            ASSERT_EQ(existing->GetCount(), 1u);
            EXPECT_EQ(existing->GetString(0), "bulb = 60 g");

            // Two cups of water.
            auto* likeness = Control<wxChoice>(dialog, Dlg::kCategoryChoice);
            EXPECT_EQ(likeness->GetStringSelection(), "- Unknown -");
            Select(likeness, likeness->FindString("Water"), wxEVT_CHOICE);
            auto* estimator = Control<wxListBox>(dialog, Dlg::kEstimatorList);
            // The estimator's rows belong to the likeness chosen, so the category is selected
            // first and the row after it.
            ASSERT_EQ(estimator->GetCount(), 6u);
            Select(estimator, 0, wxEVT_LISTBOX);
            auto* estimate = Control<wxStaticText>(dialog, Dlg::kEstimateStatic);
            // With a row chosen but no count yet the estimate is 0, and a zero weight cannot be
            // pasted.
            EXPECT_EQ(estimate->GetLabel(), "0 grams");
            EXPECT_FALSE(paste->IsEnabled());
            Control<wxTextCtrl>(dialog, Dlg::kCountEdit)->SetValue("2");
            // The first row stands for 237 g of water, so a count of 2 gives 2 * 237 = 474.
            EXPECT_EQ(estimate->GetLabel(), "474 grams");
            EXPECT_TRUE(paste->IsEnabled());

            wxCommandEvent click(wxEVT_BUTTON, paste->GetId());
            click.SetEventObject(paste);
            paste->ProcessWindowEvent(click);
            // Pasting copies the estimate into the grams box, which in turn enables OK and
            // rewrites its label.
            EXPECT_EQ(grams->GetValue(), "474");
            EXPECT_TRUE(ok->IsEnabled());
            EXPECT_EQ(ok->GetLabel(), "Remember 1 clove = 474g");

            // A name typed rewrites the plural and the labels; grams of 0 take OK away again.
            name->SetValue("knob");
            // The plural is not expected to change at once, so the event loop is run in short
            // turns until it does. The result of the wait is ignored because the expectation after
            // it reports a failure with the actual text.
            panlark::test::WaitFor(
                [&]
                {
                    panlark::test::RunEventLoop(50);
                    return plural->GetValue() == "knobs";
                },
                5000);
            EXPECT_EQ(plural->GetValue(), "knobs");
            EXPECT_EQ(Control<wxStaticText>(dialog, Dlg::kWeightStatic)->GetLabel(), "knob elephant garlic");
            grams->SetValue("0");
            EXPECT_FALSE(ok->IsEnabled());
            // The weight is put back because OK has to be enabled again before it is pressed
            // below.
            grams->SetValue("474");
            EXPECT_EQ(ok->GetLabel(), "Remember 1 knob = 474g");
            panlark::test::SaveScreenshot(&dialog, PANLARK_BINARY_DIR "/new-measure.png");
            CModalDialogAnswers::Press(dialog, wxID_OK);
        });
    // The handler is queued above because ShowModal does not return until the dialog is closed.
    // The grams start at 0.0, which is why OK is disabled at first.
    CAddNewMeasureDlg dialog(support(), "elephant garlic", "cloves", 0.0, frame);
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    dialogs.VerifyAllMet();
    // Both forms are stored with the same weight, so a recipe line may use "1 knob" or "2 knobs".
    // The bulb's 60 g shows that adding a measure leaves the others alone.
    EXPECT_EQ(support().GetGramsInOneUnit(entryId, "knob"), 474.0);
    EXPECT_EQ(support().GetGramsInOneUnit(entryId, "knobs"), 474.0);
    EXPECT_EQ(support().GetGramsInOneUnit(entryId, "bulb"), 60.0);
}

} // namespace new_measure_dialog_ui_test
