#include "core/app/CommandIds.h"
#include "core/boxes/RecipeBoxCommands.h"
#include "core/files/FileUtils.h"
#include "core/recipebox/BoxSchema.h"
#include "support/EditTabWindow.h"
#include "support/ResultRowClicks.h"
#include "support/TwoBoxes.h"
#include "support/UiTestHelpers.h"
#include "ui/controls/ComboCompletion.h"
#include "ui/plan/TabShoppingList.h"
#include "ui/plan/gxListCtrlShoppingList.h"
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
#include <optional>
#include <random>

namespace recipe_on_screen_ui_test
{

using panlark::test::CModalDialogAnswers;
using panlark::test::RunEventLoop;
using Answer = CUserPrompt::Answer;

namespace
{

using panlark::test::BoxTitles;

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
        frame = panlark::test::StartWithTwoBoxes(boxA, boxB);
        if (!frame)
            return;
        EXPECT_TRUE(panlark::SamePath(context().Settings().StartCookbook, boxA));
        // The shopping page's tip, shown once to a new user, would stand over its grid.
        context().Settings().ShopListTip = 1;
        frame->SelectView(1);
        ListAllByTitle();
        ShowEditTab();
        panlark::test::PointAt(frame);
    }

    CAppContext& context() const { return frame->GetContext(); }
    CResultsTabPage& results() const { return *frame->GetResultsTabPage(); }
    CDBResultCtrl& list() const { return *results().GetList(); }

    static BoxTitles Titles(const wxString& path) { return panlark::test::TitlesInBox(path); }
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

    void ShowEditTab() { EXPECT_TRUE(panlark::test::ShowEditTabOfRecipesView(*frame)); }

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
        panlark::test::QuickFindEveryBox(*frame, dialogs, "bake");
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
        // Rows of the target's own recipes alone change nothing, which the user is told.
        if (std::all_of(rows.begin(), rows.end(),
                        [&](int row) { return panlark::SamePath(list().GetRow(row).boxFile, target); }))
            prompt.ExpectMessage(Answer::Ok, "Nothing was moved");
        panlark::test::SendCommand(*frame, panlark::cmd::MoveToBox);
        prompt.VerifyAllMet();
    }
    void SwitchTo(const wxString& path)
    {
        // The box's recipes are listed as the filter lists them.
        panlark::test::SendCommand(*frame, panlark::kFirstRecipeBoxCommand + MenuIndexOf(path));
        RunEventLoop(50);
    }

    // A right click on a row, then one of its menu's commands, chosen with the keys: 0 none
    // (Escape), 1 a tag, 2 "@Try Soon!", 3 the shopping list, 4 the calendar.
    void RightClickRow(int row, int command)
    {
        namespace rowmenu = panlark::test::rowmenu;
        const std::vector<int>* menuKeys[] = {&rowmenu::kClose, &rowmenu::kFavoriteTag, &rowmenu::kTrySoon,
                                              &rowmenu::kShoppingList, &rowmenu::kCalendar};
        // The shopping list and the calendar take the selected rows, which a row of the selection
        // keeps.
        std::vector<int> selected = list().GetSelectedRows();
        if (std::find(selected.begin(), selected.end(), row) == selected.end())
            selected = {row};
        if (command >= 3)
            ExpectDialogs(selected);
        EXPECT_TRUE(panlark::test::RightClickResultRow(list(), row, *menuKeys[command], keys));
        dialogs.VerifyAllMet();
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
        // The title is stored when its field loses the focus, to the field clicked next. Input
        // that did not arrive has failed the test already, saying so.
        if (!TypeInto(page().GetTitleEdit(), page().GetTitleEdit(), typed) || !Click(page().GetSourceEdit()))
            return;
        EXPECT_TRUE(WaitForFocus(page().GetSourceEdit())) << "the click took the focus to the Source field";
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

    // Every ingredient line of a box file by id: "RecipeID|Name|PrepNotes", read from the file.
    static std::map<long, wxString> LinesOf(const wxString& path)
    {
        CRecipeDB box;
        box.SetDatabasePath(path);
        EXPECT_TRUE(box.Open(box.GetConnectionString()));
        std::map<long, wxString> lines;
        for (const wxString& row :
             panlark::test::Rows(box, "SELECT IngredientLinesID, RecipeID || '|' || ifnull(Name, '') || '|' "
                                      "|| ifnull(PrepNotes, '') "
                                      "FROM IngredientLines"))
            lines[wxAtol(row.BeforeFirst('|'))] = row.AfterFirst('|');
        return lines;
    }
    // The lines of both boxes as they are, to compare with after a step: only the line named may
    // have changed (to `changed`) or gone (nullopt), in the box of the recipe shown.
    struct CLineSnapshot
    {
        std::map<long, wxString> a, b;
    };
    CLineSnapshot SnapshotLines() const { return {LinesOf(boxA), LinesOf(boxB)}; }
    void ExpectLines(CLineSnapshot expected, long lineId, const std::optional<wxString>& changed)
    {
        auto& inOpenBox = panlark::SamePath(OpenBox(), boxA) ? expected.a : expected.b;
        if (changed)
            inOpenBox[lineId] = *changed;
        else
            inOpenBox.erase(lineId);
        EXPECT_EQ(LinesOf(boxA), expected.a);
        EXPECT_EQ(LinesOf(boxB), expected.b);
        // The grid shows the lines the program holds.
        const CIngredientCollection& held = context().CurrentRecipe().Ingredients;
        EXPECT_EQ(grid().GetNumberRows(), held.GetCount());
    }
    // A grid row of the recipe shown on the Edit tab: its line id and its stored text, with the
    // lines of both boxes as they were before the step.
    struct CPickedLine
    {
        int row = 0;
        long lineId = 0;
        wxString stored;
        CLineSnapshot before;
    };
    // Nothing when no recipe is shown or it has no line.
    std::optional<CPickedLine> PickGridLine(int pick)
    {
        ShowEditTab();
        if (context().CurrentRecipe().RecipeID < 0 || grid().GetNumberRows() == 0)
            return std::nullopt;
        CPickedLine picked;
        picked.row = pick % grid().GetNumberRows();
        picked.lineId = grid().GetModel().Rows()[static_cast<size_t>(picked.row)].id;
        picked.before = SnapshotLines();
        const auto& lines = panlark::SamePath(OpenBox(), boxA) ? picked.before.a : picked.before.b;
        const auto found = lines.find(picked.lineId);
        EXPECT_NE(found, lines.end()) << "the grid row's line is in the box";
        picked.stored = found == lines.end() ? wxString() : found->second;
        return picked;
    }

    // Del pressed on the row chosen: the question comes, answered.
    void AnswerDel(wxGrid& grid, bool yes, const wxString& question)
    {
        RunEventLoop(100);
        const size_t shownBefore = prompt.AllShown().size();
        prompt.ExpectMessage(yes ? Answer::Yes : Answer::No, question);
        PressIn(&grid, WXK_DELETE);
        panlark::test::WaitFor([&] { return prompt.AllShown().size() > shownBefore; }, 5000);
        prompt.VerifyAllMet();
    }
    // Del on a line of the recipe shown, chosen by its picture, with the question answered: the
    // line goes (Yes) or stays (No), and no other line of either box changes.
    void DelOnIngredientGrid(int pick, bool yes)
    {
        const std::optional<CPickedLine> picked = PickGridLine(pick);
        if (!picked)
            return;
        // Scrolled to first, as the user does.
        grid().MakeCellVisible(picked->row, 3);
        RunEventLoop(100);
        if (!ClickCell(grid(), picked->row, 0, 8, 250))
            return;
        grid().SetFocus();
        if (!panlark::test::WaitFor([&] { return grid().IsInSelection(picked->row, 0); }, 5000) ||
            !WaitForFocus(&grid()))
        {
            ADD_FAILURE() << "row " << picked->row << " not chosen";
            return;
        }
        AnswerDel(grid(), yes, "Delete?");
        ExpectLines(picked->before, picked->lineId,
                    yes ? std::nullopt : std::optional<wxString>(picked->stored));
    }
    // Del on a shopping-list row chosen by its picture, with the question answered: only that row
    // goes (Yes), or none (No).
    void DelOnShoppingGrid(int pick, bool yes)
    {
        frame->SelectView(2);
        CTabShoppingList& page = *frame->GetShoppingTab();
        gxListCtrlShoppingList& shopping = *page.GetGrid();
        if (!panlark::test::WaitFor([&] { return page.IsShownOnScreen(); }, 5000) ||
            shopping.GetNumberRows() == 0)
            return;
        const int row = pick % shopping.GetNumberRows();
        const int id = shopping.GetModel().RowId(row);
        const char* const ids = "SELECT ShoppingListID FROM ShoppingList ORDER BY ShoppingListID";
        std::vector<wxString> expected = panlark::test::Rows(context().Support(), ids);
        if (yes)
            std::erase(expected, wxString::Format("%d", id));
        shopping.MakeCellVisible(row, 2);
        RunEventLoop(100);
        if (!ClickCell(shopping, row, 0, 8, 250))
            return;
        shopping.SetFocus();
        if (!panlark::test::WaitFor([&] { return shopping.IsInSelection(row, 0); }, 5000) ||
            !WaitForFocus(&shopping))
        {
            ADD_FAILURE() << "row " << row << " not chosen";
            return;
        }
        AnswerDel(shopping, yes, "Delete from shopping list?");
        EXPECT_EQ(panlark::test::Rows(context().Support(), ids), expected);
        EXPECT_EQ(shopping.GetNumberRows(), static_cast<int>(expected.size()));
    }
    // Ingredient Details on a line of the recipe shown: it shows that line, and its note typed
    // there goes to that line only.
    void EditInDetailsDialog(int pick)
    {
        const std::optional<CPickedLine> picked = PickGridLine(pick);
        if (!picked)
            return;
        const wxString note = wxString::Format("note %d", ++edits);
        const wxString name = picked->stored.AfterFirst('|').BeforeLast('|');
        dialogs.Expect("Ingredient Details",
                       [&](wxDialog& dialog)
                       {
                           auto* shownName =
                               dynamic_cast<CComboCompletion*>(dialog.FindWindow(CIngredientDlg::kNameCombo));
                           auto* notes = dynamic_cast<CComboCompletion*>(
                               dialog.FindWindow(CIngredientDlg::kPrepNotesCombo));
                           ASSERT_TRUE(shownName && notes);
                           EXPECT_EQ(shownName->GetValue(), name) << "the dialog shows the row's line";
                           notes->ChangeValue(note);
                           CModalDialogAnswers::Press(dialog, CIngredientDlg::kDoneButton);
                       });
        ASSERT_TRUE(panlark::test::DoubleClickGridRow(*frame, picked->row, dialogs));
        dialogs.VerifyAllMet();
        ExpectLines(picked->before, picked->lineId, picked->stored.BeforeLast('|') + "|" + note);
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
// PANLARK_WALK_SEED repeats a walk. Several walks of their own program run side by side, each short
// enough for a loaded machine.
class RecipeOnScreenWalk : public RecipeOnScreen, public testing::WithParamInterface<int>
{
};

INSTANTIATE_TEST_SUITE_P(Walks, RecipeOnScreenWalk, testing::Range(0, 4));

TEST_P(RecipeOnScreenWalk, RandomWalkKeepsTheShownRecipeTheStoredOne)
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

    for (int step = 0; step < 50 && !HasFatalFailure(); ++step)
    {
        const int what = pick(14);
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
        case 11:
            DelOnIngredientGrid(pick(100), pick(2) == 0);
            break;
        case 12:
            DelOnShoppingGrid(pick(100), pick(2) == 0);
            break;
        case 13:
            EditInDetailsDialog(pick(100));
            break;
        default:
            ListAllByTitle();
            break;
        }
        // Right clicks on the list, and the commands of the menu they open.
        const bool rightClick = list().RowCount() > 0 && pick(8) == 0;
        if (rightClick)
            RightClickRow(pick(list().RowCount()), pick(5));
        if (pick(3) == 0 || what == 9 || what == 6 || rightClick)
            EditAndCheck(wxString::Format("edit after step %d", step));
    }
    EXPECT_TRUE(panlark::test::SaveScreenshot(
        frame, wxString::Format(PANLARK_BINARY_DIR "/recipe-on-screen-%d.png", GetParam())));
}

} // namespace recipe_on_screen_ui_test
