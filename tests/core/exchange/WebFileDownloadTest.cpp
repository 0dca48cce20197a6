/*
 * Downloads files from two small local HTTP servers and checks the status returned, the temporary
 * file written and the requests the servers received. One server plays the site whose base address
 * is passed along, the other a foreign origin that may be reached only through a redirection. A
 * result of 200 comes with the name of a new file, while in the failing cases the caller's name
 * stays as it was. The last test passes in a pump, which is called between reads and can abandon
 * the transfer.
 */
#include "core/exchange/MyInternetSession.h"

#include "core/exchange/TransferPump.h"
#include "core/files/TextFiles.h"
#include "support/TempDir.h"
#include "support/TestHttpServer.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>

namespace web_file_download_test
{

namespace
{

using panlark::test::CHttpReply;
using panlark::test::CTestHttpServer;

// The tests compare the header with this text as a whole, so the order of the types and the spaces
// count as well.
const std::string kAccept = "audio/x-aiff, audio/basic, audio/midi, audio/mpeg, audio/wav, image/jpeg, "
                            "image/gif, image/jpg, image/png, image/mng, image/bmp, text/plain, text/html, "
                            "text/htm";
// Put into the file name before a call that should fail: finding it afterwards proves that the
// name was not touched, not even emptied.
const wxString kUnchanged = "(unchanged)";

// The site and a second origin; the picture's bytes are long enough to take several reads.
class WebFileDownload : public testing::Test
{
protected:
    WebFileDownload()
    {
        // Since 7 and 256 have no common factor, each run of 256 bytes holds every byte value
        // once, zero bytes and line ends included. A download that treated the body as text would
        // not compare equal.
        for (int i = 0; i < 5000; ++i)
            picture += static_cast<char>(i * 7 % 256);
        site.Serve("/img/ok.jpg", CHttpReply::Bytes(picture, "image/jpeg"));
        // Both servers offer the same picture under the same path, so the content does not tell
        // which one answered. The tests look at the lists of requests for that.
        other.Serve("/img/ok.jpg", CHttpReply::Bytes(picture, "image/jpeg"));
    }

    int Get(const wxString& object, wxString& tempFile, panlark::ITransferPump* pump = nullptr)
    {
        return CMyInternetSession::GetWebFile("panlark", site.BaseUrl(), object, tempFile, pump);
    }

    // Counts the downloader's files by their "plk" prefix. Tests compare the count before and
    // after a call, because files of earlier downloads may still be there.
    static size_t TempFileCount()
    {
        wxArrayString files;
        wxDir::GetAllFiles(panlark::GetPrivateTempFolder(), &files, "plk*", wxDIR_FILES);
        return files.size();
    }

    std::string picture;
    CTestHttpServer site;
    CTestHttpServer other;
};

TEST_F(WebFileDownload, OkStoresTheBodyInANewFileWithTheSitesHeaders)
{
    wxString first = kUnchanged;
    ASSERT_EQ(Get("/img/ok.jpg", first), 200);
    EXPECT_EQ(panlark::test::ReadBytes(first), picture);
    EXPECT_TRUE(first.StartsWith(panlark::GetPrivateTempFolder())) << first;
    EXPECT_TRUE(wxFileName(first).GetFullName().StartsWith("plk")) << first;

    // Taken before the second download, so the list holds exactly one request.
    const auto requests = site.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].requestLine, "GET /img/ok.jpg HTTP/1.1");
    EXPECT_EQ(requests[0].Header("Accept"), kAccept);
    EXPECT_EQ(requests[0].Header("User-Agent"), "GetWebFile/1.0");

    // A whole address of the site's host is fetched too, into a file of its own.
    wxString second;
    ASSERT_EQ(Get(site.BaseUrl() + "/img/ok.jpg", second), 200);
    // The same picture fetched twice gives two files, so a caller may go on using the first one.
    EXPECT_NE(second, first);
    EXPECT_EQ(panlark::test::ReadBytes(second), picture);
    EXPECT_TRUE(wxFileExists(first)) << "the first file is kept";
}

TEST_F(WebFileDownload, ErrorsGiveTheirStatusAndNoFile)
{
    site.Serve("/auth", CHttpReply::Status(401));
    site.Serve("/broken", CHttpReply::Status(500));
    const size_t before = TempFileCount();
    for (const auto& [object, status] :
         std::vector<std::pair<wxString, int>>{{"/img/missing.jpg", 404}, {"/auth", 401}, {"/broken", 500}})
    {
        wxString tempFile = kUnchanged;
        EXPECT_EQ(Get(object, tempFile), status) << object;
        EXPECT_EQ(tempFile, kUnchanged) << object;
    }
    // Beyond the unchanged name, no file may be left behind on disk by a failed download.
    EXPECT_EQ(TempFileCount(), before);
}

TEST_F(WebFileDownload, OneRedirectionIsFollowedToAnotherHost)
{
    // The site answers with the other server's address. Named directly by the caller, that host
    // would be refused, but a redirection may lead there.
    site.Serve("/r1", CHttpReply::Redirect(302, (other.BaseUrl() + "/img/ok.jpg").utf8_string()));
    wxString tempFile;
    ASSERT_EQ(Get("/r1", tempFile), 200);
    EXPECT_EQ(panlark::test::ReadBytes(tempFile), picture);

    // The followed request carries the Accept header, and the session's agent in place of the
    // downloader's own name.
    const auto followed = other.Requests();
    ASSERT_EQ(followed.size(), 1u);
    EXPECT_EQ(followed[0].requestLine, "GET /img/ok.jpg HTTP/1.1");
    EXPECT_EQ(followed[0].Header("Accept"), kAccept);
    EXPECT_EQ(followed[0].Header("User-Agent"), "panlark");
}

TEST_F(WebFileDownload, ASecondRedirectionIsNotFollowed)
{
    site.Serve("/r2", CHttpReply::Redirect(302, (other.BaseUrl() + "/again").utf8_string()));
    other.Serve("/again", CHttpReply::Redirect(302, (site.BaseUrl() + "/img/ok.jpg").utf8_string()));
    const size_t before = TempFileCount();
    wxString tempFile = kUnchanged;
    // The first redirection is followed and the second is not, so its status 302 is returned to
    // the caller as the result.
    EXPECT_EQ(Get("/r2", tempFile), 302);
    EXPECT_EQ(tempFile, kUnchanged);
    EXPECT_EQ(TempFileCount(), before);
    // The second redirection pointed back to a picture that exists, so a request for it would show
    // that the chain had been followed further.
    EXPECT_EQ(site.RequestsFor("/img/ok.jpg").size(), 0u);
}

TEST_F(WebFileDownload, RedirectionsThatLeadNowhereGiveZero)
{
    CHttpReply lowerCase = CHttpReply::Status(302);
    lowerCase.headers.emplace_back("location", (other.BaseUrl() + "/img/ok.jpg").utf8_string());
    site.Serve("/no-location", CHttpReply::Status(302));
    site.Serve("/lower-case", lowerCase);
    site.Serve("/to-file", CHttpReply::Redirect(303, "file:///etc/hostname"));
    site.Serve("/relative", CHttpReply::Redirect(301, "/img/ok.jpg"));
    for (const char* object : {"/no-location", "/lower-case", "/to-file", "/relative"})
    {
        wxString tempFile = kUnchanged;
        // A redirection that cannot be taken up gives 0 and not its own status, unlike the second
        // redirection in the test before.
        EXPECT_EQ(Get(object, tempFile), 0) << object;
        EXPECT_EQ(tempFile, kUnchanged) << object;
    }
    EXPECT_TRUE(other.Requests().empty());
}

TEST_F(WebFileDownload, RefusedAddressesMakeNoRequest)
{
    // The ports are known only at run time, so the addresses below are put together from them.
    const wxString otherPort = wxString::Format("%d", other.Port());
    const wxString sitePort = wxString::Format("%d", site.Port());
    for (const wxString& object : std::vector<wxString>{
             "/files/setup.exe", "/files/tool.dll", "/pic.jpg?x=autorun.inf",
             // another host, named outright, after user information or without a scheme
             "http://localhost:" + otherPort + "/img/ok.jpg",
             "http://127.0.0.1:" + sitePort + "@localhost:" + otherPort + "/img/ok.jpg",
             "//localhost:" + otherPort + "/img/ok.jpg",
             // another scheme, or no address at all
             "ftp://127.0.0.1:" + sitePort + "/img/ok.jpg", "file:///etc/hostname", "img/ok.jpg"})
    {
        wxString tempFile = kUnchanged;
        EXPECT_EQ(Get(object, tempFile), 0) << object;
        EXPECT_EQ(tempFile, kUnchanged) << object;
    }
    // With both lists empty, the refusal must come from looking at the address alone, before
    // anything is sent.
    EXPECT_TRUE(site.Requests().empty());
    EXPECT_TRUE(other.Requests().empty());

    // The type check is by the ending's own letter case: an upper-case name is fetched (nothing
    // fetched is ever run).
    site.Serve("/files/SETUP.EXE", CHttpReply::Bytes("MZ", "application/octet-stream"));
    wxString tempFile;
    EXPECT_EQ(Get("/files/SETUP.EXE", tempFile), 200);
    EXPECT_EQ(panlark::test::ReadBytes(tempFile), "MZ");
}

TEST_F(WebFileDownload, AClosedPortGivesZero)
{
    wxString tempFile = kUnchanged;
    const wxString closed = wxString::Format("http://127.0.0.1:%d", CTestHttpServer::ClosedPort());
    // Calls the session directly, because the fixture's Get would pass the address of the running
    // site. No connection means no HTTP status, hence 0.
    EXPECT_EQ(CMyInternetSession::GetWebFile("panlark", closed, "/img/ok.jpg", tempFile), 0);
    EXPECT_EQ(tempFile, kUnchanged);
}

// A window that handles its input between reads, and closes when told to.
class CCountingPump : public panlark::ITransferPump
{
public:
    explicit CCountingPump(bool closing) : m_closing(closing) {}
    // Start and end have to come in pairs: depth is 1 while a transfer runs and back at 0
    // afterwards.
    void TransferStarted() override { ++depth; }
    void TransferEnded() override { --depth; }
    // The returned value steers the transfer: true lets it go on, false says that the program is
    // closing and the download must be given up.
    bool DispatchWaiting() override
    {
        ++dispatches;
        // Sampled inside the dispatch, so it shows whether the start had been announced before any
        // input was handled.
        maxDepth = std::max(maxDepth, depth);
        return !m_closing;
    }

    int depth = 0;
    int maxDepth = 0;
    int dispatches = 0;

private:
    bool m_closing;
};

TEST_F(WebFileDownload, TheWindowLivesDuringTheTransferAndItsClosingAbandonsIt)
{
    CCountingPump open(false);
    wxString tempFile;
    ASSERT_EQ(Get("/img/ok.jpg", tempFile, &open), 200);
    // Only a lower bound, as the number of dispatches depends on how many reads the body takes.
    EXPECT_GT(open.dispatches, 0);
    EXPECT_EQ(open.maxDepth, 1) << "the transfer runs while the input is handled";
    EXPECT_EQ(open.depth, 0);

    CCountingPump closing(true);
    tempFile = kUnchanged;
    // The same picture that has just arrived with 200 now gives 0, so the pump's answer alone
    // makes the difference.
    EXPECT_EQ(Get("/img/ok.jpg", tempFile, &closing), 0);
    EXPECT_EQ(closing.dispatches, 1) << "nothing is handled after the program closed";
    EXPECT_EQ(tempFile, kUnchanged);
    // The end is announced for an abandoned transfer too; otherwise the window would go on
    // believing that one is running.
    EXPECT_EQ(closing.depth, 0);
}

} // namespace

} // namespace web_file_download_test
