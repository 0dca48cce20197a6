/*
 * Checks how the values of the options sheet are loaded from the settings, edited and applied
 * again. A test takes a copy with Opened(), changes it as the user would and passes it to
 * ApplyOptions, then looks at the settings in memory, the settings file on disk, the recorded
 * window hooks, the prompts and the secret store. The fixture gives each test a fresh temporary
 * folder and context, so nothing carries over from one test to the next.
 */
#include "core/view/OptionsValues.h"
#include "core/app/AppContext.h"
#include "core/settings/FakeSecretStore.h"
#include "core/settings/RegistryStore.h"
#include "support/HookRecorder.h"
#include "support/ScriptedPrompt.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <wx/config.h>

#include <memory>

namespace options_values_test
{

using panlark::COptionsValues;
using testing::HasSubstr;
using testing::Not;

namespace
{

// A context whose settings go to a file of their own and whose password goes to a secret store
// in memory; the window's hooks are recorded.
class OptionsValues : public testing::Test
{
protected:
    // Members are built in the order of their declaration, so temp must stay above store, and
    // store above scope, for these initializers to use finished objects.
    OptionsValues() : store(panlark::OpenSettingsFile(temp.File("panlark.conf"))), scope(*store)
    {
        // The context is given the address of hooks, which is declared before it and so is
        // destroyed after it.
        context.SetHooks(&hooks);
        CApplicationSettings& settings = context.Settings();
        settings.MyPanlarkRecipes = temp.File("My Panlark Recipes");
        // A port, a theme and a recipe folder are set here so that the tests start from known
        // values; the SSL test expects to come back to this 25.
        settings.Port = 25;
        settings.HTMLStyle = 2;
    }

    // Each call reads the settings anew, as opening the sheet does. Edits to the returned copy
    // reach the settings only through ApplyOptions.
    COptionsValues Opened()
    {
        COptionsValues values;
        values.LoadFromSettings(context.Settings());
        return values;
    }
    // Reads the file from disk at every call, so a test sees what has really been saved and not
    // what the settings hold in memory.
    std::string SettingsFile() const { return panlark::test::ReadBytes(temp.File("panlark.conf")); }
    // Counts from the start of the test, so the expected numbers add up over several calls of
    // ApplyOptions.
    size_t ShowRecipeCalls() const { return hooks.CallsStartingWith("ShowRecipe").size(); }

    panlark::test::CTempDir temp;
    std::unique_ptr<wxConfigBase> store;
    panlark::CScopedRegistryStore scope;
    panlark::test::CScriptedPrompt prompt;
    panlark::test::CHookRecorder hooks;
    panlark::test::CFakeSecretStore secrets;
    // Declared last because it is built with the addresses of prompt and secrets: they exist
    // before it and outlive it.
    CAppContext context{&prompt, &secrets};
};

} // namespace

TEST_F(OptionsValues, ThePortIsReadAsAQuantityAndSslSetsTheUsualOne)
{
    // The leading quantity is taken and its fraction cut off, so "1 1/2" gives 1. Empty text,
    // words and a number too large for a port field give 0, and a trailing blank does no harm.
    struct Case
    {
        const char* typed;
        int port;
    } const cases[] = {
        {"587", 587}, {"", 0}, {"1 1/2", 1}, {"abc", 0}, {"2525 ", 2525}, {"99999999999", 0},
    };
    for (const Case& c : cases)
    {
        COptionsValues values = Opened();
        values.outgoing.Port = c.typed;
        panlark::ApplyOptions(context, values);
        EXPECT_EQ(context.Settings().Port, c.port) << c.typed;
    }

    COptionsValues values = Opened();
    // Ticking the box rewrites the port text at once, before anything is applied, and unticking it
    // puts 25 back.
    values.outgoing.UseSsl(true);
    EXPECT_EQ(values.outgoing.Port, "587");
    values.outgoing.UseSsl(false);
    EXPECT_EQ(values.outgoing.Port, "25");
    EXPECT_FALSE(values.outgoing.SSL);

    // A port typed after ticking "Use SSL" stays as typed.
    values.outgoing.UseSsl(true);
    values.outgoing.Port = "465";
    panlark::ApplyOptions(context, values);
    EXPECT_EQ(context.Settings().Port, 465);
    EXPECT_TRUE(context.Settings().SSL);
    EXPECT_THAT(SettingsFile(), HasSubstr("Port=465"));
}

TEST_F(OptionsValues, TheLoginBoxFollowsAuthMode)
{
    CApplicationSettings& settings = context.Settings();
    // Any login shows as a ticked box. Unticking it stores 0, and ticking it again from 0 stores
    // 3.
    settings.AuthMode = 3;
    COptionsValues values = Opened();
    EXPECT_TRUE(values.outgoing.LoginRequired);
    values.outgoing.LoginRequired = false;
    panlark::ApplyOptions(context, values);
    EXPECT_EQ(settings.AuthMode, 0);

    values = Opened();
    EXPECT_FALSE(values.outgoing.LoginRequired);
    values.outgoing.LoginRequired = true;
    panlark::ApplyOptions(context, values);
    EXPECT_EQ(settings.AuthMode, 3);

    // A login method chosen in the e-mail options stays when the box stays ticked.
    settings.AuthMode = 1;
    panlark::ApplyOptions(context, Opened());
    EXPECT_EQ(settings.AuthMode, 1);
}

TEST_F(OptionsValues, TheRecipeIsShownAgainOnlyWhenMetricOrTheThemeChanged)
{
    CApplicationSettings& settings = context.Settings();
    // The return value tells whether the recipe was shown again. An OK without a change returns
    // false and calls no ShowRecipe, yet still writes the file.
    EXPECT_FALSE(panlark::ApplyOptions(context, Opened()));
    EXPECT_EQ(ShowRecipeCalls(), 0u);
    EXPECT_THAT(SettingsFile(), HasSubstr("HTMLStyle=2")) << "saved all the same";

    COptionsValues values = Opened();
    values.theme = 5;
    EXPECT_TRUE(panlark::ApplyOptions(context, values));
    EXPECT_EQ(ShowRecipeCalls(), 1u);
    EXPECT_EQ(settings.HTMLStyle, 5);
    EXPECT_THAT(SettingsFile(), HasSubstr("HTMLStyle=5")) << "on disk before anything can go wrong";

    // The copy is taken again, so it already holds theme 5 and the metric switch is the only
    // difference in this round.
    values = Opened();
    values.general.Metric = true;
    EXPECT_TRUE(panlark::ApplyOptions(context, values));
    EXPECT_EQ(ShowRecipeCalls(), 2u);
    EXPECT_TRUE(settings.Metric);
    EXPECT_THAT(SettingsFile(), HasSubstr("Metric=1"));

    // The save comes before the recipe is shown, and the windows hear of the change first.
    const auto& calls = hooks.calls;
    // The hooks are recorded in call order, so the last two entries belong to the latest
    // ApplyOptions.
    EXPECT_EQ(calls.back(), "ShowRecipe");
    EXPECT_EQ(calls[calls.size() - 2], "SettingsChanged");
}

TEST_F(OptionsValues, EveryPageValueReachesItsSetting)
{
    COptionsValues values = Opened();
    values.outgoing.EmailAddr = "cook@kitchen.test";
    values.outgoing.SMTPMailServer = "smtp.kitchen.test";
    values.outgoing.UserName = "cook";
    panlark::CGeneralOptions& general = values.general;
    general.SoundsUI = general.StartupSound = general.ShowInfoAtStart = general.WOnline = true;
    general.RecipeFormatWarn = general.nutri = true;
    // Blank entries and outer blanks are included on purpose. The settings keep each address in
    // its own slot, so the third stays URL3, while FavoriteAddresses skips the blank ones and
    // trims the rest, leaving three.
    general.URL = {"http://one.test", " ", "http://three.test", "", " http://five.test "};
    general.StartCookbook = temp.File("Rbox/start.crb");
    panlark::ApplyOptions(context, values);

    const CApplicationSettings& settings = context.Settings();
    EXPECT_EQ(settings.EmailAddr, "cook@kitchen.test");
    EXPECT_EQ(settings.SMTPMailServer, "smtp.kitchen.test");
    EXPECT_EQ(settings.UserName, "cook");
    EXPECT_TRUE(settings.SoundsUI && settings.StartupSound && settings.ShowInfoAtStart && settings.WOnline &&
                settings.RecipeFormatWarn && settings.nutri);
    // UILF is the switch this test leaves alone, which shows that the others are not simply all
    // turned on together.
    EXPECT_FALSE(settings.UILF);
    EXPECT_EQ(settings.StartCookbook, temp.File("Rbox/start.crb"));
    EXPECT_EQ(settings.URL3, "http://three.test");
    EXPECT_EQ(panlark::FavoriteAddresses(settings),
              (std::vector<wxString>{"http://one.test", "http://three.test", "http://five.test"}));
    // The address is readable in memory but is written to the file with its text shifted by 7, so
    // the test shifts its own copy to find it.
    EXPECT_THAT(SettingsFile(),
                HasSubstr(CApplicationSettings::ShiftText("cook@kitchen.test", 7).utf8_string()))
        << "stored shifted";
}

TEST_F(OptionsValues, ThePasswordGoesToTheSecretStoreOnly)
{
    COptionsValues values = Opened();
    values.outgoing.LoginRequired = true;
    values.outgoing.UserName = "cook";
    values.outgoing.UserInfo = "pepper&salt";
    panlark::ApplyOptions(context, values);

    // The settings file records only the flag that a password is kept. Neither the key UserInfo
    // nor the password's text may appear in it.
    EXPECT_TRUE(context.Settings().KeepPW);
    const std::string file = SettingsFile();
    EXPECT_THAT(file, Not(HasSubstr("UserInfo")));
    EXPECT_THAT(file, Not(HasSubstr("pepper")));
    EXPECT_THAT(file, HasSubstr("KeepPW=1"));
    // An ASSERT, because the next line reads the first entry and must not run on an empty map.
    ASSERT_EQ(secrets.secrets.size(), 1u);
    EXPECT_EQ(secrets.secrets.begin()->second, "pepper&salt");
}

// Without a secret service the sheet's OK says that the password typed cannot be remembered,
// once: an OK that leaves the password as it was says nothing again.
TEST_F(OptionsValues, APasswordNoSecretServiceKeepsIsSaidAtOkOnce)
{
    // The store now behaves as if no secret service were running. The password is then kept in the
    // settings in memory, KeepPW is cleared, and the file must still not contain the password.
    secrets.running = false;
    COptionsValues values = Opened();
    values.outgoing.LoginRequired = true;
    values.outgoing.UserInfo = "pepper&salt";
    // The expected message has to be announced before ApplyOptions, which raises it.
    prompt.ExpectMessage(CUserPrompt::Answer::Ok, "could not remember your e-mail password");
    panlark::ApplyOptions(context, values);
    prompt.VerifyAllMet();
    EXPECT_FALSE(context.Settings().KeepPW);
    EXPECT_EQ(context.Settings().UserInfo, "pepper&salt") << "for this run";
    EXPECT_THAT(SettingsFile(), HasSubstr("KeepPW=0"));
    EXPECT_THAT(SettingsFile(), Not(HasSubstr("pepper")));

    values = Opened();
    // Another option is changed so that the second OK has something to save while the password
    // stays the same. No message is announced for it.
    values.general.SoundsUI = !values.general.SoundsUI;
    panlark::ApplyOptions(context, values);
    EXPECT_FALSE(context.Settings().KeepPW);
}

} // namespace options_values_test
