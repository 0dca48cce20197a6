#pragma once

#include <wx/string.h>

namespace panlark
{

// One process's turn at a folder among every process on the machine that asks for one, whatever
// its user: an advisory lock on the folder itself, which anyone who may read the folder may take.
// Held from a successful Take until the object goes, or the process ends.
class CFolderTurn
{
public:
    explicit CFolderTurn(const wxString& folder);
    ~CFolderTurn();
    CFolderTurn(const CFolderTurn&) = delete;
    CFolderTurn& operator=(const CFolderTurn&) = delete;

    // False when the folder cannot be opened (missing, not readable): there are no turns to take.
    bool IsOpen() const { return m_folder >= 0; }
    // Waits up to the time for the turn; true once it is held.
    bool Take(int milliseconds);

private:
    int m_folder = -1;
};

} // namespace panlark
