/*
 * Drives CEditCategoriesModel through deleting and combining checked categories and compares what
 * is left in both databases. The category list lives in the support database, while the open box
 * holds the recipes' tag text and the links, so one operation has to keep three tables in step. A
 * test checks rows by name, queues the prompt answers, and then calls DeleteChecked or
 * CombineChecked; the answers must be queued first because the model asks during the call.
 * Categories, Tags and Links then read the tables back, and the prompt and hook records show what
 * the user was told and whether the recipe was shown again.
 */
#include "core/edit/EditCategoriesModel.h"

#include "core/edit/RecipeEditorFixture.h"
#include "core/edit/ReclassifyChoice.h"

namespace edit_categories_test
{

using panlark::CEditCategoriesModel;
using Answer = CUserPrompt::Answer;
using Kind = panlark::test::CScriptedPrompt::Kind;

namespace
{

// The categories Baking (3), Soups (5), Stews (7) and Comfort (9); in the open box Pie (1, the
// current recipe) is tagged Soups, Quick and Stews, Tart (2) Comfort and soups, Scones (3) with
// names that only begin like them; RecipeCategories links Pie to 5 and 7, Tart to 9 and 5.
class EditCategories : public panlark::test::CRecipeEditorTest
{
protected:
    EditCategories()
    {
        CSupportDB& support = context.Support();
        // Whatever categories the fixture brought are removed, so the ids and counts in the tests
        // are exact.
        EXPECT_EQ(support.Execute("DELETE FROM Categories"), 1);
        EXPECT_EQ(support.Execute("INSERT INTO Categories (CategoryID, CategoryName) VALUES "
                                  "(3, 'Baking'), (5, 'Soups'), (7, 'Stews'), (9, 'Comfort')"),
                  1);
        CRecipeDB& box = context.RecipeBox();
        // Every tag is preceded by a bar. Tart's " soups " has blanks and a small letter, so it is
        // matched only if both are ignored.
        for (const auto& [id, tags] : {std::pair{1, "|Soups|Quick|Stews"}, std::pair{2, "|Comfort| soups "},
                                       std::pair{3, "|Soups of the day|Stews Extra"}})
            EXPECT_EQ(box.Execute("UPDATE Recipes SET AllCategoriesText = ? WHERE RecipeID = ?", {tags, id}),
                      1);
        EXPECT_EQ(
            box.Execute("INSERT INTO RecipeCategories (ID, RecipeID, CategoryID, CategoryName) VALUES "
                        "(1, 1, 5, 'Soups'), (2, 1, 7, 'Stews'), (3, 2, 9, 'Comfort'), (4, 2, 5, 'Soups')"),
            1);
        // The current recipe holds its own copy of the tags in memory, which the model has to
        // bring up to date after a change.
        box.LoadCategories(1, context.CurrentRecipe().Categories);
        // The model member is constructed before this body runs, so it must be filled again to
        // list the categories inserted above.
        EXPECT_EQ(model.Refill(), 4);
    }
    // Ticks the rows with the given texts. SetChecked takes a row position and not a category id:
    // in name order Soups is row 2, though its id is 5. A name that is not listed fails the test
    // and ends this helper.
    void Check(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
        {
            const auto row = std::ranges::find_if(model.Rows(),
                                                  [&](const panlark::CFillRow& r) { return r.text == name; });
            ASSERT_NE(row, model.Rows().end()) << name;
            model.SetChecked(static_cast<int>(row - model.Rows().begin()), true);
        }
    }
    // Each row comes back as one string with its columns joined by bars, such as "3|Baking".
    std::vector<wxString> Categories()
    {
        return panlark::test::Rows(context.Support(),
                                   "SELECT CategoryID, CategoryName FROM Categories ORDER BY CategoryID");
    }
    // One string per recipe in id order, so the first is Pie's.
    std::vector<wxString> Tags()
    {
        return panlark::test::Rows(context.RecipeBox(),
                                   "SELECT AllCategoriesText FROM Recipes ORDER BY RecipeID");
    }
    // A link reads as ID, recipe, category id and category name, so Pie's first one starts as
    // "1|1|5|Soups".
    std::vector<wxString> Links()
    {
        return panlark::test::Rows(
            context.RecipeBox(),
            "SELECT ID, RecipeID, CategoryID, CategoryName FROM RecipeCategories ORDER BY ID");
    }
    // The reclassify dialog's answer.
    std::function<void()> Choose(int id, const wxString& name)
    {
        // The id and name are captured by value because the model runs this function later, inside
        // CombineChecked. The choice travels through the window state, as the function returns
        // nothing.
        return [this, id, name]
        {
            context.WindowState().m_nReclassifyCategoryId = id;
            context.WindowState().m_strReclassifyCategory = name;
        };
    }

    CEditCategoriesModel model{context};
};

} // namespace

// The questions and reports name the categories as the user sees them, one or several, and
// show no statement and no id.
TEST_F(EditCategories, AsksAndReportsInTheUsersWords)
{
    Check({"Soups", "Stews"});
    // Two messages are expected, first the question and then the report.
    prompt.ExpectMessage().ExpectMessage();
    EXPECT_EQ(model.CombineChecked(Choose(9, "Comfort")), 0);
    EXPECT_EQ(prompt.Texts(Kind::Message),
              (std::vector<wxString>{"Combine the 2 checked categories into \"Comfort\"... are you sure?",
                                     "Combined the 2 checked categories into \"Comfort\"."}));
    EXPECT_EQ(prompt.AllShown().at(0).caption, "Combine categories");
    EXPECT_EQ(Categories(), (std::vector<wxString>{"3|Baking", "9|Comfort"}));

    Check({"Baking"});
    prompt.ExpectMessage(Answer::Ok, CEditCategoriesModel::kDeleteQuestion).ExpectMessage(Answer::Ok);
    EXPECT_EQ(model.DeleteChecked(), 0);
    const std::vector<wxString> texts = prompt.Texts(Kind::Message);
    // The prompt keeps its whole history: two texts from the combining and two from the deletion,
    // so the last two are compared.
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(
        std::vector<wxString>(texts.begin() + 2, texts.end()),
        (std::vector<wxString>{CEditCategoriesModel::kDeleteQuestion, "Deleted the checked category."}));
    EXPECT_EQ(Categories(), std::vector<wxString>{"9|Comfort"});
}

TEST_F(EditCategories, ListsTheCategoriesByNameAndClearsCheckmarks)
{
    ASSERT_EQ(model.Rows().size(), 4u);
    EXPECT_EQ(model.Rows()[0].text, "Baking");
    EXPECT_EQ(model.Rows()[3].text, "Stews");
    EXPECT_EQ(model.Rows()[3].id, 7);
    Check({"Soups", "Stews"});
    // Rows are Baking, Comfort, Soups, Stews, which puts Soups at position 2.
    EXPECT_TRUE(model.IsChecked(2));
    model.ClearCheckmarks();
    for (int row = 0; row < 4; ++row)
        EXPECT_FALSE(model.IsChecked(row));
}

TEST_F(EditCategories, DeleteTakesTheNamesOutOfCategoriesLinksAndTags)
{
    Check({"Soups", "Stews"});
    prompt.ExpectMessage(Answer::Ok, CEditCategoriesModel::kDeleteQuestion).ExpectMessage(Answer::Ok);
    EXPECT_EQ(model.DeleteChecked(), 0);

    EXPECT_EQ(prompt.AllShown().at(0).caption, "Delete categories");
    EXPECT_EQ(prompt.Texts(Kind::Message), (std::vector<wxString>{CEditCategoriesModel::kDeleteQuestion,
                                                                  "Deleted the 2 checked categories."}));
    EXPECT_EQ(Categories(), (std::vector<wxString>{"3|Baking", "9|Comfort"}));
    // Three of the four links go, Tart's link to Soups among them; the link to Comfort keeps its
    // id.
    EXPECT_EQ(Links(), (std::vector<wxString>{"3|2|9|Comfort"}));
    // Names compare whole: "Soups of the day" stays; the other tags keep their order.
    EXPECT_EQ(Tags(), (std::vector<wxString>{"|Quick", "|Comfort", "|Soups of the day|Stews Extra"}));
    // The current recipe shows what the box now holds; the list shows the categories left.
    EXPECT_EQ(context.CurrentRecipe().Categories.Names(), (std::vector<wxString>{"Quick"}));
    EXPECT_EQ(hooks.calls, (std::vector<wxString>{"ShowRecipe"}));
    EXPECT_EQ(model.Rows().size(), 2u);
}

// Cancelling and having nothing checked both return 0, as a success does. With nothing checked the
// question is still asked, but no report follows.
TEST_F(EditCategories, DeleteRefusedOrWithNothingCheckedChangesNothing)
{
    Check({"Soups"});
    prompt.ExpectMessage(Answer::Cancel, CEditCategoriesModel::kDeleteQuestion);
    EXPECT_EQ(model.DeleteChecked(), 0);
    model.ClearCheckmarks();
    prompt.ExpectMessage(Answer::Ok, CEditCategoriesModel::kDeleteQuestion);
    EXPECT_EQ(model.DeleteChecked(), 0);
    EXPECT_EQ(Categories().size(), 4u);
    EXPECT_EQ(Links().size(), 4u);
    EXPECT_EQ(Tags().front(), "|Soups|Quick|Stews");
}

TEST_F(EditCategories, CombineIntoAThirdCategoryByItsName)
{
    Check({"Soups", "Stews"});
    // The reclassify dialog gives a keyword's id, which names no category: the name decides.
    prompt.ExpectMessage().ExpectMessage();
    // The typed "comfort" finds the category Comfort with letter case ignored, so its id 9
    // replaces the 42.
    EXPECT_EQ(model.CombineChecked(Choose(42, "comfort")), 0);

    EXPECT_EQ(prompt.Texts(Kind::Message),
              (std::vector<wxString>{"Combine the 2 checked categories into \"comfort\"... are you sure?",
                                     "Combined the 2 checked categories into \"comfort\"."}));
    EXPECT_EQ(Categories(), (std::vector<wxString>{"3|Baking", "9|Comfort"}));
    // Changed links take the master's id and the spelling typed, while link 3 already belonged to
    // the master and keeps "Comfort". Links are not merged: Pie ends with two to category 9,
    // although its tag text names it once.
    EXPECT_EQ(Links(),
              (std::vector<wxString>{"1|1|9|comfort", "2|1|9|comfort", "3|2|9|Comfort", "4|2|9|comfort"}));
    // Each recipe carries the master once, where the first of the names stood.
    EXPECT_EQ(Tags(), (std::vector<wxString>{"|comfort|Quick", "|Comfort", "|Soups of the day|Stews Extra"}));
    EXPECT_EQ(context.CurrentRecipe().Categories.Names(), (std::vector<wxString>{"comfort", "Quick"}));
}

// Comfort is both checked and the target, so it must survive the removal of the checked
// categories. Only Soups disappears, and Stews, which was not checked, stays in Pie's tags.
TEST_F(EditCategories, CombineKeepsTheMasterWhenItIsCheckedToo)
{
    Check({"Soups", "Comfort"});
    prompt.ExpectMessage().ExpectMessage();
    EXPECT_EQ(model.CombineChecked(Choose(9, "Comfort")), 0);
    EXPECT_EQ(Categories(), (std::vector<wxString>{"3|Baking", "7|Stews", "9|Comfort"}));
    EXPECT_EQ(Tags(),
              (std::vector<wxString>{"|Comfort|Quick|Stews", "|Comfort", "|Soups of the day|Stews Extra"}));
}

TEST_F(EditCategories, CombineIntoACustomTagLeavesNoCategoryOfIt)
{
    Check({"Soups", "Stews"});
    prompt.ExpectMessage(Answer::Ok, "Weeknight").ExpectMessage(Answer::Ok, "Weeknight");
    // Id 0 with a name that no category has makes a plain tag. The links stay but carry category
    // id 0, and no row is added to Categories.
    EXPECT_EQ(model.CombineChecked(Choose(0, "Weeknight")), 0);
    EXPECT_EQ(Categories(), (std::vector<wxString>{"3|Baking", "9|Comfort"}));
    EXPECT_EQ(Links(), (std::vector<wxString>{"1|1|0|Weeknight", "2|1|0|Weeknight", "3|2|9|Comfort",
                                              "4|2|0|Weeknight"}));
    // The new tag takes the place of the name it replaces: first in Pie, second in Tart after
    // Comfort.
    EXPECT_EQ(Tags(), (std::vector<wxString>{"|Weeknight|Quick", "|Comfort|Weeknight",
                                             "|Soups of the day|Stews Extra"}));
}

TEST_F(EditCategories, CombineCancelledChangesNothing)
{
    Check({"Soups", "Stews"});
    // An id of -1 is the reclassify dialog cancelled, and the model then stops before asking its
    // own question.
    EXPECT_EQ(model.CombineChecked(Choose(-1, "")), 0);
    EXPECT_TRUE(prompt.AllShown().empty());
    // Cancelled at the question: nothing either.
    prompt.ExpectMessage(Answer::Cancel, "are you sure?");
    EXPECT_EQ(model.CombineChecked(Choose(9, "Comfort")), 0);
    EXPECT_EQ(Categories().size(), 4u);
    EXPECT_EQ(Links().size(), 4u);
    EXPECT_EQ(Tags().front(), "|Soups|Quick|Stews");
    // No hook was called, so an abandoned combination does not show the recipe again.
    EXPECT_TRUE(hooks.calls.empty());
}

// The box refuses the write, but Categories is in the other database. It must keep all four rows
// too, or the tags and links would name a category that is gone.
TEST_F(EditCategories, TheBoxChangesWholeOrNotAtAll)
{
    Check({"Soups"});
    MakeBoxReadOnly();
    prompt.ExpectMessage(Answer::Ok, CEditCategoriesModel::kDeleteQuestion)
        .ExpectMessage(Answer::Ok, "could not be changed");
    EXPECT_EQ(model.DeleteChecked(), -1);
    EXPECT_EQ(Categories().size(), 4u);
    EXPECT_EQ(Links().size(), 4u);
    EXPECT_EQ(Tags().front(), "|Soups|Quick|Stews");
    // The recipe in memory still has Soups, Quick and Stews, in agreement with the unchanged box.
    EXPECT_EQ(context.CurrentRecipe().Categories.GetCount(), 3);
}

TEST_F(EditCategories, AddKeywordGivesMinusOneForAnyTypedText)
{
    panlark::CMainWindowState& state = context.WindowState();
    // The dialog's list is empty.
    EXPECT_EQ(panlark::TakeTypedKeyword({}, "Anything", state), -1);
    EXPECT_EQ(state.m_nReclassifyCategoryId, -1);
    EXPECT_EQ(state.m_strReclassifyCategory, "Anything");
    // An item of the typed name, letter case aside, gives its id.
    EXPECT_EQ(panlark::TakeTypedKeyword({{"Bread", 10, 0, {}}}, "BREAD", state), 10);
}

} // namespace edit_categories_test
