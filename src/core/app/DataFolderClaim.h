#pragma once

#include <wx/string.h>

#include <memory>

class CAppContext;
class wxSingleInstanceChecker;

namespace panlark
{

// The user's private folder for what the copies of the program on one machine say to each other:
// "panlark" in the session's runtime folder ($XDG_RUNTIME_DIR), else "panlark-<user id>" in the
// temporary folder. Made when missing, readable by the user alone (0700); empty (with the reason in
// error) when the folder found is not a folder of this user's that only this user can enter, for
// then another user could listen or speak there.
wxString PrivateChannelFolder(wxString* error = nullptr);

// One copy of the program's claim on a data folder: only one copy runs on a data folder at a time,
// for two would each hold the same boxes open and lose each other's edits. The claim is a lock file
// in the private channel folder, named after the data folder as the file system resolves it; the
// claim of a copy that was killed is taken over. Beside it lies the address (a local socket) at
// which the copy that holds the claim takes the files that later starts hand to it.
class CDataFolderClaim
{
public:
    enum class State
    {
        Claimed,       // this copy runs on the data folder
        HeldByAnother, // another copy runs on it: hand the files over to it (Address)
        Unavailable,   // no claim can be made (no private folder): this copy runs unclaimed
    };

    // channelFolder: where the lock and the address lie; the private channel folder when empty.
    explicit CDataFolderClaim(const wxString& dataFolder, const wxString& channelFolder = wxString());
    ~CDataFolderClaim();
    CDataFolderClaim(const CDataFolderClaim&) = delete;
    CDataFolderClaim& operator=(const CDataFolderClaim&) = delete;

    State GetState() const { return m_state; }
    // Why the claim is Unavailable.
    const wxString& GetProblem() const { return m_problem; }
    // The local socket of the copy that holds the claim: this one's own when Claimed.
    const wxString& GetAddress() const { return m_address; }

    // The name the lock and the address of a data folder share in the channel folder: the same
    // for every spelling of the folder's path (links, "..", a separator at the end).
    static wxString ChannelName(const wxString& dataFolder);

private:
    std::unique_ptr<wxSingleInstanceChecker> m_checker;
    State m_state = State::Unavailable;
    wxString m_problem;
    wxString m_address;
};

} // namespace panlark
