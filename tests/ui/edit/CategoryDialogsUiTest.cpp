#include "core/recipe/Recipe.h"
#include "support/NewUserProgram.h"
#include "support/SimulatedUser.h"
#include "support/UiTestHelpers.h"
#include "ui/app/LarderonDlg.h"
#include "ui/controls/ComboCompletion.h"
#include "ui/edit/CategoryEditDlg.h"
#include "ui/view/RecipeTabNotes.h"

#include "TestPaths.h"
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/listctrl.h>
#include <wx/uiaction.h>

namespace category_dialogs_ui_test
{

// The tags dialog as the Notes/Tags page's "Edit..." opens it, on the program as it starts for a
// new user, over a recipe tagged Soup (a Course/Dish keyword), "@Favorite" and a name no group holds.
namespace
{

using panlark::CTagsDialogModel;
using panlark::test::CModalDialogAnswers;
using panlark::test::RunEventLoop;

class TagsDialog : public panlark::test::CNewUserProgramTest
{
protected:
    TagsDialog()
    {
        if (!frame)
            return;
        CRecipe recipe;
        recipe.Title = "Leek soup";
        recipe.Instructions = "Simmer.";
        // Stored last first: the box gives them back as Soup, "@Favorite", Grandma's.
        for (const char* name : {"Grandma's", "@Favorite", "Soup"})
            recipe.Categories.Add(name);
        EXPECT_EQ(recipe.SaveNew(box()), 0);
        recipeId = recipe.RecipeID;
        EXPECT_EQ(frame->LoadRecipe(recipeId, box().GetDatabasePath(), false), 0);
        frame->ShowRecipe();
        panlark::test::PointAt(frame);
    }
    CRecipeDB& box() const { return frame->GetContext().RecipeBox(); }
    void ClickEditTags()
    {
        wxButton* edit = frame->GetNotesTab()->GetEditTagsButton();
        wxCommandEvent click(wxEVT_BUTTON, edit->GetId());
        click.SetEventObject(edit);
        edit->ProcessWindowEvent(click);
    }
    // The recipe's names as the box gives them when the recipe is loaded again.
    std::vector<wxString> ReloadedNames()
    {
        EXPECT_EQ(frame->LoadRecipe(recipeId, box().GetDatabasePath(), false), 0);
        return frame->GetContext().CurrentRecipe().Categories.Names();
    }
    static int Row(wxCheckListBox* list, const wxString& text) { return list->FindString(text, true); }
    // A click on a row's check box: the box toggles, then tells the dialog.
    static void ClickCheckBox(wxCheckListBox* list, int row)
    {
        ASSERT_GE(row, 0);
        list->Check(static_cast<unsigned>(row), !list->IsChecked(static_cast<unsigned>(row)));
        wxCommandEvent event(wxEVT_CHECKLISTBOX, list->GetId());
        event.SetEventObject(list);
        event.SetInt(row);
        list->ProcessWindowEvent(event);
    }

    int recipeId = 0;
};

} // namespace

TEST_F(TagsDialog, ChecksStoreTheRecipesTags)
{
    ASSERT_TRUE(frame);
    CModalDialogAnswers dialogs;
    dialogs.Expect("Tags for This Recipe",
                   [](wxDialog& dialog)
                   {
                       auto& tags = dynamic_cast<CCategoryEditDlg&>(dialog);
                       wxCheckListBox* course = tags.GetList(CTagsDialogModel::Course);
                       wxCheckListBox* other = tags.GetList(CTagsDialogModel::Other);
                       const int soup = Row(course, "Soup");
                       ASSERT_GE(soup, 0);
                       EXPECT_TRUE(course->IsChecked(static_cast<unsigned>(soup)));
                       // The name no group holds stands checked below "@Favorite", the fourth row.
                       ASSERT_GE(other->GetCount(), 4u);
                       EXPECT_EQ(other->GetString(0), "@Try Soon!");
                       EXPECT_TRUE(other->IsChecked(2));
                       EXPECT_EQ(other->GetString(3), "Grandma's");
                       EXPECT_TRUE(other->IsChecked(3));

                       ClickCheckBox(course, soup);
                       ClickCheckBox(other, 2);
                       ClickCheckBox(other, 0);
                       ClickCheckBox(tags.GetList(CTagsDialogModel::Season), 0);
                       panlark::test::SaveScreenshot(&dialog, PANLARK_BINARY_DIR "/tags-dialog.png");
                       CModalDialogAnswers::Press(dialog, wxID_OK);
                   });
    ClickEditTags();
    dialogs.VerifyAllMet();

    const wxString season = frame->GetContext().CurrentRecipe().Categories.GetCount() == 3
                                ? frame->GetContext().CurrentRecipe().Categories[2]
                                : wxString();
    EXPECT_FALSE(season.empty());
    // Course, Other, Method, Season, Special (stored last first): Soup and "@Favorite" are gone.
    EXPECT_EQ(ReloadedNames(), (std::vector<wxString>{season, "Grandma's", "@Try Soon!"}));
    // The Notes/Tags page lists them.
    frame->ShowRecipe();
    EXPECT_EQ(frame->GetNotesTab()->GetTagList()->GetItemCount(), 3);

    // Cancel leaves the recipe as it was.
    dialogs.Expect("Tags for This Recipe",
                   [](wxDialog& dialog)
                   {
                       auto& tags = dynamic_cast<CCategoryEditDlg&>(dialog);
                       tags.GetOtherBox()->SetValue("Cold");
                       tags.OnAdd();
                       CModalDialogAnswers::Press(dialog, wxID_CANCEL);
                   });
    ClickEditTags();
    dialogs.VerifyAllMet();
    EXPECT_EQ(frame->GetContext().CurrentRecipe().Categories.GetCount(), 3);
    EXPECT_EQ(ReloadedNames().size(), 3u);
}

TEST_F(TagsDialog, EnterInOtherAddsATag)
{
    ASSERT_TRUE(frame);
    CModalDialogAnswers dialogs;
    dialogs.Expect("Tags for This Recipe",
                   [](wxDialog& dialog)
                   {
                       auto& tags = dynamic_cast<CCategoryEditDlg&>(dialog);
                       panlark::test::CSimulatedUser user;
                       tags.GetOtherBox()->SetFocus();
                       ASSERT_TRUE(user.TypeKeys(tags.GetOtherBox(), "Hot"));
                       ASSERT_TRUE(user.PressIn(tags.GetOtherBox(), WXK_RETURN));
                       RunEventLoop(50);
                       // Still open, the tag on top of Other, checked, and the box empty again.
                       EXPECT_TRUE(dialog.IsModal());
                       wxCheckListBox* other = tags.GetList(CTagsDialogModel::Other);
                       EXPECT_EQ(other->GetString(0), "Hot");
                       EXPECT_TRUE(other->IsChecked(0));
                       EXPECT_EQ(tags.GetOtherBox()->GetValue(), "");
                       CModalDialogAnswers::Press(dialog, wxID_OK);
                   });
    ClickEditTags();
    dialogs.VerifyAllMet();
    EXPECT_EQ(ReloadedNames(), (std::vector<wxString>{"Grandma's", "@Favorite", "Hot", "Soup"}));
}

} // namespace category_dialogs_ui_test
