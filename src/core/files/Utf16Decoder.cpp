/*
 * Decodes UTF-16 one code unit at a time, so a text may be cut anywhere, even inside a unit or a
 * surrogate pair. What a cut leaves behind waits in m_odd and m_high for the next Append, which
 * therefore has to get the pieces in order. The call with last set turns leftovers into U+FFFD and
 * empties both.
 */
#include "core/files/Utf16Decoder.h"

namespace panlark
{

namespace
{

constexpr char32_t kReplacement = 0xFFFD;

} // namespace

// Each branch spreads the bits over a lead byte and continuation bytes of six bits: U+20AC takes
// the third and becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t code)
{
    if (code < 0x80)
        out += static_cast<char>(code);
    else if (code < 0x800)
    {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    else if (code < 0x10000)
    {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

void CUtf16Decoder::Append(std::string_view bytes, bool last, std::string& out)
{
    // A unit that the last piece left half read is completed first.
    if (!m_odd.empty() && !bytes.empty())
    {
        m_odd += bytes.front();
        bytes.remove_prefix(1);
        // m_odd has to be empty before the recursive call, which would otherwise enter this branch
        // again. Passing false keeps a high surrogate completed here waiting for the rest of
        // bytes.
        const std::string pair = std::move(m_odd);
        m_odd.clear();
        Append(pair, false, out);
    }
    size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2)
    {
        const auto low = static_cast<unsigned char>(bytes[m_littleEndian ? i : i + 1]);
        const auto high = static_cast<unsigned char>(bytes[m_littleEndian ? i + 1 : i]);
        const char32_t unit = (char32_t(high) << 8) | low;
        if (m_high != 0)
        {
            const char32_t first = m_high;
            m_high = 0;
            if (unit >= 0xDC00 && unit <= 0xDFFF)
            {
                // D83D then DE00 gives 0x10000 + 0xF400 + 0x200, which is U+1F600.
                AppendUtf8(out, 0x10000 + ((first - 0xD800) << 10) + (unit - 0xDC00));
                continue;
            }
            // The lone high surrogate is replaced, and the current unit is still decoded below:
            // D83D 0041 gives U+FFFD and A.
            AppendUtf8(out, kReplacement);
        }
        if (unit >= 0xD800 && unit <= 0xDBFF)
            m_high = unit;
        else if (unit >= 0xDC00 && unit <= 0xDFFF)
            AppendUtf8(out, kReplacement);
        else
            AppendUtf8(out, unit);
    }
    if (i < bytes.size())
        m_odd.assign(bytes.substr(i));
    if (last && (m_high != 0 || !m_odd.empty()))
    {
        AppendUtf8(out, kReplacement);
        m_high = 0;
        m_odd.clear();
    }
}

std::string Utf16ToUtf8(std::string_view bytes, bool littleEndian)
{
    std::string out;
    out.reserve(bytes.size());
    CUtf16Decoder(littleEndian).Append(bytes, true, out);
    return out;
}

} // namespace panlark
