/*
 * Collects the parts of an e-mail in memory and provides the text forms its headers need. Related
 * files are kept as paths and attachments as bytes; a random token drawn at construction goes into
 * the generated Content-IDs. The header check works on the addresses and subject as they stand at
 * the call, so it belongs after the last setter.
 */
#include "core/exchange/MailMessage.h"

#include <wx/base64.h>
#include <wx/filename.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <random>

namespace panlark
{

namespace
{

// An RFC 2047 word may be 75 characters long: "=?UTF-8?B?" and "?=" leave 63 for the base64
// text, which holds 45 bytes.
constexpr size_t kWordBytes = 45;
// Plain text longer than this goes in words too, so that its header line stays short enough.
constexpr size_t kLongestPlainHeaderText = 900;

bool IsAsciiText(const std::string& bytes)
{
    // Tabs and line breaks fail this test too, so a header text with either is base64-encoded.
    return std::all_of(
        bytes.begin(), bytes.end(),
        [](char c) { return static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F; });
}

std::string Base64Text(const std::string& bytes)
{
    return wxBase64Encode(bytes.data(), bytes.size()).utf8_string();
}

bool HasLineBreak(const wxString& text)
{
    return text.find_first_of("\r\n") != wxString::npos;
}

} // namespace

CMailMessage::CMailMessage() : m_token(RandomMailToken())
{
}

wxString CMailMessage::AddRelatedFile(const wxString& path, const wxString& contentType)
{
    // The number is taken before the file joins the list, so with two files there already this one
    // is part3.
    const wxString id = wxString::Format("part%zu.%s@panlark.local", m_related.size() + 1, m_token);
    AddRelatedFile(path, contentType, id);
    return id;
}

void CMailMessage::AddRelatedFile(const wxString& path, const wxString& contentType,
                                  const wxString& contentId)
{
    // The first file under an ID stays, so a picture used several times is carried once.
    if (HasRelatedFile(contentId))
        return;
    m_related.push_back({path, contentType.empty() ? MailContentTypeOf(path) : contentType, contentId});
}

bool CMailMessage::HasRelatedFile(const wxString& contentId) const
{
    return std::any_of(m_related.begin(), m_related.end(),
                       [&contentId](const CMailRelatedFile& file) { return file.contentId == contentId; });
}

void CMailMessage::AddAttachment(const wxString& fileName, std::string bytes, const wxString& contentType)
{
    m_attachments.push_back({fileName, std::move(bytes), contentType});
}

wxString CMailMessage::CheckHeaders() const
{
    if (HasLineBreak(m_subject))
        return "The subject holds a line break.";
    if (m_from.empty())
        return "No sender address is set.";
    std::vector<wxString> addresses = m_to;
    addresses.insert(addresses.end(), m_cc.begin(), m_cc.end());
    addresses.push_back(m_from);
    // The sender is tested like the recipients. The message quotes a bad address only up to its
    // first line break, so it stays on one line.
    for (const wxString& address : addresses)
        if (HasLineBreak(address) || address.find_first_of("<>") != wxString::npos)
            return "The address \"" + address.BeforeFirst('\r').BeforeFirst('\n') +
                   "\" holds a line break or an angle bracket.";
    return {};
}

wxString MailContentTypeOf(const wxString& path)
{
    // Lower case makes PHOTO.JPG image/jpeg; the file itself is not opened.
    const wxString extension = wxFileName(path).GetExt().Lower();
    if (extension == "gif")
        return "image/gif";
    if (extension == "jpg" || extension == "jpeg")
        return "image/jpeg";
    if (extension == "png")
        return "image/png";
    if (extension == "bmp")
        return "image/bmp";
    return "application/octet-stream";
}

std::string EncodeMailHeaderText(const wxString& text)
{
    const std::string bytes = text.utf8_string();
    if (IsAsciiText(bytes) && bytes.size() <= kLongestPlainHeaderText)
        return bytes;
    std::string encoded;
    size_t start = 0;
    while (start < bytes.size())
    {
        // Thirty two-byte characters make 60 bytes: the first cut at 45 falls on a continuation
        // byte and moves back to 44, leaving 16 for the second word. The end stays above start, so
        // the loop advances even on malformed bytes.
        size_t end = std::min(start + kWordBytes, bytes.size());
        // Back to the start of a character: continuation bytes are 10xxxxxx.
        while (end < bytes.size() && end > start + 1 &&
               (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80)
            --end;
        // Each word on a line of its own: a header line may not be longer than 998 bytes.
        if (!encoded.empty())
            encoded += "\r\n ";
        encoded += "=?UTF-8?B?" + Base64Text(bytes.substr(start, end - start)) + "?=";
        start = end;
    }
    return encoded;
}

wxString RandomMailToken()
{
    std::random_device source;
    // Zero padding keeps each half at eight digits even for a small draw.
    return wxString::Format("%08x%08x", source(), source());
}

std::string MailDateText(const wxDateTime& time)
{
    // Fixed names, because strftime would take them from the locale.
    static constexpr std::array<const char*, 7> kDays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::time_t ticks = time.GetTicks();
    std::tm local{};
    localtime_r(&ticks, &local);
    // tm_gmtoff is in seconds east of UTC. An offset of -12600 gives -210 minutes, and the sign is
    // split off before dividing, so the text reads -0330 rather than carrying a minus in both
    // halves.
    const long offsetMinutes = local.tm_gmtoff / 60;
    const long absolute = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    char text[64];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d %c%02ld%02ld", kDays[local.tm_wday],
                  local.tm_mday, kMonths[local.tm_mon], local.tm_year + 1900, local.tm_hour, local.tm_min,
                  local.tm_sec, offsetMinutes < 0 ? '-' : '+', absolute / 60, absolute % 60);
    return text;
}

} // namespace panlark
