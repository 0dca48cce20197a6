// The quantity a line keeps as the cook wrote it, or as a conversion wrote it, is the one the
// grid, the View tab and the shopping list show.
#include "ui/edit/RecipesTravelWholeFixture.h"

#include "core/app/CommandIds.h"
#include "core/recipe/Recipe.h"
#include "support/QueryRows.h"
#include "ui/controls/ButtonST.h"
#include "ui/controls/HtmlCtrl.h"
#include "ui/edit/TabRecipeMain.h"
#include "ui/edit/gxListCtrl.h"
#include "ui/plan/TabShoppingList.h"
#include "ui/plan/gxListCtrlShoppingList.h"
#include "ui/view/DBResultCtrl.h"
#include "ui/view/ResultsTabPage.h"
#include "ui/view/TabWebView.h"

#include "TestPaths.h"

#include <gtest/gtest.h>

#include <vector>

namespace quantity_text_ui_test
{

using panlark::test::CModalDialogAnswers;
using panlark::test::RunEventLoop;
using panlark::test::WaitFor;

namespace
{

struct Line
{
    const char* textQty;
    double dblQty;
    const char* measure;
    const char* name;
};

gxListCtrl& Grid(CLarderonDlg& frame)
{
    return *frame.GetRecipeEditTab()->GetGrid();
}

// A recipe whose lines are stored as the entry row stores what is typed; its id.
int AddRecipe(CRecipeDB& box, const wxString& title, const std::vector<Line>& lines)
{
    CRecipe recipe = panlark::test::FourServings(title);
    EXPECT_EQ(recipe.SaveNew(box), 0);
    int order = 0;
    for (const Line& line : lines)
    {
        ++order;
        EXPECT_EQ(
            box.Execute(
                "INSERT INTO IngredientLines (IngredientLinesID, RecipeID, bHeading, TextQty, DblQty, "
                "Measure, Name, LineOrder) VALUES (?, ?, 0, ?, ?, ?, ?, ?)",
                {1000 + order, recipe.RecipeID, line.textQty, line.dblQty, line.measure, line.name, order}),
            1);
    }
    return recipe.RecipeID;
}

// What the box holds of a recipe's lines, in order: "TextQty|Measure".
std::vector<wxString> StoredLines(CRecipeDB& box, int recipeId)
{
    return panlark::test::Rows(box,
                               "SELECT TextQty || '|' || Measure FROM IngredientLines WHERE RecipeID = ? "
                               "ORDER BY LineOrder",
                               {recipeId});
}

// Waits for the first line's unit to become unit after a press of the US/M button.
bool ConvertedTo(CLarderonDlg& frame, const wxString& unit)
{
    return WaitFor([&] { return Grid(frame).GetNumberRows() > 0 && Grid(frame).GetCellValue(0, 2) == unit; },
                   5000);
}

// The View tab's page once it holds every one of these texts (blanks run together), or what it
// held when the wait ended.
wxString ViewPageWith(CLarderonDlg& frame, const std::vector<wxString>& texts)
{
    frame.ShowRecipeTab(CLarderonDlg::TabView);
    wxString page;
    WaitFor(
        [&]
        {
            page = frame.GetWebView()->GetHtmlCtrl()->GetSource();
            while (page.Replace("  ", " ") > 0)
            {
            }
            for (const wxString& text : texts)
                if (!page.Contains(text))
                    return false;
            return true;
        },
        10000);
    return page;
}

// The shopping list's quantity column after the recipe's lines were added through the menu.
std::vector<wxString> BoughtQuantities(CLarderonDlg& frame, int recipeId, const wxString& title, size_t lines)
{
    // The command works on the recipe chosen in the result list.
    CDBResultCtrl& results = *frame.GetResultsTabPage()->GetList();
    frame.ClearResultList();
    frame.GetResultsTabPage()->ShowAllByTitle();
    RunEventLoop(100);
    results.UnselectAll();
    EXPECT_EQ(results.SelectRecipe(frame.GetContext().RecipeBox().GetDatabasePath(), recipeId), 0);
    EXPECT_EQ(frame.LoadRecipe(recipeId, frame.GetContext().RecipeBox().GetDatabasePath(), false), 0);
    CModalDialogAnswers dialogs;
    dialogs.Expect(title, [](wxDialog& dialog) { CModalDialogAnswers::Press(dialog, wxID_OK); });
    panlark::test::SendCommand(frame, panlark::cmd::AddToShoppingList);
    dialogs.VerifyAllMet();
    CTabShoppingList& shopping = *frame.GetShoppingTab();
    for (int attempt = 0; attempt < 10 && !shopping.IsShownOnScreen(); ++attempt)
    {
        frame.SelectView(2);
        WaitFor([&shopping] { return shopping.IsShownOnScreen(); }, 5000);
        RunEventLoop(300);
    }
    gxListCtrlShoppingList& list = *shopping.GetGrid();
    EXPECT_TRUE(WaitFor([&] { return static_cast<size_t>(list.GetNumberRows()) >= lines; }, 5000));
    std::vector<wxString> quantities;
    for (int row = 0; row < list.GetNumberRows(); ++row)
        quantities.push_back(list.GetCellValue(row, 0));
    return quantities;
}

} // namespace

// 15 oz beef to grams and back with the US/M button: the box keeps 0.94 lb beside "15/16", and the
// grid's Q and Scaled columns, the View tab and the shopping list all say 15/16 lb, where they
// once said "16/17", "1 lb", "1 pound".
TEST_F(RecipesTravelWhole, FifteenOuncesThereAndBackShowOneAmount)
{
    ASSERT_TRUE(frame);
    CRecipeDB& box = context().RecipeBox();
    const int stew = AddRecipe(box, "Beef Stew", {{"15", 15.0, "oz", "beef"}});
    ASSERT_TRUE(panlark::test::ShowOnEditTab(*frame, stew));
    for (const char* unit : {"g", "lb"})
    {
        ASSERT_TRUE(Click(frame->GetRecipeEditTab()->GetMetricButton()));
        ASSERT_TRUE(ConvertedTo(*frame, unit));
    }
    EXPECT_EQ(panlark::test::Rows(
                  box, "SELECT TextQty || '|' || DblQty FROM IngredientLines WHERE RecipeID = ?", {stew}),
              std::vector<wxString>{"15/16|0.94"});
    EXPECT_EQ(Grid(*frame).GetCellValue(0, 1), "15/16");
    EXPECT_EQ(Grid(*frame).GetCellValue(0, 5), "15/16 lb");
    EXPECT_TRUE(panlark::test::SaveScreenshot(frame, PANLARK_BINARY_DIR "/quantity-text-grid.png"));

    const wxString page = ViewPageWith(*frame, {"15/16 pound beef"});
    EXPECT_TRUE(page.Contains("15/16 pound beef")) << page;

    EXPECT_EQ(BoughtQuantities(*frame, stew, "Beef Stew", 1), std::vector<wxString>{"15/16"});
    EXPECT_TRUE(panlark::test::SaveScreenshot(frame, PANLARK_BINARY_DIR "/quantity-text-shopping.png"));
}

// Words the cook typed as a quantity are shown as typed, and a conversion of the recipe turns the
// other lines, a range end by end, and leaves them as they are.
TEST_F(RecipesTravelWhole, QuantityWordsAreKeptThroughAConversionAndShown)
{
    ASSERT_TRUE(frame);
    CRecipeDB& box = context().RecipeBox();
    const int soup = AddRecipe(box, "Pea Soup",
                               {{"2", 2.0, "c", "peas"},
                                {"about 1/2", 0.5, "c", "cream"},
                                {"a pinch", 0.0, "", "salt"},
                                {"1 1/2-2", 1.5, "c", "stock"}});
    ASSERT_TRUE(panlark::test::ShowOnEditTab(*frame, soup));
    EXPECT_EQ(Grid(*frame).GetCellValue(1, 1), "about 1/2");
    EXPECT_EQ(Grid(*frame).GetCellValue(2, 1), "a pinch");

    ASSERT_TRUE(Click(frame->GetRecipeEditTab()->GetMetricButton()));
    ASSERT_TRUE(ConvertedTo(*frame, "ml"));
    EXPECT_EQ(StoredLines(box, soup),
              (std::vector<wxString>{"473.2|ml", "about 1/2|c", "a pinch|", "354.9-473.2|ml"}));
    const std::vector<wxString> quantities = {"473.20", "about 1/2", "a pinch", "354.9-473.2"};
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(Grid(*frame).GetCellValue(row, 1), quantities[static_cast<size_t>(row)]) << row;
    EXPECT_EQ(Grid(*frame).GetCellValue(1, 5), "about 1/2 c");
    EXPECT_EQ(Grid(*frame).GetCellValue(2, 5), "a pinch");
    EXPECT_TRUE(panlark::test::SaveScreenshot(frame, PANLARK_BINARY_DIR "/quantity-text-words.png"));

    const std::vector<wxString> shown = {"about 1/2 cup cream", "a pinch salt",
                                         "354.9-473.2 milliliters stock"};
    const wxString page = ViewPageWith(*frame, shown);
    for (const wxString& text : shown)
        EXPECT_TRUE(page.Contains(text)) << text << " in " << page;

    frame->ShowRecipeTab(CLarderonDlg::TabEdit);
    ASSERT_TRUE(Click(frame->GetRecipeEditTab()->GetMetricButton()));
    ASSERT_TRUE(ConvertedTo(*frame, "c"));
    EXPECT_EQ(StoredLines(box, soup), (std::vector<wxString>{"2|c", "about 1/2|c", "a pinch|", "1 1/2-2|c"}));
}

} // namespace quantity_text_ui_test
