/*
 * Runs CStartupSequence from the settings and command-line values to the finished window, or to
 * the step where it has to end. Window steps and context hooks write into one call list, so a test
 * can compare the whole order or the positions of single steps. Files, settings and scripted
 * answers have to be prepared before Run, which reads them; afterwards the tests look at the call
 * list, the context, the stored settings and the log. Tests that start more than once build a
 * fresh context and sequence for each start, while the data folder, settings file, prompt and
 * hooks stay shared.
 */
#include "core/app/StartupTestSupport.h"
#include "core/boxes/DiagnosticsLog.h"
#include "core/edit/MeasureWeight.h"
#include "core/files/TextFiles.h"
#include "core/support/SupportDB.h"
#include "support/BoxDamage.h"

#include <gtest/gtest.h>

#include "TestPaths.h"
#include <algorithm>

namespace startup_sequence_test
{

using panlark::CStartupSequence;
using panlark::JoinPath;
using panlark::test::CStartupData;
using panlark::test::CStartupWindowRecorder;
using Answer = CUserPrompt::Answer;
using Kind = panlark::test::CScriptedPrompt::Kind;

namespace
{

// A fixed clock, 15 March 2024 10:30, keeps the update-check tests independent of the day they
// run: 32 days earlier is 12 February, counted over a leap day.
const wxDateTime kNow(15, wxDateTime::Mar, 2024, 10, 30);

// A log left by an earlier start would satisfy the checks that one was written, so tests that look
// for it remove it first. The existence check keeps wxRemoveFile from being called on a missing
// file.
void RemoveLog()
{
    if (wxFileExists(panlark::DiagnosticsLogPath()))
        wxRemoveFile(panlark::DiagnosticsLogPath());
}

// A start-up on the test's data folder, its steps recorded.
struct StartupSequence : testing::Test, CStartupData
{
    // The sequence gets its time here, before a test can call Run; tests that build their own
    // sequence and depend on the date must call SetNow themselves.
    StartupSequence() : window(hooks), sequence(context, window) { sequence.SetNow(kNow); }

    // The position of the first recorded call that begins with the text; -1 when none does.
    int Position(const wxString& start) const
    {
        // Matching by prefix finds a call whatever its argument is, so "OpenShoppingListFile" is
        // enough without the path. For steps that come several times, such as SetSplashText, the
        // first one counts.
        const auto found =
            std::ranges::find_if(hooks.calls, [&](const wxString& call) { return call.StartsWith(start); });
        return found == hooks.calls.end() ? -1 : static_cast<int>(found - hooks.calls.begin());
    }

    // Keeps the order of the rows and drops their ids, so a filled list can be compared with plain
    // literals; ids are checked separately where they matter.
    std::vector<wxString> Texts(const panlark::CFillRows& rows) const
    {
        std::vector<wxString> texts;
        for (const panlark::CFillRow& row : rows)
            texts.push_back(row.text);
        return texts;
    }

    // A last update check `days` before now and `runs` earlier starts.
    void StoreLastCheck(int days, uint32_t runs)
    {
        const wxDateTime last = kNow - wxDateSpan::Days(days);
        RegWriteDword("iLastCheckedYear", static_cast<uint32_t>(last.GetYear()));
        // wxDateTime counts months from 0 while the setting counts from 1, so a last check in
        // February, month 1 to wxDateTime, is stored as 2.
        RegWriteDword("iLastCheckedMonth", static_cast<uint32_t>(last.GetMonth() + 1));
        RegWriteDword("iLastCheckedDay", last.GetDay());
        RegWriteDword("RC", runs);
    }

    // Members are built in the order they are declared, and the sequence is handed the window, so
    // the window has to stay first.
    CStartupWindowRecorder window;
    CStartupSequence sequence;
};

} // namespace

// A first start with nothing on the command line: it should ask nothing, take the whole series of
// steps and fill the lists from the support database and the settings.
TEST_F(StartupSequence, OpensTheStartBoxAndFillsTheListsInOrder)
{
    // A connection of its own puts in the rows and is closed before Run opens the same file
    // through the context.
    CSupportDB support;
    ASSERT_TRUE(support.OpenSupportDatabase(supportPath));
    // The rows are put in out of order, so that sorting shows: 'chopped' before 'beaten', nutrient
    // 7 before 3. Of the RecipeList rows, the first has neither recipe nor note, the second only a
    // note and the third only recipe 12, which is why 2 and 3 remain after start-up.
    for (const char* sql :
         {"INSERT INTO Measures (ID, Measure) VALUES (1, 'Tsp'), (2, 'cup'), (3, 'oz')",
          "INSERT INTO PrepNotes (ID, PrepNote) VALUES (1, 'chopped'), (2, 'beaten')",
          "INSERT INTO Nutrients (NutrientID, Shrt_Desc) VALUES (7, 'EGG,WHL'), (3, 'BUTTER')",
          "INSERT INTO RecipeList (RecipeListID, MealNumber, RecipeID, Notes) VALUES "
          "(1, 0, 0, ''), (2, 9, 0, 'Shop early'), (3, 5, 12, '')",
          "INSERT INTO Keywords (ID, Keyword, KeywordGroup) VALUES (1, 'Dinner', 'Course'), "
          "(2, 'Grandma', 'Custom')",
          "INSERT INTO IngredientMasterTable (ID, KeywordText, NutrientID, StdDeptName) VALUES "
          "(1, 'egg', 7, 'Dairy'), (2, 'butter', 3, 'Dairy'), (3, 'apple', 0, 'Produce')"})
        ASSERT_EQ(support.Execute(sql), 1) << sql;
    support.Close();
    // A keyword kept in the settings rather than the database; both keyword lists below must end
    // with it.
    RegWriteString("ck1", "Favourite");

    ASSERT_TRUE(sequence.Run());

    // The whole list is compared, so an extra, missing or moved step fails the test, and a new
    // step in start-up has to be added here too. "SetSplashText" followed by two blanks is right:
    // one is added by the recorder, the other is the text itself, a single blank.
    const std::vector<wxString> expected = {
        "SettingsChanged",
        "ClaimDataFolder " + dataFolder,
        "SetTitle Panlark [ standard.crb ]",
        "SetStatusMessage Recipe Box: " + boxPath + " (0 recipes)",
        "ShowSplashScreen " + CStartupSequence::SplashVersionText(),
        "SetSplashText  ",
        "BuildBars",
        "InsertRecipeBoxMenuItems",
        "SetSplashText Loading...",
        "BuildShortcutBar",
        "SetSplashText Loading Ingredients...",
        "SetSplashText Loading Nutrient Data...",
        "SetSplashText Loading, one moment...",
        "PreparePages",
        "PlaySound StartSound2",
        "SetStatusMessage Recipe Box: " + boxPath + " (0 recipes)",
        "ShowRecipeList",
        "DisableMarkRecipeMenu",
        "SelectRecipesView",
        "ShowWelcomePage",
        "PrepareOptionsSheet",
        "FinishInitialisation",
    };
    EXPECT_EQ(hooks.calls, expected);
    EXPECT_TRUE(prompt.AllShown().empty());
    EXPECT_TRUE(CStartupSequence::SplashVersionText().Contains(PANLARK_VERSION));

    EXPECT_TRUE(context.RecipeBox().IsOpen());
    EXPECT_TRUE(context.Support().IsOpen());
    ASSERT_EQ(context.RecipeBoxFiles().GetSize(), 1);
    EXPECT_EQ(hooks.menu.front().text, "Open STANDARD");
    // A support database without "tbsp", or without any other unit the program writes or weighs
    // ("dl" among them), still offers it, in its sorted place; one it has keeps its spelling.
    const std::vector<wxString> measures = Texts(context.Measures());
    // "cup", "oz" and "Tsp" come from the database and the others here are added. A count of
    // exactly 1 also rules out a unit being added beside the one already there.
    for (const char* measure : {"cup", "oz", "tbsp", "Tsp", "dl", "cc", "mg"})
        EXPECT_EQ(std::count(measures.begin(), measures.end(), measure), 1) << measure;
    EXPECT_EQ(std::count(measures.begin(), measures.end(), "tsp"), 0);
    // The three stored units are all among the program's own, so merging them must not make the
    // list longer.
    EXPECT_EQ(measures.size(), panlark::MeasuresWrittenOrWeighed().size());
    // Letter case has to be ignored: by character code "Tsp" would come before "cup", since
    // capitals precede small letters.
    EXPECT_TRUE(std::is_sorted(measures.begin(), measures.end(),
                               [](const wxString& a, const wxString& b) { return a.CmpNoCase(b) < 0; }));
    // This order is neither alphabetical (apple, butter, egg) nor that of the IDs (egg, butter,
    // apple). The comparison pins the order start-up gives, so a change in how the keywords are
    // read or sorted shows here.
    EXPECT_EQ(Texts(context.IngredientKeywords()), (std::vector<wxString>{"butter", "apple", "egg"}));
    EXPECT_EQ(Texts(context.Lists().m_cboKeywords),
              (std::vector<wxString>{"Dinner", "Grandma", "Favourite"}));
    // "Dinner" belongs to the group Course, so it is in the full list above but not among the
    // custom keywords.
    EXPECT_EQ(Texts(context.Lists().m_cboCustomKeywords), (std::vector<wxString>{"Grandma", "Favourite"}));
    // Two ingredients are in Dairy, yet the department is listed once.
    EXPECT_EQ(Texts(context.Lists().m_cboDepartments), (std::vector<wxString>{"Dairy", "Produce"}));
    EXPECT_EQ(Texts(context.Lists().m_cboPrepNotes), (std::vector<wxString>{"beaten", "chopped"}));
    // The id has to move with its text when the list is sorted: 'beaten' was stored second, with
    // ID 2, and is now first.
    EXPECT_EQ(context.Lists().m_cboPrepNotes.front().id, 2);
    EXPECT_EQ(Texts(context.Lists().m_pNutrientCombo), (std::vector<wxString>{"BUTTER", "EGG,WHL"}));
    EXPECT_EQ(context.Lists().m_pNutrientCombo.front().id, 3);
    // Only the meal-plan row that carries nothing went.
    EXPECT_EQ(CSupportDB::GetStringValue(context.Support(),
                                         "SELECT group_concat(RecipeListID) FROM (SELECT RecipeListID FROM "
                                         "RecipeList ORDER BY RecipeListID)"),
              "2,3");

    const panlark::CMainWindowState& state = context.WindowState();
    EXPECT_TRUE(state.m_bPostPending);
    EXPECT_TRUE(state.m_bKeywordListChanged);
    EXPECT_FALSE(state.m_bShoppingListChanged);
    EXPECT_EQ(context.CurrentRecipe().RecipeID, -1);
    // The first start had no update-check date: it becomes now, and no question is asked.
    EXPECT_EQ(context.Settings().dtLastChecked, kNow);
    EXPECT_EQ(Saved("RC"), "1");
}

TEST_F(StartupSequence, CommandLineBoxShoppingListAndSettingsChangeTheSteps)
{
    wxString error;
    const wxString family = JoinPath(JoinPath(JoinPath(dataFolder, "Rbox"), "Family"), "Family.crb");
    // The folder has to exist before the box is made in it; wxPATH_MKDIR_FULL also makes the
    // folders above it that are not there.
    ASSERT_TRUE(wxFileName::Mkdir(wxFileName(family).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    ASSERT_TRUE(panlark::CreateRecipeBoxFile(family, &error)) << error;
    {
        // The scope ends this connection's life before Run opens the same file.
        CSupportDB support;
        ASSERT_TRUE(support.OpenSupportDatabase(supportPath));
        ASSERT_EQ(support.Execute("INSERT INTO Measures (ID, Measure) VALUES (1, 'TBSP')"), 1);
    }
    RegWriteDword("StartupSound", 0);
    RegWriteDword("ShowInfoAtStart", 1);
    // The blanks around the path are deliberate: the box path and the stored CookbookPath are
    // expected without them.
    context.WindowState().m_strCmdLineRecipeBox = "  " + family + " ";
    context.WindowState().m_strCmdLineShoppingList = "/lists/Week Shop.pks";

    ASSERT_TRUE(sequence.Run());
    // Index 2 follows SettingsChanged and ClaimDataFolder, as in the full list of the first test.
    EXPECT_EQ(hooks.calls.at(2), "SetTitle Panlark [ Family.crb ]");
    EXPECT_EQ(context.RecipeBox().GetDatabasePath(), family);
    EXPECT_EQ(context.Settings().CookbookPath, family);
    EXPECT_EQ(Position("PlaySound"), -1) << "start-up sound off";
    EXPECT_LT(Position("DisableMarkRecipeMenu"), Position("ShowInfoDialog"));
    EXPECT_LT(Position("ShowInfoDialog"), Position("SelectRecipesView"));
    // Adding 1 demands that the step comes directly after the other, where the comparisons above
    // only ask for it to come later.
    EXPECT_EQ(Position("OpenShoppingListFile /lists/Week Shop.pks"), Position("SelectRecipesView") + 1);
    EXPECT_EQ(Position("ShowWelcomePage"), Position("OpenShoppingListFile") + 1);
    const std::vector<wxString> measures = Texts(context.Measures());
    EXPECT_EQ(std::count(measures.begin(), measures.end(), "TBSP"), 1);
    EXPECT_EQ(std::count(measures.begin(), measures.end(), "tbsp"), 0) << "tbsp in any letter case is there";
    EXPECT_TRUE(prompt.AllShown().empty());
}

TEST_F(StartupSequence, AStartBoxThatCannotBeOpenedEndsWithItsPath)
{
    // With the standard box deleted and Gone.crb never made, no box is left to switch to, so two
    // messages follow: none found, then the path that could not be opened.
    ASSERT_TRUE(wxRemoveFile(boxPath));
    const wxString gone = JoinPath(JoinPath(dataFolder, "Rbox"), "Gone.crb");
    context.WindowState().m_strCmdLineRecipeBox = gone;
    prompt.ExpectMessage(Answer::Ok, "No recipe boxes with extension *.CRB were found")
        .ExpectMessage(Answer::Ok, "Sorry, could not open Recipe Box: " + gone);

    RemoveLog();

    EXPECT_FALSE(sequence.Run());
    EXPECT_EQ(sequence.EndResult(), -1);
    EXPECT_EQ(prompt.Texts(Kind::Message).back(), "Sorry, could not open Recipe Box: " + gone);
    // The log tells where the program looked.
    wxString log;
    ASSERT_TRUE(panlark::ReadWholeFile(panlark::DiagnosticsLogPath(), log));
    EXPECT_TRUE(log.Contains("Cookbookpath=" + gone)) << log;
    EXPECT_TRUE(log.Contains("MyPanlarkRecipes=" + dataFolder)) << log;
    EXPECT_EQ(Position("ShowSplashScreen"), -1) << "start-up stops before the splash screen";
    EXPECT_FALSE(context.Support().IsOpen());
}

// Asked to end while one of its messages is shown (a stop from outside heard then): start-up takes
// no step after it, and ends as a failed step ends it. Here the start box is gone and another is
// there: the program says it switches to that box.
TEST_F(StartupSequence, AnEndAskedForDuringAMessageEndsStartupThere)
{
    // The start box is moved rather than copied, so this is the only box left for start-up to
    // find.
    const wxString other = JoinPath(JoinPath(JoinPath(dataFolder, "Rbox"), "other"), "other.crb");
    ASSERT_TRUE(wxFileName::Mkdir(wxFileName(other).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    ASSERT_TRUE(wxRenameFile(boxPath, other));
    context.WindowState().m_strCmdLineRecipeBox = boxPath;
    prompt.ExpectMessage(Answer::Ok, "Switching to " + other);
    // Answers false until the prompt has shown something, so the steps before the message run as
    // usual and the request is first seen after it. The captured prompt is a fixture member and
    // outlives Run.
    window.endRequested = [&] { return !prompt.AllShown().empty(); };

    EXPECT_FALSE(sequence.Run());
    EXPECT_EQ(sequence.EndResult(), -1);
    prompt.VerifyAllMet();
    EXPECT_EQ(prompt.AllShown().size(), 1u) << "nothing more is said";
    EXPECT_EQ(Position("ShowSplashScreen"), -1) << "no step after the message";
    EXPECT_FALSE(context.Support().IsOpen());
}

// Goes through the three outcomes of the folder question: cancelled, a folder without the data,
// and a good one. Each ends start-up with -1 and the advice to restart; only the good folder
// changes the stored paths.
TEST_F(StartupSequence, AMissingSupportDatabaseAsksForTheFolderAndEnds)
{
    ASSERT_TRUE(wxRemoveFile(supportPath));
    struct Case
    {
        wxString answer;
        wxString dataFolder;
        wxString systemDatabase;
    };
    const wxString chosen = temp.File("Elsewhere/My Panlark Recipes");
    // An empty file is enough for the folder to be accepted, because this start ends before it
    // opens anything there.
    temp.Write("Elsewhere/My Panlark Recipes/Data/support.csy", "");
    const wxString empty = temp.File("Elsewhere/Empty");
    temp.Write("Elsewhere/Empty/notes.txt", "");
    // Spelled with a small s, unlike the path expected after a good choice, so the comparison also
    // tells a kept path from a newly written one.
    const wxString kept = JoinPath(JoinPath(dataFolder, "Data"), "system.mdw");
    // The good folder has to stay last: the loop puts MyPanlarkRecipes back before each case but
    // not SystemDatabasePath, which that case changes.
    const Case cases[] = {
        // A cancelled choice keeps both as they were (the workgroup path as the settings made it).
        {CUserPrompt::NoFolder(), dataFolder, kept},
        // A folder without the support database would fail the same way at the next start.
        {empty, dataFolder, kept},
        {chosen, chosen, JoinPath(JoinPath(chosen, "Data"), "System.mdw")},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.answer);
        RegWriteString("MyPanlarkRecipes", dataFolder);
        hooks.calls.clear();
        CAppContext fresh(&prompt);
        fresh.SetHooks(&hooks);
        CStartupSequence start(fresh, window);
        RemoveLog();
        prompt
            .ExpectMessage(Answer::Ok, "Error:  Panlark could not find or open the file called 'support.csy'")
            .ExpectFolder(c.answer);
        // Answering No to the unsuitable folder brings one more message, that the old folder
        // stays, so this case shows two more prompts than the others.
        if (c.answer == empty)
            prompt.ExpectMessage(Answer::No, "does not hold Panlark's data")
                .ExpectMessage(Answer::Ok, "Your 'My Panlark Recipes' folder stays " + dataFolder);
        prompt.ExpectMessage(Answer::Ok,
                             "You will need to restart the program for the settings to take effect.");

        EXPECT_FALSE(start.Run());
        EXPECT_EQ(start.EndResult(), -1);
        prompt.VerifyAllMet();
        // Counted from the end, because the number of prompts differs. Usually the folder question
        // is followed only by the restart message and is 2 from the end; for the empty folder the
        // No question and the "stays" message come between, which makes it 4.
        EXPECT_EQ(prompt.AllShown()[prompt.AllShown().size() - (c.answer == empty ? 4 : 2)].caption,
                  "Please locate the folder 'My Panlark Recipes':");
        EXPECT_EQ(Saved("MyPanlarkRecipes"), c.dataFolder);
        EXPECT_EQ(Saved("SystemDatabasePath"), c.systemDatabase);
        EXPECT_TRUE(wxFileExists(panlark::DiagnosticsLogPath()));
        EXPECT_EQ(Position("BuildShortcutBar"), -1);
        EXPECT_EQ(Position("FinishInitialisation"), -1);
    }
}

// A support database SQLite finds damaged as it opens (its header overwritten) is said to be damaged
// and offered its salvage: declined, start-up goes on as for one it cannot open; taken, a new one
// made of the program's own copy takes its place, and start-up goes on with it.
TEST_F(StartupSequence, ASupportDatabaseDamagedAsItOpensIsOfferedItsSalvage)
{
    // An SQLite file begins with a 16-byte signature. Overwriting just that, with the length
    // unchanged, makes SQLite refuse the file as not being a database.
    std::string bytes = panlark::test::ReadBytes(supportPath);
    bytes.replace(0, 16, std::string(16, 'x'));
    panlark::test::Overwrite(supportPath, bytes);
    const wxString damaged = "The support database " + supportPath + " is damaged: Panlark cannot open it.";
    {
        // The refused start has its own context, in a scope that ends before the second start
        // works on the same file.
        CAppContext declined(&prompt);
        declined.SetHooks(&hooks);
        CStartupSequence start(declined, window);
        prompt.ExpectMessage(Answer::No, damaged)
            .ExpectMessage(Answer::Ok, "Error:  Panlark could not find or open the file called 'support.csy'")
            .ExpectFolder(CUserPrompt::NoFolder())
            .ExpectMessage(Answer::Ok, "You will need to restart the program");
        EXPECT_FALSE(start.Run());
        prompt.VerifyAllMet();
        // Declining must leave the file as it was, and the second half depends on it still being
        // damaged. Comparing inside EXPECT_TRUE keeps a failure from printing the whole file.
        EXPECT_TRUE(panlark::test::ReadBytes(supportPath) == bytes);
    }

    context.SetProgramPath(PANLARK_BINARY_DIR "/panlark");
    prompt.ExpectMessage(Answer::Yes, damaged)
        .ExpectProgress()
        .ExpectMessage(Answer::Ok, "A new support database was made in place of the damaged " + supportPath);
    EXPECT_TRUE(sequence.Run());
    prompt.VerifyAllMet();
    EXPECT_TRUE(context.Support().IsOpen());
    // The test's own support database is made without foods, so this many can only have come from
    // the copy that replaced it.
    EXPECT_GT(context.Lists().m_pNutrientCombo.size(), 1000u) << "the foods Panlark comes with";
    // The damaged file is kept beside the new one, byte for byte, so nothing in it is lost by
    // accepting.
    EXPECT_TRUE(panlark::test::ReadBytes(supportPath + ".damaged") == bytes);
}

TEST_F(StartupSequence, TheUpdateQuestionNeedsMoreThan31DaysAndMoreThan20Runs)
{
    struct Case
    {
        int days;
        uint32_t runs;
        bool asked;
    };
    // Both limits are strict and both must be passed: 32 days with 21 runs asks, while 20 runs or
    // 31 days alone stops the question. The last two cases show that a large value on one side
    // does not make up for a small one on the other.
    const Case cases[] = {
        {32, 21, true}, {32, 20, false}, {31, 21, false}, {400, 100, true}, {0, 500, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.days << " days, " << c.runs << " runs");
        // Has to come before Run, which reads these values, and again for each case, since a start
        // stores its own run count and check date.
        StoreLastCheck(c.days, c.runs);
        hooks.calls.clear();
        CAppContext fresh(&prompt);
        fresh.SetHooks(&hooks);
        CStartupSequence start(fresh, window);
        // The stored date was counted back from kNow, so the sequence needs the same time for the
        // difference to come out as c.days.
        start.SetNow(kNow);
        if (c.asked)
            prompt.ExpectMessage(Answer::Yes,
                                 "Would you like to check online for the latest program updates?");

        ASSERT_TRUE(start.Run());
        prompt.VerifyAllMet();
        // The loaded count does not include the present start: with 20 stored, this is the 21st
        // start and the question still waits for the next one.
        EXPECT_EQ(fresh.Settings().RC, static_cast<int>(c.runs));
        EXPECT_EQ(Position("CheckForUpdates") != -1, c.asked);
        if (c.asked)
        {
            EXPECT_EQ(Position("CheckForUpdates"), Position("PrepareOptionsSheet") + 1);
        }
        // A completed start leaves both databases open; they are closed here before the next case
        // opens the same files in another context.
        fresh.RecipeBox().Close();
        fresh.Support().Close();
    }
    // The rule is also asked directly at its limits, apart from the dates and settings the loop
    // goes through.
    EXPECT_TRUE(CStartupSequence::IsUpdateCheckDue(32, 21));
    EXPECT_FALSE(CStartupSequence::IsUpdateCheckDue(32, 20));
    EXPECT_FALSE(CStartupSequence::IsUpdateCheckDue(31, 21));
}

TEST_F(StartupSequence, ACommandLineExchangeFileGoesIntoTheChosenBox)
{
    wxString error;
    const wxString family = JoinPath(JoinPath(JoinPath(dataFolder, "Rbox"), "Family"), "Family.crb");
    ASSERT_TRUE(wxFileName::Mkdir(wxFileName(family).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    ASSERT_TRUE(panlark::CreateRecipeBoxFile(family, &error)) << error;
    // The path as given, capitals and all.
    const wxString exchangeFile =
        temp.Write("Downloads/Tea And Toast.PKX",
                   panlark::test::ReadBytes(PANLARK_SOURCE_DIR "/tests/fixtures/pkx/tea-and-toast.pkx"));

    // The cancelled pass comes first and must import nothing; the count of 1 in the second pass
    // would show it if it had.
    for (bool chosen : {false, true})
    {
        SCOPED_TRACE(chosen ? "chosen" : "cancelled");
        hooks.calls.clear();
        CAppContext fresh(&prompt);
        fresh.SetHooks(&hooks);
        fresh.WindowState().m_strCmdLineExchangeFile = exchangeFile;
        fresh.WindowState().m_bImportExchangeFile = true;
        CStartupSequence start(fresh, window);
        start.SetNow(kNow);
        // An empty optional has the scripted chooser answer as if it was cancelled.
        prompt.ExpectRecipeBox(chosen ? std::optional<wxString>(family) : std::nullopt);
        if (chosen)
            prompt.ExpectProgress().ExpectMessage(Answer::Ok, "has been successfully imported");

        EXPECT_EQ(start.Run(), chosen);
        prompt.VerifyAllMet();
        const auto& chooser = prompt.AllShown().front();
        EXPECT_EQ(chooser.caption, "Import into Recipe Box");
        EXPECT_EQ(chooser.text, "Please choose a destination recipe box");
        EXPECT_EQ(Position("HideSplashScreen"), Position("BuildShortcutBar") + 1)
            << "no question under the splash";
        if (chosen)
        {
            // Imported into the chosen box, without a question; start-up goes on there.
            EXPECT_EQ(fresh.RecipeBox().GetDatabasePath(), family);
            EXPECT_EQ(fresh.RecipeBox().CountRecipes(), 1);
            // The request is used up once the import is done, so nothing later in the run finds it
            // still waiting.
            EXPECT_FALSE(fresh.WindowState().m_bImportExchangeFile);
            EXPECT_TRUE(fresh.WindowState().m_strCmdLineExchangeFile.empty());
            EXPECT_NE(Position("FinishInitialisation"), -1);
        }
        else
        {
            // Cancelling is the user's choice and not a failure, so the program ends with 0, where
            // the failed starts above end with -1.
            EXPECT_EQ(start.EndResult(), 0);
            EXPECT_EQ(hooks.endResult, 0);
            EXPECT_EQ(Position("PreparePages"), -1) << "the program ends without its pages";
        }
        fresh.RecipeBox().Close();
        fresh.Support().Close();
    }
}

} // namespace startup_sequence_test
