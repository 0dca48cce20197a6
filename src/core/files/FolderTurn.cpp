#include "core/files/FolderTurn.h"

#include <wx/time.h>
#include <wx/utils.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace panlark
{

CFolderTurn::CFolderTurn(const wxString& folder)
    : m_folder(open(std::string(folder.fn_str()).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
{
}

CFolderTurn::~CFolderTurn()
{
    if (m_folder >= 0)
        close(m_folder);
}

bool CFolderTurn::Take(int milliseconds)
{
    if (m_folder < 0)
        return false;
    // A process that stopped while it held the turn must not hold this one for ever.
    const wxLongLong until = wxGetLocalTimeMillis() + milliseconds;
    while (flock(m_folder, LOCK_EX | LOCK_NB) != 0)
    {
        if ((errno != EWOULDBLOCK && errno != EINTR) || wxGetLocalTimeMillis() >= until)
            return false;
        wxMilliSleep(10);
    }
    return true;
}

} // namespace panlark
