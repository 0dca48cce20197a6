#pragma once

#include <wx/string.h>

#include <memory>

namespace panlark
{

class CMailMessage;

// Where and how mail is handed over.
struct CSmtpAccount
{
    wxString server;
    // 465 is implicit TLS ("smtps"); any other port starts in the clear. 0 or less: 25.
    int port = 0;
    // A login is made when a user name is set; the connection must then be secured by TLS
    // (STARTTLS on a plain port) whatever `ssl` says, so the password never travels in the clear.
    wxString userName;
    wxString password;
    // STARTTLS required also without a login.
    bool ssl = false;
    // The login mechanism libcurl is to use ("PLAIN", "LOGIN", "CRAM-MD5"); empty: the best the
    // server offers.
    wxString loginMechanism;
    // The certificate authorities to trust, in a PEM file; empty: the system's. Certificates and
    // host names are always verified.
    wxString caFile;
};

// Sends messages over SMTP with libcurl, all of them over one connection, which stays open from
// the first message to Close or the destruction. Every failure leaves a text for the user; the
// password never appears in it.
class CSmtpSender
{
public:
    explicit CSmtpSender(CSmtpAccount account);
    ~CSmtpSender();
    CSmtpSender(const CSmtpSender&) = delete;
    CSmtpSender& operator=(const CSmtpSender&) = delete;

    // Sends the message to its To and Cc addresses, with its Date and Message-ID. False when the
    // message was refused before sending (its headers, no recipient, an inline file that cannot
    // be read) or the exchange failed.
    bool Send(const CMailMessage& message);
    // The last failure: libcurl's description, with the server's last reply when it gave one.
    const wxString& LastErrorText() const { return m_lastError; }
    // The server's refusal of the message ("550 5.1.1 ..."), else its last reply line; empty when
    // none came.
    const wxString& LastServerReply() const { return m_lastReply; }
    // Whether the last failure came before the server could take a message (no connection, no
    // TLS, login refused), and the system's error number of a failed connection (0: none).
    bool LastFailureWasConnection() const { return m_connectionFailed; }
    long LastSystemError() const { return m_systemError; }

    // Ends the connection (QUIT). Sending again opens a new one.
    void Close();

private:
    struct CHandle;

    bool Fail(const wxString& text, bool connection);

    CSmtpAccount m_account;
    std::unique_ptr<CHandle> m_handle;
    wxString m_lastError;
    wxString m_lastReply;
    bool m_connectionFailed = false;
    long m_systemError = 0;
};

} // namespace panlark
