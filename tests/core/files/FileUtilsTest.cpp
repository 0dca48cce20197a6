#include "core/files/FileUtils.h"
#include "core/files/FileInfoArray.h"
#include "core/files/FileVersionInfo.h"
#include "support/ScriptedPrompt.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace file_utils_test
{

using panlark::test::CTempDir;
namespace fs = std::filesystem;

namespace
{

// A temporary folder holding a small data folder R: boxes in several folders and letter cases, a
// file of another kind, and a folder whose name looks like a box.
class FileUtils : public testing::Test
{
protected:
    void SetUp() override
    {
        temp.Write("R/a.crb", "aaaa");
        temp.Write("R/b.CRB", "bb");
        temp.Write("R/notes.txt", "not a box");
        temp.Write("R/Sub/c.crb", "cccccc");
        temp.Write("R/Sub/Deep/d.crb", "d");
        fs::create_directories(temp.Path() / "R/x.CRB");
        temp.Write("R/x.CRB/e.crb", "eeeee");
    }

    // The records' paths relative to the tree's folder R.
    std::vector<wxString> Relative(const CFileInfoArray& list) const
    {
        std::vector<wxString> paths;
        const wxString root = temp.File("R") + "/";
        for (const CFileInfo& info : list)
            paths.push_back(info.GetFilePath().Mid(root.length()));
        return paths;
    }

    std::vector<wxString> Scan(bool recurse, int mode, bool includeFolders = false,
                               const wxString& mask = "*.crb")
    {
        CFileInfoArray list;
        added = list.AddDir(temp.File("R"), mask, recurse, mode, includeFolders);
        return Relative(list);
    }

    CTempDir temp;
    int added = 0;
};

using Paths = std::vector<wxString>;

} // namespace

TEST_F(FileUtils, ScanOrdersFollowTheAddMode)
{
    struct Case
    {
        int mode;
        Paths expected;
    };
    const Case cases[] = {
        // Arrival: the deepest folders' files first, then their parents'.
        {CFileInfoArray::AddAtEnd, {"Sub/Deep/d.crb", "Sub/c.crb", "x.CRB/e.crb", "a.crb", "b.CRB"}},
        {7, {"Sub/Deep/d.crb", "Sub/c.crb", "x.CRB/e.crb", "a.crb", "b.CRB"}},
        // Upper case sorts before lower case: Sub/... comes before a.crb.
        {CFileInfoArray::AddByPathAscending,
         {"Sub/Deep/d.crb", "Sub/c.crb", "a.crb", "b.CRB", "x.CRB/e.crb"}},
        {CFileInfoArray::AddByPathDescending,
         {"x.CRB/e.crb", "b.CRB", "a.crb", "Sub/c.crb", "Sub/Deep/d.crb"}},
        {CFileInfoArray::AddBySizeAscending,
         {"Sub/Deep/d.crb", "b.CRB", "a.crb", "x.CRB/e.crb", "Sub/c.crb"}},
        {CFileInfoArray::AddBySizeDescending,
         {"Sub/c.crb", "x.CRB/e.crb", "a.crb", "b.CRB", "Sub/Deep/d.crb"}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Scan(true, c.mode), c.expected) << "mode " << c.mode;
        EXPECT_EQ(added, 5);
    }
}

TEST_F(FileUtils, RecursionAndFoldersAndMask)
{
    // Without recursion only the top folder's boxes; the folder x.CRB is never a file.
    EXPECT_EQ(Scan(false, CFileInfoArray::AddByPathAscending), (Paths{"a.crb", "b.CRB"}));
    // The mask ignores letter case both ways.
    EXPECT_EQ(Scan(false, CFileInfoArray::AddByPathAscending, false, "*.CRB"), (Paths{"a.crb", "b.CRB"}));
    // Folders are added as records of their own when asked for, whatever the mask.
    EXPECT_EQ(Scan(true, CFileInfoArray::AddByPathAscending, true, "*.txt"),
              (Paths{"Sub", "Sub/Deep", "notes.txt", "x.CRB"}));

    CFileInfoArray list;
    list.AddDir(temp.File("R"), "*.crb", true, CFileInfoArray::AddByPathAscending, true);
    auto folder = std::find_if(list.begin(), list.end(),
                               [](const CFileInfo& info) { return info.GetFileName() == "x.CRB"; });
    ASSERT_NE(folder, list.end());
    EXPECT_TRUE(folder->IsDirectory());
}

TEST_F(FileUtils, MissingFolderAbortAndCounter)
{
    CFileInfoArray list;
    EXPECT_EQ(list.AddDir(temp.File("nowhere"), "*.crb", true, CFileInfoArray::AddAtEnd, false), 0);
    EXPECT_TRUE(list.IsEmpty());

    std::atomic<bool> abort{false};
    std::atomic<uint32_t> counter{0};
    EXPECT_EQ(list.AddDir(temp.File("R"), "*.crb", true, CFileInfoArray::AddAtEnd, true, &abort, &counter),
              8);
    EXPECT_EQ(counter.load(), 8u);

    // Set before the scan, the flag stops each folder's pass after its first entry and skips the
    // files: the first subfolder is added and entered, and the scan ends there.
    list.RemoveAll();
    abort = true;
    list.AddDir(temp.File("R"), "*.crb", true, CFileInfoArray::AddAtEnd, true, &abort, nullptr);
    EXPECT_EQ(Relative(list), (Paths{"Sub", "Sub/Deep"}));
}

TEST_F(FileUtils, FileInfoRecords)
{
    const wxString path = temp.Write("Soups.v2.crb", "12345");

    CFileInfo info;
    EXPECT_EQ(info.GetFileName(), "");
    EXPECT_EQ(info.GetAttributes(), CFileInfo::AttributesUnknown);
    // Not found: the record stays as it was.
    EXPECT_FALSE(info.Create(temp.File("missing.crb"), 7));
    EXPECT_EQ(info.GetFilePath(), "");

    ASSERT_TRUE(info.Create(path, 7));
    EXPECT_EQ(info.GetFilePath(), path);
    EXPECT_EQ(info.GetFileTitle(), "Soups.v2");
    EXPECT_EQ(info.GetFileExt(), ".crb");
    EXPECT_EQ(info.GetFileName(), "Soups.v2.crb");
    EXPECT_EQ(info.GetLength(), 5u);
    EXPECT_EQ(info.GetUserValue(), 7u);
    EXPECT_FALSE(info.IsDirectory());
    EXPECT_TRUE(info.GetLastWriteTime().IsValid());

    CFileInfo folder;
    ASSERT_TRUE(folder.Create(temp.PathText(), 0));
    EXPECT_TRUE(folder.IsDirectory());

    CFileInfo bare;
    ASSERT_TRUE(bare.Create(temp.Write("README", ""), 0));
    EXPECT_EQ(bare.GetFileTitle(), "README");
    EXPECT_EQ(bare.GetFileExt(), "");
}

TEST_F(FileUtils, PathMatchKindAndFileExists)
{
    temp.Write("only-folders/one/x", "");
    fs::create_directories(temp.Path() / "only-folders/two");
    temp.Write("mixed/a.GIF", "g");
    fs::create_directories(temp.Path() / "mixed/pics.gif");

    struct Case
    {
        const char* relative;
        int kind;
    };
    const Case cases[] = {
        {"nothing-here", 0},    {"mixed/a.GIF", 2},         {"mixed", 1},
        {"mixed/*.gif", 2},                            // letter case ignored; the file wins over the folder
        {"mixed/*.jpg", 0},     {"only-folders/*", 1}, // "." and ".." count as folders too
        {"only-folders/t*", 1}, {"only-folders/*.none", 0}, {"no-such-folder/*.gif", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetPathMatchKind(temp.File(c.relative)), c.kind) << c.relative;

    EXPECT_TRUE(FileExists(temp.File("mixed/a.GIF")));
    EXPECT_FALSE(FileExists(temp.File("mixed")));
    EXPECT_FALSE(FileExists(temp.File("mixed/b.gif")));
}

TEST_F(FileUtils, CopyAndDeleteFolders)
{
    temp.Write("Data/support.csy", "support");
    temp.Write("Data/htm/welcome.htm", "<p>");
    temp.Write("Backup/Data/support.csy", "old");
    temp.Write("Backup/Data/extra.txt", "kept");

    // A folder onto a missing path makes the copy; onto a folder, merges and replaces.
    EXPECT_TRUE(ShellCopy(temp.File("Data"), temp.File("New/Data"), true));
    EXPECT_EQ(panlark::test::ReadBytes(temp.File("New/Data/htm/welcome.htm")), "<p>");
    EXPECT_TRUE(ShellCopy(temp.File("Data"), temp.File("Backup/Data"), true));
    EXPECT_EQ(panlark::test::ReadBytes(temp.File("Backup/Data/support.csy")), "support");
    EXPECT_EQ(panlark::test::ReadBytes(temp.File("Backup/Data/extra.txt")), "kept");
    // A folder into itself would never end.
    EXPECT_FALSE(ShellCopy(temp.File("Data"), temp.File("Data/inner"), true));
    EXPECT_FALSE(ShellCopy(temp.File("Missing"), temp.File("Elsewhere"), true));

    // "*.*" takes every entry, also names without a point, into a folder it makes.
    EXPECT_TRUE(ShellCopy(temp.File("Data/*.*"), temp.File("Renamed"), true));
    EXPECT_TRUE(fs::is_regular_file(temp.Path() / "Renamed/support.csy"));
    EXPECT_TRUE(fs::is_regular_file(temp.Path() / "Renamed/htm/welcome.htm"));

    EXPECT_TRUE(ShellDeleteTree(temp.File("Renamed"), true));
    EXPECT_FALSE(fs::exists(temp.Path() / "Renamed"));
    EXPECT_FALSE(ShellDeleteTree(temp.File("Renamed"), true));
    EXPECT_TRUE(fs::exists(temp.Path() / "Data/htm/welcome.htm"));
}

TEST_F(FileUtils, FilesOnlyOperations)
{
    temp.Write("themes/a.gif", "a");
    temp.Write("themes/B.GIF", "b");
    fs::create_directories(temp.Path() / "themes/sub.gif");
    fs::create_directories(temp.Path() / "folders/x.jpg");

    // Copies the files, not the folder that matches; a folder-only source fails at once.
    EXPECT_TRUE(ShellCopyFiles(temp.File("themes/*.gif"), temp.File("tmp"), true));
    EXPECT_TRUE(fs::is_regular_file(temp.Path() / "tmp/B.GIF"));
    EXPECT_FALSE(fs::exists(temp.Path() / "tmp/sub.gif"));
    EXPECT_FALSE(ShellCopyFiles(temp.File("folders/*.jpg"), temp.File("tmp"), true));
    // One file onto another path replaces it; into a folder keeps its name.
    EXPECT_TRUE(ShellCopyFiles(temp.File("themes/a.gif"), temp.File("tmp/B.GIF"), true));
    EXPECT_EQ(panlark::test::ReadBytes(temp.File("tmp/B.GIF")), "a");
    EXPECT_TRUE(ShellCopyFiles(temp.File("themes/a.gif"), temp.File("pictures/"), true));
    EXPECT_TRUE(fs::is_regular_file(temp.Path() / "pictures/a.gif"));

    // Rename: never over an existing entry, never a folder.
    EXPECT_FALSE(ShellRenameFiles(temp.File("tmp/a.gif"), temp.File("tmp/B.GIF"), true));
    EXPECT_EQ(panlark::test::ReadBytes(temp.File("tmp/B.GIF")), "a");
    EXPECT_TRUE(ShellRenameFiles(temp.File("tmp/a.gif"), temp.File("tmp/c.gif"), true));
    EXPECT_FALSE(fs::exists(temp.Path() / "tmp/a.gif"));
    EXPECT_FALSE(ShellRenameFiles(temp.File("folders/x.jpg"), temp.File("folders/y.jpg"), true));

    // Delete: a pattern that matches only folders fails and leaves them.
    EXPECT_FALSE(ShellDeleteFiles(temp.File("folders/*.jpg"), true));
    EXPECT_TRUE(fs::is_directory(temp.Path() / "folders/x.jpg"));
    EXPECT_TRUE(ShellDeleteFiles(temp.File("themes/*.gif"), true));
    EXPECT_FALSE(fs::exists(temp.Path() / "themes/a.gif"));
    EXPECT_FALSE(fs::exists(temp.Path() / "themes/B.GIF"));
    EXPECT_TRUE(fs::is_directory(temp.Path() / "themes/sub.gif"));
    EXPECT_FALSE(ShellDeleteFiles(temp.File("themes/*.gif"), true));

    EXPECT_TRUE(CreateFolder(temp.File("made")));
    EXPECT_FALSE(CreateFolder(temp.File("made")));
    EXPECT_FALSE(CreateFolder(temp.File("no/parent")));
}

TEST_F(FileUtils, IsPathInsideFolder)
{
    struct Case
    {
        const char* folder;
        const char* path;
        bool inside;
    };
    const Case cases[] = {
        {"/home/u/Data", "/home/u/Data/Rbox", true},
        {"/home/u/Data/", "/home/u/Data/Rbox", true},
        {"/home/u/Data", "/home/u/Database", false},
        {"/home/u/Data", "/home/u/Data", false},
        {"/home/u/Data", "/home/u/Data/", false}, // the folder itself, written with a separator
        {"", "/x", true},
        {"/", "/x", true},
#ifdef __WINDOWS__
        {"C:\\Data", "C:\\data\\Rbox", true},
#else
        {"/home/u/Data", "/home/u/data/Rbox", false}, // letter case counts on this file system
#endif
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsPathInsideFolder(c.folder, c.path), c.inside) << c.folder << " / " << c.path;
}

TEST_F(FileUtils, BrowseForFolderGoesThroughThePrompt)
{
    panlark::test::CScriptedPrompt prompt;
    prompt.ExpectFolder("/home/u/Recipes").ExpectFolder(CUserPrompt::NoFolder());
    EXPECT_EQ(BrowseForFolder("Please select a backup folder location:", wxString()), "/home/u/Recipes");
    EXPECT_EQ(BrowseForFolder("Please select a backup folder location:", wxString()), "<nofolder>");
    EXPECT_EQ(prompt.AllShown()[0].caption, "Please select a backup folder location:");
}

TEST_F(FileUtils, VersionComesFromTheBuild)
{
    CFileVersionInfo version;
    EXPECT_EQ(version.GetProductVersion(), "");
    ASSERT_TRUE(version.Create());
    EXPECT_EQ(version.GetProductVersion(), PANLARK_VERSION);
    EXPECT_EQ(version.GetFileVersion(), PANLARK_VERSION);
    EXPECT_FALSE(version.GetLegalCopyright().empty());

    const wxString expected = wxString::Format("%u.%u.%u", version.GetFileVersionPart(3),
                                               version.GetFileVersionPart(2), version.GetFileVersionPart(1));
    EXPECT_EQ(expected, PANLARK_VERSION);
    EXPECT_EQ(version.GetFileVersionPart(4), 0u);
    EXPECT_EQ(version.GetProductVersionPart(-1), 0u);

    version.Reset();
    EXPECT_EQ(version.GetFileVersionPart(2), 0u);
    EXPECT_EQ(version.GetFileVersion(), "");
}

TEST_F(FileUtils, MasksAndPaths)
{
    struct Case
    {
        const char* name;
        const char* mask;
        bool matches;
    };
    const Case cases[] = {
        {"a.CRB", "*.crb", true},  {"b.crb", "*.CRB", true}, {"a.crb.bak", "*.crb", false},
        {"Pictures", "*.*", true}, {"x", "?", true},         {"standard.crb", "s*.c?b", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(panlark::MatchesMask(c.name, c.mask), c.matches) << c.name << " " << c.mask;

    EXPECT_EQ(panlark::JoinPath("/a/", "Data"), "/a/Data");
    EXPECT_EQ(panlark::JoinPath("/a", "Data"), "/a/Data");
    EXPECT_EQ(panlark::FromFsPath(panlark::ToFsPath(wxString::FromUTF8("/r/Caf\xC3\xA9.crb"))),
              wxString::FromUTF8("/r/Caf\xC3\xA9.crb"));
}

} // namespace file_utils_test
