#include "core/files/EndMarks.h"

#include <algorithm>
#include <cstring>

namespace panlark
{

namespace
{

// How much of what follows a mark is judged: a few lines of text.
constexpr std::size_t kJudged = 256;
// Printer codes longer than this are no printer's set-up.
constexpr std::size_t kLongestCodes = 4096;

bool IsBlank(unsigned char byte)
{
    return byte == ' ' || byte == '\t' || byte == '\r' || byte == '\n' || byte == '\f';
}

// Bytes that text does not hold: the control characters but for blanks and line ends.
bool IsControl(unsigned char byte)
{
    return (byte < 0x20 && !IsBlank(byte)) || byte == 0x7F;
}

// Printer codes that DOS programs left after a mark: escape sequences and other control bytes,
// each within a few characters of the next (the parameters of an escape sequence, "ESC(s3B", a
// line end). How many bytes of the text's start they take, up to the last control byte among them;
// what follows them is the text to judge.
size_t PrinterCodesLength(std::string_view text)
{
    // The most characters between two codes: the longest parameters of a printer's sequences.
    constexpr size_t kLongestGap = 8;
    size_t codesEnd = 0;
    size_t gap = 0;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (IsControl(byte))
        {
            codesEnd = i + 1;
            gap = 0;
        }
        // Parameters are ASCII; a longer run of characters, or one beyond ASCII, is text again.
        else if (byte >= 0x80 || ++gap > kLongestGap)
            break;
    }
    return codesEnd;
}

} // namespace

void CEndMarks::Feed(std::string_view bytes, const TextHandler& onText)
{
    size_t i = 0;
    const size_t size = bytes.size();
    while (!m_stopped && i < size)
    {
        if (!m_judging)
        {
            const char* from = bytes.data() + i;
            const auto* ctrlZ = static_cast<const char*>(std::memchr(from, 0x1A, size - i));
            const char* mark = ctrlZ;
            if (m_zeroIsMark)
            {
                const auto* zero =
                    static_cast<const char*>(std::memchr(from, 0, (ctrlZ ? ctrlZ : from + size - i) - from));
                mark = zero ? zero : ctrlZ;
            }
            if (!mark)
            {
                onText(bytes.substr(i));
                break;
            }
            const size_t at = static_cast<size_t>(mark - bytes.data());
            if (at > i)
                onText(bytes.substr(i, at - i));
            m_judging = true;
            m_markAt = m_fed + at;
            m_after.clear();
            m_textStart = std::string::npos;
            i = at + 1;
            continue;
        }
        const auto byte = static_cast<unsigned char>(bytes[i]);
        const bool textBegun = m_textStart != std::string::npos;
        if (IsMark(byte))
        {
            // Another part begins: what came before it is judged first.
            if (textBegun && !Judge(onText))
                break;
            if (!textBegun)
                ++i;
            continue;
        }
        // Blanks and padding after a mark are skipped to the text.
        if (!textBegun && (IsBlank(byte) || byte == 0))
        {
            if (byte != 0)
                m_after += static_cast<char>(byte);
            ++i;
            continue;
        }
        if (!textBegun)
        {
            m_textStart = m_after.size();
            m_codes = 0;
        }
        m_after += static_cast<char>(byte);
        ++i;
        // A few lines of text after the printer codes are judged; codes that run on without end
        // are no text.
        if (m_after.size() - m_textStart >= m_codes + kJudged)
        {
            const size_t codes = PrinterCodesLength(std::string_view(m_after).substr(m_textStart));
            if (codes > m_codes && codes < kLongestCodes)
                m_codes = codes;
            else
                Judge(onText);
        }
    }
    m_fed += size;
}

void CEndMarks::Finish(const TextHandler& onText)
{
    if (m_judging && !m_stopped)
        Judge(onText);
}

bool CEndMarks::Judge(const TextHandler& onText)
{
    m_judging = false;
    // Blanks alone after the last mark: the text ended there.
    if (m_textStart == std::string::npos)
    {
        m_endsAtMark = true;
        m_stopAt = m_markAt;
        m_after.clear();
        return true;
    }
    // What follows printer codes is judged; codes with nothing after them are no text.
    const std::string_view after = std::string_view(m_after).substr(m_textStart);
    const size_t codes = PrinterCodesLength(after);
    const std::string_view text = after.substr(codes);
    const auto controls = std::count_if(text.begin(), text.end(),
                                        [](char c) { return IsControl(static_cast<unsigned char>(c)); });
    if (static_cast<size_t>(controls) * 16 > text.size() || (codes > 0 && text.empty()) ||
        codes >= kLongestCodes)
    {
        m_stopped = true;
        m_endsAtMark = true;
        m_stopAt = m_markAt;
        m_after.clear();
        return false;
    }
    onText(m_after);
    m_after.clear();
    return true;
}

} // namespace panlark
