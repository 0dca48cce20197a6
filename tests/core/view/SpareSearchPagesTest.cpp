#include "core/view/SpareSearch.h"

#include "core/view/SearchPagesFixture.h"

namespace spare_search_pages_test
{

namespace
{

using panlark::BrowseQuery;

class SpareSearchPages : public panlark::test::CSearchPagesTest
{
};

TEST_F(SpareSearchPages, BrowseItemsListTheirRecipesAndRootsNothing)
{
    // A root carries no kind: nothing is listed.
    EXPECT_FALSE(BrowseQuery(0, "Cuisine"));
    EXPECT_FALSE(BrowseQuery(3, "Apples"));

    const auto cuisine = BrowseQuery(panlark::kBrowseCuisine, "Jamie's Kitchen");
    ASSERT_TRUE(cuisine);
    EXPECT_EQ(Titles(*cuisine), (std::vector<wxString>{"Fruit Salad", "Apple Water", "Melon Cup"}));
    const auto ingredient = BrowseQuery(panlark::kBrowseMainIngredient, "Apples");
    ASSERT_TRUE(ingredient);
    EXPECT_EQ(Titles(*ingredient), (std::vector<wxString>{"Fruit Salad", "Apple Pie", "Apple Water"}));
}

TEST_F(SpareSearchPages, LeftoverSearchNeedsALineWithTheIngredient)
{
    // One ingredient, the other two left blank: Apple Water mentions apples but has no lines.
    const panlark::CSearchCriteria criteria = panlark::LeftoverCriteria("apple", "", "");
    EXPECT_EQ(Titles(panlark::FindRecipesQuery(criteria, panlark::IsIndexed(scratch.box))),
              (std::vector<wxString>{"Fruit Salad", "Apple Pie"}));
    // Blank words keep every recipe that has a line.
    EXPECT_EQ(Titles(panlark::FindRecipesQuery(panlark::LeftoverCriteria("", "", ""), false)).size(), 6u);
}

TEST_F(SpareSearchPages, CategoryRowsOfABoxWithoutCategoriesAreNone)
{
    panlark::CFillRows rows;
    EXPECT_EQ(panlark::FillCategoryRows(scratch.box, rows), -1);
    EXPECT_TRUE(rows.empty());
}

} // namespace

} // namespace spare_search_pages_test
