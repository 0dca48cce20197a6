// The quantity a line keeps as the cook wrote it, or as a conversion wrote it, is the one the
// grid, the View tab and the shopping list show.
#include "ui/edit/RecipesTravelWholeFixture.h"

#include "core/app/CommandIds.h"
#include "core/recipe/Recipe.h"
#include "support/QueryRows.h"
#include "support/ScriptedWxPrompt.h"
#include "ui/controls/ButtonST.h"
#include "ui/controls/ComboCompletion.h"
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
#include <wx/clipbrd.h>

#include <algorithm>
#include <iterator>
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

// 15 oz beef to grams and back with the US/M button: the box keeps 15/16 lb and the number it says,
// and the grid's Q and Scaled columns, the View tab and the shopping list all say 15/16 lb, where
// they once said "16/17", "1 lb", "1 pound".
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
              std::vector<wxString>{"15/16|0.9375"});
    EXPECT_EQ(Grid(*frame).GetCellValue(0, 1), "15/16");
    EXPECT_EQ(Grid(*frame).GetCellValue(0, 5), "15/16 lb");
    EXPECT_TRUE(panlark::test::SaveScreenshot(frame, PANLARK_BINARY_DIR "/quantity-text-grid.png"));

    const wxString page = ViewPageWith(*frame, {"15/16 pound beef"});
    EXPECT_TRUE(page.Contains("15/16 pound beef")) << page;

    EXPECT_EQ(BoughtQuantities(*frame, stew, "Beef Stew", 1), std::vector<wxString>{"15/16"});
    EXPECT_TRUE(panlark::test::SaveScreenshot(frame, PANLARK_BINARY_DIR "/quantity-text-shopping.png"));
}

// Words the cook typed as a quantity are shown as typed, and a conversion of the recipe turns the
// numbers of the lines, a range end by end and the numbers within words, and leaves words without
// a number as they are.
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
              (std::vector<wxString>{"473.2|ml", "about 118.3|ml", "a pinch|", "354.9-473.2|ml"}));
    const std::vector<wxString> quantities = {"473.2", "about 118.3", "a pinch", "354.9-473.2"};
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(Grid(*frame).GetCellValue(row, 1), quantities[static_cast<size_t>(row)]) << row;
    EXPECT_EQ(Grid(*frame).GetCellValue(1, 5), "about 118.3 ml");
    EXPECT_EQ(Grid(*frame).GetCellValue(2, 5), "a pinch");
    EXPECT_TRUE(panlark::test::SaveScreenshot(frame, PANLARK_BINARY_DIR "/quantity-text-words.png"));

    const std::vector<wxString> shown = {"about 118.3 milliliters cream", "a pinch salt",
                                         "354.9-473.2 milliliters stock"};
    const wxString page = ViewPageWith(*frame, shown);
    for (const wxString& text : shown)
        EXPECT_TRUE(page.Contains(text)) << text << " in " << page;

    frame->ShowRecipeTab(CLarderonDlg::TabEdit);
    ASSERT_TRUE(Click(frame->GetRecipeEditTab()->GetMetricButton()));
    ASSERT_TRUE(ConvertedTo(*frame, "c"));
    EXPECT_EQ(StoredLines(box, soup), (std::vector<wxString>{"2|c", "about 1/2|c", "a pinch|", "1 1/2-2|c"}));
}

// The new cook's program, for the amounts the cook types.
class OneAmountEverywhere : public RecipesTravelWhole
{
protected:
    // Types a line into the Edit tab's entry row, box by box, and sends it with Enter. A quantity
    // the keys cannot type is pasted.
    void TypeLine(const wxString& quantity, const wxString& unit, const wxString& name)
    {
        CTabRecipeMain& page = *frame->GetRecipeEditTab();
        if (quantity.IsAscii())
        {
            ASSERT_TRUE(TypeInto(page.GetQuantityEdit(), page.GetQuantityEdit(), quantity));
        }
        else
        {
            ASSERT_TRUE(wxTheClipboard->Open());
            wxTheClipboard->SetData(new wxTextDataObject(quantity));
            wxTheClipboard->Close();
            page.GetQuantityEdit()->SetFocus();
            ASSERT_TRUE(WaitForFocus(page.GetQuantityEdit()));
            page.GetQuantityEdit()->SelectAll();
            ASSERT_TRUE(Press('V', wxMOD_CONTROL));
            ASSERT_TRUE(WaitFor([&] { return page.GetQuantityEdit()->GetValue() == quantity; }, 5000));
        }
        if (!unit.empty())
        {
            ASSERT_TRUE(TypeInto(page.GetMeasureBox(), page.GetMeasureBox(), unit));
        }
        ASSERT_TRUE(TypeInto(page.GetIngredientBox(), page.GetIngredientBox(), name));
        ASSERT_TRUE(Press(WXK_RETURN));
        ASSERT_TRUE(WaitFor([&] { return page.GetQuantityEdit()->GetValue().empty(); }, 5000));
    }
};

// Amounts of every kind typed into the entry row, the recipe doubled with the scale dialog: the
// grid, the View tab, the shopping list (plain and combined) and the copied recipe text show each
// amount alike, its numbers doubled and its words kept; a capital T stays a tablespoon.
TEST_F(OneAmountEverywhere, TypedAmountsReadAlikeOnEverySurfaceAtTheScale)
{
    ASSERT_TRUE(frame);
    CRecipeDB& box = context().RecipeBox();
    const int stew = AddRecipe(box, "Amount Stew", {});
    ASSERT_TRUE(panlark::test::ShowOnEditTab(*frame, stew));
    struct Typed
    {
        const wchar_t* quantity;
        const char* unit;
        const char* name;
        const wchar_t* stored; // TextQty|DblQty|Measure
        const char* doubled;   // the Scaled column at the scale 2
    };
    const Typed typed[] = {
        {L"1,5", "c", "water", L"1,5|1.5|c", "3 c"},
        {L"1\u00BD", "c", "rice", L"1\u00BD|1.5|c", "3 c"},
        {L"1 1/2-2", "c", "chicken broth", L"1 1/2-2|1.5|c", "3-4 c"},
        {L"2 or 3", "", "eggs", L"2 or 3|2.0|", "4 or 6"},
        {L"about 1/2", "c", "cream", L"about 1/2|0.5|c", "about 1 c"},
        {L"a pinch", "", "salt", L"a pinch|0.0|", "a pinch"},
        {L"0.25", "kg", "beef", L"0.25|0.25|kg", "0.5 kg"},
        {L"2", "T", "butter", L"2|2.0|T", "4 T"},
    };
    for (const Typed& line : typed)
        TypeLine(line.quantity, line.unit, line.name);
    std::vector<wxString> stored;
    for (const Typed& line : typed)
        stored.push_back(line.stored);
    EXPECT_EQ(panlark::test::Rows(box,
                                  "SELECT TextQty || '|' || DblQty || '|' || Measure FROM IngredientLines "
                                  "WHERE RecipeID = ? ORDER BY LineOrder",
                                  {stew}),
              stored);

    // Doubled through the scale dialog: 4 servings made 8.
    {
        CModalDialogAnswers dialogs;
        panlark::test::ExpectScaleDialog(dialogs, "Amount Stew", "8");
        ASSERT_TRUE(Click(frame->GetRecipeEditTab()->GetScaleButton()));
        ASSERT_TRUE(WaitFor([&] { return Grid(*frame).GetCellValue(0, 5) == "3 c"; }, 5000));
        dialogs.VerifyAllMet();
    }
    for (int row = 0; row < static_cast<int>(std::size(typed)); ++row)
    {
        EXPECT_EQ(Grid(*frame).GetCellValue(row, 1), wxString(typed[row].quantity)) << row;
        EXPECT_EQ(Grid(*frame).GetCellValue(row, 5), typed[row].doubled) << row;
    }
    EXPECT_TRUE(panlark::test::SaveScreenshot(frame, PANLARK_BINARY_DIR "/one-amount-scaled.png"));

    const std::vector<wxString> page = {"3 cups water",      "3 cups rice",         "3-4 cups chicken broth",
                                        "4 or 6 eggs",       "about 1 cup cream",   "a pinch salt",
                                        "0.5 kilogram beef", "4 tablespoons butter"};
    const wxString shown = ViewPageWith(*frame, page);
    for (const wxString& text : page)
        EXPECT_TRUE(shown.Contains(text)) << text << " in " << shown;

    const std::vector<wxString> bought = BoughtQuantities(*frame, stew, "Amount Stew", std::size(typed));
    for (const char* amount : {"3", "3-4", "4 or 6", "about 1", "a pinch", "0.5", "4"})
        EXPECT_NE(std::find(bought.begin(), bought.end(), amount), bought.end()) << amount;
    EXPECT_TRUE(panlark::test::SaveScreenshot(frame, PANLARK_BINARY_DIR "/one-amount-shopping.png"));

    // The recipe text copied with Ctrl+T (the recipe chosen in the result list), as it is pasted
    // elsewhere.
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->Clear();
    wxTheClipboard->Close();
    panlark::test::SendCommand(*frame, panlark::cmd::CopyRecipeText);
    wxTextDataObject copied;
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->GetData(copied);
    wxTheClipboard->Close();
    for (const char* line : {"3 c water", "3 c rice", "3-4 c chicken broth", "4 or 6 eggs", "about 1 c cream",
                             "a pinch salt", "0.5 kg beef", "4 T butter"})
        EXPECT_TRUE(copied.GetText().Contains(wxString("\r\n") + line + " \r\n"))
            << line << " in " << copied.GetText();

    // Combined, the amounts in words stay rows of their own beside the item.
    CTabShoppingList& shopping = *frame->GetShoppingTab();
    ASSERT_TRUE(Click(shopping.GetCombineButton()));
    gxListCtrlShoppingList& list = *shopping.GetGrid();
    std::vector<wxString> combined;
    ASSERT_TRUE(WaitFor(
        [&]
        {
            combined.clear();
            for (int row = 0; row < list.GetNumberRows(); ++row)
                combined.push_back(list.GetCellValue(row, 0) + " " + list.GetCellValue(row, 2));
            return std::find(combined.begin(), combined.end(), "4 or 6 eggs") != combined.end();
        },
        5000));
    for (const char* row : {"3-4 chicken broth", "4 or 6 eggs", "about 1 cream", "a pinch salt", "3 water"})
        EXPECT_NE(std::find(combined.begin(), combined.end(), row), combined.end()) << row;
    EXPECT_TRUE(panlark::test::SaveScreenshot(frame, PANLARK_BINARY_DIR "/one-amount-combined.png"));
}

// A recipe copied with Ctrl+T (the recipe chosen in the result list) and pasted back with Import
// from Clipboard comes back line for line: a size in brackets with its amount, a decimal comma, a
// range, words, and units the program writes or weighs ("dl", "cc", "mg").
TEST_F(OneAmountEverywhere, TheCopiedRecipeTextPastesBackAsTheRecipe)
{
    ASSERT_TRUE(frame);
    CRecipeDB& box = context().RecipeBox();
    const std::vector<Line> lines = {
        {"1 (15 oz)", 1.0, "can", "tomatoes"}, {"1,5", 1.5, "dl", "stock"},  {"1 - 2", 1.0, "c", "rice"},
        {"2 or 3", 2.0, "", "eggs"},           {"a pinch", 0.0, "", "salt"}, {"5", 5.0, "cc", "vanilla"},
        {"250", 250.0, "mg", "saffron"},       {"2", 2.0, "cl", "garlic"},
    };
    const int stew = AddRecipe(box, "Copied Stew", lines);
    CDBResultCtrl& results = *frame->GetResultsTabPage()->GetList();
    frame->ClearResultList();
    frame->GetResultsTabPage()->ShowAllByTitle();
    RunEventLoop(100);
    results.UnselectAll();
    ASSERT_EQ(results.SelectRecipe(box.GetDatabasePath(), stew), 0);
    ASSERT_TRUE(panlark::test::ShowOnEditTab(*frame, stew));
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->Clear();
    wxTheClipboard->Close();
    panlark::test::SendCommand(*frame, panlark::cmd::CopyRecipeText);
    // The cook renamed the recipe since, so that the paste is no duplicate of it.
    ASSERT_EQ(box.Execute("UPDATE Recipes SET Title = 'Stew As It Was' WHERE RecipeID = ?", {stew}), 1);

    panlark::test::CScriptedWxPrompt prompt;
    prompt.recordReportsOnly = true;
    CModalDialogAnswers dialogs;
    dialogs.Expect("Import from Clipboard or Web Page", [](wxDialog&) {});
    panlark::test::SendCommand(*frame, panlark::cmd::ImportClipboard);
    dialogs.VerifyAllMet();
    ASSERT_FALSE(prompt.messages.empty());
    EXPECT_TRUE(prompt.messages[0].Contains("Panlark(tm) format"));
    const CRecipe& pasted = context().CurrentRecipe();
    ASSERT_EQ(pasted.Title, "Copied Stew");
    ASSERT_NE(pasted.RecipeID, stew);
    std::vector<wxString> expected;
    for (const Line& line : lines)
        expected.push_back(
            wxString::Format("%s|%g|%s|%s|", line.textQty, line.dblQty, line.measure, line.name));
    std::vector<wxString> read;
    for (const CIngredientLine& line : pasted.Ingredients.Lines())
        read.push_back(wxString::Format("%s|%g|%s|%s|%s", line.TextQty, line.DblQty, line.Measure, line.Name,
                                        line.PrepNotes));
    EXPECT_EQ(read, expected);
    ASSERT_TRUE(panlark::test::ShowOnEditTab(*frame, pasted.RecipeID));
    EXPECT_EQ(Grid(*frame).GetCellValue(0, 1), "1 (15 oz)");
    EXPECT_EQ(Grid(*frame).GetCellValue(1, 2), "dl");
    EXPECT_TRUE(panlark::test::SaveScreenshot(frame, PANLARK_BINARY_DIR "/copied-text-pasted.png"));
}

} // namespace quantity_text_ui_test
