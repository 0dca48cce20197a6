#include "core/app/AppContext.h"
#include "core/app/CommandIds.h"
#include "core/app/CommandTable.h"
#include "core/db/ADORecordset.h"
#include "core/db/DbValue.h"
#include "core/recipe/Recipe.h"
#include "core/support/MealPlanWindow.h"
#include "support/NewUserProgram.h"
#include "support/SimulatedUser.h"
#include "support/UiTestHelpers.h"
#include "ui/app/LarderonDlg.h"
#include "ui/plan/AddToShoppingListDlg.h"
#include "ui/plan/GenerateShoppingListFromPlan.h"
#include "ui/plan/TabShoppingList.h"
#include "ui/plan/gxListCtrlShoppingList.h"

#include "TestPaths.h"
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/listctrl.h>
#include <wx/renderer.h>
#include <wx/uiaction.h>

namespace shopping_list_dialogs_ui_test
{

using panlark::test::CModalDialogAnswers;
using panlark::test::RunEventLoop;

namespace
{

// The program started for a new user; closed at the end.
class ShoppingListDialogs : public panlark::test::CNewUserProgramTest, protected panlark::test::CSimulatedUser
{
protected:
    ShoppingListDialogs()
    {
        if (frame)
            panlark::test::PointAt(frame);
    }

    CAppContext& context() const { return frame->GetContext(); }
    CSupportDB& support() const { return context().Support(); }
    std::vector<wxString> Items() const
    {
        std::vector<wxString> items;
        CADORecordset rs(&support());
        EXPECT_TRUE(
            rs.Open("SELECT TextQty || '|' || UnitOfMeasure || '|' || ItemName FROM ShoppingList ORDER BY "
                    "ShoppingListID"));
        for (; rs.IsOpen() && !rs.IsEof(); rs.MoveNext())
        {
            wxString item;
            rs.GetFieldValue(0, item);
            items.push_back(item);
        }
        return items;
    }

    // The rows of a list as "ticked|column 0|column 1 ...".
    static std::vector<wxString> Rows(wxListCtrl* list)
    {
        std::vector<wxString> rows;
        for (long item = 0; item < list->GetItemCount(); ++item)
        {
            wxString row = list->IsItemChecked(item) ? "x" : " ";
            for (int column = 0; column < list->GetColumnCount(); ++column)
                row += "|" + list->GetItemText(item, column);
            rows.push_back(row);
        }
        return rows;
    }

    // A click on the tick box of a list's row, at the start of the row where the list draws it.
    void ClickTick(wxListCtrl* list, long row)
    {
        // The rows lie in the list's tallest child, below its header; HitTest counts from its top.
        wxWindow* rows = list;
        for (wxWindow* child : list->GetChildren())
            if (rows == list || child->GetSize().y > rows->GetSize().y)
                rows = child;
        const wxSize box = wxRendererNative::Get().GetCheckBoxSize(rows);
        int top = -1, bottom = -1;
        for (int y = 0; y < rows->GetClientSize().y; ++y)
        {
            int flags = 0;
            if (list->HitTest(wxPoint(box.x / 2 + 4, y), flags) == row)
            {
                if (top < 0)
                    top = y;
                bottom = y;
            }
        }
        ASSERT_GE(top, 0) << "row " << row << " is not shown";
        EXPECT_TRUE(ClickAt(rows, rows->ClientToScreen(wxPoint(box.x / 2 + 4, (top + bottom) / 2))));
    }
};

} // namespace

TEST_F(ShoppingListDialogs, SelectAllAndOkAddTheTickedLines)
{
    ASSERT_TRUE(frame);
    CRecipe tart;
    tart.Title = "Lemon Tart";
    tart.Instructions = "Bake.";
    tart.Ingredients.AddLine(false, "", "c", "sugar", "", 0.75, 0, 0.0, -1, false);
    tart.Ingredients.AddLine(true, "", "", "For the crust", "", 0, 0, 0.0, -1, false);
    tart.Ingredients.AddLine(false, "", "g", "butter", "cold", 125, 0, 0.0, -1, true);
    tart.Ingredients.AddLine(false, "", "", "lemons", "", 3, 0, 0.0, -1, false);
    ASSERT_EQ(tart.SaveNew(context().RecipeBox()), 0);
    ASSERT_EQ(context().RecipeBox().Execute("UPDATE Recipes SET ScaleMultiple = 2 WHERE RecipeID = ?",
                                            {tart.RecipeID}),
              1);
    frame->ShowRecipeAloneInResults(tart.RecipeID);
    RunEventLoop(100);

    CModalDialogAnswers dialogs;
    // Cancel first: nothing is added.
    dialogs.Expect("Lemon Tart", [](wxDialog& dialog) { CModalDialogAnswers::Press(dialog, wxID_CANCEL); });
    dialogs.Expect(
        "Lemon Tart",
        [&](wxDialog& dialog)
        {
            auto& add = dynamic_cast<CAddToShoppingListDlg&>(dialog);
            RunEventLoop(200);
            EXPECT_EQ(Rows(add.GetList()),
                      (std::vector<wxString>{"x|1 1/2|c|sugar|", "x|250|g|butter|cold", "x|6||lemons|"}));
            EXPECT_TRUE(add.GetSelectAllBox()->GetValue());
            EXPECT_FALSE(add.GetPlanBox()->GetValue());
            Click(add.GetSelectAllBox());
            EXPECT_FALSE(add.GetSelectAllBox()->GetValue());
            EXPECT_EQ(Rows(add.GetList()),
                      (std::vector<wxString>{" |1 1/2|c|sugar|", " |250|g|butter|cold", " |6||lemons|"}));
            ClickTick(add.GetList(), 0);
            ClickTick(add.GetList(), 2);
            EXPECT_EQ(Rows(add.GetList()),
                      (std::vector<wxString>{"x|1 1/2|c|sugar|", " |250|g|butter|cold", "x|6||lemons|"}));
            panlark::test::SaveScreenshot(&dialog, PANLARK_BINARY_DIR "/add-to-shopping-list.png");
            CModalDialogAnswers::Press(dialog, wxID_OK);
        });
    for (int run = 0; run < 2; ++run)
    {
        wxCommandEvent command(wxEVT_MENU, panlark::WxIdForCommand(panlark::cmd::AddToShoppingList));
        frame->ProcessWindowEvent(command);
        RunEventLoop(200);
        if (run == 0)
        {
            EXPECT_TRUE(Items().empty());
            EXPECT_FALSE(context().WindowState().m_bShoppingListChanged);
        }
    }
    dialogs.VerifyAllMet();

    EXPECT_EQ(Items(), (std::vector<wxString>{"1 1/2|c|sugar", "6||lemons"}));
    EXPECT_TRUE(context().WindowState().m_bShoppingListChanged);
    EXPECT_EQ(frame->GetShoppingTab()->GetGrid()->GetNumberRows(), 2) << "the page shows the list";
    EXPECT_EQ(frame->GetShoppingTab()->GetRecipeList()->GetItemCount(), 1);
}

TEST_F(ShoppingListDialogs, DateChangeRefillsThePlanList)
{
    ASSERT_TRUE(frame);
    const wxDateTime today = wxDateTime::Today();
    int id = 0;
    for (const auto& [offset, title] :
         std::vector<std::pair<int, const char*>>{{0, "Soup"}, {3, "Pie"}, {10, "Stew"}, {-2, "Hash"}})
        ASSERT_EQ(support().Execute(
                      "INSERT INTO RecipeList (RecipeListID, RecipeDate, MealNumber, RecipeID, Title, "
                      "CookbookFile, Marked, Color, ScaleToMake, ScaleToMakeText) VALUES (?, ?, 5, 1, "
                      "?, 'box.crb', 0, 2, 1, '4 Servings')",
                      {++id, CDbValue::Date(today + wxDateSpan::Days(offset)), title}),
                  1);
    auto change = [](wxDatePickerCtrl* picker, const wxDateTime& day)
    {
        picker->SetValue(day);
        wxDateEvent event(picker, day, wxEVT_DATE_CHANGED);
        picker->GetEventHandler()->ProcessEvent(event);
        RunEventLoop(100);
    };
    auto titles = [](wxListCtrl* list)
    {
        wxString text;
        for (const wxString& row : Rows(list))
            text += row.BeforeFirst('|', nullptr) + row.AfterFirst('|').BeforeFirst('|') + " ";
        return text;
    };

    CModalDialogAnswers dialogs;
    dialogs.Expect(
        "Make Shopping List from Meal Plan",
        [&](wxDialog& dialog)
        {
            auto& fromPlan = dynamic_cast<CGenerateShoppingListFromPlan&>(dialog);
            wxListCtrl* list = fromPlan.GetList();
            EXPECT_TRUE(fromPlan.GetStartPicker()->GetValue().IsSameDate(today));
            EXPECT_TRUE(fromPlan.GetEndPicker()->GetValue().IsSameDate(today + wxDateSpan::Days(7)));
            EXPECT_TRUE(fromPlan.GetPromptBox()->GetValue());
            EXPECT_EQ(titles(list), "xSoup xPie ");
            ASSERT_EQ(list->GetItemCount(), 2);
            EXPECT_EQ(list->GetItemText(0, 1), "[4 Servings]");
            list->CheckItem(1, false);

            change(fromPlan.GetEndPicker(), today + wxDateSpan::Days(14));
            EXPECT_EQ(titles(list), "xSoup xPie xStew ") << "refilled, every row ticked";
            change(fromPlan.GetStartPicker(), today - wxDateSpan::Days(3));
            EXPECT_EQ(titles(list), "xHash xSoup xPie xStew ");
            panlark::test::SaveScreenshot(&dialog, PANLARK_BINARY_DIR "/shopping-list-from-plan.png");
            change(fromPlan.GetEndPicker(), today - wxDateSpan::Days(4));
            EXPECT_EQ(titles(list), "") << "an end before the start lists nothing";
            CModalDialogAnswers::Press(dialog, wxID_CANCEL);
        });
    wxCommandEvent command(wxEVT_MENU, panlark::WxIdForCommand(panlark::cmd::ShoppingListFromPlan));
    frame->ProcessWindowEvent(command);
    RunEventLoop(200);
    dialogs.VerifyAllMet();
    EXPECT_TRUE(Items().empty()) << "Cancel adds nothing";
}

} // namespace shopping_list_dialogs_ui_test
