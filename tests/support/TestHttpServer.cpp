/*
 * Runs a small HTTP server on the loopback address, so that tests can serve chosen replies and see
 * what was asked. One thread accepts connections, and each connection gets its own thread, which
 * reads one request, logs it, looks up a handler, answers and closes. The handler table, the log
 * and the set of open sockets are shared between these threads and the test, and m_mutex guards
 * them. The destructor wakes the acceptor through a pipe and joins it first, so no new connection
 * can start while the others are being ended.
 */
#include "support/TestHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace panlark::test
{

namespace
{

// The sizes are compared first because std::equal reads as many characters of b as a has. The
// unsigned parameters keep bytes above 127 valid for tolower.
bool SameLetters(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

std::string Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return std::string(text);
}

const char* ReasonPhrase(int status)
{
    switch (status)
    {
    case 200:
        return "OK";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 303:
        return "See Other";
    case 401:
        return "Unauthorized";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

// A listening socket on 127.0.0.1 and the port the system gave it.
int Listen(int& port)
{
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener < 0)
        throw std::runtime_error("test server: no socket");
    const int on = 1;
    ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free one, which getsockname reads back, so servers running
    // side by side do not collide.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener, 64) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    {
        ::close(listener);
        throw std::runtime_error("test server: cannot listen on 127.0.0.1");
    }
    port = ntohs(address.sin_port);
    return listener;
}

bool SendAll(int socket, std::string_view bytes)
{
    while (!bytes.empty())
    {
        // MSG_NOSIGNAL turns writing to a closed connection into an error result instead of a
        // SIGPIPE that would end the test program. A call may take only part of the bytes, hence
        // the loop.
        const ssize_t sent = ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        bytes.remove_prefix(static_cast<size_t>(sent));
    }
    return true;
}

// Reads one request; false when the peer closed or sent no complete head.
bool ReadRequest(int socket, CHttpRequest& request)
{
    std::string data;
    size_t headEnd = std::string::npos;
    char buffer[4096];
    // The head may come in several pieces, so the whole of data is searched again after each;
    // bytes past the blank line already belong to the body.
    while ((headEnd = data.find("\r\n\r\n")) == std::string::npos)
    {
        const ssize_t got = ::recv(socket, buffer, sizeof buffer, 0);
        // Zero means the peer closed, and a negative result an error or the 10-second limit set in
        // AcceptLoop. The connection then ends with no log entry and no answer.
        if (got <= 0)
            return false;
        data.append(buffer, static_cast<size_t>(got));
    }
    const std::string head = data.substr(0, headEnd);
    std::string body = data.substr(headEnd + 4);

    size_t lineEnd = head.find("\r\n");
    request.requestLine = head.substr(0, lineEnd);
    const size_t firstBlank = request.requestLine.find(' ');
    const size_t secondBlank = request.requestLine.find(' ', firstBlank + 1);
    request.method = request.requestLine.substr(0, firstBlank);
    // For "GET /a?b HTTP/1.1" the blanks are at 3 and 8, so the target is the 4 characters from 4
    // on, "/a?b". Without a second blank the length is huge and substr stops at the end of the
    // line.
    if (firstBlank != std::string::npos)
        request.target = request.requestLine.substr(firstBlank + 1, secondBlank - firstBlank - 1);
    while (lineEnd != std::string::npos)
    {
        const size_t start = lineEnd + 2;
        // The last header has no line end after it, as head stops before the blank line; lineEnd
        // is then npos, substr takes the rest, and the loop ends after this line.
        lineEnd = head.find("\r\n", start);
        const std::string line = head.substr(start, lineEnd - start);
        const size_t colon = line.find(':');
        if (colon != std::string::npos)
            request.headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
    }

    const std::string lengthText = request.Header("Content-Length");
    const size_t length = lengthText.empty() ? 0 : std::stoul(lengthText);
    while (body.size() < length)
    {
        const ssize_t got = ::recv(socket, buffer, sizeof buffer, 0);
        // A body cut short is kept as far as it came, and the request still counts as read.
        if (got <= 0)
            break;
        body.append(buffer, static_cast<size_t>(got));
    }
    request.body = body.substr(0, length);
    return true;
}

} // namespace

std::string CHttpRequest::Path() const
{
    // "/a?x=1" gives "/a"; without a question mark find returns npos and the whole target is kept.
    return target.substr(0, target.find('?'));
}

// The first header of that name wins, in any letter case. An absent header and an empty one both
// give an empty string; HasHeader tells them apart.
std::string CHttpRequest::Header(std::string_view name) const
{
    for (const auto& [key, value] : headers)
        if (SameLetters(key, name))
            return value;
    return {};
}

bool CHttpRequest::HasHeader(std::string_view name) const
{
    return std::any_of(headers.begin(), headers.end(),
                       [&](const auto& header) { return SameLetters(header.first, name); });
}

CHttpReply CHttpReply::Html(std::string body)
{
    return Bytes(std::move(body), "text/html; charset=utf-8");
}

CHttpReply CHttpReply::Bytes(std::string body, std::string contentType)
{
    CHttpReply reply;
    reply.headers.emplace_back("Content-Type", std::move(contentType));
    reply.body = std::move(body);
    return reply;
}

CHttpReply CHttpReply::Status(int status)
{
    CHttpReply reply = Html("<html><body>" + std::to_string(status) + "</body></html>");
    reply.status = status;
    return reply;
}

CHttpReply CHttpReply::Redirect(int status, std::string location)
{
    CHttpReply reply;
    reply.status = status;
    reply.headers.emplace_back("Location", std::move(location));
    return reply;
}

CTestHttpServer::CTestHttpServer()
{
    m_listener = Listen(m_port);
    if (::pipe2(m_wakePipe, O_CLOEXEC) != 0)
    {
        ::close(m_listener);
        throw std::runtime_error("test server: no pipe");
    }
    // Started last, since the thread uses the listener and the pipe from its first moment.
    m_acceptor = std::thread([this] { AcceptLoop(); });
}

CTestHttpServer::~CTestHttpServer()
{
    const char stop = 1;
    [[maybe_unused]] const ssize_t written = ::write(m_wakePipe[1], &stop, 1);
    m_acceptor.join();
    {
        // Connections still open (a browser keeping one in reserve) are ended.
        std::lock_guard lock(m_mutex);
        // This ends a recv that is still waiting, so that the joins below need not sit out its
        // time limit.
        for (const int socket : m_openSockets)
            ::shutdown(socket, SHUT_RDWR);
    }
    // Joined without the lock, because each connection thread needs m_mutex to take its socket out
    // of the set before it ends.
    for (std::thread& connection : m_connections)
        connection.join();
    ::close(m_listener);
    ::close(m_wakePipe[0]);
    ::close(m_wakePipe[1]);
}

wxString CTestHttpServer::BaseUrl() const
{
    return wxString::Format("http://127.0.0.1:%d", m_port);
}

void CTestHttpServer::Serve(const std::string& target, CHttpReply reply)
{
    Serve(target, [reply](const CHttpRequest&) { return reply; });
}

void CTestHttpServer::Serve(const std::string& target, Handler handler)
{
    // Replies may be added or replaced while the server runs; a later one for the same target
    // takes the place of the earlier.
    std::lock_guard lock(m_mutex);
    m_table[target] = std::move(handler);
}

std::vector<CHttpRequest> CTestHttpServer::Requests() const
{
    std::lock_guard lock(m_mutex);
    return m_log;
}

std::vector<std::string> CTestHttpServer::RequestLines() const
{
    std::vector<std::string> lines;
    for (const CHttpRequest& request : Requests())
        lines.push_back(request.requestLine);
    return lines;
}

std::vector<CHttpRequest> CTestHttpServer::RequestsFor(std::string_view path) const
{
    std::vector<CHttpRequest> found;
    for (const CHttpRequest& request : Requests())
        if (request.Path() == path)
            found.push_back(request);
    return found;
}

void CTestHttpServer::ClearLog()
{
    std::lock_guard lock(m_mutex);
    m_log.clear();
}

int CTestHttpServer::ClosedPort()
{
    // The port is opened only to learn a free number and closed at once, so nothing of this server
    // listens on it afterwards.
    int port = 0;
    ::close(Listen(port));
    return port;
}

void CTestHttpServer::AcceptLoop()
{
    pollfd watched[2] = {{m_listener, POLLIN, 0}, {m_wakePipe[0], POLLIN, 0}};
    for (;;)
    {
        if (::poll(watched, 2, -1) < 0)
            continue;
        // Checked before the listener, so a connection that comes in together with the stop byte
        // is not accepted.
        if (watched[1].revents != 0)
            return;
        if ((watched[0].revents & POLLIN) == 0)
            continue;
        const int socket = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket < 0)
            continue;
        // A peer that sends nothing does not hold its thread for ever.
        timeval timeout{10, 0};
        ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        // The socket is in the set before its thread starts, so the thread's erase always finds
        // it. Only this thread adds to m_connections, and the destructor reads it after joining
        // this thread.
        std::lock_guard lock(m_mutex);
        m_openSockets.insert(socket);
        m_connections.emplace_back([this, socket] { ServeConnection(socket); });
    }
}

void CTestHttpServer::ServeConnection(int socket)
{
    CHttpRequest request;
    if (ReadRequest(socket, request))
    {
        {
            std::lock_guard lock(m_mutex);
            // Logged before the answer is sent, so a client that has its reply can rely on finding
            // the request in the log.
            m_log.push_back(request);
        }
        const CHttpReply reply = Answer(request);
        std::string head =
            "HTTP/1.1 " + std::to_string(reply.status) + " " + ReasonPhrase(reply.status) + "\r\n";
        for (const auto& [name, value] : reply.headers)
            head += name + ": " + value + "\r\n";
        head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n";
        // HEAD gets the same head as GET, with the body's real length, but no body.
        if (SendAll(socket, head) && request.method != "HEAD")
            SendAll(socket, reply.body);
    }
    ::shutdown(socket, SHUT_WR);
    {
        std::lock_guard lock(m_mutex);
        // Taken out before the close: the system may give the number to a new socket at once, and
        // the destructor must not shut that one down by mistake.
        m_openSockets.erase(socket);
    }
    ::close(socket);
}

// The full target is looked up first, then the path alone, so "/a?x=1" may have its own reply
// while other queries share that of "/a". An unknown target gets a 404.
CHttpReply CTestHttpServer::Answer(const CHttpRequest& request)
{
    Handler handler;
    {
        std::lock_guard lock(m_mutex);
        auto found = m_table.find(request.target);
        if (found == m_table.end())
            found = m_table.find(request.Path());
        if (found != m_table.end())
            handler = found->second;
    }
    return handler ? handler(request) : CHttpReply::Status(404);
}

} // namespace panlark::test
