/*
 * Escapes text for HTML in a single pass over the source, so the "&" of a reference just written
 * is not escaped again: "<&" becomes "&lt;&amp;".
 */
#include "data/files/HtmlText.h"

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
            // HTML 4 defines no "&apos;", so the numeric form is the portable one.
            escaped += "&#39;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

} // namespace panlark
