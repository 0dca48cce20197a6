/*
 * Turns plain text into forms that can stand in HTML pages and URLs, and fills page templates.
 * EscapeHtmlLines builds on EscapeHtml, and FileUrl on PercentEncode. FillPlaceholders copies its
 * values unescaped, so text meant for a page must be escaped by the caller beforehand.
 */
#include "core/files/HtmlText.h"

#include <wx/filename.h>

#include <algorithm>
#include <cstring>

namespace panlark
{

wxString EscapeHtml(const wxString& text)
{
    wxString escaped;
    escaped.reserve(text.length());
    for (wxUniChar c : text)
    {
        switch (c.GetValue())
        {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&#39;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

wxString EscapeHtmlLines(const wxString& text, const wxString& breakTag)
{
    // Escaping comes first, or the "<" and ">" of the break tag would be escaped too.
    wxString html = EscapeHtml(text);
    // The pair must go before the single characters, or one CR LF would become two breaks.
    html.Replace("\r\n", breakTag);
    html.Replace("\n", breakTag);
    html.Replace("\r", breakTag);
    return html;
}

wxString FillPlaceholders(const wxString& templateText, const std::vector<PlaceholderFill>& fills)
{
    const std::wstring text = templateText.ToStdWstring();
    wxString filled;
    size_t from = 0;
    while (from < text.size())
    {
        // Names are tried only where an "@" stands, so a placeholder has to begin with one.
        const size_t at = text.find(L'@', from);
        if (at == std::wstring::npos)
        {
            filled += text.substr(from);
            break;
        }
        filled += text.substr(from, at - from);
        // With both "@A" and "@AB" in the list, "@AB" has to come first, or "@A" takes its place
        // and leaves the "B" behind.
        const auto fill =
            std::find_if(fills.begin(), fills.end(),
                         [&](const PlaceholderFill& candidate)
                         { return text.compare(at, candidate.first.size(), candidate.first) == 0; });
        if (fill == fills.end())
        {
            // An "@" that starts no known name is ordinary text; stepping one character past it
            // keeps the loop moving.
            filled += L'@';
            from = at + 1;
        }
        else
        {
            filled += fill->second;
            from = at + fill->first.size();
        }
    }
    return filled;
}

wxString PercentEncode(const wxString& text, const char* keep)
{
    static const char hex[] = "0123456789ABCDEF";
    const std::string bytes = text.utf8_string();
    std::string encoded;
    encoded.reserve(bytes.size());
    for (const char c : bytes)
    {
        // Plain char may be signed; without the cast, bytes from 0x80 up could give a negative
        // index into the digits.
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= '0' && byte <= '9') || std::strchr("-._~", c) ||
                           (byte != 0 && std::strchr(keep, c));
        if (plain)
            encoded += c;
        else
        {
            // An "é" is the two bytes C3 A9 in UTF-8 and becomes "%C3%A9".
            encoded += '%';
            encoded += hex[byte >> 4];
            encoded += hex[byte & 0x0F];
        }
    }
    return wxString::FromUTF8(encoded);
}

wxString FileUrl(const wxString& path)
{
    wxFileName name(path);
    name.MakeAbsolute();
    wxString absolute = name.GetFullPath();
    if (wxFileName::GetPathSeparator() != '/')
        absolute.Replace(wxString(wxFileName::GetPathSeparator()), "/");
    if (!absolute.StartsWith("/"))
        absolute.Prepend("/");
    return "file://" + PercentEncode(absolute, "/");
}

} // namespace panlark
