#include "core/exchange/MyInternetSession.h"

#include "core/exchange/TransferPump.h"
#include "core/files/FileUtils.h"
#include "core/files/TextFiles.h"
#include "core/settings/RecipeSite.h"

#include "core/exchange/CurlHandles.h"

#include <curl/curl.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <array>

namespace
{

constexpr long kConnectTimeoutMs = 30000;
// A transfer that moves no byte for this long has stalled.
constexpr long kStallSeconds = 30;
// The body moves in pieces of at most this many bytes.
constexpr long kPieceBytes = 1999;
// How long one wait for the connection lasts before the waiting input is handled again.
constexpr int kWaitMs = 50;

const char* const kAcceptHeader =
    "Accept: audio/x-aiff, audio/basic, audio/midi, audio/mpeg, audio/wav, image/jpeg, image/gif, "
    "image/jpg, image/png, image/mng, image/bmp, text/plain, text/html, text/htm";
const char* const kUserAgentHeader = "User-Agent: GetWebFile/1.0";
const char* const kLocationHeader = "Location: ";

// Files of these types are never fetched (the ending is compared in its own letter case).
const std::array<const char*, 6> kRefusedEndings = {"exe", "com", "dll", "bat", "sys", "inf"};

using panlark::CurlText;
using panlark::EasyHandle;
using panlark::HeaderList;
using panlark::MultiHandle;
using panlark::UrlHandle;

// A part of a parsed address; empty when it has none.
std::string UrlPart(CURLU* url, CURLUPart part)
{
    char* text = nullptr;
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK)
        return {};
    const CurlText owned(text);
    return text ? std::string(text) : std::string();
}

// The parsed address when it is a whole http or https address; null otherwise.
UrlHandle ParseWebAddress(const std::string& address)
{
    UrlHandle url(curl_url());
    if (!url || curl_url_set(url.get(), CURLUPART_URL, address.c_str(), 0) != CURLUE_OK)
        return nullptr;
    const std::string scheme = UrlPart(url.get(), CURLUPART_SCHEME);
    if (scheme != "http" && scheme != "https")
        return nullptr;
    return url;
}

// The address to ask the site for the object: a path goes after the site's address; a whole
// address must be an http or https address of the site's own host, without user information
// (which would hide the host it names). Empty when the object may not be fetched.
std::string SiteRequestAddress(const wxString& siteBase, const wxString& object)
{
    const std::optional<panlark::CRecipeSite> site = panlark::CRecipeSite::FromAddress(siteBase, wxString());
    if (!site)
        return {};
    const bool path = object.StartsWith("/") && !object.StartsWith("//");
    const UrlHandle url = ParseWebAddress((path ? site->Address() + object : object).utf8_string());
    if (!url || !UrlPart(url.get(), CURLUPART_USER).empty() ||
        !UrlPart(url.get(), CURLUPART_PASSWORD).empty())
        return {};
    if (wxString::FromUTF8(UrlPart(url.get(), CURLUPART_HOST)).CmpNoCase(site->host) != 0)
        return {};
    return UrlPart(url.get(), CURLUPART_URL);
}

// The value of the answer's "Location: " header (that letter case), up to its line end.
std::optional<std::string> LocationOf(const std::string& headers)
{
    const size_t start = headers.find(kLocationHeader);
    if (start == std::string::npos)
        return std::nullopt;
    const size_t valueStart = start + std::char_traits<char>::length(kLocationHeader);
    return headers.substr(valueStart, headers.find_first_of("\r\n", valueStart) - valueStart);
}

} // namespace

struct CMyInternetSession::CAnswer
{
    bool completed = false; // false: the connection or the transfer failed, or was abandoned
    long status = 0;
    std::string headers; // the answer's header lines, CR LF ended
};

// The file the body goes to: made in the private temporary folder on the first byte of a 200.
class CMyInternetSession::CBodyFile
{
public:
    bool Write(const char* data, size_t size)
    {
        return Open() && (size == 0 || m_file.Write(data, size) == size);
    }
    // Ends the body; an empty body still makes its file. The file's path, empty on failure.
    wxString Finish()
    {
        if (!Open())
            return {};
        // A close may be where the system first says that the body found no room.
        if (!m_file.Close())
            m_failed = true;
        return m_failed ? wxString() : m_path;
    }

private:
    bool Open()
    {
        if (m_failed)
            return false;
        if (!m_path.empty())
            return true;
        const wxString folder = panlark::GetPrivateTempFolder();
        wxLogNull quiet; // a file that cannot be made ends the transfer with 0, without a message
        m_path = folder.empty() ? wxString()
                                : wxFileName::CreateTempFileName(panlark::JoinPath(folder, "plk"), &m_file);
        m_failed = m_path.empty();
        return !m_failed;
    }

    wxFile m_file;
    wxString m_path;
    bool m_failed = false;
};

CMyInternetSession::CMyInternetSession(const wxString& agent, panlark::ITransferPump* pump)
    : m_agent(agent.utf8_string()), m_pump(pump)
{
    if (m_pump)
        m_pump->TransferStarted();
}

CMyInternetSession::~CMyInternetSession()
{
    if (m_pump)
        m_pump->TransferEnded();
}

int CMyInternetSession::GetWebFile(const wxString& agent, const wxString& siteBase, const wxString& object,
                                   wxString& tempFile, panlark::ITransferPump* pump)
{
    for (const char* ending : kRefusedEndings)
        if (object.EndsWith(ending))
            return 0;
    const std::string address = SiteRequestAddress(siteBase, object);
    if (address.empty())
        return 0;

    CMyInternetSession session(agent, pump);
    CBodyFile body;
    CAnswer answer = session.Request(address, true, body);
    if (!answer.completed)
        return 0;
    if (answer.status == 301 || answer.status == 302 || answer.status == 303)
    {
        // One redirection is followed, to wherever it leads over http or https; no second.
        const std::optional<std::string> location = LocationOf(answer.headers);
        if (!location)
            return 0;
        const UrlHandle next = ParseWebAddress(*location);
        if (!next)
            return 0;
        answer = session.Request(UrlPart(next.get(), CURLUPART_URL), false, body);
        if (!answer.completed)
            return 0;
    }
    if (answer.status != 200)
        return static_cast<int>(answer.status);
    const wxString path = body.Finish();
    if (path.empty())
        return 0;
    tempFile = path;
    return 200;
}

CMyInternetSession::CAnswer CMyInternetSession::Request(const std::string& address, bool firstRequest,
                                                        CBodyFile& body)
{
    CAnswer answer;
    const EasyHandle easy(curl_easy_init());
    const MultiHandle multi(curl_multi_init());
    if (!easy || !multi)
        return answer;

    HeaderList headers(curl_slist_append(nullptr, kAcceptHeader));
    if (firstRequest)
        headers.reset(curl_slist_append(headers.release(), kUserAgentHeader));
    else
        curl_easy_setopt(easy.get(), CURLOPT_USERAGENT, m_agent.c_str());

    struct CWriteTarget
    {
        CURL* easy;
        CBodyFile* body;
    } target{easy.get(), &body};
    const auto onBody = +[](char* data, size_t size, size_t count, void* context) -> size_t
    {
        auto* to = static_cast<CWriteTarget*>(context);
        long status = 0;
        curl_easy_getinfo(to->easy, CURLINFO_RESPONSE_CODE, &status);
        // Only a 200's body is kept; a redirection's or an error page's goes nowhere.
        if (status != 200)
            return size * count;
        return to->body->Write(data, size * count) ? size * count : 0;
    };
    const auto onHeader = +[](char* data, size_t size, size_t count, void* context) -> size_t
    {
        auto* text = static_cast<std::string*>(context);
        const std::string line(data, size * count);
        // Each answer's head replaces the one before (an interim "100 Continue").
        if (line.rfind("HTTP/", 0) == 0)
            text->clear();
        *text += line;
        return size * count;
    };

    CURL* handle = easy.get();
    curl_easy_setopt(handle, CURLOPT_URL, address.c_str());
    curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
    curl_easy_setopt(handle, CURLOPT_BUFFERSIZE, kPieceBytes);
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &target);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, &answer.headers);

    if (curl_multi_add_handle(multi.get(), handle) != CURLM_OK)
        return answer;
    int running = 1;
    bool abandoned = false;
    while (running > 0)
    {
        if (curl_multi_perform(multi.get(), &running) != CURLM_OK)
            break;
        if (running == 0)
            break;
        // The window stays alive between reads; a closing program abandons the transfer.
        if (m_pump && !m_pump->DispatchWaiting())
        {
            abandoned = true;
            break;
        }
        curl_multi_poll(multi.get(), nullptr, 0, kWaitMs, nullptr);
    }
    CURLcode result = CURLE_FAILED_INIT;
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi.get(), &left))
        if (message->msg == CURLMSG_DONE && message->easy_handle == handle)
            result = message->data.result;
    curl_multi_remove_handle(multi.get(), handle);

    answer.completed = !abandoned && running == 0 && result == CURLE_OK;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &answer.status);
    return answer;
}
