/*
 * Checks what the quick find box makes of the text typed, which scope its tick boxes select and
 * what its query finds. The first two tests work on plain values; the last one fills a scratch
 * recipe box and runs the generated SQL with its parameters against it.
 */
#include "core/view/QuickFind.h"

#include "core/recipebox/BoxRows.h"
#include "core/recipebox/BoxTestSupport.h"
#include "core/view/RecipeSearch.h"

#include <gtest/gtest.h>

namespace quick_find_test
{

namespace
{

using namespace panlark;

TEST(QuickFind, LeadingNumbersAreRecipeNumbersOfTheWebSite)
{
    // Only a whole number above 0 at the very start counts. "12.7" gives its whole part, while
    // "1/2 cup" starts with a fraction and gives none.
    const struct
    {
        const char* text;
        std::optional<long> number;
    } cases[] = {
        {"123", 123},
        {"2 eggs", 2},
        {"12.7", 12},
        {"1 1/2 cups", 1},
        {"1/2 cup", std::nullopt},
        {"0", std::nullopt},
        {"", std::nullopt},
        {"eggs 2", std::nullopt},
        {"-5", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuickFindRecipeNumber(c.text), c.number) << c.text;
}

TEST(QuickFind, ScopeBoxesKeepOneTicked)
{
    // Click returns the box that was clicked, whereas SearchScope returns the box that is ticked
    // afterwards. The two differ when the only tick is taken away.
    CFindScopeBoxes boxes(kFindAllBoxes);
    EXPECT_TRUE(boxes.IsTicked(kFindAllBoxes));
    EXPECT_FALSE(boxes.IsTicked(kFindThisBox));

    // Unticking the ticked box ticks "This recipe box"; the scope kept is still the clicked box's.
    EXPECT_EQ(boxes.Click(kFindAllBoxes, false), kFindAllBoxes);
    EXPECT_TRUE(boxes.IsTicked(kFindThisBox));
    EXPECT_FALSE(boxes.IsTicked(kFindAllBoxes));
    EXPECT_EQ(boxes.SearchScope(), kFindThisBox);

    EXPECT_EQ(boxes.Click(kFindWebSite, true), kFindWebSite);
    EXPECT_FALSE(boxes.IsTicked(kFindThisBox));
    EXPECT_EQ(boxes.SearchScope(), kFindWebSite);

    // A scope that matches none of the boxes, such as 7, falls back to this recipe box.
    EXPECT_TRUE(CFindScopeBoxes(7).IsTicked(kFindThisBox));
}

TEST(QuickFind, AWordOnlyInAnIngredientLineFindsItsRecipe)
{
    test::CScratchBox scratch;
    test::AddRecipe(scratch.box, {1, "Winter Stew", "Brown the meat."});
    test::AddRecipe(scratch.box, {2, "Summer Salad", "Toss."});
    test::AddLine(scratch.box, 1, 1, "Parsnips");
    test::AddLine(scratch.box, 2, 2, "Cucumber");
    // The query can be built with or without the index, and both forms must find the same recipe.
    for (bool indexed : {true, false})
    {
        // The words try a singular, another letter case and two letters from the middle of
        // "Parsnips". None occurs in a title or direction, so a hit can only come from the
        // ingredient line.
        for (const char* word : {"parsnip", "PARS", "sn"})
        {
            const RecipeListQuery query = QuickFindQuery(word, indexed);
            EXPECT_EQ(test::Ids(scratch.box, query.sql, query.params), (std::vector<int>{1})) << word;
        }
    }
}

} // namespace

} // namespace quick_find_test
