/*
 * Runs a mail server script as a child process and turns its log into structs that tests can
 * check. The constructor makes a certificate when TLS is asked for, starts the script with its
 * standard output on a pipe and waits there for the line that gives the port. From then on the log
 * file is the link between the two: each query reads it again from the start, and nothing read is
 * kept. The destructor ends the process before the folder with the log is destroyed.
 */
#include "support/TestSmtpServer.h"

#include <wx/base64.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TestPaths.h"
#include <fstream>
#include <stdexcept>
#include <utility>

// POSIX leaves it to the program to declare this. Passing it on gives the child the parent's whole
// environment.
extern char** environ;

namespace panlark::test
{

namespace
{

// The limit for each wait on the start pipe, which is one wait per byte and not one for the whole
// line.
constexpr int kStartTimeoutMs = 20000;

std::vector<std::string> Utf8Args(const std::vector<wxString>& args)
{
    std::vector<std::string> bytes;
    for (const wxString& arg : args)
        bytes.push_back(arg.utf8_string());
    return bytes;
}

// Starts the program (found on the path) with the arguments; its standard output goes to
// outFd when that is not -1, its error output nowhere when quiet is set. The process id.
pid_t Spawn(const std::vector<wxString>& args, int outFd, bool quiet = false)
{
    // These strings own the characters argv points to, so they have to stay unchanged until
    // posix_spawnp has returned.
    std::vector<std::string> bytes = Utf8Args(args);
    std::vector<char*> argv;
    for (std::string& arg : bytes)
        argv.push_back(arg.data());
    // The null pointer marks the end of the argument list for the new program.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicate made by dup2 does not carry the close-on-exec flag, so it stays open in the
    // new program even when outFd itself is closed there.
    if (outFd != -1)
        posix_spawn_file_actions_adddup2(&actions, outFd, STDOUT_FILENO);
    if (quiet)
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    // The error number comes back as the result and not in errno; zero means started. The actions
    // are released before the check, so the throw does not leak them.
    const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed)
        throw std::runtime_error("cannot start " + bytes[0]);
    return pid;
}

// Blocks until the program has ended. A signal or an exit code other than 0 throws; the program's
// error output is discarded, so the exception gives just its name.
void RunToEnd(const std::vector<wxString>& args)
{
    const pid_t pid = Spawn(args, -1, true);
    int status = 0;
    // The order matters: status is filled in only when waitpid succeeded, and it holds an exit
    // code only after a normal exit.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("failed: " + args[0].utf8_string());
}

// The log's records: each a list of (field, value) pairs.
using Record = std::vector<std::pair<std::string, std::string>>;

// A record is a "record" line, lines of field, tab and base64 value, then "end". So "record",
// "tls<tab>MQ==", "end" gives one record with the pair ("tls", "1"). A record counts only once its
// "end" is read, so one still being written is left out. A file that cannot be opened gives an
// empty list.
std::vector<Record> ReadRecords(const wxString& path)
{
    std::ifstream in(path.utf8_string());
    std::vector<Record> records;
    std::string line;
    Record record;
    bool open = false;
    while (std::getline(in, line))
    {
        if (line == "record")
        {
            record.clear();
            open = true;
        }
        else if (line == "end" && open)
        {
            records.push_back(record);
            open = false;
        }
        else if (const size_t tab = line.find('\t'); open && tab != std::string::npos)
        {
            // Base64 lets a value hold line breaks, tabs and zero bytes without breaking the line
            // format. The length is passed along so that a zero byte does not cut the value short.
            const wxMemoryBuffer value = wxBase64Decode(line.substr(tab + 1).c_str());
            record.emplace_back(line.substr(0, tab),
                                std::string(static_cast<const char*>(value.GetData()), value.GetDataLen()));
        }
    }
    return records;
}

wxString Text(const std::string& bytes)
{
    return wxString::FromUTF8(bytes);
}

// Fields that are absent keep the struct's defaults and unknown names are ignored. Order counts
// for the parts: a "part" field must come before its "part." fields, which go to the part added
// last. The raw message and the part bytes stay undecoded, as they need not be UTF-8.
CReceivedMail MailOf(const Record& record)
{
    CReceivedMail mail;
    for (const auto& [name, value] : record)
    {
        if (name == "connection")
            mail.connection = std::stoi(value);
        else if (name == "tls")
            mail.tls = value == "1";
        else if (name == "authenticated")
            mail.authenticated = value == "1";
        else if (name == "mail_from")
            mail.mailFrom = Text(value);
        else if (name == "rcpt_to")
            mail.recipients.push_back(Text(value));
        else if (name == "raw")
            mail.raw = value;
        else if (name == "subject")
            mail.subject = Text(value);
        else if (name == "from")
            mail.from = Text(value);
        else if (name == "to")
            mail.to = Text(value);
        else if (name == "cc")
            mail.cc = Text(value);
        else if (name == "date")
            mail.date = Text(value);
        else if (name == "message_id")
            mail.messageId = Text(value);
        else if (name == "date_valid")
            mail.dateValid = value == "1";
        else if (name == "structure")
            mail.structure = Text(value);
        else if (name == "part")
        {
            mail.parts.emplace_back();
            mail.parts.back().contentType = Text(value);
        }
        else if (name == "part.content_id")
            mail.parts.back().contentId = Text(value);
        else if (name == "part.disposition")
            mail.parts.back().disposition = Text(value);
        else if (name == "part.filename")
            mail.parts.back().fileName = Text(value);
        else if (name == "part.charset")
            mail.parts.back().charset = Text(value);
        else if (name == "part.bytes")
            mail.parts.back().bytes = value;
    }
    return mail;
}

CSmtpEvent EventOf(const Record& record)
{
    CSmtpEvent event;
    for (const auto& [name, value] : record)
    {
        if (name == "event")
            event.event = Text(value);
        else if (name == "connection")
            event.connection = std::stoi(value);
        else if (name == "mechanism")
            event.mechanism = Text(value);
        else if (name == "tls")
            event.tls = value == "1";
        else if (name == "login")
            event.login = Text(value);
        else if (name == "accepted")
            event.accepted = value == "1";
    }
    return event;
}

// Looks at the first field alone, so the kind of event has to lead its record in the log.
bool IsEvent(const Record& record, const char* event)
{
    return !record.empty() && record.front().first == "event" && record.front().second == event;
}

} // namespace

// The pointers lead into this mail's own parts: keep the mail alive and its parts unchanged while
// using them. The type is compared exactly, letter case included.
std::vector<const CReceivedPart*> CReceivedMail::PartsOfType(const wxString& contentType) const
{
    std::vector<const CReceivedPart*> found;
    for (const CReceivedPart& part : parts)
        if (part.contentType == contentType)
            found.push_back(&part);
    return found;
}

CTestSmtpServer::CTestSmtpServer(CSmtpServerOptions options)
{
    m_log = m_folder.File("events.log");
    // No shell takes part, so a password with a space stays one argument and needs no quoting.
    std::vector<wxString> args = {PANLARK_SYSTEM_PYTHON,
                                  wxString(PANLARK_SOURCE_DIR) + "/tests/support/smtp_test_server.py",
                                  "--log",
                                  m_log,
                                  "--user",
                                  options.user,
                                  "--password",
                                  options.password};
    if (options.tls)
    {
        m_caFile = m_folder.File("cert.pem");
        const wxString key = m_folder.File("key.pem");
        // Signed by its own key, the certificate can serve as the authority a client trusts. The
        // subjectAltName entry is what clients match when they connect to an IP address, and
        // -nodes leaves the key without a passphrase.
        RunToEnd({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                  "-nodes", "-keyout", key, "-out", m_caFile, "-days", "2", "-subj", "/CN=127.0.0.1",
                  "-addext", "subjectAltName=IP:127.0.0.1", "-batch"});
        args.insert(args.end(), {"--cert", m_caFile, "--key", key});
    }
    for (const wxString& address : options.rejected)
        args.insert(args.end(), {"--reject", address});

    int pipeFds[2];
    // Close-on-exec keeps both pipe ends out of the child, which holds the write end as its
    // standard output alone.
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe");
    m_pid = Spawn(args, pipeFds[1]);
    // With the parent's copy still open, read would not see the end of the pipe when the child
    // dies early.
    close(pipeFds[1]);

    // The server's first line, "PORT <n>", says it listens.
    std::string line;
    // Reads byte by byte up to the line break, and stops as well on a timeout, an error or the end
    // of the pipe.
    pollfd wait{pipeFds[0], POLLIN, 0};
    char c = 0;
    while (line.find('\n') == std::string::npos && poll(&wait, 1, kStartTimeoutMs) == 1 &&
           read(pipeFds[0], &c, 1) == 1)
        line += c;
    close(pipeFds[0]);
    if (line.rfind("PORT ", 0) != 0)
    {
        // The destructor does not run for an object whose constructor throws, so the child is
        // ended and reaped here.
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        throw std::runtime_error("the test mail server did not start");
    }
    // "PORT 40125" with its line break leaves "40125" and the break, where stoi stops: 40125.
    m_port = std::stoi(line.substr(5));
}

// Waits without a limit for the process to go, so it has stopped using the folder by the time
// m_folder is destroyed.
CTestSmtpServer::~CTestSmtpServer()
{
    kill(m_pid, SIGTERM);
    waitpid(m_pid, nullptr, 0);
}

// In log order. A message whose record is not complete yet appears in a later call.
std::vector<CReceivedMail> CTestSmtpServer::Messages() const
{
    std::vector<CReceivedMail> mails;
    for (const Record& record : ReadRecords(m_log))
        if (IsEvent(record, "message"))
            mails.push_back(MailOf(record));
    return mails;
}

std::vector<CSmtpEvent> CTestSmtpServer::Events() const
{
    std::vector<CSmtpEvent> events;
    for (const Record& record : ReadRecords(m_log))
        if (!IsEvent(record, "message"))
            events.push_back(EventOf(record));
    return events;
}

// The list from Events() is a temporary that lives through the loop, so its elements can be moved
// out.
std::vector<CSmtpEvent> CTestSmtpServer::Events(const wxString& event) const
{
    std::vector<CSmtpEvent> events;
    for (CSmtpEvent& found : Events())
        if (found.event == event)
            events.push_back(std::move(found));
    return events;
}

} // namespace panlark::test
