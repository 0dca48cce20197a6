/*
 * Runs the web commands against a recipe box with one recipe and checks what they ask of the rest
 * of the program. The commands reach the box, the settings, the current recipe and the shopping
 * list through one shared context. Pages they open arrive as texts in the recorded hook calls, and
 * messages go to a scripted prompt that needs its expected message set before the command runs.
 * Tests then compare the recorded calls, the shown messages, the database row or the stored
 * values.
 */
#include "core/exchange/WebCommands.h"

#include "core/exchange/ImportFixture.h"
#include "core/settings/RegistryValues.h"
#include "core/view/RecipePageTestSupport.h"
#include "support/TestHttpServer.h"

#include <gtest/gtest.h>

namespace web_commands_test
{

namespace
{

using panlark::CWebCommands;

// A recipe of the open box, posted to the site as recipe 4711, is the current recipe; the site is
// a local address.
class WebCommands : public panlark::test::ImportFixture
{
protected:
    WebCommands()
    {
        context.Settings().SiteBase = "http://127.0.0.1:8099";
        context.Settings().SiteName = "Lark Kitchen";
        // The id is set before saving, so the row in the box and the recipe loaded from it both
        // carry 4711.
        CRecipe recipe = panlark::test::SampleRecipe();
        recipe.UniqueID = 4711;
        EXPECT_EQ(recipe.SaveNew(context.RecipeBox()), 0);
        EXPECT_EQ(CRecipeBoxCommands(context).LoadRecipe(recipe.RecipeID, family, false), 0);
        context.Hooks().ShowRecipe();
        // Drops what the setup itself recorded, so that a test sees only the calls of its own
        // commands.
        hooks.calls.clear();
    }

    // Each call makes a new command object over the same context, so what lasts between two
    // commands lies in the context and not in the object.
    CWebCommands Commands() { return CWebCommands(context); }
    CRecipe& Current() { return context.CurrentRecipe(); }
    // Gathers the pages opened in either way. They are grouped by kind, the program's own view
    // first, and so are not in the order of the calls.
    std::vector<wxString> Pages()
    {
        std::vector<wxString> pages = hooks.CallsStartingWith("NavigateWebView");
        for (const wxString& call : hooks.CallsStartingWith("OpenInUserBrowser"))
            pages.push_back(call);
        return pages;
    }
};

TEST_F(WebCommands, EachCommandOpensItsPage)
{
    const wxString site = "http://127.0.0.1:8099";
    const std::vector<std::pair<std::function<void(CWebCommands&)>, wxString>> cases = {
        {[](CWebCommands& c) { c.OnRecipeArchive(); }, "NavigateWebView+view " + site + "/recipes"},
        {[](CWebCommands& c) { c.OnLeftoverWizard(); }, "NavigateWebView " + site + "/recipes/leftover"},
        {[](CWebCommands& c) { c.OnDownloadMore(); },
         "OpenInUserBrowser " + site + "/utils/downloadrecipeboxes"},
        {[](CWebCommands& c) { c.OnSupportCenter(); }, "OpenInUserBrowser " + site + "/support"},
    };
    for (const auto& [run, page] : cases)
    {
        // Without this the calls of the previous case would still be in the list, and the
        // comparison below expects exactly one entry.
        hooks.calls.clear();
        CWebCommands commands = Commands();
        run(commands);
        EXPECT_EQ(hooks.calls, std::vector<wxString>{page});
    }
    // Finding the recipe shows its address, then opens it in the Recipes view.
    prompt.ExpectMessage(CUserPrompt::Answer::Ok, site + "/recipe/4711");
    hooks.calls.clear();
    Commands().OnFindRecipeOnWebSite();
    EXPECT_EQ(Pages(), std::vector<wxString>{"NavigateWebView+view " + site + "/recipe/4711"});
    prompt.VerifyAllMet();
}

TEST_F(WebCommands, CommandsWithNothingToShowOnlySaySo)
{
    // Only the recipe in memory loses its id. The row keeps 4711, which the count near the end of
    // the test relies on.
    Current().UniqueID = 0;
    const std::vector<std::pair<std::function<void(CWebCommands&)>, wxString>> cases = {
        {[](CWebCommands& c) { c.OnFindRecipeOnWebSite(); },
         "This recipe is not yet posted on Lark Kitchen."},
        {[](CWebCommands& c) { c.OnUnlinkRecipe(); },
         "Recipe is not linked to a shared recipe on Lark Kitchen"},
        {[](CWebCommands& c) { EXPECT_FALSE(c.CanPostGroceryList()); },
         "You do not currently have any items on your Panlark shopping list."},
        {[](CWebCommands& c) { c.OnPublishToWebSite(); },
         "To publish a favorite recipe of yours on Lark Kitchen, simply select the recipe you'd like to "
         "publish, then click the 'Post Recipe' button on the toolbar."},
    };
    for (const auto& [run, text] : cases)
    {
        prompt.ExpectMessage(CUserPrompt::Answer::Ok, text);
        CWebCommands commands = Commands();
        run(commands);
        // The prompt also accepts a part of a message, as the unlink test shows, so the whole text
        // is compared here.
        EXPECT_EQ(prompt.AllShown().back().text, text);
    }
    EXPECT_TRUE(Pages().empty());
    EXPECT_EQ(context.RecipeBox().GetScalarInt("SELECT count(*) FROM Recipes WHERE UniqueID = 4711"), 1);
    prompt.VerifyAllMet();

    // One line on the list is enough to turn the answer from false to true, this time with no
    // message expected.
    context.ShoppingList().AddLine(1, 2.0, "", "lemons", "Produce", "", "Pie", 0, 1, "", 0, "", 0);
    EXPECT_TRUE(Commands().CanPostGroceryList());
}

TEST_F(WebCommands, UnlinkForgetsTheWebIdInTheBoxOnly)
{
    // Sets a colour other than 0, so that the reset done by unlinking can be seen. The result 1 is
    // the number of rows changed.
    ASSERT_EQ(context.RecipeBox().Execute("UPDATE Recipes SET Color = 1"), 1);
    // First round: the user answers Cancel, and both columns must keep their values.
    prompt.ExpectMessage(CUserPrompt::Answer::Cancel, "WARNING:  Do you really want to unlink");
    Commands().OnUnlinkRecipe();
    EXPECT_EQ(context.RecipeBox().GetScalarString("SELECT UniqueID || ',' || Color FROM Recipes"), "4711,1");

    // Second round: the same question, recognised by its end this time, is answered with Ok, and
    // both columns go to 0.
    prompt.ExpectMessage(CUserPrompt::Answer::Ok, "master recipe on Lark Kitchen?");
    Commands().OnUnlinkRecipe();
    EXPECT_EQ(prompt.AllShown().back().caption, "Unlink recipe");
    EXPECT_EQ(context.RecipeBox().GetScalarString("SELECT UniqueID || ',' || Color FROM Recipes"), "0,0");
    // The calls were not cleared between the rounds, so this exact list also proves that the
    // cancelled round refreshed nothing.
    EXPECT_EQ(hooks.calls, (std::vector<wxString>{"ClearResultList", "ShowAllByRecency"}));

    // The recipe in memory still has its web id: its page can still be found.
    EXPECT_EQ(Current().UniqueID, 4711);
    prompt.ExpectMessage(CUserPrompt::Answer::Ok, "/recipe/4711");
    Commands().OnFindRecipeOnWebSite();
    EXPECT_EQ(Pages(), std::vector<wxString>{"NavigateWebView+view http://127.0.0.1:8099/recipe/4711"});
    prompt.VerifyAllMet();
}

TEST_F(WebCommands, TheUpdateCheckStoresItsDateWhenTheSiteIsUnreachable)
{
    // Nothing listens on this port, so the check cannot get an answer from the site.
    context.Settings().SiteBase =
        wxString::Format("http://127.0.0.1:%d", panlark::test::CTestHttpServer::ClosedPort());
    // An old date makes sure that finding today's date below means it was written by this check.
    context.Settings().dtLastChecked = wxDateTime(1, wxDateTime::Jan, 2020);
    Commands().OnCheckForUpdates();

    const std::vector<wxString> pages = Pages();
    // Stops the test here if no page was opened, since the next check reads the first element.
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(pages[0].StartsWith("NavigateWebView+view " + context.Settings().SiteBase +
                                    "/utils/checkforupdate?maj="))
        << pages[0];
    const wxDateTime today = wxDateTime::Today();
    uint32_t year = 0, month = 0, day = 0;
    ASSERT_TRUE(RegReadDword("iLastCheckedYear", year));
    ASSERT_TRUE(RegReadDword("iLastCheckedMonth", month));
    ASSERT_TRUE(RegReadDword("iLastCheckedDay", day));
    // The stored month counts from 1, while wxDateTime::Month starts with January as 0. A stored 3
    // becomes 2, which is March.
    EXPECT_EQ(wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day),
                         static_cast<wxDateTime::Month>(month - 1), static_cast<int>(year)),
              today);
}

TEST_F(WebCommands, TellAFriendWritesAnEncodedMail)
{
    Commands().TellAFriend();
    // The whole body is one parameter value, so the site address in it is escaped too, with ":" as
    // %3A and "/" as %2F. The two spaces between sentences stay two, as %20%20.
    EXPECT_EQ(
        hooks.calls,
        std::vector<wxString>{
            "OpenInUserBrowser mailto:friend@example.com?subject=Recipe%20Organizer&body=I%20found%20a%20"
            "great%20recipe%20organizer%20that%20you%20might%20want%20to%20check%20out.%20%20Giant%20"
            "recipe%20archive%2C%20iPad%2C%20iPhone%20and%20Android%20applications.%20%20Visit%20"
            "http%3A%2F%2F127.0.0.1%3A8099%20to%20post%2C%20search%2C%20and%20swap%20recipes%21"});
}

TEST_F(WebCommands, TheRatingReminderCountsRatedRecipes)
{
    // RC gives the number of uses in the text and RatedRec the number of rated recipes. With none
    // rated the uses are not mentioned, with 1 the word is "recipe", and with 7 it is "recipes".
    context.Settings().RC = 40;
    context.Settings().RatedRec = 0;
    EXPECT_FALSE(Commands().BuildRatingReminder().Contains("uses"));
    context.Settings().RatedRec = 1;
    EXPECT_TRUE(Commands().BuildRatingReminder().Contains("1 recipe in 40 uses"));
    context.Settings().RatedRec = 7;
    EXPECT_TRUE(Commands().BuildRatingReminder().Contains("7 recipes in 40 uses"));
}

} // namespace

} // namespace web_commands_test
