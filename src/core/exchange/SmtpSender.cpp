/*
 * Sends mail messages through libcurl over one kept connection. Send first checks the message and
 * reads its inline files, then prepares the handle if there is none, builds the MIME tree and
 * headers, and runs the transfer. The options that come from the account are set once per handle;
 * those that belong to a message are set before each transfer and the pointers among them cleared
 * after it. A debug callback gathers the server's replies into the handle's state, from which Send
 * fills the last reply and the error text. Failures end in Fail, which masks the password.
 */
#include "core/exchange/SmtpSender.h"

#include "core/exchange/CurlHandles.h"
#include "core/exchange/MailMessage.h"
#include "core/files/FileUtils.h"
#include "core/files/HtmlText.h"

#include <wx/ffile.h>
#include <wx/log.h>

#include <algorithm>

namespace panlark
{

namespace
{

constexpr long kConnectTimeoutMs = 30000;
// A transfer that moves no byte for this long has stalled.
constexpr long kStallSeconds = 60;
constexpr int kDefaultPort = 25;
constexpr int kImplicitTlsPort = 465;

// libcurl may hand back a different head than it was given, so the list gives up its pointer
// before the call and takes the result. The text is copied, so a temporary line will do.
void Append(HeaderList& list, const std::string& line)
{
    list.reset(curl_slist_append(list.release(), line.c_str()));
}

// The first failures of libcurl that happen before the server could take a message.
bool IsConnectionFailure(CURLcode code)
{
    // The answer only feeds LastFailureWasConnection; the error text is the same either way.
    switch (code)
    {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_USE_SSL_FAILED:
    case CURLE_LOGIN_DENIED:
    case CURLE_AUTH_ERROR:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_GOT_NOTHING:
        return true;
    default:
        return false;
    }
}

// A file's bytes; false when it cannot be read.
bool ReadFileBytes(const wxString& path, std::string& bytes)
{
    if (!FileExists(path))
        return false;
    // Keeps wxWidgets from logging its own message about a failed open; the caller reports the
    // failure through the return value.
    wxLogNull quiet;
    wxFFile file(path, "rb");
    if (!file.IsOpened())
        return false;
    bytes.resize(static_cast<size_t>(std::max<wxFileOffset>(file.Length(), 0)));
    // An empty file counts as read, with no bytes. A short read counts as a failure, so a cut-off
    // file is not sent.
    return bytes.empty() || file.Read(bytes.data(), bytes.size()) == bytes.size();
}

// The Content-Disposition of an attachment: the name quoted when it is plain ASCII, else in
// the RFC 2231 form that carries any character.
std::string AttachmentDisposition(const wxString& fileName)
{
    const std::string bytes = fileName.utf8_string();
    // A quote or backslash would need escaping inside the quoted name, so names holding one take
    // the encoded form too. There "é" is written as its UTF-8 bytes, "%C3%A9".
    const bool plain = std::all_of(bytes.begin(), bytes.end(),
                                   [](char c)
                                   {
                                       const auto u = static_cast<unsigned char>(c);
                                       return u >= 0x20 && u < 0x7F && c != '"' && c != '\\';
                                   });
    if (plain)
        return "Content-Disposition: attachment; filename=\"" + bytes + "\"";
    return "Content-Disposition: attachment; filename*=UTF-8''" + PercentEncode(fileName, "").utf8_string();
}

// The part of an address after its "@", for the Message-ID.
std::string DomainOf(const wxString& address)
{
    // AfterLast returns the whole text when there is no "@", hence the separate Contains test
    // below. A domain with other characters, such as a bracketed one, falls back to the fixed
    // name.
    const wxString domain = address.AfterLast('@');
    const bool usable =
        address.Contains("@") && !domain.empty() &&
        std::all_of(domain.begin(), domain.end(),
                    [](wxUniChar c) { return c.IsAscii() && (wxIsalnum(c) || c == '.' || c == '-'); });
    return usable ? domain.utf8_string() : std::string("panlark.local");
}

// The addresses for a To or Cc header, a line folded before an address that would make it longer
// than 78 characters (a line may never pass 998).
std::string AddressList(const std::vector<wxString>& addresses)
{
    constexpr size_t kLineLength = 78;
    constexpr size_t kHeaderName = 4; // "To: ", "Cc: "
    std::string list;
    // Counts the bytes on the current line. With a first address of 40 bytes it stands at 44; a
    // second of 35 would make 81, so the line is folded and the count restarts at 1 for the
    // leading space, reaching 36. The first address is never folded.
    size_t line = kHeaderName;
    for (const wxString& address : addresses)
    {
        const std::string bytes = address.utf8_string();
        if (!list.empty())
        {
            const bool fold = line + 2 + bytes.size() > kLineLength;
            list += fold ? ",\r\n " : ", ";
            line = fold ? 1 : line + 2;
        }
        list += bytes;
        line += bytes.size();
    }
    return list;
}

} // namespace

// The connection's handle and what one message needs while it is sent.
struct CSmtpSender::CHandle
{
    EasyHandle easy;
    // libcurl keeps the address of this buffer, and of the whole struct for the callback, for as
    // long as the handle is used. They must therefore live on the heap beside it and not in Send.
    char errorText[CURL_ERROR_SIZE] = {};
    // The server's last reply line, or its first refusal (4xx, 5xx) of the message.
    std::string reply;
    bool refused = false;
};

CSmtpSender::CSmtpSender(CSmtpAccount account) : m_account(std::move(account))
{
}

// Defined here because the unique_ptr can only delete CHandle where that type is complete.
CSmtpSender::~CSmtpSender() = default;

void CSmtpSender::Close()
{
    // An empty m_handle is what makes the next Send set up a new connection from the account.
    m_handle.reset();
}

// Returns false so that callers can end with it directly. It leaves m_systemError and m_lastReply
// alone, so those must be set before the call.
bool CSmtpSender::Fail(const wxString& text, bool connection)
{
    m_lastError = text;
    // A server could echo what it was sent; the password is never shown.
    if (!m_account.password.empty())
        m_lastError.Replace(m_account.password, "(hidden)");
    m_connectionFailed = connection;
    return false;
}

bool CSmtpSender::Send(const CMailMessage& message)
{
    m_lastError.clear();
    m_lastReply.clear();
    m_connectionFailed = false;
    m_systemError = 0;

    // A non-empty text is the reason for turning the message down. This must come before the
    // headers are built, where the From, To and Cc addresses are written unencoded.
    if (const wxString unsafe = message.CheckHeaders(); !unsafe.empty())
        return Fail(unsafe, false);
    std::vector<wxString> recipients = message.To();
    recipients.insert(recipients.end(), message.Cc().begin(), message.Cc().end());
    if (recipients.empty())
        return Fail("No recipient address was given.", false);
    // All inline files are read before a connection is made, so an unreadable one ends the call
    // with nothing sent. The contents keep the order of RelatedFiles(), and the loop further down
    // pairs them by index.
    std::vector<std::string> related(message.RelatedFiles().size());
    for (size_t i = 0; i < related.size(); ++i)
        if (!ReadFileBytes(message.RelatedFiles()[i].path, related[i]))
            return Fail("The file " + message.RelatedFiles()[i].path + " cannot be read.", false);

    const bool login = !m_account.userName.empty();
    // Done for the first message and after Close. The options stay on the handle, and using the
    // same handle again lets libcurl reuse the open connection.
    if (!m_handle)
    {
        auto handle = std::make_unique<CHandle>();
        handle->easy.reset(curl_easy_init());
        if (!handle->easy)
            return Fail("The mail connection could not be prepared.", true);
        CURL* easy = handle->easy.get();
        const int port = m_account.port > 0 ? m_account.port : kDefaultPort;
        const std::string url = std::string(port == kImplicitTlsPort ? "smtps://" : "smtp://") +
                                m_account.server.utf8_string() + ":" + std::to_string(port);
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
        // Stops libcurl from using signals for its timeouts, which is unsuitable in a program with
        // several threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
        // Together with the next option: under 1 byte per second for 60 seconds ends the transfer.
        // No limit is set on the total time, so a large message may take long as long as it keeps
        // moving.
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, handle->errorText);
        // CURLUSESSL_ALL makes the transfer fail when the server offers no TLS, instead of going
        // on in the clear.
        curl_easy_setopt(easy, CURLOPT_USE_SSL,
                         login || m_account.ssl ? static_cast<long>(CURLUSESSL_ALL)
                                                : static_cast<long>(CURLUSESSL_NONE));
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!m_account.caFile.empty())
            curl_easy_setopt(easy, CURLOPT_CAINFO, m_account.caFile.utf8_string().c_str());
        if (login)
        {
            // libcurl copies string options, so these temporaries may end with the statement. That
            // does not hold for the error buffer, the callback's context or the lists set later.
            curl_easy_setopt(easy, CURLOPT_USERNAME, m_account.userName.utf8_string().c_str());
            curl_easy_setopt(easy, CURLOPT_PASSWORD, m_account.password.utf8_string().c_str());
            if (!m_account.loginMechanism.empty())
                curl_easy_setopt(easy, CURLOPT_LOGIN_OPTIONS,
                                 ("AUTH=" + m_account.loginMechanism).utf8_string().c_str());
        }
        // Only the server's reply lines are kept, the last one: what goes out carries the login.
        const auto onDebug = +[](CURL*, curl_infotype type, char* data, size_t size, void* context) -> int
        {
            auto* to = static_cast<CHandle*>(context);
            // A refusal stays the reply to show, also when the closing QUIT is answered after it.
            if (type == CURLINFO_HEADER_IN && !to->refused)
            {
                // The data is not null-terminated, so its size must be used.
                to->reply.assign(data, size);
                to->refused = size > 0 && (data[0] == '4' || data[0] == '5');
            }
            return 0;
        };
        curl_easy_setopt(easy, CURLOPT_DEBUGFUNCTION, onDebug);
        curl_easy_setopt(easy, CURLOPT_DEBUGDATA, handle.get());
        // The callback is only called in verbose mode, and without a callback that output would go
        // to stderr; these three options belong together.
        curl_easy_setopt(easy, CURLOPT_VERBOSE, 1L);
        m_handle = std::move(handle);
    }
    CURL* easy = m_handle->easy.get();

    // multipart/mixed: the body (related to its inline files), then the attachments.
    MimeHandle top(curl_mime_init(easy));
    // The body is added first so that it comes before the attachments. `content` is the part that
    // takes the text: the body itself, or the first part of the related group when there are
    // inline files.
    curl_mimepart* body = curl_mime_addpart(top.get());
    curl_mimepart* content = body;
    curl_mime* relatedParts = nullptr;
    if (!related.empty())
    {
        relatedParts = curl_mime_init(easy);
        content = curl_mime_addpart(relatedParts);
    }
    const std::string html = message.HtmlBody().utf8_string();
    const auto fillText = [](curl_mimepart* part, const std::string& text, const char* type)
    {
        curl_mime_data(part, text.data(), text.size());
        curl_mime_type(part, type);
        curl_mime_encoder(part, "quoted-printable");
    };
    if (message.TextBody().empty())
        fillText(content, html, "text/html; charset=UTF-8");
    else
    {
        // The plain text goes first because mail readers choose the last alternative they can
        // show, here the HTML.
        curl_mime* alternatives = curl_mime_init(easy);
        fillText(curl_mime_addpart(alternatives), message.TextBody().utf8_string(),
                 "text/plain; charset=UTF-8");
        fillText(curl_mime_addpart(alternatives), html, "text/html; charset=UTF-8");
        // The part now owns the alternatives and frees them with the tree, so they need no handle
        // of their own; the same goes for relatedParts.
        curl_mime_subparts(content, alternatives);
        curl_mime_type(content, "multipart/alternative");
    }
    for (size_t i = 0; i < related.size(); ++i)
    {
        const CMailRelatedFile& file = message.RelatedFiles()[i];
        curl_mimepart* part = curl_mime_addpart(relatedParts);
        curl_mime_data(part, related[i].data(), related[i].size());
        curl_mime_type(part, file.contentType.utf8_string().c_str());
        curl_mime_encoder(part, "base64");
        HeaderList headers;
        // The HTML refers to an inline file by this id, so it must match the one used there.
        Append(headers, "Content-ID: <" + file.contentId.utf8_string() + ">");
        Append(headers, "Content-Disposition: inline");
        // The 1 passes ownership of the list to the part, which is why it is released here.
        curl_mime_headers(part, headers.release(), 1);
    }
    if (relatedParts)
    {
        curl_mime_subparts(body, relatedParts);
        curl_mime_type(body, "multipart/related");
    }
    for (const CMailAttachment& attachment : message.Attachments())
    {
        curl_mimepart* part = curl_mime_addpart(top.get());
        curl_mime_data(part, attachment.bytes.data(), attachment.bytes.size());
        curl_mime_type(part, attachment.contentType.utf8_string().c_str());
        curl_mime_encoder(part, "base64");
        HeaderList headers;
        Append(headers, AttachmentDisposition(attachment.fileName));
        curl_mime_headers(part, headers.release(), 1);
    }

    // These become the headers of the whole message; libcurl adds the MIME version and the outer
    // content type. To or Cc is left out when it has no addresses.
    HeaderList headers;
    Append(headers, "Date: " + MailDateText(wxDateTime::Now()));
    Append(headers, "From: " + message.From().utf8_string());
    if (!message.To().empty())
        Append(headers, "To: " + AddressList(message.To()));
    if (!message.Cc().empty())
        Append(headers, "Cc: " + AddressList(message.Cc()));
    Append(headers, "Subject: " + EncodeMailHeaderText(message.Subject()));
    Append(headers, "Message-ID: <" + RandomMailToken().utf8_string() + "." +
                        std::to_string(wxDateTime::Now().GetTicks()) + "@" + DomainOf(message.From()) + ">");
    // The server delivers by this list, not by the To and Cc headers, so it holds both groups.
    HeaderList envelope;
    for (const wxString& address : recipients)
        Append(envelope, "<" + address.utf8_string() + ">");
    const std::string sender = "<" + message.From().utf8_string() + ">";

    curl_easy_setopt(easy, CURLOPT_MAIL_FROM, sender.c_str());
    curl_easy_setopt(easy, CURLOPT_MAIL_RCPT, envelope.get());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(easy, CURLOPT_MIMEPOST, top.get());
    // The handle outlives the message: a refusal left set from the last one would keep the
    // callback from storing any new reply.
    m_handle->errorText[0] = '\0';
    m_handle->reply.clear();
    m_handle->refused = false;
    const CURLcode result = curl_easy_perform(easy);
    // The lists and the MIME tree go with this message; the handle must not point at them.
    curl_easy_setopt(easy, CURLOPT_MIMEPOST, nullptr);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, nullptr);
    curl_easy_setopt(easy, CURLOPT_MAIL_RCPT, nullptr);

    m_lastReply = wxString::FromUTF8(m_handle->reply);
    m_lastReply.Trim(true).Trim(false);
    // This text is handed out without passing through Fail, so it is masked here as well.
    if (!m_account.password.empty())
        m_lastReply.Replace(m_account.password, "(hidden)");
    if (result == CURLE_OK)
        return true;

    // libcurl does not fill the buffer for every failure; the general text for the code then
    // stands in.
    wxString text = m_handle->errorText[0] ? wxString::FromUTF8(m_handle->errorText)
                                           : wxString::FromUTF8(curl_easy_strerror(result));
    // A refusal tells more in the server's own words.
    if (m_handle->refused)
        text += " (" + m_lastReply + ")";
    long systemError = 0;
    curl_easy_getinfo(easy, CURLINFO_OS_ERRNO, &systemError);
    m_systemError = systemError;
    // The handle is kept after a failure too, so the next Send goes on with it unless Close is
    // called.
    return Fail(text, IsConnectionFailure(result));
}

} // namespace panlark
