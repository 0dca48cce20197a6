// What the cook sees is what is stored, for the edits that go past the current recipe: the
// Ingredient Details dialog, Del on the two grids, a deleted recipe's list lines, the data folder,
// the rows of a list of two boxes, and the command keys from every view. Each case starts the
// program as a new user would, and works its real controls with real clicks and keys.

#include "core/app/CommandIds.h"
#include "core/app/CommandTable.h"
#include "core/boxes/BoxReferences.h"
#include "core/boxes/RecipeBoxCommands.h"
#include "core/files/FileUtils.h"
#include "core/plan/ShoppingPageModel.h"
#include "core/recipebox/BoxSchema.h"
#include "support/EditTabWindow.h"
#include "support/QueryRows.h"
#include "support/TempDir.h"
#include "support/UiTestHelpers.h"
#include "ui/controls/ComboCompletion.h"
#include "ui/plan/TabShoppingList.h"
#include "ui/plan/gxListCtrlShoppingList.h"
#include "ui/view/DBResultCtrl.h"
#include "ui/view/ResultsTabPage.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include <map>
#include <set>

namespace screen_and_store_edits_ui_test
{

using panlark::test::CModalDialogAnswers;
using panlark::test::RunEventLoop;
using panlark::test::WaitFor;
using Answer = CUserPrompt::Answer;
namespace cmd = panlark::cmd;

namespace
{

// The program started for a new user, its first box open, once start-up's pages have loaded, with
// a scripted prompt that fails the test on any message nobody expected; closed at the end as the
// user closes it.
class CEditsProgram : public panlark::test::CSimulatedUser
{
public:
    CEditsProgram() { Start(); }
    ~CEditsProgram() { Close(); }
    CEditsProgram(const CEditsProgram&) = delete;
    CEditsProgram& operator=(const CEditsProgram&) = delete;

    void Start()
    {
        frame = panlark::test::StartMainWindow(wxSize(1200, 800), true);
        if (!frame)
            return;
        // The shopping page's tip, shown once to a new user, would stand over the grid.
        context().Settings().ShopListTip = 1;
        panlark::test::PointAt(frame);
    }
    void Close()
    {
        if (frame)
            frame->Close();
        RunEventLoop(100);
    }

    CAppContext& context() const { return frame->GetContext(); }
    CRecipeDB& box() const { return context().RecipeBox(); }
    wxString boxPath() const { return box().GetDatabasePath(); }
    CTabRecipeMain& editPage() const { return *frame->GetRecipeEditTab(); }
    gxListCtrl& ingredientGrid() const { return *editPage().GetGrid(); }
    CTabShoppingList& shoppingPage() const { return *frame->GetShoppingTab(); }
    gxListCtrlShoppingList& shoppingGrid() const { return *shoppingPage().GetGrid(); }
    CResultsTabPage& results() const { return *frame->GetResultsTabPage(); }
    CDBResultCtrl& list() const { return *results().GetList(); }

    // A recipe of these ingredient names (one cup each), stored in the box; its id.
    static int AddRecipe(CRecipeDB& box, const wxString& title, const std::vector<wxString>& names)
    {
        CRecipe recipe = panlark::test::FourServings(title);
        for (const wxString& name : names)
            recipe.Ingredients.AddLine(false, "1", "c", name, "", 1.0, 0, 0.0, -1, false);
        EXPECT_EQ(recipe.SaveNew(box), 0);
        return recipe.RecipeID;
    }
    int AddRecipe(const wxString& title, const std::vector<wxString>& names)
    {
        return AddRecipe(box(), title, names);
    }
    // A recipe's stored lines in order: "TextQty|Measure|Name".
    std::vector<wxString> Lines(int recipeId) const
    {
        return panlark::test::Rows(box(),
                                   "SELECT TextQty, Measure, Name FROM IngredientLines WHERE RecipeID = ? "
                                   "ORDER BY LineOrder, IngredientLinesID",
                                   {recipeId});
    }
    std::vector<wxString> ShoppingItems() const
    {
        return panlark::test::Rows(context().Support(),
                                   "SELECT ItemName FROM ShoppingList ORDER BY ItemName");
    }
    int ShoppingRowOf(const wxString& item) const
    {
        for (int row = 0; row < shoppingGrid().GetNumberRows(); ++row)
            if (shoppingGrid().GetCellValue(row, 2) == item)
                return row;
        ADD_FAILURE() << "no row of " << item;
        return 0;
    }
    // Items put on the shopping list, shown on its page.
    void ShowShoppingItems(const std::vector<wxString>& items)
    {
        CSupportDB& support = context().Support();
        for (const wxString& item : items)
            ASSERT_EQ(
                support.Execute("INSERT INTO ShoppingList (ShoppingListID, ItemName, RecipeTitle, RecipeID, "
                                "IngredientLineID, IngredientMasterID, Dept) VALUES (?, ?, ?, -1, -1, -1, "
                                "'Unassigned')",
                                {support.GetMaxId("ShoppingList", "ShoppingListID") + 1, item,
                                 panlark::CShoppingPageModel::kAddedManually}),
                1);
        panlark::ShowChangedShoppingList(context());
        frame->SelectView(2);
        ASSERT_TRUE(WaitFor([this] { return shoppingPage().IsShownOnScreen(); }, 5000));
        ASSERT_EQ(shoppingGrid().GetNumberRows(), static_cast<int>(items.size()));
        RunEventLoop(200);
    }
    // A click on a row's picture chooses the row and opens no editor: the grid has the keys.
    void ChooseRow(wxGrid& grid, int row)
    {
        ASSERT_TRUE(ClickCell(grid, row, 0, 8, 250));
        ASSERT_TRUE(WaitFor([&grid, row] { return grid.IsInSelection(row, 0); }, 5000));
        ASSERT_FALSE(grid.IsCellEditControlShown());
        grid.SetFocus();
        ASSERT_TRUE(WaitForFocus(&grid));
    }
    // A click on a grid cell opens its editor with the cell's text selected.
    void OpenCellEditor(wxGrid& grid, int row, int column, int dx = 24)
    {
        ASSERT_TRUE(ClickCell(grid, row, column, dx, 250));
        ASSERT_TRUE(WaitFor([&grid] { return grid.IsCellEditControlShown(); }, 5000));
        RunEventLoop(150);
    }
    void Key(int key, int modifiers = wxMOD_NONE) { Press(key, modifiers); }
    // Keys typed into the window that has the keyboard focus.
    void Type(const wxString& text)
    {
        wxWindow* focus = wxWindow::FindFocus();
        ASSERT_TRUE(focus) << "no window has the keyboard focus for \"" << text << "\"";
        TypeKeys(focus, text);
    }

    panlark::test::CNewUserHome home;
    panlark::test::CScriptedPrompt prompt;
    wxWeakRef<CLarderonDlg> frame;
};

} // namespace

// A grid row whose line the recipe no longer has (another program on the same box file took it, and
// gave its id to a line of another recipe) opens the dialog empty: Done writes nothing over the line
// of that id and deletes nothing. It used to write the empty fields over the other recipe's line
// and delete it for its empty name.
TEST(ScreenAndStore, TheDetailsDialogWritesOnlyALineItShowed)
{
    CEditsProgram program;
    ASSERT_TRUE(program.frame);
    const int tart = program.AddRecipe("Tart", {"butter"});
    const int pie = program.AddRecipe("Pie", {"flour", "salt"});
    ASSERT_TRUE(panlark::test::ShowOnEditTab(*program.frame, pie));
    const int saltLine = program.context().CurrentRecipe().Ingredients[1].IngredientLinesID;
    {
        // A second window of the program on the box: Pie's salt goes, Tart gains sugar under its id.
        CRecipeDB other;
        other.SetDatabasePath(program.boxPath());
        ASSERT_TRUE(other.Open(other.GetConnectionString()));
        ASSERT_EQ(other.Execute("DELETE FROM IngredientLines WHERE IngredientLinesID = ?", {saltLine}), 1);
        ASSERT_EQ(
            other.Execute("INSERT INTO IngredientLines (IngredientLinesID, RecipeID, LineOrder, TextQty, "
                          "Measure, Name) VALUES (?, ?, 5, '1', 'lb', 'sugar')",
                          {saltLine, tart}),
            1);
    }
    // The cook edits the flour's quantity: the recipe's lines are read again, the salt row stays.
    program.OpenCellEditor(program.ingredientGrid(), 0, 1);
    program.Type("3");
    program.Key(WXK_RETURN);
    ASSERT_EQ(program.Lines(pie), (std::vector<wxString>{"3|c|flour"}));
    ASSERT_EQ(program.ingredientGrid().GetNumberRows(), 2);

    CModalDialogAnswers dialogs;
    dialogs.Expect("Ingredient Details",
                   [](wxDialog& dialog)
                   {
                       auto* name =
                           dynamic_cast<CComboCompletion*>(dialog.FindWindow(CIngredientDlg::kNameCombo));
                       ASSERT_TRUE(name);
                       EXPECT_EQ(name->GetValue(), "") << "the line is not the recipe's";
                       CModalDialogAnswers::Press(dialog, CIngredientDlg::kDoneButton);
                   });
    ASSERT_TRUE(panlark::test::DoubleClickGridRow(*program.frame, 1, dialogs));
    dialogs.VerifyAllMet();

    EXPECT_EQ(program.Lines(tart), (std::vector<wxString>{"1|c|butter", "1|lb|sugar"}));
    EXPECT_EQ(program.Lines(pie), (std::vector<wxString>{"3|c|flour"}));
    // The grid shows the recipe as stored again.
    EXPECT_EQ(program.ingredientGrid().GetNumberRows(), 1);
    EXPECT_TRUE(program.prompt.AllShown().empty());
}

// Del on a row chosen by its picture deletes the row after the pages' own question (Del in an open
// editor edits its text: CooksWeek.DelInAnOpenCellEditorEditsTheText); a name or an item emptied
// is never stored: the same question, and No brings the text back.
TEST(ScreenAndStore, DelDeletesTheRowAndAnEmptiedNameIsNeverStored)
{
    CEditsProgram program;
    ASSERT_TRUE(program.frame);

    // The shopping list.
    program.ShowShoppingItems({"eggs", "milk", "bread"});
    gxListCtrlShoppingList& shopping = program.shoppingGrid();
    program.ChooseRow(shopping, program.ShoppingRowOf("milk"));
    program.prompt.ExpectMessage(Answer::Yes, "Delete from shopping list?");
    program.Key(WXK_DELETE);
    program.prompt.VerifyAllMet();
    EXPECT_EQ(program.ShoppingItems(), (std::vector<wxString>{"bread", "eggs"}));
    EXPECT_EQ(shopping.GetNumberRows(), 2);

    // No keeps the row.
    program.ChooseRow(shopping, program.ShoppingRowOf("eggs"));
    program.prompt.ExpectMessage(Answer::No, "Delete from shopping list?");
    program.Key(WXK_DELETE);
    program.prompt.VerifyAllMet();
    EXPECT_EQ(program.ShoppingItems(), (std::vector<wxString>{"bread", "eggs"}));

    // The item erased and the cell left: asked, and No brings the item back.
    program.OpenCellEditor(shopping, program.ShoppingRowOf("bread"), 2);
    program.Key(WXK_BACK);
    program.prompt.ExpectMessage(Answer::No, "Delete from shopping list?");
    program.Key(WXK_RETURN);
    EXPECT_TRUE(WaitFor([&] { return program.prompt.AllShown().size() == 3; }, 5000));
    program.prompt.VerifyAllMet();
    EXPECT_EQ(program.ShoppingItems(), (std::vector<wxString>{"bread", "eggs"}));
    EXPECT_EQ(shopping.GetCellValue(program.ShoppingRowOf("bread"), 2), "bread");

    // The recipe's ingredient grid.
    const int pie = program.AddRecipe("Pie", {"flour", "salt", "sugar"});
    ASSERT_TRUE(panlark::test::ShowOnEditTab(*program.frame, pie));
    gxListCtrl& grid = program.ingredientGrid();
    ASSERT_EQ(grid.GetNumberRows(), 3);
    program.ChooseRow(grid, 1);
    program.prompt.ExpectMessage(Answer::Yes, "Delete?");
    program.Key(WXK_DELETE);
    program.prompt.VerifyAllMet();
    EXPECT_EQ(program.Lines(pie), (std::vector<wxString>{"1|c|flour", "1|c|sugar"}));
    EXPECT_EQ(grid.GetNumberRows(), 2);

    program.OpenCellEditor(grid, 0, 3);
    program.Key(WXK_BACK);
    program.prompt.ExpectMessage(Answer::No, "Delete?");
    program.Key(WXK_RETURN);
    EXPECT_TRUE(WaitFor([&] { return program.prompt.AllShown().size() == 5; }, 5000));
    program.prompt.VerifyAllMet();
    EXPECT_EQ(program.Lines(pie), (std::vector<wxString>{"1|c|flour", "1|c|sugar"}));
    EXPECT_EQ(grid.GetCellValue(0, 3), "flour");
    EXPECT_EQ(program.context().CurrentRecipe().Ingredients[0].Name, "flour");
}

// Deleting a recipe deletes its shopping-list lines and meal-plan entries of its box: left behind,
// they opened the next new recipe, which takes the deleted one's id. An entry whose recipe is gone
// opens nothing and says so, and the view stays.
TEST(ScreenAndStore, ADeletedRecipesListLinesGoWithIt)
{
    CEditsProgram program;
    ASSERT_TRUE(program.frame);
    CAppContext& context = program.context();
    const int cake = program.AddRecipe("Zest Cake", {"lemons", "flour"});
    const wxString box = program.boxPath();
    CSupportDB& support = context.Support();
    for (const auto& [listId, recipeId, title] :
         {std::tuple{1, cake, "Zest Cake"}, std::tuple{2, cake, "Zest Cake"},
          std::tuple{3, cake + 7, "Old Pudding"}})
        ASSERT_EQ(
            support.Execute("INSERT INTO ShoppingList (ShoppingListID, ItemName, RecipeTitle, RecipeID, "
                            "CookbookFile, Dept) VALUES (?, 'lemons', ?, ?, ?, 'Produce')",
                            {listId, wxString(title), recipeId, box}),
            1);
    ASSERT_EQ(support.Execute("INSERT INTO RecipeList (RecipeListID, RecipeDate, MealNumber, RecipeID, "
                              "CookbookFile) VALUES (1, '2024-05-01', 5, ?, ?)",
                              {cake, box}),
              1);
    panlark::ShowChangedShoppingList(context);

    // The cake's row chosen in the list, and deleted.
    program.frame->SelectView(1);
    program.list().Clear();
    program.results().ShowAllByTitle();
    const int row = program.list().Model().FindRecipe(box, cake);
    ASSERT_GE(row, 0);
    program.list().UnselectAll();
    program.list().SelectRow(row);
    program.frame->ShowResultRowRecipe(row);
    program.prompt.ExpectMessage(Answer::Ok, "permanently delete this recipe");
    panlark::test::SendCommand(*program.frame, cmd::DeleteRecipe);
    program.prompt.VerifyAllMet();
    EXPECT_EQ(panlark::test::Rows(support, "SELECT RecipeID FROM ShoppingList"),
              std::vector<wxString>{wxString::Format("%d", cake + 7)});
    EXPECT_EQ(support.GetRecordCount("SELECT * FROM RecipeList WHERE RecipeID = ?", {cake}), 0);

    // The line of a recipe gone since (left by an older program): a double click on its recipe opens
    // nothing, and says so.
    program.frame->SelectView(2);
    ASSERT_TRUE(WaitFor([&] { return program.shoppingPage().IsShownOnScreen(); }, 5000));
    wxListCtrl& recipes = *program.shoppingPage().GetRecipeList();
    ASSERT_EQ(recipes.GetItemCount(), 1);
    EXPECT_EQ(recipes.GetItemText(0), "Old Pudding");
    const int shownBefore = context.CurrentRecipe().RecipeID;
    wxRect item;
    ASSERT_TRUE(recipes.GetItemRect(0, item));
    program.prompt.ExpectMessage(Answer::Ok, wxString::Format(CRecipeBoxCommands::kListedRecipeGone, box));
    ASSERT_TRUE(program.DoubleClickAt(
        &recipes, recipes.ClientToScreen(item.GetPosition() + wxPoint(20, item.height / 2))));
    EXPECT_TRUE(WaitFor(
        [&] { return !program.prompt.AllShown().empty() && program.prompt.AllShown().size() >= 2; }, 5000));
    program.prompt.VerifyAllMet();
    EXPECT_EQ(program.frame->GetCurrentView(), 2);
    EXPECT_EQ(context.CurrentRecipe().RecipeID, shownBefore);
}

// A box that cannot be opened leads to the data-folder question; a folder without the support
// database is refused (unless the cook has one made there) and the setting kept, so that the next
// start works. Any folder used to be taken, and the next start failed for want of support.csy.
TEST(ScreenAndStore, TheDataFolderIsOnlyAFolderWithTheProgramsData)
{
    panlark::test::CTempDir temp;
    const wxString damaged = temp.File("Damaged.crb");
    {
        CRecipeDB made;
        ASSERT_TRUE(panlark::CreateRecipeBoxFile(damaged));
        made.SetDatabasePath(damaged);
        ASSERT_TRUE(made.Open(made.GetConnectionString()));
        for (int i = 0; i < 40; ++i)
            CEditsProgram::AddRecipe(made, wxString::Format("Stew %d", i), {"beef", "onions"});
    }
    std::string bytes = panlark::test::ReadBytes(damaged);
    for (size_t i = 4096; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(0xA5 ^ i);
    temp.Write("Damaged.crb", bytes);
    const wxString downloads = temp.File("Downloads");
    temp.Write("Downloads/notes.txt", "mine");

    CEditsProgram program;
    ASSERT_TRUE(program.frame);
    const wxString dataFolder = program.context().Settings().MyPanlarkRecipes;
    const wxString startBox = program.boxPath();
    program.prompt.ExpectOpenFile(damaged)
        .ExpectMessage(Answer::No, "damaged")
        .ExpectOpenFile(std::nullopt)
        .ExpectMessage(Answer::Ok, "Please verify the location of your 'My Panlark Recipes' folder")
        .ExpectFolder(downloads)
        .ExpectMessage(Answer::No, "The folder " + downloads + " does not hold Panlark's data")
        .ExpectMessage(Answer::Ok, "Your 'My Panlark Recipes' folder stays " + dataFolder);
    panlark::test::SendCommand(*program.frame, cmd::BrowseRecipeBox);
    program.prompt.VerifyAllMet();
    EXPECT_EQ(program.context().Settings().MyPanlarkRecipes, dataFolder);
    EXPECT_TRUE(panlark::SamePath(program.boxPath(), startBox));

    // The next start finds its data where it was.
    program.Close();
    program.Start();
    ASSERT_TRUE(program.frame);
    EXPECT_EQ(program.context().Settings().MyPanlarkRecipes, dataFolder);
    EXPECT_TRUE(program.context().Support().IsOpen());
    EXPECT_EQ(program.prompt.AllShown().size(), 7u) << "nothing more was asked or told";
}

// In a list of two boxes' recipes (a search of every box), a title typed for the recipe shown renames
// its row only: recipe 13 of the other box keeps its title. A cuisine typed with rows of both boxes
// selected goes to the selected recipes of the box it is stored in. Rows used to be found by id alone.
TEST(ScreenAndStore, AListOfTwoBoxesKnowsItsRowsByBoxAndId)
{
    CEditsProgram program;
    ASSERT_TRUE(program.frame);
    CAppContext& context = program.context();
    const wxString first = program.boxPath();
    const wxString folder = panlark::JoinPath(context.Settings().GetRecipeBoxFolder(), "Second");
    ASSERT_TRUE(wxFileName::Mkdir(panlark::JoinPath(folder, "Pictures"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    const wxString second = panlark::JoinPath(folder, "Second.crb");
    ASSERT_TRUE(panlark::CreateRecipeBoxFile(second));
    {
        CRecipeDB other;
        other.SetDatabasePath(second);
        ASSERT_TRUE(other.Open(other.GetConnectionString()));
        for (int i = 1; i <= 40; ++i)
            ASSERT_EQ(CEditsProgram::AddRecipe(other, wxString::Format("Bread %d", i), {"flour"}), i);
    }
    const int apple = program.AddRecipe("Apple Crumble", {"apples"});
    const int plum = program.AddRecipe("Plum Crumble", {"plums"});
    ASSERT_LT(plum, 40);
    CRecipeBoxCommands(context).RefreshRecipeBoxLists();

    // Every box searched for the instructions' word.
    CModalDialogAnswers dialogs;
    panlark::test::QuickFindEveryBox(*program.frame, dialogs, "bake");
    CDBResultCtrl& list = program.list();
    const auto rowOf = [&list](const wxString& box, int id) { return list.Model().FindRecipe(box, id); };
    ASSERT_GE(rowOf(first, apple), 0);
    ASSERT_GE(rowOf(second, apple), 0);
    ASSERT_NE(rowOf(first, apple), rowOf(second, apple));

    // Apple Crumble shown, Bread of the same id in the other box selected with it.
    program.list().UnselectAll();
    program.list().SelectRow(rowOf(first, apple));
    program.frame->ShowResultRowRecipe(rowOf(first, apple));
    ASSERT_TRUE(panlark::test::ShowOnEditTab(*program.frame, apple));
    program.list().SelectRow(rowOf(second, plum));
    ASSERT_EQ(program.list().GetSelectedRows().size(), 2u);

    program.TypeInto(program.editPage().GetTitleEdit(), program.editPage().GetTitleEdit(), "Apple Betty");
    program.TypeInto(program.editPage().GetCuisineBox(), program.editPage().GetCuisineBox(), "Welsh");
    program.Click(program.editPage().GetSourceEdit());
    ASSERT_TRUE(WaitFor([&] { return list.GetRow(rowOf(first, apple)).title == "Apple Betty"; }, 5000));
    EXPECT_EQ(list.GetRow(rowOf(second, apple)).title, wxString::Format("Bread %d", apple));
    const auto cuisineOf = [](const wxString& path, int id)
    {
        CRecipeDB box;
        box.SetDatabasePath(path);
        EXPECT_TRUE(box.Open(box.GetConnectionString()));
        return box.GetScalarString("SELECT ifnull(Cuisine, '') FROM Recipes WHERE RecipeID = ?", {id});
    };
    ASSERT_TRUE(WaitFor([&] { return cuisineOf(first, apple) == "Welsh"; }, 5000));
    EXPECT_EQ(cuisineOf(first, plum), "") << "the row selected was the other box's recipe";
    EXPECT_EQ(cuisineOf(second, plum), "");
    EXPECT_EQ(cuisineOf(second, apple), "");
}

namespace
{

// Records every command that reaches the main window; the view commands go on to the window,
// every other one stops here (its dialogs and questions are not the point).
class CCommandRecorder : public wxEvtHandler
{
public:
    explicit CCommandRecorder(CLarderonDlg& frame) : m_frame(frame)
    {
        Bind(wxEVT_MENU,
             [this](wxCommandEvent& event)
             {
                 const int command = panlark::CommandForWxId(event.GetId());
                 commands.push_back(command);
                 if (kViews.count(command))
                     event.Skip();
             });
        m_frame.PushEventHandler(this);
    }
    ~CCommandRecorder() override { m_frame.PopEventHandler(); }
    CCommandRecorder(const CCommandRecorder&) = delete;
    CCommandRecorder& operator=(const CCommandRecorder&) = delete;

    // The view each view command shows.
    inline static const std::map<int, int> kViews = {{cmd::ViewRecipes, 1},
                                                     {cmd::ViewShoppingList, 2},
                                                     {cmd::ViewMealCalendar, 3},
                                                     {cmd::ViewNutrients, 4}};
    std::vector<int> commands;

private:
    CLarderonDlg& m_frame;
};

int Modifiers(const panlark::AcceleratorDef& accel)
{
    return (accel.modifiers & panlark::AccelCtrl ? wxMOD_CONTROL : 0) |
           (accel.modifiers & panlark::AccelAlt ? wxMOD_ALT : 0);
}

} // namespace

// Every key of the command table, pressed from every view reached by its own key, reaches its
// command: the table has every key before any control. A button's mnemonic shown on the page
// ("&Add" of the shopping page) used to take Alt+A, and Alt+N did nothing there either, once the
// control that had the focus was hidden with the view it was in.
TEST(ScreenAndStore, EveryCommandKeyWorksFromEveryView)
{
    CEditsProgram program;
    ASSERT_TRUE(program.frame);
    CLarderonDlg& frame = *program.frame;
    CCommandRecorder recorder(frame);
    const std::map<int, panlark::AcceleratorDef> viewKeys = {
        {1, {panlark::AccelAlt, 'R', cmd::ViewRecipes}},
        {2, {panlark::AccelAlt, 'S', cmd::ViewShoppingList}},
        {3, {panlark::AccelAlt, 'C', cmd::ViewMealCalendar}},
        {4, {panlark::AccelAlt, 'N', cmd::ViewNutrients}},
    };
    const auto press = [&](const panlark::AcceleratorDef& accel)
    {
        recorder.commands.clear();
        program.Key(accel.keyCode, Modifiers(accel));
        WaitFor([&] { return !recorder.commands.empty(); }, 2000);
        return recorder.commands;
    };
    const auto goTo = [&](int view)
    {
        EXPECT_EQ(press(viewKeys.at(view)), std::vector<int>{viewKeys.at(view).command})
            << "to view " << view;
        WaitFor([&] { return frame.GetCurrentView() == view; }, 2000);
        EXPECT_EQ(frame.GetCurrentView(), view);
    };

    for (const int view : {2, 4, 1, 3, 4, 2, 3, 1})
    {
        SCOPED_TRACE(wxString::Format("view %d", view).utf8_string());
        goTo(view);
        for (const panlark::AcceleratorDef& accel : panlark::Accelerators())
        {
            SCOPED_TRACE(
                wxString::Format("key %d, modifiers %d", accel.keyCode, accel.modifiers).utf8_string());
            EXPECT_EQ(press(accel), std::vector<int>{accel.command});
            const auto shows = CCommandRecorder::kViews.find(accel.command);
            if (shows == CCommandRecorder::kViews.end())
            {
                EXPECT_EQ(frame.GetCurrentView(), view);
                continue;
            }
            EXPECT_TRUE(WaitFor([&] { return frame.GetCurrentView() == shows->second; }, 2000));
            goTo(view);
        }
    }
    // Nothing was run but the views: no question, no message.
    EXPECT_TRUE(program.prompt.AllShown().empty());
}

} // namespace screen_and_store_edits_ui_test
