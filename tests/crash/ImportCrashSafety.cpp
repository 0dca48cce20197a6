// Imports killed at a random moment: after every kill the box opens whole, with the recipes that
// were reported committed, each complete. A program of its own, so that the kills and the 10,000
// recipe files stay out of core_tests' shuffled runs.
#include "CrashRecipes.h"

#include "core/db/ADORecordset.h"
#include "core/recipebox/BoxSchema.h"
#include "core/recipebox/RecipeDB.h"
#include "support/ChildProcess.h"
#include "support/IsolatedHome.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/init.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TestPaths.h"
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <vector>

namespace
{

using panlark::test::CrashFormat;
using panlark::test::CTempDir;

constexpr int kRecipes = 10000;
constexpr int kKillsPerReader = 5;
const std::string kChild = std::string(PANLARK_BINARY_DIR) + "/tests/import_crash_child";

// Runs the child to its end; its exit status.
int RunChild(const std::vector<std::string>& args)
{
    const pid_t pid = panlark::test::StartProcess(kChild, args);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Starts an import, kills it after the delay (unless it ended first) and gives the last commit it
// reported.
int ImportAndKill(CrashFormat format, const std::string& file, const std::string& box,
                  std::chrono::milliseconds delay)
{
    int out[2];
    if (pipe(out) != 0)
        return -1;
    const pid_t pid = fork();
    if (pid == 0)
    {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execl(kChild.c_str(), kChild.c_str(), "import", panlark::test::CrashFormatName(format), file.c_str(),
              box.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string text;
    const auto killAt = std::chrono::steady_clock::now() + delay;
    bool killed = false;
    for (;;)
    {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(killAt - std::chrono::steady_clock::now());
        if (!killed && left.count() <= 0)
        {
            kill(pid, SIGKILL);
            killed = true;
        }
        pollfd wait{out[0], POLLIN, 0};
        poll(&wait, 1, killed ? -1 : static_cast<int>(left.count()));
        if (wait.revents == 0)
            continue;
        char buffer[4096];
        const ssize_t got = read(out[0], buffer, sizeof buffer);
        if (got <= 0)
            break; // the child ended or was killed, and everything it wrote is read
        text.append(buffer, static_cast<size_t>(got));
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    int committed = 0;
    for (size_t at = text.find("committed "); at != std::string::npos; at = text.find("committed ", at + 1))
        committed = std::atoi(text.c_str() + at + 10);
    return committed;
}

// Opens the box as the program does and checks it is whole; the number of recipes it holds.
int CheckBox(const wxString& path, const std::string& context)
{
    CRecipeDB box;
    box.SetDatabasePath(path);
    EXPECT_TRUE(box.Open(box.GetConnectionString())) << context << box.GetLastErrorText();
    EXPECT_EQ(box.GetScalarString("PRAGMA integrity_check"), "ok") << context;
    EXPECT_EQ(box.GetScalarInt("SELECT count(*) FROM IngredientLines WHERE RecipeID NOT IN "
                               "(SELECT RecipeID FROM Recipes)"),
              0)
        << context;
    EXPECT_EQ(box.GetScalarInt("SELECT count(*) FROM RecipeCategories WHERE RecipeID NOT IN "
                               "(SELECT RecipeID FROM Recipes)"),
              0)
        << context;

    // The file's first recipes, in order, each with all its lines and categories.
    CADORecordset rs(&box);
    EXPECT_TRUE(
        rs.Open("SELECT Title, Instructions, (SELECT count(*) FROM IngredientLines i WHERE i.RecipeID = "
                "r.RecipeID) AS Lines, AllCategoriesText FROM Recipes r ORDER BY Title"))
        << context;
    int n = 0;
    for (; !rs.IsEof(); rs.MoveNext())
    {
        ++n;
        wxString title, instructions, categories;
        int lines = 0;
        rs.GetFieldValue("Title", title);
        rs.GetFieldValue("Instructions", instructions);
        rs.GetFieldValue("Lines", lines);
        rs.GetFieldValue("AllCategoriesText", categories);
        if (title != panlark::test::CrashTitle(n) || lines != panlark::test::CrashLineCount(n) ||
            !categories.Contains("Soups") || !categories.Contains(wxString::Format("Batch%d", n % 7)) ||
            !instructions.Contains(wxString::Format("Mix recipe %d well.", n)))
        {
            ADD_FAILURE() << context << ": recipe " << n << " is not whole: " << title << ", " << lines
                          << " lines, categories \"" << categories << "\", \"" << instructions << "\"";
            break;
        }
    }
    return n;
}

TEST(ImportCrashSafety, KilledImportsKeepWholeCommittedBatches)
{
    const char* given = std::getenv("PANLARK_CRASH_SEED");
    const unsigned seed =
        given ? static_cast<unsigned>(std::strtoul(given, nullptr, 10)) : std::random_device()();
    std::cout << "seed " << seed << " (PANLARK_CRASH_SEED=" << seed << " repeats this run)" << std::endl;
    std::mt19937 random(seed);

    for (const CrashFormat format :
         {CrashFormat::MealMaster, CrashFormat::MasterCookText, CrashFormat::MasterCookXml,
          CrashFormat::PkxCollection, CrashFormat::RecipeBox})
    {
        CTempDir temp;
        const std::string name = panlark::test::CrashFormatName(format);
        const wxString file = temp.File("recipes." + name);
        ASSERT_EQ(RunChild({"write", name, file.ToStdString(), std::to_string(kRecipes)}), 0);
        wxString error;

        // One import left to its end shows how long the kills may wait: a moment within it.
        const wxString whole = temp.File("whole.crb");
        ASSERT_TRUE(panlark::CreateRecipeBoxFile(whole, &error)) << error;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(ImportAndKill(format, file.ToStdString(), whole.ToStdString(), std::chrono::minutes(5)),
                  kRecipes);
        const auto took =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        EXPECT_EQ(CheckBox(whole, name + " whole"), kRecipes);
        std::uniform_int_distribution<int> delay(static_cast<int>(took.count() / 3),
                                                 static_cast<int>(took.count()));

        const wxString box = temp.File("box.crb");
        ASSERT_TRUE(panlark::CreateRecipeBoxFile(box, &error)) << error;
        int stored = 0;
        for (int run = 1; run <= kKillsPerReader; ++run)
        {
            const int ms = delay(random);
            const int reported =
                ImportAndKill(format, file.ToStdString(), box.ToStdString(), std::chrono::milliseconds(ms));
            const std::string context = name + " run " + std::to_string(run) + " killed after " +
                                        std::to_string(ms) + " ms, seed " + std::to_string(seed);
            const int now = CheckBox(box, context);
            std::cout << context << ": " << reported << " reported committed, the box holds " << now
                      << std::endl;
            // A kill between a commit and its report leaves one batch more than was reported.
            EXPECT_GE(now, stored + reported) << context;
            EXPECT_LE(now, stored + reported + panlark::test::kChildBatchSize) << context;
            stored = now;
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    panlark::test::CIsolatedHome home;
    wxInitializer wx;
    if (!wx.IsOk())
        return 1;
    return RUN_ALL_TESTS();
}
