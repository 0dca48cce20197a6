/*
 * Runs CShutdownSequence on a real context with temporary databases and settings, and checks what
 * is saved, asked and closed. The window recorder notes each page call with the state at that
 * moment, so one list of strings shows both the order of the calls and that the settings were
 * stored while the databases were still open. The scripted prompt answers the questions; a test
 * sets its expectations before Run and verifies them after it. The fixture opens the databases
 * only on request, which lets one test close down without them.
 */
#include "core/app/ShutdownSequence.h"
#include "core/app/StartupTestSupport.h"

#include <gtest/gtest.h>

namespace shutdown_sequence_test
{

using panlark::test::CHookRecorder;
using panlark::test::CStartupData;
using Answer = CUserPrompt::Answer;

namespace
{

// The pages' share of closing, recorded with what had happened before it was reached.
class CShutdownWindowRecorder : public panlark::IShutdownWindow
{
public:
    CShutdownWindowRecorder(CHookRecorder& hooks, CAppContext& context)
        : m_calls(hooks.calls), m_context(context)
    {
    }

    void SaveDayNotesIfChanged() override { Record("SaveDayNotesIfChanged"); }
    void SaveNutrientEntryIfChanged() override { Record("SaveNutrientEntryIfChanged"); }
    void SaveShoppingList(const wxString&) override { Record("SaveShoppingList"); }

private:
    void Record(const wxString& call)
    {
        // URL1 is the sign that the settings were written: the first test empties it before Run,
        // so text read back here was stored before this call. The suffixes are joined in a fixed
        // order that the expected strings must follow.
        wxString saved;
        RegReadString("URL1", saved);
        m_calls.push_back(call + (saved.empty() ? "" : " settings-saved") +
                          (m_context.Support().IsOpen() ? " support-open" : "") +
                          (m_context.RecipeBox().IsOpen() ? " box-open" : ""));
    }

    std::vector<wxString>& m_calls;
    CAppContext& m_context;
};

// CStartupData is a base, so hooks and context exist before the window member that keeps
// references into them.
struct ShutdownSequence : testing::Test, CStartupData
{
    ShutdownSequence() : window(hooks, context) {}

    void OpenDatabases()
    {
        context.Settings().Load();
        ASSERT_TRUE(context.OpenSupportDatabase());
        context.RecipeBox().SetDatabasePath(boxPath);
        ASSERT_TRUE(context.RecipeBox().Open(context.RecipeBox().GetConnectionString()));
    }

    CShutdownWindowRecorder window;
};

} // namespace

TEST_F(ShutdownSequence, ClosesInOrderAndAsksOnlyForAChangedListFromAFile)
{
    struct Case
    {
        wxString file;
        bool changed;
        std::optional<Answer> answer; // nothing: no question
    };
    const Case cases[] = {
        {"/home/cook/Week Shop.pks", true, Answer::Ok},
        {"/home/cook/Week Shop.pks", true, Answer::Cancel},
        {"/home/cook/Week Shop.pks", false, std::nullopt},
        {"", true, std::nullopt},    // a list not opened from a file is not offered
        {"   ", true, std::nullopt}, // nor one whose file name is blank
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "'" << c.file << "' changed " << c.changed);
        // Run closes both databases, so each case opens them again.
        OpenDatabases();
        hooks.calls.clear();
        // Run leaves a saved value here; without emptying it, the next case would read
        // settings-saved even if the settings were written too late.
        RegWriteString("URL1", "");
        context.WindowState().m_strShoppingListFile = c.file;
        context.WindowState().m_bShoppingListChanged = c.changed;
        if (c.answer)
            prompt.ExpectMessage(*c.answer,
                                 "You have made changes to your shopping list " + c.file + ".  Save it?");

        panlark::CShutdownSequence(context, window).Run();

        prompt.VerifyAllMet();
        std::vector<wxString> expected = {"SaveDayNotesIfChanged settings-saved support-open box-open",
                                          "SaveNutrientEntryIfChanged settings-saved support-open box-open"};
        // An empty optional does not equal Ok, so only the first case expects a save; Cancel skips
        // the save but still closes both databases.
        if (c.answer == Answer::Ok)
            expected.push_back("SaveShoppingList settings-saved support-open box-open");
        EXPECT_EQ(hooks.calls, expected);
        if (c.answer)
        {
            const auto& shown = prompt.AllShown().back();
            EXPECT_EQ(shown.caption, "Save shopping list");
            EXPECT_EQ(shown.buttons, CUserPrompt::Buttons::OkCancel);
        }
        EXPECT_FALSE(context.Support().IsOpen());
        EXPECT_FALSE(context.RecipeBox().IsOpen());
    }
}

TEST_F(ShutdownSequence, SavesTheSettingsEvenWithTheDatabasesClosed)
{
    context.Settings().Load();
    context.Settings().HTMLStyle = 5;
    context.WindowState().m_bRecipePosted = true;

    panlark::CShutdownSequence(context, window).Run();
    EXPECT_EQ(Saved("HTMLStyle"), "5");
    EXPECT_TRUE(prompt.AllShown().empty());
}

TEST_F(ShutdownSequence, OffersABackupOnEvery98thRunAfterTheListQuestion)
{
    // 97 % 98 is 97, so no backup is offered; 98 and 196 leave 0 and do get the offer.
    for (int runs : {97, 98, 196})
    {
        SCOPED_TRACE(runs);
        OpenDatabases();
        context.Settings().RC = runs;
        context.WindowState().m_strShoppingListFile = "/home/cook/Week.pks";
        context.WindowState().m_bShoppingListChanged = true;
        prompt.ExpectMessage(Answer::Cancel, "Save it?");
        if (runs % 98 == 0)
            prompt.ExpectMessage(Answer::No, "Would you like to make a backup copy");

        panlark::CShutdownSequence(context, window).Run();
        prompt.VerifyAllMet();
        // The list question comes in all three passes, so finding the backup question last puts it
        // after that one.
        if (runs % 98 == 0)
        {
            EXPECT_EQ(prompt.AllShown().back().caption, "Time for a backup?");
        }
        EXPECT_FALSE(context.RecipeBox().IsOpen());
    }
}

} // namespace shutdown_sequence_test
