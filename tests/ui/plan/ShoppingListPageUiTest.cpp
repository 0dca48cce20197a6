/*
 * Works the shopping-list page as a user would: typing items in, editing cells, deleting,
 * combining, and opening and saving list files. Results are read from the grid, from the
 * ShoppingList table and from the text of a saved file. The fixture adds two known ingredients and
 * reloads the keywords before it shows the page, so units and departments can be filled in from
 * them. Answers to prompts are queued before the key or command that raises them, and checked
 * afterwards.
 */
#include "core/app/AppContext.h"
#include "core/app/CommandIds.h"
#include "core/app/CommandTable.h"
#include "core/boxes/BoxReferences.h"
#include "core/files/TextFiles.h"
#include "core/plan/ShoppingPageModel.h"
#include "support/NewUserProgram.h"
#include "support/SimulatedUser.h"
#include "support/TempDir.h"
#include "support/UiTestHelpers.h"
#include "ui/app/LarderonDlg.h"
#include "ui/controls/ButtonST.h"
#include "ui/controls/ComboCompletion.h"
#include "ui/plan/TabShoppingList.h"
#include "ui/plan/gxListCtrlShoppingList.h"

#include "TestPaths.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

namespace shopping_list_page_ui_test
{

using panlark::CShoppingPageModel;
using panlark::test::RunEventLoop;
using Answer = CUserPrompt::Answer;

namespace
{

// The program started for a new user whose ingredient master knows brown sugar (bought by the
// bag, in "Baking") and butter, showing the shopping-list page once start-up's pages have loaded;
// closed at the end.
class ShoppingListPage : public panlark::test::CNewUserProgramTest, protected panlark::test::CSimulatedUser
{
protected:
    ShoppingListPage() : CNewUserProgramTest(true)
    {
        if (!frame)
            return;
        CSupportDB& db = support();
        // The rows must be in the table before the keywords are loaded below, or the page would
        // not know their units and departments.
        EXPECT_EQ(db.Execute("INSERT INTO IngredientMasterTable (ID, KeywordText, StdDeptName, NutrientID, "
                             "UnitOfPurchase) VALUES (90001, 'brown sugar', 'Baking', 0, 'bag'), "
                             "(90002, 'butter', 'Dairy', 0, 'lb')"),
                  1);
        frame->GetContext().LoadIngredientKeywords();
        frame->SelectView(2);
        EXPECT_TRUE(panlark::test::WaitFor([this] { return page().IsShownOnScreen(); }, 5000));
        panlark::test::PointAt(frame);
    }

    CTabShoppingList& page() const { return *frame->GetShoppingTab(); }
    gxListCtrlShoppingList& grid() const { return *page().GetGrid(); }
    CSupportDB& support() const { return frame->GetContext().Support(); }
    // The columns become part of the statement itself, so a whole SQL expression can be passed;
    // only the id is bound as a parameter.
    wxString Stored(const char* columns, int id)
    {
        return support().GetStringValue(
            wxString("SELECT ") + columns + " FROM ShoppingList WHERE ShoppingListID = ?", {id});
    }
    wxString RowText(int row) const
    {
        wxString text;
        // The columns are amount, unit, item, notes and department. Empty notes show as two bars
        // in a row, as in "1 1/2|bag|brown sugar||Baking".
        for (int col = 0; col < grid().GetNumberCols(); ++col)
            text += (col ? "|" : "") + grid().GetCellValue(row, col);
        return text;
    }

    // The distance from the cell's left edge decides what is hit: the default 30 lands beyond the
    // row's picture and 8 lands on it. The base class is named because this helper hides its
    // method of the same name.
    void ClickCell(int row, int column, int dx = 30)
    {
        CSimulatedUser::ClickCell(grid(), row, column, dx, 250);
    }
    void Command(int command)
    {
        wxCommandEvent event(wxEVT_MENU, panlark::WxIdForCommand(command));
        frame->ProcessWindowEvent(event);
        RunEventLoop(200);
    }

    panlark::test::CTempDir temp;
};

} // namespace

// Follows one item from the entry boxes to the table, then adds a second of the same kind so that
// combining has something to sum.
TEST_F(ShoppingListPage, TypedItemIsAdded)
{
    ASSERT_TRUE(frame);
    EXPECT_EQ(page().GetItemBox()->GetValue(), CShoppingPageModel::kItemPlaceholder);
    EXPECT_EQ(grid().GetNumberRows(), 0);

    // Leaving the item box offers the item's unit of purchase.
    TypeInto(page().GetItemBox(), page().GetItemBox(), "brown sugar");
    // Moving on to the amount is what leaves the item box, so the unit is filled in without being
    // typed.
    TypeInto(page().GetQuantityEdit(), page().GetQuantityEdit(), "1 1/2");
    EXPECT_EQ(page().GetUnitBox()->GetValue(), "bag");
    Press(WXK_RETURN);

    ASSERT_EQ(grid().GetNumberRows(), 1);
    EXPECT_EQ(RowText(0), "1 1/2|bag|brown sugar||Baking");
    // The typed "1 1/2" is stored as the number 1.5, and an item that belongs to no recipe gets a
    // fixed title in place of one.
    EXPECT_EQ(Stored("ItemName || '|' || QtyToBuy || '|' || RecipeTitle || '|' || Dept",
                     grid().GetModel().RowId(0)),
              "brown sugar|1.5|- Added Manually -|Baking");
    // The three boxes are reset after an item is added, ready for the next one.
    EXPECT_EQ(page().GetItemBox()->GetValue(), CShoppingPageModel::kItemPlaceholder);
    EXPECT_EQ(page().GetQuantityEdit()->GetValue(), "");
    EXPECT_EQ(page().GetUnitBox()->GetValue(), "");
    EXPECT_TRUE(frame->GetContext().WindowState().m_bShoppingListChanged);

    // Add with the placeholder adds nothing; a second item with its keyword's department does.
    Click(page().GetAddButton());
    EXPECT_EQ(grid().GetNumberRows(), 1);
    TypeInto(page().GetItemBox(), page().GetItemBox(), "brown sugar");
    TypeInto(page().GetQuantityEdit(), page().GetQuantityEdit(), "2");
    Click(page().GetAddButton());
    ASSERT_EQ(grid().GetNumberRows(), 2);

    // The combine button sums them; pressed again it shows them one by one.
    Click(page().GetCombineButton());
    EXPECT_TRUE(frame->IsShoppingListCombined());
    ASSERT_EQ(grid().GetNumberRows(), 1);
    // 1 1/2 and 2 bags of the same item make 3 1/2.
    EXPECT_EQ(RowText(0), "3 1/2|bag|brown sugar||Baking");
    // The recipe list is disabled while the lines are combined.
    EXPECT_FALSE(page().GetRecipeList()->IsEnabled());
    Click(page().GetCombineButton());
    EXPECT_FALSE(frame->IsShoppingListCombined());
    EXPECT_EQ(grid().GetNumberRows(), 2);
    EXPECT_TRUE(prompt.AllShown().empty());
}

// The words of the picture buttons below the grid stay inside their borders: "Combine" whole.
TEST_F(ShoppingListPage, PictureButtonWordsShowWhole)
{
    ASSERT_TRUE(frame);
    RunEventLoop(300);
    for (CButtonST* button : {page().GetCombineButton(), page().GetClearButton()})
    {
        // The check works on the picture of the button as drawn, so it depends on the real font
        // and size.
        const wxImage image = panlark::test::GrabWindow(button);
        ASSERT_TRUE(image.IsOk());
        // The right-most column of the word's dark ink, inside the button's 3-pixel border.
        constexpr int border = 3;
        int ink = -1;
        // A pixel counts as ink when its red, green and blue are all below 80. The search leaves
        // out the border, whose own dark lines would otherwise be taken for the word.
        for (int y = border; y < image.GetHeight() - border; ++y)
            for (int x = border; x < image.GetWidth() - border; ++x)
                if (image.GetRed(x, y) < 80 && image.GetGreen(x, y) < 80 && image.GetBlue(x, y) < 80)
                    ink = std::max(ink, x);
        // If nothing dark is found, ink stays at -1, which would pass the next check; this one
        // catches a button without a word.
        EXPECT_GE(ink, 0);
        // At least two clear columns must remain before the border: in a button 80 pixels wide the
        // ink may reach column 74 at most.
        EXPECT_LT(ink, image.GetWidth() - border - 2)
            << (button == page().GetClearButton() ? "Clear" : "Combine") << " reaches its border";
    }
}

// Goes through the ways of leaving a cell editor, with Tab, Return and Escape, and then through
// deleting and resizing, on two rows written straight to the table.
TEST_F(ShoppingListPage, GridEditIsStored)
{
    ASSERT_TRUE(frame);
    for (int id : {1, 2})
        ASSERT_EQ(support().InsertShoppingListItem(id, "2", 2.0, "c", id == 1 ? "flour" : "quinoa", "",
                                                   "Bread", 3, 7, -1, "", "Unassigned"),
                  0);
    // As after recipes were deleted or moved: the page shows the table again.
    panlark::ShowChangedShoppingList(frame->GetContext());
    RunEventLoop(100);
    ASSERT_EQ(grid().GetNumberRows(), 2);
    // Both items carry the title "Bread", so one recipe is listed.
    EXPECT_EQ(page().GetRecipeList()->GetItemCount(), 1);
    // The row is looked up by its item, so the test does not depend on how the grid sorts.
    int quinoa = 0;
    while (quinoa < 2 && grid().GetCellValue(quinoa, 2) != "quinoa")
        ++quinoa;
    ASSERT_LT(quinoa, 2);
    // The id is kept for the checks on the table, as it names the item independently of its place
    // in the grid.
    const int id = grid().GetModel().RowId(quinoa);

    // A click on the row's picture only selects it.
    ClickCell(quinoa, 0, 8);
    EXPECT_FALSE(grid().IsCellEditControlShown());

    ClickCell(quinoa, 0);
    ASSERT_TRUE(grid().IsCellEditControlShown());
    // A decimal is accepted and shown as a fraction: 1.5 is stored as the number, and the text
    // becomes "1 1/2".
    ASSERT_TRUE(TypeKeys(&grid(), "1.5"));
    Press(WXK_TAB);
    EXPECT_EQ(grid().GetGridCursorCol(), 1);
    EXPECT_EQ(Stored("QtyToBuy || '|' || TextQty", id), "1.5|1 1/2");
    EXPECT_EQ(grid().GetCellValue(quinoa, 0), "1 1/2");
    // Three more Tabs lead from the unit in column 1 to the department in column 4.
    Press(WXK_TAB);
    Press(WXK_TAB);
    Press(WXK_TAB);
    ASSERT_EQ(grid().GetGridCursorCol(), 4);
    ASSERT_TRUE(TypeKeys(&grid(), "Grains"));
    Press(WXK_RETURN);
    EXPECT_FALSE(grid().IsCellEditControlShown());
    EXPECT_EQ(Stored("Dept", id), "Grains");
    // A department typed in the grid is also kept in the ingredient master under the item's name,
    // with the row's unit as its unit of purchase.
    EXPECT_EQ(support().GetStringValue("SELECT StdDeptName || '|' || UnitOfPurchase FROM "
                                       "IngredientMasterTable WHERE KeywordText = 'quinoa'"),
              "Grains|c");

    // Tab in the last row's department leaves the editor where it is.
    const int last = grid().GetNumberRows() - 1;
    ClickCell(last, 4);
    ASSERT_TRUE(grid().IsCellEditControlShown());
    Press(WXK_TAB);
    EXPECT_TRUE(grid().IsCellEditControlShown());
    EXPECT_EQ(grid().GetGridCursorRow(), last);
    EXPECT_EQ(grid().GetGridCursorCol(), 4);
    Press(WXK_ESCAPE);

    // Delete asks, then removes the selected row.
    ClickCell(0, 0, 8);
    // The id has to be read now, because after the deletion row 0 is no longer this item.
    const int first = grid().GetModel().RowId(0);
    prompt.ExpectMessage(Answer::Yes, "Delete from shopping list?");
    grid().GetGridWindow()->SetFocus();
    Press(WXK_DELETE);
    prompt.VerifyAllMet();
    EXPECT_EQ(grid().GetNumberRows(), 1);
    EXPECT_EQ(support().GetRecordCount("SELECT * FROM ShoppingList WHERE ShoppingListID = ?", {first}), 0);

    // A parent that lets the grid fill it: the grid takes its corner and size, and the Item column
    // grows to its texts.
    grid().SetColSize(2, 10);
    grid().ResizeToFill(520, 240);
    EXPECT_EQ(grid().GetPosition(), wxPoint(0, 0));
    EXPECT_EQ(grid().GetSize(), wxSize(520, 240));
    EXPECT_GT(grid().GetColSize(2), 30);
}

// Opens a list of two items, marks them through their recipe and saves them again from the
// combined view.
TEST_F(ShoppingListPage, OpenAndSaveAFile)
{
    ASSERT_TRUE(frame);
    const wxString listFile = temp.File("week.pks");
    // Both items name recipe 3, "Quiche", so the recipe list has a single entry and marking it
    // affects either row. Only the eggs have notes, which the check of the saved file relies on.
    ASSERT_TRUE(WriteTextFile(
        "<SHOPPINGLIST><SAVEDATE>1/2/2024</SAVEDATE>"
        "<SHOPPINGLISTID>7</SHOPPINGLISTID><QTYTOBUY>6.000000</QTYTOBUY><UNITOFMEASURE></UNITOFMEASURE>"
        "<ITEMNAME>eggs</ITEMNAME><NOTES>large</NOTES><INGREDIENTLINEID>4</INGREDIENTLINEID><RECIPEID>3</"
        "RECIPEID>"
        "<COOKBOOKFILE></COOKBOOKFILE><RECIPETITLE>Quiche</RECIPETITLE><INGREDIENTMASTERID>-1</"
        "INGREDIENTMASTERID>"
        "<TEXTQTY>6</TEXTQTY><DEPT>Dairy</DEPT><MARKED>0</MARKED>"
        "<SHOPPINGLISTID>8</SHOPPINGLISTID><QTYTOBUY>0.500000</QTYTOBUY><UNITOFMEASURE>lb</UNITOFMEASURE>"
        "<ITEMNAME>butter</ITEMNAME><NOTES></NOTES><INGREDIENTLINEID>5</INGREDIENTLINEID><RECIPEID>3</"
        "RECIPEID>"
        "<COOKBOOKFILE></COOKBOOKFILE><RECIPETITLE>Quiche</RECIPETITLE><INGREDIENTMASTERID>90002</"
        "INGREDIENTMASTERID>"
        "<TEXTQTY>1/2</TEXTQTY><DEPT>Dairy</DEPT><MARKED>0</MARKED>"
        "</SHOPPINGLIST>",
        listFile));

    prompt.ExpectOpenFile(listFile);
    Command(panlark::cmd::OpenShoppingList);
    prompt.VerifyAllMet();
    ASSERT_EQ(grid().GetNumberRows(), 2);
    ASSERT_EQ(page().GetRecipeList()->GetItemCount(), 1);
    EXPECT_EQ(page().GetRecipeList()->GetItemText(0), "Quiche");
    EXPECT_EQ(frame->GetContext().WindowState().m_strShoppingListFile, listFile);

    // The pointer resting on the recipe selects it without marking anything; a click marks its rows.
    wxListCtrl* recipes = page().GetRecipeList();
    const wxRect item = [recipes]
    {
        wxRect rect;
        recipes->GetItemRect(0, rect);
        return rect;
    }();
    // Nothing is selected at first, so the selection seen below can only come from the pointer.
    ASSERT_EQ(recipes->GetSelectedItemCount(), 0);
    // The item's rectangle is relative to the list, while the mouse is moved in screen
    // coordinates.
    const wxPoint onItem = recipes->ClientToScreen(item.GetPosition() + wxPoint(20, item.height / 2));
    ASSERT_TRUE(MoveTo(onItem));
    EXPECT_TRUE(panlark::test::WaitFor(
        [recipes] { return recipes->GetItemState(0, wxLIST_STATE_SELECTED) != 0; }, 3000));
    EXPECT_NE(grid().GetModel().Rows()[0].image, panlark::CShoppingGridModel::kMarkedItemImage);
    ASSERT_TRUE(ClickAt(recipes, onItem));
    RunEventLoop(100);
    EXPECT_EQ(grid().GetModel().Rows()[0].image, panlark::CShoppingGridModel::kMarkedItemImage);
    EXPECT_TRUE(panlark::test::SaveScreenshot(frame, PANLARK_BINARY_DIR "/shopping-list.png"));

    // Saving from the combined view shows that the file is written from the single items, notes
    // included.
    Click(page().GetCombineButton());
    ASSERT_TRUE(frame->IsShoppingListCombined());
    const wxString saved = temp.File("saved.pks");
    prompt.ExpectSaveFile(saved);
    Command(panlark::cmd::SaveShoppingList);
    prompt.VerifyAllMet();
    wxString text;
    ASSERT_TRUE(panlark::ReadWholeFile(saved, text));
    EXPECT_TRUE(text.Contains("<ITEMNAME>eggs</ITEMNAME>"));
    EXPECT_TRUE(text.Contains("<NOTES>large</NOTES>")) << "the items, not the combined lines";
    EXPECT_TRUE(text.Contains("<RECIPETITLE>Quiche</RECIPETITLE>"));
    EXPECT_TRUE(frame->IsShoppingListCombined()) << "the page keeps its view";
}

} // namespace shopping_list_page_ui_test
