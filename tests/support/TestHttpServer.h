#pragma once

#include <wx/string.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace panlark::test
{

// One request as the test server read it.
struct CHttpRequest
{
    std::string requestLine; // "GET /recipes?rc=7 HTTP/1.1"
    std::string method;
    std::string target; // the path with its query, as sent
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // The target without its query.
    std::string Path() const;
    // The value of the first header of that name (letter case ignored); empty when absent.
    std::string Header(std::string_view name) const;
    bool HasHeader(std::string_view name) const;
};

// What the test server answers. Headers are written as given ("Location: ..."), followed by
// Content-Length and Connection: close.
struct CHttpReply
{
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    static CHttpReply Html(std::string body);
    static CHttpReply Bytes(std::string body, std::string contentType);
    static CHttpReply Status(int status);
    static CHttpReply Redirect(int status, std::string location);
};

// A small HTTP/1.1 server for tests, standing in for the recipe web site: it listens on
// 127.0.0.1 on a free port from construction to destruction, answers from a table of paths
// (a path with its query first, then the path alone; 404 for any other) and logs every request.
// Each connection is served on a thread of its own and closed after one answer, so a browser and
// the program's own transfers can use it at the same time.
class CTestHttpServer
{
public:
    using Handler = std::function<CHttpReply(const CHttpRequest&)>;

    CTestHttpServer();
    ~CTestHttpServer();
    CTestHttpServer(const CTestHttpServer&) = delete;
    CTestHttpServer& operator=(const CTestHttpServer&) = delete;

    int Port() const { return m_port; }
    // "http://127.0.0.1:<port>".
    wxString BaseUrl() const;

    // The answer for a target: a path ("/img/a.jpg") or a path with its query ("/recipes?rc=7").
    void Serve(const std::string& target, CHttpReply reply);
    // An answer made for each request.
    void Serve(const std::string& target, Handler handler);

    // The requests answered so far, in order.
    std::vector<CHttpRequest> Requests() const;
    // Their request lines ("GET /x HTTP/1.1").
    std::vector<std::string> RequestLines() const;
    // The requests for a path (query ignored).
    std::vector<CHttpRequest> RequestsFor(std::string_view path) const;
    void ClearLog();

    // A port of 127.0.0.1 nothing listens on (it was free a moment ago).
    static int ClosedPort();

private:
    void AcceptLoop();
    void ServeConnection(int socket);
    CHttpReply Answer(const CHttpRequest& request);

    int m_listener = -1;
    int m_wakePipe[2] = {-1, -1};
    int m_port = 0;
    mutable std::mutex m_mutex;
    std::map<std::string, Handler> m_table;
    std::vector<CHttpRequest> m_log;
    std::set<int> m_openSockets;
    std::vector<std::thread> m_connections;
    std::thread m_acceptor;
};

} // namespace panlark::test
