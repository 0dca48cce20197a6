#pragma once

#include "support/TempDir.h"

#include <wx/string.h>

#include <string>
#include <sys/types.h>
#include <vector>

namespace panlark::test
{

// How the test mail server behaves.
struct CSmtpServerOptions
{
    // STARTTLS offered (and required before anything but EHLO) on a certificate for 127.0.0.1
    // made for the server; AUTH only after it. Without it, AUTH is offered in the clear.
    bool tls = true;
    // The one login accepted.
    wxString user = "cook";
    wxString password = "s3cret pass";
    // Recipients answered with "550 5.1.1 <address>: Recipient address rejected: User unknown".
    std::vector<wxString> rejected;
};

// One leaf part of a received message, decoded.
struct CReceivedPart
{
    wxString contentType;
    wxString contentId; // as the header gives it: "<id>"
    wxString disposition;
    wxString fileName;
    wxString charset;
    std::string bytes;

    // The bytes as UTF-8 text.
    wxString Text() const { return wxString::FromUTF8(bytes); }
};

// One message as the server received it.
struct CReceivedMail
{
    int connection = 0;
    bool tls = false;
    bool authenticated = false;
    wxString mailFrom;
    std::vector<wxString> recipients; // the envelope's RCPT TO addresses
    std::string raw;
    // The headers decoded; empty when absent.
    wxString subject, from, to, cc, date, messageId;
    bool dateValid = false;
    // The MIME tree: "multipart/mixed(multipart/related(text/html,image/gif),...)".
    wxString structure;
    std::vector<CReceivedPart> parts;

    // The leaf parts of that content type.
    std::vector<const CReceivedPart*> PartsOfType(const wxString& contentType) const;
};

// What else happened on the connections, in order.
struct CSmtpEvent
{
    wxString event; // "connect", "starttls", "auth" (the AUTH command), "login"
    int connection = 0;
    wxString mechanism; // auth
    bool tls = false;   // auth: sent over TLS
    wxString login;     // login
    bool accepted = false;
};

// The mail server of the tests: aiosmtpd (tests/support/smtp_test_server.py) on 127.0.0.1 on a
// free port, from construction to destruction. It logs every connection, STARTTLS, AUTH, login
// and message; the password is never logged.
class CTestSmtpServer
{
public:
    explicit CTestSmtpServer(CSmtpServerOptions options = {});
    ~CTestSmtpServer();
    CTestSmtpServer(const CTestSmtpServer&) = delete;
    CTestSmtpServer& operator=(const CTestSmtpServer&) = delete;

    int Port() const { return m_port; }
    // The certificate the server shows, to be trusted as the only authority; empty without TLS.
    wxString CaFile() const { return m_caFile; }

    std::vector<CReceivedMail> Messages() const;
    std::vector<CSmtpEvent> Events() const;
    // The events of that kind.
    std::vector<CSmtpEvent> Events(const wxString& event) const;

private:
    CTempDir m_folder;
    wxString m_caFile;
    wxString m_log;
    pid_t m_pid = -1;
    int m_port = 0;
};

} // namespace panlark::test
