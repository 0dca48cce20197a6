#include "core/files/TextFiles.h"

#include "core/files/EndMarks.h"
#include "core/files/FileUtils.h"
#include "core/files/PartialFile.h"
#include "core/prompt/UserPrompt.h"

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>

namespace fs = std::filesystem;

namespace
{

// What bytes 0x80 to 0x9F stand for in Windows-1252; the five it leaves undefined keep their
// own code, as Windows itself decodes them.
constexpr wchar_t kWindows1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                          0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                          0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                          0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The report of a failed write names the cause where the user can mend it (a full disk, a
// read-only folder).
void ReportWriteFailure(const wxString& failureText, const wxString& path, int error)
{
    CUserPrompt::Get().Message(panlark::WithWriteFailureCause(failureText + path, error),
                               CUserPrompt::DefaultCaption(), CUserPrompt::Buttons::Ok,
                               CUserPrompt::Icon::Warning);
}

// Creates a file of a name not yet taken in the folder, the prefix and the suffix around a random
// number; the open file and its path.
std::unique_ptr<wxFile> CreateUniqueFile(const fs::path& folder, const std::string& prefix,
                                         const std::string& suffix, fs::path& created,
                                         int permissions = wxS_DEFAULT)
{
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        created = folder / (prefix + std::to_string(random() % 1000000000u) + suffix);
        auto file = std::make_unique<wxFile>();
        if (file->Create(panlark::FromFsPath(created), false, permissions))
            return file;
        // The open's own error, which the report of it may have changed in errno since.
        errno = file->GetLastError();
        if (errno != EEXIST)
            break;
    }
    return nullptr;
}

// Writes the bytes to the open file, flushed to the disk unless only for a while (a page to show),
// and closes it. False with the system's error number of the call that failed, taken at once: a
// later call (a close, the look at the file's kind a flush makes) would put its own in errno.
bool WrittenToDisk(wxFile& file, const std::string& bytes, int& failure, bool forAWhile = false)
{
    failure = 0;
    const int fd = file.Detach();
    if (!panlark::WriteAllBytes(fd, bytes.data(), bytes.size()) || (!forAWhile && fsync(fd) != 0))
        failure = errno;
    if (close(fd) != 0 && failure == 0)
        failure = errno;
    return failure == 0;
}

// Writes the bytes to a new file beside the target, then puts it in the target's place. False with
// the system's error number in `failure` (0 when it gave none).
bool ReplaceFile(const fs::path& target, const std::string& bytes, int& failure)
{
    wxLogNull quiet; // failures are the caller's to report
    failure = 0;
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    fs::path temporary;
    errno = 0;
    std::unique_ptr<wxFile> file =
        CreateUniqueFile(folder, "." + target.filename().string() + ".", ".tmp", temporary);
    if (!file)
    {
        failure = errno;
        return false;
    }

    bool ok = WrittenToDisk(*file, bytes, failure);

    std::error_code error;
    const fs::file_status old = fs::status(target, error);
    if (ok && fs::is_regular_file(old))
        fs::permissions(temporary, old.permissions(), error);
    if (ok)
    {
        fs::rename(temporary, target, error);
        ok = !error;
        if (error)
            failure = error.value();
    }
    if (!ok)
        fs::remove(temporary, error);
    return ok;
}

// The program's private temporary folder, removed when the program ends.
class CPrivateTempFolder
{
public:
    CPrivateTempFolder()
    {
        std::string pattern = panlark::ToFsPath(wxFileName::GetTempDir()) / "panlark-XXXXXX";
        // mkdtemp makes the folder readable and writable by this user alone.
        if (mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~CPrivateTempFolder()
    {
        std::error_code error;
        if (!m_path.empty())
            fs::remove_all(m_path, error);
    }
    CPrivateTempFolder(const CPrivateTempFolder&) = delete;
    CPrivateTempFolder& operator=(const CPrivateTempFolder&) = delete;

    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
};

} // namespace

bool WriteTextFile(const wxString& text, const wxString& path)
{
    return panlark::WriteFileBytes(text.utf8_string(), path);
}

wxString GetTempFilePath()
{
    const wxString folder = panlark::GetPrivateTempFolder();
    return folder.empty() ? wxString() : panlark::JoinPath(folder, "panlark_tempfile");
}

namespace panlark
{

bool WriteFileBytes(const std::string& bytes, const wxString& path, const wxString& failureText)
{
    fs::path target = ToFsPath(path);
    std::error_code error;
    // Write through a link to the file it names, so that the link stays.
    if (fs::is_symlink(target, error))
        target = fs::weakly_canonical(target, error);
    int failure = 0;
    if (path.empty() || target.empty() || fs::is_directory(target, error) ||
        !ReplaceFile(target, bytes, failure))
    {
        ReportWriteFailure(failureText, path, failure);
        return false;
    }
    return true;
}

wchar_t Windows1252Char(unsigned char byte)
{
    return (byte >= 0x80 && byte <= 0x9F) ? kWindows1252High[byte - 0x80] : static_cast<wchar_t>(byte);
}

wxString DecodeWindows1252(std::string_view bytes)
{
    wxString text;
    text.reserve(bytes.size());
    for (char c : bytes)
        text += wxUniChar(Windows1252Char(static_cast<unsigned char>(c)));
    return text;
}

wxString DecodeUtf8(std::string_view bytes)
{
    wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
    for (const wxUniChar c : text)
        if (const auto code = c.GetValue(); code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return wxString();
    return text;
}

wxString DecodeTextFileBytes(std::string_view all, CUnreadTail* unread)
{
    if (unread)
        *unread = CUnreadTail{};
    std::string_view bytes = all;
    // The text without its end marks, when it has any.
    std::string joined;
    // No bytes may come with no address at all, which memchr must not be given.
    if (!all.empty() && (std::memchr(all.data(), 0x1A, all.size()) || std::memchr(all.data(), 0, all.size())))
    {
        CEndMarks marks(CEndMarks::Marks::CtrlZAndZero);
        const auto collect = [&joined](std::string_view text) { joined.append(text); };
        marks.Feed(all, collect);
        marks.Finish(collect);
        if (unread)
            *unread = CUnreadTail{marks.StopAt(), marks.UnreadBytes()};
        bytes = joined;
    }
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);

    wxString text = DecodeUtf8(bytes);
    if (text.empty() && !bytes.empty())
        text = DecodeWindows1252(bytes);
    text.Replace("\r\n", "\n");
    return text;
}

bool ReadWholeFileBytes(const wxString& path, std::string& bytes)
{
    errno = 0;
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.fn_str(), "rb"), &std::fclose);
    bytes.clear();
    if (file)
    {
        char buffer[65536];
        size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
            bytes.append(buffer, got);
    }
    return file && !std::ferror(file.get());
}

bool ReadWholeFile(const wxString& path, wxString& text)
{
    std::string bytes;
    if (!ReadWholeFileBytes(path, bytes))
    {
        CUserPrompt::Get().Error(path + ": " + wxSysErrorMsgStr(errno), "Open");
        return false;
    }
    text = DecodeTextFileBytes(bytes);
    return true;
}

wxString CheckRegularFile(const wxString& path)
{
    std::error_code error;
    const fs::file_status status = fs::status(ToFsPath(path), error);
    if (error || !fs::exists(status))
        return wxSysErrorMsgStr(error ? error.value() : ENOENT);
    if (fs::is_directory(status))
        return "It is a folder, not a file.";
    if (!fs::is_regular_file(status))
        return "It is a device or a pipe, not a file; only files are read.";
    return wxString();
}

wxString ByteSizeText(std::uint64_t bytes)
{
    static const struct
    {
        std::uint64_t size;
        const char* unit;
    } units[] = {
        {std::uint64_t(1) << 30, "GB"}, {std::uint64_t(1) << 20, "MB"}, {std::uint64_t(1) << 10, "KB"}};
    for (const auto& unit : units)
        if (bytes >= unit.size && bytes % unit.size == 0)
            return wxString::Format("%llu %s", static_cast<unsigned long long>(bytes / unit.size), unit.unit);
    return wxString::Format("%llu bytes", static_cast<unsigned long long>(bytes));
}

wxString FileLimitMessage(const wxString& path, std::uint64_t limit)
{
    return wxString::Format("%s is larger than %s, the most the program reads from one file.  What lies "
                            "beyond was not read; the recipes before it were kept.",
                            path, ByteSizeText(limit));
}

wxString UnreadTailMessage(const wxString& path, const CUnreadTail& tail)
{
    return wxString::Format("%s: the %s after the end mark at byte %llu are not text and were not read; "
                            "the recipes before the mark were kept.",
                            path, ByteSizeText(tail.bytes), static_cast<unsigned long long>(tail.markAt));
}

wxString DocumentTooLargeText(std::uint64_t limit)
{
    return wxString::Format("It is too large to be read: larger than %s, the most the program reads of one "
                            "document.",
                            ByteSizeText(limit));
}

FilePtr OpenRegularFile(const wxString& path, wxString& error)
{
    FilePtr file(nullptr, &std::fclose);
    error = CheckRegularFile(path);
    if (!error.empty())
        return file;
    // Opened without waiting, so that a pipe put in the file's place cannot hold the open itself.
    const int fd = ::open(path.fn_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat info = {};
    if (fd < 0 || ::fstat(fd, &info) != 0)
    {
        error = wxSysErrorMsgStr(errno);
        if (fd >= 0)
            ::close(fd);
        return file;
    }
    if (!S_ISREG(info.st_mode))
    {
        ::close(fd);
        error = S_ISDIR(info.st_mode) ? "It is a folder, not a file."
                                      : "It is a device or a pipe, not a file; only files are read.";
        return file;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    file.reset(::fdopen(fd, "rb"));
    if (!file)
    {
        error = wxSysErrorMsgStr(errno);
        ::close(fd);
    }
    return file;
}

bool ReadFileBytesUpTo(const wxString& path, std::uint64_t maxBytes, std::string& bytes, bool& cut,
                       wxString& error)
{
    bytes.clear();
    cut = false;
    const FilePtr file = OpenRegularFile(path, error);
    if (!file)
        return false;
    // The size the system gives only makes room, so that a large file is not copied each time the
    // text outgrows its room; what is read is counted as it is read.
    struct stat info;
    if (fstat(fileno(file.get()), &info) == 0 && info.st_size > 0)
        bytes.reserve(static_cast<size_t>(std::min<std::uint64_t>(info.st_size, maxBytes) + 1));
    char buffer[65536];
    for (;;)
    {
        const std::uint64_t room = maxBytes - bytes.size();
        // One byte past the cap tells a file of exactly the cap from a larger one.
        const size_t want = static_cast<size_t>(std::min<std::uint64_t>(sizeof buffer, room + 1));
        const size_t got = std::fread(buffer, 1, want, file.get());
        if (got == 0)
            break;
        if (got > room)
        {
            bytes.append(buffer, static_cast<size_t>(room));
            cut = true;
            break;
        }
        bytes.append(buffer, got);
    }
    if (std::ferror(file.get()))
    {
        error = wxSysErrorMsgStr(errno);
        return false;
    }
    return true;
}

wxString GetPrivateTempFolder()
{
    static CPrivateTempFolder folder;
    return folder.Path().empty() ? wxString() : FromFsPath(folder.Path());
}

bool WritePrivateFile(const wxString& path, const std::string& bytes, int& failure)
{
    wxLogNull quiet; // failures are the caller's to report
    wxFile file;
    if (!file.Create(path, true, wxS_IRUSR | wxS_IWUSR))
    {
        failure = file.GetLastError();
        return false;
    }
    return WrittenToDisk(file, bytes, failure, true);
}

wxString WriteNewPrivateTempFile(const wxString& prefix, const wxString& extension, const std::string& bytes)
{
    const wxString folder = GetPrivateTempFolder();
    if (folder.empty())
        return wxString();
    wxLogNull quiet; // failures are the caller's to report
    fs::path created;
    std::unique_ptr<wxFile> file = CreateUniqueFile(ToFsPath(folder), prefix.utf8_string(),
                                                    extension.utf8_string(), created, wxS_IRUSR | wxS_IWUSR);
    if (!file)
        return wxString();
    int failure = 0;
    if (!WrittenToDisk(*file, bytes, failure, true))
    {
        std::error_code error;
        fs::remove(created, error);
        return wxString();
    }
    return FromFsPath(created);
}

} // namespace panlark
