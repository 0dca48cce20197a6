/*
 * Checks the addresses that the program builds from its settings, by comparing them as whole
 * strings. Each test starts from the settings the fixture fills in, changes a field or two and
 * passes them to the address functions. The cases run from the plain site pages through encoded
 * search texts to the local welcome page that stands in for the online one. The last test looks at
 * the small page of HTML shown during a search.
 */
#include "core/exchange/SiteAddresses.h"

#include "core/settings/ApplicationSettings.h"

#include <gtest/gtest.h>

namespace site_addresses_test
{

namespace
{

using namespace panlark;

// GoogleTest builds a new fixture for each test, so a test may change the settings without
// affecting the others.
class SiteAddresses : public testing::Test
{
protected:
    SiteAddresses()
    {
        // The base ends in a slash here, yet the expected addresses have a single slash before the
        // path: the join has to drop one.
        settings.SiteBase = "http://127.0.0.1:8080/";
        // The spaces in this folder name must come out as %20 in the file addresses.
        settings.MyPanlarkRecipes = "/home/cook/My Panlark Recipes";
        settings.RC = 7;
        settings.WOnline = true;
    }

    CApplicationSettings settings;
};

TEST_F(SiteAddresses, EachRequestStartsWithTheSiteBase)
{
    const wxString base = "http://127.0.0.1:8080";
    // Different numbers for the three version parts would reveal a swap. The spaces around "cake"
    // are trimmed before the text is used for both parameters.
    const std::vector<std::pair<wxString, wxString>> cases = {
        {OnlineHomeAddress(settings), "/recipes?rc=7"},
        {NoRecipeAddress(settings), "/recipes?client=PanlarkWin&rc=7"},
        {OnlineRecipeAddress(settings, 4711), "/recipe/4711"},
        {FavoritesAddress(settings), "/account/login?ReturnUrl=favorites"},
        {UpdateCheckAddress(settings, 1, 2, 3), "/utils/checkforupdate?maj=1&min=2&mic=3"},
        {OnlineSearchAddress(settings, "  cake "), "/recipes/search?any_kw=cake&title=cake"},
    };
    for (const auto& [address, request] : cases)
        EXPECT_EQ(address, base + request);

    // A setting that is no site address gives way to the default site.
    settings.SiteBase = "javascript:alert(1)";
    EXPECT_EQ(FavoritesAddress(settings), "http://www.panlark.example/account/login?ReturnUrl=favorites");
}

TEST_F(SiteAddresses, SearchTextsAreOneValueEach)
{
    // The apostrophe doubled for SQL goes as one, and "&" cannot start a parameter of its own.
    EXPECT_EQ(OnlineSearchAddress(settings, "O''Brien pie & chips"),
              "http://127.0.0.1:8080/recipes/search?any_kw=O%27Brien%20pie%20%26%20chips"
              "&title=O%27Brien%20pie%20%26%20chips");
    // The accented letter is two bytes in UTF-8, and each is escaped by itself, as %C3%A8. A bare
    // "#" would end the query, so it goes as %23.
    EXPECT_EQ(OnlineSearchAddress(settings, wxString::FromUTF8("cr\xC3\xA8me #1")),
              "http://127.0.0.1:8080/recipes/search?any_kw=cr%C3%A8me%20%231&title=cr%C3%A8me%20%231");
}

TEST_F(SiteAddresses, AdvancedSearchSendsOnlyTheFieldsSet)
{
    CAdvancedSearch search;
    EXPECT_EQ(AdvancedSearchAddress(settings, search), "http://127.0.0.1:8080/Private/search.aspx?Q=true");

    search.tc = "Pie";
    // A text of spaces counts as not set: the expected address has no ts.
    search.ts = "  ";
    // Parameters are numbered by position, counting from 1, and empty entries keep their number.
    // "Low Fat" at index 2 therefore becomes c3, and in the next list "apple" at index 1 becomes
    // i2.
    search.categories = {"Dessert", "", "Low Fat"};
    search.ingredients = {"", "apple", "", "", "rock''s salt"};
    search.primaryIngredient = "Fruit";
    search.cuisine = "French";
    search.taste = 4.5;
    search.effort = 2.25;
    // A negative rating is left out, while the other two are written with three decimals, 2.25 as
    // 2.250.
    search.appearance = -1.0;
    EXPECT_EQ(AdvancedSearchAddress(settings, search),
              "http://127.0.0.1:8080/Private/search.aspx?Q=true&tc=Pie&c1=Dessert&c3=Low%20Fat&i2=apple"
              "&i5=rock%27s%20salt&pi=Fruit&cu=French&ta=4.500&ef=2.250");
}

TEST_F(SiteAddresses, WithoutTheOnlineWelcomeTheLocalPageShows)
{
    settings.WOnline = false;
    const wxString welcome = "file:///home/cook/My%20Panlark%20Recipes/Data/htm/welcomeb3.htm";
    EXPECT_EQ(LocalWelcomeAddress(settings), welcome);
    EXPECT_EQ(OnlineHomeAddress(settings), welcome);
    EXPECT_EQ(NoRecipeAddress(settings), welcome);

    // The built-in site (or any ".example" host) can never load: its welcome page is the local one.
    settings.WOnline = true;
    // The second site shows that neither letter case, nor a port, nor a closing slash hides the
    // host's ending.
    for (const char* site : {"http://www.panlark.example", "https://Kitchen.EXAMPLE:8443/"})
    {
        settings.SiteBase = site;
        EXPECT_EQ(OnlineHomeAddress(settings), welcome) << site;
        EXPECT_EQ(NoRecipeAddress(settings), welcome) << site;
    }
    // Here "example" is not the last part of the host name, so the online page is used again.
    settings.SiteBase = "http://example.net";
    EXPECT_EQ(OnlineHomeAddress(settings), "http://example.net/recipes?rc=7");
}

TEST_F(SiteAddresses, TheSearchingPageShowsThePictureOfTheDataFolder)
{
    const wxString page = SearchingPage("/home/cook/My Panlark Recipes/Data", false);
    EXPECT_EQ(page, "<HTML><BODY><CENTER><BR><BR><BR><H3>s e a r c h i n g</H3><BR><BR>"
                    "<IMG SRC='file:///home/cook/My%20Panlark%20Recipes/Data/panlarkthumb.gif'><BR>"
                    "<BR>one moment please...<BR></CENTER></BODY></HTML>");
    EXPECT_TRUE(SearchingPage("/data", true).Contains("<H4>s e a r c h i n g</H4>"));
}

} // namespace

} // namespace site_addresses_test
