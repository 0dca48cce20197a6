/*
 * Checks what lies behind composing an e-mail: the stored history of To texts, the default
 * message, the nutrition choice and the account options. The history and nutrition tests each work
 * on a scratch application of their own, so that what a call stores can be read back from its
 * support database or its settings file. The options test needs neither: it passes values between
 * a plain settings object and CEmailOptions, with a scripted prompt standing in for the user. Its
 * steps build on each other, since every later check starts from the settings the last call left.
 */
#include "core/exchange/EmailCompose.h"
#include "core/exchange/MailTestSupport.h"
#include "core/settings/ApplicationSettings.h"
#include "support/ScriptedPrompt.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace email_compose_test
{

using panlark::CEmailOptions;
using panlark::StoreEmailAddress;
using panlark::test::CMailScratch;
using testing::ElementsAre;
using testing::HasSubstr;

namespace
{

} // namespace

TEST(EmailCompose, TheHistoryKeepsEachToTextOnceWhateverItsCase)
{
    CMailScratch scratch;
    CSupportDB& support = scratch.app.Support();
    for (const char* typed : {"Ann@Example.test; bob@example.test", "ann@example.TEST; BOB@example.test",
                              "o'brien@example.test", "o'brien@example.test", "*@example.test",
                              "a?c@example.test", "a%c@example.test", "abc@example.test", ""})
        EXPECT_TRUE(StoreEmailAddress(support, typed)) << typed;

    // Sorted by the text; a "*", "?" or "%" matched only itself.
    EXPECT_THAT(panlark::test::EmailHistory(support),
                ElementsAre("", "*@example.test", "a%c@example.test", "a?c@example.test", "abc@example.test",
                            "Ann@Example.test; bob@example.test", "o'brien@example.test"));
}

TEST(EmailCompose, TheFirstMessageSpeaksOfOneRecipeOrOfSeveral)
{
    const wxString one =
        "I'm sending you the following recipe, which can be imported into Panlark simply by "
        "double-clicking on the recipe card in this email.\n\nPanlark is an easy-to-use recipe "
        "organizer; you can try it for free at http://recipes.test.";
    const wxString several =
        "I'm sending you the following recipes, which can be imported into Panlark simply by "
        "double-clicking on the recipe cards in this email.\n\nPanlark is an easy-to-use recipe "
        "organizer; you can try it for free at http://recipes.test.";
    // A count of 0 takes the singular wording too; the plural starts at 2.
    EXPECT_EQ(panlark::DefaultEmailMessage(0, "http://recipes.test"), one);
    EXPECT_EQ(panlark::DefaultEmailMessage(1, "http://recipes.test"), one);
    EXPECT_EQ(panlark::DefaultEmailMessage(2, "http://recipes.test"), several);
    EXPECT_EQ(panlark::DefaultEmailMessage(7, "http://recipes.test"), several);
}

TEST(EmailCompose, IncludeNutritionIsSavedAtOnce)
{
    CMailScratch scratch;
    panlark::SetIncludeNutrition(scratch.app.Settings(), true);
    EXPECT_TRUE(scratch.app.Settings().IncNutEmail);
    // The file is read straight after the call, with no save in between, so the setter itself has
    // to write it.
    EXPECT_THAT(panlark::test::ReadBytes(scratch.root.File("panlark.conf")), HasSubstr("IncNutEmail=1"));
    panlark::SetIncludeNutrition(scratch.app.Settings(), false);
    EXPECT_THAT(panlark::test::ReadBytes(scratch.root.File("panlark.conf")), HasSubstr("IncNutEmail=0"));
}

TEST(EmailCompose, OptionsComeFromAndGoToTheSettings)
{
    CApplicationSettings settings;
    settings.SMTPMailServer = "smtp.test";
    settings.EmailAddr = "me@kitchen.test";
    settings.UserName = "cook";
    settings.UserInfo = "pw";
    settings.KeepPW = true;
    // Pairs of the stored mode and the method read from it: 0 and 3 come through unchanged, while
    // 4, -1 and 300 all read as -1, no method.
    for (const auto& [authMode, method] : {std::pair{0, 0}, {3, 3}, {4, -1}, {-1, -1}, {300, -1}})
    {
        settings.AuthMode = static_cast<int16_t>(authMode);
        const CEmailOptions options = panlark::ReadEmailOptions(settings);
        EXPECT_EQ(options.loginMethod, method) << authMode;
        EXPECT_EQ(options.server, "smtp.test");
        EXPECT_EQ(options.password, "pw");
        EXPECT_TRUE(options.keepPassword);
    }

    panlark::test::CScriptedPrompt prompt;
    // The last two values are keepPassword and loginMethod. The prompt expects no message yet, so
    // this call and the next must ask nothing.
    CEmailOptions typed{" mail.test ", "you@kitchen.test", "", "", false, 2};
    panlark::ApplyEmailOptions(settings, typed, prompt);
    EXPECT_EQ(settings.SMTPMailServer, " mail.test ") << "as typed";
    EXPECT_EQ(settings.EmailAddr, "you@kitchen.test");
    EXPECT_EQ(settings.UserName, "");
    EXPECT_EQ(settings.UserInfo, "");
    EXPECT_FALSE(settings.KeepPW);
    EXPECT_EQ(settings.AuthMode, 2);
    // The 2 still expected below is the one the call before stored.
    typed.loginMethod = -1;
    panlark::ApplyEmailOptions(settings, typed, prompt);
    EXPECT_EQ(settings.AuthMode, 2) << "no method chosen leaves it";

    // A password to remember that nothing can keep (these settings have no secret store) is said
    // at OK, and "remember" goes off with it.
    typed.password = "n3w";
    typed.keepPassword = true;
    // The prompt has to know the message before the call that shows it.
    prompt.ExpectMessage(CUserPrompt::Answer::Ok, "could not remember your e-mail password");
    panlark::ApplyEmailOptions(settings, typed, prompt);
    prompt.VerifyAllMet();
    // The typed password still reaches the settings in memory; only the wish to remember it is
    // dropped.
    EXPECT_EQ(settings.UserInfo, "n3w");
    EXPECT_FALSE(settings.KeepPW);
}

} // namespace email_compose_test
