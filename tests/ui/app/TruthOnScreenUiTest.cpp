// What the window draws is what the program holds: the result list's rows and selection, its count
// and the status bar after the commands that change them, every grid cell against its column's
// width, the View tab after a page of the recipe web site failed to load, and a mailed recipe's
// nutrition. Driven through the real window, and read from what it shows.

#include "core/app/CommandIds.h"
#include "core/boxes/RecipeBoxCommands.h"
#include "core/files/FileUtils.h"
#include "core/recipebox/BoxSchema.h"
#include "core/view/QuickFind.h"
#include "support/EditTabWindow.h"
#include "support/LoadedSymbol.h"
#include "support/TestHttpServer.h"
#include "support/TestSmtpServer.h"
#include "ui/controls/ButtonST.h"
#include "ui/controls/ComboCompletion.h"
#include "ui/controls/HtmlCtrl.h"
#include "ui/edit/RatingDlg.h"
#include "ui/exchange/SendEmailDlg.h"
#include "ui/plan/TabShoppingList.h"
#include "ui/plan/gxListCtrlShoppingList.h"
#include "ui/view/DBResultCtrl.h"
#include "ui/view/ResultsTabPage.h"
#include "ui/view/TabWebView.h"

#include <wx/checkbox.h>
#include <wx/control.h>
#include <wx/dcclient.h>
#include <wx/filename.h>
#include <wx/radiobut.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/webview.h>

#include "TestPaths.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace truth_on_screen_ui_test
{

namespace
{

using panlark::test::CModalDialogAnswers;
using panlark::test::RunEventLoop;
using panlark::test::WaitFor;
using Answer = CUserPrompt::Answer;
namespace cmd = panlark::cmd;

// An ingredient line of a recipe made for a test.
struct Line
{
    double quantity;
    const char* measure;
    const char* name;
    const char* notes = "";
};

#ifdef __WXGTK__
// Records where the toolkit draws a widget, from its draw signal: on Xvfb neither a screen DC nor
// the X server gives a GTK 3 window's pixels back, and a picture the window is asked for shows what
// it would draw now, not what it drew. A change shown is a draw over the place that shows it.
class CDrawWatch
{
public:
    explicit CDrawWatch(GtkWidget* widget) : m_widget(widget)
    {
        using Connect = unsigned long (*)(void*, const char*, void (*)(), void*, void*, int);
        if (auto connect = panlark::test::LoadedSymbol<Connect>("g_signal_connect_data"); connect && widget)
            m_handler =
                connect(widget, "draw", reinterpret_cast<void (*)()>(&CDrawWatch::OnDraw), this, nullptr, 0);
    }
    ~CDrawWatch()
    {
        using Disconnect = void (*)(void*, unsigned long);
        if (auto disconnect = panlark::test::LoadedSymbol<Disconnect>("g_signal_handler_disconnect");
            disconnect && m_handler)
            disconnect(m_widget, m_handler);
    }
    CDrawWatch(const CDrawWatch&) = delete;
    CDrawWatch& operator=(const CDrawWatch&) = delete;

    bool Watching() const { return m_handler != 0; }
    void Forget() { m_drawn.clear(); }
    // Whether a draw since the last Forget covered a part of the rectangle (widget coordinates).
    bool DrewOver(const wxRect& rect) const
    {
        return std::any_of(m_drawn.begin(), m_drawn.end(),
                           [&](const wxRect& drawn) { return drawn.Intersects(rect); });
    }

private:
    static int OnDraw(GtkWidget*, cairo_t* cr, void* self)
    {
        using Extents = void (*)(cairo_t*, double*, double*, double*, double*);
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        if (auto extents = panlark::test::LoadedSymbol<Extents>("cairo_clip_extents"))
            extents(cr, &x1, &y1, &x2, &y2);
        static_cast<CDrawWatch*>(self)->m_drawn.emplace_back(wxPoint(int(x1), int(y1)),
                                                             wxPoint(int(x2) - 1, int(y2) - 1));
        return 0; // the widget draws as always
    }

    GtkWidget* m_widget;
    unsigned long m_handler = 0;
    std::vector<wxRect> m_drawn;
};
#endif

// The program started for a new user, on its own first box of sample recipes, the list showing
// them all by title; closed at the end.
class TruthOnScreen : public panlark::test::CEditTabWindowTest
{
protected:
    TruthOnScreen()
    {
        // The test display has no GL: the browser draws in software.
        wxSetEnv("WEBKIT_DISABLE_COMPOSITING_MODE", "1");
        frame = panlark::test::StartMainWindow(wxSize(1200, 800), true);
        if (!frame)
            return;
        context().Settings().SWT = false;
        ShowRecipesView();
        panlark::test::PointAt(frame);
    }

    CAppContext& context() const { return frame->GetContext(); }
    CResultsTabPage& results() const { return *frame->GetResultsTabPage(); }
    CDBResultCtrl& list() const { return *results().GetList(); }
    wxString Status() const { return frame->GetStatusBar()->GetStatusText(0); }
    wxString OpenBox() const { return context().RecipeBox().GetDatabasePath(); }

    int AddRecipe(const wxString& title, const std::vector<Line>& lines = {{2, "c", "flour"}})
    {
        CRecipe recipe = panlark::test::FourServings(title);
        for (const Line& line : lines)
            recipe.Ingredients.AddLine(false, "", line.measure, line.name, line.notes, line.quantity, 0, 0.0,
                                       -1, false);
        EXPECT_EQ(recipe.SaveNew(box()), 0);
        return recipe.RecipeID;
    }
    // Every recipe of the open box by title, as the filter "All" lists them.
    void ListAll()
    {
        results().ApplyFilters();
        RunEventLoop(100);
    }
    void ShowRecipesView()
    {
        for (int attempt = 0; attempt < 10 && !list().IsShownOnScreen(); ++attempt)
        {
            frame->SelectView(1);
            RunEventLoop(200);
        }
    }
    bool ShowTab(int tab, wxWindow* page)
    {
        return WaitFor(
            [&]
            {
                if (!page->IsShownOnScreen())
                    frame->ShowRecipeTab(tab);
                RunEventLoop(50);
                return page->IsShownOnScreen();
            },
            5000);
    }
    int RowOf(const wxString& title) const
    {
        for (int row = 0; row < list().RowCount(); ++row)
            if (list().GetRow(row).title == title)
                return row;
        ADD_FAILURE() << "no row " << title;
        return -1;
    }
    // The row's title cell on the screen.
    wxRect RowRect(int row) const
    {
        wxRect cell = list().GetItemRect(list().ItemOfRow(row), list().GetColumn(CDBResultCtrl::TitleColumn));
        cell.SetPosition(list().ClientToScreen(cell.GetPosition()));
        return cell;
    }
    // A click on a row's title, as the user clicks it: the recipe is shown.
    void ClickRow(int row)
    {
        list().EnsureRowVisible(row);
        RunEventLoop(200);
        const wxRect cell = RowRect(row);
        if (!ClickAt(&list(), wxPoint(cell.x + 60, cell.y + cell.height / 2)))
            return;
        const int id = list().GetRow(row).recipeId;
        EXPECT_TRUE(WaitFor([&] { return frame->GetCurrentRecipeID() == id; }, 5000)) << "row " << row;
        RunEventLoop(300);
    }
    // The row of the recipe the pages show, selected, and inside the list's window.
    void ExpectShownRecipeSelectedAndInView()
    {
        const CRecipe& shown = context().CurrentRecipe();
        ASSERT_GE(shown.RecipeID, 0);
        const std::vector<int> selected = list().GetSelectedRows();
        ASSERT_EQ(selected.size(), 1u) << "one row selected";
        const ResultRow row = list().GetRow(selected.front());
        EXPECT_EQ(row.recipeId, shown.RecipeID);
        EXPECT_TRUE(panlark::SamePath(row.boxFile, shown.RecipeBoxFile));
        const wxRect cell = RowRect(selected.front());
        EXPECT_TRUE(list().GetScreenRect().Contains(cell.GetPosition() + wxPoint(5, cell.height / 2)))
            << "row " << selected.front() << " at " << cell.y << ", the list from "
            << list().GetScreenRect().y << " to " << list().GetScreenRect().GetBottom();
    }
    wxString AddBox(const wxString& name)
    {
        const wxString folder = panlark::JoinPath(context().Settings().GetRecipeBoxFolder(), name);
        EXPECT_TRUE(
            wxFileName::Mkdir(panlark::JoinPath(folder, "Pictures"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
        const wxString path = panlark::JoinPath(folder, name + ".crb");
        EXPECT_TRUE(panlark::CreateRecipeBoxFile(path));
        CRecipeBoxCommands(context()).RefreshRecipeBoxLists();
        return path;
    }
    int MenuCommandOf(const wxString& path)
    {
        const CFileInfoArray& boxes = context().RecipeBoxFiles();
        for (int i = 0; i < boxes.GetSize(); ++i)
            if (panlark::SamePath(boxes[i].GetFilePath(), path))
                return panlark::kFirstRecipeBoxCommand + i;
        ADD_FAILURE() << "no menu item for " << path;
        return 0;
    }
    // The count under the list, the status bar and the title bar tell of the open box alike.
    void ExpectCountsAgree(const char* after)
    {
        SCOPED_TRACE(after);
        const long count = context().RecipeBox().CountRecipes();
        const wxString file = wxFileName(OpenBox()).GetFullName();
        EXPECT_EQ(Status(), panlark::RecipeBoxStatusText(OpenBox(), count));
        EXPECT_TRUE(frame->GetTitle().Contains("[ " + file + " ]")) << frame->GetTitle();
        // A list of part of the open box counts against the box.
        EXPECT_EQ(results().GetCountText(),
                  panlark::RecipeCountText(list().RowCount(), results().IsAllBoxes(),
                                           results().IsAllBoxes() ? -1 : count));
    }

    CModalDialogAnswers dialogs;
};

// The width of a cell's text in the font the cell draws it in.
int CellTextWidth(wxGrid& grid, int row, int col)
{
    wxClientDC dc(grid.GetGridWindow());
    dc.SetFont(grid.GetCellFont(row, col));
    return dc.GetTextExtent(grid.GetCellValue(row, col)).x;
}

// Whether what a grid draws in a cell is its whole text or ends in an ellipsis: the text as
// wxGrid draws it in the cell's width (the renderer's one-pixel margin, and the picture of a
// shopping row's first cell, taken off), and what is left of it must fit.
::testing::AssertionResult CellShowsItsTextOrItsCut(wxGrid& grid, int row, int col, int pictureEdge)
{
    const wxString text = grid.GetCellValue(row, col);
    const wxGridFitMode fit = grid.GetCellFitMode(row, col);
    wxClientDC dc(grid.GetGridWindow());
    dc.SetFont(grid.GetCellFont(row, col));
    const int width = grid.GetColSize(col) - 2 - pictureEdge;
    const wxString drawn = fit.IsOverflow() || fit.IsClip()
                               ? text
                               : wxControl::Ellipsize(text, dc, fit.GetEllipsizeMode(), width);
    const int drawnWidth = dc.GetTextExtent(drawn).x;
    if (drawnWidth <= width)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "cell " << row << "," << col << " draws \"" << drawn << "\" ("
                                         << drawnWidth << " px) in " << width << " px, cut without a sign";
}

#ifdef __WXGTK__
TEST_F(TruthOnScreen, AnEditedTitleAndARatingShowInTheirRow)
{
    ASSERT_TRUE(frame);
    ListAll();
    const int row = RowOf("Baked Salmon with Dill Yogurt Sauce");
    ASSERT_GE(row, 0);
    ClickRow(row);
    const int salmon = frame->GetCurrentRecipeID();
    ASSERT_TRUE(ShowTab(CLarderonDlg::TabEdit, frame->GetRecipeEditPage()));
    CDrawWatch draws(list().GtkGetTreeView());
    ASSERT_TRUE(draws.Watching());
    const wxRect title =
        list().GetItemRect(list().ItemOfRow(row), list().GetColumn(CDBResultCtrl::TitleColumn));
    const wxRect stars =
        list().GetItemRect(list().ItemOfRow(row), list().GetColumn(CDBResultCtrl::RatingColumn));
    // The pointer rests away from the list: a row under it is drawn again as the pointer moves.
    ASSERT_TRUE(MoveTo(frame->GetStatusBar()->GetScreenRect().GetBottomRight() - wxPoint(40, 5)));
    RunEventLoop(300);

    TypeInto(page().GetTitleEdit(), page().GetTitleEdit(), "Salmon");
    draws.Forget();
    Click(page().GetSourceEdit());
    ASSERT_TRUE(WaitFor(
        [&] {
            return box().GetScalarString("SELECT Title FROM Recipes WHERE RecipeID = ?", {salmon}) ==
                   "Salmon";
        }))
        << "the title is stored";
    EXPECT_EQ(list().GetRow(row).title, "Salmon");
    EXPECT_TRUE(WaitFor([&] { return draws.DrewOver(title); }, 5000)) << "the row still shows the old title";
    EXPECT_EQ(list().GetSelectedRows(), std::vector<int>{row});

    draws.Forget();
    dialogs.Expect("Salmon",
                   [](wxDialog& dialog)
                   {
                       auto& rate = dynamic_cast<CRatingDlg&>(dialog);
                       CButtonST* star = rate.GetStar(panlark::RatingRow::Taste, 4);
                       star->SetCheck(1);
                       wxCommandEvent click(wxEVT_BUTTON, star->GetId());
                       click.SetEventObject(star);
                       star->ProcessWindowEvent(click);
                       rate.GetAnswer(CRatingDlg::kAnswerYes)->SetValue(true);
                       CModalDialogAnswers::Press(dialog, wxID_OK);
                   });
    panlark::test::SendCommand(*frame, cmd::RateRecipe);
    dialogs.VerifyAllMet();
    ASSERT_EQ(box().GetScalarInt("SELECT TasteRating FROM Recipes WHERE RecipeID = ?", {salmon}), 4);
    EXPECT_EQ(list().Model().GetStars(row), 4) << "the Rating column shows the rating stored";
    EXPECT_TRUE(WaitFor([&] { return draws.DrewOver(stars); }, 5000))
        << "the row's stars are not drawn again";
}
#endif

TEST_F(TruthOnScreen, TheCountsAndTheBoxNamedAgreeAfterEveryChange)
{
    ASSERT_TRUE(frame);
    ListAll();
    ExpectCountsAgree("start");
    const wxString start = OpenBox();
    const wxString party = AddBox("Party");

    ClickRow(RowOf("Apple Crisp"));
    prompt.ExpectRecipeBox(party);
    panlark::test::SendCommand(*frame, cmd::MoveToBox);
    prompt.VerifyAllMet();
    RunEventLoop(200);
    ExpectCountsAgree("a move");
    EXPECT_EQ(list().RowCount(), context().RecipeBox().CountRecipes());

    panlark::test::ExpectNewRecipeDialog(dialogs, "Dill Bread");
    panlark::test::SendCommand(*frame, cmd::NewRecipe);
    dialogs.VerifyAllMet();
    RunEventLoop(200);
    ExpectCountsAgree("a new recipe");

    // From the other box, a search of every box ends on the start box: title and status bar
    // name it alike.
    panlark::test::SendCommand(*frame, MenuCommandOf(party));
    RunEventLoop(200);
    ASSERT_TRUE(panlark::SamePath(OpenBox(), party));
    ExpectCountsAgree("opening the other box");
    context().WindowState().m_nFindScope = panlark::kFindAllBoxes;
    panlark::test::ExpectQuickFind(dialogs, "apple");
    panlark::test::SendCommand(*frame, cmd::FindRecipes);
    dialogs.VerifyAllMet();
    RunEventLoop(200);
    ASSERT_TRUE(panlark::SamePath(OpenBox(), start));
    ASSERT_TRUE(results().IsAllBoxes());
    ExpectCountsAgree("a search of every box");
}

TEST_F(TruthOnScreen, TheRecipeShownKeepsItsRowAfterTheListIsFilledAgain)
{
    ASSERT_TRUE(frame);
    for (int i = 1; i <= 60; ++i)
        AddRecipe(wxString::Format("Zest %02d", i));
    ListAll();
    const int row = RowOf("Zest 40");
    ClickRow(row);
    ASSERT_EQ(list().GetRow(list().GetSelectedRows().at(0)).title, "Zest 40");

    const wxString path = PANLARK_SOURCE_DIR "/tests/fixtures/mealmaster/sections.mmf";
    prompt.ExpectMessage(Answer::No, "NEW recipe box").ExpectOpenFile(path).ExpectProgress().ExpectReport();
    panlark::test::SendCommand(*frame, cmd::ImportMealMaster);
    prompt.VerifyAllMet();
    RunEventLoop(500);
    ASSERT_GE(RowOf("Plain Rice"), 0) << "the list was filled again";
    ExpectShownRecipeSelectedAndInView();

    // Next goes on from the row shown.
    panlark::test::SendCommand(*frame, cmd::NextRecipe);
    RunEventLoop(300);
    EXPECT_EQ(context().CurrentRecipe().Title, "Zest 41");
    ExpectShownRecipeSelectedAndInView();

    // A list filled from a letter key keeps it too.
    list().SetFocus();
    RunEventLoop(100);
    Press('Z');
    RunEventLoop(300);
    ASSERT_EQ(list().GetRow(0).title, "Zest 01");
    ExpectShownRecipeSelectedAndInView();
}

TEST_F(TruthOnScreen, EveryGridCellShowsItsTextOrThatItIsCut)
{
    ASSERT_TRUE(frame);
    const int stew = AddRecipe("Pantry Stew", {{10.5, "ounces", "chickpeas", "drained and rinsed"},
                                               {118.29, "tablespoons", "tomato paste"},
                                               {1, "package", "frozen green beans", "thawed"},
                                               {2.5, "teaspoons", "salt",
                                                "to taste, and a little more when the stock was made "
                                                "without any, as the cook of the house likes it"}});
    // A title longer than the list is wide, for the picture of the list.
    AddRecipe("Roast Leg of Lamb with Rosemary, Garlic and a Red Wine Sauce as Grandmother Made It");
    ListAll();
    ClickRow(RowOf("Pantry Stew"));
    ASSERT_EQ(frame->GetCurrentRecipeID(), stew);
    ASSERT_TRUE(ShowTab(CLarderonDlg::TabEdit, frame->GetRecipeEditPage()));
    RunEventLoop(300);
    gxListCtrl& lines = grid();
    ASSERT_EQ(lines.GetNumberRows(), 4);
    for (int row = 0; row < lines.GetNumberRows(); ++row)
        for (int col = 1; col < lines.GetNumberCols(); ++col)
            EXPECT_TRUE(CellShowsItsTextOrItsCut(lines, row, col, 0));
    // The quantities and units show whole.
    for (int row = 0; row < lines.GetNumberRows(); ++row)
        for (int col : {1, 2, 5})
            EXPECT_LE(CellTextWidth(lines, row, col) + 2, lines.GetColSize(col))
                << row << "," << col << ": " << lines.GetCellValue(row, col);
    EXPECT_TRUE(panlark::test::SaveScreenshot(frame, PANLARK_BINARY_DIR "/truth-ingredient-grid.png"));

    dialogs.Expect("Pantry Stew", [](wxDialog& dialog) { CModalDialogAnswers::Press(dialog, wxID_OK); });
    panlark::test::SendCommand(*frame, cmd::AddToShoppingList);
    dialogs.VerifyAllMet();
    CTabShoppingList& shopping = *frame->GetShoppingTab();
    for (int attempt = 0; attempt < 10 && !shopping.IsShownOnScreen(); ++attempt)
    {
        frame->SelectView(2);
        RunEventLoop(300);
    }
    ASSERT_TRUE(shopping.IsShownOnScreen());
    gxListCtrlShoppingList& items = *shopping.GetGrid();
    ASSERT_TRUE(WaitFor([&] { return items.GetNumberRows() == 4; }, 5000));
    RunEventLoop(300);
    bool longDept = false;
    for (int row = 0; row < items.GetNumberRows(); ++row)
    {
        longDept = longDept || items.GetCellValue(row, 4) == "Canned/Dry Goods";
        for (int col = 0; col < items.GetNumberCols(); ++col)
            EXPECT_TRUE(CellShowsItsTextOrItsCut(items, row, col, col == 0 ? 22 : 0));
    }
    EXPECT_TRUE(longDept) << "the chickpeas' department";
    // The grid uses its width: its columns reach its right edge, and a short note and the
    // departments show whole in the room.
    int columns = 0;
    for (int col = 0; col < items.GetNumberCols(); ++col)
        columns += items.GetColSize(col);
    EXPECT_GE(columns, items.GetClientSize().x - 1);
    for (int row = 0; row < items.GetNumberRows(); ++row)
    {
        const wxString notes = items.GetCellValue(row, 3);
        if (notes.length() < 20)
        {
            EXPECT_LE(CellTextWidth(items, row, 3) + 2, items.GetColSize(3)) << row << ": " << notes;
        }
        EXPECT_LE(CellTextWidth(items, row, 4) + 2, items.GetColSize(4))
            << row << ": " << items.GetCellValue(row, 4);
    }
    EXPECT_TRUE(panlark::test::SaveScreenshot(frame, PANLARK_BINARY_DIR "/truth-shopping-grid.png"));
}

TEST_F(TruthOnScreen, APageOfTheSiteThatFailsToLoadShowsTheOfflinePage)
{
    ASSERT_TRUE(frame);
    // The site's address, where nothing answers any more.
    wxString dead;
    {
        panlark::test::CTestHttpServer gone;
        dead = gone.BaseUrl();
    }
    context().Settings().SiteBase = dead;
    context().Settings().WOnline = true;
    CTabWebView& view = *frame->GetWebView();
    const auto source = [&] { return view.GetHtmlCtrl()->GetSource(); };
    const auto showsOffline = [&]
    { return WaitFor([&] { return source().Contains("Cannot load the webpage"); }); };

    // A recipe ready to post (rated, tagged, with a cuisine and a main ingredient).
    CRecipe recipe;
    recipe.Title = "Posted Pie";
    recipe.Instructions = "Bake.";
    recipe.TasteRating = 4;
    recipe.Cuisine = "American";
    recipe.PrimaryIngredient = "Apples";
    recipe.ScaleMultiple = 1;
    recipe.Categories.Add("Desserts");
    ASSERT_EQ(recipe.SaveNew(box()), 0);
    ListAll();
    ClickRow(RowOf("Posted Pie"));

    // The posting page is the program's own; its form goes to the site.
    panlark::test::SendCommand(*frame, cmd::PostRecipe);
    ASSERT_TRUE(WaitFor([&] { return source().Contains("Post this recipe"); })) << source();
    view.GetHtmlCtrl()->GetBrowser()->RunScript("document.forms[0].submit();");
    EXPECT_TRUE(showsOffline()) << "the form sent: " << source();
    EXPECT_FALSE(source().Contains("Error resolving")) << source();

    // The site's home page, and its search.
    view.GetHtmlCtrl()->WriteHtml("<html><body>elsewhere</body></html>");
    ASSERT_TRUE(WaitFor([&] { return source().Contains("elsewhere"); }));
    view.OnHome();
    EXPECT_TRUE(showsOffline()) << "home: " << source();
    view.GetHtmlCtrl()->WriteHtml("<html><body>elsewhere</body></html>");
    ASSERT_TRUE(WaitFor([&] { return source().Contains("elsewhere"); }));
    view.SearchOnline("pie");
    EXPECT_TRUE(showsOffline()) << "search: " << source();
}

TEST_F(TruthOnScreen, AMailedRecipeWithNothingLinkedSaysItHasNoNutrition)
{
    ASSERT_TRUE(frame);
    panlark::test::CSmtpServerOptions options;
    options.tls = false;
    panlark::test::CTestSmtpServer server(options);
    CApplicationSettings& settings = context().Settings();
    settings.SMTPMailServer = "127.0.0.1";
    settings.Port = server.Port();
    settings.EmailAddr = "me@kitchen.test";
    settings.UserName.clear();
    settings.UserInfo.clear();
    settings.SSL = false;
    settings.IncNutEmail = true;
    AddRecipe("Plain Porridge", {{1, "c", "oats"}, {2, "c", "water"}});
    ListAll();
    ClickRow(RowOf("Plain Porridge"));
    ASSERT_TRUE(ShowTab(CLarderonDlg::TabNutrition, frame->GetNutritionPage()));

    dialogs.Expect("Email Recipe",
                   [](wxDialog& dialog)
                   {
                       auto& send = dynamic_cast<CSendEmailDlg&>(dialog);
                       send.GetToCombo()->SetValue("friend@x.test");
                       send.GetIncludeNutritionCheck()->SetValue(true);
                       CModalDialogAnswers::Press(dialog, wxID_OK);
                   });
    panlark::test::SendCommand(*frame, cmd::EmailRecipe);
    dialogs.VerifyAllMet();
    ASSERT_TRUE(WaitFor([&] { return server.Messages().size() == 1; }, 20000));
    const std::vector<panlark::test::CReceivedMail> mails = server.Messages();
    const std::vector<const panlark::test::CReceivedPart*> html = mails[0].PartsOfType("text/html");
    ASSERT_EQ(html.size(), 1u);
    const wxString body = html[0]->Text();
    EXPECT_TRUE(body.Contains("(No nutrition information defined for this recipe.)")) << body;
    EXPECT_FALSE(body.Contains("Calories")) << "no label of zeros";
}

} // namespace

} // namespace truth_on_screen_ui_test
