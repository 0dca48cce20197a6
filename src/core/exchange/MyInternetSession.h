#pragma once

#include <wx/string.h>

#include <memory>
#include <string>

namespace panlark
{
class ITransferPump;
}

// The program's own web transfers (libcurl): one GET at a time, with the site's request headers,
// a connect time-out of 30 seconds, a transfer that stalls for 30 seconds ended, and the waiting
// input handled between reads through the transfer pump.
class CMyInternetSession
{
public:
    // agent: the program's name for the site, sent on a followed redirection. pump: may be null.
    CMyInternetSession(const wxString& agent, panlark::ITransferPump* pump);
    ~CMyInternetSession();
    CMyInternetSession(const CMyInternetSession&) = delete;
    CMyInternetSession& operator=(const CMyInternetSession&) = delete;

    // Fetches object from the recipe web site at siteBase ("http://host[:port]") into a new "plk"
    // file of the private temporary folder. object is a path ("/img/1.jpg", with its query) or a
    // whole address, which must name the site's host over http or https. One redirection
    // (301, 302, 303) is followed, to any host over http or https.
    //
    // The HTTP status of the last answer: 200 with tempFile set to the file's path; any other
    // status, or 0 when nothing could be fetched (an object ending in "exe", "com", "dll", "bat",
    // "sys" or "inf", an address of another host or scheme, a redirection without "Location: "
    // or to another scheme, a failed connection or transfer, the program closing meanwhile), with
    // tempFile unchanged. No message is shown. The files stay until the temporary files are
    // cleared.
    static int GetWebFile(const wxString& agent, const wxString& siteBase, const wxString& object,
                          wxString& tempFile, panlark::ITransferPump* pump = nullptr);

private:
    struct CAnswer;
    class CBodyFile;

    // One GET of the address; the body goes to the file only when the answer is 200. The first
    // request of a fetch adds the user-agent header "GetWebFile/1.0", a followed one the agent.
    CAnswer Request(const std::string& address, bool firstRequest, CBodyFile& body);

    std::string m_agent;
    panlark::ITransferPump* m_pump;
};
