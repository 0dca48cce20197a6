#include "core/app/CommandIds.h"
#include "core/app/CommandTable.h"
#include "core/edit/IngredientGridModel.h"
#include "support/EditTabWindow.h"
#include "support/QueryRows.h"
#include "support/ScriptedPrompt.h"
#include "support/UiTestHelpers.h"
#include "ui/app/LarderonDlg.h"
#include "ui/controls/ButtonST.h"
#include "ui/controls/ComboCompletion.h"
#include "ui/controls/HtmlCtrl.h"
#include "ui/edit/AddNewRecipeDlg.h"
#include "ui/edit/ScaleDialog.h"
#include "ui/edit/TabRecipeMain.h"
#include "ui/edit/gxListCtrl.h"
#include "ui/view/TabWebView.h"

#include "TestPaths.h"
#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

namespace recipe_editor_ui_test
{

using panlark::CIngredientGridModel;
using panlark::test::CModalDialogAnswers;
using panlark::test::CScriptedPrompt;
using panlark::test::RunEventLoop;

namespace
{

// The program started for a new user, with two recipes of its own in the open box (Pie with
// "2 c flour" and "1/2 ts salt", and Tart), showing Pie on the Edit tab; closed at the end.
class RecipeEditorWindow : public panlark::test::CEditTabWindowTest
{
protected:
    RecipeEditorWindow()
    {
        frame = new CLarderonDlg(CLarderonDlg::Build::BehindSplash);
        frame->SetProgramPath(PANLARK_BINARY_DIR "/panlark");
        EXPECT_TRUE(frame->OnInitDialog());
        frame->Restore();
        frame->SetSize(1200, 800);
        // The pages start-up shows in the View tab have loaded (a page beginning to load shows
        // that tab) before the test begins.
        EXPECT_TRUE(panlark::test::WaitForStartupPages(*frame));
        pie = AddRecipe("Pie");
        tart = AddRecipe("Tart");
        Show(pie);
        panlark::test::PointAt(frame);
    }
    int AddRecipe(const wxString& title)
    {
        CRecipe recipe;
        recipe.Title = title;
        recipe.Instructions = "Mix.\nBake " + title + ".\nServe.";
        recipe.YieldNumber = 4;
        recipe.YieldUnit = "servings";
        recipe.ScaleMultiple = 1;
        recipe.Ingredients.AddLine(false, "", "c", "flour", "", 2.0, 0, 0.0, -1, false);
        recipe.Ingredients.AddLine(false, "", "ts", "salt", "", 0.5, 0, 0.0, -1, false);
        EXPECT_EQ(recipe.SaveNew(box()), 0);
        return recipe.RecipeID;
    }
    // As a click on the recipe's row does while the Edit tab is chosen: loaded and shown (the
    // tab chosen again should a page loading in the View tab have taken it meanwhile).
    void Show(int recipeId) { ASSERT_TRUE(panlark::test::ShowOnEditTab(*frame, recipeId)); }
    wxString Stored(const char* column, int recipeId)
    {
        return box().GetScalarString(wxString("SELECT ") + column + " FROM Recipes WHERE RecipeID = ?",
                                     {recipeId});
    }
    // The stored lines of a recipe: "LineOrder|bHeading|TextQty|Measure|Name|PrepNotes", in order.
    std::vector<wxString> Lines(int recipeId)
    {
        return panlark::test::Rows(box(),
                                   "SELECT LineOrder, bHeading, TextQty, Measure, Name, PrepNotes FROM "
                                   "IngredientLines WHERE RecipeID = ? ORDER BY LineOrder, IngredientLinesID",
                                   {recipeId});
    }
    void ClickCell(int row, int column, int dx = 12) { CSimulatedUser::ClickCell(grid(), row, column, dx); }

    int pie = 0;
    int tart = 0;
};

using RecipeEditor = RecipeEditorWindow;
using IngredientGrid = RecipeEditorWindow;
using RecipeScale = RecipeEditorWindow;

} // namespace

TEST_F(RecipeEditor, FieldsAreStoredWhenLeft)
{
    ASSERT_TRUE(page().IsShownOnScreen());
    EXPECT_EQ(page().GetTitleEdit()->GetValue(), "Pie");
    EXPECT_EQ(page().GetYieldNumberEdit()->GetValue(), "4");
    EXPECT_EQ(page().GetScaledYieldLabel()->GetLabel(), " = 4.0 servings");
    EXPECT_EQ(grid().GetNumberRows(), 2);

    // A title left is stored, and the recipe keeps it.
    TypeInto(page().GetTitleEdit(), page().GetTitleEdit(), "Mom's pie");
    EXPECT_EQ(Stored("Title", pie), "Pie") << "not stored while the title is being typed";
    // Enter and Escape in the title do nothing.
    Press(WXK_RETURN);
    Press(WXK_ESCAPE);
    EXPECT_EQ(grid().GetNumberRows(), 2);
    ASSERT_TRUE(frame && frame->IsShown());
    TypeInto(page().GetYieldNumberEdit(), page().GetYieldNumberEdit(), "2 1/2");
    EXPECT_EQ(Stored("Title", pie), "Mom's pie");
    EXPECT_EQ(frame->GetContext().CurrentRecipe().Title, "Mom's pie");

    // The yield is stored as a number and shown again as the cook writes it.
    TypeInto(page().GetCuisineBox(), page().GetCuisineBox(), "Thai");
    EXPECT_DOUBLE_EQ(box().GetScalarDouble("SELECT YieldNumber FROM Recipes WHERE RecipeID = ?", {pie}), 2.5);
    EXPECT_EQ(page().GetYieldNumberEdit()->GetValue(), "2 1/2");
    EXPECT_EQ(page().GetScaledYieldLabel()->GetLabel(), " = 2.5 servings");

    // Leaving the cuisine stores it and takes the focus to the main ingredient.
    page().GetSourceEdit()->SetFocus();
    RunEventLoop(200);
    EXPECT_EQ(Stored("Cuisine", pie), "Thai");
    EXPECT_EQ(wxWindow::FindFocus(), page().GetMainIngredientBox());

    // A source typed but not left is stored before another recipe is shown, and kept whole.
    const wxString source = "From the church cookbook, page 112, as Aunt May made it for Sundays";
    TypeInto(page().GetSourceEdit(), page().GetSourceEdit(), source);
    Show(tart);
    EXPECT_EQ(Stored("Source", pie), source);
    EXPECT_EQ(page().GetTitleEdit()->GetValue(), "Tart");
    EXPECT_EQ(page().GetSourceEdit()->GetValue(), "");
    EXPECT_EQ(Stored("Source", tart), "");

    prompt.VerifyAllMet();
    EXPECT_TRUE(prompt.AllShown().empty());
    Show(pie);
    EXPECT_TRUE(panlark::test::SaveScreenshot(frame, PANLARK_BINARY_DIR "/recipe-editor.png"));
}

TEST_F(IngredientGrid, TypedCellIsStored)
{
    ASSERT_TRUE(grid().IsShownOnScreen());
    ClickCell(0, 1);
    ASSERT_TRUE(grid().IsCellEditControlShown());
    EXPECT_EQ(grid().GetGridCursorCol(), 1);

    ASSERT_TRUE(TypeKeys(&grid(), "1 1/2"));
    Press(WXK_TAB); // to the unit, left as it was
    Press(WXK_TAB); // to the ingredient
    EXPECT_EQ(grid().GetGridCursorCol(), 3);
    ASSERT_TRUE(grid().IsCellEditControlShown());
    ASSERT_TRUE(TypeKeys(&grid(), "Grandma's cocoa"));
    Press(WXK_ESCAPE); // stores what was typed, too
    EXPECT_FALSE(grid().IsCellEditControlShown());

    // Read back from the box, as the next showing of the recipe does.
    Show(pie);
    const CIngredientLine& line = frame->GetContext().CurrentRecipe().Ingredients[0];
    EXPECT_DOUBLE_EQ(line.DblQty, 1.5);
    EXPECT_EQ(line.Measure, "c");
    EXPECT_EQ(line.Name, "Grandma's cocoa");
    EXPECT_EQ(box().GetScalarString("SELECT TextQty FROM IngredientLines WHERE IngredientLinesID = ?",
                                    {line.IngredientLinesID}),
              "1 1/2");
    EXPECT_EQ(grid().GetCellValue(0, 1), "1 1/2");
    EXPECT_EQ(grid().GetCellValue(0, 3), "Grandma's cocoa");

    // A click on the picture or on "Scaled" opens no editor.
    ClickCell(1, 0);
    EXPECT_FALSE(grid().IsCellEditControlShown());
    ClickCell(1, 5);
    EXPECT_FALSE(grid().IsCellEditControlShown());
    EXPECT_TRUE(prompt.AllShown().empty());
}

TEST_F(IngredientGrid, InsertAndDeleteKeysAskFirst)
{
    ClickCell(0, 0);
    ASSERT_FALSE(grid().IsCellEditControlShown());
    const int flour = grid().GetModel().Rows()[0].id;

    prompt.ExpectMessage(CUserPrompt::Answer::No, CIngredientGridModel::kDeleteQuestion);
    Press(WXK_DELETE);
    prompt.VerifyAllMet();
    EXPECT_EQ(grid().GetNumberRows(), 2);

    prompt.ExpectMessage(CUserPrompt::Answer::Yes, CIngredientGridModel::kDeleteQuestion);
    Press(WXK_DELETE);
    prompt.VerifyAllMet();
    EXPECT_EQ(grid().GetNumberRows(), 1);
    EXPECT_EQ(grid().GetCellValue(0, 3), "salt");
    EXPECT_EQ(box().GetScalarInt("SELECT count(*) FROM IngredientLines WHERE IngredientLinesID = ?", {flour}),
              0);

    // Insert asks twice; only two Yes add the line, and its quantity cell opens.
    prompt.ExpectMessage(CUserPrompt::Answer::Yes, CIngredientGridModel::kAddQuestion);
    prompt.ExpectMessage(CUserPrompt::Answer::No, CIngredientGridModel::kNewLineQuestion);
    grid().GetGridWindow()->SetFocus();
    Press(WXK_INSERT);
    prompt.VerifyAllMet();
    EXPECT_EQ(grid().GetNumberRows(), 1);

    prompt.ExpectMessage(CUserPrompt::Answer::Yes, CIngredientGridModel::kAddQuestion);
    prompt.ExpectMessage(CUserPrompt::Answer::Yes, CIngredientGridModel::kNewLineQuestion);
    grid().GetGridWindow()->SetFocus();
    Press(WXK_INSERT);
    prompt.VerifyAllMet();
    ASSERT_EQ(grid().GetNumberRows(), 2);
    EXPECT_TRUE(grid().IsCellEditControlShown());
    EXPECT_EQ(grid().GetGridCursorRow(), 1);
    EXPECT_EQ(grid().GetGridCursorCol(), 1);
    EXPECT_EQ(grid().GetModel().Rows()[1].image, 14);
    const int added = grid().GetModel().Rows()[1].id;
    EXPECT_EQ(box().GetScalarInt(
                  "SELECT LineOrder FROM IngredientLines WHERE IngredientLinesID = ? AND RecipeID = ?",
                  {added, pie}),
              3)
        << "after salt, whose order is 2";
    const auto& captions = prompt.AllShown();
    EXPECT_EQ(captions.front().caption, CIngredientGridModel::kDeleteCaption);
    EXPECT_EQ(captions.back().caption, CUserPrompt::DefaultCaption());
}

TEST_F(RecipeEditor, EntryRowAddsLinesAndHeadings)
{
    // A line typed box by box; Enter adds it after the last, linked to its food.
    TypeInto(page().GetQuantityEdit(), page().GetQuantityEdit(), "1 1/2");
    TypeInto(page().GetMeasureBox(), page().GetMeasureBox(), "cups");
    TypeInto(page().GetIngredientBox(), page().GetIngredientBox(), "flour");
    TypeInto(page().GetPrepNotesBox(), page().GetPrepNotesBox(), "sifted");
    Press(WXK_RETURN);
    ASSERT_EQ(grid().GetNumberRows(), 3);
    EXPECT_EQ(grid().GetCellValue(2, 1), "1 1/2");
    EXPECT_EQ(grid().GetCellValue(2, 3), "flour");
    EXPECT_EQ(grid().GetModel().Rows()[2].image, 16) << "linked";
    EXPECT_EQ(Lines(pie).back(), "3|F|1 1/2|cups|flour|sifted");
    EXPECT_EQ(page().GetQuantityEdit()->GetValue(), "");
    EXPECT_EQ(page().GetIngredientBox()->GetValue(), "");
    EXPECT_EQ(wxWindow::FindFocus(), page().GetQuantityEdit());

    // The heading switch leaves the name box alone, its word HEADING typed over.
    Click(page().GetHeadingButton());
    EXPECT_FALSE(page().GetQuantityEdit()->IsShown());
    EXPECT_FALSE(page().GetMeasureBox()->IsShown());
    EXPECT_EQ(page().GetIngredientBox()->GetValue(), "-- HEADING --");
    ASSERT_TRUE(TypeKeys(page().GetIngredientBox(), "SALAD"));
    EXPECT_EQ(page().GetIngredientBox()->GetValue(), "-- SALAD --");
    Click(page().GetAddButton());
    ASSERT_EQ(grid().GetNumberRows(), 4);
    EXPECT_EQ(grid().GetModel().Rows()[3].image, 14);
    EXPECT_EQ(Lines(pie).back(), "4|T|||-- SALAD --|");
    EXPECT_TRUE(page().GetQuantityEdit()->IsShown());
    EXPECT_EQ(page().GetHeadingButton()->GetCheck(), 0);

    // A name no listed ingredient begins with is offered as a new one first; after Cancel the
    // line keeps the typed name.
    CModalDialogAnswers dialogs;
    dialogs.Expect("Remember this new ingredient for future recipes?",
                   [](wxDialog& dialog) { CModalDialogAnswers::Press(dialog, wxID_CANCEL); });
    TypeInto(page().GetIngredientBox(), page().GetIngredientBox(), "moon dust");
    Press(WXK_RETURN);
    dialogs.VerifyAllMet();
    ASSERT_EQ(grid().GetNumberRows(), 5);
    EXPECT_EQ(grid().GetCellValue(4, 3), "moon dust");
    EXPECT_EQ(grid().GetModel().Rows()[4].image, 15);
    EXPECT_TRUE(panlark::test::SaveScreenshot(frame, PANLARK_BINARY_DIR "/recipe-editor-entry.png"));

    // The first line moves down (its row stays selected), and no further up than the top.
    ClickCell(0, 0);
    Click(page().GetMoveDownButton());
    EXPECT_EQ(grid().GetCellValue(0, 3), "salt");
    EXPECT_EQ(grid().GetCellValue(1, 3), "flour");
    EXPECT_EQ(grid().GetGridCursorRow(), 1);
    ClickCell(0, 0);
    Click(page().GetMoveUpButton());
    EXPECT_EQ(grid().GetCellValue(0, 3), "salt");
    EXPECT_EQ(Lines(pie).front(), "1|F|1/2|ts|salt|");
    EXPECT_TRUE(prompt.AllShown().empty());
}

TEST_F(RecipeEditor, ScaleButtonStoresTheMultiple)
{
    CModalDialogAnswers dialogs;
    dialogs.Expect(
        "Pie",
        [](wxDialog& dialog)
        {
            auto* yield = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CScaleDialog::kYieldEdit));
            if (!yield)
            {
                ADD_FAILURE() << "no yield box";
                CModalDialogAnswers::Press(dialog, wxID_CANCEL);
                return;
            }
            EXPECT_EQ(yield->GetValue(), "4");
            EXPECT_EQ(yield->GetStringSelection(), "4") << "selected, to be typed over";
            auto* prompt = dynamic_cast<wxStaticText*>(dialog.FindWindow(CScaleDialog::kPromptLabel));
            EXPECT_EQ(prompt ? prompt->GetLabel() : wxString(), "This recipe normally makes 4 servings");
            yield->ChangeValue("6");
            CModalDialogAnswers::Press(dialog, wxID_OK);
        });
    Click(page().GetScaleButton());
    RunEventLoop(300);
    dialogs.VerifyAllMet();

    // Read back from the box, as the next showing of the recipe does; the lines are as they were.
    Show(pie);
    EXPECT_DOUBLE_EQ(frame->GetContext().CurrentRecipe().ScaleMultiple, 1.5);
    EXPECT_EQ(page().GetScaleButton()->GetLabel(), "x 1.5");
    EXPECT_EQ(page().GetScaledYieldLabel()->GetLabel(), " = 6.0 servings");
    EXPECT_EQ(grid().GetCellValue(0, 5), "3 c") << "2 c scaled by 1.5";
    EXPECT_EQ(Lines(pie).front(), "1|F|2|c|flour|");
    EXPECT_TRUE(prompt.AllShown().empty());
}

// A yield typed as a cook writes an amount ("1 - 1/2") is one and a half: asked for 3, a cup of
// flour shows as 2 cups. The Edit tab's yield box and the scale dialog read a range as its first end
// and refuse a word.
TEST_F(RecipeScale, TypedYieldsReadAsAmounts)
{
    CModalDialogAnswers dialogs;
    dialogs.Expect(
        "Add a New Recipe",
        [](wxDialog& dialog)
        {
            dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CAddNewRecipeDlg::kNameEdit))->ChangeValue("Bread");
            dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CAddNewRecipeDlg::kYieldEdit))
                ->ChangeValue("1 - 1/2");
            dynamic_cast<wxComboBox*>(dialog.FindWindow(CAddNewRecipeDlg::kYieldUnitCombo))
                ->SetValue("servings");
            CModalDialogAnswers::Press(dialog, wxID_OK);
        });
    panlark::test::SendCommand(*frame, panlark::cmd::NewRecipe);
    RunEventLoop(300);
    dialogs.VerifyAllMet();
    const int bread = frame->GetCurrentRecipeID();
    ASSERT_GT(bread, tart);
    EXPECT_EQ(Stored("YieldText", bread), "1 - 1/2 servings");
    const auto storedNumber = [&](const char* column) {
        return box().GetScalarDouble(wxString("SELECT ") + column + " FROM Recipes WHERE RecipeID = ?",
                                     {bread});
    };
    EXPECT_DOUBLE_EQ(storedNumber("YieldNumber"), 1.5);
    ASSERT_TRUE(page().IsShownOnScreen());
    EXPECT_EQ(page().GetYieldNumberEdit()->GetValue(), "1 1/2");

    TypeInto(page().GetQuantityEdit(), page().GetQuantityEdit(), "1");
    TypeInto(page().GetMeasureBox(), page().GetMeasureBox(), "c");
    TypeInto(page().GetIngredientBox(), page().GetIngredientBox(), "flour");
    Press(WXK_RETURN);
    ASSERT_EQ(grid().GetNumberRows(), 1);
    EXPECT_EQ(grid().GetCellValue(0, 1), "1");
    EXPECT_EQ(grid().GetCellValue(0, 3), "flour");

    panlark::test::ExpectScaleDialog(dialogs, "Bread", "3");
    Click(page().GetScaleButton());
    RunEventLoop(300);
    dialogs.VerifyAllMet();
    EXPECT_DOUBLE_EQ(storedNumber("ScaleMultiple"), 2.0);
    EXPECT_EQ(page().GetScaleButton()->GetLabel(), "x 2.0");
    EXPECT_EQ(page().GetScaledYieldLabel()->GetLabel(), " = 3.0 servings");
    EXPECT_EQ(grid().GetCellValue(0, 5), "2 c") << "1 c scaled by 2";
    EXPECT_TRUE(panlark::test::SaveScreenshot(frame, PANLARK_BINARY_DIR "/recipe-scaled-yield.png"));
    // So does the View tab.
    frame->ShowRecipeTab(CLarderonDlg::TabView);
    wxString viewed;
    EXPECT_TRUE(panlark::test::WaitFor(
        [&]
        {
            viewed = frame->GetWebView()->GetHtmlCtrl()->GetSource();
            return viewed.Contains("2 cups");
        },
        10000))
        << viewed;
    Show(bread);

    // The yield box takes a range's first end; the dialog "1-1/2" as one and a half and a range
    // from 8 as 8.
    TypeInto(page().GetYieldNumberEdit(), page().GetYieldNumberEdit(), "4-6");
    page().GetSourceEdit()->SetFocus();
    RunEventLoop(200);
    EXPECT_DOUBLE_EQ(storedNumber("YieldNumber"), 4.0);
    EXPECT_EQ(page().GetYieldNumberEdit()->GetValue(), "4");
    const std::pair<const char*, double> typedYields[] = {{"1-1/2", 0.375}, {"8 -10", 2.0}};
    for (const auto& [typed, multiple] : typedYields)
    {
        SCOPED_TRACE(typed);
        panlark::test::ExpectScaleDialog(dialogs, "Bread", typed);
        Click(page().GetScaleButton());
        RunEventLoop(300);
        dialogs.VerifyAllMet();
        EXPECT_DOUBLE_EQ(storedNumber("ScaleMultiple"), multiple);
    }
    dialogs.Expect(
        "Bread",
        [this](wxDialog& dialog)
        {
            dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CScaleDialog::kYieldEdit))->ChangeValue("three");
            prompt.ExpectMessage(CUserPrompt::Answer::Ok, "Please type how many to make as a number");
            CModalDialogAnswers::Press(dialog, wxID_OK);
            EXPECT_TRUE(dialog.IsShown()) << "a word is no yield";
            CModalDialogAnswers::Press(dialog, wxID_CANCEL);
        });
    Click(page().GetScaleButton());
    RunEventLoop(300);
    dialogs.VerifyAllMet();
    prompt.VerifyAllMet();
    EXPECT_DOUBLE_EQ(storedNumber("ScaleMultiple"), 2.0);
}

TEST_F(RecipeScale, ResizeCommandNeedsARecipeShown)
{
    const auto resize = [this]
    {
        wxCommandEvent command(wxEVT_MENU, panlark::WxIdForCommand(panlark::cmd::ResizeRecipe));
        frame->ProcessWindowEvent(command);
        RunEventLoop(200);
    };
    CModalDialogAnswers dialogs;
    dialogs.Expect(
        "Pie",
        [](wxDialog& dialog)
        {
            dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CScaleDialog::kYieldEdit))->ChangeValue("1 1/2");
            CModalDialogAnswers::Press(dialog, wxID_OK);
        });
    resize();
    dialogs.VerifyAllMet();
    EXPECT_DOUBLE_EQ(box().GetScalarDouble("SELECT ScaleMultiple FROM Recipes WHERE RecipeID = ?", {pie}),
                     0.375);
    EXPECT_EQ(page().GetScaleButton()->GetLabel(), "x 0.4");

    frame->GetContext().CurrentRecipe().RecipeID = -1;
    prompt.ExpectMessage(CUserPrompt::Answer::Ok, "You must be viewing a recipe first.");
    resize();
    prompt.VerifyAllMet();
}

// The stored link of a line: "NutrientID|grams", "(none)" for none.
wxString StoredLink(CRecipeDB& box, int lineId)
{
    const std::vector<wxString> rows = panlark::test::Rows(
        box,
        "SELECT NutrientID, BaseRecipeGramWeight FROM IngredientLinesNutrients WHERE IngredientLinesID = ?",
        {lineId});
    return rows.empty() ? wxString("(none)") : rows.front();
}

// A quantity, unit or name typed into the grid has the page's link follow it
// (CTabRecipeMain::RelinkLine): the food chosen by hand stays; a new number takes its weight in
// proportion, a new unit is weighed again; where no rule weighs the new unit its weight is
// unknown, left out of the totals and named, rather than kept as it was; a new name that names no
// food unlinks the line.
TEST_F(IngredientGrid, EditedCellsWeighTheLineAgainOrLeaveItOutOfTheTotals)
{
    // The real flour food: a cup weighs 125 g. Pie's "2 c flour" linked by hand at 300 g, a
    // weight no rule gives.
    const int flourFood = frame->GetContext().Support().GetIntValue(
        "SELECT NutrientID FROM IngredientMasterTable WHERE KeywordText = 'flour'");
    ASSERT_GT(flourFood, 0);
    const int line = grid().GetModel().Rows()[0].id;
    CIngredientLine& shown = frame->GetContext().CurrentRecipe().Ingredients[0];
    ASSERT_EQ(shown.IngredientLinesID, line);
    ASSERT_EQ(shown.SaveNutrientLink(box(), flourFood, 300.0), 0);
    Show(pie);
    const wxString food = wxString::Format("%d|", flourFood);

    struct Case
    {
        const char* what;
        int column;
        const char* typed;
        const char* grams;   // the stored weight afterwards, "" for unknown
        int image;           // the row's picture: 16 linked, 15 not
        bool named;          // the nutrition log names the line as not weighed
        bool pasted = false; // pasted with Ctrl+V over the cell's text, not typed
    };
    const Case cases[] = {
        {"quantity pasted", 1, "6", "900.", 16, false, true},
        {"quantity", 1, "3", "450.", 16, false},
        {"unit", 2, "tbsp", "23.4375", 16, false},
        {"a unit no rule weighs", 2, "handful", "", 16, true},
        {"quantity while unweighed", 1, "10", "", 16, true},
        {"a unit that weighs again", 2, "cups", "1250.", 16, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ClickCell(0, c.column);
        ASSERT_TRUE(grid().IsCellEditControlShown());
        if (c.pasted)
        {
            ASSERT_TRUE(wxTheClipboard->Open());
            wxTheClipboard->SetData(new wxTextDataObject(c.typed));
            wxTheClipboard->Close();
            const wxGridCellEditorPtr cell(grid().GetCellEditor(0, c.column));
            auto* editor = dynamic_cast<wxTextEntry*>(cell->GetControl());
            ASSERT_TRUE(editor);
            editor->SelectAll();
            ASSERT_TRUE(Press('V', wxMOD_CONTROL));
            ASSERT_TRUE(panlark::test::WaitFor([&] { return editor->GetValue() == c.typed; }, 5000));
        }
        else
            ASSERT_TRUE(TypeKeys(&grid(), c.typed));
        Press(WXK_ESCAPE);
        ASSERT_FALSE(grid().IsCellEditControlShown());
        EXPECT_EQ(StoredLink(box(), line), food + c.grams);
        EXPECT_EQ(grid().GetModel().Rows()[0].image, c.image);
        const CRecipe& recipe = frame->GetContext().CurrentRecipe();
        EXPECT_EQ(recipe.Ingredients[0].NutrientID, flourFood) << "the food chosen stays";
        EXPECT_EQ(recipe.NutritionLog.Contains("Could not weigh"), c.named) << recipe.NutritionLog;
    }

    // A new name that names no food: the line loses its link.
    ClickCell(0, 3);
    ASSERT_TRUE(grid().IsCellEditControlShown());
    ASSERT_TRUE(TypeKeys(&grid(), "stardust"));
    Press(WXK_ESCAPE);
    EXPECT_EQ(StoredLink(box(), line), "(none)");
    EXPECT_EQ(grid().GetModel().Rows()[0].image, 15);
    EXPECT_TRUE(prompt.AllShown().empty());
}

// "Auto-link ingredients" links every line whose name finds a food anew, so that a weight that
// no longer fits is worked out again; a line whose name finds none keeps its link. The link made
// after each load (the "always analyse nutrition" option) keeps the links the cook chose.
TEST_F(RecipeEditor, AutoLinkButtonReplacesLinksWhileTheLinkAfterLoadKeepsThem)
{
    CAppContext& context = frame->GetContext();
    CSupportDB& support = context.Support();
    const int flourFood =
        support.GetIntValue("SELECT NutrientID FROM IngredientMasterTable WHERE KeywordText = 'flour'");
    const int butterFood =
        support.GetIntValue("SELECT NutrientID FROM IngredientMasterTable WHERE KeywordText = 'butter'");
    ASSERT_GT(flourFood, 0);
    ASSERT_GT(butterFood, 0);
    // Flour linked by hand to butter at 77 g; a third line, whose name names no food, linked by
    // hand to butter at 5 g; salt not linked.
    const int stardust = box().GetScalarInt("SELECT max(IngredientLinesID) + 1 FROM IngredientLines");
    ASSERT_EQ(box().Execute(
                  "INSERT INTO IngredientLines (IngredientLinesID, RecipeID, bHeading, TextQty, DblQty, "
                  "Measure, Name, PrepNotes, LineOrder) VALUES (?, ?, 0, '1', 1, 'pinch', 'stardust', '', 3)",
                  {stardust, pie}),
              1);
    Show(pie);
    CRecipe& recipe = context.CurrentRecipe();
    ASSERT_EQ(recipe.Ingredients.GetCount(), 3);
    const int flour = recipe.Ingredients[0].IngredientLinesID;
    const int salt = recipe.Ingredients[1].IngredientLinesID;
    ASSERT_EQ(recipe.Ingredients[0].SaveNutrientLink(box(), butterFood, 77.0), 0);
    ASSERT_EQ(recipe.Ingredients[2].SaveNutrientLink(box(), butterFood, 5.0), 0);
    const wxString byHand = wxString::Format("%d|77.", butterFood);
    const wxString stardustByHand = wxString::Format("%d|5.", butterFood);

    context.Settings().nutri = true;
    Show(tart);
    Show(pie);
    EXPECT_EQ(StoredLink(box(), flour), byHand) << "the link after a load keeps the cook's choice";
    EXPECT_NE(StoredLink(box(), salt), "(none)") << "and links what had no link";
    EXPECT_EQ(StoredLink(box(), stardust), stardustByHand);

    Click(page().GetAutoLinkButton());
    RunEventLoop(200);
    EXPECT_EQ(StoredLink(box(), flour), wxString::Format("%d|250.", flourFood)) << "2 c at 125 g a cup";
    EXPECT_EQ(recipe.Ingredients[0].NutrientID, flourFood);
    EXPECT_EQ(StoredLink(box(), stardust), stardustByHand) << "a name that finds no food keeps its link";
    EXPECT_EQ(grid().GetModel().Rows()[0].image, 16);
    EXPECT_TRUE(prompt.AllShown().empty());
}

} // namespace recipe_editor_ui_test
