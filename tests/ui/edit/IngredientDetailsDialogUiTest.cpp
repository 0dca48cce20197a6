/*
 * Drives the Ingredient Details dialog through the Edit tab's grid and checks what it leaves in
 * the recipe box, the grid and the Nutrition tab. Each test queues a handler for the dialog's
 * title, double-clicks the first grid row, and lets the handler work the open dialog and press
 * Done. The handler has to be queued before the double-click, because the modal dialog is worked
 * while that call is running. Values the handler reads are captured by reference and compared once
 * the dialog has closed. Two tests use the fixture's Pie; the others save a recipe of their own
 * and show it on the Edit tab first.
 */
#include "core/recipe/Recipe.h"
#include "support/EditTabWindow.h"
#include "support/QueryRows.h"
#include "support/UiTestHelpers.h"
#include "ui/app/LarderonDlg.h"
#include "ui/controls/ComboCompletion.h"
#include "ui/controls/ControlFill.h"
#include "ui/edit/IngredientDlg.h"
#include "ui/edit/TabRecipeMain.h"
#include "ui/edit/gxListCtrl.h"
#include "ui/view/RecipeTabNutrition.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <algorithm>

namespace ingredient_details_dialog_ui_test
{

namespace
{

using panlark::test::CModalDialogAnswers;
using panlark::test::RunEventLoop;

// Finds a dialog's control by id as the type the caller needs. The failure is non-fatal because a
// fatal gtest assertion cannot stand in a function that returns a value, so callers may get null.
template <typename T>
T* Control(wxDialog& dialog, int id)
{
    // FindWindow's null passes through dynamic_cast as null, so a missing control and one of
    // another type fail the same expectation, with the id in the message.
    auto* control = dynamic_cast<T*>(dialog.FindWindow(id));
    EXPECT_TRUE(control) << id;
    return control;
}

wxString Label(wxDialog& dialog, int id)
{
    // A missing label gives an empty string after the failure in Control, so the comparison at the
    // caller fails too instead of reading through null.
    auto* label = Control<wxStaticText>(dialog, id);
    return label ? label->GetLabel() : wxString();
}

// The program started for a new user, with Pie ("2 c flour", "1/2 ts salt") in its open box shown
// on the Edit tab; closed at the end.
class IngredientDetailsDialog : public panlark::test::CEditTabWindowTest
{
protected:
    IngredientDetailsDialog()
    {
        // Fatal assertions cannot be used in a constructor, so a failed start only leaves frame
        // null. That is why each test opens with ASSERT_TRUE(frame) before it touches the window.
        frame = panlark::test::StartMainWindow();
        if (!frame)
            return;
        CRecipe recipe;
        recipe.Title = "Pie";
        recipe.Instructions = "Mix and bake.";
        // The text quantity is left empty and the number given: 2.0 is later shown as "2 c" and
        // 0.5 as "1/2". Grams of 0.0 and a food of -1 make an unlinked line, which the dialog
        // reports as UNLINKED.
        recipe.Ingredients.AddLine(false, "", "c", "flour", "", 2.0, 0, 0.0, -1, false);
        recipe.Ingredients.AddLine(false, "", "ts", "salt", "", 0.5, 0, 0.0, -1, false);
        // SaveNew returns 0 on success. The id is read from the recipe after the save, as the new
        // recipe had none of its own before.
        EXPECT_EQ(recipe.SaveNew(box()), 0);
        pie = recipe.RecipeID;
        EXPECT_TRUE(panlark::test::ShowOnEditTab(*frame, pie));
        panlark::test::PointAt(frame);
    }
    // Pie's stored lines in order: "TextQty|Measure|Name|PrepNotes".
    std::vector<wxString> StoredLines()
    {
        // Lines with equal LineOrder are put in the order of their ids, so the result is the same
        // on each run. Empty notes leave a trailing bar, as in "3|c|flour|".
        return panlark::test::Rows(box(),
                                   "SELECT TextQty, Measure, Name, PrepNotes FROM IngredientLines WHERE "
                                   "RecipeID = ? ORDER BY LineOrder, IngredientLinesID",
                                   {pie});
    }

    int pie = 0;
};

TEST_F(IngredientDetailsDialog, DoubleClickLinkAndDone)
{
    ASSERT_TRUE(frame);
    // Flour is the first line added, so index 0 is its line. The id is kept now to look up the
    // stored link after the dialog has closed.
    const int flourLine = frame->GetContext().CurrentRecipe().Ingredients[0].IngredientLinesID;
    long chosenFood = 0;
    wxString gramsShown;
    CModalDialogAnswers dialogs;
    dialogs.Expect("Ingredient Details",
                   [&](wxDialog& dialog)
                   {
                       using Dlg = CIngredientDlg;
                       EXPECT_EQ(Control<CComboCompletion>(dialog, Dlg::kNameCombo)->GetValue(), "flour");
                       EXPECT_EQ(Label(dialog, Dlg::kLinkStateStatic), "UNLINKED");
                       EXPECT_EQ(Label(dialog, Dlg::kQuantityUnitStatic), "2 c");
                       // The master's food for flour is listed; the user chooses it.
                       auto* foods = Control<wxListBox>(dialog, Dlg::kNutrientList);
                       // A fatal assertion in a handler returns from the lambda alone, not from
                       // the test; the checks after the dialog still run.
                       ASSERT_GT(foods->GetCount(), 0u);
                       foods->SetSelection(0);
                       // SetSelection called from code sends no event in wxWidgets, so the event
                       // of a user's choice is built and sent by hand. Without it the dialog would
                       // not learn that a food was chosen.
                       wxCommandEvent chosen(wxEVT_LISTBOX, foods->GetId());
                       chosen.SetEventObject(foods);
                       chosen.SetInt(0);
                       foods->ProcessWindowEvent(chosen);
                       // The food's id is taken from the list row itself, so the test does not
                       // depend on which food the shipped data puts first.
                       chosenFood = panlark::FillRowId(*foods, 0);
                       EXPECT_EQ(Control<wxTextCtrl>(dialog, Dlg::kNumberEdit)->GetValue(), "2.000");
                       // The grams are noted before Link is pressed, to be compared later with the
                       // weight that is stored. "n/a" would mean that the dialog found no weight
                       // for 2 cups of this food.
                       gramsShown = Label(dialog, Dlg::kGramsStatic);
                       EXPECT_NE(gramsShown, "n/a");
                       EXPECT_TRUE(dialog.FindWindow(Dlg::kLinkButton)->IsEnabled());
                       EXPECT_TRUE(panlark::test::SaveScreenshot(&dialog, wxFileName::GetTempDir() +
                                                                              "/ingredient-details.png"));
                       // Linking swaps the two buttons: Link goes grey and Unlink becomes
                       // available, so a line is never offered the state it already has.
                       CModalDialogAnswers::Press(dialog, Dlg::kLinkButton);
                       EXPECT_EQ(Label(dialog, Dlg::kLinkStateStatic), "LINKED");
                       EXPECT_FALSE(dialog.FindWindow(Dlg::kLinkButton)->IsEnabled());
                       EXPECT_TRUE(dialog.FindWindow(Dlg::kUnlinkButton)->IsEnabled());
                       CModalDialogAnswers::Press(dialog, Dlg::kDoneButton);
                   });
    ASSERT_TRUE(panlark::test::DoubleClickGridRow(*frame, 0, dialogs));
    dialogs.VerifyAllMet();

    // Joining both columns into one string checks food and weight together. A line with no link
    // row could not match it.
    const wxString link = box().GetScalarString("SELECT NutrientID || '|' || BaseRecipeGramWeight FROM "
                                                "IngredientLinesNutrients WHERE IngredientLinesID = ?",
                                                {flourLine});
    // SQLite writes a whole real number with ".0" when it is joined to text, while the dialog
    // shows it without. A label of "250" would therefore be stored as "250.0", which is why ".0"
    // is appended here.
    EXPECT_EQ(link, wxString::Format("%ld|%s", chosenFood, gramsShown + ".0"));
    ASSERT_GE(grid().GetModel().RowCount(), 1);
    // Picture 16 is the one a linked line carries in the grid; the test of the renamed line
    // expects the same number. The row count is asserted first because Rows() is indexed directly.
    EXPECT_EQ(grid().GetModel().Rows()[0].image, 16);
    // The recipe in memory must carry the link as well as the box, since other tabs work from the
    // current recipe.
    EXPECT_EQ(frame->GetContext().CurrentRecipe().Ingredients[0].NutrientID, chosenFood);
}

TEST_F(IngredientDetailsDialog, PreviousAndNextSaveEachLine)
{
    ASSERT_TRUE(frame);
    CModalDialogAnswers dialogs;
    dialogs.Expect("Ingredient Details",
                   [&](wxDialog& dialog)
                   {
                       using Dlg = CIngredientDlg;
                       auto* quantity = Control<wxTextCtrl>(dialog, Dlg::kQuantityEdit);
                       auto* name = Control<CComboCompletion>(dialog, Dlg::kNameCombo);
                       auto* notes = Control<CComboCompletion>(dialog, Dlg::kPrepNotesCombo);
                       ASSERT_TRUE(quantity && name && notes);
                       // Flour is the first of two lines, so there is nothing before it. On salt,
                       // the last line, Next is the disabled one instead.
                       EXPECT_FALSE(dialog.FindWindow(Dlg::kPreviousButton)->IsEnabled());
                       // wxTextCtrl's SetValue sends a text event, as typing does, so the label
                       // beside the quantity follows at once from "2 c" to "3 c".
                       quantity->SetValue("3");
                       EXPECT_EQ(Label(dialog, Dlg::kQuantityUnitStatic), "3 c");
                       CModalDialogAnswers::Press(dialog, Dlg::kNextButton);
                       // The same control pointers are read again after Next: the dialog stays
                       // open and refills its boxes for the other line.
                       EXPECT_EQ(name->GetValue(), "salt");
                       EXPECT_EQ(quantity->GetValue(), "1/2");
                       EXPECT_TRUE(dialog.FindWindow(Dlg::kPreviousButton)->IsEnabled());
                       EXPECT_FALSE(dialog.FindWindow(Dlg::kNextButton)->IsEnabled());
                       // The note is typed on salt and left with Previous, so both directions of
                       // moving are tested with a change pending.
                       notes->SetValue("fine");
                       CModalDialogAnswers::Press(dialog, Dlg::kPreviousButton);
                       EXPECT_EQ(name->GetValue(), "flour");
                       // Coming back to flour shows the typed 3 and not the old 2, so leaving the
                       // line with Next kept the change.
                       EXPECT_EQ(quantity->GetValue(), "3");
                       EXPECT_TRUE(dialog.FindWindow(Dlg::kNextButton)->IsEnabled());
                       CModalDialogAnswers::Press(dialog, Dlg::kDoneButton);
                   });
    ASSERT_TRUE(panlark::test::DoubleClickGridRow(*frame, 0, dialogs));
    dialogs.VerifyAllMet();
    // Flour's 3 was typed before Next and salt's "fine" before Previous. Finding both in the box
    // shows that neither change was lost, although Done was pressed on flour.
    EXPECT_EQ(StoredLines(), (std::vector<wxString>{"3|c|flour|", "1/2|ts|salt|fine"}));
    EXPECT_EQ(grid().GetCellValue(0, 1), "3");
}

// The cook doubles a linked "1 1/2 c milk" (366 g) in Ingredient Details: the Nutrition tab weighs
// the 3 cups written, 732 g, and Analyze finds the same.
TEST_F(IngredientDetailsDialog, ANewAmountIsWeighedOnTheNutritionTab)
{
    ASSERT_TRUE(frame);
    // The food's id is looked up by its keyword rather than written here, so the test holds if the
    // shipped ids change. The check below stops the test if the master has no such food.
    const int milk = frame->GetContext().Support().GetIntValue(
        "SELECT NutrientID FROM IngredientMasterTable WHERE KeywordText = 'milk'");
    ASSERT_GT(milk, 0);
    CRecipe cocoa = panlark::test::FourServings("Cocoa");
    // 366 g for 1.5 cups is 244 g a cup, so 3 cups must come to 732 g.
    cocoa.Ingredients.AddLine(false, "1 1/2", "c", "milk", "", 1.5, 0, 366.0, milk, false);
    ASSERT_EQ(cocoa.SaveNew(box()), 0);
    CRecipeTabNutrition& nutrition = *frame->GetNutritionTab();
    // Shows the Nutrition tab and polls its label, which may be filled some time after the tab
    // appears. It returns false instead of failing, so that the caller can print the text that was
    // found.
    const auto weighs = [&](const wxString& label)
    {
        frame->ShowRecipeTab(CLarderonDlg::TabNutrition);
        return panlark::test::WaitFor([&] { return nutrition.GetWeightLabel()->GetLabel() == label; }, 5000);
    };
    ASSERT_TRUE(panlark::test::ShowOnEditTab(*frame, cocoa.RecipeID));
    // Four servings of 366 g are 91.5 g each, shown rounded as 92.
    EXPECT_TRUE(weighs("366g, or 92g for each serving")) << nutrition.GetWeightLabel()->GetLabel();

    // The check above left the window on the Nutrition tab, so the recipe is brought back to the
    // Edit tab before its grid row is double-clicked.
    ASSERT_TRUE(panlark::test::ShowOnEditTab(*frame, cocoa.RecipeID));
    CModalDialogAnswers dialogs;
    dialogs.Expect("Ingredient Details",
                   [&](wxDialog& dialog)
                   {
                       EXPECT_EQ(Label(dialog, CIngredientDlg::kGramsStatic), "366");
                       auto* quantity = Control<wxTextCtrl>(dialog, CIngredientDlg::kQuantityEdit);
                       ASSERT_TRUE(quantity);
                       // Only the quantity is changed; the grams must follow by themselves, 366 /
                       // 1.5 * 3 = 732.
                       quantity->SetValue("3");
                       CModalDialogAnswers::Press(dialog, CIngredientDlg::kDoneButton);
                   });
    ASSERT_TRUE(panlark::test::DoubleClickGridRow(*frame, 0, dialogs));
    dialogs.VerifyAllMet();

    EXPECT_TRUE(weighs("732g, or 183g for each serving")) << nutrition.GetWeightLabel()->GetLabel();
    wxButton* analyze = nutrition.GetAnalyzeButton();
    wxCommandEvent click(wxEVT_BUTTON, analyze->GetId());
    click.SetEventObject(analyze);
    analyze->ProcessWindowEvent(click);
    // The label already reads as expected before the click, so waiting for that text would end at
    // once and prove nothing. The event loop is run for a fixed time instead, to let Analyze do
    // its work.
    RunEventLoop(100);
    EXPECT_EQ(nutrition.GetWeightLabel()->GetLabel(), "732g, or 183g for each serving");
    // The stored weight is checked apart from the label, so a total worked out just for display
    // would not pass.
    EXPECT_EQ(box().GetScalarDouble("SELECT BaseRecipeGramWeight FROM IngredientLinesNutrients WHERE "
                                    "IngredientLinesID = ?",
                                    {frame->GetContext().CurrentRecipe().Ingredients[0].IngredientLinesID}),
              732.0);
    // Neither the change of amount nor Analyze may have put a question to the user on the way.
    EXPECT_TRUE(prompt.AllShown().empty());
}

} // namespace

// A line of "2 large eggs" is two of the egg's own "large" measure: chosen in the list, the
// number 2, the grams those of two large eggs.
TEST_F(IngredientDetailsDialog, AnEggOffersLargeAmongItsMeasures)
{
    ASSERT_TRUE(frame);
    CRecipe omelette;
    omelette.Title = "Omelette";
    // The size stands in the measure's place, with "eggs" as the name and no link, so the dialog
    // has to find "large" among the food's measures by itself.
    omelette.Ingredients.AddLine(false, "", "large", "eggs", "", 2.0, 0, 0.0, -1, false);
    ASSERT_EQ(omelette.SaveNew(box()), 0);
    ASSERT_TRUE(panlark::test::ShowOnEditTab(*frame, omelette.RecipeID));
    wxString chosen;
    wxString number;
    wxString grams;
    CModalDialogAnswers dialogs;
    dialogs.Expect("Ingredient Details",
                   [&](wxDialog& dialog)
                   {
                       auto* measures = Control<wxChoice>(dialog, CIngredientDlg::kMeasureChoice);
                       ASSERT_TRUE(measures);
                       // Nothing is chosen by the handler: it records what the dialog picked on
                       // opening, and the checks follow after it has closed.
                       chosen = measures->GetStringSelection();
                       number = Control<wxTextCtrl>(dialog, CIngredientDlg::kNumberEdit)->GetValue();
                       grams = Label(dialog, CIngredientDlg::kGramsStatic);
                       EXPECT_TRUE(panlark::test::SaveScreenshot(&dialog, wxFileName::GetTempDir() +
                                                                              "/egg-details.png"));
                       CModalDialogAnswers::Press(dialog, CIngredientDlg::kDoneButton);
                   });
    ASSERT_TRUE(panlark::test::DoubleClickGridRow(*frame, 0, dialogs));
    dialogs.VerifyAllMet();
    // Only the start of the entry is compared, so the wording of its weight is left open. The
    // total of 100 g for the number 2 fixes it at 50 g an egg.
    EXPECT_TRUE(chosen.StartsWith("1 large = ")) << chosen;
    EXPECT_EQ(number, "2.000");
    EXPECT_EQ(grams, "100");
}

// On the shipped ingredient master, "sugar" and "salt" are offered their own foods, not those of
// "sugar snap peas" and "salted butter" listed before them.
TEST_F(IngredientDetailsDialog, AnUnlinkedLineIsOfferedItsOwnNamesFood)
{
    ASSERT_TRUE(frame);
    CRecipe cake = panlark::test::FourServings("Cake");
    cake.Ingredients.AddLine(false, "", "c", "sugar", "", 1.0, 0, 0.0, -1, false);
    cake.Ingredients.AddLine(false, "", "ts", "salt", "", 0.5, 0, 0.0, -1, false);
    ASSERT_EQ(cake.SaveNew(box()), 0);
    ASSERT_TRUE(panlark::test::ShowOnEditTab(*frame, cake.RecipeID));
    // Filled in the order food, grams, food, grams: first for sugar, then for salt after Next.
    std::vector<wxString> offered;
    CModalDialogAnswers dialogs;
    dialogs.Expect("Ingredient Details",
                   [&](wxDialog& dialog)
                   {
                       auto* foods = Control<wxListBox>(dialog, CIngredientDlg::kNutrientList);
                       ASSERT_TRUE(foods);
                       // The selected row is read without choosing one, so this is the food the
                       // dialog itself proposes for the unlinked line.
                       offered.push_back(foods->GetStringSelection());
                       offered.push_back(Label(dialog, CIngredientDlg::kGramsStatic));
                       EXPECT_TRUE(panlark::test::SaveScreenshot(&dialog, wxFileName::GetTempDir() +
                                                                              "/sugar-details.png"));
                       CModalDialogAnswers::Press(dialog, CIngredientDlg::kNextButton);
                       offered.push_back(foods->GetStringSelection());
                       offered.push_back(Label(dialog, CIngredientDlg::kGramsStatic));
                       CModalDialogAnswers::Press(dialog, CIngredientDlg::kDoneButton);
                   });
    ASSERT_TRUE(panlark::test::DoubleClickGridRow(*frame, 0, dialogs));
    dialogs.VerifyAllMet();
    // One cup of sugar gives 200 g and half a teaspoon of salt shows as 3 g. A match on the start
    // of a name would have put the snap peas or the salted butter here.
    EXPECT_EQ(offered, (std::vector<wxString>{"SUGARS,GRANULATED", "200", "SALT,TABLE", "3"}));
}

// A linked "1/2 c unsalted butter" (113.5 g) renamed "sweet unsalted butter" in Ingredient Details
// keeps its food and grams: the Nutrition tab still weighs it.
TEST_F(IngredientDetailsDialog, ARenamedLinkedLineKeepsItsFood)
{
    ASSERT_TRUE(frame);
    const int butter = frame->GetContext().Support().GetIntValue(
        "SELECT NutrientID FROM IngredientMasterTable WHERE KeywordText = 'unsalted butter'");
    ASSERT_GT(butter, 0);
    CRecipe shortbread = panlark::test::FourServings("Shortbread");
    // The line is stored already linked, with both its food and its grams, so the dialog opens it
    // as LINKED and the rename is the sole change.
    shortbread.Ingredients.AddLine(false, "1/2", "c", "unsalted butter", "", 0.5, 0, 113.5, butter, false);
    ASSERT_EQ(shortbread.SaveNew(box()), 0);
    ASSERT_TRUE(panlark::test::ShowOnEditTab(*frame, shortbread.RecipeID));
    CModalDialogAnswers dialogs;
    dialogs.Expect("Ingredient Details",
                   [&](wxDialog& dialog)
                   {
                       EXPECT_EQ(Label(dialog, CIngredientDlg::kLinkStateStatic), "LINKED");
                       auto* name = Control<CComboCompletion>(dialog, CIngredientDlg::kNameCombo);
                       ASSERT_TRUE(name);
                       name->SetValue("sweet unsalted butter");
                       // The cook leaves the name box.
                       wxFocusEvent left(wxEVT_KILL_FOCUS, name->GetId());
                       left.SetEventObject(name);
                       // Setting the text from code does not move the focus, so the event of
                       // leaving the box is sent by hand. Whatever the dialog does with a finished
                       // name then happens before Done, as it would for a user.
                       name->ProcessWindowEvent(left);
                       EXPECT_TRUE(panlark::test::SaveScreenshot(&dialog, wxFileName::GetTempDir() +
                                                                              "/renamed-details.png"));
                       CModalDialogAnswers::Press(dialog, CIngredientDlg::kDoneButton);
                   });
    ASSERT_TRUE(panlark::test::DoubleClickGridRow(*frame, 0, dialogs));
    dialogs.VerifyAllMet();

    const int line = frame->GetContext().CurrentRecipe().Ingredients[0].IngredientLinesID;
    EXPECT_EQ(box().GetScalarString("SELECT Name FROM IngredientLines WHERE IngredientLinesID = ?", {line}),
              "sweet unsalted butter");
    // The food and the 113.5 g must both be unchanged, although the new name is not the keyword
    // the food was looked up with.
    EXPECT_EQ(box().GetScalarString("SELECT NutrientID || '|' || BaseRecipeGramWeight FROM "
                                    "IngredientLinesNutrients WHERE IngredientLinesID = ?",
                                    {line}),
              wxString::Format("%d|113.5", butter));
    EXPECT_EQ(grid().GetModel().Rows()[0].image, 16) << "shown linked";
    CRecipeTabNutrition& nutrition = *frame->GetNutritionTab();
    frame->ShowRecipeTab(CLarderonDlg::TabNutrition);
    // 113.5 g is shown as 114, and a quarter of it, 28.375 g, as 28: the share is worked out from
    // the exact weight and rounded afterwards.
    EXPECT_TRUE(panlark::test::WaitFor(
        [&] { return nutrition.GetWeightLabel()->GetLabel() == "114g, or 28g for each serving"; }, 5000))
        << nutrition.GetWeightLabel()->GetLabel();
    EXPECT_TRUE(prompt.AllShown().empty());
}

} // namespace ingredient_details_dialog_ui_test
