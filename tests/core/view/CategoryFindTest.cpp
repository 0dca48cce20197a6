/*
 * Checks the search by chosen category keywords: keywords are gathered with Add, then FindAllQuery
 * or FindAnyQuery turns them into a query that the fixture runs for its recipe titles. Both give
 * no query while nothing is chosen, and the former also refuses more than five keywords with a
 * message. The chosen keywords persist between queries, so a test that starts another search calls
 * Clear first.
 */
#include "core/view/CategoryFind.h"

#include "core/view/SearchPagesFixture.h"

namespace category_find_test
{

using panlark::CCategoryFind;
using Kind = panlark::test::CScriptedPrompt::Kind;

namespace
{

class CategoryFind : public panlark::test::CSearchPagesTest
{
protected:
    void Choose(std::initializer_list<const char*> keywords)
    {
        for (const char* keyword : keywords)
            EXPECT_TRUE(find.Add(keyword)) << keyword;
    }
    // The "(none)" entry keeps a search that gave no query apart from one that ran and found
    // nothing.
    std::vector<wxString> FindAll()
    {
        const auto query = find.FindAllQuery();
        return query ? Titles(*query) : std::vector<wxString>{"(none)"};
    }

    CCategoryFind find{context};
};

TEST_F(CategoryFind, FindAllListsRecipesCarryingEveryKeywordMarkedFirst)
{
    // Tags are matched as whole names, letter case ignored: "Dessert" is not "Desserts".
    Choose({"Dessert"});
    // Apple Pie comes last although the rest is alphabetical, because marked recipes go first and
    // each group is sorted by itself.
    EXPECT_EQ(FindAll(), (std::vector<wxString>{"Fruit Salad", "Melon Cup", "Torte", "Apple Pie"}));
    find.Clear();
    Choose({"DESSERT"});
    EXPECT_EQ(FindAll(), (std::vector<wxString>{"Fruit Salad", "Melon Cup", "Torte", "Apple Pie"}));
    find.Clear();
    Choose({"Desserts"});
    EXPECT_EQ(FindAll(), (std::vector<wxString>{"Brownies"}));

    // Five keywords, the custom tag among them: Melon Cup lacks only "My Party".
    find.Clear();
    Choose({"Salads", "My Party", "Low Fat", "dessert", "Low Cal"});
    EXPECT_EQ(FindAll(), (std::vector<wxString>{"Fruit Salad"}));
    EXPECT_TRUE(prompt.AllShown().empty());
}

TEST_F(CategoryFind, SixKeywordsAreRefusedWithTheMessage)
{
    // Add takes the sixth keyword without complaint; the limit is applied only when the query is
    // asked for.
    Choose({"Salads", "My Party", "Low Fat", "Dessert", "Low Cal", "Baking"});
    prompt.ExpectMessage(CUserPrompt::Answer::Ok, CCategoryFind::kTooMany);
    EXPECT_FALSE(find.FindAllQuery());
    EXPECT_EQ(prompt.Texts(Kind::Message), (std::vector<wxString>{CCategoryFind::kTooMany}));
    // Find Any has no such limit.
    EXPECT_TRUE(find.FindAnyQuery());
}

TEST_F(CategoryFind, FindAnyListsARecipeOncePerKeywordItCarries)
{
    Choose({"Low Fat", "My Party"});
    const auto query = find.FindAnyQuery();
    ASSERT_TRUE(query);
    std::vector<wxString> titles = Titles(*query);
    // Sorted here because this test checks which titles come and how often, not their order. Chili
    // and Fruit Salad carry both keywords and come twice, so four recipes make six rows, and
    // CountText is given the rows.
    std::ranges::sort(titles);
    EXPECT_EQ(titles, (std::vector<wxString>{"Brownies", "Chili", "Chili", "Fruit Salad", "Fruit Salad",
                                             "Melon Cup"}));
    EXPECT_EQ(CCategoryFind::CountText(static_cast<int>(titles.size())), "6 recipes");

    find.Clear();
    Choose({"main dish"});
    EXPECT_EQ(Titles(*find.FindAnyQuery()), (std::vector<wxString>{"Chili"}));
    EXPECT_EQ(CCategoryFind::CountText(1), "1 recipe");
}

TEST_F(CategoryFind, ChosenKeywordsAreUniqueInAnyCaseAndKeptInOrder)
{
    EXPECT_FALSE(find.FindAllQuery());
    EXPECT_FALSE(find.FindAnyQuery());
    Choose({"Low Fat", "dessert", "@Favorite"});
    EXPECT_FALSE(find.Add("LOW FAT"));
    EXPECT_FALSE(find.Add("Dessert"));
    EXPECT_FALSE(find.Add(""));
    // The order is alphabetical with case ignored, not the order of choosing; by character code
    // "Low Fat" would stand before "dessert".
    EXPECT_EQ(find.Chosen(), (std::vector<wxString>{"@Favorite", "dessert", "Low Fat"}));
}

TEST_F(CategoryFind, KeywordListIsCopiedOnce)
{
    context.Lists().m_cboKeywords = {{"Dessert", 4, 0, {}}, {"My Party", 0, 0, {}}};
    const auto first = find.TakeKeywords();
    ASSERT_TRUE(first);
    ASSERT_EQ(first->size(), 2u);
    EXPECT_EQ((*first)[1].text, "My Party");
    // The first call took a copy, so a keyword added later does not reach the page and a second
    // call gives nothing.
    context.Lists().m_cboKeywords.push_back({"Salads", 7, 0, {}});
    EXPECT_FALSE(find.TakeKeywords());
}

} // namespace

} // namespace category_find_test
