#include "core/exchange/TextFileLines.h"

#include "core/files/TextFiles.h"

#include <algorithm>

namespace panlark
{

namespace
{

constexpr size_t kReadSize = 1 << 20;

// What bytes 0x80 to 0xFF stand for in code page 437.
constexpr wchar_t kCp437High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// Bytes that recipe text in code page 437 is made of: its accented letters, the fractions, the
// degree sign and the like. Box-drawing characters do not count.
bool LikelyInCp437(unsigned char byte)
{
    return (byte >= 0x80 && byte <= 0x9A) || (byte >= 0xA0 && byte <= 0xA5) || byte == 0xAB || byte == 0xAC ||
           byte == 0xE1 || byte == 0xE6 || byte == 0xF1 || byte == 0xF8 || byte == 0xFA || byte == 0xFD;
}

// ... and in Windows-1252: its accented letters, curly quotes and dashes, fractions and degrees.
bool LikelyInWindows1252(unsigned char byte)
{
    return (byte >= 0xC0 && byte != 0xD7 && byte != 0xF7) || (byte >= 0x91 && byte <= 0x97) || byte == 0x80 ||
           byte == 0x85 || byte == 0xA0 || byte == 0xB0 || byte == 0xB5 || byte == 0xB7 ||
           (byte >= 0xBC && byte <= 0xBE);
}

bool IsAscii(std::string_view bytes)
{
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

void CEncodingGuess::Feed(std::string_view bytes)
{
    if (m_first && !bytes.empty())
    {
        m_first = false;
        m_bom = bytes.substr(0, 3) == "\xEF\xBB\xBF";
    }
    for (char c : bytes)
    {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80)
        {
            m_validUtf8 = m_validUtf8 && m_pendingContinuations == 0;
            continue;
        }
        m_cp437Score += LikelyInCp437(byte) ? 1 : 0;
        m_windows1252Score += LikelyInWindows1252(byte) ? 1 : 0;
        if (!m_validUtf8)
            continue;
        if (m_pendingContinuations > 0)
        {
            m_validUtf8 = (byte & 0xC0) == 0x80;
            --m_pendingContinuations;
            continue;
        }
        m_multiByte = true;
        if (byte >= 0xC2 && byte <= 0xDF)
            m_pendingContinuations = 1;
        else if (byte >= 0xE0 && byte <= 0xEF)
            m_pendingContinuations = 2;
        else if (byte >= 0xF0 && byte <= 0xF4)
            m_pendingContinuations = 3;
        else
            m_validUtf8 = false;
    }
}

TextEncoding CEncodingGuess::Result() const
{
    if (m_bom || (m_validUtf8 && m_pendingContinuations == 0 && m_multiByte))
        return TextEncoding::Utf8;
    return m_cp437Score > m_windows1252Score ? TextEncoding::Cp437 : TextEncoding::Windows1252;
}

wxString DecodeLine(std::string_view bytes, TextEncoding encoding)
{
    if (IsAscii(bytes))
    {
        // Widened as they stand: most lines of the old files are plain ASCII.
        const std::wstring wide(bytes.begin(), bytes.end());
        return wxString(wide.data(), wide.size());
    }
    switch (encoding)
    {
    case TextEncoding::Utf8:
    {
        wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
        // A line the guess got wrong still reads, as the code page the program has always used.
        return text.empty() ? DecodeWindows1252(bytes) : text;
    }
    case TextEncoding::Cp437:
    {
        std::wstring text;
        text.reserve(bytes.size());
        for (char c : bytes)
        {
            const auto byte = static_cast<unsigned char>(c);
            text += byte < 0x80 ? static_cast<wchar_t>(byte) : kCp437High[byte - 0x80];
        }
        return wxString(text);
    }
    case TextEncoding::Windows1252:
        break;
    }
    return DecodeWindows1252(bytes);
}

CTextFileLines::CTextFileLines() : m_file(nullptr, &std::fclose)
{
}

CTextFileLines::~CTextFileLines() = default;

bool CTextFileLines::Open(const wxString& path)
{
    m_file.reset(std::fopen(path.fn_str(), "rb"));
    m_buffer.clear();
    m_start = 0;
    m_position = 0;
    m_length = 0;
    m_ended = false;
    m_firstLine = true;
    if (!m_file)
        return false;

    // One pass for the character set and the length, then back to the start.
    CEncodingGuess guess;
    std::string piece(kReadSize, '\0');
    size_t got = 0;
    while ((got = std::fread(piece.data(), 1, piece.size(), m_file.get())) > 0)
    {
        guess.Feed(std::string_view(piece.data(), got));
        m_length += got;
    }
    if (std::ferror(m_file.get()) || std::fseek(m_file.get(), 0, SEEK_SET) != 0)
    {
        m_file.reset();
        return false;
    }
    m_encoding = guess.Result();
    return true;
}

bool CTextFileLines::Fill()
{
    if (!m_file || m_ended)
        return false;
    m_buffer.erase(0, m_start);
    m_start = 0;
    const size_t kept = m_buffer.size();
    m_buffer.resize(kept + kReadSize);
    const size_t got = std::fread(m_buffer.data() + kept, 1, kReadSize, m_file.get());
    m_buffer.resize(kept + got);
    return got > 0;
}

bool CTextFileLines::Next(wxString& line)
{
    if (m_ended)
        return false;
    size_t end = m_buffer.find('\n', m_start);
    while (end == std::string::npos)
    {
        const size_t searchedUpTo = m_buffer.size() - m_start;
        if (!Fill())
            break;
        end = m_buffer.find('\n', m_start + searchedUpTo);
    }
    const bool lastLine = end == std::string::npos;
    if (lastLine && m_start >= m_buffer.size())
    {
        m_ended = true;
        return false;
    }
    const size_t stop = lastLine ? m_buffer.size() : end;
    std::string_view bytes(m_buffer.data() + m_start, stop - m_start);
    m_position += bytes.size() + (lastLine ? 0 : 1);
    m_start = lastLine ? m_buffer.size() : end + 1;

    if (m_firstLine && m_encoding == TextEncoding::Utf8 && bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    m_firstLine = false;
    const size_t endMark = bytes.find('\x1A');
    if (endMark != std::string_view::npos)
    {
        bytes = bytes.substr(0, endMark);
        m_ended = true;
        m_position = m_length;
    }
    if (!bytes.empty() && bytes.back() == '\r')
        bytes.remove_suffix(1);
    line = DecodeLine(bytes, m_encoding);
    if (lastLine)
        m_ended = true;
    return true;
}

int CTextFileLines::Percent() const
{
    return m_length == 0 ? 0 : static_cast<int>(m_position * 100 / m_length);
}

} // namespace panlark
