#pragma once

#include <wx/string.h>

#include <memory>
#include <string>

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
// in the private channel folder, named after the data folder as the file system resolves it, and a
// lock file in the data folder itself (kFolderLockName), which every start on the machine sees,
// whatever its session's runtime folder; the lock of a copy that was killed is taken over. Beside
// the first lies the address (a local socket) at which the copy that holds the claim takes the
// files that later starts of its session hand to it.
class CDataFolderClaim
{
public:
    enum class State
    {
        Claimed,         // this copy runs on the data folder
        HeldByAnother,   // another copy runs on it: hand the files over to it (Address)
        HeldElsewhere,   // another copy runs on it that this one cannot reach (one of another session)
        Unavailable,     // no claim through the private folder: this copy runs without one (holding the
                         // data folder's lock where it can)
        HeldByOtherUser, // a copy of another user runs on it
        LockedOut,       // the data folder's lock belongs to another user and cannot be taken or tested
                         // (GetProblem says why): this copy is not to run on it
    };

    // The lock file in the data folder. It stays when the copy ends: only its lock goes.
    static constexpr const char* kFolderLockName = ".panlark.lock";

    // channelFolder: where the lock and the address lie; the private channel folder when empty.
    explicit CDataFolderClaim(const wxString& dataFolder, const wxString& channelFolder = wxString());
    ~CDataFolderClaim();
    CDataFolderClaim(const CDataFolderClaim&) = delete;
    CDataFolderClaim& operator=(const CDataFolderClaim&) = delete;

    State GetState() const { return m_state; }
    // Why the claim is Unavailable or LockedOut.
    const wxString& GetProblem() const { return m_problem; }
    // The local socket of the copy that holds the claim: this one's own when Claimed.
    const wxString& GetAddress() const { return m_address; }

    // A data folder that was not there when the claim was made (a first start makes it) takes its
    // lock once it is: false when another copy holds it by then (the state is then HeldElsewhere,
    // HeldByOtherUser or LockedOut), or held the claim already. True when this copy holds it, or no lock can
    // be made there.
    bool ClaimFolderItself();

    // The name the lock and the address of a data folder share in the channel folder: the same
    // for every spelling of the folder's path (links, "..", a separator at the end).
    static wxString ChannelName(const wxString& dataFolder);

private:
    enum class FolderLock
    {
        Held,          // this claim holds the lock
        HeldByAnother, // another copy does
        HeldByOtherUser,
        LockedOut,   // another user's lock that can be neither tested nor taken over
        Missing,     // the data folder is not there (yet)
        NotPossible, // no lock can be made there (a read-only folder, say)
    };
    FolderLock LockDataFolder();
    FolderLock LockOpenFile(int file);
    FolderLock TakeOverOtherUsersLock(const std::string& name);

    wxString m_dataFolder;
    std::unique_ptr<wxSingleInstanceChecker> m_checker;
    int m_folderLock = -1; // the open lock file in the data folder, while this claim holds it
    State m_state = State::Unavailable;
    wxString m_problem;
    wxString m_address;
};

} // namespace panlark
