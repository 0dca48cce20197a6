#pragma once

#include <wx/ipc.h>
#include <wx/string.h>

#include <functional>
#include <memory>

// What the copy of the program that runs on a data folder and the later starts on the same folder
// say to each other (core/app/DataFolderClaim.h): a later start hands over the file of its command
// line, as an absolute path (empty when it had none), through the local socket at the claim's
// address, and ends; the running copy comes to the front and opens the file.

// The running copy's side: listens at the address for as long as it lives.
class CRunningCopyListener
{
public:
    // Called with each text handed over, on the user-interface thread.
    using Receiver = std::function<void(const wxString& text)>;

    explicit CRunningCopyListener(Receiver receiver);
    ~CRunningCopyListener();
    CRunningCopyListener(const CRunningCopyListener&) = delete;
    CRunningCopyListener& operator=(const CRunningCopyListener&) = delete;

    // Listens at the address, a socket path in the private channel folder; a socket a killed copy
    // left there goes first (the caller holds the claim). False when it cannot listen.
    bool Listen(const wxString& address);

private:
    Receiver m_receiver;
    std::unique_ptr<wxServer> m_server;
};

// The later start's side: hands the text to the copy listening at the address. True when that copy
// took it.
bool HandToRunningCopy(const wxString& address, const wxString& text);
