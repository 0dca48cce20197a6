#include "core/app/DataFolderClaim.h"

#include "core/files/FileUtils.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/snglinst.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>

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
    if (m_state == State::HeldByAnother || m_state == State::HeldElsewhere)
        return false;
    if (m_folderLock >= 0 || LockDataFolder() != FolderLock::HeldByAnother)
        return true;
    // Nothing is handed over to a copy of another session: this one is to end, and leaves the
    // channel free.
    m_state = State::HeldElsewhere;
    m_checker.reset();
    m_address.clear();
    return false;
}

CDataFolderClaim::FolderLock CDataFolderClaim::LockDataFolder()
{
    const std::string name(JoinPath(m_dataFolder, kFolderLockName).fn_str());
    // Never through a link: the lock file is made in the data folder or nowhere.
    const int file = open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (file < 0)
        return errno == ENOENT ? FolderLock::Missing : FolderLock::NotPossible;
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
    close(file);
    return error == EACCES || error == EAGAIN ? FolderLock::HeldByAnother : FolderLock::NotPossible;
}

} // namespace panlark
