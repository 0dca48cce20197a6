#include "core/files/PartialFile.h"

#include "core/db/SqliteSupport.h"
#include "core/files/FileUtils.h"

#include <wx/filename.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace panlark
{

wxString PartialPathOf(const wxString& target)
{
    wxString path = target;
    // A folder named with a separator at its end is still one entry.
    while (path.length() > 1 && wxFileName::IsPathSeparator(path.Last()))
        path.RemoveLast();
    return path + kPartialSuffix;
}

bool IsInsidePartialCopy(const wxString& path)
{
    const fs::path parent = ToFsPath(path).parent_path();
    for (const fs::path& part : parent)
        if (FromFsPath(part).EndsWith(kPartialSuffix))
            return true;
    return false;
}

bool RemoveLeftoverPartial(const wxString& target, std::error_code& error)
{
    const wxString partial = PartialPathOf(target);
    fs::remove_all(ToFsPath(partial), error);
    if (error)
        return false;
    return RemoveSideFiles(partial, error);
}

bool RemoveLeftoverPartial(const wxString& target)
{
    std::error_code error;
    return RemoveLeftoverPartial(target, error);
}

bool HoldsOnlyLeftoverOf(const wxString& folder, const wxString& target)
{
    std::error_code error;
    const fs::path place = ToFsPath(folder);
    if (!fs::is_directory(fs::symlink_status(place, error)))
        return false;
    const wxString partial = wxFileName(PartialPathOf(target)).GetFullName();
    for (fs::directory_iterator it(place, error), end; !error && it != end; it.increment(error))
    {
        const wxString name = FromFsPath(it->path().filename());
        bool leftover = name == partial;
        for (const char* ending : kSideFileEndings)
            leftover = leftover || name == partial + ending;
        // A folder of the partial's name is none of the program's leftovers.
        if (!leftover || !it->is_regular_file(error))
            return false;
    }
    return !error;
}

bool RemoveSideFiles(const wxString& dbPath, std::error_code& error, wxString* failedPath)
{
    error.clear();
    for (const char* ending : kSideFileEndings)
    {
        const fs::path side = ToFsPath(dbPath + ending);
        std::error_code absent;
        // A link is a name like any other: it goes, whatever it points at.
        if (!fs::exists(fs::symlink_status(side, absent)))
            continue;
        // A folder of that name is removed only when empty: what it holds is nobody's journal, and
        // not the program's to remove.
        if (!fs::remove(side, error) && !error)
            error = std::make_error_code(std::errc::file_exists);
        if (error)
        {
            if (failedPath)
                *failedPath = dbPath + ending;
            return false;
        }
    }
    return true;
}

bool RemoveSideFiles(const wxString& dbPath)
{
    std::error_code error;
    return RemoveSideFiles(dbPath, error);
}

bool PutPartialInPlace(const wxString& target, std::error_code& error)
{
    error.clear();
    // A journal or log left beside the file this one replaces (by a program that had it open and
    // ended without closing it) would be played back into the new file, which it does not fit: the
    // copy does not take the name while one is there.
    const bool folder = fs::is_directory(ToFsPath(PartialPathOf(target)), error);
    error.clear();
    if (!folder && !RemoveSideFiles(target, error))
    {
        const std::error_code cause = error;
        RemoveLeftoverPartial(target);
        error = cause;
        return false;
    }
    fs::rename(ToFsPath(PartialPathOf(target)), ToFsPath(target), error);
    if (!error)
        return true;
    RemoveLeftoverPartial(target);
    return false;
}

wxString PlacementFailureCause(const wxString& target, const std::error_code& error)
{
    for (const wxString& file : {target, PartialPathOf(target)})
        for (const char* ending : kSideFileEndings)
        {
            std::error_code absent;
            if (fs::exists(fs::symlink_status(ToFsPath(file + ending), absent)))
                return file + ending + " is in the way and cannot be removed (" +
                       wxString::FromUTF8(error.message()) + ")";
        }
    return WriteFailureCause(error);
}

bool WriteAllBytes(int fd, const char* data, size_t size)
{
    for (size_t done = 0; done < size;)
    {
        const ssize_t put = write(fd, data + done, size - done);
        if (put > 0)
            done += static_cast<size_t>(put);
        else if (put == 0)
        {
            errno = ENOSPC;
            return false;
        }
        else if (errno != EINTR)
            return false;
    }
    return true;
}

bool CopyFileBytes(const wxString& from, const wxString& to, std::error_code& error)
{
    const auto failed = [&error]
    {
        error.assign(errno, std::generic_category());
        return false;
    };
    error.clear();
    errno = 0;
    // Without waiting: a pipe would hold the open until something writes to it.
    const int source = open(std::string(from.fn_str()).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (source < 0)
        return failed();
    struct stat status = {};
    const bool regular = fstat(source, &status) == 0 && S_ISREG(status.st_mode);
    if (!regular && errno == 0)
        errno = EINVAL;
    const int target = regular ? open(std::string(to.fn_str()).c_str(),
                                      O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, status.st_mode & 0777)
                               : -1;
    bool ok = target >= 0;
    std::vector<char> buffer(1 << 16);
    while (ok)
    {
        const ssize_t got = read(source, buffer.data(), buffer.size());
        if (got == 0)
            break;
        if (got < 0)
        {
            ok = errno == EINTR;
            continue;
        }
        ok = WriteAllBytes(target, buffer.data(), static_cast<size_t>(got));
    }
    ok = ok && fsync(target) == 0;
    if (!ok)
        failed();
    if (target >= 0 && close(target) != 0 && ok)
        ok = failed();
    close(source);
    return ok;
}

bool CopyFileWhole(const wxString& from, const wxString& to, std::error_code& error)
{
    if (!RemoveLeftoverPartial(to, error))
        return false;
    if (!CopyFileBytes(from, PartialPathOf(to), error))
    {
        // The cut copy goes; the copy's own error is the one to tell.
        RemoveLeftoverPartial(to);
        return false;
    }
    return PutPartialInPlace(to, error);
}

wxString WriteFailureCause(const std::error_code& error)
{
    if (error.category() == std::generic_category() || error.category() == std::system_category())
    {
        const wxString cause = WriteFailureCauseOfErrno(error.value());
        if (!cause.empty())
            return cause;
    }
    return wxString::FromUTF8(error.message());
}

wxString WriteFailureCauseOfErrno(int number)
{
    switch (number)
    {
    case ENOSPC:
    case EDQUOT:
        return "the disk is full";
    case EROFS:
        return "the disk is read-only";
    case EACCES:
    case EPERM:
        return "the folder is read-only";
    case EFBIG:
        return "the file is larger than the disk takes";
    case 0:
        return wxString();
    default:
        return wxString::FromUTF8(std::generic_category().message(number));
    }
}

wxString WithWriteFailureCause(const wxString& message, int number)
{
    const wxString cause = WriteFailureCauseOfErrno(number);
    return cause.empty() ? message : message + ": " + cause + ".";
}

} // namespace panlark
