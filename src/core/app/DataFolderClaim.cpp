#include "core/app/DataFolderClaim.h"

#include "core/files/FileUtils.h"
#include "core/files/FolderTurn.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/snglinst.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace fs = std::filesystem;

namespace panlark
{

namespace
{

// A folder that only this user may enter: made when missing, its mode narrowed when it is the
// user's own; refused when it is a link, no folder, or another user's.
bool MakePrivateFolder(const wxString& path, wxString* error)
{
    const std::string name(path.fn_str());
    if (mkdir(name.c_str(), 0700) != 0 && errno != EEXIST)
    {
        if (error)
            *error = "Could not make the folder " + path + ": " + wxString::FromUTF8(std::strerror(errno));
        return false;
    }
    struct stat status = {};
    if (lstat(name.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != getuid())
    {
        if (error)
            *error = path + " is not a folder of this user's own.";
        return false;
    }
    if ((status.st_mode & 077) != 0 && chmod(name.c_str(), 0700) != 0)
    {
        if (error)
            *error = "Others may enter the folder " + path + ".";
        return false;
    }
    return true;
}

// FNV-1a over the bytes: the same for one path in every copy of the program, whatever it was
// built with.
std::uint64_t Fingerprint(const std::string& bytes)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : bytes)
    {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

// How long a claim waits while another copy takes or replaces the data folder's lock file (a
// moment's work).
constexpr int kTurnWait = 2000;

// Everyone who may write the data folder may lock it: the lock file takes the folder's group and
// other write bits (with reading, which a lock for writing needs), whatever the umask.
void ShareWithFolderWriters(int file, const wxString& dataFolder)
{
    struct stat status = {}, folder = {};
    if (fstat(file, &status) != 0 || status.st_uid != geteuid() ||
        stat(std::string(dataFolder.fn_str()).c_str(), &folder) != 0)
        return;
    const mode_t mode = S_IRUSR | S_IWUSR | ((folder.st_mode & S_IWGRP) ? S_IRGRP | S_IWGRP : 0) |
                        ((folder.st_mode & S_IWOTH) ? S_IROTH | S_IWOTH : 0);
    if ((status.st_mode & 07777) != mode)
        fchmod(file, mode);
}

// Whether the process runs as another user; false when that cannot be known.
bool IsOtherUsers(pid_t pid)
{
    struct stat status = {};
    return pid > 0 && stat(("/proc/" + std::to_string(pid)).c_str(), &status) == 0 &&
           status.st_uid != getuid();
}

// Whether a process holds a lock on the file: asked of the file itself where it can be read, else
// of the system's table of locks (/proc/locks, matched by the file's inode number alone, so that
// a file system that names its device otherwise there still finds it held). Nothing when neither
// answers.
std::optional<bool> IsLockHeld(const std::string& name)
{
    const int file = open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (file >= 0)
    {
        struct flock lock = {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        const bool asked = fcntl(file, F_GETLK, &lock) == 0;
        close(file);
        if (asked)
            return lock.l_type != F_UNLCK;
    }
    struct stat status = {};
    std::ifstream locks("/proc/locks");
    if (lstat(name.c_str(), &status) != 0 || !locks)
        return std::nullopt;
    // "1: POSIX  ADVISORY  WRITE 1234 fe:00:10953594 0 EOF"; a waiting lock's line holds "->".
    const std::string inode = ":" + std::to_string(status.st_ino);
    for (std::string line; std::getline(locks, line);)
    {
        std::istringstream words(line);
        for (std::string word; words >> word;)
            if (word == "->")
                break;
            else if (word.size() > inode.size() && std::count(word.begin(), word.end(), ':') == 2 &&
                     word.compare(word.size() - inode.size(), inode.size(), inode) == 0)
                return true;
    }
    return false;
}

} // namespace

wxString PrivateChannelFolder(wxString* error)
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const wxString folder =
        runtime && *runtime ? JoinPath(wxString(runtime, *wxConvFileName), "panlark")
                            : JoinPath(wxFileName::GetTempDir(), wxString::Format("panlark-%u", getuid()));
    return MakePrivateFolder(folder, error) ? folder : wxString();
}

wxString CDataFolderClaim::ChannelName(const wxString& dataFolder)
{
    std::error_code error;
    fs::path resolved = fs::weakly_canonical(ToFsPath(dataFolder), error);
    if (error)
        resolved = ToFsPath(dataFolder).lexically_normal();
    // "x/" and "x" are one folder.
    if (!resolved.has_filename() && resolved.has_parent_path())
        resolved = resolved.parent_path();
    return wxString::Format("data-%016llx", static_cast<unsigned long long>(Fingerprint(resolved.native())));
}

CDataFolderClaim::CDataFolderClaim(const wxString& dataFolder, const wxString& channelFolder)
    : m_dataFolder(dataFolder)
{
    wxString folder = channelFolder;
    if (folder.empty())
        folder = PrivateChannelFolder(&m_problem);
    else if (!MakePrivateFolder(folder, &m_problem))
        folder.clear();
    if (!folder.empty())
    {
        const wxString name = ChannelName(dataFolder);
        m_address = JoinPath(folder, name + ".sock");
        // The checker writes its own notes (a stale lock taken over) to the log, which a window
        // would show: the claim's state says all there is to say.
        wxLogNull quiet;
        m_checker = std::make_unique<wxSingleInstanceChecker>();
        if (m_checker->Create(name + ".lock", folder))
            m_state = m_checker->IsAnotherRunning() ? State::HeldByAnother : State::Claimed;
        else
        {
            m_checker.reset();
            m_problem = "Could not make the lock file of " + dataFolder + " in " + folder + ".";
        }
    }
    if (m_state == State::HeldByAnother)
        return;
    // A copy of another session meets this one in the data folder only.
    ClaimFolderItself();
}

CDataFolderClaim::~CDataFolderClaim()
{
    // Before the channel's lock: a copy that finds the channel free finds the folder free too.
    if (m_folderLock >= 0)
        close(m_folderLock);
}

bool CDataFolderClaim::ClaimFolderItself()
{
    if (m_state != State::Claimed && m_state != State::Unavailable)
        return false;
    if (m_folderLock >= 0)
        return true;
    switch (LockDataFolder())
    {
    case FolderLock::Held:
    case FolderLock::Missing:
    case FolderLock::NotPossible:
        return true;
    case FolderLock::HeldByAnother:
        m_state = State::HeldElsewhere;
        break;
    case FolderLock::HeldByOtherUser:
        m_state = State::HeldByOtherUser;
        break;
    case FolderLock::LockedOut:
        m_state = State::LockedOut;
        break;
    }
    // Nothing is handed over to a copy of another session or user: this one is to end, and leaves
    // the channel free.
    m_checker.reset();
    m_address.clear();
    return false;
}

CDataFolderClaim::FolderLock CDataFolderClaim::LockDataFolder()
{
    // Takeovers of another user's lock and ordinary claims take turns, so that no copy claims a
    // lock file that another is replacing.
    CFolderTurn turn(m_dataFolder);
    turn.Take(kTurnWait);
    const std::string name(JoinPath(m_dataFolder, kFolderLockName).fn_str());
    // Never through a link: the lock file is made in the data folder or nowhere.
    const int file = open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (file >= 0)
        return LockOpenFile(file);
    if (errno == ENOENT)
        return FolderLock::Missing;
    // Another user's lock file, made before it was shared with the folder's writers.
    if (errno == EACCES)
        return TakeOverOtherUsersLock(name);
    return FolderLock::NotPossible;
}

CDataFolderClaim::FolderLock CDataFolderClaim::LockOpenFile(int file)
{
    ShareWithFolderWriters(file, m_dataFolder);
    // The process holds the lock, as it holds the channel's: a second claim of one process is the
    // same copy. Nothing else of the program opens the file, whose closing would let the lock go.
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (fcntl(file, F_SETLK, &lock) == 0)
    {
        m_folderLock = file;
        return FolderLock::Held;
    }
    const int error = errno;
    if (error != EACCES && error != EAGAIN)
    {
        close(file);
        return FolderLock::NotPossible;
    }
    lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    const bool otherUser =
        fcntl(file, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK && IsOtherUsers(lock.l_pid);
    close(file);
    return otherUser ? FolderLock::HeldByOtherUser : FolderLock::HeldByAnother;
}

CDataFolderClaim::FolderLock CDataFolderClaim::TakeOverOtherUsersLock(const std::string& name)
{
    const std::optional<bool> held = IsLockHeld(name);
    const wxString path = wxString(name.c_str(), *wxConvFileName);
    if (!held)
    {
        m_problem = "The lock file " + path +
                    " belongs to another user, and Panlark cannot tell whether that user runs it there.";
        return FolderLock::LockedOut;
    }
    if (*held)
        return FolderLock::HeldByOtherUser;
    // Its user has ended: the file is made again, this user's own.
    if (unlink(name.c_str()) != 0)
    {
        m_problem = "The lock file " + path + " was left by another user, and cannot be replaced: " +
                    wxString::FromUTF8(std::strerror(errno)) + ".";
        return FolderLock::LockedOut;
    }
    const int file = open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (file < 0)
    {
        m_problem =
            "Could not make the lock file " + path + ": " + wxString::FromUTF8(std::strerror(errno)) + ".";
        return FolderLock::LockedOut;
    }
    return LockOpenFile(file);
}

} // namespace panlark
