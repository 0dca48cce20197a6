#include "core/boxes/RecipeBoxCommands.h"

#include "core/boxes/DataFolderFixture.h"
#include "core/db/DbValue.h"
#include "core/recipebox/BoxSalvage.h"
#include "core/recipebox/BoxSchema.h"
#include "core/settings/RegistryValues.h"
#include "support/BoxDamage.h"
#include "support/ChildProcess.h"

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>

using panlark::JoinPath;
using panlark::test::CHookRecorder;
using panlark::test::CScriptedPrompt;
using Kind = CScriptedPrompt::Kind;

namespace panlark
{
void PrintTo(const CRecipeBoxMenuItem& item, std::ostream* os)
{
    *os << "{" << item.commandId << ", \"" << item.text.utf8_string() << "\""
        << (item.isSeparator ? ", separator" : "") << "}";
}
void PrintTo(const CRecipeBoxBarItem& item, std::ostream* os)
{
    *os << "{\"" << item.caption.utf8_string() << "\", " << item.image << "}";
}
} // namespace panlark

namespace
{

// Sixty recipes of long titles: several pages of the Recipes table.
std::vector<wxString> SixtyTitles()
{
    std::vector<wxString> titles;
    for (int i = 1; i <= 60; ++i)
        titles.push_back(wxString::Format("Recipe %02d %s", i, wxString('x', 400)));
    return titles;
}

// Overwrites the second page of the box's recipe rows in their order, as a disk that went bad
// would; the file's bytes after, empty when the page could not be found.
std::string OverwriteSecondRecipesPage(const wxString& path)
{
    return panlark::test::OverwriteSecondPageOf(path, "Recipes");
}

const wxString kNoBoxesText =
    "No recipe boxes with extension *.CRB were found on your PC.  We suggest you reinstall Panlark.";

// The data folder of the box-command tests, with the box commands.
class OpenBox : public panlark::test::CDataFolderTest
{
protected:
    // What the settings file holds for a value ("" when nothing).
    wxString Saved(const wxString& name)
    {
        wxString text;
        RegReadString(name, text);
        return text;
    }

    CRecipeBoxCommands commands{context};
};

TEST_F(OpenBox, OpeningABoxNamesItInTheTitleAndCountsItsRecipes)
{
    const wxString family = MakeBox("family/Family.crb", {"Bread"});
    {
        CRecipeDB box;
        box.SetDatabasePath(family);
        ASSERT_TRUE(box.Open(box.GetConnectionString()));
        ASSERT_EQ(box.SetDBVersion(1.0), 1);
    }

    EXPECT_TRUE(commands.OpenRecipeBox(family));
    EXPECT_TRUE(context.RecipeBox().IsOpen());
    EXPECT_EQ(context.RecipeBox().GetDatabasePath(), family);
    EXPECT_EQ(context.Settings().CookbookPath, family);
    EXPECT_EQ(hooks.title, "Panlark [ Family.crb ]");
    EXPECT_NEAR(context.RecipeBox().GetDBVersion(), 1.0, 1e-9) << "not before its check has found it whole";
    CheckEnded();
    EXPECT_NEAR(context.RecipeBox().GetDBVersion(), 1.1, 1e-9) << "an old box is brought up to date";
    EXPECT_TRUE(prompt.AllShown().empty());
    EXPECT_EQ(Saved("CookbookPath"), "") << "a good open saves nothing";

    // The count's word follows the number; a count that fails says so, never "-1 recipes".
    struct Case
    {
        const char* statement;
        int count;
        const char* text;
    };
    const Case cases[] = {
        {nullptr, 1, " (1 recipe)"},
        {"INSERT INTO Recipes (RecipeID, Title) VALUES (2, 'Soup')", 2, " (2 recipes)"},
        {"DELETE FROM Recipes", 0, " (0 recipes)"},
    };
    for (const Case& c : cases)
    {
        if (c.statement)
        {
            ASSERT_EQ(context.RecipeBox().Execute(c.statement), 1);
        }
        EXPECT_EQ(commands.UpdateRecipeCount(), 0);
        EXPECT_EQ(context.GetRecipeCount(), c.count);
        EXPECT_EQ(hooks.status, "Recipe Box: " + family + c.text);
    }
    context.RecipeBox().Close();
    commands.UpdateRecipeCount();
    EXPECT_EQ(context.GetRecipeCount(), -1);
    EXPECT_EQ(hooks.status, "Recipe Box: " + family + " (the recipe box could not be read)");
}

TEST_F(OpenBox, AMissingBoxSwitchesToTheFirstBoxOfTheRecipeBoxFolder)
{
    // Upper-case letters sort first: the box in "Old" comes before the one in "a".
    const wxString inA = MakeBox("a/a.crb");
    const wxString inOld = MakeBox("Old/b.CRB");
    ASSERT_TRUE(wxFileName::Mkdir(JoinPath(dataFolder, "Rbox/folder.crb")));

    // A folder with a box's name is no box either.
    for (const wxString& requested :
         {JoinPath(dataFolder, "Rbox/gone/gone.crb"), JoinPath(dataFolder, "Rbox/folder.crb")})
    {
        SCOPED_TRACE(requested.utf8_string());
        CScriptedPrompt scripted;
        CAppContext fresh(&scripted);
        fresh.Settings().MyPanlarkRecipes = dataFolder;
        CHookRecorder recorded;
        fresh.SetHooks(&recorded);
        scripted.ExpectMessage();

        EXPECT_TRUE(CRecipeBoxCommands(fresh).OpenRecipeBox(requested));
        ASSERT_EQ(scripted.Texts(Kind::Message).size(), 1u);
        EXPECT_EQ(scripted.Texts(Kind::Message)[0],
                  "The recipe box " + requested +
                      " was not found\nbut Panlark found other recipe boxes on your PC.\n\nSwitching to " +
                      inOld);
        EXPECT_EQ(scripted.AllShown()[0].caption, "Panlark");
        EXPECT_EQ(fresh.RecipeBox().GetDatabasePath(), inOld);
        EXPECT_TRUE(fresh.RecipeBox().IsOpen());
        EXPECT_EQ(fresh.Settings().CookbookPath, inOld);
        EXPECT_EQ(recorded.title, "Panlark [ b.CRB ]");
        EXPECT_EQ(Saved("CookbookPath"), "") << "the switch is kept for this run only";
    }
    EXPECT_TRUE(FileExists(inA));
}

TEST_F(OpenBox, WithNoBoxAnywhereTheOpenFailsAtOnce)
{
    const wxString first = MakeBox("first/first.crb");
    ASSERT_TRUE(commands.OpenRecipeBox(first));
    ASSERT_TRUE(wxRemoveFile(first));
    hooks.calls.clear();

    // Only the template is left, in the Data folder: it is not offered.
    const wxString missing = JoinPath(dataFolder, "Rbox/first/missing.crb");
    prompt.ExpectMessage(CUserPrompt::Answer::Ok, kNoBoxesText);
    EXPECT_FALSE(commands.OpenRecipeBox(missing));
    prompt.VerifyAllMet(); // no chooser, no folder question
    EXPECT_FALSE(context.RecipeBox().IsOpen());
    EXPECT_EQ(context.Settings().CookbookPath, missing);
    EXPECT_TRUE(hooks.calls.empty()) << "the title still names the box open before";
    EXPECT_FALSE(wxFileName::Exists(missing)) << "opening never makes a file";
    EXPECT_EQ(Saved("StartCookbook"), "");

    wxString path = missing;
    prompt.ExpectMessage(CUserPrompt::Answer::Ok, kNoBoxesText);
    EXPECT_FALSE(commands.LocateRecipeBoxes(path));
    EXPECT_EQ(path, missing);

    // A cancelled folder question left "<nofolder>": the usual folder is searched instead.
    context.Settings().MyPanlarkRecipes = CUserPrompt::NoFolder();
    prompt.ExpectMessage(CUserPrompt::Answer::Ok, kNoBoxesText);
    EXPECT_FALSE(commands.LocateRecipeBoxes(path));
    EXPECT_EQ(context.Settings().MyPanlarkRecipes, CApplicationSettings::GetDefaultDataFolder());
    EXPECT_EQ(Saved("MyPanlarkRecipes"), "");
}

TEST_F(OpenBox, AFileThatIsNotARecipeBoxTakesTheOpenFailurePath)
{
    const wxString good = MakeBox("good/good.crb", {"Stew"});
    struct Case
    {
        const char* name;
        std::string bytes; // empty: an SQLite database without the Recipes table
        bool chooseGood;   // the user picks another box in the chooser
    };
    const Case cases[] = {
        {"text.crb", "These are not the recipes you are looking for.\n", false},
        {"empty.crb", "", false},
        {"other.crb", "", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        wxString path = temp.Write(wxString("elsewhere/") + c.name, c.bytes);
        if (c.bytes.empty())
        {
            wxRemoveFile(path);
            CADODatabase other;
            ASSERT_TRUE(other.Create(path));
            ASSERT_EQ(other.Execute("CREATE TABLE Notes (ID INTEGER PRIMARY KEY)"), 1);
        }
        const std::string before = panlark::test::ReadBytes(path);
        hooks.calls.clear();
        hooks.title.clear();

        CScriptedPrompt scripted;
        // The file is said to be no box; the user is then asked for one as after any failed open.
        scripted.ExpectMessage(CUserPrompt::Answer::Ok, path + " is not a Panlark recipe box")
            .ExpectOpenFile(c.chooseGood ? std::optional<wxString>(good) : std::nullopt)
            .ExpectMessage(
                CUserPrompt::Answer::Ok,
                "Please verify the location of your 'My Panlark Recipes' folder on the next screen.")
            .ExpectFolder(dataFolder);
        CAppContext fresh(&scripted);
        fresh.SetHooks(&hooks);
        // The box chosen instead opens and becomes the start box; with none chosen (and none open
        // before) no box is open, and the file that failed is never remembered.
        EXPECT_EQ(CRecipeBoxCommands(fresh).OpenRecipeBox(path), c.chooseGood);

        EXPECT_EQ(fresh.RecipeBox().IsOpen(), c.chooseGood);
        EXPECT_EQ(panlark::test::ReadBytes(path), before) << "nothing is written to a file that is no box";
        EXPECT_EQ(scripted.AllShown()[1].caption, "Open a Recipe Box (.CRB)");
        EXPECT_EQ(scripted.AllShown()[3].caption, "Please find your 'My Panlark Recipes' folder:");
        EXPECT_EQ(hooks.title, c.chooseGood ? wxString("Panlark [ good.crb ]") : wxString());
        EXPECT_EQ(Saved("StartCookbook"), c.chooseGood ? good : wxString());
        EXPECT_EQ(Saved("PicturePath"),
                  c.chooseGood ? JoinPath(wxFileName(good).GetPath(), "Pictures") : wxString());
        EXPECT_EQ(Saved("MyPanlarkRecipes"), dataFolder);
        EXPECT_EQ(Saved("SystemDatabasePath"), JoinPath(dataFolder, "Data/System.mdw"));
        if (c.name == std::string("text.crb"))
        {
            // The causes listed when the reason is not known (the file could not be opened).
            EXPECT_EQ(
                panlark::OpenFailureText(path),
                "Sorry, could not open recipe box " + path +
                    "\r\n\r\nPossible causes:\r\n\r\n1)  The file may not be a Panlark recipe box, "
                    "or it cannot be read (it may be damaged, or its permissions may not let you read "
                    "it).\r\nPlease see our FAQ at www.panlark.example.\r\n\r\n2.  Panlark is looking in "
                    "the wrong location for your 'My Panlark Recipes' folder.  This could happen if the "
                    "folder was moved, or if it belongs to another user and its permissions do not let you "
                    "use it.\r\nIn a moment, I'll prompt you to verify that location.\r\n\r\n3.  You have "
                    "moved recipe boxes from their "
                    "normal location or you have used special characters (e.g., ', /, etc.) in the "
                    "recipe box names, which is not allowed.");
        }
    }
}

// Files in a box's place that are no box of this program: each is refused for what it is, and
// nothing is written to it (nor to a pipe, which is not even opened).
TEST_F(OpenBox, FilesThatAreNoBoxOfThisProgramAreRefusedUnchanged)
{
    using panlark::BoxOpenProblem;
    const auto database = [&](const char* name, const std::vector<const char*>& statements)
    {
        const wxString path = temp.File(name);
        CADODatabase db;
        EXPECT_TRUE(db.Create(path));
        for (const char* statement : statements)
            EXPECT_EQ(db.Execute(statement), 1) << statement;
        return path;
    };
    const auto box = [&](const char* name, const std::vector<const char*>& statements)
    {
        const wxString path = MakeBox(name, {"Stew", "Bread", "Soup"});
        CADODatabase db;
        EXPECT_TRUE(db.Open(CADODatabase::ConnectionStringFor(path)));
        for (const char* statement : statements)
            EXPECT_EQ(db.Execute(statement), 1) << statement;
        return path;
    };
    // The first page (the header and the table list) kept, every page after it overwritten.
    const auto damaged = [&]
    {
        const wxString path = box("damaged/damaged.crb", {});
        std::string bytes = panlark::test::ReadBytes(path);
        for (size_t i = 4096; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>(0xA5 ^ i);
        return temp.Write("damaged.crb", bytes);
    };
    const auto pipe = [&]
    {
        const wxString path = temp.File("pipe.crb");
        EXPECT_EQ(mkfifo(path.fn_str(), 0600), 0);
        return path;
    };
    const auto folder = [&]
    {
        const wxString path = temp.File("folder.crb");
        EXPECT_TRUE(wxFileName::Mkdir(path));
        return path;
    };
    struct Case
    {
        const char* name;
        std::function<wxString()> make;
        BoxOpenProblem problem;
        const char* says;
    };
    const std::string newer = "PRAGMA user_version = " + std::to_string(panlark::kBoxSchemaGeneration + 1);
    const Case cases[] = {
        {"another schema with a Recipes table",
         [&]
         {
             return database("notes.crb", {"CREATE TABLE Recipes (ID INTEGER PRIMARY KEY, Name TEXT)",
                                           "CREATE TABLE Cooks (ID INTEGER PRIMARY KEY)"});
         },
         BoxOpenProblem::NotABox, " is not a Panlark recipe box"},
        {"a box without its ingredient lines",
         [&] { return box("cut/cut.crb", {"DROP TABLE IngredientLines"}); }, BoxOpenProblem::NotABox,
         " is not a Panlark recipe box"},
        {"an empty database", [&] { return database("empty.crb", {}); }, BoxOpenProblem::NotABox,
         " is not a Panlark recipe box"},
        {"zero bytes", [&] { return temp.Write("zero.crb", ""); }, BoxOpenProblem::NotABox,
         " is not a Panlark recipe box"},
        {"text", [&] { return temp.Write("text.crb", "Not the recipes you are looking for.\n"); },
         BoxOpenProblem::NotABox, " is not a Panlark recipe box"},
        {"a newer generation", [&] { return box("newer/newer.crb", {newer.c_str()}); }, BoxOpenProblem::Newer,
         " was made by a newer version of Panlark"},
        {"this generation without its folded title",
         [&]
         {
             return box("unkeyed/unkeyed.crb",
                        {"DROP TRIGGER Recipes_KeysStale", "DROP INDEX Recipes_KeysStale",
                         "DROP INDEX Recipes_Title", "DROP INDEX Recipes_LastViewed",
                         "ALTER TABLE Recipes DROP COLUMN TitleKey"});
         },
         BoxOpenProblem::NotABox, " is not a Panlark recipe box"},
        {"pages overwritten", damaged, BoxOpenProblem::Damaged, " is damaged"},
        {"a named pipe", pipe, BoxOpenProblem::NotAFile, "a device or a pipe"},
        {"an endless device", [] { return wxString("/dev/zero"); }, BoxOpenProblem::NotAFile,
         "a device or a pipe"},
        {"a folder", folder, BoxOpenProblem::NotAFile, "It is a folder"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const wxString path = c.make();
        struct stat info = {};
        ASSERT_EQ(::lstat(path.fn_str(), &info), 0);
        const bool file = S_ISREG(info.st_mode);
        const std::string before = file ? panlark::test::ReadBytes(path) : std::string();

        CRecipeDB opened;
        BoxOpenProblem problem = BoxOpenProblem::None;
        EXPECT_FALSE(panlark::OpenRecipeBoxFile(opened, path, &problem));
        EXPECT_EQ(problem, c.problem);
        EXPECT_FALSE(opened.IsOpen());
        EXPECT_THAT(panlark::BoxOpenProblemText(path, problem).ToStdString(), testing::HasSubstr(c.says));
        if (file)
        {
            EXPECT_EQ(panlark::test::ReadBytes(path), before) << "nothing is written to the file";
        }
        EXPECT_FALSE(wxFileName::Exists(path + "-journal"));
    }

    // A box as this program makes it still opens.
    CRecipeDB good;
    BoxOpenProblem problem = BoxOpenProblem::NotABox;
    EXPECT_TRUE(panlark::OpenRecipeBoxFile(good, MakeBox("good/good.crb", {"Stew"}), &problem));
    EXPECT_EQ(problem, BoxOpenProblem::None);
}

// A box with one page of its recipes overwritten: the salvage copies every row a read still
// reaches, those after the damaged page too, into a new box, with the lines of the recipes saved
// and no others; the damaged file is only read.
TEST_F(OpenBox, TheSalvageOfADamagedBoxKeepsEveryRecipeStillReadable)
{
    const wxString path = MakeBox("family/family.crb", SixtyTitles());
    const std::string bytes = OverwriteSecondRecipesPage(path);
    ASSERT_FALSE(bytes.empty());

    const wxString salvaged = temp.File("salvaged.crb");
    wxString error;
    const int saved = panlark::SalvageRecipeBox(path, salvaged, &error);
    EXPECT_GT(saved, 45) << error;
    EXPECT_LT(saved, 60);
    CADODatabase box;
    ASSERT_TRUE(box.Open(CADODatabase::ConnectionStringFor(salvaged)));
    EXPECT_TRUE(panlark::IsRecipeBox(box));
    EXPECT_EQ(box.QueryInteger("SELECT count(*) FROM Recipes", {}, -1), saved);
    EXPECT_EQ(box.QueryInteger("SELECT count(*) FROM IngredientLines", {}, -1), 2 * saved)
        << "the lines of the recipes saved, and no others";
    EXPECT_EQ(box.QueryInteger("SELECT count(*) FROM Recipes WHERE Title LIKE 'Recipe 01 %'", {}, -1), 1);
    EXPECT_EQ(box.QueryInteger("SELECT count(*) FROM Recipes WHERE Title LIKE 'Recipe 60 %'", {}, -1), 1)
        << "the rows after the damaged page";
    EXPECT_EQ(panlark::test::ReadBytes(path), bytes) << "the damaged file is left as it was";
}

// A box with a page of its recipes overwritten opens (its count is read from an index), but the
// first read of those rows finds the damage. The user is told once, with the latest backup's
// folder, and the salvaged box then takes the damaged one's place.
TEST_F(OpenBox, DamageFoundAtAReadIsToldOnceWithTheLatestBackup)
{
    const wxString path = MakeBox("family/family.crb", SixtyTitles());
    const std::string bytes = OverwriteSecondRecipesPage(path);
    ASSERT_FALSE(bytes.empty());
    RegWriteString("LastBackupFolder", "/media/stick/backup");

    ASSERT_TRUE(commands.OpenRecipeBox(path));
    CRecipeDB& box = context.RecipeBox();
    EXPECT_LT(box.QueryInteger("SELECT count(Instructions) FROM Recipes", {}, -1), 0);
    ASSERT_TRUE(box.FoundDamage());

    prompt.ExpectMessage(CUserPrompt::Answer::Yes, "The recipe box " + path + " is damaged")
        .ExpectProgress()
        .ExpectMessage(CUserPrompt::Answer::Ok, "recipes were saved into the new recipe box ");
    EXPECT_TRUE(commands.TellFoundDamage());
    prompt.VerifyAllMet();
    EXPECT_TRUE(prompt.AllShown()[0].text.Contains(
        "Your latest backup of your recipe boxes is in /media/stick/backup/Rbox"));
    EXPECT_FALSE(commands.TellFoundDamage()) << "told once";
    EXPECT_EQ(box.GetDatabasePath(), BoxPath("family salvaged"));
    EXPECT_EQ(Saved("StartCookbook"), BoxPath("family salvaged"));
    EXPECT_FALSE(box.FoundDamage());
    EXPECT_EQ(panlark::test::ReadBytes(path), bytes) << "the damaged file is left as it was";
}

// A box SQLite finds damaged as it opens is said to be damaged and offered the salvage: taken, the
// new box beside it (with the pictures) becomes the box in use; declined, the user picks a box as
// after any failed open. The damaged file is left as it was.
TEST_F(OpenBox, ABoxFoundDamagedAtItsOpeningIsOfferedTheSalvage)
{
    const wxString good = MakeBox("good/good.crb", {"Stew"});
    for (const bool salvage : {true, false})
    {
        SCOPED_TRACE(salvage ? "salvaged" : "declined");
        const wxString name = salvage ? "broken" : "lost";
        const wxString path = MakeBox(name + "/" + name + ".crb", {"Bread", "Soup"});
        ASSERT_TRUE(wxCopyFile(good, JoinPath(JoinPath(wxFileName(path).GetPath(), "Pictures"), "pie.jpg")));
        std::string bytes = panlark::test::ReadBytes(path);
        for (size_t i = 4096; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>(0xA5 ^ i);
        panlark::test::Overwrite(path, bytes);

        CScriptedPrompt scripted;
        scripted.ExpectMessage(salvage ? CUserPrompt::Answer::Yes : CUserPrompt::Answer::No,
                               "The recipe box " + path + " is damaged: parts of the file cannot be read.");
        if (salvage)
            scripted.ExpectProgress().ExpectMessage(CUserPrompt::Answer::Ok,
                                                    "0 recipes were saved into the new recipe box " +
                                                        BoxPath(name + " salvaged"));
        else
            scripted.ExpectOpenFile(good)
                .ExpectMessage(CUserPrompt::Answer::Ok, "Please verify the location")
                .ExpectFolder(dataFolder);
        CAppContext fresh(&scripted);
        fresh.SetHooks(&hooks);
        fresh.Settings().MyPanlarkRecipes = dataFolder;
        EXPECT_TRUE(CRecipeBoxCommands(fresh).OpenRecipeBox(path));
        scripted.VerifyAllMet();
        EXPECT_TRUE(
            scripted.AllShown()[0].text.Contains("Panlark has made no backup of your recipe boxes yet."));
        const wxString open = salvage ? BoxPath(name + " salvaged") : good;
        EXPECT_EQ(fresh.RecipeBox().GetDatabasePath(), open);
        EXPECT_EQ(Saved("StartCookbook"), open);
        EXPECT_EQ(wxFileExists(JoinPath(
                      JoinPath(wxFileName(BoxPath(name + " salvaged")).GetPath(), "Pictures"), "pie.jpg")),
                  salvage);
        EXPECT_EQ(panlark::test::ReadBytes(path), bytes);
    }
}

// A prompt whose salvage progress counts its steps and, at one of them, is cancelled or has the
// program killed there (a kill -9 during the salvage).
class CSalvageStepsPrompt : public CScriptedPrompt
{
public:
    enum class AtStep
    {
        Nothing,
        Cancel,
        Kill,
    };
    CSalvageStepsPrompt(AtStep what = AtStep::Nothing, int step = 0) : m_what(what), m_step(step) {}

    std::unique_ptr<CProgressSink> BeginProgress(const wxString&, const wxString&, int,
                                                 bool canCancel) override
    {
        EXPECT_TRUE(canCancel) << "the salvage's progress has a Cancel";
        return std::make_unique<Steps>(*this);
    }
    int steps = 0;

private:
    class Steps : public CProgressSink
    {
    public:
        explicit Steps(CSalvageStepsPrompt& owner) : m_owner(owner) {}
        void SetRange(int) override {}
        bool Update(int, const wxString&) override
        {
            if (++m_owner.steps == m_owner.m_step && m_owner.m_what == AtStep::Kill)
                raise(SIGKILL);
            m_cancelled =
                m_cancelled || (m_owner.steps == m_owner.m_step && m_owner.m_what == AtStep::Cancel);
            return !m_cancelled;
        }
        bool WasCancelled() const override { return m_cancelled; }

    private:
        CSalvageStepsPrompt& m_owner;
        bool m_cancelled = false;
    };
    AtStep m_what;
    int m_step;
};

// The files under a folder, relative to it and in name order, joined by ", ".
std::string FilesUnder(const wxString& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(panlark::ToFsPath(folder), error), end;
         !error && it != end; it.increment(error))
        names.push_back(it->path().lexically_relative(panlark::ToFsPath(folder)).string());
    std::sort(names.begin(), names.end());
    std::string joined;
    for (const std::string& name : names)
        joined += (joined.empty() ? "" : ", ") + name;
    return joined;
}

// A salvage killed half way leaves its partial box in "<name> salvaged" and nothing else: the next
// salvage of that box takes the folder again, and no partial box and no "<name> salvaged 2" stay.
TEST_F(OpenBox, TheSalvageAfterOneKilledHalfWayTakesItsFolderAgain)
{
    const wxString path = MakeBox("family/family.crb", SixtyTitles());
    ASSERT_FALSE(OverwriteSecondRecipesPage(path).empty());
    const wxString salvaged = JoinPath(recipeBoxFolder, "family salvaged");
    int status = 0;
    panlark::test::RunInChild(
        [&]
        {
            CSalvageStepsPrompt killed(CSalvageStepsPrompt::AtStep::Kill, 4);
            killed.ExpectMessage(CUserPrompt::Answer::Yes, "is damaged");
            CAppContext child(&killed);
            child.Settings().MyPanlarkRecipes = dataFolder;
            child.OpenSupportDatabase();
            CRecipeBoxCommands(child).OfferSalvage(path);
            return std::string("not killed");
        },
        &status);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    ASSERT_THAT(FilesUnder(salvaged), testing::StartsWith("family salvaged.crb.panlark-partial"))
        << "the kill left its partial box";

    prompt.ExpectMessage(CUserPrompt::Answer::Yes, "is damaged")
        .ExpectProgress()
        .ExpectMessage(CUserPrompt::Answer::Ok,
                       "recipes were saved into the new recipe box " + BoxPath("family salvaged"));
    EXPECT_EQ(commands.OfferSalvage(path), BoxPath("family salvaged"));
    prompt.VerifyAllMet();
    EXPECT_EQ(FilesUnder(salvaged), "Pictures, family salvaged.crb");
    EXPECT_FALSE(wxFileName::Exists(JoinPath(recipeBoxFolder, "family salvaged 2")));

    // A folder of that name that holds anything else is the cook's: the next salvage goes beside it.
    prompt.ExpectMessage(CUserPrompt::Answer::Yes, "is damaged")
        .ExpectProgress()
        .ExpectMessage(CUserPrompt::Answer::Ok);
    EXPECT_EQ(commands.OfferSalvage(path), BoxPath("family salvaged 2"));
    EXPECT_EQ(FilesUnder(salvaged), "Pictures, family salvaged.crb");
}

// A salvage stopped by its Cancel (or by a stop from outside, which the window's progress turns into
// one), whatever step it had come to (the first, one half way, the last, after the pictures were
// copied): no new folder is left, nothing is opened, the start box stays as it was, and the damaged
// box stays open as it was. Nothing more is told: the cook asked for it.
TEST_F(OpenBox, ASalvageStoppedAtAnyStepLeavesNothingAndOpensNothing)
{
    const wxString path = MakeBox("family/family.crb", SixtyTitles());
    ASSERT_TRUE(wxCopyFile(path, JoinPath(JoinPath(wxFileName(path).GetPath(), "Pictures"), "pie.jpg")));
    const std::string bytes = OverwriteSecondRecipesPage(path);
    ASSERT_FALSE(bytes.empty());
    RegWriteString("StartCookbook", path);
    const wxString salvaged = JoinPath(recipeBoxFolder, "family salvaged");

    // How many steps a whole salvage of the box takes.
    int steps = 0;
    {
        CSalvageStepsPrompt counted;
        counted.ExpectMessage(CUserPrompt::Answer::Yes).ExpectMessage(CUserPrompt::Answer::Ok);
        CAppContext fresh(&counted);
        fresh.Settings().MyPanlarkRecipes = dataFolder;
        fresh.OpenSupportDatabase();
        ASSERT_EQ(CRecipeBoxCommands(fresh).OfferSalvage(path), BoxPath("family salvaged"));
        steps = counted.steps;
        std::filesystem::remove_all(panlark::ToFsPath(salvaged));
    }
    ASSERT_GT(steps, 3);

    ASSERT_TRUE(commands.OpenRecipeBox(path));
    ASSERT_LT(context.RecipeBox().QueryInteger("SELECT count(Instructions) FROM Recipes", {}, -1), 0);
    ASSERT_TRUE(context.RecipeBox().FoundDamage());
    for (const int at : {1, steps / 2, steps - 1, steps})
    {
        SCOPED_TRACE(at);
        context.WindowState().m_strDamagedBoxTold.clear();
        prompt.ExpectMessage(CUserPrompt::Answer::Yes, "The recipe box " + path + " is damaged")
            .ExpectProgress(at);
        EXPECT_TRUE(commands.TellFoundDamage());
        prompt.VerifyAllMet();
        EXPECT_FALSE(wxFileName::Exists(salvaged)) << FilesUnder(salvaged);
        EXPECT_EQ(context.RecipeBox().GetDatabasePath(), path) << "nothing opened";
        EXPECT_EQ(Saved("StartCookbook"), path);
    }
    EXPECT_EQ(panlark::test::ReadBytes(path), bytes);
}

// A prompt whose user deletes the box that was found while the message about it is open.
class CBoxVanishesPrompt : public CScriptedPrompt
{
public:
    Answer Message(const wxString& text, const wxString& caption, Buttons buttons, Icon icon) override
    {
        const Answer answer = CScriptedPrompt::Message(text, caption, buttons, icon);
        if (text.Contains("Switching to "))
            wxRemoveFile(text.AfterLast('\n').Mid(wxString("Switching to ").length()));
        return answer;
    }
};

TEST_F(OpenBox, ABoxThatVanishesBeforeItIsOpenedIsAskedFor)
{
    const wxString keep = temp.File("kept/keep.crb");
    ASSERT_TRUE(wxFileName::Mkdir(wxFileName(keep).GetPath()));
    ASSERT_TRUE(panlark::CreateRecipeBoxFile(keep));
    const wxString missing = JoinPath(dataFolder, "Rbox/missing.crb");
    const wxString notFoundStart = "The recipe box that Panlark is trying to open:\n\n";

    {
        SCOPED_TRACE("the user cancels the chooser");
        MakeBox("a/a.crb");
        CBoxVanishesPrompt scripted;
        scripted.ExpectMessage(CUserPrompt::Answer::Ok, "Switching to ")
            .ExpectMessage(CUserPrompt::Answer::Ok, notFoundStart)
            .ExpectOpenFile(std::nullopt);
        CAppContext fresh(&scripted);
        fresh.Settings().MyPanlarkRecipes = dataFolder;
        CHookRecorder recorded;
        fresh.SetHooks(&recorded);
        EXPECT_FALSE(CRecipeBoxCommands(fresh).OpenRecipeBox(missing));
        scripted.VerifyAllMet(); // and no folder question after the cancel
        EXPECT_EQ(recorded.endResult, -1);
        EXPECT_EQ(recorded.calls, std::vector<wxString>{"EndProgram"});
        EXPECT_EQ(Saved("StartCookbook"), "");
        EXPECT_EQ(Saved("MyPanlarkRecipes"), "");
    }
    {
        SCOPED_TRACE("the user chooses another box");
        const wxString b = MakeBox("b/b.crb");
        CBoxVanishesPrompt scripted;
        scripted.ExpectMessage(CUserPrompt::Answer::Ok, "Switching to " + b)
            .ExpectMessage(CUserPrompt::Answer::Ok, notFoundStart + b + "\n\nwas not found on this computer.")
            .ExpectOpenFile(keep)
            .ExpectFolder(dataFolder);
        CAppContext fresh(&scripted);
        fresh.Settings().MyPanlarkRecipes = dataFolder;
        CHookRecorder recorded;
        fresh.SetHooks(&recorded);
        EXPECT_TRUE(CRecipeBoxCommands(fresh).OpenRecipeBox(missing));
        EXPECT_EQ(scripted.AllShown()[1].caption, "Recipe box not found");
        EXPECT_EQ(scripted.AllShown()[3].caption,
                  "Please navigate to your 'My Panlark Recipes' folder, double-click on it, and press OK:");
        EXPECT_EQ(fresh.RecipeBox().GetDatabasePath(), keep);
        EXPECT_EQ(recorded.title, "Panlark [ keep.crb ]");
        EXPECT_FALSE(recorded.endResult);
        EXPECT_EQ(Saved("StartCookbook"), keep);
        EXPECT_EQ(Saved("PicturePath"), temp.File("kept/Pictures"));
    }
}

TEST_F(OpenBox, TheBoxListsFollowPathOrder)
{
    const wxString a = MakeBox("a.crb");
    const wxString b = MakeBox("Old/b.crb");
    const wxString family = MakeBox("family/Family.CRB");

    EXPECT_EQ(commands.RefreshRecipeBoxLists(), 0);
    using Item = panlark::CRecipeBoxMenuItem;
    EXPECT_EQ(hooks.menu, (std::vector<Item>{{6000, "Open B", false},
                                             {6001, "Open A", false},
                                             {6002, "Open FAMILY", false},
                                             {929992, "", true}}));
    using BarItem = panlark::CRecipeBoxBarItem;
    EXPECT_EQ(hooks.boxGroup, (std::vector<BarItem>{{"b", 12}, {"a", 12}, {"Family", 12}}));

    // A box's command opens it and leaves an empty current recipe behind.
    commands.OpenRecipeBox(a);
    context.CurrentRecipe().Title = "Left over";
    hooks.calls.clear();
    commands.OnOpenRecipeBoxMenuItem(6000);
    EXPECT_EQ(context.RecipeBox().GetDatabasePath(), b);
    EXPECT_EQ(context.CurrentRecipe().RecipeID, -1);
    EXPECT_EQ(context.CurrentRecipe().Title, "");
    const wxString statusB = "SetStatusMessage Recipe Box: " + b + " (0 recipes)";
    EXPECT_EQ(hooks.calls, (std::vector<wxString>{"SetTitle Panlark [ b.crb ]", statusB, "ShowRecipe",
                                                  "ClearResultList", "ApplyFilters", statusB}));
    for (int outside : {5999, 6003, 8000})
    {
        hooks.calls.clear();
        commands.OnOpenRecipeBoxMenuItem(outside);
        EXPECT_TRUE(hooks.calls.empty()) << outside;
    }

    // After a box is deleted, its item goes and nothing is doubled.
    ASSERT_TRUE(ShellDeleteTree(wxFileName(family).GetPath(), true));
    commands.RefreshRecipeBoxLists();
    EXPECT_EQ(hooks.menu,
              (std::vector<Item>{{6000, "Open B", false}, {6001, "Open A", false}, {929992, "", true}}));
    EXPECT_EQ(hooks.boxGroup, (std::vector<BarItem>{{"b", 12}, {"a", 12}}));
}

TEST_F(OpenBox, TheOpenCommandEmptiesTheRecipeWhetherOrNotABoxIsChosen)
{
    const wxString a = MakeBox("a/a.crb", {"Tart"});
    const wxString b = MakeBox("b/b.crb");
    ASSERT_TRUE(commands.OpenRecipeBox(a));
    ASSERT_EQ(commands.LoadRecipe(1, a, false), 0);
    hooks.calls.clear();

    prompt.ExpectOpenFile(std::nullopt);
    commands.OnOpenRecipeBox();
    EXPECT_EQ(context.RecipeBox().GetDatabasePath(), a);
    EXPECT_EQ(context.CurrentRecipe().RecipeID, -1);
    EXPECT_EQ(context.CurrentRecipe().Ingredients.GetCount(), 0);
    EXPECT_EQ(hooks.calls, (std::vector<wxString>{"ShowRecipe", "ApplyFilters",
                                                  "SetStatusMessage Recipe Box: " + a + " (1 recipe)"}));

    hooks.calls.clear();
    prompt.ExpectOpenFile(b);
    commands.OnOpenRecipeBox();
    EXPECT_EQ(context.RecipeBox().GetDatabasePath(), b);
    const wxString statusB = "SetStatusMessage Recipe Box: " + b + " (0 recipes)";
    EXPECT_EQ(hooks.calls, (std::vector<wxString>{"SetTitle Panlark [ b.crb ]", statusB, "ClearResultList",
                                                  "ShowRecipe", "ApplyFilters", statusB}));

    // The chooser of the import and the options: it starts in the recipe-box folder, changes no setting.
    prompt.ExpectOpenFile(std::nullopt);
    EXPECT_EQ(commands.PromptForRecipeBoxFile(), "");
    prompt.ExpectOpenFile(a);
    EXPECT_EQ(commands.PromptForRecipeBoxFile(), a);
    EXPECT_EQ(prompt.AllShown().back().caption, "Panlark Recipe Box (.CRB)");
    EXPECT_EQ(prompt.AllShown().back().text, "untitled.crb");
    EXPECT_EQ(context.Settings().CookbookPath, b);
}

TEST_F(OpenBox, LoadingARecipeOfAnotherBoxSwitchesToThatBox)
{
    const wxString a = MakeBox("a/a.crb", {"Tart"});
    const wxString b = MakeBox("b/b.crb", {"Pie", "Scones"});
    ASSERT_TRUE(commands.OpenRecipeBox(a));
    hooks.calls.clear();

    const wxDateTime before = wxDateTime::Today();
    EXPECT_EQ(commands.LoadRecipe(2, b, true), 0);
    const wxDateTime after = wxDateTime::Today();
    EXPECT_EQ(context.RecipeBox().GetDatabasePath(), b);
    EXPECT_EQ(context.Settings().CookbookPath, b);
    const wxString statusB = "SetStatusMessage Recipe Box: " + b + " (2 recipes)";
    EXPECT_EQ(hooks.calls, (std::vector<wxString>{"SetTitle Panlark [ b.crb ]", statusB,
                                                  "ShowChangingBoxNotice " + b, statusB}));
    const CRecipe& recipe = context.CurrentRecipe();
    EXPECT_EQ(recipe.RecipeID, 2);
    EXPECT_EQ(recipe.Title, "Scones");
    ASSERT_EQ(recipe.Ingredients.GetCount(), 2);
    EXPECT_EQ(recipe.Ingredients.Lines()[1].Name, "salt");
    EXPECT_EQ(recipe.Categories.Names(), std::vector<wxString>{"Baking"});
    const wxString viewed =
        context.RecipeBox().GetScalarString("SELECT LastViewed FROM Recipes WHERE RecipeID = 2");
    EXPECT_TRUE(viewed.StartsWith(panlark::FormatIsoDate(before)) ||
                viewed.StartsWith(panlark::FormatIsoDate(after)))
        << viewed;

    // The same box, letter for letter, is not opened again.
    hooks.calls.clear();
    EXPECT_EQ(commands.LoadRecipe(1, " " + b + " ", false), 0);
    EXPECT_EQ(context.CurrentRecipe().Title, "Pie");
    EXPECT_EQ(hooks.calls, std::vector<wxString>{});

    // A recipe that is not there leaves the current one as it was.
    prompt.ExpectMessage(CUserPrompt::Answer::Ok, "Could not load recipe.");
    EXPECT_EQ(commands.LoadRecipe(9, b, false), -1);
    EXPECT_EQ(context.CurrentRecipe().RecipeID, 1);
    EXPECT_EQ(context.CurrentRecipe().Title, "Pie");
}

} // namespace
