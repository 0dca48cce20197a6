/*
 * Tests search pages against three recipes added to the open box. The fixture saves the recipes,
 * lists the box by title and makes a hidden frame to hold the page under test. Three of the tests
 * then work a page or the wizard and read the outcome from the main window's result list, which
 * keeps one search's rows until another replaces them. The other two look at the controls
 * themselves: a category column without rows, and an editor that completes ingredient words as
 * they are typed.
 */
#include "core/app/AppContext.h"
#include "core/recipe/Recipe.h"
#include "core/view/CategoryFind.h"
#include "support/NewUserProgram.h"
#include "support/SimulatedUser.h"
#include "support/UiTestHelpers.h"
#include "ui/app/LarderonDlg.h"
#include "ui/controls/AutocomplectionCtrl.h"
#include "ui/view/BrowseTabPage.h"
#include "ui/view/DBResultCtrl.h"
#include "ui/view/FindTabPage.h"
#include "ui/view/IngredientWizardDlg.h"
#include "ui/view/RecipeSearchTab.h"
#include "ui/view/RecipeTabMainNew.h"
#include "ui/view/ResultsTabPage.h"
#include "ui/view/TabCategoryFind.h"

#include "TestPaths.h"
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>
#include <wx/vlbox.h>

namespace spare_search_pages_ui_test
{

using panlark::test::CModalDialogAnswers;
using panlark::test::RunEventLoop;

namespace
{

// The program started for a new user, with recipes of its own in the open box listed by title,
// and a hidden frame of the test's that holds the page under test.
class SpareSearchPages : public panlark::test::CNewUserProgramTest
{
protected:
    SpareSearchPages()
    {
        // A constructor cannot use the ASSERT macros, so it just returns and leaves host null;
        // each test asserts frame first and stops before touching host.
        if (!frame)
            return;
        // The tags overlap on purpose: Fruit Salad has both My Party and Picnic, Chili only My
        // Party, and Apple Water neither.
        AddRecipe("Fruit Salad", "Jamie's Kitchen", "|Dessert|My Party|Picnic", {"Greengage", "Melon"});
        AddRecipe("Apple Water", "Jamie's Kitchen", "|Drinks", {});
        AddRecipe("Chili", "Tex-Mex", "|Main Dish|My Party", {"Beans"});
        // Listed after the recipes are saved, so the tests start with them in the result list.
        frame->GetResultsTabPage()->ShowAllByTitle();
        // As a child of the main window the frame is destroyed along with it, and the pages made
        // with new on it go the same way.
        host = new wxFrame(frame, wxID_ANY, "pages", wxDefaultPosition, wxSize(500, 400));
    }
    CAppContext& context() const { return frame->GetContext(); }
    CDBResultCtrl& list() const { return *frame->GetResultsTabPage()->GetList(); }

    void AddRecipe(const wxString& title, const wxString& cuisine, const wxString& tags,
                   const std::vector<wxString>& lines)
    {
        CRecipe recipe;
        recipe.Title = title;
        recipe.Cuisine = cuisine;
        for (const wxString& line : lines)
            recipe.Ingredients.AddLine(false, "", "c", line, "", 1.0, 0, 0.0, -1, false);
        CRecipeDB& box = context().RecipeBox();
        EXPECT_EQ(recipe.SaveNew(box), 0);
        // The save has to come first, because the update finds the row by the recipe's new ID. The
        // tags are written directly as one text with a bar before each name, and exactly one row
        // must change.
        EXPECT_EQ(box.Execute("UPDATE Recipes SET AllCategoriesText = ? WHERE RecipeID = ?",
                              {tags, recipe.RecipeID}),
                  1);
    }
    // Titles come in row order, so comparing them checks the sorting as well as the content.
    std::vector<wxString> Titles() const
    {
        std::vector<wxString> titles;
        for (int row = 0; row < list().RowCount(); ++row)
            titles.push_back(list().Model().GetTitle(row));
        return titles;
    }
    // Sends the button's event to it directly, then runs the event loop briefly so that work the
    // handler left pending is done before the checks.
    static void Click(wxButton* button)
    {
        wxCommandEvent event(wxEVT_BUTTON, button->GetId());
        event.SetEventObject(button);
        button->ProcessWindowEvent(event);
        RunEventLoop(50);
    }

    wxFrame* host = nullptr;
};

} // namespace

TEST_F(SpareSearchPages, TitleAndBrowsePagesListTheirRecipes)
{
    ASSERT_TRUE(frame);
    // Kept to show that a search for blanks leaves the list as it was.
    const std::vector<wxString> all = Titles();
    auto* find = new CFindTabPage(host, *frame);
    find->GetTitleEdit()->ChangeValue("   ");
    Click(find->GetFindButton());
    EXPECT_EQ(Titles(), all) << "blanks find nothing";
    find->GetContains()->SetValue(true);
    // The outer blanks and the mixed case must both be ignored: taken literally, the text with its
    // trailing blank does not occur in "Apple Water".
    find->GetTitleEdit()->ChangeValue(" aPPLE wAT ");
    Click(find->GetFindButton());
    EXPECT_EQ(Titles(), std::vector<wxString>{"Apple Water"});
    host->Show();
    // Nothing lays out the page in the host, so it is sized by hand for the picture.
    find->SetSize(host->GetClientSize());
    RunEventLoop(100);
    panlark::test::SaveScreenshot(host, PANLARK_BINARY_DIR "/title-find.png");
    host->Hide();

    // The cuisine gets its own row, under the next free ID, before FillTree builds the branches.
    EXPECT_EQ(
        context().Support().Execute("INSERT INTO Cuisines (ID, Cuisine) VALUES (?, ?)",
                                    {context().Support().GetMaxId("Cuisines", "ID") + 1, "Jamie's Kitchen"}),
        1);
    auto* browse = new CBrowseTabPage(host, *frame);
    EXPECT_EQ(browse->FillTree(), 0);
    wxTreeCtrl* tree = browse->GetTree();
    wxTreeItemIdValue cookie;
    // GetNextChild continues from the cookie that GetFirstChild set, so the two calls must stay in
    // this order.
    const wxTreeItemId ingredients = tree->GetFirstChild(tree->GetRootItem(), cookie);
    const wxTreeItemId cuisines = tree->GetNextChild(tree->GetRootItem(), cookie);
    EXPECT_EQ(tree->GetItemText(ingredients), "Main Ingredient");
    ASSERT_EQ(tree->GetItemText(cuisines), "Cuisine");
    tree->SelectItem(cuisines);
    RunEventLoop(50);
    // The rows are still those of the title search above, so selecting the branch itself started
    // no search.
    EXPECT_EQ(Titles(), std::vector<wxString>{"Apple Water"}) << "a root lists nothing";
    wxTreeItemId jamie;
    // If no child matches, jamie stays invalid and the assertion below stops the test before it is
    // selected.
    for (wxTreeItemId item = tree->GetFirstChild(cuisines, cookie); item.IsOk();
         item = tree->GetNextChild(cuisines, cookie))
        if (tree->GetItemText(item) == "Jamie's Kitchen")
            jamie = item;
    ASSERT_TRUE(jamie.IsOk());
    tree->SelectItem(jamie);
    RunEventLoop(50);
    // Fruit Salad was saved first but comes second, so the result is sorted by title.
    EXPECT_EQ(Titles(), (std::vector<wxString>{"Apple Water", "Fruit Salad"}));
    EXPECT_TRUE(prompt.AllShown().empty());
}

TEST_F(SpareSearchPages, LeftoverWizardSearchesTheCurrentBox)
{
    ASSERT_TRUE(frame);
    CIngredientWizardDlg wizard(host, *frame);
    CModalDialogAnswers dialogs;
    dialogs.Expect("Leftover Wizard",
                   [&wizard](wxDialog&)
                   {
                       EXPECT_TRUE(wizard.GetWebSiteOption()->GetValue()) << "the web site at first";
                       // Only the first word is filled in; the others stay blank and must not
                       // exclude the recipe.
                       wizard.GetIngredient(0)->ChangeValue("greengage");
                       wizard.GetRecipeBoxOption()->SetValue(true);
                       panlark::test::SaveScreenshot(&wizard, PANLARK_BINARY_DIR "/leftover-wizard.png");
                       CModalDialogAnswers::Press(wizard, wxID_OK);
                   });
    EXPECT_EQ(wizard.ShowModal(), wxID_OK);
    dialogs.VerifyAllMet();
    // Only the recipe with a line holding the word; the blank words keep recipes with a line.
    EXPECT_EQ(Titles(), std::vector<wxString>{"Fruit Salad"});
}

TEST_F(SpareSearchPages, CategoryFindPageListsTaggedRecipes)
{
    ASSERT_TRUE(frame);
    // Replaces the program's keywords with three known ones, so the counts below do not depend on
    // the data of a new user.
    context().Lists().m_cboKeywords = {{"Main Dish", 3, 0, {}}, {"Picnic", 0, 0, {}}, {"My Party", 0, 0, {}}};
    auto* page = new CTabCategoryFind(host, *frame);
    EXPECT_FALSE(page->GetFindAllButton()->IsEnabled());
    page->OnDropDown();
    ASSERT_EQ(page->GetKeywordBox()->GetCount(), 3u);
    // A fourth keyword is added after the first drop-down; a count still at 3 shows that opening
    // the box again does not refill it.
    context().Lists().m_cboKeywords.push_back({"Salads", 7, 0, {}});
    page->OnDropDown();
    EXPECT_EQ(page->GetKeywordBox()->GetCount(), 3u) << "copied once";

    page->GetKeywordBox()->SetStringSelection("My Party");
    page->OnAdd();
    page->GetKeywordBox()->SetStringSelection("Picnic");
    page->OnAdd();
    EXPECT_TRUE(page->GetFindAllButton()->IsEnabled());
    EXPECT_EQ(page->GetChosenList()->GetCount(), 2u);
    host->Show();
    page->SetSize(host->GetClientSize());
    RunEventLoop(100);
    panlark::test::SaveScreenshot(host, PANLARK_BINARY_DIR "/category-find.png");
    host->Hide();
    // With My Party and Picnic both required, Chili drops out and Fruit Salad remains.
    Click(page->GetFindAllButton());
    EXPECT_EQ(Titles(), std::vector<wxString>{"Fruit Salad"});
    EXPECT_EQ(frame->GetResultsTabPage()->GetCountText(), "1 recipe");
    // Now either category is enough, so the list grows from 1 row to 3, which also covers the
    // plural in the count text.
    Click(page->GetFindAnyButton());
    EXPECT_EQ(list().RowCount(), 3);
    EXPECT_EQ(frame->GetResultsTabPage()->GetCountText(), "3 recipes");

    Click(page->GetClearButton());
    EXPECT_EQ(page->GetChosenList()->GetCount(), 0u);
    EXPECT_FALSE(page->GetFindAnyButton()->IsEnabled());
}

TEST_F(SpareSearchPages, CategoryColumnOfABoxWithoutCategoriesStaysEmpty)
{
    ASSERT_TRUE(frame);
    auto* tabs = new RecipeSearchTab(host, context());
    // This control lives on the stack and so is destroyed at the end of the test, before its
    // parent, and takes itself off the host.
    wxListCtrl report(host, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT);
    // The return value and the item count are both 0, yet the column with its heading is still
    // made.
    EXPECT_EQ(tabs->FillCategoryColumn(report), 0);
    ASSERT_EQ(report.GetColumnCount(), 1);
    wxListItem column;
    report.GetColumn(0, column);
    EXPECT_EQ(column.GetText(), "Item");
    EXPECT_EQ(report.GetColumnWidth(0), 100);
    EXPECT_EQ(report.GetItemCount(), 0);
}

TEST_F(SpareSearchPages, IngredientTextPageCompletes)
{
    ASSERT_TRUE(frame);
    CSupportDB& support = context().Support();
    // The words share "quokka" and part at the seventh letter, so "quokkan" and "quokkab" each fit
    // just one of them. The ID is worked out anew in each pass, as the row before has raised the
    // maximum.
    for (const char* word : {"quokkaberry", "quokkanut"})
        EXPECT_EQ(support.Execute("INSERT INTO IngredientMasterTable (ID, KeywordText) VALUES (?, ?)",
                                  {support.GetMaxId("IngredientMasterTable", "ID") + 1, word}),
                  1);
    auto* page = new CRecipeTabMainNew(host, *frame);
    page->OnInitDialog();
    // Simulated keys reach only a visible window with the focus, so the host is shown and raised
    // before typing.
    host->Show();
    host->Raise();
    page->SetSize(host->GetClientSize());
    RunEventLoop(200);
    CAutocomplectionCtrl* edit = page->GetEdit();
    EXPECT_EQ(edit->GetPosition(), wxPoint(5, 5));
    // A margin of 5 on each side makes the editor 10 smaller than the page in both directions.
    EXPECT_EQ(edit->GetSize(), page->GetClientSize() - wxSize(10, 10));
    EXPECT_TRUE(edit->ContainsWord("quokkanut"));
    EXPECT_EQ(page->GetBackgroundColour(), *wxWHITE);

    edit->SetFocus();
    panlark::test::PointAt(host);
    RunEventLoop(100);
    panlark::test::CSimulatedUser user;
    ASSERT_TRUE(user.TypeKeys(edit, "quokkan"));
    RunEventLoop(200);
    EXPECT_EQ(edit->GetValue(), "quokkanut");
    wxVListBox* candidates = edit->GetCandidateList();
    ASSERT_NE(candidates, nullptr);
    EXPECT_EQ(candidates->GetItemCount(), 1u);
    // Tab accepts the completed word, so the next one is typed behind it and completed by itself:
    // "quokkab" becomes "quokkaberry" while "quokkanut" stays.
    ASSERT_TRUE(user.PressIn(edit, WXK_TAB));
    ASSERT_TRUE(user.TypeKeys(edit, " quokkab"));
    RunEventLoop(200);
    EXPECT_EQ(edit->GetValue(), "quokkanut quokkaberry");
    host->Hide();
}

} // namespace spare_search_pages_ui_test
