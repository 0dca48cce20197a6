// Copies that are whole or say why not: a journal in the way of a backup's earlier copy, links in
// the data folder, a new box made from a template that keeps a log, and another program's database
// left with its journal, which is looked at without being changed.
#include "core/boxes/DataBackup.h"
#include "core/boxes/DataFolderFixture.h"
#include "core/boxes/RecipeBoxCommands.h"
#include "core/boxes/RecipeBoxManagement.h"
#include "core/files/PartialFile.h"
#include "core/recipebox/RecipeDB.h"
#include "support/ChildProcess.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace copies_say_why_test
{

using panlark::JoinPath;
using panlark::ToFsPath;
using panlark::test::ReadBytes;
using panlark::test::Rows;
using panlark::test::RunInChild;
using Answer = CUserPrompt::Answer;

namespace
{

namespace fs = std::filesystem;

struct CBackupFolder : panlark::test::CDataFolder
{
    CDataBackup backup{context};
};

// Sets or clears the file's immutable flag, which keeps even root from removing it; false where the
// file system has no such flag.
bool SetImmutable(const wxString& path, bool on)
{
    const int fd = open(path.fn_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    close(fd);
    return done;
}

void WriteFile(const wxString& path, const std::string& bytes)
{
    std::ofstream(ToFsPath(path), std::ios::binary) << bytes;
}

// A database of another program, killed half way through a write in the rollback journal's mode
// (its journal beside it, hot) or in the mode of a write-ahead log (its tables in the log alone).
void LeaveForeignDatabase(const wxString& path, bool writeAheadLog)
{
    int status = 0;
    const std::string failure = RunInChild(
        [&]
        {
            sqlite3* db = nullptr;
            if (sqlite3_open_v2(path.utf8_string().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                nullptr) != SQLITE_OK)
                return std::string("not opened");
            sqlite3_wal_autocheckpoint(db, 0);
            const char* sql =
                writeAheadLog
                    ? "PRAGMA journal_mode = WAL; CREATE TABLE Invoices (Id, Amount); INSERT INTO Invoices "
                      "VALUES (1, 20);"
                    : "CREATE TABLE Invoices (Id, Amount); INSERT INTO Invoices VALUES (1, 20); PRAGMA "
                      "cache_size = 1; BEGIN; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                      "WHERE i < 200) INSERT INTO Invoices SELECT i, randomblob(4000) FROM n;";
            if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK)
                raise(SIGKILL);
            return std::string(sqlite3_errmsg(db));
        },
        &status);
    ASSERT_TRUE(WIFSIGNALED(status)) << failure;
    ASSERT_TRUE(wxFileName::FileExists(path + (writeAheadLog ? "-wal" : "-journal")));
}

} // namespace

// An earlier backup's box with a journal beside it that cannot be removed (a folder of that name
// holding files, a file the system keeps): the new copy does not take the box's name, where SQLite
// would play that journal into it or refuse to open it; the backup says which file is in the way,
// never "Success!", and the earlier copy stays as it was.
TEST(DamageFoundAndSaved, ABackupWhoseEarlierCopyHasAJournalThatCannotGoSaysWhyAndKeepsIt)
{
    CBackupFolder s;
    const wxString soups = s.MakeBox("Soups/Soups.crb", {"Leek soup"});
    const wxString target = s.temp.File("backup");
    const wxString copy = JoinPath(target, "Rbox/Soups/Soups.crb");
    s.prompt.ExpectFolder(target).ExpectMessage(Answer::Ok, "Success!");
    s.backup.Backup();
    s.prompt.VerifyAllMet();
    // The box has changed since.
    {
        CRecipeDB box;
        box.SetDatabasePath(soups);
        ASSERT_TRUE(box.Open(box.GetConnectionString()));
        CRecipe recipe;
        recipe.Title = "Pea soup";
        ASSERT_EQ(recipe.SaveNew(box), 0);
    }
    const std::string earlier = ReadBytes(copy);

    struct Case
    {
        const char* what;
        const char* ending;
        std::function<bool(const wxString& side)> put; // false where this system cannot
        std::function<void(const wxString& side)> takeAway;
    };
    const Case cases[] = {
        {"a folder named like the log, holding a file", "-wal",
         [](const wxString& side)
         {
             wxFileName::Mkdir(side);
             WriteFile(JoinPath(side, "notes.txt"), "mine");
             return true;
         },
         [](const wxString& side) { fs::remove_all(ToFsPath(side)); }},
        {"a journal the system keeps", "-journal",
         [](const wxString& side)
         {
             WriteFile(side, std::string(512, 'j'));
             return SetImmutable(side, true);
         },
         [](const wxString& side)
         {
             SetImmutable(side, false);
             fs::remove(ToFsPath(side));
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const wxString side = copy + c.ending;
        if (!c.put(side))
        {
            c.takeAway(side);
            GTEST_LOG_(INFO) << "skipped: " << c.what << " cannot be made on this file system";
            continue;
        }
        s.prompt.ExpectFolder(target).ExpectMessage(Answer::Ok, "Could not backup of \\RBox directory");
        s.backup.Backup();
        s.prompt.VerifyAllMet();
        const wxString told = s.prompt.Texts(panlark::test::CScriptedPrompt::Kind::Message).back();
        EXPECT_TRUE(told.Contains(side + " is in the way and cannot be removed")) << told;
        EXPECT_TRUE(ReadBytes(copy) == earlier) << "the earlier copy stays as it was";
        EXPECT_FALSE(wxFileName::Exists(panlark::PartialPathOf(copy)));
        c.takeAway(side);
        EXPECT_EQ(Rows(copy, "SELECT Title FROM Recipes ORDER BY 1"), std::vector<wxString>{"Leek soup"});
    }
}

// Links in the data folder: a box, a picture and the support database kept elsewhere are backed
// up as the files they name, so that the backup holds them once the originals move; a link to a
// folder or to nothing is named in the report, and the backup is not called whole.
TEST(DamageFoundAndSaved, ABackupCopiesWhatLinksNameAndNamesTheLinksItCannotFollow)
{
    CBackupFolder s;
    const wxString elsewhere = s.temp.File("elsewhere");
    ASSERT_TRUE(wxFileName::Mkdir(elsewhere));
    const wxString realBox = s.MakeBox("Kept/Kept.crb", {"Rye bread", "Oat bread"});
    ASSERT_TRUE(wxRenameFile(realBox, JoinPath(elsewhere, "Kept.crb")));
    WriteFile(JoinPath(elsewhere, "bread.jpg"), "\xFF\xD8 a picture");
    const wxString support =
        JoinPath(s.context.Settings().GetDataFolder(), panlark::kSupportDatabaseFileName);
    ASSERT_TRUE(wxRenameFile(support, JoinPath(elsewhere, "support.csy")));
    const wxString kept = JoinPath(s.recipeBoxFolder, "Kept");
    fs::create_symlink(ToFsPath(JoinPath(elsewhere, "Kept.crb")), ToFsPath(JoinPath(kept, "Kept.crb")));
    fs::create_symlink(ToFsPath(JoinPath(elsewhere, "bread.jpg")),
                       ToFsPath(JoinPath(kept, "Pictures/bread.jpg")));
    fs::create_symlink(ToFsPath(JoinPath(elsewhere, "support.csy")), ToFsPath(support));
    fs::create_symlink(ToFsPath(elsewhere), ToFsPath(JoinPath(kept, "Old pictures")));
    fs::create_symlink(ToFsPath(JoinPath(elsewhere, "gone.jpg")),
                       ToFsPath(JoinPath(kept, "Pictures/gone.jpg")));

    const wxString target = s.temp.File("backup");
    s.prompt.ExpectFolder(target).ExpectMessage(Answer::Ok, "Could not backup of \\RBox directory");
    s.backup.Backup();
    s.prompt.VerifyAllMet();
    const wxString told = s.prompt.Texts(panlark::test::CScriptedPrompt::Kind::Message).back();
    EXPECT_TRUE(told.Contains(JoinPath(kept, "Old pictures") + ": a link to a folder")) << told;
    EXPECT_TRUE(told.Contains(JoinPath(kept, "Pictures/gone.jpg") + ": a link to nothing")) << told;

    // The originals move away.
    fs::rename(ToFsPath(elsewhere), ToFsPath(s.temp.File("moved")));
    const wxString copied = JoinPath(target, "Rbox/Kept/Kept.crb");
    for (const wxString& file :
         {copied, JoinPath(target, "Rbox/Kept/Pictures/bread.jpg"), JoinPath(target, "Data/support.csy")})
    {
        std::error_code error;
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(ToFsPath(file), error))) << file;
    }
    EXPECT_EQ(Rows(copied, "SELECT Title FROM Recipes ORDER BY 1"),
              (std::vector<wxString>{"Oat bread", "Rye bread"}));
    EXPECT_EQ(ReadBytes(JoinPath(target, "Rbox/Kept/Pictures/bread.jpg")), "\xFF\xD8 a picture");
    EXPECT_FALSE(wxFileName::Exists(JoinPath(target, "Rbox/Kept/Old pictures")));
}

// A template left in the mode of a write-ahead log, with part of it in its log: a new box holds
// all of it, as a single file in the rollback journal's mode.
TEST(DamageFoundAndSaved, ANewBoxFromATemplateKeepingALogHoldsItAllInOneFile)
{
    panlark::test::CDataFolder s;
    const wxString source = s.MakeBox("Source/Source.crb", {"Template note"});
    ASSERT_TRUE(wxRemoveFile(s.templatePath));
    panlark::test::CopyAsLeftByAKilledProgram(source, s.templatePath, "Kept in the log");

    CRecipeBoxManagement management(s.context);
    wxString failure;
    ASSERT_EQ(management.CreateRecipeBoxFromTemplate(s.recipeBoxFolder, "Fresh", &failure), 0) << failure;
    const wxString box = s.BoxPath("Fresh");
    EXPECT_EQ(ReadBytes(box).substr(18, 2), std::string("\x01\x01", 2)) << "the rollback journal's mode";
    EXPECT_FALSE(wxFileName::Exists(box + "-wal"));
    EXPECT_EQ(Rows(box, "SELECT Title FROM Recipes ORDER BY 1"),
              (std::vector<wxString>{"Kept in the log", "Template note"}));
}

// Another program's database left with its journal or log: opening it as a box, or as the target
// of a copy, refuses it and leaves the file and what lies beside it byte for byte as they were.
TEST(DamageFoundAndSaved, AnotherProgramsDatabaseWithItsJournalIsRefusedUnchanged)
{
    panlark::test::CDataFolder s;
    for (const bool writeAheadLog : {false, true})
    {
        const wxString path = s.temp.File(writeAheadLog ? "ledger-log.crb" : "ledger.crb");
        LeaveForeignDatabase(path, writeAheadLog);
        const wxString side = path + (writeAheadLog ? "-wal" : "-journal");
        const std::string file = ReadBytes(path);
        const std::string journal = ReadBytes(side);
        for (const bool asTarget : {false, true})
        {
            SCOPED_TRACE(std::string(writeAheadLog ? "a log" : "a hot journal") +
                         (asTarget ? ", as a copy's target" : ", opened as the box"));
            CRecipeDB box;
            box.SetDatabasePath(path);
            if (asTarget)
                EXPECT_FALSE(panlark::OpenAsRecipeBox(box));
            else
            {
                panlark::BoxOpenProblem problem = panlark::BoxOpenProblem::None;
                EXPECT_FALSE(panlark::OpenRecipeBoxFile(box, path, &problem));
                EXPECT_EQ(problem, panlark::BoxOpenProblem::NotABox);
            }
            box.Close();
            EXPECT_TRUE(ReadBytes(path) == file) << "the file as it was";
            EXPECT_TRUE(ReadBytes(side) == journal) << "its journal as it was";
        }
    }
}

} // namespace copies_say_why_test
