#include "core/edit/IngredientGridModel.h"
#include "support/QueryRows.h"
#include "ui/controls/ComboCompletion.h"
#include "ui/edit/RecipesTravelWholeFixture.h"
#include "ui/edit/TabRecipeMain.h"
#include "ui/edit/gxListCtrl.h"

#include <gtest/gtest.h>
#include <wx/textctrl.h>

namespace line_order_ui_test
{

using panlark::CIngredientGridModel;

namespace
{

// A recipe of the open box with a line of 1 c of each name.
int AddRecipe(CRecipeDB& box, const wxString& title, std::initializer_list<const char*> names)
{
    CRecipe recipe;
    recipe.Title = title;
    recipe.ScaleMultiple = 1;
    for (const char* name : names)
        recipe.Ingredients.AddLine(false, "", "c", name, "", 1.0, 0, 0.0, -1, false);
    EXPECT_EQ(recipe.SaveNew(box), 0);
    return recipe.RecipeID;
}

// The names the Edit tab's grid shows, top to bottom.
std::vector<wxString> GridNames(CLarderonDlg& frame)
{
    const gxListCtrl& grid = *frame.GetRecipeEditTab()->GetGrid();
    std::vector<wxString> names;
    for (int row = 0; row < grid.GetNumberRows(); ++row)
        names.push_back(grid.GetCellValue(row, 3));
    return names;
}

// Adds a line through the Edit tab's entry row, as typed there and sent with Enter.
void AddThroughEntryRow(CLarderonDlg& frame, panlark::test::CSimulatedUser& user, const wxString& name)
{
    CTabRecipeMain& page = *frame.GetRecipeEditTab();
    ASSERT_TRUE(user.TypeInto(page.GetQuantityEdit(), page.GetQuantityEdit(), "1"));
    ASSERT_TRUE(user.TypeInto(page.GetMeasureBox(), page.GetMeasureBox(), "c"));
    ASSERT_TRUE(user.TypeInto(page.GetIngredientBox(), page.GetIngredientBox(), name));
    ASSERT_TRUE(user.TypeInto(page.GetPrepNotesBox(), page.GetPrepNotesBox(), "washed"));
    ASSERT_TRUE(user.Press(WXK_RETURN));
}

// The new cook's program, for the order of lines.
class LineOrder : public RecipesTravelWhole
{
};

} // namespace

// Lines added by the grid's Insert and by the entry row come after the recipe's last line, after
// a deletion that left a gap in the orders (as an exchange file may give them too) and after the
// recipe is shown again.
TEST_F(LineOrder, InsertedAndAddedLinesStayLast)
{
    ASSERT_TRUE(frame);
    CRecipeDB& box = context().RecipeBox();
    const int soup = AddRecipe(box, "Soup", {"onion", "carrot", "celery"});
    const int tea = AddRecipe(box, "Tea", {"water"});
    for (const auto& [order, name] : {std::pair<int, const char*>{0, "onion"}, {5, "carrot"}, {9, "celery"}})
        ASSERT_EQ(box.Execute("UPDATE IngredientLines SET LineOrder = ? WHERE RecipeID = ? AND Name = ?",
                              {order, soup, name}),
                  1);
    ASSERT_TRUE(panlark::test::ShowOnEditTab(*frame, soup));
    gxListCtrl& grid = *frame->GetRecipeEditTab()->GetGrid();
    ASSERT_EQ(GridNames(*frame), (std::vector<wxString>{"onion", "carrot", "celery"}));

    // The first line deleted: two lines are left, with the orders 5 and 9.
    ASSERT_TRUE(ClickCell(grid, 0, 0, 12));
    prompt.ExpectMessage(CUserPrompt::Answer::Yes, CIngredientGridModel::kDeleteQuestion);
    ASSERT_TRUE(Press(WXK_DELETE));
    prompt.VerifyAllMet();
    ASSERT_EQ(GridNames(*frame), (std::vector<wxString>{"carrot", "celery"}));

    // Insert: a line typed into the new row.
    prompt.ExpectMessage(CUserPrompt::Answer::Yes, CIngredientGridModel::kAddQuestion);
    prompt.ExpectMessage(CUserPrompt::Answer::Yes, CIngredientGridModel::kNewLineQuestion);
    grid.GetGridWindow()->SetFocus();
    ASSERT_TRUE(Press(WXK_INSERT));
    prompt.VerifyAllMet();
    ASSERT_TRUE(grid.IsCellEditControlShown());
    ASSERT_TRUE(TypeKeys(&grid, "2"));
    ASSERT_TRUE(Press(WXK_TAB));
    ASSERT_TRUE(Press(WXK_TAB));
    ASSERT_TRUE(TypeKeys(&grid, "leek"));
    ASSERT_TRUE(Press(WXK_ESCAPE));
    ASSERT_FALSE(grid.IsCellEditControlShown());

    AddThroughEntryRow(*frame, *this, "rice");
    const std::vector<wxString> added{"carrot", "celery", "leek", "rice"};
    EXPECT_EQ(GridNames(*frame), added);

    // Shown again, from the box: the same order; a line added then comes last too.
    ASSERT_TRUE(panlark::test::ShowOnEditTab(*frame, tea));
    ASSERT_TRUE(panlark::test::ShowOnEditTab(*frame, soup));
    EXPECT_EQ(GridNames(*frame), added);
    AddThroughEntryRow(*frame, *this, "salt");
    ASSERT_TRUE(panlark::test::ShowOnEditTab(*frame, tea));
    ASSERT_TRUE(panlark::test::ShowOnEditTab(*frame, soup));
    EXPECT_EQ(GridNames(*frame), (std::vector<wxString>{"carrot", "celery", "leek", "rice", "salt"}));
    EXPECT_EQ(panlark::test::Rows(box,
                                  "SELECT group_concat(Name, ',') FROM (SELECT Name FROM IngredientLines "
                                  "WHERE RecipeID = ? ORDER BY LineOrder, IngredientLinesID)",
                                  {soup}),
              std::vector<wxString>{"carrot,celery,leek,rice,salt"});
    EXPECT_EQ(prompt.AllShown().size(), 3u) << "nothing asked but the three questions";
}

} // namespace line_order_ui_test
