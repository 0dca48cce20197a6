/*
 * Runs the two dialogs that fill the shopping list, one from a recipe and one from the meal plan,
 * and checks their rows, their defaults and what reaches the ShoppingList table. Each test
 * prepares its data, registers what to do in the modal dialog, sends the menu command and then
 * verifies that the expected dialogs were met. The registration has to come first, since the
 * command does not return while its dialog is open. Helpers flatten table rows and list rows into
 * strings joined with bars, and find tick boxes by probing the list.
 */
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
        // A failed start leaves frame null; the tests report it themselves with their first
        // assertion.
        if (frame)
            panlark::test::PointAt(frame);
    }

    CAppContext& context() const { return frame->GetContext(); }
    CSupportDB& support() const { return context().Support(); }
    std::vector<wxString> Items() const
    {
        // Rows are read in id order. A failed open is reported by the expectation and gives an
        // empty result, so a test that expects no items still fails in that case.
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
            // Each column adds a bar before its text, so an empty last column leaves a bar at the
            // end: a ticked sugar row without notes reads "x|1 1/2|c|sugar|".
            wxString row = list->IsItemChecked(item) ? "x" : " ";
            for (int column = 0; column < list->GetColumnCount(); ++column)
                row += "|" + list->GetItemText(item, column);
            rows.push_back(row);
        }
        return rows;
    }

    // The window a list draws its rows in: its tallest child, below its header.
    static wxWindow* RowsWindow(wxListCtrl* list)
    {
        wxWindow* rows = list;
        // The first child is taken in any case and then gives way to a taller one. A list without
        // children is returned itself.
        for (wxWindow* child : list->GetChildren())
            if (rows == list || child->GetSize().y > rows->GetSize().y)
                rows = child;
        return rows;
    }

    // The width a row's first cell draws its text in. wx's generic list control (GTK's) draws it in
    // the cell's label rectangle after the check box, with 5 pixels on either side of the box, and
    // keeps the last 8 pixels of the cell clear; a longer text is cut and ends in "...".
    static int FirstCellTextWidth(wxListCtrl* list, long row)
    {
        wxRect label;
        EXPECT_TRUE(list->GetSubItemRect(row, 0, label, wxLIST_RECT_LABEL));
        // With a label 100 pixels wide and a check box of 16, the text has 100 - (16 + 10) - 8 =
        // 66 pixels.
        return label.width - (wxRendererNative::Get().GetCheckBoxSize(RowsWindow(list)).x + 2 * 5) - 8;
    }

    // A click on the tick box of a list's row, at the start of the row where the list draws it.
    void ClickTick(wxListCtrl* list, long row)
    {
        // HitTest counts from the top of the rows' window.
        wxWindow* rows = RowsWindow(list);
        const wxSize box = wxRendererNative::Get().GetCheckBoxSize(rows);
        int top = -1, bottom = -1;
        // The list is probed pixel by pixel down a line through the tick box, and the first and
        // last hits on the row are kept. Hits from 24 to 47 give a click at 35, well away from the
        // neighbouring rows.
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
        // A row scrolled out of view has no hits and leaves top at -1. The assertion ends this
        // helper before it clicks a wrong place.
        ASSERT_GE(top, 0) << "row " << row << " is not shown";
        EXPECT_TRUE(ClickAt(rows, rows->ClientToScreen(wxPoint(box.x / 2 + 4, (top + bottom) / 2))));
    }
};

} // namespace

// The same command is sent twice, cancelled the first time and confirmed the second, so the check
// after Cancel starts from the state that OK then changes.
TEST_F(ShoppingListDialogs, SelectAllAndOkAddTheTickedLines)
{
    ASSERT_TRUE(frame);
    CRecipe tart;
    tart.Title = "Lemon Tart";
    tart.Instructions = "Bake.";
    tart.Ingredients.AddLine(false, "", "c", "sugar", "", 0.75, 0, 0.0, -1, false);
    // This line is a heading. The dialog leaves it out, so butter is row 1 and lemons row 2 in the
    // list.
    tart.Ingredients.AddLine(true, "", "", "For the crust", "", 0, 0, 0.0, -1, false);
    tart.Ingredients.AddLine(false, "", "g", "butter", "cold", 125, 0, 0.0, -1, true);
    tart.Ingredients.AddLine(false, "", "", "lemons", "", 3, 0, 0.0, -1, false);
    ASSERT_EQ(tart.SaveNew(context().RecipeBox()), 0);
    // Doubling makes 0.75 into 1 1/2, 125 into 250 and 3 into 6, which are the amounts the dialog
    // has to show.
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
            // The dialog gets time to lay itself out before its rows are read and clicked by
            // position.
            RunEventLoop(200);
            EXPECT_EQ(Rows(add.GetList()),
                      (std::vector<wxString>{"x|1 1/2|c|sugar|", "x|250|g|butter|cold", "x|6||lemons|"}));
            EXPECT_TRUE(add.GetSelectAllBox()->GetValue());
            EXPECT_FALSE(add.GetPlanBox()->GetValue());
            // One click on the ticked box takes the tick from each row.
            Click(add.GetSelectAllBox());
            EXPECT_FALSE(add.GetSelectAllBox()->GetValue());
            EXPECT_EQ(Rows(add.GetList()),
                      (std::vector<wxString>{" |1 1/2|c|sugar|", " |250|g|butter|cold", " |6||lemons|"}));
            // Ticking the first and last rows leaves a gap in the middle, so the result shows that
            // rows are chosen by their ticks and not by their count.
            ClickTick(add.GetList(), 0);
            ClickTick(add.GetList(), 2);
            EXPECT_EQ(Rows(add.GetList()),
                      (std::vector<wxString>{"x|1 1/2|c|sugar|", " |250|g|butter|cold", "x|6||lemons|"}));
            panlark::test::SaveScreenshot(&dialog, PANLARK_BINARY_DIR "/add-to-shopping-list.png");
            CModalDialogAnswers::Press(dialog, wxID_OK);
        });
    // Both runs open a dialog with the same title; the two answers are used in the order in which
    // they were registered.
    for (int run = 0; run < 2; ++run)
    {
        wxCommandEvent command(wxEVT_MENU, panlark::WxIdForCommand(panlark::cmd::AddToShoppingList));
        frame->ProcessWindowEvent(command);
        RunEventLoop(200);
        if (run == 0)
        {
            EXPECT_TRUE(Items().empty());
            // A cancelled dialog must leave the list unmarked as changed as well as empty.
            EXPECT_FALSE(context().WindowState().m_bShoppingListChanged);
        }
    }
    dialogs.VerifyAllMet();

    EXPECT_EQ(Items(), (std::vector<wxString>{"1 1/2|c|sugar", "6||lemons"}));
    EXPECT_TRUE(context().WindowState().m_bShoppingListChanged);
    EXPECT_EQ(frame->GetShoppingTab()->GetGrid()->GetNumberRows(), 2) << "the page shows the list";
    // Two items come from the one recipe, so the page lists that recipe once.
    EXPECT_EQ(frame->GetShoppingTab()->GetRecipeList()->GetItemCount(), 1);
}

// Add Recipe Ingredients lists each amount as the recipe shows it, every text whole in the Qty
// column beside its tick box, and puts it on the list as written, also where the recipe keeps the
// number rounded (an exchange file's four decimals).
TEST_F(ShoppingListDialogs, TheQtyColumnShowsEveryAmountWholeAndTheListKeepsIt)
{
    ASSERT_TRUE(frame);
    // The written amount and the number differ where it matters: "1/6" is kept as 0.1667,
    // "1/3-1/2" as its lower end and "a generous pinch" as 0. An amount rebuilt from the number
    // would not match the text.
    const struct
    {
        const char* written;
        double number;
        const char* unit;
        const char* item;
    } lines[] = {
        {"about 1/2", 0.5, "c", "cream"},      {"1/3-1/2", 0.3333, "c", "milk"},
        {"1/6", 0.1667, "c", "sugar"},         {"1/3", 0.3333, "lb", "butter"},
        {"1 (15 oz)", 1.0, "can", "tomatoes"}, {"2 or 3", 2.0, "", "eggs"},
        {"a generous pinch", 0.0, "", "salt"},
    };
    CRecipe stew;
    stew.Title = "Winter Stew";
    stew.Instructions = "Simmer.";
    std::vector<wxString> listed, bought;
    for (const auto& line : lines)
    {
        stew.Ingredients.AddLine(false, "", line.unit, line.item, "", line.number, 0, 0.0, -1, false);
        // The text is set on the line just added, the last one, so that it stands beside the
        // number already stored there.
        stew.Ingredients[stew.Ingredients.GetCount() - 1].TextQty = line.written;
        // Starting from a wxString makes the plus signs join text; two plain literals could not be
        // added.
        listed.push_back(wxString("x|") + line.written + "|" + line.unit + "|" + line.item + "|");
        bought.push_back(wxString(line.written) + "|" + line.unit + "|" + line.item);
    }
    ASSERT_EQ(stew.SaveNew(context().RecipeBox()), 0);
    frame->ShowRecipeAloneInResults(stew.RecipeID);
    RunEventLoop(100);

    CModalDialogAnswers dialogs;
    dialogs.Expect("Winter Stew",
                   [&](wxDialog& dialog)
                   {
                       auto& add = dynamic_cast<CAddToShoppingListDlg&>(dialog);
                       RunEventLoop(200);
                       wxListCtrl* list = add.GetList();
                       EXPECT_EQ(Rows(list), listed);
                       for (long row = 0; row < list->GetItemCount(); ++row)
                       {
                           // The text is measured in the window that draws the rows, so its font
                           // decides the width. A text exactly as wide as the space still counts
                           // as whole.
                           const wxString text = list->GetItemText(row);
                           EXPECT_GE(FirstCellTextWidth(list, row), RowsWindow(list)->GetTextExtent(text).x)
                               << text << " is cut";
                       }
                       panlark::test::SaveScreenshot(&dialog,
                                                     PANLARK_BINARY_DIR "/add-to-shopping-list-qty.png");
                       CModalDialogAnswers::Press(dialog, wxID_OK);
                   });
    wxCommandEvent command(wxEVT_MENU, panlark::WxIdForCommand(panlark::cmd::AddToShoppingList));
    frame->ProcessWindowEvent(command);
    RunEventLoop(200);
    dialogs.VerifyAllMet();

    EXPECT_EQ(Items(), bought);
    gxListCtrlShoppingList* grid = frame->GetShoppingTab()->GetGrid();
    ASSERT_EQ(grid->GetNumberRows(), static_cast<int>(std::size(lines)));
    // The grid may order its rows differently from the recipe, so each one is looked up by its
    // item in column 2. A missing item leaves row at the number of rows, which the assertion
    // catches.
    for (const auto& line : lines)
    {
        int row = 0;
        while (row < grid->GetNumberRows() && grid->GetCellValue(row, 2) != line.item)
            ++row;
        ASSERT_LT(row, grid->GetNumberRows()) << line.item;
        EXPECT_EQ(grid->GetCellValue(row, 0), line.written) << "the list's grid";
    }
}

// Four meals are planned at 0, 3, 10 and -2 days from today. The first range of today to 7 days
// ahead takes in Soup and Pie only, and each later change of a date moves one edge past another
// meal.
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
    // SetValue on a date picker sends no event, so the change is announced by hand; without it the
    // dialog would not refill its list.
    auto change = [](wxDatePickerCtrl* picker, const wxDateTime& day)
    {
        picker->SetValue(day);
        wxDateEvent event(picker, day, wxEVT_DATE_CHANGED);
        picker->GetEventHandler()->ProcessEvent(event);
        RunEventLoop(100);
    };
    // Keeps the tick and the first column of each row: "x|Soup|[4 Servings]" becomes "xSoup ". An
    // unticked row would begin with a blank instead of the x.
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
            // Pie is unticked so that the refill can be seen to tick it again.
            list->CheckItem(1, false);

            change(fromPlan.GetEndPicker(), today + wxDateSpan::Days(14));
            EXPECT_EQ(titles(list), "xSoup xPie xStew ") << "refilled, every row ticked";
            // The start moves to 3 days ago and lets in Hash from 2 days ago. It comes first
            // although it was inserted last, so the rows follow their dates.
            change(fromPlan.GetStartPicker(), today - wxDateSpan::Days(3));
            EXPECT_EQ(titles(list), "xHash xSoup xPie xStew ");
            panlark::test::SaveScreenshot(&dialog, PANLARK_BINARY_DIR "/shopping-list-from-plan.png");
            // The end is now 4 days ago and the start 3 days ago.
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
