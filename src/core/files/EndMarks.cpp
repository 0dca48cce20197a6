#include "core/files/EndMarks.h"

#include <algorithm>
#include <cstring>

namespace panlark
{

namespace
{

// How much of what follows a mark is judged: a few lines of text.
constexpr std::size_t kJudged = 256;

bool IsBlank(unsigned char byte)
{
    return byte == ' ' || byte == '\t' || byte == '\r' || byte == '\n' || byte == '\f';
}

// Bytes that text does not hold: the control characters but for blanks and line ends.
bool IsControl(unsigned char byte)
{
    return (byte < 0x20 && !IsBlank(byte)) || byte == 0x7F;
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
            m_textStart = m_after.size();
        m_after += static_cast<char>(byte);
        ++i;
        if (m_after.size() - m_textStart >= kJudged)
            Judge(onText);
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
    const std::string_view text = std::string_view(m_after).substr(m_textStart);
    const auto controls = std::count_if(text.begin(), text.end(),
                                        [](char c) { return IsControl(static_cast<unsigned char>(c)); });
    if (static_cast<size_t>(controls) * 16 > text.size())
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
