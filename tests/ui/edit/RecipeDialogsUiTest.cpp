/*
 * Drives three modal dialogs through the main window and checks both what they show and, for a new
 * or rated recipe, what ends up in the recipe database. A test first registers an expected dialog
 * title with a callback, then triggers the command; the callback runs while the dialog is open and
 * must close it, and VerifyAllMet afterwards confirms that the dialog appeared. Helpers imitate
 * clicks and list choices by changing the control and then sending the event a user's action would
 * have sent. The tests share one fixture, which supplies the main frame and the recipe box.
 */
#include "core/app/CommandIds.h"
#include "core/app/CommandTable.h"
#include "core/recipe/Recipe.h"
#include "core/support/SupportDB.h"
#include "support/NewUserProgram.h"
#include "support/ScriptedWxPrompt.h"
#include "support/UiTestHelpers.h"
#include "ui/app/LarderonDlg.h"
#include "ui/controls/ButtonST.h"
#include "ui/controls/ComboCompletion.h"
#include "ui/edit/AddNewRecipeDlg.h"
#include "ui/edit/RatingDlg.h"
#include "ui/edit/TabRecipeMain.h"
#include "ui/edit/UnitConverterDlg.h"
#include "ui/view/DBResultCtrl.h"
#include "ui/view/ResultsTabPage.h"

#include "TestPaths.h"
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace recipe_dialogs_ui_test
{

// The dialogs of a recipe that the main window's commands open: New Recipe, Rate and the unit
// converter, each on the program as it starts for a new user.
namespace
{

using panlark::RatingRow;
using panlark::test::CModalDialogAnswers;

// The three aliases below name this same class, so each dialog gets a test suite name of its own
// without a separate fixture.
class RecipeDialogWindow : public panlark::test::CNewUserProgramTest
{
protected:
    // The event is handled synchronously, so a command that opens a modal dialog returns only once
    // that dialog is closed. Expectations therefore have to be registered before this call, and
    // results can be read right after it.
    void RunCommand(int command)
    {
        wxCommandEvent event(wxEVT_MENU, panlark::WxIdForCommand(command));
        frame->ProcessWindowEvent(event);
    }
    CRecipeDB& box() const { return frame->GetContext().RecipeBox(); }
};

using NewRecipe = RecipeDialogWindow;
using RatingDialog = RecipeDialogWindow;
using UnitConverter = RecipeDialogWindow;

// A star clicked: in check-box mode it toggles itself, then tells the dialog.
void ClickStar(CButtonST* star)
{
    // The check has to change before the event goes out, because the dialog's handler runs inside
    // ProcessWindowEvent and would otherwise see the state from before the click.
    star->SetCheck(star->GetCheck() ? 0 : 1);
    wxCommandEvent click(wxEVT_BUTTON, star->GetId());
    click.SetEventObject(star);
    star->ProcessWindowEvent(click);
}

// Stars are numbered from 1, while the returned vector starts at 0: element 0 is star 1. Three
// stars out of five read as {1, 1, 1, 0, 0}.
std::vector<int> StarsChecked(CRatingDlg& dialog, RatingRow row)
{
    std::vector<int> checks;
    for (int star = 1; star <= panlark::kStarsPerRow; ++star)
        checks.push_back(dialog.GetStar(row, star)->GetCheck());
    return checks;
}

// A choice made in a list as the user makes it: the selection, then its event.
void Choose(wxChoice* list, const wxString& item)
{
    // SetStringSelection sends no event by itself, so the dialog would not recalculate without the
    // one built below. A failed ASSERT here leaves only this helper; the calling test goes on.
    ASSERT_TRUE(list->SetStringSelection(item)) << item;
    wxCommandEvent chosen(wxEVT_CHOICE, list->GetId());
    chosen.SetEventObject(list);
    chosen.SetInt(list->GetSelection());
    chosen.SetString(item);
    list->ProcessWindowEvent(chosen);
}

} // namespace

TEST_F(NewRecipe, DefaultsOpenTheEditTab)
{
    ASSERT_TRUE(frame);
    panlark::test::PointAt(frame);
    // Read before the command runs, since saving the new recipe raises the maximum. The test
    // relies on the next id being one above the highest in the table.
    const long newId = CSupportDB::GetMaxId(box(), "Recipes", "RecipeID") + 1;
    CTabRecipeMain* editor = frame->GetRecipeEditTab();

    CModalDialogAnswers dialogs;
    dialogs.Expect("Add a New Recipe",
                   [&](wxDialog& dialog)
                   {
                       // The cast to a reference throws if another kind of dialog came up under
                       // this title, so the accessors below are never used on the wrong class.
                       auto& add = dynamic_cast<CAddNewRecipeDlg&>(dialog);
                       long from = 0, to = 0;
                       add.GetNameEdit()->GetSelection(&from, &to);
                       EXPECT_EQ(add.GetNameEdit()->GetValue(), "My new recipe");
                       EXPECT_EQ(from, 0);
                       // Together with a start of 0 this means the whole default name is selected,
                       // so the first key typed replaces it.
                       EXPECT_EQ(to, add.GetNameEdit()->GetLastPosition());
                       EXPECT_EQ(add.GetYieldEdit()->GetValue(), "4");
                       EXPECT_EQ(add.GetYieldUnitBox()->GetValue(), "Servings");
                       // The units of the Edit tab's yield list, in its order.
                       EXPECT_GT(add.GetYieldUnitBox()->GetCount(), 0u);
                       // Compares the order as well as the contents. The count check before it
                       // keeps two empty lists from passing as equal.
                       EXPECT_EQ(add.GetYieldUnitBox()->GetStrings(),
                                 editor->GetYieldUnitBox()->GetStrings());
                       add.GetDescriptionEdit()->SetValue("Quick, for Sunday");
                       panlark::test::SaveScreenshot(&dialog, PANLARK_BINARY_DIR "/new-recipe.png");
                       CModalDialogAnswers::Press(dialog, wxID_OK);
                   });
    RunCommand(panlark::cmd::NewRecipe);
    dialogs.VerifyAllMet();

    const CRecipe& recipe = frame->GetContext().CurrentRecipe();
    EXPECT_EQ(recipe.RecipeID, newId);
    EXPECT_EQ(recipe.Title, "My new recipe");
    // The amount and the unit from their separate boxes are joined into one text here, while the
    // unit is also stored in a column of its own.
    EXPECT_EQ(recipe.YieldText, "4 Servings");
    EXPECT_EQ(recipe.SubHead, "Quick, for Sunday");
    EXPECT_EQ(box().GetScalarString("SELECT YieldUnit FROM Recipes WHERE RecipeID = ?", {newId}), "Servings");

    // Alone in the result list, on the Edit tab, the focus in the entry row.
    CDBResultCtrl* list = frame->GetResultsTabPage()->GetList();
    // An ASSERT, because the next line reads row 0 and needs it to exist.
    ASSERT_EQ(list->RowCount(), 1);
    EXPECT_EQ(list->GetRowRecipeID(0), newId);
    EXPECT_EQ(frame->GetCurrentView(), 1);
    EXPECT_EQ(frame->GetRecipeTabs()->GetSelection(), CLarderonDlg::TabEdit);
    EXPECT_EQ(editor->GetTitleEdit()->GetValue(), "My new recipe");
    // Focus may settle only after further events are processed, so it is polled for up to 5
    // seconds instead of being checked once.
    EXPECT_TRUE(
        panlark::test::WaitFor([&] { return wxWindow::FindFocus() == editor->GetQuantityEdit(); }, 5000));
    panlark::test::SaveScreenshot(frame, PANLARK_BINARY_DIR "/new-recipe-edit-tab.png");
}

TEST_F(RatingDialog, StarsAndTimesAreStored)
{
    ASSERT_TRUE(frame);
    CRecipe pie;
    pie.Title = "Rated Pie";
    pie.Instructions = "Bake.";
    pie.TasteRating = 3;
    pie.AppearanceRating = 4.5;
    ASSERT_EQ(pie.SaveNew(box()), 0);
    // The rating command takes no recipe argument; it works on the recipe loaded here, whose title
    // is also the title the dialog is expected under.
    ASSERT_EQ(frame->LoadRecipe(pie.RecipeID, box().GetDatabasePath(), false), 0);
    frame->ShowRecipe();

    panlark::test::CScriptedWxPrompt prompt;
    CModalDialogAnswers dialogs;
    dialogs.Expect(
        "Rated Pie",
        [&](wxDialog& dialog)
        {
            auto& rate = dynamic_cast<CRatingDlg&>(dialog);
            EXPECT_EQ(StarsChecked(rate, RatingRow::Taste), (std::vector<int>{1, 1, 1, 0, 0}));
            // A rating of 4.5 shows as four full stars; the half is not visible in the checks.
            EXPECT_EQ(StarsChecked(rate, RatingRow::Appearance), (std::vector<int>{1, 1, 1, 1, 0}));
            EXPECT_FALSE(rate.GetShareCheck()->IsEnabled()); // no web id
            // Star 1 of three: one star; the fourth of effort: four.
            ClickStar(rate.GetStar(RatingRow::Taste, 1));
            // Star 1 was already checked, so the click itself unchecks it. The dialog goes by the
            // star's position and sets the row to one star, rather than clearing it.
            EXPECT_EQ(StarsChecked(rate, RatingRow::Taste), (std::vector<int>{1, 0, 0, 0, 0}));
            ClickStar(rate.GetStar(RatingRow::Effort, 4));
            EXPECT_EQ(StarsChecked(rate, RatingRow::Effort), (std::vector<int>{1, 1, 1, 1, 0}));
            rate.GetEdit(CRatingDlg::kActiveHoursEdit)->SetValue("1");
            rate.GetEdit(CRatingDlg::kActiveMinutesEdit)->SetValue("30");
            rate.GetEdit(CRatingDlg::kTotalHoursEdit)->SetValue("0");
            rate.GetEdit(CRatingDlg::kTotalMinutesEdit)->SetValue("75");
            rate.GetEdit(CRatingDlg::kNotesEdit)->SetValue("Mom's way");
            // Without an answer the dialog asks for one and stays open.
            CModalDialogAnswers::Press(dialog, wxID_OK);
            // Still modal after OK means the press was refused, so the answer can be given and OK
            // pressed again within the same callback.
            EXPECT_TRUE(dialog.IsModal());
            rate.GetAnswer(CRatingDlg::kAnswerYes)->SetValue(true);
            panlark::test::SaveScreenshot(&dialog, PANLARK_BINARY_DIR "/rating.png");
            CModalDialogAnswers::Press(dialog, wxID_OK);
        });
    RunCommand(panlark::cmd::RateRecipe);
    dialogs.VerifyAllMet();
    // Comparing the whole list also proves that the second OK, with an answer given, raised no
    // further message.
    EXPECT_EQ(prompt.messages, std::vector<wxString>{"Please indicate whether you'd make the recipe again."});

    CRecipe stored;
    // Loads into a separate object, so the checks below see what was written to the box and not
    // what the frame holds in memory.
    ASSERT_EQ(frame->LoadRecipeInto(pie.RecipeID, box().GetDatabasePath(), false, stored), 0);
    EXPECT_EQ(stored.TasteRating, 1);
    // The row was not clicked, so its half star survives although the dialog showed only four.
    // Storing the count of checked stars would have turned 4.5 into 4.
    EXPECT_EQ(stored.AppearanceRating, 4.5);
    EXPECT_EQ(stored.EffortRating, 4);
    EXPECT_EQ(stored.AffordableRating, 0);
    EXPECT_EQ(stored.Notes, "Mom's way");
    // Hours and minutes are stored as one total: 1 * 60 + 30 = 90. The total time below was
    // entered as 0 h 75 min, so minutes above 59 are accepted.
    EXPECT_EQ(stored.ActiveMinutes, 90);
    EXPECT_EQ(stored.TotalMinutes, 75);

    // Opened again, 75 minutes show as 1 h 15 min; Cancel stores nothing.
    dialogs.Expect("Rated Pie",
                   [&](wxDialog& dialog)
                   {
                       auto& rate = dynamic_cast<CRatingDlg&>(dialog);
                       EXPECT_EQ(rate.GetEdit(CRatingDlg::kTotalHoursEdit)->GetValue(), "1");
                       EXPECT_EQ(rate.GetEdit(CRatingDlg::kTotalMinutesEdit)->GetValue(), "15");
                       ClickStar(rate.GetStar(RatingRow::Taste, 5));
                       CModalDialogAnswers::Press(dialog, wxID_CANCEL);
                   });
    frame->OpenRatingDialog();
    dialogs.VerifyAllMet();
    // Taste was changed to five stars before Cancel, so the 1 from the first round shows that the
    // change was dropped.
    EXPECT_EQ(box().GetScalarDouble("SELECT TasteRating FROM Recipes WHERE RecipeID = ?", {pie.RecipeID}), 1);
}

TEST_F(UnitConverter, RecalculatesWhileTyping)
{
    ASSERT_TRUE(frame);
    CModalDialogAnswers dialogs;
    dialogs.Expect(
        "Convert Units",
        [&](wxDialog& dialog)
        {
            auto& converter = dynamic_cast<CUnitConverterDlg&>(dialog);
            // Reads the label anew at each call, since the results change with every edit below.
            const auto result = [&](int id) { return converter.GetResult(id)->GetLabel(); };
            EXPECT_EQ(converter.GetList(CUnitConverterDlg::kVolumeFrom)->GetStringSelection(), "cup");
            EXPECT_EQ(converter.GetList(CUnitConverterDlg::kWeightTo)->GetStringSelection(), "pound");
            EXPECT_EQ(result(CUnitConverterDlg::kVolumeResult), "0.00");

            // SetValue on a text control sends a text event, unlike SetStringSelection on a list,
            // so this alone triggers the recalculation.
            converter.GetAmount(CUnitConverterDlg::kVolumeAmount)->SetValue("1");
            EXPECT_EQ(result(CUnitConverterDlg::kVolumeResult), "1.00");
            Choose(converter.GetList(CUnitConverterDlg::kVolumeTo), "teaspoon");
            EXPECT_EQ(result(CUnitConverterDlg::kVolumeResult), "48.09");

            converter.GetAmount(CUnitConverterDlg::kWeightAmount)->SetValue("2 1/2");
            Choose(converter.GetList(CUnitConverterDlg::kWeightTo), "kilogram");
            // The mixed number reads as 2.5, and 2.5 pounds * 0.4536 = 1.134, shown with two
            // decimals.
            EXPECT_EQ(result(CUnitConverterDlg::kWeightResult), "1.13");

            converter.GetAmount(CUnitConverterDlg::kTemperatureAmount)->SetValue("212");
            EXPECT_EQ(result(CUnitConverterDlg::kTemperatureResult), "212");
            Choose(converter.GetList(CUnitConverterDlg::kTemperatureTo), "degrees Celsius");
            // (212 - 32) * 5 / 9 = 100. Temperatures that come out whole are shown without
            // decimals, unlike volumes and weights.
            EXPECT_EQ(result(CUnitConverterDlg::kTemperatureResult), "100");
            // Only the from list changed: Celsius to Celsius gives the text as typed.
            Choose(converter.GetList(CUnitConverterDlg::kTemperatureFrom), "degrees Celsius");
            EXPECT_EQ(result(CUnitConverterDlg::kTemperatureResult), "212");
            // The rows are independent.
            EXPECT_EQ(result(CUnitConverterDlg::kVolumeResult), "48.09");

            // An amount reads as an ingredient line's does, and a range converts end by end.
            Choose(converter.GetList(CUnitConverterDlg::kVolumeTo), "milliliter");
            // A whole number, a hyphen and a fraction make a mixed number, not a range: 1.5 cups *
            // 236.58 = 354.87. Blanks around the hyphen, as in the next amount, do not change
            // that.
            converter.GetAmount(CUnitConverterDlg::kVolumeAmount)->SetValue("1-1/2");
            EXPECT_EQ(result(CUnitConverterDlg::kVolumeResult), "354.87");
            converter.GetAmount(CUnitConverterDlg::kVolumeAmount)->SetValue("1 - 1/2");
            EXPECT_EQ(result(CUnitConverterDlg::kVolumeResult), "354.87");
            // With a whole number after the hyphen it is a range, and each end is converted by
            // itself: 1 * 236.58 and 2 * 236.58 = 473.16.
            converter.GetAmount(CUnitConverterDlg::kVolumeAmount)->SetValue("1-2");
            EXPECT_EQ(result(CUnitConverterDlg::kVolumeResult), "236.58-473.16");
            panlark::test::SaveScreenshot(&dialog, PANLARK_BINARY_DIR "/unit-converter.png");
            CModalDialogAnswers::Press(dialog, wxID_OK);
        });
    RunCommand(panlark::cmd::UnitConverter);
    dialogs.VerifyAllMet();
}

} // namespace recipe_dialogs_ui_test
