/*
 * Tests the scripted prompt that other tests put in place of the user. Constructing one installs
 * it behind CUserPrompt::Get(), and its destruction brings the earlier prompt back. Expectations
 * are queued first and met in order by the calls that follow; a call that does not fit, or an
 * expectation left over, is reported as a test failure.
 */
#include "support/ScriptedPrompt.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace scripted_prompt_test
{

using panlark::test::CScriptedPrompt;
using Answer = CUserPrompt::Answer;
using Buttons = CUserPrompt::Buttons;
using Icon = CUserPrompt::Icon;

TEST(ScriptedPrompt, AnswersInOrderAndRecordsWhatWasShown)
{
    CScriptedPrompt prompt;
    // The message expectation names only a part of the text: "Overwrite" is met by "Soups exists.
    // Overwrite it?". The calls below must keep this order.
    prompt.ExpectMessage(Answer::Yes, "Overwrite")
        .ExpectFolder("/tmp/backup")
        .ExpectOpenFile(wxString("/tmp/a.crb"))
        .ExpectRecipeBox(std::nullopt);

    CUserPrompt& user = CUserPrompt::Get();
    EXPECT_EQ(&user, &prompt);
    EXPECT_EQ(user.Message("Soups exists. Overwrite it?", "New Recipe Box", Buttons::YesNo, Icon::Question),
              Answer::Yes);
    EXPECT_EQ(user.BrowseForFolder("Choose a folder", ""), "/tmp/backup");
    EXPECT_EQ(user.ChooseFileToOpen("Open Recipe Box", "*.crb", "", ""), wxString("/tmp/a.crb"));
    EXPECT_EQ(user.ChooseRecipeBox("Import", "Choose a box", {"/x/a.crb"}), std::nullopt);

    ASSERT_EQ(prompt.AllShown().size(), 4u);
    EXPECT_EQ(prompt.AllShown()[0].caption, "New Recipe Box");
    EXPECT_EQ(prompt.AllShown()[0].buttons, Buttons::YesNo);
    EXPECT_EQ(prompt.Texts(CScriptedPrompt::Kind::Message),
              std::vector<wxString>{"Soups exists. Overwrite it?"});
}

// Cancel comes back as a marker text and not as an empty string, so callers must compare with
// NoFolder().
TEST(ScriptedPrompt, CancelledFolderBrowserGivesNoFolderText)
{
    CScriptedPrompt prompt;
    prompt.ExpectFolder(CUserPrompt::NoFolder());
    EXPECT_EQ(CUserPrompt::Get().BrowseForFolder("Please locate the folder", ""), "<nofolder>");
}

TEST(ScriptedPrompt, ProgressCancelsAtTheChosenUpdate)
{
    CScriptedPrompt prompt;
    // The first update goes on and the second returns false. The text of the cancelled update is
    // recorded as well.
    prompt.ExpectProgress(2);
    auto progress = CUserPrompt::Get().BeginProgress("Import Recipes...", "", 10, true);
    EXPECT_TRUE(progress->Update(1, "Soup"));
    EXPECT_FALSE(progress->Update(2, "Stew"));
    EXPECT_TRUE(progress->WasCancelled());
    EXPECT_EQ(prompt.ProgressTexts(), (std::vector<wxString>{"Soup", "Stew"}));
}

// EXPECT_NONFATAL_FAILURE passes only if its block produces exactly one failure with the given
// text, so a mismatch must not be reported a second time when the prompt is destroyed.
TEST(ScriptedPrompt, UnexpectedPromptFailsTheTest)
{
    EXPECT_NONFATAL_FAILURE(
        {
            CScriptedPrompt prompt;
            CUserPrompt::Get().Info("Nobody expects this");
        },
        "unexpected message prompt");
    EXPECT_NONFATAL_FAILURE(
        {
            CScriptedPrompt prompt;
            prompt.ExpectFolder("/tmp");
            CUserPrompt::Get().Info("Wrong kind");
        },
        "expected a folder prompt, got a message prompt");
    EXPECT_NONFATAL_FAILURE(
        {
            CScriptedPrompt prompt;
            prompt.ExpectMessage(Answer::Ok, "Could not");
            CUserPrompt::Get().Info("Something else");
        },
        "does not contain");
}

// Nothing is asked, so the failure comes from the prompt's destructor; the prompt must therefore
// live inside the checked block.
TEST(ScriptedPrompt, UnmetExpectationFailsTheTest)
{
    EXPECT_NONFATAL_FAILURE(
        {
            CScriptedPrompt prompt;
            prompt.ExpectMessage(Answer::Ok, "Could not read");
        },
        "never shown");
}

// No scripted prompt may be alive here, or Get() would return that one. Where the buttons include
// Cancel the answer is Cancel; a plain yes-or-no question gets No.
TEST(ScriptedPrompt, SilentPromptAnswersCancelOrNoWhenNoneIsInstalled)
{
    CUserPrompt& silent = CUserPrompt::Get();
    EXPECT_EQ(silent.Message("?", "", Buttons::YesNo, Icon::Question), Answer::No);
    EXPECT_EQ(silent.Message("?", "", Buttons::YesNoCancel, Icon::Question), Answer::Cancel);
    EXPECT_EQ(silent.Message("?", "", Buttons::OkCancel, Icon::Question), Answer::Cancel);
    EXPECT_EQ(silent.BrowseForFolder("", ""), CUserPrompt::NoFolder());
    EXPECT_EQ(silent.ChooseFileToSave("", "", "", ""), std::nullopt);
    EXPECT_FALSE(silent.AskYesNo("Save it?"));

    // Installing and removing a prompt puts the silent one back.
    {
        CScriptedPrompt scripted;
        EXPECT_NE(&CUserPrompt::Get(), &silent);
    }
    // Comparing addresses shows that the very same object is back, not merely another silent one.
    EXPECT_EQ(&CUserPrompt::Get(), &silent);
}

} // namespace scripted_prompt_test
