#include "ui/app/RunningCopy.h"

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/log.h>

namespace
{

// The one topic of the conversation.
const char* const kTopic = "panlark-open";

class CHandOverConnection : public wxConnection
{
public:
    explicit CHandOverConnection(const CRunningCopyListener::Receiver& receiver) : m_receiver(receiver) {}

    bool OnExecute(const wxString& topic, const void* data, size_t size, wxIPCFormat format) override
    {
        if (topic != kTopic)
            return false;
        // What another program sends is a file name to read as the command line's, nothing more:
        // the receiver routes it by its extension as start-up would.
        m_receiver(GetTextFromData(data, size, format));
        return true;
    }

    bool OnDisconnect() override
    {
        delete this;
        return true;
    }

private:
    CRunningCopyListener::Receiver m_receiver;
};

class CHandOverServer : public wxServer
{
public:
    explicit CHandOverServer(const CRunningCopyListener::Receiver& receiver) : m_receiver(receiver) {}

    wxConnectionBase* OnAcceptConnection(const wxString& topic) override
    {
        return topic == kTopic ? new CHandOverConnection(m_receiver) : nullptr;
    }

private:
    CRunningCopyListener::Receiver m_receiver;
};

} // namespace

CRunningCopyListener::CRunningCopyListener(Receiver receiver) : m_receiver(std::move(receiver))
{
}

CRunningCopyListener::~CRunningCopyListener() = default;

bool CRunningCopyListener::Listen(const wxString& address)
{
    wxLogNull quiet; // failures are the caller's to tell
    if (wxFileExists(address))
        wxRemoveFile(address);
    // Each text goes to the receiver once the event that brought it has been handled.
    auto server = std::make_unique<CHandOverServer>(
        [receiver = m_receiver](const wxString& text)
        {
            if (wxTheApp)
                wxTheApp->CallAfter([receiver, text] { receiver(text); });
        });
    if (!server->Create(address))
        return false;
    m_server = std::move(server);
    return true;
}

bool HandToRunningCopy(const wxString& address, const wxString& text)
{
    wxLogNull quiet;
    wxClient client;
    std::unique_ptr<wxConnectionBase> connection(client.MakeConnection("localhost", address, kTopic));
    if (!connection)
        return false;
    const bool taken = connection->Execute(text);
    connection->Disconnect();
    return taken;
}
