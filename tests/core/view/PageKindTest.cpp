#include "core/view/WebPageRules.h"

#include <gtest/gtest.h>

namespace page_kind_test
{

namespace
{

TEST(PageKind, TheMarksOfThePageSourceDecideInAnyLetterCase)
{
    struct Case
    {
        const char* source;
        int kind;
    };
    const Case cases[] = {
        {"", -1}, // a source that could not be read
        {"<html><body>Welcome</body></html>", -1},
        {"<html><body>Pie</body></html>\n<!--@ZVLOCAL-->", 1},
        {"<!--@zvlocal-->", 1},
        {"<p><!--@ZVBEGIN--<RECIPE>...</RECIPE>@ZVEND--></p>", 2},
        {"<p><!--@zvbegin--<recipe/>@zvend--></p>", 2}, // a site page with the mark in lower case
        {"<!--@ZVLOCAL--><!--@ZVBEGIN--x@ZVEND-->", 2}, // importable wins
        {"<!-- @ZVLOCAL -->", -1},
        {"ZVBEGIN and ZVLOCAL in the text", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(panlark::PageKindOfSource(c.source), c.kind) << c.source;
}

TEST(PageKind, TheWelcomePageLiesInTheDataFolder)
{
    EXPECT_EQ(panlark::WelcomePagePath("/home/cook/My Panlark Recipes/Data"),
              "/home/cook/My Panlark Recipes/Data/htm/welcomeb3.htm");
}

} // namespace

} // namespace page_kind_test
