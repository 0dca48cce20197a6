/*
 * Checks how text files are decoded, written, replaced and placed in the private temporary folder,
 * using real files in a temporary directory. Results are compared as raw bytes through ReadBytes
 * where the exact content matters, because ReadWholeFile turns CR LF into LF. Failure tests script
 * the expected error message first, then check that the caller's text or the old file is
 * unchanged. A full disk is imitated with a process-wide POSIX file size limit, so that helper
 * should live no longer than the write it is meant to break.
 */
#include "core/files/TextFiles.h"
#include "support/ScriptedPrompt.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>

namespace text_files_test
{

using panlark::test::CScriptedPrompt;
using panlark::test::CTempDir;
using panlark::test::ReadBytes;
namespace fs = std::filesystem;

namespace
{

// Names are sorted because directory iteration has no fixed order. Listing the whole folder also
// reveals temporary files left behind by a write.
std::vector<std::string> FolderContent(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Files may grow no larger than the limit while this lives; a larger write fails as on a full
// disk (and for every user, root included).
class CFileSizeLimit
{
public:
    explicit CFileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        // By default SIGXFSZ ends the process. Ignored, it lets the oversized write return an
        // error instead, so this has to come before the limit is lowered.
        m_savedSignal = std::signal(SIGXFSZ, SIG_IGN);
        // Starting from the saved values keeps the hard limit. Only the soft one is lowered, which
        // a process without special rights can raise again.
        rlimit limited = m_saved;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~CFileSizeLimit()
    {
        // The limit is lifted before the signal's old handling returns, so no moment is left in
        // which a large write could end the process.
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_savedSignal);
    }

private:
    rlimit m_saved{};
    void (*m_savedSignal)(int);
};

} // namespace

TEST(TextFiles, DecodesTheFilesOfEveryAge)
{
    struct Case
    {
        std::string bytes;
        const char* expectedUtf8;
    };
    // Bytes that do not form valid UTF-8 are read as Windows-1252, one character per byte. F4 B7
    // 84 8F would be 0x13710F, above 0x10FFFF, and ED A0 80 would be the surrogate U+D800, so both
    // take that path. Cases with zero bytes pass an explicit length, since a string built from a
    // plain literal would stop at the first zero.
    const Case cases[] = {
        {"Soup\r\nStew\r\n", "Soup\nStew\n"},                           // CR LF read as LF
        {"lone\rCR", "lone\rCR"},                                       // a lone CR stays
        {"caf\xC3\xA9 \xE2\x82\xAC", "caf\xC3\xA9 \xE2\x82\xAC"},       // UTF-8
        {"\xEF\xBB\xBFwith mark", "with mark"},                         // byte-order mark dropped
        {"caf\xE9 \x80 \x93", "caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x9C"}, // Windows-1252
        {"\x81", "\xC2\x81"},                                           // undefined in 1252: kept as its code
        {"\xF4\xB7\x84\x8F", "\xC3\xB4\xC2\xB7\xE2\x80\x9E\xC2\x8F"},   // past U+10FFFF: no UTF-8
        {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},               // half of a UTF-16 pair
        {std::string("text\0\0", 6), "text"},                           // trailing zero bytes of old files
        {std::string("a\0b", 3), "ab"},                                 // a stray zero byte is no text
        {"MMMMM END\r\n\x1A\r\n", "MMMMM END\n"},                       // Ctrl+Z ends old text files
        {"<A/>\r\n\x1A<B/>\r\n\x1A", "<A/>\n<B/>\n"},                   // joined files read on
        {"<A/>\x1A\x01\x02\x03\x04\x05\x06\x07\x08", "<A/>"},           // no text after the mark
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(panlark::DecodeTextFileBytes(c.bytes).utf8_string(), c.expectedUtf8) << c.bytes;
    // No bytes and no address for them either, as a reader given nothing passes them on.
    panlark::CUnreadTail unread{7, 7};
    EXPECT_EQ(panlark::DecodeTextFileBytes(std::string_view(), &unread), wxString());
    EXPECT_EQ(unread.bytes, 0u);
}

TEST(TextFiles, WriteThenReadBack)
{
    CTempDir temp;
    const wxString path = temp.File("list.pks");
    const wxString text = wxString::FromUTF8("Soup\r\nStew caf\xC3\xA9 \xE2\x82\xAC");

    ASSERT_TRUE(WriteTextFile(text, path));
    // Exactly the text: no byte-order mark, no zero bytes, line ends as given.
    EXPECT_EQ(ReadBytes(path), "Soup\r\nStew caf\xC3\xA9 \xE2\x82\xAC");
    // Old content shows that reading replaces the text rather than adding to it.
    wxString back = "before";
    EXPECT_TRUE(panlark::ReadWholeFile(path, back));
    EXPECT_EQ(back, wxString::FromUTF8("Soup\nStew caf\xC3\xA9 \xE2\x82\xAC"));

    // Empty text is a valid write: it leaves a file of zero bytes, with nothing of the longer text
    // before it.
    ASSERT_TRUE(WriteTextFile("", path));
    EXPECT_EQ(ReadBytes(path), "");
    EXPECT_TRUE(panlark::ReadWholeFile(path, back));
    EXPECT_EQ(back, "");
}

TEST(TextFiles, ReadFailureIsReportedAndKeepsTheText)
{
    CTempDir temp;
    CScriptedPrompt prompt;
    // One message for each failing read: first the missing file, then a folder given as a file.
    prompt.ExpectMessage(CUserPrompt::Answer::Ok).ExpectMessage(CUserPrompt::Answer::Ok);

    const wxString missing = temp.File("missing.htm");
    wxString text = "kept";
    EXPECT_FALSE(panlark::ReadWholeFile(missing, text));
    EXPECT_FALSE(panlark::ReadWholeFile(temp.PathText(), text));
    EXPECT_EQ(text, "kept");

    ASSERT_EQ(prompt.AllShown().size(), 2u);
    EXPECT_EQ(prompt.AllShown()[0].text, missing + ": " + wxSysErrorMsgStr(ENOENT));
    EXPECT_EQ(prompt.AllShown()[0].caption, "Open");
    EXPECT_EQ(prompt.AllShown()[0].icon, CUserPrompt::Icon::Error);
    // Only the path part is compared, as the system's wording for reading a folder is left open.
    EXPECT_TRUE(prompt.AllShown()[1].text.StartsWith(temp.PathText() + ": "));
}

TEST(TextFiles, WriteOnAFolderLeavesTheFolder)
{
    CTempDir temp;
    temp.Write("Publish/index.htm", "page");
    CScriptedPrompt prompt;
    prompt.ExpectMessage(CUserPrompt::Answer::Ok, "Could not create file in " + temp.File("Publish"));

    EXPECT_FALSE(WriteTextFile("text", temp.File("Publish")));
    EXPECT_EQ(ReadBytes(temp.File("Publish/index.htm")), "page");
}

TEST(TextFiles, FailedWriteLeavesTheOldFileIntact)
{
    CTempDir temp;
    const wxString path = temp.Write("Data/list.pks", "the old list");
    CScriptedPrompt prompt;
    prompt.ExpectMessage(CUserPrompt::Answer::Ok, "Could not create file in " + path);
    {
        // The text of 10000 bytes passes the limit of 64 partway through the write. The block ends
        // the limit before the results are examined.
        CFileSizeLimit limit(64);
        EXPECT_FALSE(WriteTextFile(wxString('x', 10000), path));
    }
    EXPECT_EQ(ReadBytes(path), "the old list");
    // The partly written data must not stay beside the old file either.
    EXPECT_EQ(FolderContent(temp.Path() / "Data"), std::vector<std::string>{"list.pks"});
}

TEST(TextFiles, ReplacingKeepsPermissionsAndLinks)
{
    CTempDir temp;
    const wxString path = temp.Write("shared/page.htm", "old");
    // Mode 0640 differs from the 0644 a new file gets under the common umask 022, so a replacement
    // file has to take over the old one's permissions.
    fs::permissions(temp.Path() / "shared/page.htm", fs::perms(0640));
    ASSERT_TRUE(WriteTextFile("new", path));
    EXPECT_EQ(ReadBytes(path), "new");
    EXPECT_EQ(fs::status(temp.Path() / "shared/page.htm").permissions(), fs::perms(0640));

    fs::create_symlink(temp.Path() / "shared/page.htm", temp.Path() / "link.htm");
    // The new text must reach the link's target. Replacing the link itself would leave page.htm
    // with its old content.
    ASSERT_TRUE(WriteTextFile("through the link", temp.File("link.htm")));
    EXPECT_TRUE(fs::is_symlink(temp.Path() / "link.htm"));
    EXPECT_EQ(ReadBytes(path), "through the link");
    EXPECT_EQ(FolderContent(temp.Path() / "shared"), std::vector<std::string>{"page.htm"});
}

TEST(TextFiles, TemporaryFileIsPrivate)
{
    const wxString folder = panlark::GetPrivateTempFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(GetTempFilePath(), folder + "/panlark_tempfile");
    // A second call returns the same folder, so paths built from separate calls agree.
    EXPECT_EQ(panlark::GetPrivateTempFolder(), folder);
    EXPECT_TRUE(folder.StartsWith(wxFileName::GetTempDir()));
    EXPECT_EQ(fs::status(folder.utf8_string()).permissions(), fs::perms::owner_all);

    // The temporary file can be written, and it is not the shared folder's fixed name.
    ASSERT_TRUE(WriteTextFile("clip", GetTempFilePath() + ".tmp"));
    EXPECT_FALSE(fs::exists(fs::path(wxFileName::GetTempDir().utf8_string()) / "panlark_tempfile.tmp"));
}

TEST(TextFiles, NewPrivateTempFilesNeverMeet)
{
    // Both calls use the same prefix and extension, so the names can differ only in the part the
    // function adds.
    const wxString first = panlark::WriteNewPrivateTempFile("b", ".htm", "one");
    const wxString second = panlark::WriteNewPrivateTempFile("b", ".htm", "two");
    ASSERT_FALSE(first.empty());
    ASSERT_NE(first, second);
    for (const wxString& path : {first, second})
    {
        const wxFileName name(path);
        EXPECT_EQ(name.GetPath(), panlark::GetPrivateTempFolder());
        EXPECT_TRUE(name.GetName().StartsWith("b")) << path;
        EXPECT_EQ(name.GetExt(), "htm");
        // Mode 0600: other users can neither read nor change the file.
        EXPECT_EQ(fs::status(path.utf8_string()).permissions(),
                  fs::perms::owner_read | fs::perms::owner_write);
    }
    EXPECT_EQ(ReadBytes(first), "one");
    EXPECT_EQ(ReadBytes(second), "two");
}

} // namespace text_files_test
