#include "core/app/AppContext.h"
#include "core/recipe/Recipe.h"
#include "core/support/SupportDB.h"
#include "support/EditTabWindow.h"
#include "support/UiTestHelpers.h"
#include "ui/app/LarderonDlg.h"
#include "ui/controls/ComboCompletion.h"
#include "ui/edit/TabRecipeMain.h"
#include "ui/plan/TabShoppingList.h"

#include "TestPaths.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace startup_fills_ui_test
{

using panlark::CFillRows;
using panlark::test::RunEventLoop;
using panlark::test::WaitFor;

namespace
{

std::vector<wxString> Items(CComboCompletion& combo)
{
    std::vector<wxString> items;
    for (unsigned i = 0; i < combo.GetCount(); ++i)
        items.push_back(combo.GetString(i));
    return items;
}

// "" when the box holds the items, else where it first differs. The boxes that sort do so as they
// always did, so the two are compared sorted.
wxString Difference(CComboCompletion& combo, std::vector<wxString> expected)
{
    std::vector<wxString> items = Items(combo);
    std::ranges::sort(items);
    std::ranges::sort(expected);
    for (size_t i = 0; i < std::max(items.size(), expected.size()); ++i)
    {
        const wxString held = i < items.size() ? items[i] : "(none)";
        const wxString wanted = i < expected.size() ? expected[i] : "(none)";
        if (held != wanted)
            return wxString::Format("item %zu is \"%s\", not \"%s\"", i, held, wanted);
    }
    return wxString();
}

std::vector<wxString> Texts(const CFillRows& rows)
{
    std::vector<wxString> texts;
    for (const panlark::CFillRow& row : rows)
        texts.push_back(row.text);
    return texts;
}

// The main window started for a new user, as the program starts it. Start-up leaves the lists of
// the pages it does not show for later; whenever they fill, they hold what they always held.
class StartupFills : public panlark::test::CEditTabWindowTest
{
protected:
    StartupFills()
    {
        frame = new CLarderonDlg(CLarderonDlg::Build::BehindSplash);
        frame->SetProgramPath(PANLARK_BINARY_DIR "/panlark");
        EXPECT_TRUE(frame->OnInitDialog());
        frame->Restore();
        frame->SetSize(1200, 800);
    }

    struct Box
    {
        const char* name;
        CComboCompletion* combo;
        std::vector<wxString> expected;
    };

    // Every list start-up gives a page it does not show, with the items it must hold: the
    // context's lists and the support database's tables, in their order.
    std::vector<Box> Boxes()
    {
        CAppContext& app = frame->GetContext();
        // Table and column names reach the query only as literals.
        CFillRows yieldUnits, cuisines, mainIngredients;
        app.Support().FillComboWithIds("YieldUnits", "YieldUnit", "ID", "YieldUnit", yieldUnits);
        app.Support().FillComboWithIds("Cuisines", "Cuisine", "ID", "Cuisine", cuisines);
        app.Support().FillComboWithIds("PrimaryIngredients", "PrimaryIngredient", "PrimaryIngredientID",
                                       "PrimaryIngredient", mainIngredients);
        CTabRecipeMain& edit = page();
        CTabShoppingList& shopping = *frame->GetShoppingTab();
        return {
            {"measure", edit.GetMeasureBox(), Texts(app.Measures())},
            {"ingredient", edit.GetIngredientBox(), Texts(app.IngredientKeywords())},
            {"preparation", edit.GetPrepNotesBox(), Texts(app.Lists().m_cboPrepNotes)},
            {"yield unit", edit.GetYieldUnitBox(), Texts(yieldUnits)},
            {"cuisine", edit.GetCuisineBox(), Texts(cuisines)},
            {"main ingredient", edit.GetMainIngredientBox(), Texts(mainIngredients)},
            {"shopping item", shopping.GetItemBox(), Texts(app.IngredientKeywords())},
            {"shopping unit", shopping.GetUnitBox(), Texts(app.Measures())},
        };
    }
};

TEST_F(StartupFills, ListsHoldTheirItemsOnceTheProgramIsIdle)
{
    const std::vector<Box> boxes = Boxes();
    ASSERT_GT(boxes[1].expected.size(), 500u) << "the ingredient keywords of the data the program ships";
    for (const Box& box : boxes)
    {
        SCOPED_TRACE(box.name);
        EXPECT_FALSE(box.expected.empty());
        EXPECT_TRUE(WaitFor([&box] { return box.combo->GetCount() == box.expected.size(); }, 10000));
        EXPECT_EQ(Difference(*box.combo, box.expected), "");
    }
}

TEST_F(StartupFills, ABoxTheUserReachesHoldsEveryItemAtOnce)
{
    CRecipe recipe;
    recipe.Title = "Pie";
    recipe.Instructions = "Bake.";
    ASSERT_EQ(recipe.SaveNew(box()), 0);
    // The View tab's first page has loaded (one that begins to load shows that tab).
    ASSERT_TRUE(panlark::test::WaitForStartupPages(*frame));
    ASSERT_TRUE(panlark::test::ShowOnEditTab(*frame, recipe.RecipeID));

    // Typed into before an idle turn could fill it (its items given anew): the first key fills the
    // list, and the completion offers the first keyword that begins with what was typed.
    const std::vector<Box> boxes = Boxes();
    const Box& ingredient = boxes[1];
    ingredient.combo->SetItemsLater(frame->GetContext().IngredientKeywords());
    TypeInto(ingredient.combo, ingredient.combo, "flo");
    wxString first;
    for (const wxString& item : Items(*ingredient.combo))
        if (item.Lower().StartsWith("flo"))
        {
            first = item;
            break;
        }
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first, "flo");
    EXPECT_TRUE(WaitFor([&] { return ingredient.combo->GetValue() == first; }, 3000))
        << ingredient.combo->GetValue().ToStdString();
    EXPECT_EQ(Difference(*ingredient.combo, ingredient.expected), "");

    // Reached with the pointer: the list is whole before it drops down.
    const Box& measure = boxes[0];
    measure.combo->SetItemsLater(frame->GetContext().Measures());
    Click(measure.combo);
    EXPECT_EQ(Difference(*measure.combo, measure.expected), "");
}

} // namespace

} // namespace startup_fills_ui_test
