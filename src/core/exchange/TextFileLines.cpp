#include "core/exchange/TextFileLines.h"

#include "core/files/EndMarks.h"
#include "core/files/ReadLimits.h"
#include "core/files/TextFiles.h"
#include "core/files/Utf16Decoder.h"

#include <unicode/uchar.h>
#include <wx/log.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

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

// What bytes 0x80 to 0xFF stand for in code page 850.
constexpr wchar_t kCp850High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C,
    0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580, 0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4, 0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6,
    0x00A7, 0x00F7, 0x00B8, 0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0};

// The character a byte stands for in the code page.
wchar_t CharIn(TextEncoding page, unsigned char byte)
{
    if (byte < 0x80)
        return static_cast<wchar_t>(byte);
    switch (page)
    {
    case TextEncoding::Cp437:
        return kCp437High[byte - 0x80];
    case TextEncoding::Cp850:
        return kCp850High[byte - 0x80];
    default:
        return Windows1252Char(byte);
    }
}

bool IsAsciiDigit(wchar_t c)
{
    return c >= '0' && c <= '9';
}

// Letters of the Latin alphabets, accented ones included.
bool IsLatinLetter(wchar_t c)
{
    if (c < 0x80)
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    return c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7;
}

bool IsUpperLetter(wchar_t c)
{
    return c < 0x80 ? c >= 'A' && c <= 'Z' : u_isupper(static_cast<UChar32>(c));
}

bool IsLowerLetter(wchar_t c)
{
    return c < 0x80 ? c >= 'a' && c <= 'z' : u_islower(static_cast<UChar32>(c));
}

// Box-drawing characters, shades and blocks.
bool IsDrawing(wchar_t c)
{
    return c >= 0x2500 && c <= 0x25A0;
}

// Letters a recipe seldom holds, which count for little.
bool IsRareLetter(wchar_t c)
{
    return c == 0xFF || c == 0x178 || c == 0x131 || c == 0xF0 || c == 0xD0 || c == 0xFE || c == 0xDE ||
           c == 0x192;
}

// A character with what Plausibility asks of it, looked up once per code page and byte.
struct CharInfo
{
    enum : std::uint8_t
    {
        kLatin = 1,
        kDigit = 2,
        kDrawing = 4,
        kUpper = 8,
        kLower = 16,
        kRare = 32
    };
    wchar_t code = 0;
    std::uint8_t flags = 0;
    bool Is(std::uint8_t flag) const { return (flags & flag) != 0; }
};

CharInfo InfoOf(wchar_t c)
{
    CharInfo info;
    info.code = c;
    info.flags = static_cast<std::uint8_t>(
        (IsLatinLetter(c) ? CharInfo::kLatin : 0) | (IsAsciiDigit(c) ? CharInfo::kDigit : 0) |
        (IsDrawing(c) ? CharInfo::kDrawing : 0) | (IsUpperLetter(c) ? CharInfo::kUpper : 0) |
        (IsLowerLetter(c) ? CharInfo::kLower : 0) | (IsRareLetter(c) ? CharInfo::kRare : 0));
    return info;
}

// How likely recipe text is to hold the character between the two around it (line ends and bytes
// outside the file stand as line feeds).
int Plausibility(const CharInfo& before, const CharInfo& c, const CharInfo& after, bool repeated)
{
    // Rules are drawn in box-drawing characters; one alone is no text.
    if (c.Is(CharInfo::kDrawing))
        return before.Is(CharInfo::kDrawing) || after.Is(CharInfo::kDrawing) ? 2 : -1;
    // Any other character drawn as a rule ("ÄÄÄÄ").
    if (repeated)
        return -2;
    const bool letterBefore = before.Is(CharInfo::kLatin);
    const bool letterAfter = after.Is(CharInfo::kLatin);
    const bool digitBefore = before.Is(CharInfo::kDigit);
    switch (c.code)
    {
    case 0xB0: // degrees
        return digitBefore || after.code == 'F' || after.code == 'C' || after.code == 'f' || after.code == 'c'
                   ? 3
               : before.code == ' ' ? 1
                                    : 0;
    case 0xBC: // fractions
    case 0xBD:
    case 0xBE:
        return digitBefore || before.code == ' ' || before.code == '-' || before.code == '\n' ? 3 : 0;
    case 0xA0: // the non-breaking space
        return letterBefore || digitBefore || letterAfter || after.Is(CharInfo::kDigit) ? 1 : 0;
    case 0x2018: // quotes
    case 0x2019:
        return letterBefore && letterAfter ? 3 : letterBefore || letterAfter ? 2 : 0;
    case 0x201C:
    case 0x201D:
    case 0xAB:
    case 0xBB:
        return letterBefore || letterAfter ? 2 : 0;
    case 0x2013: // dashes, the ellipsis and the bullet
    case 0x2014:
    case 0x2026:
    case 0x2022:
        return before.code == ' ' || after.code == ' ' || digitBefore ? 1 : 0;
    case 0xA2: // currency
    case 0xA3:
    case 0xA5:
    case 0x20AC:
        return digitBefore || after.Is(CharInfo::kDigit) ? 2 : 0;
    case 0xA1: // Spanish opening marks
    case 0xBF:
        return letterAfter && !letterBefore ? 2 : 0;
    default:
        break;
    }
    if (c.Is(CharInfo::kLatin))
    {
        const int weight = c.Is(CharInfo::kRare) ? 1 : 3;
        // Inside a word, in the word's case ("CrÈme" is no word), or at a word's start.
        if (letterBefore)
            return c.Is(CharInfo::kUpper) && before.Is(CharInfo::kLower) ? -1 : weight;
        return letterAfter && !digitBefore ? weight : 0;
    }
    // Any other sign inside a word.
    return letterBefore && letterAfter ? -1 : 0;
}

bool IsControlByte(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && byte != '\t') || byte == 0x7F;
}

bool IsControl(wxUniChar c)
{
    const auto code = c.GetValue();
    return (code < 0x20 && code != '\t') || (code >= 0x7F && code <= 0x9F);
}

} // namespace

void CEncodingGuess::Weigh(unsigned char before, unsigned char byte, unsigned char after, Scores& scores)
{
    // What each byte is in each code page, worked out once.
    using PageInfo = std::array<CharInfo, 256>;
    static const std::array<PageInfo, std::size(kPages)> kInfo = []
    {
        std::array<PageInfo, std::size(kPages)> info;
        for (size_t page = 0; page < std::size(kPages); ++page)
            for (size_t code = 0; code < 256; ++code)
                info[page][code] = InfoOf(CharIn(kPages[page], static_cast<unsigned char>(code)));
        return info;
    }();
    const bool repeated = before == byte || after == byte;
    for (size_t page = 0; page < std::size(kPages); ++page)
        scores[page] += Plausibility(kInfo[page][before], kInfo[page][byte], kInfo[page][after], repeated);
}

void CEncodingGuess::Feed(std::string_view bytes)
{
    if (m_first && !bytes.empty())
    {
        m_first = false;
        m_bom = bytes.substr(0, 3) == "\xEF\xBB\xBF";
    }
    for (size_t i = 0; i < bytes.size(); ++i)
    {
        // Runs of plain ASCII change nothing unless a character is left open: skipped eight bytes
        // at a time.
        if (m_pendingContinuations == 0 && !m_isWaiting)
        {
            const size_t from = i;
            std::uint64_t word = 0;
            while (i + sizeof word <= bytes.size() &&
                   (std::memcpy(&word, bytes.data() + i, sizeof word), (word & 0x8080808080808080ULL) == 0))
                i += sizeof word;
            if (i > from)
                m_last = static_cast<unsigned char>(bytes[i - 1]);
            if (i == bytes.size())
                break;
        }
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (m_isWaiting)
        {
            Weigh(m_beforeWaiting, m_waiting, byte, m_scores);
            m_isWaiting = false;
        }
        const unsigned char before = m_last;
        m_last = byte;
        if (byte < 0x80)
        {
            m_validUtf8 = m_validUtf8 && m_pendingContinuations == 0;
            continue;
        }
        m_onlyPunctuation = m_onlyPunctuation && byte >= 0x91 && byte <= 0x97;
        m_beforeWaiting = before;
        m_waiting = byte;
        m_isWaiting = true;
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

TextEncoding CEncodingGuess::PartEncoding(std::string_view bytes, TextEncoding fileEncoding)
{
    // The lead that another code page needs over the file's: a byte or two that read as well in
    // either page lead by less.
    constexpr std::int64_t kPlainLead = 3;
    const auto* const filePage = std::find(std::begin(kPages), std::end(kPages), fileEncoding);
    if (filePage == std::end(kPages))
        return fileEncoding;
    Scores scores = {};
    for (size_t i = 0; i < bytes.size(); ++i)
    {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte < 0x80)
            continue;
        Weigh(i > 0 ? static_cast<unsigned char>(bytes[i - 1]) : '\n', byte,
              i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : '\n', scores);
    }
    const size_t file = static_cast<size_t>(filePage - std::begin(kPages));
    size_t best = file;
    for (size_t page = 0; page < std::size(kPages); ++page)
        if (scores[page] > scores[best])
            best = page;
    return scores[best] - scores[file] >= kPlainLead ? kPages[best] : fileEncoding;
}

TextEncoding CEncodingGuess::Result() const
{
    if (m_bom || (m_validUtf8 && m_pendingContinuations == 0 && m_multiByte))
        return TextEncoding::Utf8;
    if (m_onlyPunctuation)
        return TextEncoding::Windows1252;
    Scores scores;
    std::copy(std::begin(m_scores), std::end(m_scores), std::begin(scores));
    if (m_isWaiting)
        Weigh(m_beforeWaiting, m_waiting, '\n', scores);
    size_t best = 0;
    for (size_t page = 1; page < std::size(kPages); ++page)
        if (scores[page] > scores[best])
            best = page;
    return kPages[best];
}

bool OpensRecipePart(std::string_view line)
{
    if (line.starts_with("MMMMM") || line.starts_with("-----"))
    {
        constexpr std::string_view kMealMaster = "meal-master";
        const auto lower = [](char c)
        { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; };
        return std::search(line.begin(), line.end(), kMealMaster.begin(), kMealMaster.end(),
                           [&lower](char a, char b) { return lower(a) == b; }) != line.end();
    }
    return line.find("Exported from") != std::string_view::npos;
}

wxString DecodeLine(std::string_view bytes, TextEncoding encoding)
{
    // Most lines of the old files are plain ASCII: widened as they stand, without the controls.
    bool ascii = true;
    bool controls = false;
    for (char c : bytes)
    {
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
        controls = controls || IsControlByte(c);
    }
    if (ascii)
    {
        std::wstring wide;
        if (controls)
        {
            for (char c : bytes)
                if (!IsControlByte(c))
                    wide += static_cast<wchar_t>(c);
        }
        else
            wide.assign(bytes.begin(), bytes.end());
        return wxString(std::move(wide));
    }
    wxString text;
    switch (encoding)
    {
    case TextEncoding::Utf8:
    case TextEncoding::Utf16Le:
    case TextEncoding::Utf16Be:
        text = DecodeUtf8(bytes);
        // A line the guess got wrong still reads, as the code page the program has always used.
        if (text.empty())
            text = DecodeWindows1252(bytes);
        break;
    case TextEncoding::Cp437:
    case TextEncoding::Cp850:
    {
        std::wstring wide;
        wide.reserve(bytes.size());
        for (char c : bytes)
            wide += CharIn(encoding, static_cast<unsigned char>(c));
        text = wide;
        break;
    }
    case TextEncoding::Windows1252:
        text = DecodeWindows1252(bytes);
        break;
    }
    if (std::any_of(text.begin(), text.end(), IsControl))
    {
        wxString clean;
        clean.reserve(text.length());
        for (const wxUniChar c : text)
            if (!IsControl(c))
                clean += c;
        return clean;
    }
    return text;
}

CTextFileLines::CTextFileLines() : m_file(nullptr, &std::fclose)
{
}

CTextFileLines::~CTextFileLines() = default;

bool CTextFileLines::Open(const wxString& path, const CReadLimits& limits)
{
    Reset(limits);
    m_file = OpenRegularFile(path, m_error);
    return m_file && Start();
}

bool CTextFileLines::OpenBytes(std::string_view bytes, const CReadLimits& limits)
{
    Reset(limits);
    m_memory.assign(bytes);
    // An empty text has no line; a stream over no bytes cannot be made.
    if (m_memory.empty())
        return true;
    errno = 0;
    m_file.reset(fmemopen(m_memory.data(), m_memory.size(), "rb"));
    if (!m_file)
    {
        m_error = wxSysErrorMsgStr(errno);
        return false;
    }
    return Start();
}

void CTextFileLines::Reset(const CReadLimits& limits)
{
    m_file.reset();
    m_memory.clear();
    m_error.clear();
    m_buffer.clear();
    m_limits = limits;
    m_start = 0;
    m_position = 0;
    m_read = 0;
    m_length = 0;
    m_textEnd = 0;
    m_partEnd = 0;
    m_unread = CUnreadTail{};
    m_lastRead = '\n';
    m_lineNumber = 0;
    m_ended = false;
    m_firstLine = true;
    m_cutAtLimit = false;
    m_lineCut = false;
    m_skipping = false;
}

bool CTextFileLines::Start()
{
    // One pass for the character set, the length and where the text ends, then back to the start.
    // The bytes are counted as they come: the file's length is what it gave, up to the limit.
    CEncodingGuess guess;
    CEndMarks marks(CEndMarks::Marks::CtrlZ);
    const auto guessFrom = [&guess](std::string_view text) { guess.Feed(text); };
    // Not cleared first: only what fread fills is looked at. Bytes in memory need no more room
    // than they take.
    const size_t pieceSize = m_memory.empty() ? kReadSize : std::min(kReadSize, m_memory.size() + 1);
    const auto piece = std::make_unique_for_overwrite<char[]>(pieceSize);
    std::string head;
    for (;;)
    {
        const std::uint64_t room = m_limits.fileBytes - m_length;
        const size_t got =
            std::fread(piece.get(), 1, std::min<std::uint64_t>(pieceSize, room + 1), m_file.get());
        if (got == 0)
            break;
        const size_t kept = static_cast<size_t>(std::min<std::uint64_t>(got, room));
        if (head.size() < 2)
            head.append(piece.get(), std::min<size_t>(kept, 2 - head.size()));
        // A UTF-16 file's bytes are no 8-bit text: it is known by its mark alone.
        if (head != "\xFF\xFE" && head != "\xFE\xFF")
            marks.Feed(std::string_view(piece.get(), kept), guessFrom);
        m_length += kept;
        if (got > room)
        {
            m_cutAtLimit = true;
            break;
        }
    }
    if (std::ferror(m_file.get()) || std::fseek(m_file.get(), 0, SEEK_SET) != 0)
    {
        m_error = wxSysErrorMsgStr(errno);
        m_file.reset();
        return false;
    }
    marks.Finish(guessFrom);
    const bool utf16 = head == "\xFF\xFE" || head == "\xFE\xFF";
    m_textEnd = utf16 ? m_length : marks.TextEnd();
    m_unread = CUnreadTail{marks.StopAt(), marks.UnreadBytes()};
    m_encoding = !utf16 ? guess.Result() : head == "\xFF\xFE" ? TextEncoding::Utf16Le : TextEncoding::Utf16Be;
    m_lineEncoding = m_encoding;
    if (m_encoding == TextEncoding::Utf16Le || m_encoding == TextEncoding::Utf16Be)
    {
        // Read as the UTF-8 it is turned into, piece by piece; the byte-order mark is no text.
        m_lineEncoding = TextEncoding::Utf8;
        m_utf16 = CUtf16Decoder(m_encoding == TextEncoding::Utf16Le);
        std::fseek(m_file.get(), 2, SEEK_SET);
        m_read = 2;
    }
    return true;
}

bool CTextFileLines::Fill()
{
    if (!m_file)
        return false;
    m_buffer.erase(0, m_start);
    m_start = 0;
    // Never past the text counted on opening: a file that grew since, one past the limit, or
    // what follows an end mark that no text follows gives no more.
    const size_t want =
        static_cast<size_t>(std::min<std::uint64_t>(kReadSize, m_textEnd - std::min(m_read, m_textEnd)));
    if (m_lineEncoding != m_encoding)
    {
        std::string piece(want, '\0');
        const size_t got = want == 0 ? 0 : std::fread(piece.data(), 1, want, m_file.get());
        m_read += got;
        const size_t before = m_buffer.size();
        m_utf16.Append(std::string_view(piece.data(), got), got == 0, m_buffer);
        if (got == 0)
            m_file.reset();
        return got > 0 || m_buffer.size() > before;
    }
    const size_t kept = m_buffer.size();
    m_buffer.resize(kept + want);
    const size_t got = want == 0 ? 0 : std::fread(m_buffer.data() + kept, 1, want, m_file.get());
    m_buffer.resize(kept + got);
    // An end mark that text follows is no character: it is dropped with the line's other control
    // characters, and a line it stands in goes on ("Title: App<mark>le Crumble"). Only where a
    // joined part's first line follows it inside a line (the part before it ended without a line
    // end) does it end the line.
    char* const end = m_buffer.data() + m_buffer.size();
    for (char* mark = m_buffer.data() + kept;
         (mark = static_cast<char*>(std::memchr(mark, 0x1A, end - mark))); ++mark)
    {
        const char before = mark > m_buffer.data() + kept ? mark[-1] : m_lastRead;
        if (before == '\n' || before == '\r' || before == 0x1A)
            continue;
        const char* after = mark + 1;
        while (after < end && (*after == 0x1A || *after == '\0'))
            ++after;
        const char* lineEnd = after;
        while (lineEnd < end && *lineEnd != '\n' && *lineEnd != '\r')
            ++lineEnd;
        if (OpensRecipePart(std::string_view(after, static_cast<size_t>(lineEnd - after))))
            *mark = '\n';
    }
    if (got > 0)
        m_lastRead = m_buffer.back();
    m_read += got;
    if (got == 0)
        m_file.reset();
    return got > 0;
}

bool CTextFileLines::SkipRestOfLine()
{
    for (;;)
    {
        const char* rest = m_buffer.data() + m_start;
        const size_t size = m_buffer.size() - m_start;
        size_t at = 0;
        while (at < size && rest[at] != '\n' && rest[at] != '\r')
            ++at;
        m_position += at;
        m_start += at;
        if (at < size)
            break;
        if (!Fill())
            return false;
    }
    // The line end itself: carriage returns, then one line feed.
    for (;;)
    {
        while (m_start < m_buffer.size() && m_buffer[m_start] == '\r')
        {
            ++m_start;
            ++m_position;
        }
        if (m_start < m_buffer.size() || !Fill())
            break;
    }
    if (m_start < m_buffer.size() && m_buffer[m_start] == '\n')
    {
        ++m_start;
        ++m_position;
    }
    return true;
}

bool CTextFileLines::Next(wxString& line)
{
    std::wstring_view view;
    if (!Next(view))
        return false;
    line.assign(view.data(), view.size());
    return true;
}

bool CTextFileLines::Next(std::wstring_view& line)
{
    m_lineCut = false;
    if (m_ended)
        return false;
    if (m_skipping)
    {
        m_skipping = false;
        if (!SkipRestOfLine())
        {
            m_ended = true;
            return false;
        }
    }
    // Where the line ends and where the next one starts, as offsets from the line's start.
    size_t end = 0;
    size_t next = 0;
    size_t searched = 0;
    bool lastLine = false;
    for (;;)
    {
        const char* line0 = m_buffer.data() + m_start;
        const size_t size = m_buffer.size() - m_start;
        const auto* feed = static_cast<const char*>(std::memchr(line0 + searched, '\n', size - searched));
        const size_t feedAt = feed ? static_cast<size_t>(feed - line0) : size;
        if (const auto* cr = static_cast<const char*>(std::memchr(line0 + searched, '\r', feedAt - searched)))
        {
            const size_t crAt = static_cast<size_t>(cr - line0);
            size_t after = crAt;
            while (after < size && line0[after] == '\r')
                ++after;
            // A run of carriage returns at the end of what is read: what follows decides.
            if (after == size && crAt <= m_limits.lineBytes && Fill())
            {
                searched = crAt;
                continue;
            }
            end = crAt;
            const bool crlf = after < m_buffer.size() - m_start && m_buffer[m_start + after] == '\n';
            next = crlf ? after + 1 : crAt + 1;
            break;
        }
        if (feed)
        {
            end = feedAt;
            next = feedAt + 1;
            break;
        }
        searched = size;
        // A line longer than the limit is not held whole: its rest is skipped on the next call.
        if (size > m_limits.lineBytes)
        {
            end = next = size;
            m_skipping = true;
            break;
        }
        if (!Fill())
        {
            end = next = m_buffer.size() - m_start;
            lastLine = true;
            break;
        }
    }
    if (lastLine && end == 0)
    {
        m_ended = true;
        return false;
    }

    std::string_view bytes(m_buffer.data() + m_start, end);
    const size_t lineStart = m_start;
    const std::uint64_t linePosition = m_position;
    m_position += next;
    m_start += next;
    ++m_lineNumber;
    if (bytes.size() > m_limits.lineBytes)
    {
        size_t cut = m_limits.lineBytes;
        // Not inside a character.
        if (m_lineEncoding == TextEncoding::Utf8)
            while (cut > 0 && (static_cast<unsigned char>(bytes[cut]) & 0xC0) == 0x80)
                --cut;
        bytes = bytes.substr(0, cut);
        m_lineCut = true;
    }
    if (m_firstLine && m_lineEncoding == TextEncoding::Utf8 && bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    m_firstLine = false;
    // Plain ASCII lines, most of those of the old files, are widened as they stand, without the
    // controls; any other line is decoded as DecodeLine decodes it.
    // Without branches, so that the loop runs over many bytes at once.
    unsigned char high = 0;
    bool controls = false;
    for (const char c : bytes)
    {
        const auto byte = static_cast<unsigned char>(c);
        high |= byte;
        controls |= (byte < 0x20 && byte != '\t') || byte == 0x7F;
    }
    const bool ascii = high < 0x80;
    if (ascii && !controls)
    {
        // Widened in place: assign from a range of other characters would build a string first.
        m_line.resize(bytes.size());
        for (size_t i = 0; i < bytes.size(); ++i)
            m_line[i] = static_cast<wchar_t>(bytes[i]);
    }
    else if (ascii)
    {
        m_line.clear();
        for (const char c : bytes)
            if (!IsControlByte(c))
                m_line += static_cast<wchar_t>(c);
    }
    else
    {
        const bool codePage = m_lineEncoding == TextEncoding::Windows1252 ||
                              m_lineEncoding == TextEncoding::Cp437 || m_lineEncoding == TextEncoding::Cp850;
        const wxString decoded =
            DecodeLine(bytes, codePage ? PartEncodingAt(lineStart, linePosition) : m_lineEncoding);
        m_line.assign(decoded.wc_str(), decoded.length());
    }
    line = m_line;
    if (lastLine)
        m_ended = true;
    return true;
}

TextEncoding CTextFileLines::PartEncodingAt(size_t lineStart, std::uint64_t linePosition)
{
    if (linePosition < m_partEnd)
        return m_partEncoding;
    // The part runs from this line, its first beyond ASCII, to the next line that opens a part
    // (or follows an end mark at a line's start), within what is read.
    const char* const from = m_buffer.data() + lineStart;
    const char* const end = m_buffer.data() + m_buffer.size();
    const std::string_view rest(from, static_cast<size_t>(end - from));
    // Lines end at a line feed, or in the old Macintosh files at a carriage return alone.
    const char lineFeed = std::memchr(from, '\n', rest.size()) ? '\n' : '\r';
    size_t partEnd = rest.size();
    for (const char* lineEnd = static_cast<const char*>(std::memchr(from, lineFeed, rest.size())); lineEnd;)
    {
        const char* const next = lineEnd + 1;
        lineEnd = static_cast<const char*>(std::memchr(next, lineFeed, static_cast<size_t>(end - next)));
        const std::string_view line(next, static_cast<size_t>((lineEnd ? lineEnd : end) - next));
        if (!line.empty() && (line[0] == 0x1A || OpensRecipePart(line)))
        {
            partEnd = static_cast<size_t>(next - from);
            break;
        }
    }
    m_partEncoding = CEncodingGuess::PartEncoding(rest.substr(0, partEnd), m_lineEncoding);
    m_partEnd = linePosition + partEnd;
    return m_partEncoding;
}

int CTextFileLines::Percent() const
{
    if (m_textEnd == 0)
        return 0;
    const std::uint64_t done = m_lineEncoding == m_encoding ? m_position : m_read;
    return static_cast<int>(std::min<std::uint64_t>(done, m_textEnd) * 100 / m_textEnd);
}

} // namespace panlark
