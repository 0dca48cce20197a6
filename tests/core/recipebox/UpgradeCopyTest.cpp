#include "core/boxes/RecipeBoxCommands.h"
#include "core/files/FileUtils.h"
#include "core/recipebox/BoxSchema.h"
#include "core/recipebox/RecipeDB.h"
#include "core/recipebox/TableDef.h"
#include "support/KeptCopies.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace upgrade_copy_test
{

using namespace panlark;
using panlark::test::KeptCopies;

namespace
{

namespace fs = std::filesystem;

constexpr long long kFillerRows = 48; // of a MiB each: the copy takes long enough to be caught

// A box of generation 0 (its tables without keys or indexes) that also holds 48 MiB in a table of
// its own, so that its copy takes a while.
void MakeLargeOldBox(const wxString& path)
{
    CADODatabase old;
    ASSERT_TRUE(old.Create(path));
    for (const CTableDef& table : kRecipeBoxTables)
    {
        const CTableDef bare{table.name, table.columns};
        ASSERT_TRUE(CreateTables(old, std::span<const CTableDef>(&bare, 1))) << old.GetLastErrorText();
    }
    ASSERT_EQ(old.Execute("INSERT INTO DBVersionInfo (DBVersion) VALUES (1.1)"), 1);
    ASSERT_EQ(old.Execute("INSERT INTO Recipes (RecipeID, Title, Instructions) VALUES (1, 'Bread', 'Bake.')"),
              1);
    ASSERT_EQ(old.Execute("CREATE TABLE Filler (Bytes BLOB)"), 1);
    ASSERT_EQ(old.Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                          "INSERT INTO Filler SELECT randomblob(1048576) FROM n",
                          {kFillerRows}),
              1);
}

// Whether the file is the whole copy of the box: SQLite finds it sound and every row there.
bool IsWholeCopy(const wxString& path)
{
    CADODatabase copy;
    return copy.OpenReadOnly(CADODatabase::ConnectionStringFor(path)) &&
           copy.QueryInteger("SELECT count(*) FROM Filler", {}, -1) == kFillerRows &&
           copy.QueryInteger("SELECT count(*) FROM Recipes", {}, -1) == 1 &&
           copy.QueryInteger("SELECT count(*) FROM pragma_integrity_check WHERE integrity_check <> 'ok'", {},
                             -1) == 0;
}

} // namespace

// The program killed while it copies an older box before upgrading it: no cut copy is left under
// the copy's name, and the next open removes what was left and keeps one whole copy, under that
// name.
TEST(NothingLostAtTheEdges, AKillDuringTheUpgradeCopyLeavesNoBrokenBackup)
{
    test::CTempDir temp;
    const wxString box = temp.File("old.crb");
    MakeLargeOldBox(box);
    const wxString kept = box + ".gen0.bak";

    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0)
    {
        CRecipeDB child;
        OpenRecipeBoxFile(child, box);
        _exit(0);
    }
    // Killed as soon as the copy has begun to be written.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    bool killed = false;
    while (!killed && std::chrono::steady_clock::now() < until)
    {
        for (const std::string& name : KeptCopies(box))
        {
            std::error_code error;
            if (fs::file_size(temp.Path() / name, error) > 0 && !error)
                killed = kill(pid, SIGKILL) == 0;
        }
        if (!killed)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(killed) << "the copy was not seen";
    if (WIFEXITED(status))
        GTEST_SKIP() << "the copy ended before the kill reached it";

    EXPECT_TRUE(!wxFileName::Exists(kept) || IsWholeCopy(kept)) << "a cut copy under the copy's name";

    CRecipeDB opened;
    ASSERT_TRUE(OpenRecipeBoxFile(opened, box)) << opened.GetLastErrorText();
    EXPECT_EQ(SchemaGeneration(opened), kBoxSchemaGeneration);
    opened.Close();
    EXPECT_EQ(KeptCopies(box), std::vector<std::string>{"old.crb.gen0.bak"}) << "no leftover, no second copy";
    EXPECT_TRUE(IsWholeCopy(kept));
}

} // namespace upgrade_copy_test
