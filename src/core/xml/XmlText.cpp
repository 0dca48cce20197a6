#include "core/xml/XmlText.h"

#include "core/files/Utf16Decoder.h"
#include "core/prompt/MessageValue.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace panlark
{

namespace
{

constexpr char32_t kReplacement = 0xFFFD;
// Past the last character: a reference's number is counted no further, so that no number of
// digits wraps it round to a character.
constexpr char32_t kPastLast = 0x110000;
// The longest reference a report quotes as the file wrote it.
constexpr std::size_t kQuotedReference = 24;

bool IsHighHalf(char32_t code)
{
    return code >= 0xD800 && code <= 0xDBFF;
}

bool IsLowHalf(char32_t code)
{
    return code >= 0xDC00 && code <= 0xDFFF;
}

// Whether a reference may name the character in an XML document: TAB, LF, CR and the characters
// from the blank on, but no half of a surrogate pair and neither U+FFFE nor U+FFFF. The control
// characters a reference could smuggle past the parser would cut or garble a field further on.
bool IsDocumentCharacter(char32_t code)
{
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
           (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code < kPastLast);
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The reference that begins at the "&" at `at`: its length and the character it names (a number
// past the last character as kPastLast). 0 when no reference begins there.
std::size_t ReadReference(std::string_view text, std::size_t at, char32_t& code)
{
    static constexpr std::pair<std::string_view, char> kNamed[] = {
        {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&apos;", '\''}, {"&quot;", '"'}};
    const std::string_view rest = text.substr(at);
    if (rest.size() < 3)
        return 0;
    if (rest[1] != '#')
    {
        for (const auto& [name, character] : kNamed)
            if (rest.starts_with(name))
            {
                code = static_cast<unsigned char>(character);
                return name.size();
            }
        return 0;
    }
    const bool hex = rest[2] == 'x';
    const unsigned base = hex ? 16 : 10;
    std::size_t end = hex ? 3 : 2;
    const std::size_t digitsFrom = end;
    std::uint32_t value = 0;
    for (; end < rest.size(); ++end)
    {
        const int digit = HexDigit(rest[end]);
        if (digit < 0 || static_cast<unsigned>(digit) >= base)
            break;
        if (value < kPastLast)
            value = value * base + static_cast<unsigned>(digit);
    }
    if (end == digitsFrom || end >= rest.size() || rest[end] != ';')
        return 0;
    code = value < kPastLast ? value : kPastLast;
    return end + 1;
}

// The UTF-8 character at `at`: its length, 0 for bytes that are no character. An encoded half
// of a surrogate pair (the form a careless encoder writes) counts as three bytes of no character.
std::size_t Utf8Length(std::string_view text, std::size_t at, bool& encodedHalf)
{
    encodedHalf = false;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    }
    if (length == 0 || at + length > text.size())
        return 0;
    if (lead == 0xED && byte(1) >= 0xA0 && byte(1) <= 0xBF && (byte(2) & 0xC0) == 0x80)
    {
        encodedHalf = true;
        return 0;
    }
    if (byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
    return length;
}

// The text's characters as valid UTF-8, its references resolved when `resolve` is set.
std::string ValidUtf8(std::string_view text, bool resolve, CReplacedReferences* replaced)
{
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    // Without references to resolve, the ASCII before the first other byte goes across at once,
    // looked at eight bytes at a time.
    if (!resolve)
    {
        std::uint64_t word = 0;
        while (at + sizeof word <= text.size() &&
               (std::memcpy(&word, text.data() + at, sizeof word), (word & 0x8080808080808080ULL) == 0))
            at += sizeof word;
        out.append(text, 0, at);
    }
    while (at < text.size())
    {
        // Plain ASCII goes across in runs.
        std::size_t run = at;
        while (run < text.size() && static_cast<unsigned char>(text[run]) < 0x80 &&
               !(resolve && text[run] == '&'))
            ++run;
        out.append(text, at, run - at);
        at = run;
        if (at >= text.size())
            break;

        if (text[at] == '&')
        {
            char32_t code = 0;
            const std::size_t length = ReadReference(text, at, code);
            if (length == 0)
            {
                out += '&';
                ++at;
                continue;
            }
            std::size_t used = length;
            if (IsHighHalf(code))
            {
                char32_t low = 0;
                const std::size_t next = at + length < text.size() && text[at + length] == '&'
                                             ? ReadReference(text, at + length, low)
                                             : 0;
                if (next > 0 && IsLowHalf(low))
                {
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    used += next;
                }
            }
            if (!IsDocumentCharacter(code))
            {
                if (replaced)
                {
                    if (replaced->count++ == 0)
                        replaced->first = std::string(text.substr(at, std::min(length, kQuotedReference)));
                }
                code = kReplacement;
            }
            AppendUtf8(out, code);
            at += used;
            continue;
        }

        bool encodedHalf = false;
        const std::size_t length = Utf8Length(text, at, encodedHalf);
        if (length > 0)
        {
            out.append(text, at, length);
            at += length;
            continue;
        }
        AppendUtf8(out, kReplacement);
        at += encodedHalf ? 3 : 1;
    }
    return out;
}

} // namespace

wxString ResolvedXmlText(std::string_view raw, CReplacedReferences* replaced)
{
    return wxString::FromUTF8Unchecked(ValidUtf8(raw, true, replaced));
}

CReplacedReferences ResolveXmlReferences(pugi::xml_node document)
{
    CReplacedReferences replaced;
    // Only what holds a reference or a byte beyond ASCII is written again.
    const auto resolve = [&replaced](const char* value, auto set)
    {
        const std::string_view text(value);
        const bool plain =
            std::all_of(text.begin(), text.end(),
                        [](char c) { return c != '&' && static_cast<unsigned char>(c) < 0x80; });
        if (!plain)
            set(ValidUtf8(text, true, &replaced).c_str());
    };
    // Iterative: a hostile document nests as deep as the parser lets it.
    pugi::xml_node node = document.first_child();
    while (node)
    {
        if (node.type() == pugi::node_pcdata)
            resolve(node.value(), [&node](const char* text) { node.set_value(text); });
        for (pugi::xml_attribute attribute : node.attributes())
            resolve(attribute.value(), [&attribute](const char* text) { attribute.set_value(text); });
        if (node.first_child())
        {
            node = node.first_child();
            continue;
        }
        while (node && !node.next_sibling() && node != document)
            node = node.parent();
        if (!node || node == document)
            break;
        node = node.next_sibling();
    }
    return replaced;
}

wxString XmlBytesText(std::string_view utf8)
{
    return wxString::FromUTF8Unchecked(ValidUtf8(utf8, false, nullptr));
}

std::string ValidXmlBytes(std::string_view utf8)
{
    return ValidUtf8(utf8, false, nullptr);
}

wxString ReplacedReferencesText(const wxString& name, const CReplacedReferences& replaced)
{
    const wxString first = wxString::FromUTF8(replaced.first);
    if (replaced.count == 1)
        return wxString::Format(L"%s: the character reference %s names no character; it was read as \uFFFD.",
                                MessageValue(name), first);
    return wxString::Format(L"%s: %d character references name no character (the first: %s); each was read "
                            L"as \uFFFD.",
                            MessageValue(name), replaced.count, first);
}

} // namespace panlark
