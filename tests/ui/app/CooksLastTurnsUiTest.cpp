// The cook's last wrong turns: commands that acted on another recipe than the one shown, typed keys
// that reached no field, and pages that kept what was no longer so. Each case starts the program on
// a first start in a new home and works its controls with real keys and clicks.

#include "CooksLastTurnsFixture.h"

#include "core/app/CommandIds.h"
#include "core/files/FileUtils.h"
#include "core/files/TextFiles.h"
#include "support/ProgramProcess.h"
#include "support/TempDir.h"
#include "ui/controls/ButtonST.h"
#include "ui/controls/ComboCompletion.h"
#include "ui/edit/AddNewRecipeDlg.h"
#include "ui/edit/TabRecipeMain.h"
#include "ui/exchange/ClipboardImportDlg.h"

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/textctrl.h>

#include <functional>

namespace cooks_last_turns_ui_test
{

using panlark::test::CModalDialogAnswers;
using panlark::test::RunEventLoop;
using panlark::test::WaitFor;
using Answer = CUserPrompt::Answer;
namespace cmd = panlark::cmd;

namespace
{

void PutOnClipboard(const wxString& text)
{
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject(text));
    wxTheClipboard->Close();
}

// Marks a part of the screen import's text, by what it says, as the button `part` takes it.
void MarkPart(wxDialog& dialog, const wxString& text, int part)
{
    wxTextCtrl* box = dynamic_cast<CClipboardImportDlg&>(dialog).GetRecipeText();
    const long from = box->GetValue().Find(text);
    ASSERT_NE(from, wxNOT_FOUND) << text;
    box->SetSelection(from, from + static_cast<long>(text.length()));
    CModalDialogAnswers::Press(dialog, part);
}

// A recipe exchange file of one recipe, of that title and line.
wxString WriteRecipeFile(const panlark::test::CTempDir& temp, const wxString& title, const char* line)
{
    CRecipe recipe = panlark::test::FourServings(title);
    recipe.Ingredients.AddLine(false, "", "c", line, "", 2.0, 0, 0.0, -1, false);
    const wxString path = temp.File(title + ".pkx");
    EXPECT_TRUE(WriteTextFile(recipe.ToXml(), path));
    return path;
}

} // namespace

// After each way a recipe comes on screen other than a click on its row, the result list's chosen
// row is the recipe on screen, scrolled into view; Add Shop (which takes the chosen rows) opens
// that recipe's ingredients and stores them, not those of the row the cook had clicked before.
TEST_F(CooksLastTurns, CommandsOnTheChosenRowsActOnTheRecipeShown)
{
    ASSERT_TRUE(frame);
    const int stew = AddRecipe("Beef Stew", {{1, "lb", "beef"}});
    // Enough recipes that the list scrolls.
    for (int i = 0; i < 40; ++i)
        AddRecipe(wxString::Format("Filler %02d", i), {{1, "c", "water"}});
    panlark::test::CTempDir temp;
    const wxString aubergine = WriteRecipeFile(temp, "Aubergine Bake", "aubergine");
    const wxString barley = WriteRecipeFile(temp, "Barley Broth", "barley");
    const auto idOf = [this](const wxString& title)
    {
        return context().RecipeBox().QueryInteger("SELECT max(RecipeID) FROM Recipes WHERE Title = ?",
                                                  {title}, -1);
    };

    struct Path
    {
        const char* what;
        std::function<void()> show;
        // The recipe on screen afterwards, the one the command must act on.
        wxString shown;
    };
    CModalDialogAnswers dialogs;
    const Path paths[] = {
        {"Screen Import (Ctrl+I)",
         [&]
         {
             PutOnClipboard("Quick Oats\n1 cup oats\nStir into hot milk.\n");
             dialogs.Expect("Import from Clipboard or Web Page",
                            [](wxDialog& dialog)
                            {
                                MarkPart(dialog, "Quick Oats", CClipboardImportDlg::IDC_RECIPE_TITLE);
                                MarkPart(dialog, "1 cup oats", CClipboardImportDlg::IDC_INGREDIENTS);
                                MarkPart(dialog, "Stir into hot milk.",
                                         CClipboardImportDlg::IDC_INSTRUCTIONS);
                                CModalDialogAnswers::Press(dialog, wxID_OK);
                            });
             ASSERT_TRUE(Press('I', wxMOD_CONTROL));
         },
         "Quick Oats"},
        {"New Recipe",
         [&]
         {
             panlark::test::ExpectNewRecipeDialog(dialogs, "Monday Soup");
             panlark::test::SendCommand(*frame, cmd::NewRecipe);
         },
         "Monday Soup"},
        {"a recipe file imported from the File menu",
         [&]
         {
             prompt.ExpectOpenFile(aubergine).ExpectProgress().ExpectMessage(Answer::Ok,
                                                                             "successfully imported");
             panlark::test::SendCommand(*frame, cmd::ImportPkx);
         },
         "Beef Stew"},
        {"a recipe file handed over by a second start",
         [&]
         {
             prompt.ExpectRecipeBox(OpenBox()).ExpectProgress().ExpectMessage(Answer::Ok,
                                                                              "successfully imported");
             EXPECT_EQ(panlark::test::WaitForEnd(panlark::test::StartProgram({barley.utf8_string()})), 0);
             ASSERT_TRUE(WaitFor([&] { return idOf("Barley Broth") > 0; }, 10000));
         },
         "Beef Stew"},
    };
    for (const Path& path : paths)
    {
        SCOPED_TRACE(path.what);
        ListAllByTitle();
        ClickRow(RowOf(stew));
        ASSERT_EQ(context().CurrentRecipe().RecipeID, stew);
        context().Support().Execute("DELETE FROM ShoppingList");

        path.show();
        RunEventLoop(300);
        dialogs.VerifyAllMet();
        prompt.VerifyAllMet();
        const int shown = idOf(path.shown);
        ASSERT_EQ(context().CurrentRecipe().RecipeID, shown);
        const int row = RowOf(shown);
        ASSERT_GE(row, 0);
        EXPECT_EQ(list().GetSelectedRows(), std::vector<int>{row});
        EXPECT_TRUE(RowOnScreen(row));

        // Add Shop: its dialog names the recipe it reads, whose lines go to the list.
        dialogs.Expect(path.shown, [](wxDialog& dialog) { CModalDialogAnswers::Press(dialog, wxID_OK); });
        panlark::test::SendCommand(*frame, cmd::AddToShoppingList);
        dialogs.VerifyAllMet();
        for (const wxString& added :
             panlark::test::Rows(context().Support(), "SELECT DISTINCT RecipeID FROM ShoppingList"))
            EXPECT_EQ(added, wxString::Format("%d", shown));
    }
}

// The entry row takes Tab in its order, quantity, unit, ingredient, preparation, Add, and keeps
// every key typed between: the line added is the one typed.
TEST_F(CooksLastTurns, TabMovesAlongTheEntryRowAndNoKeyIsLost)
{
    ASSERT_TRUE(frame);
    const int salad = AddRecipe("Tomato Salad");
    ASSERT_TRUE(panlark::test::ShowOnEditTab(*frame, salad));
    CTabRecipeMain& edit = *frame->GetRecipeEditTab();
    wxTextCtrl* quantity = edit.GetQuantityEdit();
    ASSERT_TRUE(TypeInto(quantity, quantity, "2"));
    const std::pair<wxWindow*, const char*> steps[] = {
        {edit.GetMeasureBox(), "c"}, {edit.GetIngredientBox(), "basil"}, {edit.GetPrepNotesBox(), "torn"}};
    wxWindow* from = quantity;
    for (const auto& [box, text] : steps)
    {
        ASSERT_TRUE(PressIn(from, WXK_TAB));
        ASSERT_TRUE(WaitForFocus(box)) << text << ": Tab went elsewhere";
        ASSERT_TRUE(TypeKeys(box, text));
        from = box;
    }
    ASSERT_TRUE(PressIn(from, WXK_TAB));
    EXPECT_TRUE(WaitForFocus(edit.GetAddButton())) << "Tab from the preparation goes to Add";
    EXPECT_EQ(edit.GetMeasureBox()->GetValue(), "c");
    EXPECT_EQ(edit.GetIngredientBox()->GetValue(), "basil");
    EXPECT_EQ(edit.GetPrepNotesBox()->GetValue(), "torn");
    // Back along the row with Shift+Tab.
    ASSERT_TRUE(PressIn(edit.GetAddButton(), WXK_TAB, wxMOD_SHIFT));
    EXPECT_TRUE(WaitForFocus(edit.GetPrepNotesBox()));
    ASSERT_TRUE(PressIn(edit.GetPrepNotesBox(), WXK_RETURN));
    EXPECT_TRUE(WaitFor(
        [&]
        {
            return panlark::test::Rows(
                       context().RecipeBox(),
                       "SELECT TextQty, Measure, Name, PrepNotes FROM IngredientLines WHERE RecipeID = ?",
                       {salad}) == std::vector<wxString>{"2|c|basil|torn"};
        },
        5000));
}

// A title typed with no recipe shown is proposed, and stored, without the blanks around it.
TEST_F(CooksLastTurns, ATitleTypedWithNoRecipeShownIsTrimmed)
{
    ASSERT_TRUE(frame);
    ASSERT_EQ(context().CurrentRecipe().RecipeID, -1);
    frame->ShowRecipeTab(CLarderonDlg::TabEdit);
    CTabRecipeMain& edit = *frame->GetRecipeEditTab();
    ASSERT_TRUE(WaitFor([&] { return edit.IsShownOnScreen(); }, 5000));
    wxTextCtrl* title = edit.GetTitleEdit();
    ASSERT_TRUE(TypeInto(title, title, "  Pad Thai  "));
    wxString proposed;
    CModalDialogAnswers dialogs;
    dialogs.Expect(
        "Add a New Recipe",
        [&](wxDialog& dialog)
        {
            proposed = wxDynamicCast(dialog.FindWindow(CAddNewRecipeDlg::kNameEdit), wxTextCtrl)->GetValue();
            CModalDialogAnswers::Press(dialog, wxID_OK);
        });
    ASSERT_TRUE(Click(edit.GetInstructions()));
    ASSERT_TRUE(WaitFor([&] { return !dialogs.Shown().empty(); }, 5000)) << "the title box was left";
    dialogs.VerifyAllMet();
    EXPECT_EQ(proposed, "Pad Thai");
    EXPECT_EQ(
        panlark::test::Rows(context().RecipeBox(), "SELECT Title FROM Recipes WHERE Title LIKE '%Pad Thai%'"),
        std::vector<wxString>{"Pad Thai"});
}

} // namespace cooks_last_turns_ui_test
