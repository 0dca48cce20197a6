// Writers on a disk that fills up half way: each work runs in a child process whose folder is a
// small file system of its own (a tmpfs in the child's own mount namespace), or, where the system
// lets no user make one, whose files may not grow past that size. The child reports what it found
// as lines of "key=value"; the test reads them.
#include "core/app/StartupSequence.h"
#include "core/app/StartupTestSupport.h"
#include "core/boxes/DataFolderFixture.h"
#include "core/boxes/RecipeBoxCommands.h"
#include "core/boxes/RecipeBoxManagement.h"
#include "core/boxes/RecipeTransfer.h"
#include "core/exchange/ImportBatch.h"
#include "core/exchange/ImportFromCRB.h"
#include "core/files/PartialFile.h"
#include "core/files/TextFiles.h"
#include "core/recipebox/BoxSalvage.h"
#include "core/support/ShoppingList.h"
#include "core/support/SupportSalvage.h"
#include "core/view/ResultListModel.h"
#include "support/BoxDamage.h"
#include "support/ChildProcess.h"
#include "support/RecordedProgress.h"
#include "support/SupportDamage.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TestPaths.h"
#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace full_disk_test
{

using panlark::JoinPath;
using panlark::test::CHookRecorder;
using panlark::test::CScriptedPrompt;
using panlark::test::Rows;
using Answer = CUserPrompt::Answer;
using Report = std::map<std::string, std::string>;

namespace
{

namespace fs = std::filesystem;

bool WriteProcFile(const char* path, const std::string& text)
{
    const int fd = open(path, O_WRONLY);
    if (fd < 0)
        return false;
    const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(fd);
    return written;
}

// A mount namespace of this process's own: as root directly, otherwise inside a user namespace
// where this user is root.
bool EnterMountNamespace()
{
    if (unshare(CLONE_NEWNS) == 0)
        return true;
    const std::string uid = std::to_string(getuid());
    const std::string gid = std::to_string(getgid());
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return false;
    WriteProcFile("/proc/self/setgroups", "deny");
    return WriteProcFile("/proc/self/uid_map", "0 " + uid + " 1") &&
           WriteProcFile("/proc/self/gid_map", "0 " + gid + " 1");
}

// In the child: the folder becomes a disk of `kilobytes` (the report's "disk" says which way).
void MakeSmallDisk(const wxString& folder, int kilobytes, Report& report)
{
    const std::string size = "size=" + std::to_string(kilobytes) + "k";
    if (EnterMountNamespace() && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
        mount("tmpfs", folder.utf8_string().c_str(), "tmpfs", 0, size.c_str()) == 0)
    {
        report["disk"] = "tmpfs";
        return;
    }
    signal(SIGXFSZ, SIG_IGN);
    const rlim_t bytes = static_cast<rlim_t>(kilobytes) * 1024;
    const rlimit limit{bytes, bytes};
    setrlimit(RLIMIT_FSIZE, &limit);
    report["disk"] = "file size limit";
}

// The cause a message must name for the disk the child had.
std::string FullDiskCause(const Report& report)
{
    return report.at("disk") == "tmpfs" ? "the disk is full" : "the file is larger than the disk takes";
}

std::string OneLine(wxString text)
{
    text.Replace("\n", " ");
    text.Replace("\r", "");
    return text.utf8_string();
}

// Runs the work in a child process; its report, with "child" saying how the child ended.
Report InChild(const std::function<void(Report&)>& work)
{
    int status = 0;
    const std::string text = panlark::test::RunInChild(
        [&work]
        {
            Report report;
            work(report);
            std::string lines;
            for (const auto& [key, value] : report)
                lines += key + "=" + value + "\n";
            return lines;
        },
        &status);
    Report report;
    for (size_t start = 0; start < text.size();)
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        const size_t equals = line.find('=');
        if (equals != std::string::npos)
            report[line.substr(0, equals)] = line.substr(equals + 1);
        start = end + 1;
    }
    report["child"] = WIFEXITED(status) ? "exit " + std::to_string(WEXITSTATUS(status))
                                        : "signal " + std::to_string(WTERMSIG(status));
    return report;
}

// The files of a folder and below, "name size" each, in name order; "" for none.
std::string FilesBelow(const wxString& folder)
{
    std::vector<std::string> found;
    std::error_code error;
    for (fs::recursive_directory_iterator it(panlark::ToFsPath(folder), error), end; !error && it != end;
         it.increment(error))
        if (it->is_regular_file(error))
            found.push_back(it->path().lexically_relative(panlark::ToFsPath(folder)).string() + " " +
                            std::to_string(it->file_size(error)));
    std::sort(found.begin(), found.end());
    std::string joined;
    for (const std::string& file : found)
        joined += (joined.empty() ? "" : ", ") + file;
    return joined;
}

std::string Joined(const std::vector<wxString>& texts)
{
    std::string joined;
    for (const wxString& text : texts)
        joined += (joined.empty() ? "" : " / ") + OneLine(text);
    return joined;
}

// The messages the prompt showed, one line.
std::string Messages(const CScriptedPrompt& prompt)
{
    return Joined(prompt.Texts(CScriptedPrompt::Kind::Message));
}

// A data folder whose box Family holds Bread, with a picture of 3.5 MB, and Stew, without one, and
// an empty folder for the small disk.
class CFamilyFolder : public panlark::test::CDataFolder
{
public:
    static constexpr size_t kPictureBytes = 3500 * 1024;

    CFamilyFolder()
    {
        family = MakeBox("Family/Family.crb", {"Bread", "Stew"});
        CRecipeDB box;
        box.SetDatabasePath(family);
        EXPECT_TRUE(box.Open(box.GetConnectionString()));
        EXPECT_EQ(box.Execute("UPDATE Recipes SET PictureFile1 = 'pie.jpg' WHERE RecipeID = 1"), 1);
        std::string picture(kPictureBytes, '\0');
        for (size_t i = 0; i < picture.size(); ++i)
            picture[i] = static_cast<char>((i * 131) ^ (i >> 7));
        temp.Write("My Panlark Recipes/Rbox/Family/Pictures/pie.jpg", picture);
        small = temp.File("small");
        EXPECT_TRUE(wxFileName::Mkdir(small));
    }

    // In the child: a context of its own (connections made in the child), on the data folder.
    struct CChildProgram
    {
        explicit CChildProgram(const wxString& dataFolder) : context(&prompt)
        {
            context.Settings().MyPanlarkRecipes = dataFolder;
            context.OpenSupportDatabase();
            context.SetHooks(&hooks);
        }
        CScriptedPrompt prompt;
        CHookRecorder hooks;
        CAppContext context;
    };

    // An empty box in the small disk's folder.
    wxString MakeSmallBox(const wxString& name)
    {
        const wxString folder = JoinPath(small, name);
        wxFileName::Mkdir(JoinPath(folder, "Pictures"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        const wxString path = JoinPath(folder, name + ".crb");
        panlark::CreateRecipeBoxFile(path);
        return path;
    }

    // In the child: the box switched to a write-ahead log by another program, then the rest of the
    // small disk taken, so that SQLite cannot make the shared memory the log needs beside it.
    void LogAheadOnAFullDisk(const wxString& box, const Report& out)
    {
        panlark::test::AsAnotherProgram(box, "PRAGMA journal_mode = WAL");
        if (out.at("disk") == "tmpfs")
        {
            const std::string filler(1 << 16, 'f');
            const int fd = open((small + "/filler").utf8_string().c_str(), O_WRONLY | O_CREAT, 0600);
            while (write(fd, filler.data(), filler.size()) > 0)
            {
            }
            close(fd);
        }
        else
        {
            // No file may grow to the size of the shared memory's first part.
            const rlimit limit{16 * 1024, 16 * 1024};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
    }

    wxString family;
    wxString small;
};

} // namespace

// Moving or copying recipes into a box on a disk too full for a picture: the target takes nothing
// (no row, no cut picture), the source keeps every recipe with its picture, and the cook is told
// why once, with the recipes not tried.
TEST(NothingLostAtTheEdges, AMoveOntoAFullDiskKeepsTheSourceWhole)
{
    CFamilyFolder folder;
    const wxString& family = folder.family;
    for (const bool move : {true, false})
    {
        SCOPED_TRACE(move ? "move" : "copy");
        const Report report = InChild(
            [&](Report& out)
            {
                MakeSmallDisk(folder.small, 1024, out);
                const wxString soups = folder.MakeSmallBox("Soups");
                CFamilyFolder::CChildProgram program(folder.dataFolder);
                CRecipeBoxCommands(program.context).OpenRecipeBox(family);
                program.prompt.ExpectRecipeBox(soups).ExpectMessage(Answer::Ok);
                const std::vector<panlark::CSelectedRecipe> rows = {{1, family, 0, false},
                                                                    {2, family, 0, false}};
                CRecipeTransfer transfer(program.context);
                out["stored"] = std::to_string(move ? transfer.OnMoveRecipesToBox(rows)
                                                    : transfer.OnCopyRecipesToBox(rows));
                out["messages"] = Messages(program.prompt);
                out["target"] = Joined(Rows(soups, "SELECT Title FROM Recipes ORDER BY RecipeID"));
                out["target pictures"] = FilesBelow(JoinPath(wxFileName(soups).GetPath(), "Pictures"));
            });
        ASSERT_EQ(report.at("child"), "exit 0");
        EXPECT_EQ(report.at("target"), "") << "the target keeps no part of a recipe";
        EXPECT_EQ(report.at("target pictures"), "") << "no cut picture";
        EXPECT_EQ(Joined(Rows(family, "SELECT Title || ' ' || ifnull(PictureFile1, '') FROM Recipes ORDER BY "
                                      "RecipeID")),
                  "Bread pie.jpg / Stew ");
        EXPECT_EQ(Rows(family, "SELECT count(*) FROM IngredientLines"), std::vector<wxString>{"4"});
        EXPECT_EQ(FilesBelow(JoinPath(folder.recipeBoxFolder, "Family/Pictures")),
                  "pie.jpg " + std::to_string(CFamilyFolder::kPictureBytes));
        const std::string& messages = report.at("messages");
        EXPECT_NE(messages.find("The picture pie.jpg of the recipe \"Bread\" could not be copied"),
                  std::string::npos)
            << messages;
        EXPECT_NE(messages.find(FullDiskCause(report)), std::string::npos) << messages;
        EXPECT_NE(messages.find(move ? "The other selected recipe was not moved either"
                                     : "The other selected recipe was not copied either"),
                  std::string::npos)
            << messages;
    }
}

namespace
{

// A recipe of its own for each number, with long directions, so that a few fill a small disk.
CRecipe NumberedRecipe(int number)
{
    CRecipe recipe;
    recipe.Title = wxString::Format("Recipe %d", number);
    recipe.Instructions = wxString::Format("Step %d. ", number) + wxString('x', 16000);
    recipe.Ingredients.AddLine(false, "", "c", "flour", "", 2.0, 0, 0.0, -1, false);
    return recipe;
}

// The lines of an import's message list that say a recipe was not stored, one line.
std::string NotStoredLines(const std::vector<wxString>& messages)
{
    std::vector<wxString> lines;
    for (const wxString& message : messages)
        if (message.StartsWith("Could not store") || message.Contains("could not be stored"))
            lines.push_back(message);
    return Joined(lines);
}

} // namespace

// An import into a box that can take no recipe names why once: the first recipe refused says the
// cause, the rest are counted in one line, not refused one by one without a reason.
TEST(NothingLostAtTheEdges, AnImportIntoAReadOnlyOrFullBoxNamesTheCauseOnce)
{
    CFamilyFolder folder;
    {
        CRecipeDB readOnly;
        readOnly.SetDatabasePath(folder.family);
        ASSERT_TRUE(readOnly.OpenReadOnly(readOnly.GetConnectionString()));
        panlark::test::CRecordedProgress progress;
        {
            panlark::CImportBatch batch(readOnly, progress);
            for (int number = 1; number <= 5; ++number)
            {
                CRecipe recipe = NumberedRecipe(number);
                EXPECT_FALSE(batch.Store(recipe));
            }
            EXPECT_TRUE(batch.Commit());
            EXPECT_EQ(batch.Failed(), 5);
        }
        EXPECT_EQ(NotStoredLines(progress.messages),
                  "Could not store Recipe 1: the recipe box is read-only.  Not added. / 4 more recipes could "
                  "not be stored either: the recipe box is read-only.");
    }

    const Report report = InChild(
        [&](Report& out)
        {
            MakeSmallDisk(folder.small, 256, out);
            CRecipeDB box;
            box.SetDatabasePath(folder.MakeSmallBox("Full"));
            box.Open(box.GetConnectionString());
            panlark::test::CRecordedProgress progress;
            panlark::CImportBatch batch(box, progress, 4);
            int stored = 0;
            for (int number = 1; number <= 40; ++number)
            {
                CRecipe recipe = NumberedRecipe(number);
                stored += batch.Store(recipe) ? 1 : 0;
            }
            batch.Commit();
            out["imported"] = std::to_string(batch.Imported());
            out["failed"] = std::to_string(batch.Failed());
            out["not stored"] = NotStoredLines(progress.messages);
            out["in the box"] = std::to_string(box.CountRecipes());
        });
    ASSERT_EQ(report.at("child"), "exit 0");
    const std::string& lines = report.at("not stored");
    const std::string cause = FullDiskCause(report);
    EXPECT_GT(std::stoi(report.at("failed")), 20) << "the disk filled up part of the way";
    EXPECT_EQ(report.at("imported"), report.at("in the box"));
    // The cause once, and no recipe refused without it.
    size_t named = 0;
    for (size_t at = lines.find(cause); at != std::string::npos; at = lines.find(cause, at + 1))
        ++named;
    EXPECT_EQ(named, 2u) << "the first refusal and the count of the rest: " << lines;
    EXPECT_EQ(lines.find(".  Not added. / Could not store"), std::string::npos) << lines;
    EXPECT_NE(lines.find("more recipes could not be stored either: " + cause + "."), std::string::npos)
        << lines;
}

// Making a new box where the disk has no room for the template: the cook is told why, and no cut
// box is left under the box's name.
TEST(NothingLostAtTheEdges, ANewBoxOnAFullDiskSaysWhyAndLeavesNoCutBox)
{
    CFamilyFolder folder;
    const wxString full = JoinPath(folder.recipeBoxFolder, "Full");
    ASSERT_TRUE(wxFileName::Mkdir(full));
    const Report report = InChild(
        [&](Report& out)
        {
            MakeSmallDisk(full, 48, out);
            CFamilyFolder::CChildProgram program(folder.dataFolder);
            program.prompt.ExpectBoxName(wxString("Full"))
                .ExpectMessage(Answer::Yes, "already exists")
                .ExpectMessage(Answer::Ok);
            out["made"] = CRecipeBoxManagement(program.context).OnNewRecipeBox() ? "yes" : "no";
            out["messages"] = Messages(program.prompt);
            out["files"] = FilesBelow(full);
        });
    ASSERT_EQ(report.at("child"), "exit 0");
    EXPECT_EQ(report.at("made"), "no");
    EXPECT_EQ(report.at("files"), "") << "nothing of the box, cut or whole";
    EXPECT_NE(report.at("messages")
                  .find("Sorry, could not make the recipe box Full: " + FullDiskCause(report) + "."),
              std::string::npos)
        << report.at("messages");
}

// A first start where the disk has no room for the new data folder ends with the cause, without
// a search for boxes that cannot be there or advice to reinstall, and leaves no half-made folder.
TEST(NothingLostAtTheEdges, AFirstStartOnAFullDiskEndsWithItsCause)
{
    panlark::test::CTempDir temp;
    const wxString small = temp.File("small");
    ASSERT_TRUE(wxFileName::Mkdir(small));
    const Report report = InChild(
        [&](Report& out)
        {
            auto store = panlark::OpenSettingsFile(temp.File("panlark.conf"));
            panlark::CScopedRegistryStore scope(*store);
            MakeSmallDisk(small, 512, out);
            RegWriteString("MyPanlarkRecipes", JoinPath(small, "My Panlark Recipes"));
            CScriptedPrompt prompt;
            prompt.ExpectMessage(Answer::Ok);
            CHookRecorder hooks;
            CAppContext context(&prompt);
            context.SetHooks(&hooks);
            panlark::test::CStartupWindowRecorder window(hooks);
            context.SetProgramPath(PANLARK_BINARY_DIR "/panlark");
            panlark::CStartupSequence sequence(context, window);
            out["ran"] = sequence.Run() ? "yes" : "no";
            out["result"] = std::to_string(sequence.EndResult());
            out["messages"] = Messages(prompt);
            out["files"] = FilesBelow(small);
        });
    ASSERT_EQ(report.at("child"), "exit 0");
    EXPECT_EQ(report.at("ran"), "no");
    EXPECT_EQ(report.at("result"), "-1");
    EXPECT_EQ(report.at("files"), "") << "no half-made data folder";
    const std::string& messages = report.at("messages");
    EXPECT_NE(messages.find("Could not create the data folder"), std::string::npos) << messages;
    EXPECT_NE(messages.find(FullDiskCause(report)), std::string::npos) << messages;
    EXPECT_EQ(messages.find("reinstall"), std::string::npos) << messages;
}

// A salvage of a damaged support database where the disk has no room for the damaged file's copy,
// or for the new file once the copy is made: it stops with the disk's cause, and leaves the damaged
// file where it was, with no copy of it and nothing of the new file.
TEST(NothingLostAtTheEdges, ASupportSalvageOntoAFullDiskLeavesTheDamagedFileAsItWas)
{
    panlark::test::CTempDir temp;
    const wxString shipped = JoinPath(
        JoinPath(panlark::FindSkeletonDataFolder(PANLARK_BINARY_DIR "/panlark"), "Data"), "support.csy");
    const wxString source = temp.File("support.csy");
    std::error_code error;
    ASSERT_TRUE(panlark::CopyFileWhole(shipped, source, error)) << error.message();
    panlark::test::DamageSupportLikeADisk(source);
    const std::string bytes = panlark::test::ReadBytes(source);
    // Room for the damaged file and half its copy, then for the copy and half the new file.
    for (const size_t halves : {3, 5})
    {
        SCOPED_TRACE(halves);
        const wxString small = temp.File(wxString::Format("small%zu", halves));
        ASSERT_TRUE(wxFileName::Mkdir(small));
        const wxString damaged = JoinPath(small, "support.csy");
        panlark::test::Overwrite(damaged, bytes);
        const Report report = InChild(
            [&](Report& out)
            {
                MakeSmallDisk(small, static_cast<int>(bytes.size() * halves / 2 / 1024), out);
                if (out["disk"] == "tmpfs")
                    panlark::test::Overwrite(damaged, bytes);
                else
                {
                    // Where only the size of a file can be limited: no room for the copy.
                    const rlim_t most = bytes.size() / 2;
                    const rlimit limit{most, most};
                    setrlimit(RLIMIT_FSIZE, &limit);
                }
                wxString why;
                panlark::CSupportSalvageReport made;
                out["salvaged"] =
                    panlark::SalvageSupportDatabase(damaged, shipped, &why, &made) ? "yes" : "no";
                out["error"] = OneLine(why);
                out["files"] = FilesBelow(small);
                out["same"] = panlark::test::ReadBytes(damaged) == bytes ? "yes" : "no";
            });
        ASSERT_EQ(report.at("child"), "exit 0");
        EXPECT_EQ(report.at("salvaged"), "no");
        EXPECT_NE(report.at("error").find(FullDiskCause(report)), std::string::npos) << report.at("error");
        EXPECT_EQ(report.at("files"), "support.csy " + std::to_string(bytes.size()));
        EXPECT_EQ(report.at("same"), "yes");
    }
}

namespace
{

// A word no other recipe holds, so that each recipe adds as much to the word index as to its row.
wxString OwnWord(int recipe, int word)
{
    return wxString::Format("w%dx%d", recipe, word * 7919 % 100003);
}

// A box of three hundred recipes of three hundred words of their own each (about a megabyte), one
// page of its recipes overwritten, with a picture of 3.5 MB; its folder lies outside the small
// disk, which reaches it through a link.
class CDamagedFamily : public CFamilyFolder
{
public:
    CDamagedFamily()
    {
        outside = MakeBox("Outside/Outside.crb");
        {
            CRecipeDB box;
            box.SetDatabasePath(outside);
            EXPECT_TRUE(box.Open(box.GetConnectionString()));
            CDbTransaction transaction(box);
            for (int recipe = 1; recipe <= 300; ++recipe)
            {
                wxString words;
                for (int word = 0; word < 300; ++word)
                    words += OwnWord(recipe, word) + " ";
                CRecipe added;
                added.Title = wxString::Format("Recipe %03d", recipe);
                added.Instructions = words;
                EXPECT_EQ(added.SaveNew(box), 0);
            }
            EXPECT_TRUE(transaction.Commit());
        }
        bytes = panlark::test::OverwriteSecondPageOf(outside, "Recipes");
        EXPECT_FALSE(bytes.empty());
        temp.Write("My Panlark Recipes/Rbox/Outside/Pictures/pie.jpg", std::string(kPictureBytes, 'p'));
    }

    // In the child, on its small disk: the recipe-box folder there, and the damaged box reached
    // through it.
    wxString DamagedOnTheSmallDisk() const
    {
        const wxString boxes = JoinPath(small, "Rbox");
        EXPECT_TRUE(wxFileName::Mkdir(boxes));
        std::error_code error;
        fs::create_directory_symlink(panlark::ToFsPath(wxFileName(outside).GetPath()),
                                     panlark::ToFsPath(JoinPath(boxes, "Outside")), error);
        EXPECT_FALSE(error) << error.message();
        return JoinPath(JoinPath(boxes, "Outside"), "Outside.crb");
    }

    wxString outside;
    std::string bytes;
};

} // namespace

// A salvage onto a disk too small for the new box stops at the write that found no room and says
// so with the disk's cause: no box, no partial box and no "salvaged" folder are left, nothing is
// counted as saved. Onto a disk with room for the box but not for the pictures, the box is made and
// the pictures not copied are told. The damaged box stays as it was either way.
TEST(NothingLostAtTheEdges, ASalvageOntoAFullDiskSaysWhyAndLeavesNoCutBox)
{
    CDamagedFamily folder;
    struct Case
    {
        const char* name;
        int kilobytes;
        bool boxFits;
    };
    for (const Case& disk :
         {Case{"no room for the box", 512, false}, Case{"no room for the pictures", 3072, true}})
    {
        SCOPED_TRACE(disk.name);
        const Report report = InChild(
            [&](Report& out)
            {
                MakeSmallDisk(folder.small, disk.kilobytes, out);
                const wxString damaged = folder.DamagedOnTheSmallDisk();
                CFamilyFolder::CChildProgram program(folder.dataFolder);
                const wxString direct = JoinPath(JoinPath(folder.small, "direct"), "direct.crb");
                wxFileName::Mkdir(wxFileName(direct).GetPath());
                wxString error;
                panlark::CSalvageReport salvaged;
                out["direct"] = std::to_string(panlark::SalvageRecipeBox(damaged, direct, &error, &salvaged));
                out["direct error"] = error.utf8_string();
                out["direct files"] = FilesBelow(wxFileName(direct).GetPath());
                if (disk.boxFits)
                    out["direct saved"] = std::to_string(salvaged.tables.at(0).saved) + " " +
                                          Joined(Rows(direct, "SELECT count(*) FROM Recipes"));
                fs::remove_all(panlark::ToFsPath(wxFileName(direct).GetPath()));

                program.prompt.ExpectMessage(Answer::Yes, "is damaged")
                    .ExpectProgress()
                    .ExpectMessage(Answer::Ok);
                out["offered"] = CRecipeBoxCommands(program.context).OfferSalvage(damaged).utf8_string();
                out["messages"] = Messages(program.prompt);
                out["folders"] =
                    FilesBelow(JoinPath(folder.small, "Rbox/Outside salvaged")) + "|" +
                    (wxFileName::Exists(JoinPath(folder.small, "Rbox/Outside salvaged")) ? "there" : "gone");
                out["open"] = program.context.RecipeBox().GetDatabasePath().utf8_string();
            });
        ASSERT_EQ(report.at("child"), "exit 0");
        const std::string cause = FullDiskCause(report);
        const std::string& messages = report.at("messages");
        EXPECT_EQ(panlark::test::ReadBytes(folder.outside), folder.bytes) << "the damaged box as it was";
        EXPECT_EQ(report.at("open"), "") << "nothing opened";
        if (!disk.boxFits)
        {
            EXPECT_EQ(report.at("direct"), "-1");
            EXPECT_EQ(report.at("direct error"), cause);
            EXPECT_EQ(report.at("direct files"), "") << "no box and no partial box";
            EXPECT_EQ(report.at("offered"), "");
            EXPECT_EQ(report.at("folders"), "|gone") << "no salvaged folder";
            EXPECT_NE(messages.find("Could not make a new recipe box in "), std::string::npos) << messages;
            EXPECT_NE(messages.find(": " + cause + "."), std::string::npos) << messages;
            EXPECT_EQ(messages.find("recipes were saved"), std::string::npos) << messages;
        }
        else
        {
            EXPECT_NE(report.at("direct"), "-1") << report.at("direct error");
            EXPECT_EQ(report.at("direct saved"), report.at("direct") + " " + report.at("direct"))
                << "the figures count what the committed box holds";
            EXPECT_EQ(report.at("offered"),
                      JoinPath(folder.small, "Rbox/Outside salvaged/Outside salvaged.crb"));
            EXPECT_NE(messages.find("Some pictures could not be copied into "), std::string::npos)
                << messages;
            EXPECT_NE(messages.find("pie.jpg: " + cause), std::string::npos) << messages;
        }
    }
}

// A shopping list saved and a text file written onto a full disk name the disk's cause, not what a
// later call left in errno; the old list stays.
TEST(NothingLostAtTheEdges, AFileWrittenOntoAFullDiskNamesTheDisksCause)
{
    CFamilyFolder folder;
    const Report report = InChild(
        [&](Report& out)
        {
            MakeSmallDisk(folder.small, 64, out);
            CScriptedPrompt prompt;
            CScopedUserPrompt scope(prompt);
            const wxString list = JoinPath(folder.small, "list.pks");
            CShoppingList small;
            small.AddLine(1, 1.0, "lb", "butter", "Dairy", "", "", 0, 0, "", 0, "1", 0);
            prompt.ExpectMessage(Answer::Ok).ExpectMessage(Answer::Ok);
            out["old saved"] = small.SaveToFile(list) ? "yes" : "no";
            CShoppingList large;
            for (int line = 1; line <= 400; ++line)
                large.AddLine(line, 1.0, "lb", wxString('b', 200), "Dairy", "", "", 0, 0, "", 0, "1", 0);
            out["large saved"] = large.SaveToFile(list) ? "yes" : "no";
            out["list"] = FilesBelow(folder.small);
            out["text written"] =
                WriteTextFile(wxString('x', 200000), JoinPath(folder.small, "page.htm")) ? "yes" : "no";
            out["messages"] = Messages(prompt);
            out["files"] = FilesBelow(folder.small);
        });
    ASSERT_EQ(report.at("child"), "exit 0");
    const std::string cause = FullDiskCause(report);
    EXPECT_EQ(report.at("old saved"), "yes");
    EXPECT_EQ(report.at("large saved"), "no");
    EXPECT_EQ(report.at("text written"), "no");
    const std::string& messages = report.at("messages");
    EXPECT_NE(messages.find("Could not create file in " + (folder.small + "/list.pks: ").utf8_string() +
                            cause + "."),
              std::string::npos)
        << messages;
    EXPECT_NE(messages.find("Could not create file in " + (folder.small + "/page.htm: ").utf8_string() +
                            cause + "."),
              std::string::npos)
        << messages;
    EXPECT_EQ(report.at("files"), report.at("list")) << "the old list, and nothing else";
}

// A box open in the window on a disk that has filled up meanwhile, which another program has put in
// write-ahead mode: SQLite cannot make the shared-memory file its reads then need. The list names
// the disk's cause in place of the hint about the box's name, and the count label says that the box
// could not be read rather than that it holds no recipe. The box is whole.
TEST(NothingLostAtTheEdges, ABoxWhoseListCannotBeReadOnAFullDiskNamesTheCause)
{
    CFamilyFolder folder;
    const Report report = InChild(
        [&](Report& out)
        {
            MakeSmallDisk(folder.small, 1024, out);
            const wxString path = folder.MakeSmallBox("Soups");
            CFamilyFolder::CChildProgram program(folder.dataFolder);
            CRecipeDB& box = program.context.RecipeBox();
            box.SetDatabasePath(path);
            out["opened"] = box.Open(box.GetConnectionString()) ? "yes" : "no";
            CRecipe soup;
            soup.Title = "Leek Soup";
            soup.SaveNew(box);
            folder.LogAheadOnAFullDisk(path, out);
            panlark::CResultListModel list;
            program.prompt.ExpectMessage(Answer::Ok);
            out["filled"] = std::to_string(list.Fill(box,
                                                     {"SELECT RecipeID, Title, Color, Marked, TasteRating "
                                                      "FROM Recipes ORDER BY TitleKey, RecipeID",
                                                      {}},
                                                     program.prompt));
            out["messages"] = Messages(program.prompt);
            out["count label"] = panlark::ListCountText(box, list.RowCount(), false).utf8_string();
        });
    ASSERT_EQ(report.at("child"), "exit 0");
    ASSERT_EQ(report.at("opened"), "yes");
    EXPECT_EQ(report.at("filled"), "-1");
    EXPECT_EQ(report.at("messages"), "Could not open recordset... A1  The recipe box could not be read: " +
                                         FullDiskCause(report) + ".");
    EXPECT_EQ(report.at("count label"), "The recipe box could not be read");
}

// A box that cannot be opened for the disk's sake (in WAL mode, SQLite cannot make the shared
// memory beside it on a full disk) is told with that cause, not with the guesses of a box that
// could not be read for reasons unknown.
TEST(NothingLostAtTheEdges, ABoxThatCannotOpenOnAFullDiskNamesTheCause)
{
    CFamilyFolder folder;
    const Report report = InChild(
        [&](Report& out)
        {
            MakeSmallDisk(folder.small, 1024, out);
            const wxString path = folder.MakeSmallBox("Soups");
            {
                CRecipeDB box;
                box.SetDatabasePath(path);
                box.Open(box.GetConnectionString());
                CRecipe soup;
                soup.Title = "Leek Soup";
                soup.SaveNew(box);
            }
            folder.LogAheadOnAFullDisk(path, out);
            CFamilyFolder::CChildProgram program(folder.dataFolder);
            program.prompt.ExpectMessage(Answer::Ok)
                .ExpectOpenFile(std::nullopt)
                .ExpectMessage(Answer::Ok)
                .ExpectFolder(folder.dataFolder);
            out["opened"] = CRecipeBoxCommands(program.context).OpenRecipeBox(path) ? "yes" : "no";
            out["messages"] = Messages(program.prompt);
            out["path"] = path.utf8_string();
            out["box"] = FilesBelow(JoinPath(folder.small, "Soups"));
        });
    ASSERT_EQ(report.at("child"), "exit 0");
    EXPECT_EQ(report.at("opened"), "no");
    EXPECT_EQ(report.at("messages"), "Sorry, could not open recipe box " + report.at("path") + ": " +
                                         FullDiskCause(report) +
                                         ". / Please verify the location of your 'My Panlark Recipes' "
                                         "folder on the next screen.");
    EXPECT_EQ(report.at("box").rfind("Soups.crb ", 0), 0u) << "the box is left as it was";
}

} // namespace full_disk_test
