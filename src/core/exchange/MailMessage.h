#pragma once

#include <wx/datetime.h>
#include <wx/string.h>

#include <string>
#include <vector>

namespace panlark
{

// A file shown inside the HTML body: the page refers to it as "cid:" and its Content-ID.
struct CMailRelatedFile
{
    wxString path;
    wxString contentType;
    wxString contentId; // without the angle brackets
};

// A file carried with the message, from bytes held in memory.
struct CMailAttachment
{
    wxString fileName; // a plain file name
    std::string bytes;
    wxString contentType;
};

// One e-mail as the program builds it: the addresses, the subject, an HTML body with the files
// it shows inline, an optional plain-text alternative, and attachments. The SMTP sender
// (SmtpSender.h) lays it out as MIME: multipart/mixed holding multipart/related (the body, or
// multipart/alternative with the text first, then the inline files), then the attachments.
// Nothing is checked or read here; the sender refuses a message whose headers are unsafe or
// whose inline files cannot be read.
class CMailMessage
{
public:
    // Each message's Content-IDs carry a token of their own, so that no two messages share one.
    CMailMessage();

    void AddTo(const wxString& address) { m_to.push_back(address); }
    void AddCc(const wxString& address) { m_cc.push_back(address); }
    void SetFrom(const wxString& address) { m_from = address; }
    void SetSubject(const wxString& subject) { m_subject = subject; }
    void SetHtmlBody(const wxString& html) { m_html = html; }
    void SetTextBody(const wxString& text) { m_text = text; }

    // Adds the file as an inline part of the body and returns its Content-ID, unique in the
    // message. An empty content type is taken from the file name's extension.
    wxString AddRelatedFile(const wxString& path, const wxString& contentType = wxString());
    // The same under a Content-ID the caller chose; a second file under an ID already given is
    // not added.
    void AddRelatedFile(const wxString& path, const wxString& contentType, const wxString& contentId);
    bool HasRelatedFile(const wxString& contentId) const;
    void AddAttachment(const wxString& fileName, std::string bytes,
                       const wxString& contentType = "application/octet-stream");

    const std::vector<wxString>& To() const { return m_to; }
    const std::vector<wxString>& Cc() const { return m_cc; }
    const wxString& From() const { return m_from; }
    const wxString& Subject() const { return m_subject; }
    const wxString& HtmlBody() const { return m_html; }
    const wxString& TextBody() const { return m_text; }
    const std::vector<CMailRelatedFile>& RelatedFiles() const { return m_related; }
    const std::vector<CMailAttachment>& Attachments() const { return m_attachments; }

    // Why the headers cannot be sent as they are, empty when they can: a line break in the
    // subject, or in an address or an angle bracket, either of which would let the text write
    // headers or commands of its own; an empty sender address.
    wxString CheckHeaders() const;

private:
    std::vector<wxString> m_to;
    std::vector<wxString> m_cc;
    wxString m_from;
    wxString m_subject;
    wxString m_html;
    wxString m_text;
    std::vector<CMailRelatedFile> m_related;
    std::vector<CMailAttachment> m_attachments;
    wxString m_token;
};

// The content type of a file by its extension (gif, jpg/jpeg, png, bmp); otherwise
// "application/octet-stream".
wxString MailContentTypeOf(const wxString& path);

// A header text as it may stand in a message: ASCII text of up to 900 characters as it is, any
// other as RFC 2047 words ("=?UTF-8?B?...?="), each of at most 75 characters on a line of its
// own (the lines joined by CR LF and a blank), none splitting a character.
std::string EncodeMailHeaderText(const wxString& text);

// Sixteen random hexadecimal digits, for the IDs of messages and their parts.
wxString RandomMailToken();

// The date as a message's Date header writes it: "Tue, 04 Mar 2025 14:05:09 +0100", in English
// whatever the locale.
std::string MailDateText(const wxDateTime& time);

} // namespace panlark
