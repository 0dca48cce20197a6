#include "core/db/DbTransaction.h"
#include "core/recipebox/BoxRows.h"
#include "core/recipebox/SearchIndex.h"
#include "support/NewUserProgram.h"
#include "support/SimulatedUser.h"
#include "support/UiTestHelpers.h"
#include "ui/view/DBResultCtrl.h"
#include "ui/view/ResultsTabPage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace result_list_read_ahead_ui_test
{

namespace
{

using panlark::test::WaitFor;

// A new cook's program whose box holds 100,000 recipes more: far more than a turn of the window
// reads ahead, however fast the machine. Their titles come in no order of their ids, and many are
// the same but for case, so that the list's order rests on its ties as well.
class ResultListReadAhead : public panlark::test::CNewUserProgramTest, protected panlark::test::CSimulatedUser
{
protected:
    static constexpr int kRecipes = 100000;

    ResultListReadAhead() : CNewUserProgramTest(true)
    {
        if (!frame)
            return;
        panlark::test::PointAt(frame);
        CRecipeDB& box = frame->GetContext().RecipeBox();
        CDbTransaction transaction(box);
        // Indexed for searches later, at the box's next opening.
        panlark::CBulkIndexing bulk(box);
        EXPECT_EQ(
            box.Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                        "INSERT INTO Recipes (RecipeID, Title, Color, Marked, TasteRating) "
                        "SELECT 100000 + i, printf('%s %05d', CASE i % 3 WHEN 0 THEN 'stew' WHEN 1 "
                        "THEN 'Stew' ELSE 'Bread' END, i * 7919 % 30011), i % 7, i % 5 = 0, i % 6 FROM n",
                        {kRecipes}),
            1)
            << box.GetLastErrorText();
        EXPECT_TRUE(bulk.Finish(false));
        EXPECT_TRUE(transaction.Commit());
    }

    CDBResultCtrl& list() const { return *frame->GetResultsTabPage()->GetList(); }

    std::vector<int> ListedIds() const
    {
        std::vector<int> ids;
        for (int row = 0; row < list().RowCount(); ++row)
            ids.push_back(list().GetRowRecipeID(row));
        return ids;
    }
};

} // namespace

// The list shows its first screen at once and reads the rest while the window goes on: every
// recipe comes in the box's order, Ctrl+A chooses every row (also those not read when it was
// pressed), and End goes to the last.
TEST_F(ResultListReadAhead, EveryRowOfALargeBoxComesInOrderAndSelectAllAndEndReachThem)
{
    ASSERT_TRUE(frame);
    CRecipeDB& box = frame->GetContext().RecipeBox();
    const std::vector<int> byTitle =
        panlark::test::Ids(box, "SELECT RecipeID FROM Recipes ORDER BY TitleKey, RecipeID");
    ASSERT_GT(byTitle.size(), static_cast<size_t>(kRecipes));
    frame->ClearResultList();
    frame->GetResultsTabPage()->ShowAllByTitle();
    ASSERT_EQ(list().RowCount(), static_cast<int>(byTitle.size()));
    EXPECT_FALSE(list().Model().AllRead()) << "a fill reads the first screen";
    // The toolkit takes every row's height from a row in the middle, as it lays the list out:
    // measured, that row is not read (with every row above it) at once.
    auto* titles =
        static_cast<wxDataViewCustomRenderer*>(list().GetColumn(CDBResultCtrl::TitleColumn)->GetRenderer());
    titles->SetValue(wxVariant(0L));
    const int rowHeight = titles->GetSize().y;
    const int middle = list().RowCount() / 2;
    titles->SetValue(wxVariant(static_cast<long>(middle)));
    EXPECT_EQ(titles->GetSize().y, rowHeight);
    EXPECT_FALSE(list().Model().IsRowRead(middle));

    // A click on the first row gives the list the keyboard; then Edit > Select All, while the
    // rows are being read.
    const wxRect first =
        list().GetItemRect(list().ItemOfRow(0), list().GetColumn(CDBResultCtrl::TitleColumn));
    ASSERT_TRUE(ClickAt(&list(), list().ClientToScreen(wxPoint(first.x + 40, first.y + first.height / 2))));
    ASSERT_TRUE(PressIn(&list(), 'A', wxMOD_CONTROL));
    ASSERT_TRUE(WaitFor([&] { return list().GetSelectedRows().size() == byTitle.size(); }, 10000));
    ASSERT_TRUE(WaitFor([&] { return list().Model().AllRead(); }, 60000));
    // Read ahead, not when asked for here.
    EXPECT_EQ(ListedIds(), byTitle);
    // The rows read since kept the selection; the commands learn every recipe from it.
    std::vector<int> chosen;
    for (const int row : list().GetSelectedRows())
        chosen.push_back(list().GetRowRecipeID(row));
    std::vector<int> every = byTitle;
    std::sort(chosen.begin(), chosen.end());
    std::sort(every.begin(), every.end());
    EXPECT_EQ(chosen, every);

    // End: the last row, the last recipe by title, on screen and the only one chosen.
    ASSERT_TRUE(PressIn(&list(), WXK_END));
    const int last = list().RowCount() - 1;
    ASSERT_TRUE(WaitFor([&] { return list().GetCurrentRow() == last; }, 10000));
    EXPECT_EQ(list().GetSelectedRows(), std::vector<int>{last});
    EXPECT_EQ(list().GetRowRecipeID(last), byTitle.back());
    panlark::test::RunEventLoop(200);
    const wxRect cell =
        list().GetItemRect(list().ItemOfRow(last), list().GetColumn(CDBResultCtrl::TitleColumn));
    EXPECT_FALSE(cell.IsEmpty());
    EXPECT_GE(cell.y, 0);
    EXPECT_LE(cell.GetBottom(), list().GetClientSize().y);
}

} // namespace result_list_read_ahead_ui_test
