#include "core/db/SideFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <iterator>

namespace panlark
{

namespace
{

constexpr std::uintmax_t kLargestIndex = 16 << 20;
// SQLite's locks on the log's index: one byte for each of its eight locks from this offset on, and
// the one a connection holds while it has the index mapped.
constexpr off_t kIndexLocksFrom = 120;
constexpr off_t kIndexLocks = 9;

bool Exists(const std::string& path, off_t* size = nullptr)
{
    struct stat info = {};
    if (::stat(path.c_str(), &info) != 0)
        return false;
    if (size)
        *size = info.st_size;
    return true;
}

// Whether another process holds a lock on the log's index: it has the database open.
bool IndexHeldElsewhere(int file)
{
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = kIndexLocksFrom;
    lock.l_len = kIndexLocks;
    return ::fcntl(file, F_GETLK, &lock) != 0 || lock.l_type != F_UNLCK;
}

} // namespace

CSideFiles::CSideFiles(const wxString& path) : m_path(path), m_noted(true)
{
    const std::string name = path.utf8_string();
    m_hadLog = Exists(name + "-wal");
    off_t size = 0;
    m_hadIndex = Exists(name + "-shm", &size);
    if (m_hadIndex && static_cast<std::uintmax_t>(size) <= kLargestIndex)
    {
        std::ifstream in(name + "-shm", std::ios::binary);
        m_index.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        m_indexKept = static_cast<bool>(in) || in.eof();
    }
}

void CSideFiles::PutBack() const
{
    if (!m_noted)
        return;
    const std::string name = m_path.utf8_string();
    const std::string index = name + "-shm";
    // This program holds no lock on the file any more: opening and closing the index here takes none
    // away from a connection of its own.
    const int file = ::open(index.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (file >= 0)
    {
        const bool held = IndexHeldElsewhere(file);
        if (!held && !m_hadIndex)
            ::unlink(index.c_str());
        else if (!held && m_indexKept && ::ftruncate(file, 0) == 0)
        {
            for (size_t written = 0; written < m_index.size();)
            {
                const ssize_t n = ::pwrite(file, m_index.data() + written, m_index.size() - written,
                                           static_cast<off_t>(written));
                if (n <= 0)
                    break;
                written += static_cast<size_t>(n);
            }
        }
        ::close(file);
        if (held)
            return;
    }
    off_t size = 0;
    if (!m_hadLog && Exists(name + "-wal", &size) && size == 0)
        ::unlink((name + "-wal").c_str());
}

} // namespace panlark
