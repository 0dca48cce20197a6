#include "core/controls/BrowserRules.h"

#include "core/files/FileUtils.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/filesys.h>

namespace app_links_test
{

using panlark::test::CTempDir;

namespace
{

// Records what the links ask of the main window, one line per call.
class CLinkRecorder : public panlark::IApplicationLinkTarget
{
public:
    void FindByColumnLike(const wxString& column, const wxString& pattern) override
    {
        calls.push_back("Like " + column + " " + pattern);
    }
    void FindByColumnEquals(const wxString& column, const wxString& value) override
    {
        calls.push_back("Equals " + column + " " + value);
    }
    void OpenCategoryEditor() override { calls.push_back("OpenCategoryEditor"); }
    void OpenRatingDialog() override { calls.push_back("OpenRatingDialog"); }
    void ShowRecipeTab(int tab) override { calls.push_back(wxString::Format("ShowRecipeTab %d", tab)); }

    std::vector<wxString> calls;
};

wxString FileAddress(const wxString& path)
{
    return wxFileSystem::FileNameToURL(wxFileName(path));
}

TEST(AppLinks, EachLinkOfTheTableRunsItsSearchOrDialog)
{
    struct Case
    {
        const wchar_t* url; // as the browser reports the click
        std::vector<wxString> calls;
    };
    const Case cases[] = {
        {L"app:FindRecipe(42)", {"Equals RecipeID 42", "ShowRecipeTab 1"}},
        // The prefix and the name in any letter case; the value keeps its own.
        {L"APP:findcuisine(Mexican)", {"Like Cuisine Mexican"}},
        {L"app:FindCuisine(Thai%20%28North%29)", {"Like Cuisine Thai (North)"}},
        {L"app:FindPrimaryIngredient(Ham%20%26%20%22Eggs%22)", {"Like PrimaryIngredient Ham & \"Eggs\""}},
        {L"app:FindKeyword('Low%20Fat')", {"Like AllCategoriesText %%Low Fat%%"}},
        // The browser may encode the apostrophes as well; UTF-8 values come through whole.
        {L"app:FindKeyword(%27Low%20Fat%27)", {"Like AllCategoriesText %%Low Fat%%"}},
        {L"app:FindKeyword('Cr%C3%A8me%20br%C3%BBl%C3%A9e')", {L"Like AllCategoriesText %%Crème brûlée%%"}},
        {L"app:EditKeywords()", {"OpenCategoryEditor"}},
        {L"app:RateRecipe()", {"OpenRatingDialog"}},
        // A link without its closing parenthesis loses its last character all the same.
        {L"app:FindCuisine(Mexican", {"Like Cuisine Mexica"}},
        {L"app:FindRecipe(42", {"Equals RecipeID 4", "ShowRecipeTab 1"}},
        // A value that holds another link's name is still the value of the first.
        {L"app:FindKeyword('FindRecipe(1')", {"Like AllCategoriesText %%FindRecipe(1%%"}},
        // A value's own wildcards are matched as text.
        {L"app:FindKeyword('50%25_off')", {"Like AllCategoriesText %%50\\%\\_off%%"}},
        {L"app:FindCuisine(%25)", {"Like Cuisine \\%"}},
    };
    for (const Case& c : cases)
    {
        CLinkRecorder target;
        const std::optional<wxString> link = panlark::ApplicationLinkText(c.url);
        ASSERT_TRUE(link) << c.url;
        EXPECT_TRUE(panlark::RunApplicationLink(*link, target)) << c.url;
        EXPECT_EQ(target.calls, c.calls) << c.url;
    }
}

TEST(AppLinks, LinksThatAreNoneOfTheTableOrCarryABadValueDoNothing)
{
    const wchar_t* const refused[] = {
        L"FindRecipe(42%20OR%201=1)", // a recipe number is digits alone
        L"FindRecipe(-1)",
        L"FindRecipe()",
        L"FindRecipe(1e3)",
        L"FindRecipe(%34%32)x", // the last character is cut, the rest must still be digits: "42)"
        L"FindRecipe(12345678901)",
        L"FindCuisine(%FF%FE)", // not UTF-8
        L"Unknown(1)",
        L"xFindRecipe(1)", // the name must come first
        L"",
    };
    for (const wchar_t* link : refused)
    {
        CLinkRecorder target;
        EXPECT_FALSE(panlark::RunApplicationLink(link, target)) << link;
        EXPECT_TRUE(target.calls.empty()) << link;
    }
    EXPECT_FALSE(panlark::ApplicationLinkText("apple:FindRecipe(1)"));
    EXPECT_FALSE(panlark::ApplicationLinkText("http://site.example/app:FindRecipe(1)"));
}

TEST(AppLinks, OnlyPagesThatTheProgramWroteMayRunLinks)
{
    CTempDir temp;
    const wxString folder = temp.File("private");
    ASSERT_TRUE(wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    const std::vector<wxString> folders = {folder};
    const wxString page = panlark::JoinPath(folder, "plk1.htm");

    EXPECT_TRUE(panlark::IsProgramPageAddress(FileAddress(page), folders));
    EXPECT_TRUE(panlark::IsProgramPageAddress(FileAddress(page) + "#ingredients", folders));
    EXPECT_TRUE(
        panlark::IsProgramPageAddress(FileAddress(panlark::JoinPath(folder, "my page.htm")), folders));

    const wxString remote[] = {
        "http://www.panlark.example/recipe/42",
        "https://evil.example/plk1.htm",
        "about:blank",
        FileAddress(temp.File("elsewhere.htm")),
        FileAddress(temp.File("private2/plk1.htm")),        // a folder whose name only begins alike
        "file://" + folder + "/../elsewhere.htm",           // climbing out of the folder
        "file://" + folder + "/%2E%2E/elsewhere.htm",       // the same, encoded
        FileAddress(folder),                                // the folder itself
        "data:text/html,<a href='app:FindRecipe(1)'>x</a>", // a page made up by a page
    };
    for (const wxString& url : remote)
        EXPECT_FALSE(panlark::IsProgramPageAddress(url, folders)) << url;
    EXPECT_FALSE(panlark::IsProgramPageAddress(FileAddress(page), {}));
}

TEST(AppLinks, TheBrowserOpensWebPagesAndTheProgramsOwnPagesOnly)
{
    CTempDir temp;
    const std::vector<wxString> folders = {temp.PathText()};
    const wxString allowed[] = {
        "http://www.panlark.example/recipes",
        "HTTPS://example.org/a?b=c",
        "about:blank",
        FileAddress(temp.File("htm/welcomeb3.htm")),
    };
    for (const wxString& url : allowed)
        EXPECT_TRUE(panlark::IsAllowedAddress(url, folders)) << url;
    const wxString refused[] = {
        "ftp://example.org/file",
        "javascript:alert(1)",
        "data:text/html,<b>x</b>",
        "mailto:cook@example.org",
        "file:///etc/passwd",
        "http:",
        "http://",
        "app:FindRecipe(1)",
        "www.example.org",
    };
    for (const wxString& url : refused)
        EXPECT_FALSE(panlark::IsAllowedAddress(url, folders)) << url;

    // What the user types: a bare address is a web address, a scheme stays as typed.
    EXPECT_EQ(panlark::TypedAddress("  www.example.org/pie  "), "http://www.example.org/pie");
    EXPECT_EQ(panlark::TypedAddress("localhost:8080/x"), "http://localhost:8080/x");
    EXPECT_EQ(panlark::TypedAddress("https://example.org"), "https://example.org");
    EXPECT_EQ(panlark::TypedAddress("javascript:alert(1)"), "javascript:alert(1)");
    EXPECT_EQ(panlark::TypedAddress("   "), "");
}

// The user who gave an address the browser refuses is told why: a file by its path.
TEST(AppLinks, ARefusedAddressIsExplained)
{
    const std::pair<wxString, wxString> cases[] = {
        {"file:///home/cook/My%20Panlark%20Recipes/Publish/recipe_index.htm#top",
         "The web view does not open files of this computer, such as\n/home/cook/My Panlark "
         "Recipes/Publish/recipe_index.htm\n\nThe web view shows web pages, whose addresses begin with "
         "http:// or https://, and Panlark's own pages.  To look at the file, open it in your web browser."},
        {"ftp://example.org/file", "The web view does not open ftp://example.org/file\n\nThe web view shows "
                                   "web pages, whose addresses begin with http:// or https://, and Panlark's "
                                   "own pages."},
    };
    for (const auto& [url, text] : cases)
        EXPECT_EQ(panlark::RefusedAddressText(url), text) << url;
}

TEST(AppLinks, TheUserAgentCarriesTheProgramsTokenAndVersion)
{
    const wxString base = "Mozilla/4.0 (compatible; MSIE 8.0; Windows NT 6.1; WOW64; PanlarkWinProDesktop";
    EXPECT_EQ(panlark::BrowserUserAgent(""), base + ")");
    EXPECT_EQ(panlark::BrowserUserAgent("1.9.1"), base + ":1.9.1)");
}

} // namespace

} // namespace app_links_test
