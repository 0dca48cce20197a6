#include "core/app/AppContext.h"
#include "core/db/ADORecordset.h"
#include "core/plan/RecipeDrop.h"
#include "core/recipe/Recipe.h"
#include "core/support/MealPlanWindow.h"
#include "support/NewUserProgram.h"
#include "support/UiTestHelpers.h"
#include "ui/app/LarderonDlg.h"
#include "ui/edit/ScaleDialog.h"
#include "ui/plan/TabPlan.h"
#include "ui/plan/TabShoppingList.h"
#include "ui/view/DBResultCtrl.h"
#include "ui/view/RecipeDragDrop.h"
#include "ui/view/ResultsTabPage.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/calctrl.h>
#include <wx/generic/calctrlg.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

namespace recipe_drag_drop_ui_test
{

using panlark::test::CModalDialogAnswers;
using panlark::test::RunEventLoop;

namespace
{

// The program started for a new user with three recipes of its own listed by title: Loaf (2
// Loaves, marked, colour 4), Scones and Tart, on the Calendar view; closed at the end.
class RecipeDragDrop : public panlark::test::CNewUserProgramTest
{
protected:
    // The pages start-up shows would take the Calendar view away should they load late.
    RecipeDragDrop() : CNewUserProgramTest(true)
    {
        if (!frame)
            return;
        loaf = AddRecipe("Loaf", 4, true);
        scones = AddRecipe("Scones", 0, false);
        tart = AddRecipe("Tart", 2, false);
        frame->GetResultsTabPage()->ShowAllByTitle();
        frame->SelectView(3);
        RunEventLoop(300);
    }
    CAppContext& context() const { return frame->GetContext(); }
    CRecipeDragDrop& drag() const { return frame->GetRecipeDrag(); }
    CDBResultCtrl& list() const { return *frame->GetResultsTabPage()->GetList(); }
    CTabPlan& plan() const { return *frame->GetPlanTab(); }

    int AddRecipe(const wxString& title, int color, bool marked)
    {
        CRecipe recipe;
        recipe.Title = title;
        recipe.YieldNumber = 2;
        recipe.YieldUnit = "Loaves";
        recipe.ScaleMultiple = 1;
        recipe.Ingredients.AddLine(false, "", "c", "flour", "", 2.0, 0, 0.0, -1, false);
        CRecipeDB& box = context().RecipeBox();
        EXPECT_EQ(recipe.SaveNew(box), 0);
        EXPECT_EQ(box.Execute("UPDATE Recipes SET Color = ?, Marked = ? WHERE RecipeID = ?",
                              {color, marked, recipe.RecipeID}),
                  1);
        return recipe.RecipeID;
    }
    int RowOf(int recipeId) const
    {
        return list().Model().FindRecipe(context().RecipeBox().GetDatabasePath(), recipeId);
    }
    // The resize dialog of the recipe: answered with a new yield, or cancelled (empty).
    void ExpectResize(const wxString& title, const wxString& yield)
    {
        dialogs.Expect(title,
                       [yield](wxDialog& dialog)
                       {
                           auto* edit =
                               dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CScaleDialog::kYieldEdit));
                           if (!edit || yield.empty())
                           {
                               CModalDialogAnswers::Press(dialog, wxID_CANCEL);
                               return;
                           }
                           edit->ChangeValue(yield);
                           CModalDialogAnswers::Press(dialog, wxID_OK);
                       });
    }
    // The plan as "day|meal|title|marked|colour|scale text".
    std::vector<wxString> Plan()
    {
        std::vector<wxString> rows;
        CADORecordset rs(&context().Support());
        EXPECT_TRUE(rs.Open("SELECT substr(RecipeDate, 1, 10) || '|' || MealNumber || '|' || Title || '|' || "
                            "(Marked <> 0) || '|' || Color || '|' || ScaleToMakeText FROM RecipeList "
                            "ORDER BY RecipeListID"));
        for (; rs.IsOpen() && !rs.IsEof(); rs.MoveNext())
            rs.GetFieldValue(0, rows.emplace_back());
        return rows;
    }
    // A point of the calendar's cell of the day (of the month shown).
    wxPoint PointOfDay(const wxDateTime& day) const
    {
        wxGenericCalendarCtrl* calendar = plan().GetCalendar();
        const wxSize size = calendar->GetClientSize();
        for (int y = 0; y < size.y; y += 2)
            for (int x = 0; x < size.x; x += 2)
            {
                wxDateTime at;
                if (calendar->HitTest(wxPoint(x, y), &at) == wxCAL_HITTEST_DAY && at.IsSameDate(day))
                    return wxPoint(x + 4, y + 4);
            }
        ADD_FAILURE() << "no cell for " << day.FormatISODate();
        return wxPoint();
    }

    CModalDialogAnswers dialogs;
    int loaf = 0, scones = 0, tart = 0;
};

} // namespace

TEST_F(RecipeDragDrop, DropOnDinnerListPlansTheRecipe)
{
    ASSERT_TRUE(frame);
    ASSERT_EQ(frame->LoadRecipe(tart, context().RecipeBox().GetDatabasePath(), false), 0);

    // The drag makes the row's recipe the current one; the dinner list plans it after the resize.
    const auto dragged = drag().BeginDrag(RowOf(loaf));
    ASSERT_TRUE(dragged);
    EXPECT_EQ(dragged->recipeId, loaf);
    EXPECT_EQ(frame->GetCurrentRecipeID(), loaf);
    EXPECT_EQ(drag().GetDragSource(), &list());
    ExpectResize("Loaf", "6");
    const wxDateTime day = plan().GetCalendar()->GetDate().GetDateOnly();
    EXPECT_TRUE(drag().DropOnMealList(plan().GetMealList(2)->GetId()));
    dialogs.VerifyAllMet();
    EXPECT_EQ(Plan(), std::vector<wxString>{day.FormatISODate() + "|5|Loaf|1|4|6 Loaves"});
    ASSERT_EQ(plan().GetMealList(2)->GetItemCount(), 1);
    EXPECT_EQ(plan().GetMealList(2)->GetItemText(0), "Loaf");

    // A cancelled resize plans nothing.
    ASSERT_TRUE(drag().BeginDrag(RowOf(scones)));
    ExpectResize("Scones", "");
    EXPECT_FALSE(drag().DropOnMealList(plan().GetMealList(0)->GetId()));
    dialogs.VerifyAllMet();
    EXPECT_EQ(Plan().size(), 1u);

    // On the calendar: the day let go on is selected and planned for dinner; beside the days
    // nothing is planned or asked.
    const wxDateTime first(1, day.GetMonth(), day.GetYear());
    const wxDateTime other = day.GetDay() == 12 ? first + wxDateSpan::Days(12) : first + wxDateSpan::Days(11);
    ASSERT_TRUE(drag().BeginDrag(RowOf(tart)));
    ExpectResize("Tart", "2");
    EXPECT_TRUE(drag().DropOnCalendar(PointOfDay(other)));
    dialogs.VerifyAllMet();
    EXPECT_TRUE(plan().GetCalendar()->GetDate().IsSameDate(other));
    EXPECT_EQ(Plan().back(), other.FormatISODate() + "|5|Tart|0|2|2 Loaves");
    EXPECT_EQ(plan().GetMealList(2)->GetItemText(0), "Tart");

    ASSERT_TRUE(drag().BeginDrag(RowOf(tart)));
    EXPECT_FALSE(drag().DropOnCalendar(wxPoint(2, 2)));
    EXPECT_FALSE(drag().IsDragging());
    EXPECT_EQ(Plan().size(), 2u);
    EXPECT_TRUE(dialogs.Shown().size() == 3u);
}

// The yield typed in the resize dialog of a drop reads as an ingredient line's amount does: a mixed
// number joined by a hyphen is one and a half, a range is its first end.
TEST_F(RecipeDragDrop, DropOnCalendarReadsTheTypedYieldAsAnAmount)
{
    ASSERT_TRUE(frame);
    const std::pair<const char*, double> cases[] = {{"1-1/2", 0.75}, {"1 - 1/2", 0.75}, {"4 - 6", 2.0}};
    const wxDateTime day = plan().GetCalendar()->GetDate().GetDateOnly();
    for (const auto& [typed, scale] : cases)
    {
        SCOPED_TRACE(typed);
        ASSERT_TRUE(drag().BeginDrag(RowOf(loaf)));
        ExpectResize("Loaf", typed);
        EXPECT_TRUE(drag().DropOnCalendar(PointOfDay(day)));
        dialogs.VerifyAllMet();
        EXPECT_DOUBLE_EQ(CRecipeDB::GetScalarDouble(context().Support(),
                                                    "SELECT ScaleToMake FROM RecipeList "
                                                    "ORDER BY RecipeListID DESC LIMIT 1"),
                         scale);
    }
}

TEST_F(RecipeDragDrop, DropOnShoppingListAddsTheSelectedRecipes)
{
    ASSERT_TRUE(frame);
    frame->SelectView(2);
    RunEventLoop(200);
    list().UnselectAll();
    for (const int recipe : {loaf, scones, tart})
        list().SelectRow(RowOf(recipe));
    ASSERT_EQ(list().GetSelectedRows().size(), 3u);

    // Every selected row, not only the dragged one, gets its add dialog.
    for (const char* title : {"Loaf", "Scones", "Tart"})
        dialogs.Expect(title, [](wxDialog& dialog) { CModalDialogAnswers::Press(dialog, wxID_OK); });
    ASSERT_TRUE(drag().BeginDrag(RowOf(scones)));
    EXPECT_TRUE(drag().DropOnShoppingList());
    RunEventLoop(200);
    dialogs.VerifyAllMet();
    EXPECT_EQ(dialogs.Shown(), (std::vector<wxString>{"Loaf", "Scones", "Tart"}));
    EXPECT_FALSE(drag().IsDragging());
    EXPECT_EQ(frame->GetShoppingTab()->GetRecipeList()->GetItemCount(), 3);
    EXPECT_TRUE(Plan().empty());
}

TEST_F(RecipeDragDrop, DropOnKeywordButtonShowsTheHint)
{
    ASSERT_TRUE(frame);
    ASSERT_TRUE(drag().BeginDrag(RowOf(loaf)));
    prompt.ExpectMessage(CUserPrompt::Answer::Ok, panlark::CRecipeDrop::kKeywordHint);
    EXPECT_TRUE(drag().DropOnKeywordButton());
    prompt.VerifyAllMet();
    EXPECT_FALSE(drag().IsDragging());

    // The next click in the list is an ordinary click: its row's recipe is shown, nothing more.
    list().UnselectAll();
    list().SelectRow(RowOf(tart));
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.SetPosition(wxPoint(60, 8));
    press.SetTimestamp(wxGetLocalTimeMillis().ToLong());
    const wxDataViewItem item = list().ItemOfRow(RowOf(tart));
    auto* renderer = static_cast<wxDataViewCustomRenderer*>(list().GetColumn(0)->GetRenderer());
    renderer->ActivateCell(list().GetItemRect(item, list().GetColumn(0)), list().GetModel(), item, 0, &press);
    RunEventLoop(100);
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(frame->GetCurrentRecipeID(), tart);
    EXPECT_TRUE(Plan().empty());
    EXPECT_EQ(prompt.AllShown().size(), 1u);
    EXPECT_TRUE(dialogs.Shown().empty());
}

} // namespace recipe_drag_drop_ui_test
