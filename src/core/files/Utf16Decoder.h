#pragma once

#include <string>
#include <string_view>

namespace panlark
{

// Turns UTF-16 bytes of either byte order into UTF-8, fed in any number of pieces. A code unit
// that is half of a pair without its other half (a lone surrogate), and an odd byte at the end,
// each become U+FFFD: one bad unit costs one character, never the text around it.
class CUtf16Decoder
{
public:
    explicit CUtf16Decoder(bool littleEndian) : m_littleEndian(littleEndian) {}

    // Appends the UTF-8 of the bytes to out; last says that no bytes follow them.
    void Append(std::string_view bytes, bool last, std::string& out);

private:
    bool m_littleEndian;
    // A byte that waits for the other byte of its unit, and a high surrogate for its low one.
    std::string m_odd;
    char32_t m_high = 0;
};

// Appends the UTF-8 of one character (a code point below U+110000 that is no surrogate).
void AppendUtf8(std::string& out, char32_t code);

// The UTF-8 of a whole text of UTF-16 bytes (without its byte-order mark), as CUtf16Decoder reads it.
std::string Utf16ToUtf8(std::string_view bytes, bool littleEndian);

} // namespace panlark
