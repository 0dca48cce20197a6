#include "core/app/CommandIds.h"
#include "core/boxes/RecipeBoxCommands.h"
#include "core/files/FileUtils.h"
#include "core/recipebox/BoxSchema.h"
#include "core/view/QuickFind.h"
#include "support/EditTabWindow.h"
#include "support/QueryRows.h"
#include "support/UiTestHelpers.h"
#include "ui/view/DBResultCtrl.h"
#include "ui/view/FilterDialog.h"
#include "ui/view/RecipeDragDrop.h"
#include "ui/view/ResultsTabPage.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/filename.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "TestPaths.h"
#include <algorithm>
#include <iostream>
#include <map>
#include <random>

namespace recipe_on_screen_ui_test
{

using panlark::test::CModalDialogAnswers;
using panlark::test::RunEventLoop;
using Answer = CUserPrompt::Answer;

namespace
{

// Every recipe of a box file by id: its title, read from the file itself.
using BoxTitles = std::map<int, wxString>;

// The program started for a new user with two boxes: its own first box (the start box) holding
// "Apple 1" to "Apple 4", and a second box of "Bread 1" to "Bread 7", so that every id of the
// first box is another recipe in the second. The list shows the first box by title; closed at the
// end. Each test runs commands and then types a new title into the Edit tab: exactly the recipe
// the tab showed, in its own box, must take it.
class RecipeOnScreen : public panlark::test::CEditTabWindowTest
{
protected:
    RecipeOnScreen()
    {
        frame = panlark::test::StartMainWindow(wxSize(1200, 800), true);
        if (!frame)
            return;
        CAppContext& app = context();
        app.Settings().SWT = false;
        boxA = app.RecipeBox().GetDatabasePath();
        for (int i = 1; i <= 4; ++i)
            AddRecipe(app.RecipeBox(), wxString::Format("Apple %d", i));
        const wxString folder = panlark::JoinPath(app.Settings().GetRecipeBoxFolder(), "Second");
        EXPECT_TRUE(
            wxFileName::Mkdir(panlark::JoinPath(folder, "Pictures"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
        boxB = panlark::JoinPath(folder, "Second.crb");
        EXPECT_TRUE(panlark::CreateRecipeBoxFile(boxB));
        {
            CRecipeDB second;
            second.SetDatabasePath(boxB);
            EXPECT_TRUE(second.Open(second.GetConnectionString()));
            for (int i = 1; i <= 7; ++i)
                AddRecipe(second, wxString::Format("Bread %d", i));
        }
        CRecipeBoxCommands(app).RefreshRecipeBoxLists();
        EXPECT_TRUE(panlark::SamePath(app.Settings().StartCookbook, boxA));
        frame->SelectView(1);
        ListAllByTitle();
        ShowEditTab();
        panlark::test::PointAt(frame);
    }

    CAppContext& context() const { return frame->GetContext(); }
    CResultsTabPage& results() const { return *frame->GetResultsTabPage(); }
    CDBResultCtrl& list() const { return *results().GetList(); }

    static void AddRecipe(CRecipeDB& box, const wxString& title)
    {
        CRecipe recipe = panlark::test::FourServings(title);
        recipe.Ingredients.AddLine(false, "", "c", "flour", "", 2.0, 0, 0.0, -1, false);
        EXPECT_EQ(recipe.SaveNew(box), 0);
    }
    static BoxTitles Titles(const wxString& path)
    {
        CRecipeDB box;
        box.SetDatabasePath(path);
        EXPECT_TRUE(box.Open(box.GetConnectionString()));
        BoxTitles titles;
        for (const wxString& row : panlark::test::Rows(box, "SELECT RecipeID || '|' || Title FROM Recipes"))
            titles[static_cast<int>(wxAtol(row.BeforeFirst('|')))] = row.AfterFirst('|');
        return titles;
    }
    int MenuIndexOf(const wxString& path)
    {
        const CFileInfoArray& boxes = context().RecipeBoxFiles();
        for (int i = 0; i < boxes.GetSize(); ++i)
            if (panlark::SamePath(boxes[i].GetFilePath(), path))
                return i;
        ADD_FAILURE() << "no menu item for " << path;
        return 0;
    }
    // The open box's recipes by title, in place of what the list held.
    void ListAllByTitle()
    {
        list().Clear();
        results().ShowAllByTitle();
    }
    wxString OpenBox() const { return frame->GetContext().RecipeBox().GetDatabasePath(); }

    void ShowEditTab()
    {
        frame->SelectView(1);
        EXPECT_TRUE(panlark::test::WaitFor(
            [this]
            {
                if (!page().IsShownOnScreen())
                    frame->ShowRecipeTab(CLarderonDlg::TabEdit);
                RunEventLoop(50);
                return page().IsShownOnScreen();
            },
            5000));
    }

    // --- what the user does ---

    // A click on a row: the list selects it and the recipe pages show its recipe.
    void ClickRow(int row)
    {
        list().UnselectAll();
        list().SelectRow(row);
        frame->ShowResultRowRecipe(row);
        RunEventLoop(50);
    }
    void SelectRows(const std::vector<int>& rows)
    {
        list().UnselectAll();
        for (const int row : rows)
            list().SelectRow(row);
        ASSERT_EQ(list().GetSelectedRows().size(), rows.size());
    }
    std::vector<wxString> TitlesOf(const std::vector<int>& rows) const
    {
        std::vector<wxString> titles;
        for (const int row : rows)
            titles.push_back(list().GetRow(row).title);
        return titles;
    }
    // Each selected row gets its dialog, in the list's order, answered with OK.
    void ExpectDialogs(std::vector<int> rows)
    {
        std::sort(rows.begin(), rows.end());
        for (const wxString& title : TitlesOf(rows))
            dialogs.Expect(title, [](wxDialog& dialog) { CModalDialogAnswers::Press(dialog, wxID_OK); });
    }
    void AddToShoppingList(const std::vector<int>& rows)
    {
        SelectRows(rows);
        ExpectDialogs(rows);
        panlark::test::SendCommand(*frame, panlark::cmd::AddToShoppingList);
        dialogs.VerifyAllMet();
    }
    void AddToCalendar(const std::vector<int>& rows)
    {
        SelectRows(rows);
        ExpectDialogs(rows);
        panlark::test::SendCommand(*frame, panlark::cmd::AddToCalendar);
        dialogs.VerifyAllMet();
    }
    void DropOnShoppingList(const std::vector<int>& rows)
    {
        SelectRows(rows);
        ExpectDialogs(rows);
        ASSERT_TRUE(frame->GetRecipeDrag().BeginDrag(rows.back()));
        EXPECT_TRUE(frame->GetRecipeDrag().DropOnShoppingList());
        dialogs.VerifyAllMet();
    }
    // A drag begun on one of the rows, let go where it does nothing but give its hint.
    void DragAndLetGo(const std::vector<int>& rows)
    {
        SelectRows(rows);
        ASSERT_TRUE(frame->GetRecipeDrag().BeginDrag(rows.front()));
        prompt.ExpectMessage(Answer::Ok, "To assign keywords");
        EXPECT_TRUE(frame->GetRecipeDrag().DropOnKeywordButton());
        prompt.VerifyAllMet();
    }
    void QuickFindAllBoxes()
    {
        context().WindowState().m_nFindScope = panlark::kFindAllBoxes;
        panlark::test::ExpectQuickFind(dialogs, "bake");
        results().OpenSimpleFind();
        dialogs.VerifyAllMet();
        EXPECT_GT(list().RowCount(), 0);
    }
    void FindRecipesAllBoxes()
    {
        results().OpenFindDialog();
        CFilterDialog* find = nullptr;
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<CFilterDialog*>(window); dialog && !dialog->IsBeingDeleted())
                find = dialog;
        ASSERT_TRUE(find);
        find->GetTitleMode()->SetSelection(1);
        find->GetTitleBox()->ChangeValue("e");
        find->GetAllBoxesButton()->SetValue(true);
        CModalDialogAnswers::Press(*find, wxID_OK);
        RunEventLoop(100);
        EXPECT_GT(list().RowCount(), 0);
    }
    void MoveTo(const std::vector<int>& rows, const wxString& target)
    {
        SelectRows(rows);
        prompt.ExpectRecipeBox(target);
        panlark::test::SendCommand(*frame, panlark::cmd::MoveToBox);
        prompt.VerifyAllMet();
    }
    void SwitchTo(const wxString& path)
    {
        // The box's recipes are listed as the filter lists them.
        panlark::test::SendCommand(*frame, panlark::kFirstRecipeBoxCommand + MenuIndexOf(path));
        RunEventLoop(50);
    }

    // The check after every command: the recipe the Edit tab shows is the one the program holds,
    // of the open box; typed into, exactly that recipe of that box changes.
    void EditAndCheck(const wxString& how)
    {
        SCOPED_TRACE(how);
        ShowEditTab();
        const CRecipe& held = context().CurrentRecipe();
        const wxString shown = page().GetTitleEdit()->GetValue();
        if (held.RecipeID < 0)
        {
            EXPECT_EQ(shown, "") << "no recipe is held, yet one is shown";
            return;
        }
        EXPECT_EQ(held.Title, shown);
        EXPECT_TRUE(panlark::SamePath(held.RecipeBoxFile, OpenBox()));
        const BoxTitles beforeA = Titles(boxA);
        const BoxTitles beforeB = Titles(boxB);
        int inA = 0, inB = 0;
        for (const auto& [id, title] : beforeA)
            inA += title == shown ? 1 : 0;
        for (const auto& [id, title] : beforeB)
            inB += title == shown ? 1 : 0;
        ASSERT_EQ(inA + inB, 1) << "the title shown, " << shown << ", names one recipe";

        const wxString typed = wxString::Format("Edited %d", ++edits);
        TypeInto(page().GetTitleEdit(), page().GetTitleEdit(), typed);
        Click(page().GetSourceEdit());
        RunEventLoop(50);

        BoxTitles expectedA = beforeA;
        BoxTitles expectedB = beforeB;
        for (auto& [id, title] : inA ? expectedA : expectedB)
            if (title == shown)
                title = typed;
        // The title is stored when its field loses the focus, which a loaded display reports late.
        panlark::test::WaitFor([&] { return Titles(boxA) == expectedA && Titles(boxB) == expectedB; });
        EXPECT_EQ(Titles(boxA), expectedA);
        EXPECT_EQ(Titles(boxB), expectedB);
        EXPECT_EQ(context().CurrentRecipe().Title, typed);
    }

    // Rows of the list shown, by title prefix; every one asked for is there.
    std::vector<int> RowsOf(const wxString& prefix, size_t count) const
    {
        std::vector<int> rows;
        for (int row = 0; row < list().RowCount() && rows.size() < count; ++row)
            if (list().GetRow(row).title.StartsWith(prefix))
                rows.push_back(row);
        if (rows.size() < count)
        {
            ADD_FAILURE() << "fewer rows than " << count << " of " << prefix;
            rows.resize(count, -1);
        }
        return rows;
    }

    wxString boxA, boxB;
    CModalDialogAnswers dialogs;
    int edits = 0;
};

} // namespace

TEST_F(RecipeOnScreen, SeveralRowsToTheShoppingListAndTheCalendar)
{
    ASSERT_TRUE(frame);
    // From one box: the recipe shown stays the one typed into.
    ClickRow(RowsOf("Apple 1", 1).front());
    AddToShoppingList(RowsOf("Apple", 3));
    EditAndCheck("shopping list, one box");
    AddToCalendar(RowsOf("Apple", 3));
    EditAndCheck("calendar, one box");

    // From two boxes: rows of both, the recipe shown of the first.
    QuickFindAllBoxes();
    ClickRow(RowsOf("Apple 2", 1).front());
    std::vector<int> rows = RowsOf("Apple", 2);
    for (const int row : RowsOf("Bread", 2))
        rows.push_back(row);
    AddToShoppingList(rows);
    EditAndCheck("shopping list, two boxes");
    AddToCalendar(rows);
    EditAndCheck("calendar, two boxes");
    // And with the recipe shown of the second box.
    ClickRow(RowsOf("Bread 3", 1).front());
    AddToShoppingList(rows);
    EditAndCheck("shopping list, two boxes, shown of the second");
    AddToCalendar(rows);
    EditAndCheck("calendar, two boxes, shown of the second");
    EXPECT_TRUE(prompt.AllShown().size() == 0u);
}

TEST_F(RecipeOnScreen, DropAndDragStartOfSeveralRows)
{
    ASSERT_TRUE(frame);
    ClickRow(RowsOf("Apple 4", 1).front());
    DropOnShoppingList(RowsOf("Apple", 3));
    EditAndCheck("drop, one box");
    DragAndLetGo(RowsOf("Apple", 2));
    EditAndCheck("drag start, one box");

    // Apple 3 and Apple 1, shown by the drop and the drag, were typed into.
    FindRecipesAllBoxes();
    ClickRow(RowsOf("Apple 2", 1).front());
    std::vector<int> rows = RowsOf("Bread", 2);
    rows.push_back(RowsOf("Apple 4", 1).front());
    DropOnShoppingList(rows);
    EditAndCheck("drop, two boxes");
    ClickRow(RowsOf("Apple 2", 1).front());
    DragAndLetGo(rows);
    EditAndCheck("drag start, two boxes");
}

TEST_F(RecipeOnScreen, SearchesOfAllBoxesStartingFromAnotherBox)
{
    ASSERT_TRUE(frame);
    for (const bool quick : {true, false})
    {
        SCOPED_TRACE(quick ? "quick find" : "Find Recipes");
        SwitchTo(boxB);
        ASSERT_TRUE(panlark::SamePath(OpenBox(), boxB));
        ClickRow(RowsOf("Bread 2", 1).front());
        ASSERT_EQ(page().GetTitleEdit()->GetValue(), "Bread 2");
        quick ? QuickFindAllBoxes() : FindRecipesAllBoxes();
        EXPECT_TRUE(panlark::SamePath(OpenBox(), boxA)) << "the search ends on the start box";
        EditAndCheck("after the search");
        // A row of either box, clicked after the search, is the one typed into.
        ClickRow(RowsOf(quick ? "Bread 5" : "Bread 6", 1).front());
        EditAndCheck("a row of the second box");
        ClickRow(RowsOf(quick ? "Apple 3" : "Apple 4", 1).front());
        EditAndCheck("a row of the start box");
    }
}

TEST_F(RecipeOnScreen, MoveShowsTheNextRecipeOfTheList)
{
    ASSERT_TRUE(frame);
    // From one box: Apple 2 is moved; the recipe that takes its row in the list refilled is shown.
    const int moved = RowsOf("Apple 2", 1).front();
    ClickRow(moved);
    MoveTo({moved}, boxB);
    EXPECT_EQ(Titles(boxB).rbegin()->second, "Apple 2");
    ASSERT_GT(list().RowCount(), 0);
    EXPECT_EQ(page().GetTitleEdit()->GetValue(), list().GetRow(std::min(moved, list().RowCount() - 1)).title);
    EditAndCheck("move, one box");

    // From two boxes: rows of both listed, moved to the start box (rows of it stay).
    QuickFindAllBoxes();
    ClickRow(RowsOf("Bread 1", 1).front());
    std::vector<int> rows = RowsOf("Bread", 2);
    rows.push_back(RowsOf("Apple 1", 1).front());
    MoveTo(rows, boxA);
    EditAndCheck("move, two boxes");

    // The last row moved: the row now last is shown.
    SwitchTo(boxB);
    const int last = list().RowCount() - 1;
    ASSERT_GT(last, 0);
    ClickRow(last);
    MoveTo({last}, boxA);
    ASSERT_EQ(list().RowCount(), last);
    EXPECT_EQ(page().GetTitleEdit()->GetValue(), list().GetRow(last - 1).title);
    EditAndCheck("move of the last row");
}

// Commands, view changes, box switches and edits in a random order; the seed is printed, and
// PANLARK_WALK_SEED repeats a walk.
TEST_F(RecipeOnScreen, RandomWalkKeepsTheShownRecipeTheStoredOne)
{
    ASSERT_TRUE(frame);
    wxString seedText;
    unsigned seed = std::random_device{}();
    if (wxGetEnv("PANLARK_WALK_SEED", &seedText))
        seed = static_cast<unsigned>(wxAtol(seedText));
    std::cout << "RecipeOnScreen walk seed: " << seed << std::endl;
    RecordProperty("seed", static_cast<int>(seed));
    std::mt19937 random(seed);
    const auto pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    const auto someRows = [&]
    {
        std::vector<int> rows;
        const int count = list().RowCount();
        const int wanted = std::min(count, 1 + pick(3));
        while (static_cast<int>(rows.size()) < wanted)
            if (const int row = pick(count); std::find(rows.begin(), rows.end(), row) == rows.end())
                rows.push_back(row);
        std::sort(rows.begin(), rows.end());
        return rows;
    };

    for (int step = 0; step < 200 && !HasFatalFailure(); ++step)
    {
        const int what = pick(11);
        SCOPED_TRACE(wxString::Format("step %d, action %d, seed %u", step, what, seed).utf8_string());
        if (list().RowCount() == 0 && what <= 7)
        {
            ListAllByTitle();
            continue;
        }
        switch (what)
        {
        case 0:
        case 1:
            ClickRow(pick(list().RowCount()));
            break;
        case 2:
            AddToShoppingList(someRows());
            break;
        case 3:
            AddToCalendar(someRows());
            break;
        case 4:
            DropOnShoppingList(someRows());
            break;
        case 5:
            DragAndLetGo(someRows());
            break;
        case 6:
        {
            // Only rows of other boxes than the target move.
            const wxString target = panlark::SamePath(OpenBox(), boxA) ? boxB : boxA;
            if (Titles(boxA).size() > 2 && Titles(boxB).size() > 2)
                MoveTo(someRows(), target);
            break;
        }
        case 7:
            // Not the View tab: a page loading there would take the keyboard's tab away.
            frame->ShowRecipeTab(pick(2) ? CLarderonDlg::TabEdit : CLarderonDlg::TabNotes);
            RunEventLoop(50);
            break;
        case 8:
            SwitchTo(pick(2) ? boxA : boxB);
            break;
        case 9:
            pick(2) ? QuickFindAllBoxes() : FindRecipesAllBoxes();
            break;
        default:
            ListAllByTitle();
            break;
        }
        if (pick(3) == 0 || what == 9 || what == 6)
            EditAndCheck(wxString::Format("edit after step %d", step));
    }
    EXPECT_TRUE(panlark::test::SaveScreenshot(frame, PANLARK_BINARY_DIR "/recipe-on-screen.png"));
}

} // namespace recipe_on_screen_ui_test
