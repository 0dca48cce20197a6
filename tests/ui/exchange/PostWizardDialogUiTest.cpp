/*
 * Drives the posting dialog through a series of edits and checks after them which of its three
 * areas count as complete and whether the ready button is enabled. The first area depends on the
 * cuisine, the second on the number of tags, the third on the rating and the public note. The
 * dialog and the test share the context's current recipe: the tag callback changes it there and
 * the dialog then lists the new tag. Pressing the ready button at the end writes the edits to the
 * recipe box, where a query reads them back.
 */
#include "ui/exchange/PostWizardDlg.h"

#include "core/app/CurrentRecipeBox.h"
#include "core/view/RecipePageTestSupport.h"
#include "support/UiTestHelpers.h"
#include "ui/controls/ButtonST.h"
#include "ui/controls/ComboCompletion.h"

#include "TestPaths.h"
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

namespace post_wizard_dialog_ui_test
{

namespace
{

// Hands the click straight to the button's event handling, so the handlers have run by the time
// this returns and the result can be checked on the next line.
void Press(wxWindow* button)
{
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->ProcessWindowEvent(click);
}

// The steps build on one another: each starts from the state the one before left, so their order
// matters.
TEST(PostWizardDialog, ReadyToPostFollowsTheThreeAreas)
{
    panlark::test::CRecipePageScratch scratch;
    CAppContext& context = scratch.app;
    context.Settings().SiteName = "Lark Kitchen";
    // The names go in out of alphabetical order, while the combo is expected to start with
    // American.
    for (const char* cuisine : {"Thai", "American", "French"})
        ASSERT_EQ(context.Support().Execute("INSERT INTO Cuisines (Cuisine) VALUES (?)", {cuisine}), 1);
    CRecipe recipe = panlark::test::SampleRecipe();
    // Leaves the sample with two tags, one short of what completes the second area.
    recipe.Categories.RemoveCategory("Poultry");
    recipe.ActiveMinutes = 45;
    ASSERT_EQ(recipe.SaveNew(context.RecipeBox()), 0);
    context.CurrentRecipe() = recipe;
    // The recipe pages show it.
    panlark::NoteRecipeShown(context);

    // Counts the callback's runs, to show that one press of the button asks for one edit.
    int tagEdits = 0;
    // Allocated on the heap because Destroy frees it at the end. The callback plays the part of
    // the tag editor and adds one tag to the current recipe.
    auto* dialog = new CPostWizardDlg(nullptr, context, recipe.Title,
                                      [&]
                                      {
                                          ++tagEdits;
                                          context.CurrentRecipe().Categories.Add("@Sunday");
                                      });
    EXPECT_EQ(dialog->GetTitle(), "Post to Lark Kitchen - Final Check !");
    wxButton* ready = dialog->GetReadyButton();
    // Reads the marks afresh at each call, in the order cuisine, tags, rating.
    auto areas = [&]
    {
        return std::vector<bool>{dialog->IsAreaMarkedComplete(1), dialog->IsAreaMarkedComplete(2),
                                 dialog->IsAreaMarkedComplete(3)};
    };

    // Two tags: the second area is incomplete; the times open as hours and minutes.
    EXPECT_EQ(dialog->GetCuisineCombo()->GetValue(), "American");
    EXPECT_EQ(dialog->GetCuisineCombo()->GetCount(), 3u) << "the support database's cuisines";
    EXPECT_EQ(dialog->GetCuisineCombo()->GetString(0), "American");
    EXPECT_EQ(dialog->GetTagsList()->GetItemCount(), 2);
    // The recipe's 45 minutes are split over two fields, 0 hours and 45 minutes.
    EXPECT_EQ(dialog->GetActiveHoursEdit()->GetValue(), "0");
    EXPECT_EQ(dialog->GetActiveMinutesEdit()->GetValue(), "45");
    EXPECT_EQ(areas(), (std::vector<bool>{true, false, true}));
    EXPECT_FALSE(ready->IsEnabled());

    // A third tag, personal though it is, completes it.
    Press(dialog->GetEditTagsButton());
    EXPECT_EQ(tagEdits, 1);
    EXPECT_EQ(dialog->GetTagsList()->GetItemCount(), 3);
    EXPECT_EQ(areas(), (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(ready->IsEnabled());

    // A blank cuisine, then one typed.
    dialog->GetCuisineCombo()->SetValue("   ");
    // Three blanks count as no cuisine at all.
    EXPECT_EQ(areas(), (std::vector<bool>{false, true, true}));
    EXPECT_FALSE(ready->IsEnabled());
    dialog->GetCuisineCombo()->SetValue("Thai");
    EXPECT_TRUE(ready->IsEnabled());

    // Star 1 twice clears the rating (4 stars at the start); star 3 lights three.
    EXPECT_EQ(dialog->GetStar(4)->GetCheck(), 1);
    // The first press lowers the rating from 4 to 1, so the later stars go dark. Pressing the same
    // star again takes it to none, which leaves the third area incomplete.
    Press(dialog->GetStar(1));
    EXPECT_EQ(dialog->GetStar(1)->GetCheck(), 1);
    EXPECT_EQ(dialog->GetStar(2)->GetCheck(), 0);
    EXPECT_TRUE(ready->IsEnabled());
    Press(dialog->GetStar(1));
    EXPECT_EQ(dialog->GetStar(1)->GetCheck(), 0);
    EXPECT_EQ(areas(), (std::vector<bool>{true, true, false}));
    EXPECT_FALSE(ready->IsEnabled());
    Press(dialog->GetStar(3));
    EXPECT_EQ(dialog->GetStar(3)->GetCheck(), 1);
    EXPECT_EQ(dialog->GetStar(4)->GetCheck(), 0);
    EXPECT_TRUE(ready->IsEnabled());

    // The public note is needed too.
    dialog->GetNotesEdit()->SetValue("");
    EXPECT_FALSE(ready->IsEnabled());
    dialog->GetNotesEdit()->SetValue("Our Sunday roast");
    EXPECT_TRUE(ready->IsEnabled());

    // 1 hour and 30 minutes are saved as one number, the 90 in the query below.
    dialog->GetActiveHoursEdit()->SetValue("1");
    dialog->GetActiveMinutesEdit()->SetValue("30");
    dialog->Show();
    panlark::test::PumpEvents(300);
    panlark::test::SaveScreenshot(dialog, PANLARK_BINARY_DIR "/post-wizard.png");

    Press(ready);
    EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);
    // Joins the four columns into one string, so one comparison covers the typed cuisine, the
    // third star, the new note and the summed minutes.
    EXPECT_EQ(
        context.RecipeBox().GetScalarString(
            "SELECT Cuisine || '|' || TasteRating || '|' || SubHead || '|' || ActiveMinutes FROM Recipes"),
        "Thai|3.0|Our Sunday roast|90");
    // Destroy puts off the deletion of a top-level window until events are handled, hence the
    // short pump after it.
    dialog->Destroy();
    panlark::test::PumpEvents(50);
}

} // namespace

} // namespace post_wizard_dialog_ui_test
