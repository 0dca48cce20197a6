/*
 * Checks the wording of several messages against complete expected texts, the status line before
 * and after a box is closed, and the folder in which file and folder questions open. The tests use
 * the context, hooks, prompt and temporary folders of the shared data folder fixture. Answers are
 * queued on the scripted prompt before a command runs; the prompt records the questions, and the
 * start folders are read back from that record. The chooser steps must run in their listed order,
 * since later ones depend on the folder an earlier answer left behind.
 */
#include "core/app/StartupSequence.h"
#include "core/boxes/DataBackup.h"
#include "core/boxes/DataFolderFixture.h"
#include "core/boxes/RecipeBoxCommands.h"
#include "core/exchange/ImportCommands.h"

#include <wx/regex.h>

namespace main_window_messages_test
{

using panlark::JoinPath;
using panlark::test::CScriptedPrompt;
using Kind = CScriptedPrompt::Kind;

namespace
{

// Adds to the data folder fixture a way to ask where the latest chooser opened, which the prompt's
// record holds beside the plain messages.
class MainWindowMessages : public panlark::test::CDataFolderTest
{
protected:
    // The folder the last file or folder question opened in.
    wxString LastStartFolder() const
    {
        // Walks the record from the newest entry back and passes over messages. After a successful
        // backup the newest entry is the "Success!" message, and the folder question before it is
        // the one that counts.
        const auto& shown = prompt.AllShown();
        for (auto question = shown.rbegin(); question != shown.rend(); ++question)
            if (question->kind == Kind::OpenFile || question->kind == Kind::SaveFile ||
                question->kind == Kind::Folder)
                return question->folder;
        // Not a path, so a step that asked nothing fails its comparison with a readable text
        // instead of matching an empty folder.
        return "(nothing asked)";
    }
};

// The messages that gave advice for another system (a data-access library, user accounts of that
// system, writing to a CD) give the advice that holds here; the dialog wraps their sentences.
TEST_F(MainWindowMessages, TextsGiveTheAdviceThatHoldsHere)
{
    // Neither path is created here; both serve only as text that must turn up in the messages.
    const wxString box = "/home/ann/Documents/My Panlark Recipes/Rbox/Family/Family.crb";
    const wxString boxFolder = "/home/ann/Documents/My Panlark Recipes/Rbox";
    struct Case
    {
        const char* name;
        wxString text;
        wxString expected;
    };
    // The texts are compared whole, so a changed space or a swap between \n and \r\n fails too.
    // The count of -1 in the last case stands for a failed count, which must come out as words.
    const Case cases[] = {
        {"box not found", panlark::BoxNotFoundText(box, boxFolder),
         "The recipe box that Panlark is trying to open:\n\n" + box +
             "\n\nwas not found on this computer.  (Please look closely at the path of the file above.)  "
             "Don't worry, this happens if it is renamed, or if the permissions of its folder do not let "
             "you read it.\n\nPlease choose a recipe box (*.crb) to open on the screen that follows.\n\n"
             "By default, recipe boxes are in " +
             boxFolder + "."},
        {"box cannot be opened", panlark::OpenFailureText(box),
         "Sorry, could not open recipe box " + box +
             "\r\n\r\nPossible causes:\r\n\r\n1)  The file may not be a Panlark recipe box, or it cannot be "
             "read (it may be damaged, or its permissions may not let you read it).\r\nPlease see our FAQ "
             "at www.panlark.example.\r\n\r\n2.  Panlark is looking in the wrong location for your 'My "
             "Panlark Recipes' folder.  This could happen if the folder was moved, or if it belongs to "
             "another user and its permissions do not let you use it.\r\nIn a moment, I'll prompt you to "
             "verify that location.\r\n\r\n3.  You have moved recipe boxes from their normal location or "
             "you have used special characters (e.g., ', /, etc.) in the recipe box names, which is not "
             "allowed."},
        {"support database missing", panlark::SupportDatabaseMissingText(),
         "Error:  Panlark could not find or open the file called 'support.csy', which by default, is "
         "installed to the folder 'My Panlark Recipes/Data' in your documents folder.\n\nPlease locate "
         "your 'My Panlark Recipes' folder, then restart the program.  If this does not resolve the "
         "problem, then reinstall.\n\nIf the folder is there, please make sure that its permissions, and "
         "those of the files in it, let your user account read and write them."},
        {"backup made", panlark::BackupSucceededText("/media/ann/STICK/Recipes"),
         "Success!  Panlark's files have been backed up to /media/ann/STICK/Recipes.   We also strongly "
         "suggest you make occasional backup copies of this to removable media, like a USB stick or an "
         "external disk."},
        {"count failed", panlark::RecipeBoxStatusText(box, -1),
         "Recipe Box: " + box + " (the recipe box could not be read)"},
    };
    // A line break inside a sentence: one break (not a blank line) after a word or a comma.
    wxRegEx wrapped("[[:alnum:],]\r?\n[^\r\n]");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.text, c.expected);
        // The search is case-sensitive and finds parts of words. The blank in " CD" keeps it to
        // words that begin so, and "-1" catches a failed count shown as a number.
        for (const char* foreign : {"MDAC", "Data Access", "Windows", "Vista", "XP", "C:\\", " CD", "-1"})
            EXPECT_FALSE(c.text.Contains(foreign)) << foreign;
        // "damaged,\r\nor" would match, while ").\r\nPlease" does not, because a full stop ends
        // the sentence before the break. GetMatch needs a successful Matches first; it is
        // evaluated only when this expectation fails, which is just that case.
        EXPECT_FALSE(wrapped.Matches(c.text)) << "a sentence broken at " << wrapped.GetMatch(c.text);
    }
}

// The count runs twice on the same box, first open and then closed, so the two status texts differ
// only in what stands in the brackets.
TEST_F(MainWindowMessages, AFailedCountSaysTheBoxCouldNotBeRead)
{
    const wxString family = MakeBox("Family/Family.crb", {"Bread", "Soup"});
    CRecipeBoxCommands commands(context);
    ASSERT_TRUE(commands.OpenRecipeBox(family));
    commands.UpdateRecipeCount();
    EXPECT_EQ(hooks.status, "Recipe Box: " + family + " (2 recipes)");

    // Closes the box beneath the commands object, so the next count has nothing to read. The
    // status line must still name the box, and the context keeps -1 rather than the earlier 2.
    context.RecipeBox().Close();
    commands.UpdateRecipeCount();
    EXPECT_EQ(context.GetRecipeCount(), -1);
    EXPECT_EQ(hooks.status, "Recipe Box: " + family + " (the recipe box could not be read)");
}

// Each chooser opens in the folder its command names; where it names none, in the folder last used
// for that kind of file in this run, else in the data folder; never in the process's own folder.
TEST_F(MainWindowMessages, ChoosersStartInTheirFolders)
{
    const wxString family = MakeBox("Family/Family.crb", {"Bread"});
    // This folder and the backup target must really exist: a question whose folder is missing
    // opens in the nearest one above it, as the end of this test shows, and the remembered folder
    // could then not be told apart.
    const wxString elsewhere = temp.File("elsewhere");
    ASSERT_TRUE(wxFileName::Mkdir(elsewhere));
    const wxString backupTarget = temp.File("backups");
    ASSERT_TRUE(wxFileName::Mkdir(backupTarget));
    CRecipeBoxCommands boxes(context);
    CImportCommands imports(context);
    CDataBackup backup(context);

    struct Step
    {
        const char* what;
        std::function<void()> ask;
        // Where the question should open, not where its answer leads: the first MealMaster step
        // expects the data folder though its answer lies in another one, which only the next step
        // expects.
        wxString expectedFolder;
    };
    // The steps form pairs for boxes, MealMaster files and backups: the first answer sets the
    // folder that the second question must open in. The expected folders are worked out here,
    // before any step has run.
    const std::vector<Step> steps = {
        {"Browse... at first",
         [&]
         {
             prompt.ExpectOpenFile(family);
             boxes.ChooseRecipeBoxToOpen();
         },
         dataFolder},
        {"Browse... again: where the box was chosen",
         [&]
         {
             // std::nullopt cancels the question, yet it is still recorded with its start folder,
             // which is all this step needs.
             prompt.ExpectOpenFile(std::nullopt);
             boxes.ChooseRecipeBoxToOpen();
         },
         wxFileName(family).GetPath()},
        {"the box-file question of the box import",
         [&]
         {
             // The box chosen before lay in the Family folder, but this question has a folder of
             // its own and must not follow that choice.
             prompt.ExpectOpenFile(std::nullopt);
             boxes.PromptForRecipeBoxFile();
         },
         recipeBoxFolder},
        {"a recipe file (.pkx)",
         [&]
         {
             // Boxes have already been chosen elsewhere by now, so opening in the data folder
             // shows that the folder is remembered apart for recipe files.
             prompt.ExpectOpenFile(std::nullopt);
             imports.OnImportRecipeFile();
         },
         dataFolder},
        {"a MealMaster file at first",
         [&]
         {
             // Only the folder exists, not soups.mmf: the path is asked for and nothing is
             // imported, so the answer alone must set the remembered folder.
             prompt.ExpectOpenFile(JoinPath(elsewhere, "soups.mmf"));
             imports.AskMealMasterFilePath();
         },
         dataFolder},
        {"a MealMaster file again",
         [&]
         {
             prompt.ExpectOpenFile(std::nullopt);
             imports.AskMealMasterFilePath();
         },
         elsewhere},
        {"the backup folder at first",
         [&]
         {
             prompt.ExpectFolder(backupTarget).ExpectMessage(CUserPrompt::Answer::Ok, "Success!");
             backup.Backup();
         },
         dataFolder},
        {"the backup folder again",
         [&]
         {
             // Cancels with the no-folder text. No message is queued, so a success message after
             // the cancel would fail the test as unexpected.
             prompt.ExpectFolder(CUserPrompt::NoFolder());
             backup.Backup();
         },
         backupTarget},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        step.ask();
        // Checked after each step, so an unanswered expectation is reported under the step that
        // queued it and cannot answer a question of the next one.
        prompt.VerifyAllMet();
        EXPECT_EQ(LastStartFolder(), step.expectedFolder);
    }
    // A data folder that is not there: its questions open in the nearest folder above it.
    context.Settings().MyPanlarkRecipes = JoinPath(temp.File("gone"), "My Panlark Recipes");
    // "gone" was never made, so neither it nor the folder below it exists, and the first existing
    // folder upwards is the temporary one. Shopping lists have not been asked for before in this
    // test, so no remembered folder can stand in.
    prompt.ExpectOpenFile(std::nullopt);
    context.ChooseFileToOpen("Open a list", "Shopping lists (*.pks)|*.pks");
    EXPECT_EQ(LastStartFolder(), temp.PathText());
}

} // namespace

} // namespace main_window_messages_test
