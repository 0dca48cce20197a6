/*
 * Checks how the fields typed in the find form become search criteria, and how those become a
 * search on the site. CriteriaFromForm gives nothing when the form holds no criterion, so its
 * result must be tested before use. The small rules the form relies on, for adding to a list and
 * for ticking the ratings, are checked on their own.
 */
#include "core/view/FindCriteria.h"

#include "core/exchange/SiteAddresses.h"

#include <gtest/gtest.h>

namespace find_criteria_test
{

namespace
{

using namespace panlark;

TEST(FindCriteria, NothingGivenMeansNoSearch)
{
    CFindForm form;
    form.title = "   ";
    form.taste = "0";
    form.effort = "abc";
    EXPECT_FALSE(CriteriaFromForm(form));

    // Minimums that cancel out are no criterion either.
    form.taste = "2";
    // The ratings are weighed together: 2 and -2 add up to 0, which counts as nothing given.
    form.cost = "-2";
    EXPECT_FALSE(CriteriaFromForm(form));

    form.cost = "0";
    const auto criteria = CriteriaFromForm(form);
    ASSERT_TRUE(criteria);
    EXPECT_DOUBLE_EQ(criteria->minTaste, 2.0);
    EXPECT_DOUBLE_EQ(criteria->minEffort, 0.0); // "abc" as a rating is 0
}

TEST(FindCriteria, FormFillsTheCriteria)
{
    CFindForm form;
    form.contains = true;
    form.title = "pie";
    form.tags = {"Dessert", "Baking"};
    form.ingredients = {"apple", "flour"};
    form.cuisine = "French";
    form.cost = "1 1/2";
    const auto criteria = CriteriaFromForm(form);
    ASSERT_TRUE(criteria);
    EXPECT_FALSE(criteria->beginsWith);
    EXPECT_EQ(criteria->tags, (std::array<wxString, 5>{"Dessert", "Baking", "", "", ""}));
    // Unused ingredient places hold "%", which in SQL's LIKE matches any text, while unused tags
    // stay empty. The site search below wants the unused ingredients empty again.
    EXPECT_EQ(criteria->ingredients, (std::array<wxString, 5>{"apple", "flour", "%", "%", "%"}));
    EXPECT_DOUBLE_EQ(criteria->minCost, 1.5);

    const CAdvancedSearch site = SiteSearchFor(*criteria);
    EXPECT_EQ(site.tc, "pie");
    EXPECT_EQ(site.ts, "");
    EXPECT_EQ(site.categories[1], "Baking");
    EXPECT_EQ(site.ingredients[1], "flour");
    EXPECT_EQ(site.ingredients[2], "");
    EXPECT_DOUBLE_EQ(site.affordability, 1.5);
}

TEST(FindCriteria, ListsTakeFiveEntriesNoneTwiceInAnyCase)
{
    std::vector<wxString> tags = {"Dessert", L"Crème", "Baking", "Quick"};
    EXPECT_FALSE(CanAddToFindList(tags, "DESSERT"));
    EXPECT_FALSE(CanAddToFindList(tags, L"CRÈME"));
    EXPECT_FALSE(CanAddToFindList(tags, ""));
    EXPECT_TRUE(CanAddToFindList(tags, "Easy"));
    // The fifth entry fills the list, so the next is refused for lack of room although its text is
    // new.
    tags.push_back("Easy");
    EXPECT_FALSE(CanAddToFindList(tags, "Sixth"));
}

TEST(FindCriteria, RatingsTickNeedsAMinimumAndNoneBelowZero)
{
    const struct
    {
        const char* taste;
        const char* cost;
        bool ticked;
    } cases[] = {
        {"0", "0", false}, {"abc", "0", false}, {"3", "0", true}, {"3", "-1", false}, {"0", "1/2", true}};
    for (const auto& c : cases)
    {
        CFindForm form;
        form.taste = c.taste;
        form.cost = c.cost;
        form.effort = form.appearance = "0";
        EXPECT_EQ(RatingsGiven(form), c.ticked) << c.taste << " " << c.cost;
    }
}

} // namespace

} // namespace find_criteria_test
