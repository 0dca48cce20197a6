/*
 * Reads, walks and writes XML documents over a pugixml tree, and turns them into file bytes and
 * back. SetDoc and SetDocUtf8 both end in Load, which parses and resolves the references; the
 * Find, Into, OutOf and Add methods then move three shared node handles, and the getters read what
 * those handles rest on. GetDoc writes the tree by hand to keep the exact layout, and
 * WriteMarkupFile encodes such a text for a file. A null handle is a normal state: pugixml gives
 * empty names and values for it.
 */
#include "core/xml/Markup.h"

#include "core/files/FileUtils.h"
#include "core/files/TextFiles.h"
#include "core/prompt/UserPrompt.h"
#include "core/xml/XmlText.h"

#include <wx/strconv.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <map>

namespace
{

// Whitespace-only text is kept when it is an element's only content (a text of blanks is still
// a text), and line ends are not normalised, so that texts come back as they were written. The
// references are resolved once the document is read (ResolveXmlReferences), not by the parser.
constexpr unsigned kParseOptions = pugi::parse_cdata | pugi::parse_ws_pcdata_single;

wxString FromUtf8(const char* text)
{
    return panlark::XmlBytesText(text);
}

std::string ToUtf8(const wxString& text)
{
    return text.utf8_string();
}

bool HasChildElement(const pugi::xml_node& node)
{
    for (const pugi::xml_node& child : node.children())
        if (child.type() == pugi::node_element)
            return true;
    return false;
}

// The element's text as its text children hold it: the one child's bytes where they lie, or the
// children's joined into `joined`; empty for an element with child elements.
std::string_view ElementBytes(const pugi::xml_node& node, std::string& joined)
{
    // The view points into the tree or into `joined`, so it holds only while the document is
    // unchanged and the caller's string lives.
    std::string_view text;
    int texts = 0;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
    {
        const pugi::xml_node_type type = child.type();
        if (type == pugi::node_element)
            return {};
        if (type != pugi::node_pcdata && type != pugi::node_cdata)
            continue;
        // Text and CDATA side by side are separate nodes. For "a<![CDATA[b]]>c" the "a" is only
        // viewed at first; the second node copies it into `joined`, then "b" and "c" are appended,
        // which gives "abc".
        if (++texts == 2)
            joined.assign(text);
        if (texts == 1)
            text = child.value();
        else
            joined += child.value();
    }
    return texts > 1 ? std::string_view(joined) : text;
}

wxString ElementData(const pugi::xml_node& node)
{
    std::string joined;
    const std::string_view text = ElementBytes(node, joined);
    // Most texts are ASCII, which goes across byte for character.
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    {
        wchar_t small[256];
        std::wstring large;
        wchar_t* wide = small;
        // Up to 256 characters are widened on the stack; only a longer text needs the heap buffer.
        if (text.size() > std::size(small))
        {
            large.resize(text.size());
            wide = large.data();
        }
        std::copy(text.begin(), text.end(), wide);
        return wxString(wide, text.size());
    }
    return panlark::XmlBytesText(text);
}

pugi::xml_node FindFrom(pugi::xml_node node, std::string_view name)
{
    // The node passed in is itself a candidate, so a caller that must move on passes the next
    // sibling.
    for (; node; node = node.next_sibling())
        if (node.type() == pugi::node_element && (name.empty() || name == node.name()))
            return node;
    return pugi::xml_node();
}

void SetValue(pugi::xml_node& element, const wxString& value)
{
    if (!value.empty())
        element.append_child(pugi::node_pcdata).set_value(ToUtf8(value).c_str());
}

void AppendEscaped(std::string& out, const char* text)
{
    // Going byte by byte does not harm UTF-8: the bytes of a multi-byte character are all 0x80 or
    // above and never equal one of these three.
    for (; *text; ++text)
    {
        switch (*text)
        {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += *text;
        }
    }
}

void WriteElement(std::string& out, const pugi::xml_node& element)
{
    // The element's own text is gathered first and written ahead of its children, so "a<B/>c" is
    // written as "ac", a line end and then B.
    std::string text;
    for (const pugi::xml_node& child : element.children())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            text += child.value();
    const bool hasChildren = HasChildElement(element);

    out += '<';
    out += element.name();
    if (text.empty() && !hasChildren)
    {
        out += "/>\r\n";
        return;
    }
    out += '>';
    AppendEscaped(out, text.c_str());
    if (hasChildren)
    {
        out += "\r\n";
        for (const pugi::xml_node& child : element.children())
            if (child.type() == pugi::node_element)
                WriteElement(out, child);
    }
    out += "</";
    out += element.name();
    out += ">\r\n";
}

} // namespace

// m_doc is declared before m_parent and so already exists when the parent handle is taken from it.
CMarkup::CMarkup() : m_parent(m_doc)
{
}

bool CMarkup::SetDoc(const wxString& text)
{
    // A text over the limit is loaded as nothing, which empties the document and resets the
    // position instead of leaving the previous document in place.
    return text.length() <= kMaxDocumentLength ? Load(ToUtf8(text)) : Load({});
}

bool CMarkup::SetDocUtf8(std::string_view utf8)
{
    return utf8.size() <= kMaxDocumentLength ? Load(utf8) : Load({});
}

bool CMarkup::Load(std::string_view utf8)
{
    m_replaced = panlark::CReplacedReferences();
    // The three handles point into the old tree, so they are set anew along with it, before
    // anything can fail.
    m_doc.reset();
    m_parent = m_doc;
    m_main = m_child = pugi::xml_node();
    if (!utf8.empty() && m_doc.load_buffer(utf8.data(), utf8.size(), kParseOptions, pugi::encoding_utf8))
    {
        // A document of ASCII without a reference holds nothing to resolve.
        const bool plain = utf8.find('&') == std::string_view::npos &&
                           std::all_of(utf8.begin(), utf8.end(),
                                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        if (!plain)
            m_replaced = panlark::ResolveXmlReferences(m_doc);
        return true;
    }
    // pugixml keeps the nodes it parsed before an error; this drops them, so a failed load leaves
    // an empty document.
    m_doc.reset();
    return false;
}

wxString CMarkup::GetDoc() const
{
    std::string out;
    for (const pugi::xml_node& child : m_doc.children())
        if (child.type() == pugi::node_element)
            WriteElement(out, child);
    return FromUtf8(out.c_str());
}

void CMarkup::AddElem(std::string_view name, const wxString& value)
{
    const std::string tag(name);
    // The insertion is directly behind the current element, not at the end: with A and C present
    // and A current, adding B gives A, B, C.
    pugi::xml_node element = m_main ? m_parent.insert_child_after(pugi::node_element, m_main)
                                    : m_parent.append_child(pugi::node_element);
    element.set_name(tag.c_str());
    SetValue(element, value);
    m_main = element;
    m_child = pugi::xml_node();
}

bool CMarkup::AddChildElem(std::string_view name, const wxString& value)
{
    if (!m_main)
        return false;
    const std::string tag(name);
    pugi::xml_node element = m_main.append_child(tag.c_str());
    SetValue(element, value);
    // m_main stays where it is, so repeated calls add siblings in the order of the calls.
    m_child = element;
    return true;
}

bool CMarkup::FindElem(std::string_view name)
{
    // Starting behind the current element lets a loop repeat the same call: among A, B, A, two
    // searches for A stop at the first and the third element, and one more returns false with the
    // position still on the third.
    const pugi::xml_node found = FindFrom(m_main ? m_main.next_sibling() : m_parent.first_child(), name);
    if (!found)
        return false;
    m_main = found;
    m_child = pugi::xml_node();
    return true;
}

bool CMarkup::FindChildElem(std::string_view name)
{
    if (!m_main)
        return false;
    const pugi::xml_node found = FindFrom(m_child ? m_child.next_sibling() : m_main.first_child(), name);
    if (!found)
        return false;
    m_child = found;
    return true;
}

bool CMarkup::IntoElem()
{
    if (!m_main)
        return false;
    m_parent = m_main;
    // After a FindChildElem the child found is now current, and the next FindElem starts behind
    // it. Without one, m_main becomes null and FindElem starts at the parent's first child.
    m_main = m_child;
    m_child = pugi::xml_node();
    return true;
}

bool CMarkup::OutOfElem()
{
    if (m_parent == m_doc)
        return false;
    // Each handle is handed on before it is overwritten, so this order matters. The element just
    // left becomes the child position, from which FindChildElem goes on.
    m_child = m_main;
    m_main = m_parent;
    m_parent = m_parent.parent();
    return true;
}

wxString CMarkup::GetTagName() const
{
    return FromUtf8(m_main.name());
}

wxString CMarkup::GetData() const
{
    return ElementData(m_main);
}

wxString CMarkup::GetChildData() const
{
    return ElementData(m_child);
}

std::string CMarkup::GetDataUtf8() const
{
    std::string joined;
    // The bytes are copied while `joined` still lives, since the view may point into it.
    return std::string(m_main ? ElementBytes(m_main, joined) : std::string_view());
}

std::size_t CMarkup::GetDataSize() const
{
    std::size_t size = 0;
    // An element with child elements measures 0, in step with the empty text ElementBytes gives
    // for it.
    if (m_main && !HasChildElement(m_main))
        for (const pugi::xml_node& child : m_main.children())
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
                size += std::strlen(child.value());
    return size;
}

wxString CMarkup::GetAttrib(std::string_view name) const
{
    // pugixml needs a null-terminated name, which a string_view does not promise.
    const std::string key(name);
    return FromUtf8(m_main.attribute(key.c_str()).value());
}

namespace panlark
{

std::string MarkupFileBytes(const wxString& document)
{
    // The characters of bytes 0x80 to 0x9F, the only ones where Windows-1252 and Unicode part.
    static const std::map<wxUniChar::value_type, char> kHighBytes = []
    {
        std::map<wxUniChar::value_type, char> bytes;
        wxCSConv windows1252(wxFONTENCODING_CP1252);
        for (int byte = 0x80; byte <= 0x9F; ++byte)
        {
            // Each byte is decoded alone to learn its character; a byte that does not give exactly
            // one gets no entry.
            const char in = static_cast<char>(byte);
            const wxString decoded(&in, windows1252, 1);
            if (decoded.length() == 1)
                bytes.emplace(decoded[0].GetValue(), in);
        }
        return bytes;
    }();

    std::string bytes;
    bytes.reserve(document.length());
    for (const wxUniChar c : document)
    {
        const wxUniChar::value_type code = c.GetValue();
        // These characters have the same number in both sets, so U+00E9 goes out as the byte 0xE9.
        // U+0080 to U+009F are left to the table, because their bytes can stand for other
        // characters there.
        if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
        {
            bytes += static_cast<char>(code);
            continue;
        }
        // The euro sign, U+20AC, is in the table and becomes the byte 0x80; U+2153 is not and
        // becomes "&#8531;".
        const auto high = kHighBytes.find(code);
        if (high != kHighBytes.end())
            bytes += high->second;
        else
            bytes += "&#" + std::to_string(code) + ";";
    }
    return bytes;
}

bool WriteMarkupFile(const wxString& document, const wxString& path, const wxString& failureText)
{
    return WriteFileBytes(MarkupFileBytes(document), path, failureText);
}

bool ReadMarkupFile(const wxString& path, wxString& text, bool* cut, std::size_t maxBytes,
                    CUnreadTail* unread)
{
    std::string bytes;
    bool over = false;
    wxString error;
    // Without `cut` the caller could not learn that the text was shortened, so reaching past the
    // cap counts as an error here.
    if (ReadFileBytesUpTo(path, maxBytes, bytes, over, error) && over && !cut)
        error = DocumentTooLargeText(maxBytes);
    if (!error.empty())
    {
        CUserPrompt::Get().Error(path + ": " + error, "Open");
        // Neither `text` nor `cut` has been written at this point; both keep the caller's values.
        return false;
    }
    if (cut)
        *cut = over;
    text = DecodeTextFileBytes(bytes, unread);
    return true;
}

} // namespace panlark
