// Copies of a box that are whole wherever they are made (a backup over an earlier one, a backup or
// an upgrade's copy of a box keeping a write-ahead log, an upgrade cut short again and again), a
// move that keeps everything the recipe holds, one copy of the program on a data folder whatever
// the session it was started from, and numbers of an exchange file refused out loud.
#include "core/app/DataFolderClaim.h"
#include "core/boxes/DataBackup.h"
#include "core/boxes/DataFolderFixture.h"
#include "core/boxes/RecipeBoxCommands.h"
#include "core/boxes/RecipeTransfer.h"
#include "core/exchange/MasterCookReader.h"
#include "core/exchange/MasterCookXmlReader.h"
#include "core/exchange/TextImportTestSupport.h"
#include "core/recipebox/TableDef.h"
#include "core/support/ShoppingList.h"
#include "support/ChildProcess.h"
#include "support/KeptCopies.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>

namespace copies_are_whole_test
{

using panlark::JoinPath;
using panlark::ToFsPath;
using panlark::test::KeptCopies;
using panlark::test::kOutsideWriteWaitMs;
using panlark::test::ReadBytes;
using panlark::test::Rows;
using panlark::test::RunInChild;
using Answer = CUserPrompt::Answer;
using State = panlark::CDataFolderClaim::State;

namespace
{

namespace fs = std::filesystem;

// Runs SQL on a database file through SQLite alone, as another program would; "" when it ran, else
// SQLite's message.
std::string Exec(sqlite3* db, const char* sql)
{
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    const std::string text = rc == SQLITE_OK ? std::string() : std::string(message ? message : "failed");
    sqlite3_free(message);
    return text;
}

// It waits for the box as the program's own connections do: the box may be open in the program, whose
// word index's builder writes to it in short transactions of its own.
std::string Exec(const wxString& path, const char* sql)
{
    sqlite3* db = nullptr;
    std::string text =
        sqlite3_open_v2(path.utf8_string().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                sqlite3_busy_timeout(db, kOutsideWriteWaitMs) == SQLITE_OK
            ? Exec(db, sql)
            : std::string(sqlite3_errmsg(db));
    sqlite3_close(db);
    return text;
}

// A program that had the box open, changed it and was killed before it closed it: in the mode of a
// write-ahead log its committed change stays in the log beside the file; in the rollback journal's
// its change half written into the file, the journal to take it back beside it.
void LeaveKilledSession(const wxString& box, bool writeAheadLog)
{
    int status = 0;
    const std::string failure = RunInChild(
        [&]
        {
            sqlite3* db = nullptr;
            if (sqlite3_open_v2(box.utf8_string().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
                return std::string("not opened");
            sqlite3_busy_timeout(db, kOutsideWriteWaitMs);
            std::string error;
            if (writeAheadLog)
            {
                sqlite3_wal_autocheckpoint(db, 0);
                error = Exec(db, "PRAGMA journal_mode = WAL; INSERT INTO Recipes (RecipeID, Title) VALUES "
                                 "(100, 'Old session'); DELETE FROM IngredientLines WHERE RecipeID = 1;");
            }
            else
                // So much that the change goes into the file before its commit.
                error = Exec(db, "PRAGMA cache_size = 1; BEGIN; DELETE FROM IngredientLines; WITH RECURSIVE "
                                 "n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) INSERT INTO "
                                 "Recipes (RecipeID, Title) SELECT 100 + i, randomblob(4000) FROM n;");
            if (error.empty())
                raise(SIGKILL);
            return error;
        },
        &status);
    ASSERT_TRUE(WIFSIGNALED(status)) << failure;
    ASSERT_TRUE(wxFileName::FileExists(box + (writeAheadLog ? "-wal" : "-journal")));
}

// Puts the box into the mode of a write-ahead log, which it keeps when closed by SQLite alone (as
// while the word index is built, or after a crash).
void KeepWriteAheadLog(const wxString& box)
{
    ASSERT_EQ(Exec(box, "PRAGMA journal_mode = WAL"), "");
    ASSERT_EQ(ReadBytes(box).substr(18, 2), std::string("\x02\x02", 2)) << "the file says so";
}

// What a program that may not write to the folder of the file reads there (here as a user who may
// not, where the tests run as root, whom no folder's mode keeps out): the count of recipes, or
// SQLite's message.
std::string CountReadOnly(const wxString& path)
{
    return RunInChild(
        [&]
        {
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
                return std::string("could not become another user");
            sqlite3* db = nullptr;
            std::string result;
            if (sqlite3_open_v2(path.utf8_string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
            {
                sqlite3_stmt* count = nullptr;
                if (sqlite3_prepare_v2(db, "SELECT count(*) FROM Recipes", -1, &count, nullptr) ==
                        SQLITE_OK &&
                    sqlite3_step(count) == SQLITE_ROW)
                    result = std::to_string(sqlite3_column_int(count, 0));
                sqlite3_finalize(count);
            }
            if (result.empty())
                result = sqlite3_errmsg(db);
            sqlite3_close(db);
            return result;
        });
}

// An upgrade of the box killed after it kept its copy, before it committed.
void KillUpgrade(const wxString& box)
{
    int status = 0;
    RunInChild(
        [&]
        {
            CADODatabase db;
            if (db.Open(CADODatabase::ConnectionStringFor(box)))
                panlark::UpgradeSchema(db, panlark::kBoxSchemaGeneration,
                                       [](CADODatabase&)
                                       {
                                           raise(SIGKILL);
                                           return false;
                                       });
            return std::string();
        },
        &status);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the upgrade ran up to its kill";
}

// The state of a claim on the data folder made in a process of its own, with the channel folder
// given, or with the session's runtime folder set to it ("" for none).
State ClaimInAnotherProcess(const wxString& dataFolder, const wxString& channel,
                            const char* runtime = nullptr)
{
    int status = 0;
    const std::string text = RunInChild(
        [&]
        {
            if (runtime && *runtime)
                setenv("XDG_RUNTIME_DIR", runtime, 1);
            else if (runtime)
                unsetenv("XDG_RUNTIME_DIR");
            const panlark::CDataFolderClaim claim(dataFolder, channel);
            return std::to_string(static_cast<int>(claim.GetState()));
        },
        &status);
    return WIFEXITED(status) && !text.empty() ? static_cast<State>(text[0] - '0') : State::Unavailable;
}

// A process of its own that claims the data folder and holds it until it is killed; -1 when its
// claim did not take the folder.
pid_t HoldInAnotherProcess(const wxString& dataFolder, const wxString& channel)
{
    int ready[2];
    if (pipe(ready) != 0)
        return -1;
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0)
    {
        close(ready[0]);
        const panlark::CDataFolderClaim claim(dataFolder, channel);
        const char state = static_cast<char>('0' + static_cast<int>(claim.GetState()));
        if (write(ready[1], &state, 1) == 1)
            pause();
        _exit(0);
    }
    close(ready[1]);
    char state = 0;
    const bool claimed = read(ready[0], &state, 1) == 1 && state == '0' + static_cast<int>(State::Claimed);
    close(ready[0]);
    if (claimed)
        return pid;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

// A data folder with the commands the tests run on it (the suite's tests share their name with
// tests of other files, so that they have no fixture).
struct CWholeCopies : panlark::test::CDataFolder
{
    CDataBackup backup{context};
    CRecipeBoxCommands commands{context};
    CRecipeTransfer transfer{context};
};

} // namespace

// A backup into the folder of an earlier one, whose box a program had open there and left with its
// journal or log (killed, or still holding it open): the new copy is not mixed with them.
TEST(CopiesAreWhole, ABackupOverAnEarlierOneWhoseBoxKeptItsJournalComesOutWhole)
{
    CWholeCopies s;
    const wxString soups = s.MakeBox("Soups/Soups.crb", {"Leek soup", "Pea soup", "Onion soup"});
    const wxString target = s.temp.File("backup");
    const wxString copy = JoinPath(target, "Rbox/Soups/Soups.crb");
    for (const bool writeAheadLog : {true, false})
    {
        SCOPED_TRACE(writeAheadLog ? "a write-ahead log" : "a rollback journal");
        s.prompt.ExpectFolder(target).ExpectMessage(Answer::Ok, "Success!");
        s.backup.Backup();
        LeaveKilledSession(copy, writeAheadLog);
        // The box has changed since the earlier s.backup.
        {
            CRecipeDB box;
            box.SetDatabasePath(soups);
            ASSERT_TRUE(box.Open(box.GetConnectionString()));
            CRecipe recipe;
            recipe.Title = writeAheadLog ? "Bean soup" : "Corn soup";
            recipe.Ingredients.AddLine(false, "", "c", "beans", "", 2.0, 0, 0.0, -1, false);
            ASSERT_EQ(recipe.SaveNew(box), 0);
        }

        s.prompt.ExpectFolder(target).ExpectMessage(Answer::Ok, "Success!");
        s.backup.Backup();
        s.prompt.VerifyAllMet();
        EXPECT_EQ(Rows(copy, "SELECT integrity_check FROM pragma_integrity_check"),
                  std::vector<wxString>{"ok"});
        EXPECT_EQ(Rows(copy, "SELECT RecipeID, Title FROM Recipes ORDER BY 1"),
                  Rows(soups, "SELECT RecipeID, Title FROM Recipes ORDER BY 1"));
        EXPECT_EQ(Rows(copy, "SELECT RecipeID, LineOrder, Name FROM IngredientLines ORDER BY 1, 2"),
                  Rows(soups, "SELECT RecipeID, LineOrder, Name FROM IngredientLines ORDER BY 1, 2"));
    }
}

// A box keeps a write-ahead log while its word index is built and after a crash. Its backup and the
// copy kept before an upgrade are single files all the same, which open from a folder where nothing
// can be written (a CD, a write-protected stick, a read-only share).
TEST(CopiesAreWhole, CopiesOfABoxKeepingAWriteAheadLogOpenFromAReadOnlyFolder)
{
    CWholeCopies s;
    const wxString soups = s.MakeBox("Soups/Soups.crb", {"Leek soup"});
    KeepWriteAheadLog(soups);
    const wxString target = s.temp.File("backup");
    s.prompt.ExpectFolder(target).ExpectMessage(Answer::Ok, "Success!");
    s.backup.Backup();

    const wxString old = s.MakeBox("Old/Old.crb", {"Bread", "Stew"});
    ASSERT_EQ(Exec(old, "PRAGMA user_version = 0"), "");
    KeepWriteAheadLog(old);
    {
        CADODatabase db;
        ASSERT_TRUE(db.Open(CADODatabase::ConnectionStringFor(old)));
        ASSERT_TRUE(
            panlark::UpgradeSchema(db, panlark::kBoxSchemaGeneration, [](CADODatabase&) { return true; }));
    }

    // Burnt onto a disc.
    const wxString disc = s.temp.File("disc");
    ASSERT_TRUE(fs::create_directory(ToFsPath(disc)));
    fs::copy_file(ToFsPath(JoinPath(target, "Rbox/Soups/Soups.crb")), ToFsPath(JoinPath(disc, "Soups.crb")));
    fs::copy_file(ToFsPath(old + ".gen0.bak"), ToFsPath(JoinPath(disc, "Old.crb.gen0.bak")));
    ASSERT_EQ(chmod(disc.fn_str(), 0555), 0);
    EXPECT_EQ(CountReadOnly(JoinPath(disc, "Soups.crb")), "1") << "the backup";
    EXPECT_EQ(CountReadOnly(JoinPath(disc, "Old.crb.gen0.bak")), "2") << "the upgrade's copy";
    chmod(disc.fn_str(), 0755);
}

// A move whose target holds the recipe otherwise, but not what the source has given it since it was
// copied there: the recipe is copied whole before the source goes, so that nothing is lost.
// Something the target holds and the source does not is no reason for a second copy.
TEST(CopiesAreWhole, AMoveKeepsThePictureRatingsTimesAndLinkTheTargetsRecipeLacks)
{
    CWholeCopies s;
    struct Case
    {
        const char* what;
        const char* sourceHas;   // set on the source recipe after its copy
        const char* targetHolds; // what the target's recipe of that title must hold afterwards
        int color = 0;
        bool marked = false;
    };
    const Case cases[] = {
        {"a picture", "PictureFile1 = 'bread.jpg'", "PictureFile1 <> ''"},
        {"the taste rating", "TasteRating = 5", "TasteRating = 5"},
        {"the appearance rating", "AppearanceRating = 4", "AppearanceRating = 4"},
        {"the effort rating", "EffortRating = 3", "EffortRating = 3"},
        {"the affordability rating", "AffordableRating = 2", "AffordableRating = 2"},
        {"the times", "ActiveMinutes = 20, TotalMinutes = 90", "ActiveMinutes = 20 AND TotalMinutes = 90"},
        {"the link to the web site", "UniqueID = 4711, Color = 1", "UniqueID = 4711 AND Color = 1", 1},
        {"the scale", "ScaleMultiple = 2", "ScaleMultiple = 2"},
        {"the mark", "Marked = 1", "Marked <> 0", 0, true},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const wxString name = wxString::Format("%d", ++n);
        const wxString family = s.MakeBox("Family" + name + "/Family" + name + ".crb", {"Bread", "Stew"});
        const wxString soups = s.MakeBox("Soups" + name + "/Soups" + name + ".crb");
        s.commands.RefreshRecipeBoxLists();
        ASSERT_TRUE(s.commands.OpenRecipeBox(family));
        s.prompt.ExpectRecipeBox(soups);
        ASSERT_EQ(s.transfer.OnCopyRecipesToBox({{1, family, 0, false}}), 1);

        s.temp.Write("My Panlark Recipes/Rbox/Family" + name + "/Pictures/bread.jpg", "bread picture");
        ASSERT_EQ(
            Exec(family, (std::string("UPDATE Recipes SET ") + c.sourceHas + " WHERE RecipeID = 1").c_str()),
            "");
        ASSERT_TRUE(s.commands.OpenRecipeBox(family));
        s.prompt.ExpectRecipeBox(soups);
        EXPECT_EQ(s.transfer.OnMoveRecipesToBox({{1, family, c.color, c.marked}}), 1);

        EXPECT_EQ(Rows(family, "SELECT Title FROM Recipes"), std::vector<wxString>{"Stew"});
        const std::string held =
            std::string("SELECT count(*) FROM Recipes WHERE Title = 'Bread' AND ") + c.targetHolds;
        EXPECT_EQ(Rows(soups, held.c_str()), std::vector<wxString>{"1"});
        const std::vector<wxString> pictures =
            Rows(soups, "SELECT PictureFile1 FROM Recipes WHERE PictureFile1 <> ''");
        for (const wxString& file : pictures)
            EXPECT_EQ(ReadBytes(JoinPath(JoinPath(wxFileName(soups).GetPath(), "Pictures"), file)),
                      "bread picture");
    }

    // The target's recipe rated since, the source's not: the source goes, the one recipe stays.
    const wxString family = s.MakeBox("FamilyR/FamilyR.crb", {"Bread"});
    const wxString soups = s.MakeBox("SoupsR/SoupsR.crb");
    s.commands.RefreshRecipeBoxLists();
    ASSERT_TRUE(s.commands.OpenRecipeBox(family));
    s.prompt.ExpectRecipeBox(soups).ExpectRecipeBox(soups);
    ASSERT_EQ(s.transfer.OnCopyRecipesToBox({{1, family, 0, false}}), 1);
    ASSERT_EQ(Exec(soups, "UPDATE Recipes SET TasteRating = 5, TotalMinutes = 60"), "");
    ASSERT_TRUE(s.commands.OpenRecipeBox(family));
    EXPECT_EQ(s.transfer.OnMoveRecipesToBox({{1, family, 0, false}}), 1);
    EXPECT_TRUE(Rows(family, "SELECT Title FROM Recipes").empty());
    EXPECT_EQ(Rows(soups, "SELECT Title, TasteRating, TotalMinutes FROM Recipes"),
              std::vector<wxString>{"Bread|5.|60"});
}

// An upgrade killed again and again after it kept the box's copy leaves that one copy, not one
// more at each start; a box whose data has changed since keeps its new copy beside the old.
TEST(CopiesAreWhole, RepeatedKilledUpgradesLeaveOneCopyOfTheBox)
{
    CWholeCopies s;
    const wxString box = s.MakeBox("Old/Old.crb", {"Bread", "Stew"});
    ASSERT_EQ(Exec(box, "PRAGMA user_version = 0"), "");
    for (int kill = 0; kill < 3; ++kill)
        KillUpgrade(box);
    EXPECT_EQ(KeptCopies(box), std::vector<std::string>{"Old.crb.gen0.bak"});

    ASSERT_EQ(Exec(box, "UPDATE Recipes SET Title = 'Rye bread' WHERE RecipeID = 1"), "");
    KillUpgrade(box);
    KillUpgrade(box);
    EXPECT_EQ(KeptCopies(box), (std::vector<std::string>{"Old.crb.gen0-2.bak", "Old.crb.gen0.bak"}));

    CADODatabase db;
    ASSERT_TRUE(db.Open(CADODatabase::ConnectionStringFor(box)));
    EXPECT_TRUE(panlark::UpgradeRecipeBox(db));
    db.Close();
    EXPECT_EQ(KeptCopies(box), (std::vector<std::string>{"Old.crb.gen0-2.bak", "Old.crb.gen0.bak"}));
    EXPECT_EQ(Rows(box + ".gen0.bak", "SELECT Title FROM Recipes ORDER BY RecipeID"),
              (std::vector<wxString>{"Bread", "Stew"}));
    EXPECT_EQ(Rows(box + ".gen0-2.bak", "SELECT Title FROM Recipes ORDER BY RecipeID"),
              (std::vector<wxString>{"Rye bread", "Stew"}));
}

// A start from another session (another runtime folder, or none) meets the copy that runs in the
// data folder itself; a folder that was missing when the copy claimed it (its first start makes it)
// is claimed once made.
TEST(CopiesAreWhole, AStartFromAnotherSessionFindsTheDataFolderHeld)
{
    CWholeCopies s;
    const wxString sessionA = s.temp.File("session-a"), sessionB = s.temp.File("session-b");
    auto running = std::make_unique<panlark::CDataFolderClaim>(s.dataFolder, sessionA);
    ASSERT_EQ(running->GetState(), State::Claimed);
    EXPECT_EQ(ClaimInAnotherProcess(s.dataFolder, sessionA), State::HeldByAnother) << "its own session";
    EXPECT_EQ(ClaimInAnotherProcess(s.dataFolder, sessionB), State::HeldElsewhere);
    const std::string runtime = s.temp.File("run").utf8_string();
    ASSERT_TRUE(fs::create_directory(runtime));
    EXPECT_EQ(ClaimInAnotherProcess(s.dataFolder, wxString(), runtime.c_str()), State::HeldElsewhere);
    EXPECT_EQ(ClaimInAnotherProcess(s.dataFolder, wxString(), ""), State::HeldElsewhere)
        << "no runtime folder";
    running.reset();
    EXPECT_EQ(ClaimInAnotherProcess(s.dataFolder, sessionB), State::Claimed)
        << "the claim went with the copy";

    const wxString later = s.temp.File("Made later");
    panlark::CDataFolderClaim first(later, sessionA);
    ASSERT_EQ(first.GetState(), State::Claimed);
    ASSERT_TRUE(wxFileName::Mkdir(later));
    EXPECT_TRUE(first.ClaimFolderItself());
    EXPECT_EQ(ClaimInAnotherProcess(later, sessionB), State::HeldElsewhere);
    // Two first starts from two sessions: the one to claim the folder made second ends.
    const wxString both = s.temp.File("Made later too");
    panlark::CDataFolderClaim waiting(both, sessionB);
    ASSERT_EQ(waiting.GetState(), State::Claimed);
    ASSERT_TRUE(wxFileName::Mkdir(both));
    const pid_t holder = HoldInAnotherProcess(both, sessionA);
    ASSERT_GT(holder, 0);
    EXPECT_FALSE(waiting.ClaimFolderItself());
    EXPECT_EQ(waiting.GetState(), State::HeldElsewhere);
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
}

// Whole numbers of the exchange file that are not whole numbers, or lie outside what their field
// holds (a time below 0 included), are not kept, and the import names each; whole numbers in range
// are kept without a word.
TEST(CopiesAreWhole, NumbersOfAnExchangeFileOutsideTheirFieldsAreNamed)
{
    CWholeCopies s;
    struct Case
    {
        const char* element;
        const char* text;
        long kept; // the field's value afterwards
        bool named;
    };
    const Case cases[] = {
        {"ACTIVEMINUTES", "1e20", 0, true},      {"ACTIVEMINUTES", "12 minutes", 0, true},
        {"TOTALMINUTES", "-5", 0, true},         {"TOTALMINUTES", "2.5", 0, true},
        {"LINEORDER", "4294967297", 2, true}, // the line keeps its place
        {"NUTRIENTID", "99999999999", -1, true}, {"UNIQUEID", "99999999999999999999", 0, true},
        {"TOTALMINUTES", " 90 ", 90, false},     {"ACTIVEMINUTES", "30.0", 30, false},
        {"LINEORDER", "+2", 2, false},           {"UNIQUEID", "4711", 4711, false},
    };
    const auto value = [](const CRecipe& recipe, const std::string& element) -> long
    {
        if (element == "ACTIVEMINUTES")
            return recipe.ActiveMinutes;
        if (element == "TOTALMINUTES")
            return recipe.TotalMinutes;
        if (element == "LINEORDER")
            return recipe.Ingredients[1].LineOrder;
        if (element == "NUTRIENTID")
            return recipe.Ingredients[1].NutrientID;
        return recipe.UniqueID;
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.element) + " " + c.text);
        std::map<std::string, std::string> numbers = {{"ACTIVEMINUTES", "0"},
                                                      {"TOTALMINUTES", "0"},
                                                      {"LINEORDER", "2"},
                                                      {"NUTRIENTID", "-1"},
                                                      {"UNIQUEID", "0"}};
        numbers[c.element] = c.text;
        const std::string line = "<INGREDIENTLINE><BHEADING>0</BHEADING><NAME>salt</NAME><DBLQTY>1</DBLQTY>";
        const std::string document =
            "<RECIPE><TITLE>Pie</TITLE><INGREDIENTLIST>" + line +
            "<LINEORDER>1</LINEORDER></INGREDIENTLINE>" + line + "<LINEORDER>" + numbers["LINEORDER"] +
            "</LINEORDER><NUTRIENTID>" + numbers["NUTRIENTID"] +
            "</NUTRIENTID></INGREDIENTLINE></INGREDIENTLIST><ACTIVEMINUTES>" + numbers["ACTIVEMINUTES"] +
            "</ACTIVEMINUTES><TOTALMINUTES>" + numbers["TOTALMINUTES"] + "</TOTALMINUTES><UNIQUEID>" +
            numbers["UNIQUEID"] + "</UNIQUEID></RECIPE>";
        if (c.named)
            s.prompt.ExpectMessage(Answer::Ok, "\"Pie\": " + wxString(c.element) + " " + c.text +
                                                   " is not a whole number from ");
        CRecipe recipe;
        ASSERT_EQ(recipe.FromXml(wxString::FromUTF8(document)), 0);
        s.prompt.VerifyAllMet();
        ASSERT_EQ(recipe.Ingredients.GetCount(), 2);
        EXPECT_EQ(value(recipe, c.element), c.kept);
    }
    EXPECT_EQ(s.prompt.AllShown().size(), 7u) << "nothing said of the numbers kept";
}

// Numbers of a shopping-list file that its line cannot hold (an id or the mark that is not a whole
// number of their range, a quantity of a billion or more) are read as 0, and one message names each
// by its line; numbers it holds are kept without a word.
TEST(CopiesAreWhole, NumbersOfAShoppingListFileALineCannotHoldAreNamed)
{
    CWholeCopies s;
    struct Case
    {
        const char* element;
        const char* text;
        double kept; // the line's value afterwards
        bool named;
    };
    const Case cases[] = {
        {"QTYTOBUY", "1e300", 0, true},
        {"QTYTOBUY", "2000000000.000000", 0, true},
        {"RECIPEID", "4294967297", 0, true},
        {"INGREDIENTLINEID", "12 eggs", 0, true},
        {"INGREDIENTMASTERID", "-99999999999", 0, true},
        {"MARKED", "1.5", 0, true},
        {"QTYTOBUY", "1.500000", 1.5, false},
        {"RECIPEID", "-1", -1, false},
        {"INGREDIENTMASTERID", " 42 ", 42, false},
        {"MARKED", "1", 1, false},
        {"INGREDIENTLINEID", "", 0, false},
    };
    const auto value = [](const CShoppingListLine& line, const std::string& element) -> double
    {
        if (element == "QTYTOBUY")
            return line.QtyToBuy;
        if (element == "RECIPEID")
            return line.RecipeID;
        if (element == "INGREDIENTLINEID")
            return line.IngredientLineID;
        if (element == "INGREDIENTMASTERID")
            return line.IngredientMasterID;
        return line.Marked;
    };
    // One line of the file, in the order the program writes its thirteen elements.
    const auto line = [](const std::string& item, std::map<std::string, std::string> numbers)
    {
        return "<SHOPPINGLISTID>1</SHOPPINGLISTID><QTYTOBUY>" + numbers["QTYTOBUY"] +
               "</QTYTOBUY><UNITOFMEASURE>c</UNITOFMEASURE><ITEMNAME>" + item +
               "</ITEMNAME><NOTES/><INGREDIENTLINEID>" + numbers["INGREDIENTLINEID"] +
               "</INGREDIENTLINEID><RECIPEID>" + numbers["RECIPEID"] +
               "</RECIPEID><COOKBOOKFILE/><RECIPETITLE>Pie</RECIPETITLE><INGREDIENTMASTERID>" +
               numbers["INGREDIENTMASTERID"] +
               "</INGREDIENTMASTERID><TEXTQTY>1</TEXTQTY><DEPT>Baking</DEPT><MARKED>" + numbers["MARKED"] +
               "</MARKED>";
    };
    const std::map<std::string, std::string> plain = {{"QTYTOBUY", "1.000000"},
                                                      {"INGREDIENTLINEID", "21"},
                                                      {"RECIPEID", "3"},
                                                      {"INGREDIENTMASTERID", "-1"},
                                                      {"MARKED", "0"}};
    const wxString folder = s.context.Settings().GetRecipeBoxFolder();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.element) + " " + c.text);
        std::map<std::string, std::string> numbers = plain;
        numbers[c.element] = c.text;
        const std::string document = "<SHOPPINGLIST><SAVEDATE>03/14/25</SAVEDATE>" + line("salt", plain) +
                                     line("flour", numbers) + "</SHOPPINGLIST>";
        if (c.named)
            s.prompt.ExpectMessage(Answer::Ok,
                                   wxString::Format("Line 2, \"flour\": %s%s %s ",
                                                    c.element == std::string("QTYTOBUY") ? "the number " : "",
                                                    c.element, c.text));
        CShoppingList list;
        ASSERT_EQ(list.LoadFromFile(wxString::FromUTF8(document), s.context.Support(), folder), 2);
        s.prompt.VerifyAllMet();
        ASSERT_EQ(list.GetCount(), 2);
        EXPECT_DOUBLE_EQ(value(list.GetLine(1), c.element), c.kept);
    }
    EXPECT_EQ(s.prompt.AllShown().size(), 6u) << "nothing said of the numbers kept";
    for (const wxString& text : s.prompt.Texts(panlark::test::CScriptedPrompt::Kind::Message))
        EXPECT_TRUE(text.EndsWith(" and was read as 0.")) << text;

    // A file with many such numbers names the first ten and counts the rest.
    std::string many = "<SHOPPINGLIST><SAVEDATE>03/14/25</SAVEDATE>";
    std::map<std::string, std::string> numbers = plain;
    numbers["RECIPEID"] = "x";
    for (int i = 0; i < 12; ++i)
        many += line("salt", numbers);
    s.prompt.ExpectMessage(Answer::Ok,
                           "Line 10, \"salt\": RECIPEID x is not a whole number from -2147483648 to "
                           "2147483647 and was read as 0.\n2 more numbers were read as 0.");
    CShoppingList list;
    EXPECT_EQ(list.LoadFromFile(wxString::FromUTF8(many + "</SHOPPINGLIST>"), s.context.Support(), folder),
              12);
    s.prompt.VerifyAllMet();
}

// Times, yields and quantities of MasterCook files (XML and text) beyond what a recipe keeps are not
// kept, and the import names each; those it keeps go without a word.
TEST(CopiesAreWhole, NumbersOfMasterCookFilesOutOfRangeAreNamed)
{
    struct Case
    {
        bool xml;
        std::string part; // of the recipe named Pie: elements of its RcpE, or a head line
        wxString message; // "" for none
        std::function<double(const CRecipe&)> field;
        double kept;
    };
    const auto minutes = [](const CRecipe& recipe) { return static_cast<double>(recipe.TotalMinutes); };
    const auto yield = [](const CRecipe& recipe) { return recipe.YieldNumber; };
    const auto quantity = [](const CRecipe& recipe)
    { return recipe.Ingredients.GetCount() == 1 ? recipe.Ingredients[0].DblQty : -1.0; };
    const Case cases[] = {
        {true, "<PrpT elapsed=\"99999999999:00\"/>",
         "Pie: the preparation time 99999999999:00 is out of range; no time kept.", minutes, 0},
        {true, "<Yield unit=\"cups\" qty=\"1e300\"/>",
         "Pie: the yield 1e300 is out of range; no number kept.", yield, 0},
        {true, "<IngR name=\"flour\" unit=\"cups\" qty=\"1e300\"/>",
         "Pie: the quantity 1e300 of flour is out of range; no number kept.", quantity, 0},
        {false, "Serving Size  : 4     Preparation Time :99999999999:00",
         "Pie: the preparation time 99999999999:00 is out of range; no time kept.", minutes, 0},
        {true, "<PrpT elapsed=\"1:30\"/>", "", minutes, 90},
        {true, "<Yield unit=\"cups\" qty=\"2.5\"/>", "", yield, 2.5},
        {true, "<IngR name=\"flour\" unit=\"cups\" qty=\"2\"/>", "", quantity, 2},
        {false, "Serving Size  : 4     Preparation Time :1:30", "", minutes, 90},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.part);
        panlark::test::TextRead read;
        if (c.xml)
            panlark::ReadMasterCookXml(
                "<mx2><RcpE name=\"Pie\">" + c.part + "</RcpE></mx2>",
                [&](CRecipe& recipe, int) { read.recipes.push_back(recipe); },
                [&](const wxString& text) { read.messages.push_back(text); });
        else
            read = panlark::test::ReadTextLines(
                [](panlark::RecipeHandler onRecipe, panlark::MessageHandler onMessage)
                {
                    return std::make_unique<panlark::CMasterCookReader>(
                        panlark::CMasterCookLayout::MasterCook(), std::move(onRecipe), std::move(onMessage),
                        panlark::test::IsShippedMeasure);
                },
                {"                     *  Exported from  MasterCook  *", "", "                         Pie",
                 "", wxString::FromUTF8(c.part), "",
                 "  Amount  Measure       Ingredient -- Preparation Method",
                 "--------  ------------  --------------------------------", "Bake."});
        ASSERT_EQ(read.recipes.size(), 1u);
        EXPECT_EQ(read.messages,
                  c.message.empty() ? std::vector<wxString>() : std::vector<wxString>{c.message});
        EXPECT_DOUBLE_EQ(c.field(read.recipes[0]), c.kept);
    }
}

} // namespace copies_are_whole_test
