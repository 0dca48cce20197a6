#include "core/app/AppContext.h"
#include "core/app/CommandIds.h"
#include "core/controls/ShortcutBarModel.h"
#include "core/files/TextFiles.h"
#include "core/plan/MealCalendarModel.h"
#include "core/recipe/Recipe.h"
#include "core/support/SupportDB.h"
#include "support/NewUserProgram.h"
#include "support/PdfPrinting.h"
#include "support/SimulatedUser.h"
#include "support/TempDir.h"
#include "support/UiTestHelpers.h"
#include "ui/app/HtmlHelp.h"
#include "ui/app/LarderonDlg.h"
#include "ui/controls/HtmlCtrl.h"
#include "ui/controls/NoProgramDlg.h"
#include "ui/controls/ShortcutBar.h"
#include "ui/edit/IngredientDlg.h"
#include "ui/edit/ScaleDialog.h"
#include "ui/edit/TabRecipeMain.h"
#include "ui/edit/gxListCtrl.h"
#include "ui/exchange/PrintPreviewDlg.h"
#include "ui/plan/TabPlan.h"
#include "ui/plan/TabShoppingList.h"
#include "ui/plan/gxListCtrlShoppingList.h"
#include "ui/view/DBResultCtrl.h"
#include "ui/view/FilterDialog.h"
#include "ui/view/RecipeDragDrop.h"
#include "ui/view/ResultsTabPage.h"
#include "ui/view/TabWebView.h"

#include "TestPaths.h"
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/calctrl.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/ctrlsub.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/generic/calctrlg.h>
#include <wx/grid.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpwnd.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/webview.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <tuple>

namespace cooks_day_ui_test
{

using panlark::test::CModalDialogAnswers;
using panlark::test::RunEventLoop;
using panlark::test::WaitFor;
namespace cmd = panlark::cmd;

namespace
{

// A new user's program with three recipes of its own, listed by title: what a cook does in a day,
// through the windows.
class CooksDay : public panlark::test::CNewUserProgramTest, protected panlark::test::CSimulatedUser
{
protected:
    CooksDay() : CNewUserProgramTest(true)
    {
        if (!frame)
            return;
        for (const char* title : {"Apple Crumble", "Bean Stew", "Carrot Soup"})
            ids.push_back(AddRecipe(title));
        ListAllByTitle();
        RunEventLoop(200);
    }
    CAppContext& context() const { return frame->GetContext(); }
    CDBResultCtrl& list() const { return *frame->GetResultsTabPage()->GetList(); }

    int AddRecipe(const wxString& title) { return AddRecipe(title, 1.0, {{"c", "water", 2.0}}); }
    // A recipe of that title and scale, with lines of a measure, a name and a quantity, stored in the
    // open box; its id.
    int AddRecipe(const wxString& title, double scale,
                  std::initializer_list<std::tuple<const char*, const char*, double>> lines)
    {
        CRecipe recipe;
        recipe.Title = title;
        recipe.YieldNumber = 4;
        recipe.YieldUnit = "Servings";
        recipe.ScaleMultiple = scale;
        recipe.Instructions = "Cook the " + title + ".";
        for (const auto& [measure, name, quantity] : lines)
            recipe.Ingredients.AddLine(false, "", measure, name, "", quantity, 0, 0.0, -1, false);
        EXPECT_EQ(recipe.SaveNew(context().RecipeBox()), 0);
        return recipe.RecipeID;
    }
    // The recipe ids of the list's rows, in order.
    std::vector<int> ListedIds() const
    {
        std::vector<int> rows;
        for (int row = 0; row < list().RowCount(); ++row)
            rows.push_back(list().GetRowRecipeID(row));
        return rows;
    }
    std::vector<int> SelectedIds() const
    {
        std::vector<int> selected;
        for (int row : list().GetSelectedRows())
            selected.push_back(list().GetRowRecipeID(row));
        return selected;
    }

    // Chooses a view of the bar until it stays: the pages start-up shows may take it away.
    bool ShowView(int view, wxWindow* page)
    {
        for (int attempt = 0; attempt < 10; ++attempt)
        {
            frame->SelectView(view);
            WaitFor([page] { return page->IsShownOnScreen(); }, 5000);
            RunEventLoop(300);
            if (page->IsShownOnScreen())
                return true;
        }
        return false;
    }
    // The middle of a row's title, on the screen.
    wxPoint RowPoint(int row) const
    {
        const wxRect cell = list().GetItemRect(list().ItemOfRow(row), list().GetColumn(0));
        return list().ClientToScreen(wxPoint(cell.x + 40, cell.y + cell.height / 2));
    }
    // A press on a row that moves, button down, to a point on the screen over the target window
    // and lets go there once the drag is seen over it.
    void DragRowTo(int row, const wxPoint& to, wxWindow* target)
    {
        Drag(&list(), RowPoint(row), to,
             [this, target] { return frame->GetRecipeDrag().GetDropTarget() == target; });
    }

    // The list of every recipe by title, as the Recipes view lists the box afresh.
    void ListAllByTitle() const
    {
        frame->ClearResultList();
        frame->GetResultsTabPage()->ShowAllByTitle();
    }
    // The ids of the list's rows as the list shows them when all are listed by title.
    std::vector<int> IdsByTitle() const
    {
        ListAllByTitle();
        return ListedIds();
    }

    panlark::test::CTempDir temp;
    std::vector<int> ids;
};

// The page a print preview shows, as the file it wrote holds it.
wxString ShownPage(const CPrintPreviewDlg& preview)
{
    return wxString::FromUTF8(panlark::test::ReadBytes(preview.GetShownFile()));
}

// A check box or radio button of a dialog changed as a click changes it.
template <typename Control>
void Toggle(wxDialog& dialog, int id, bool value, wxEventType type)
{
    auto* control = dynamic_cast<Control*>(dialog.FindWindow(id));
    ASSERT_TRUE(control) << id;
    control->SetValue(value);
    wxCommandEvent event(type, id);
    event.SetEventObject(control);
    event.SetInt(value);
    control->ProcessWindowEvent(event);
}

} // namespace

// The recipes chosen in the list stay the preview's "Selected" whatever else is ticked and
// unticked, the printed file holds what the preview shows, and the list is as it was afterwards.
TEST_F(CooksDay, PrintPreviewKeepsTheChosenRecipes)
{
    ASSERT_TRUE(frame);
    const std::vector<int> listed = ListedIds();
    list().UnselectAll();
    ASSERT_EQ(list().SelectRecipe(context().RecipeBox().GetDatabasePath(), ids[1]), 0);
    const wxString pdf = temp.File("bean-stew.pdf");
    CModalDialogAnswers dialogs;
    dialogs.Expect("Print Preview",
                   [&](wxDialog& dialog)
                   {
                       auto& preview = static_cast<CPrintPreviewDlg&>(dialog);
                       auto shows = [&](const wxString& text)
                       { return WaitFor([&] { return ShownPage(preview).Contains(text); }, 10000); };
                       EXPECT_TRUE(shows("Cook the Bean Stew.")) << "at first";
                       Toggle<wxCheckBox>(dialog, CPrintPreviewDlg::IdRecipesOnPlan, true, wxEVT_CHECKBOX);
                       EXPECT_TRUE(shows("Recipes on Plan"));
                       EXPECT_TRUE(shows("Cook the Bean Stew.")) << "with the plan";
                       Toggle<wxCheckBox>(dialog, CPrintPreviewDlg::IdRecipesOnPlan, false, wxEVT_CHECKBOX);
                       EXPECT_TRUE(shows("Cook the Bean Stew.")) << "after the plan";
                       Toggle<wxRadioButton>(dialog, CPrintPreviewDlg::IdNone, true, wxEVT_RADIOBUTTON);
                       EXPECT_TRUE(WaitFor([&] { return !ShownPage(preview).Contains("Bean Stew"); }, 10000));
                       wxWebView* view = preview.GetBrowser()->GetBrowser();
                       ASSERT_TRUE(view);
                       RunEventLoop(500);
                       EXPECT_TRUE(WaitFor([&] { return !view->IsBusy(); }, 10000));
                       Toggle<wxRadioButton>(dialog, CPrintPreviewDlg::IdSelected, true, wxEVT_RADIOBUTTON);
                       EXPECT_TRUE(shows("Cook the Bean Stew.")) << "None, then Selected";
                       EXPECT_FALSE(ShownPage(preview).Contains("Carrot Soup"));

                       // Printed at once, while the page of the last choice may still load.
                       panlark::test::CPrintDialogAnswer answer(pdf);
                       CModalDialogAnswers::Press(dialog, CPrintPreviewDlg::IdPreviewAndPrint);
                       EXPECT_TRUE(WaitFor([&] { return answer.Answered(); }, 20000));
                       EXPECT_GE(panlark::test::WaitForPdf(pdf), 1);
                       RunEventLoop(1000);
                       EXPECT_TRUE(panlark::test::SaveScreenshot(&preview, PANLARK_BINARY_DIR
                                                                 "/cooks-day-print-preview.png"));
                       CModalDialogAnswers::Press(dialog, CPrintPreviewDlg::IdCancel);
                   });
    panlark::test::SendCommand(*frame, cmd::Print);
    dialogs.VerifyAllMet();
    EXPECT_TRUE(panlark::test::PdfText(pdf, 1).Contains("Bean Stew")) << panlark::test::PdfText(pdf, 1);
    RunEventLoop(300);
    EXPECT_EQ(ListedIds(), listed) << "the list keeps its order";
    EXPECT_EQ(SelectedIds(), std::vector<int>{ids[1]}) << "and its selection";
}

// A press on a row that becomes a drag leaves the calendar shown, so the recipe is dropped on a
// day there (and resized in place); a plain click on a row still shows its recipe.
TEST_F(CooksDay, DragFromTheListPlansTheCalendar)
{
    ASSERT_TRUE(frame);
    CTabPlan& plan = *frame->GetPlanTab();
    ASSERT_TRUE(ShowView(3, &plan));
    wxGenericCalendarCtrl* calendar = plan.GetCalendar();
    const wxDateTime today = wxDateTime::Today();
    const wxDateTime day = today.GetDay() > 14 ? today - wxDateSpan::Days(7) : today + wxDateSpan::Days(7);
    wxPoint dayPoint;
    for (int y = 0; y < calendar->GetClientSize().y && dayPoint == wxPoint(); y += 2)
        for (int x = 0; x < calendar->GetClientSize().x; x += 2)
        {
            wxDateTime at;
            if (calendar->HitTest(wxPoint(x, y), &at) == wxCAL_HITTEST_DAY && at.IsSameDate(day))
            {
                dayPoint = calendar->ClientToScreen(wxPoint(x + 6, y + 6));
                break;
            }
        }
    ASSERT_NE(dayPoint, wxPoint()) << day.FormatISODate();

    CModalDialogAnswers dialogs;
    dialogs.Expect("Bean Stew", [](wxDialog& dialog) { CModalDialogAnswers::Press(dialog, wxID_OK); });
    DragRowTo(list().Model().FindRecipe(context().RecipeBox().GetDatabasePath(), ids[1]), dayPoint, calendar);
    WaitFor([&] { return dialogs.Shown().size() == 1; }, 5000);
    RunEventLoop(500);
    dialogs.VerifyAllMet();
    EXPECT_TRUE(plan.IsShownOnScreen()) << "the calendar stays for the drop";
    EXPECT_TRUE(calendar->GetDate().IsSameDate(day));
    EXPECT_EQ(
        context().Support().GetLongValue("SELECT Count(*) FROM RecipeList WHERE RecipeID = ?", {ids[1]}), 1);
    bool listed = false;
    for (int meal = 0; meal < panlark::kMealListCount; ++meal)
        for (long item = 0; item < plan.GetMealList(meal)->GetItemCount(); ++item)
            listed = listed || plan.GetMealList(meal)->GetItemText(item) == "Bean Stew";
    EXPECT_TRUE(listed) << "the day shows the recipe planned";
    EXPECT_EQ(frame->GetCurrentRecipeID(), ids[1]) << "the dragged recipe is the current one";
    EXPECT_TRUE(panlark::test::SaveScreenshot(frame, PANLARK_BINARY_DIR "/cooks-day-calendar-drag.png"));

    // A click (press and release in place) shows the recipe.
    ASSERT_TRUE(ClickAt(
        &list(), RowPoint(list().Model().FindRecipe(context().RecipeBox().GetDatabasePath(), ids[2]))));
    EXPECT_TRUE(WaitFor([&] { return !plan.IsShownOnScreen(); }, 5000));
    EXPECT_EQ(frame->GetCurrentRecipeID(), ids[2]);
}

// The shopping list takes a recipe dragged onto its items the same way, and stays shown.
TEST_F(CooksDay, DragFromTheListFillsTheShoppingList)
{
    ASSERT_TRUE(frame);
    CTabShoppingList& shopping = *frame->GetShoppingTab();
    ASSERT_TRUE(ShowView(2, &shopping));
    wxWindow* items = shopping.GetGrid()->GetGridWindow();
    CModalDialogAnswers dialogs;
    dialogs.Expect("Carrot Soup", [](wxDialog& dialog) { CModalDialogAnswers::Press(dialog, wxID_OK); });
    // Let go low in the items: the first visit's tip balloon covers their top left for a while.
    DragRowTo(list().Model().FindRecipe(context().RecipeBox().GetDatabasePath(), ids[2]),
              items->GetScreenRect().GetBottomRight() - wxPoint(60, 40), items);
    WaitFor([&] { return dialogs.Shown().size() == 1; }, 5000);
    RunEventLoop(500);
    dialogs.VerifyAllMet();
    EXPECT_TRUE(shopping.IsShownOnScreen()) << "the shopping list stays for the drop";
    EXPECT_TRUE(WaitFor([&] { return shopping.GetGrid()->GetNumberRows() >= 1; }, 5000));
}

// A new user, whose site address is still the built-in example, starts on the local welcome page,
// not on an error page.
TEST_F(CooksDay, FirstStartShowsTheLocalWelcomePage)
{
    ASSERT_TRUE(frame);
    wxWebView* browser = frame->GetWebView()->GetHtmlCtrl()->GetBrowser();
    ASSERT_TRUE(browser);
    EXPECT_TRUE(browser->GetCurrentURL().StartsWith("file:")) << browser->GetCurrentURL();
    EXPECT_TRUE(browser->GetCurrentURL().EndsWith("welcomeb3.htm")) << browser->GetCurrentURL();
    EXPECT_FALSE(browser->GetPageSource().Contains("Cannot load"));
    EXPECT_TRUE(panlark::test::SaveScreenshot(frame, PANLARK_BINARY_DIR "/cooks-day-first-start.png"));
}

// The View tab shows its page again where a window covered it, on a display without a graphics
// device, as the test display is, with nothing set for the browser before the program started.
TEST_F(CooksDay, ViewTabRepaintsWhereAWindowCoveredIt)
{
    ASSERT_TRUE(frame);
    wxWebView* browser = frame->GetWebView()->GetHtmlCtrl()->GetBrowser();
    const wxString page = "<html><body style='background:#ffffff'><div style='background:#000000;"
                          "width:100%;height:2000px'></div></body></html>";
    browser->SetPage(page, "about:blank");
    ASSERT_TRUE(WaitFor([&] { return browser->GetPageSource().Contains("#000000"); }));
    RunEventLoop(1000);
    // The share of the browser's area that the screen shows black.
    auto darkShare = [&]
    {
        const wxRect rect = browser->GetScreenRect();
        wxBitmap bitmap(rect.GetSize());
        {
            wxScreenDC screen;
            wxMemoryDC memory(bitmap);
            memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
        }
        const wxImage image = bitmap.ConvertToImage();
        long dark = 0;
        for (int y = 0; y < image.GetHeight(); y += 4)
            for (int x = 0; x < image.GetWidth(); x += 4)
                dark += image.GetRed(x, y) < 40 && image.GetGreen(x, y) < 40 && image.GetBlue(x, y) < 40;
        return static_cast<double>(dark) / ((image.GetHeight() / 4 + 1) * (image.GetWidth() / 4 + 1));
    };
    EXPECT_GT(darkShare(), 0.5) << "before";
    auto* cover = new wxFrame(frame, wxID_ANY, "Cover", browser->GetScreenPosition() + wxPoint(20, 20),
                              wxSize(400, 300), wxFRAME_FLOAT_ON_PARENT | wxBORDER_NONE);
    cover->SetBackgroundColour(*wxWHITE);
    cover->Show();
    RunEventLoop(800);
    cover->Destroy();
    RunEventLoop(1500);
    EXPECT_GT(darkShare(), 0.5) << "after a window covered part of it";
}

// Recipes always brings the list back, after the Web view too.
TEST_F(CooksDay, RecipesAfterWebShowsTheList)
{
    ASSERT_TRUE(frame);
    frame->OnShortcutBarItemClick(panlark::CShortcutBarModel::Views, 4);
    RunEventLoop(300);
    EXPECT_FALSE(frame->IsResultsPaneShown());
    frame->OnShortcutBarItemClick(panlark::CShortcutBarModel::Views, 0);
    RunEventLoop(300);
    EXPECT_TRUE(frame->IsResultsPaneShown());
    EXPECT_TRUE(WaitFor([&] { return list().IsShownOnScreen(); }, 5000));
}

// The recipe New Recipe made is the row chosen, so the commands on the selection act on it.
TEST_F(CooksDay, NewRecipeIsTheChosenRow)
{
    ASSERT_TRUE(frame);
    CModalDialogAnswers dialogs;
    panlark::test::ExpectNewRecipeDialog(dialogs, "Dill Bread");
    panlark::test::SendCommand(*frame, cmd::NewRecipe);
    RunEventLoop(300);
    const int made = frame->GetCurrentRecipeID();
    ASSERT_GT(made, 0);
    EXPECT_EQ(SelectedIds(), std::vector<int>{made});
    dialogs.Expect("Dill Bread", [](wxDialog& dialog) { CModalDialogAnswers::Press(dialog, wxID_CANCEL); });
    panlark::test::SendCommand(*frame, cmd::AddToCalendar);
    RunEventLoop(200);
    dialogs.VerifyAllMet();
}

// An import refills the list once, before its report, in the order the user chose: every recipe
// of the box once, by title, as the filter's "All" lists them, and it stays so after the report.
TEST_F(CooksDay, ImportKeepsTheListOrder)
{
    ASSERT_TRUE(frame);
    const wxString path = temp.File("two.mmf");
    ASSERT_TRUE(WriteTextFile("MMMMM----- Recipe via Meal-Master (tm) v8.05\n"
                              " \n"
                              "      Title: Banana Bread\n"
                              " Categories: Breads\n"
                              "      Yield: 1 loaf\n"
                              " \n"
                              "      3 md Bananas, mashed\n"
                              "      2 c  Flour\n"
                              " \n"
                              "  Stir the flour into the bananas and bake an hour.\n"
                              " \n"
                              "MMMMM\n"
                              " \n"
                              "MMMMM----- Recipe via Meal-Master (tm) v8.05\n"
                              " \n"
                              "      Title: Zucchini Fritters\n"
                              " Categories: Vegetables\n"
                              "      Yield: 4 servings\n"
                              " \n"
                              "      2 md Zucchini, grated\n"
                              "      1    Egg\n"
                              " \n"
                              "  Mix and fry by spoonfuls.\n"
                              " \n"
                              "MMMMM\n",
                              path));
    const size_t before = ListedIds().size();

    std::vector<int> whenReported;
    prompt.ExpectMessage(CUserPrompt::Answer::No, "NEW recipe box")
        .ExpectOpenFile(path)
        .ExpectProgress()
        .ExpectReport("2 recipes were imported", [&] { whenReported = ListedIds(); });
    panlark::test::SendCommand(*frame, cmd::ImportMealMaster);
    prompt.VerifyAllMet();
    RunEventLoop(2000);
    const std::vector<int> after = ListedIds();
    const std::set<int> distinct(after.begin(), after.end());
    EXPECT_EQ(distinct.size(), after.size()) << "each recipe listed once";
    EXPECT_EQ(after.size(), before + 2) << "the new recipes are listed";
    EXPECT_EQ(static_cast<int>(after.size()), context().RecipeBox().CountRecipes());
    EXPECT_EQ(whenReported, after) << "the list was refilled before the report, and only then";
    EXPECT_EQ(after, IdsByTitle()) << "by title, as the filter reads All";
}

// The shopping list's quantity column is as wide as its widest quantity.
TEST_F(CooksDay, ShoppingListQuantitiesShowWhole)
{
    ASSERT_TRUE(frame);
    const int cake =
        AddRecipe("Pound Cake", 1.0, {{"c", "sugar", 1.875}, {"c", "butter", 2.5}, {"oz", "flour", 12.75}});
    ListAllByTitle();
    RunEventLoop(100);
    list().UnselectAll();
    ASSERT_EQ(list().SelectRecipe(context().RecipeBox().GetDatabasePath(), cake), 0);
    ASSERT_EQ(frame->LoadRecipe(cake, context().RecipeBox().GetDatabasePath(), false), 0);
    CModalDialogAnswers dialogs;
    dialogs.Expect("Pound Cake", [](wxDialog& dialog) { CModalDialogAnswers::Press(dialog, wxID_OK); });
    panlark::test::SendCommand(*frame, cmd::AddToShoppingList);
    dialogs.VerifyAllMet();

    CTabShoppingList& shopping = *frame->GetShoppingTab();
    ASSERT_TRUE(ShowView(2, &shopping));
    gxListCtrlShoppingList& grid = *shopping.GetGrid();
    ASSERT_TRUE(WaitFor([&] { return grid.GetNumberRows() >= 3; }, 5000));
    RunEventLoop(300);
    for (int row = 0; row < grid.GetNumberRows(); ++row)
        for (int col : {0, 1})
        {
            const wxString text = grid.GetCellValue(row, col);
            const int needed = grid.GetTextExtent(text).x + (col == 0 ? 22 : 0);
            EXPECT_LE(needed, grid.GetColSize(col)) << row << "," << col << ": " << text;
        }
    EXPECT_TRUE(
        panlark::test::SaveScreenshot(frame, PANLARK_BINARY_DIR "/cooks-day-shopping-quantities.png"));
}

namespace
{

// Every text a window shows a reader: its labels and the items of its lists.
wxString ShownTexts(wxWindow& window)
{
    wxString texts;
    if (auto* label = dynamic_cast<wxStaticText*>(&window))
        texts += label->GetLabel() + "\n";
    if (auto* items = dynamic_cast<wxItemContainerImmutable*>(&window))
        for (unsigned item = 0; item < items->GetCount(); ++item)
            texts += items->GetString(item) + "\n";
    for (wxWindow* child : window.GetChildren())
        texts += ShownTexts(*child);
    return texts;
}

} // namespace

// The words of the dialogs a cook opens, as they should read.
TEST_F(CooksDay, DialogsReadAsWritten)
{
    ASSERT_TRUE(frame);
    ASSERT_EQ(frame->LoadRecipe(ids[1], context().RecipeBox().GetDatabasePath(), false), 0);
    struct Case
    {
        int command;
        const char* title;
        const char* reads;
        const char* never;
        int close;
    };
    for (const Case& c :
         {Case{cmd::ResizeRecipe, "Bean Stew", "Scaling recipes affects", "effects", wxID_CANCEL},
          Case{cmd::UnitConverter, "Convert Units", "milliliter", "mililiter", wxID_OK}})
    {
        CModalDialogAnswers dialogs;
        wxString texts;
        dialogs.Expect(c.title,
                       [&](wxDialog& dialog)
                       {
                           texts = ShownTexts(dialog);
                           CModalDialogAnswers::Press(dialog, c.close);
                       });
        panlark::test::SendCommand(*frame, c.command);
        dialogs.VerifyAllMet();
        EXPECT_TRUE(texts.Contains(c.reads)) << c.title << ":\n" << texts;
        EXPECT_FALSE(texts.Contains(c.never)) << c.title << ":\n" << texts;
    }
}

// A title typed in the Edit tab, a quantity typed in its grid and a new scale show in the result
// list's row and the grid's "Scaled" column as soon as each is stored, with no other recipe shown.
TEST_F(CooksDay, EditsShowAtOnce)
{
    ASSERT_TRUE(frame);
    ASSERT_TRUE(ClickAt(
        &list(), RowPoint(list().Model().FindRecipe(context().RecipeBox().GetDatabasePath(), ids[1]))));
    RunEventLoop(300);
    ASSERT_EQ(frame->GetCurrentRecipeID(), ids[1]);
    ASSERT_TRUE(panlark::test::ShowOnEditTab(*frame, ids[1]));
    CTabRecipeMain& edit = *frame->GetRecipeEditTab();
    TypeInto(edit.GetTitleEdit(), edit.GetTitleEdit(), "Black Bean Stew");
    Press(WXK_TAB);
    ASSERT_TRUE(WaitFor([&] { return context().CurrentRecipe().Title == "Black Bean Stew"; }, 5000));
    RunEventLoop(300);
    const int row = list().Model().FindRecipe(context().RecipeBox().GetDatabasePath(), ids[1]);
    EXPECT_EQ(list().GetRow(row).title, "Black Bean Stew");

    gxListCtrl& grid = *edit.GetGrid();
    ASSERT_TRUE(ClickCell(grid, 0, 1, 12));
    ASSERT_TRUE(grid.IsCellEditControlShown());
    ASSERT_TRUE(TypeKeys(&grid, "3"));
    Press(WXK_ESCAPE);
    RunEventLoop(300);
    EXPECT_EQ(grid.GetCellValue(0, 5), "3 c") << "after the quantity";

    CModalDialogAnswers dialogs;
    dialogs.Expect(
        "Black Bean Stew",
        [](wxDialog& dialog)
        {
            dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CScaleDialog::kYieldEdit))->ChangeValue("8");
            CModalDialogAnswers::Press(dialog, wxID_OK);
        });
    panlark::test::SendCommand(*frame, cmd::ResizeRecipe);
    dialogs.VerifyAllMet();
    RunEventLoop(300);
    EXPECT_EQ(grid.GetCellValue(0, 5), "6 c") << "after scaling";
    EXPECT_TRUE(panlark::test::SaveScreenshot(frame, PANLARK_BINARY_DIR "/cooks-day-edits.png"));
}

namespace
{

// The controls of a window that show their text cut: a label, button or list narrower than its
// text needs. Text boxes scroll what they hold and are left out.
std::vector<wxString> CutTexts(wxWindow& window)
{
    std::vector<wxString> cut;
    for (wxWindow* child : window.GetChildren())
    {
        // A combo box is a choice to the compiler, but a text box that scrolls to the eye.
        const bool shown = child->IsShown() && child->GetSize().x > 0 && !dynamic_cast<wxComboBox*>(child);
        if (shown && (dynamic_cast<wxStaticText*>(child) || dynamic_cast<wxButton*>(child) ||
                      dynamic_cast<wxCheckBox*>(child) || dynamic_cast<wxRadioButton*>(child) ||
                      dynamic_cast<wxChoice*>(child)))
        {
            auto* choice = dynamic_cast<wxChoice*>(child);
            const wxString text = choice ? choice->GetStringSelection() : child->GetLabel();
            if (child->GetBestSize().x > child->GetSize().x)
                cut.push_back(wxString::Format("\"%s\" needs %d, shown %d", text, child->GetBestSize().x,
                                               child->GetSize().x));
        }
        for (const wxString& inner : CutTexts(*child))
            cut.push_back(inner);
    }
    return cut;
}

// The right-most column of a window's picture, in its middle rows, that is drawn unlike its
// background (the colour most of those rows have); -1 when none is.
int RightmostInk(wxWindow* window, int leaveRight)
{
    const wxImage image = panlark::test::GrabWindow(window);
    if (!image.IsOk())
        return -1;
    const int top = image.GetHeight() / 4, bottom = image.GetHeight() * 3 / 4;
    std::map<unsigned long, int> counts;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            ++counts[(image.GetRed(x, y) << 16) | (image.GetGreen(x, y) << 8) | image.GetBlue(x, y)];
    const unsigned long background =
        std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })
            ->first;
    int rightmost = -1;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < image.GetWidth() - leaveRight; ++x)
        {
            const int difference = std::abs(image.GetRed(x, y) - int(background >> 16)) +
                                   std::abs(image.GetGreen(x, y) - int((background >> 8) & 0xff)) +
                                   std::abs(image.GetBlue(x, y) - int(background & 0xff));
            if (difference > 60)
                rightmost = std::max(rightmost, x);
        }
    return rightmost;
}

} // namespace

// The dialogs a cook opens show their words whole: the unit lists, the link buttons.
TEST_F(CooksDay, DialogTextsShowWhole)
{
    ASSERT_TRUE(frame);
    ASSERT_TRUE(panlark::test::ShowOnEditTab(*frame, ids[1]));
    struct Case
    {
        const char* title;
        std::function<void()> open;
        const char* screenshot;
    };
    for (const Case& c :
         {Case{"Convert Units", [&] { panlark::test::SendCommand(*frame, cmd::UnitConverter); },
               "/cooks-day-convert-units.png"},
          Case{"Ingredient Details", [&] { frame->GetRecipeEditTab()->ShowLineDetails(0); },
               "/cooks-day-ingredient-details.png"}})
    {
        CModalDialogAnswers dialogs;
        dialogs.Expect(c.title,
                       [&](wxDialog& dialog)
                       {
                           RunEventLoop(300);
                           EXPECT_EQ(CutTexts(dialog), std::vector<wxString>{}) << c.title;
                           // The caption of a picture button is drawn inside its border.
                           if (wxWindow* unlink = dialog.FindWindow(CIngredientDlg::kUnlinkButton))
                           {
                               constexpr int border = 2;
                               const int ink = RightmostInk(unlink, border);
                               EXPECT_GE(ink, 0);
                               EXPECT_LT(ink, unlink->GetSize().x - border - 3)
                                   << "Unlink reaches its border";
                           }
                           EXPECT_TRUE(panlark::test::SaveScreenshot(&dialog, wxString(PANLARK_BINARY_DIR) +
                                                                                  c.screenshot));
                           dialog.EndModal(wxID_CANCEL);
                       });
        c.open();
        dialogs.VerifyAllMet();
    }
}

// Find Recipes is as large as what it holds, with no empty area below.
TEST_F(CooksDay, FindRecipesHasNoEmptyArea)
{
    ASSERT_TRUE(frame);
    frame->GetResultsTabPage()->OpenFindDialog();
    CFilterDialog* find = nullptr;
    ASSERT_TRUE(WaitFor(
        [&]
        {
            for (wxWindow* window : wxTopLevelWindows)
                if (auto* dialog = dynamic_cast<CFilterDialog*>(window); dialog && dialog->IsShownOnScreen())
                    find = dialog;
            return find != nullptr;
        },
        5000));
    RunEventLoop(300);
    const wxSize needed = find->GetSizer()->GetMinSize();
    const wxSize shown = find->GetClientSize();
    EXPECT_LE(shown.y - needed.y, 10) << "needs " << needed.y << ", shown " << shown.y;
    EXPECT_LE(shown.x - needed.x, 10) << "needs " << needed.x << ", shown " << shown.x;
    EXPECT_EQ(CutTexts(*find), std::vector<wxString>{});
    EXPECT_TRUE(panlark::test::SaveScreenshot(find, PANLARK_BINARY_DIR "/cooks-day-find-recipes.png"));
    CModalDialogAnswers::Press(*find, wxID_CANCEL);
}

// Every word of the shortcut bar's captions shows whole: "Scandinavian" in its cuisines.
TEST_F(CooksDay, ShortcutBarCaptionsShowWhole)
{
    ASSERT_TRUE(frame);
    CShortcutBar& bar = *frame->GetShortcutBar();
    const panlark::CShortcutBarModel& model = bar.Model();
    bool scandinavian = false;
    for (int group = 0; group < model.GroupCount(); ++group)
        for (const panlark::ShortcutItem& item : model.GetGroup(group).items)
        {
            scandinavian |= item.caption == "Scandinavian";
            for (const wxString& word : wxSplit(item.caption, ' ', '\0'))
                EXPECT_LE(bar.GetTextExtent(word).x + 8, bar.GetClientSize().x) << item.caption;
        }
    EXPECT_TRUE(scandinavian);
    bar.SetActiveGroup(panlark::CShortcutBarModel::Cuisines);
    RunEventLoop(300);
    EXPECT_TRUE(panlark::test::SaveScreenshot(frame, PANLARK_BINARY_DIR "/cooks-day-cuisines.png"));
}

// An address that no program of the user's opens (the test's desktop names no browser and no mail
// program) is said so in the program's own words, with the address, or a file's path, to copy;
// no message of the toolkit's is shown.
TEST_F(CooksDay, AnAddressNoProgramOpensIsOfferedToCopy)
{
    ASSERT_TRUE(frame);
    struct Case
    {
        int command;
        const char* says;
        const char* copyStart;
        const char* copyEnd;
    };
    for (const Case& c : {Case{cmd::TellAFriend, "No e-mail program", "mailto:", ""},
                          Case{cmd::PublishHtml, "open this file", "/", "/Publish/recipe_index.htm"},
                          Case{cmd::SupportCenter, "No web browser", "http", ""}})
    {
        if (c.command == cmd::PublishHtml)
        {
            list().UnselectAll();
            ASSERT_EQ(list().SelectRecipe(context().RecipeBox().GetDatabasePath(), ids[0]), 0);
            prompt.ExpectMessage(CUserPrompt::Answer::No, "nutrition")
                .ExpectMessage(CUserPrompt::Answer::Ok, "Your recipes can be found");
        }
        CModalDialogAnswers dialogs;
        wxString says;
        wxString copyText;
        wxString copied;
        dialogs.Expect(CUserPrompt::DefaultCaption(),
                       [&](wxDialog& dialog)
                       {
                           says = ShownTexts(dialog);
                           if (c.command == cmd::PublishHtml)
                           {
                               EXPECT_TRUE(panlark::test::SaveScreenshot(&dialog, PANLARK_BINARY_DIR
                                                                         "/cooks-day-no-program.png"));
                           }
                           auto* address =
                               dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CNoProgramDlg::kAddressEdit));
                           ASSERT_TRUE(address);
                           copyText = address->GetValue();
                           CModalDialogAnswers::Press(dialog, CNoProgramDlg::kCopyButton);
                           if (wxTheClipboard->Open())
                           {
                               wxTextDataObject data;
                               if (wxTheClipboard->GetData(data))
                                   copied = data.GetText();
                               wxTheClipboard->Close();
                           }
                           CModalDialogAnswers::Press(dialog, wxID_OK);
                       });
        panlark::test::SendCommand(*frame, c.command);
        RunEventLoop(1500);
        dialogs.VerifyAllMet();
        prompt.VerifyAllMet();
        EXPECT_EQ(dialogs.Shown().size(), 1u) << c.says;
        EXPECT_TRUE(says.Contains(c.says)) << says;
        EXPECT_TRUE(copyText.StartsWith(c.copyStart)) << copyText;
        EXPECT_TRUE(copyText.EndsWith(c.copyEnd)) << copyText;
        EXPECT_EQ(copied, copyText);
    }
}

// The View tab reads each line's measure as the display settings ask and in agreement with the
// quantity it shows (the scaled one); the Edit tab shows what the box holds.
TEST_F(CooksDay, MeasuresAgreeWithTheirNumberWhereShown)
{
    ASSERT_TRUE(frame);
    const int cake =
        AddRecipe("Butter Cake", 2.5, {{"cup", "butter", 1.0}, {"t", "vanilla", 2.0}, {"c", "milk", 0.4}});
    CHtmlCtrl& view = *frame->GetWebView()->GetHtmlCtrl();
    struct Case
    {
        bool longForm;
        bool metric;
        std::vector<const char*> shown;
    };
    for (const Case& c : {Case{true, false, {"2 1/2 cups butter", "5 teaspoons vanilla", "1 cup milk"}},
                          Case{false, false, {"2 1/2 cups butter", "5 t vanilla", "1 c milk"}},
                          // The metric amounts shown (236.6, 9.9 and 94.6 ml) times the scale.
                          Case{false, true, {"591.5 ml butter", "24.8 ml vanilla", "236.5 ml milk"}}})
    {
        context().Settings().UILF = c.longForm;
        context().Settings().Metric = c.metric;
        // The user clicks the recipe's row, which shows it on the View tab.
        frame->ShowRecipeTab(CLarderonDlg::TabView);
        ListAllByTitle();
        RunEventLoop(200);
        const std::vector<int> rows = ListedIds();
        const auto row = std::find(rows.begin(), rows.end(), cake);
        ASSERT_NE(row, rows.end());
        list().EnsureVisible(list().ItemOfRow(static_cast<int>(row - rows.begin())));
        RunEventLoop(150);
        ASSERT_TRUE(ClickAt(&list(), RowPoint(static_cast<int>(row - rows.begin()))));
        // The page as a browser shows it, runs of blanks as one; the earlier page may still show.
        wxString page;
        auto showsEveryLine = [&]
        {
            page = view.GetSource();
            while (page.Replace("  ", " ") > 0)
            {
            }
            for (const char* line : c.shown)
                if (!page.Contains(line))
                    return false;
            return true;
        };
        EXPECT_TRUE(WaitFor(showsEveryLine, 10000)) << c.shown[0] << "\n" << page;
    }
    // The Edit tab and the box keep what was typed.
    frame->ShowRecipeTab(CLarderonDlg::TabEdit);
    RunEventLoop(300);
    gxListCtrl& grid = *frame->GetRecipeEditTab()->GetGrid();
    ASSERT_GE(grid.GetNumberRows(), 3);
    EXPECT_EQ(grid.GetCellValue(0, 2), "cup");
    EXPECT_EQ(grid.GetCellValue(1, 2), "t");
    EXPECT_EQ(grid.GetCellValue(2, 2), "c");
}

// The help viewer's contents show every entry whole, its longest chapter titles among them.
TEST_F(CooksDay, HelpContentsShowWhole)
{
    ASSERT_TRUE(frame);
    panlark::test::SendCommand(*frame, cmd::HelpContents);
    wxHtmlHelpController* controller = frame->GetHelp().GetController();
    ASSERT_TRUE(controller);
    wxHtmlHelpWindow* help = controller->GetHelpWindow();
    ASSERT_TRUE(help);
    ASSERT_TRUE(WaitFor([&] { return help->IsShownOnScreen(); }, 5000));
    RunEventLoop(1000);
    std::function<wxTreeCtrl*(wxWindow*)> findTree = [&](wxWindow* parent) -> wxTreeCtrl*
    {
        for (wxWindow* child : parent->GetChildren())
            if (auto* tree =
                    dynamic_cast<wxTreeCtrl*>(child) ? dynamic_cast<wxTreeCtrl*>(child) : findTree(child))
                return tree;
        return nullptr;
    };
    wxTreeCtrl* tree = findTree(help);
    ASSERT_TRUE(tree);
    tree->ExpandAll();
    RunEventLoop(300);
    int entries = 0;
    std::function<void(const wxTreeItemId&)> check = [&](const wxTreeItemId& item)
    {
        wxRect rect;
        if (tree->GetBoundingRect(item, rect, true))
        {
            ++entries;
            EXPECT_LE(rect.GetRight(), tree->GetClientSize().x) << tree->GetItemText(item);
        }
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = tree->GetFirstChild(item, cookie); child.IsOk();
             child = tree->GetNextChild(item, cookie))
            check(child);
    };
    check(tree->GetRootItem());
    EXPECT_GT(entries, 5);
    EXPECT_TRUE(
        panlark::test::SaveScreenshot(wxGetTopLevelParent(help), PANLARK_BINARY_DIR "/cooks-day-help.png"));
}

} // namespace cooks_day_ui_test
