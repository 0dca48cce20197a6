#pragma once

#include "core/files/ReadLimits.h"
#include "core/files/TextFiles.h"
#include "core/files/Utf16Decoder.h"

#include <wx/string.h>

#include <cstdint>
#include <cstdio>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

namespace panlark
{

// The character sets of the text files other recipe programs write: UTF-8, the code pages of
// their day, Windows-1252 and the DOS code pages 437 (the PC's own in America, MealMaster's) and
// 850 (western Europe's), and UTF-16 in either byte order (always with its byte-order mark).
enum class TextEncoding
{
    Utf8,
    Windows1252,
    Cp437,
    Cp850,
    Utf16Le,
    Utf16Be
};

// Guesses a file's 8-bit character set from its bytes, fed in any number of pieces: UTF-8 when
// the bytes begin with its byte-order mark or are valid UTF-8 with at least one character beyond
// ASCII; Windows-1252 when every other byte is one of its curly quotes and dashes (0x91 to 0x97),
// the marks word processors put into text. Otherwise each byte beyond ASCII is read in each code
// page, beside the bytes around it, and counts for the code page in which it makes the likelier
// recipe text: an accented letter inside a word in its case, a degree sign after a number, a
// fraction after a number or a blank, a quote or dash beside words, rules drawn in box-drawing
// characters; a letter or sign repeated as a rule, a capital after a small letter, or a sign
// inside a word counts against it. The whole file is one guess, a recipe's few bytes being too few
// to tell; only a part whose own bytes are plainly of another code page is read in that one
// (PartEncoding). Windows-1252 wins a tie, then 437.
class CEncodingGuess
{
public:
    void Feed(std::string_view bytes);
    TextEncoding Result() const;

    // The code page of one part of a file of the code page guessed for it (a recipe of an archive
    // joined from files of several machines): the file's, unless the part's bytes weighed as Feed
    // weighs them make likelier recipe text in another code page by a clear margin (a shade block
    // after a number where the other page has a degree sign, a Greek letter inside a word where it
    // has an accented letter). A byte or two that read as well in either page keep the file's.
    static TextEncoding PartEncoding(std::string_view bytes, TextEncoding fileEncoding);

private:
    // The code pages in the order a tie goes.
    static constexpr TextEncoding kPages[] = {TextEncoding::Windows1252, TextEncoding::Cp437,
                                              TextEncoding::Cp850};
    using Scores = std::int64_t[std::size(kPages)];
    // Adds what a byte beyond ASCII counts for in each code page, beside the bytes around it.
    static void Weigh(unsigned char before, unsigned char byte, unsigned char after, Scores& scores);

    bool m_first = true;
    bool m_bom = false;
    bool m_validUtf8 = true;
    bool m_multiByte = false;
    bool m_onlyPunctuation = true;
    int m_pendingContinuations = 0;
    // The last byte fed, and a byte beyond ASCII that waits for the one after it.
    unsigned char m_last = '\n';
    unsigned char m_beforeWaiting = 0;
    unsigned char m_waiting = 0;
    bool m_isWaiting = false;
    Scores m_scores = {};
};

// Whether a line is the first of a recipe in the text formats the importers read: MealMaster's
// header ("MMMMM----- Recipe via Meal-Master (tm) v8.05", "---------- Recipe via Meal-Master"),
// MasterCook's "*  Exported from  MasterCook  *" and the program's own "-= Exported from ... =-".
bool OpensRecipePart(std::string_view line);

// The text that bytes of a line stand for in the character set (UTF-16 lines come as UTF-8),
// without control characters: every one but TAB is dropped, so that none cuts or garbles a field.
wxString DecodeLine(std::string_view bytes, TextEncoding encoding);

// A text file read line by line, as the text importers read. A line ends at a line feed, a
// carriage return, or carriage returns followed by a line feed (CR LF, LF and the old Macintosh
// CR-only files alike). A Ctrl+Z (the end mark of DOS files, which archives joined from them carry
// after each part) is no character: what follows one is read when it is text, and the text ends
// there when it is not (CEndMarks; Unread says what was left); inside a line the mark is dropped
// and the line goes on, unless a new part's first line follows it (OpensRecipePart), which then
// begins a line of its own. The character set is guessed from the text of the whole file when it
// is opened, and each part of an 8-bit file (from one part's first line to the next, as
// OpensRecipePart tells them) is read in it unless its own bytes are plainly of another code page
// (CEncodingGuess::PartEncoding); a UTF-16 file is known by its byte-order mark. Lines come without
// control characters (see DecodeLine). Only regular files are read (OpenRegularFile), a piece at a time, and
// no more of them than the limits allow: the first fileBytes of a larger file (CutAtLimit), the first
// lineBytes of a longer line (LineCut), the rest of which is skipped unread into memory.
class CTextFileLines
{
public:
    CTextFileLines();
    ~CTextFileLines();
    CTextFileLines(const CTextFileLines&) = delete;
    CTextFileLines& operator=(const CTextFileLines&) = delete;

    // False when the file cannot be opened and read; Error() then says why.
    bool Open(const wxString& path, const CReadLimits& limits = kReadLimits);
    // Reads the bytes (a copy is kept) as Open reads a file's.
    bool OpenBytes(std::string_view bytes, const CReadLimits& limits = kReadLimits);
    // Why the last Open failed, as a sentence for the user.
    const wxString& Error() const { return m_error; }

    // The next line, without its line end; false after the last one.
    bool Next(wxString& line);
    // The same as a view, valid until the next call: no string is made for it.
    bool Next(std::wstring_view& line);

    TextEncoding Encoding() const { return m_encoding; }
    // The file's length in bytes, as far as it is read.
    std::uint64_t Length() const { return m_length; }
    // The file is longer than the limit: its lines end at the limit.
    bool CutAtLimit() const { return m_cutAtLimit; }
    // What follows an end mark that no text follows, left unread (no bytes when there is none).
    const CUnreadTail& Unread() const { return m_unread; }
    // The line Next gave last was longer than the limit and is cut at it.
    bool LineCut() const { return m_lineCut; }
    // The number of the line Next gave last (1 for the first).
    std::uint64_t LineNumber() const { return m_lineNumber; }
    const CReadLimits& Limits() const { return m_limits; }
    // How far through the file the lines handed out reach, as a whole percentage (0 for an empty
    // file). For UTF-16 files, how far the file has been read.
    int Percent() const;

private:
    void Reset(const CReadLimits& limits);
    // The first pass over the opened file: its character set and length.
    bool Start();
    // The code page of the part whose line begins at that place of the buffer, decided from the
    // part's bytes up to its end (or the buffer's) and kept for the part's other lines.
    TextEncoding PartEncodingAt(size_t lineStart, std::uint64_t linePosition);
    // Appends the next piece of the file to the buffer, dropping what was handed out; false at
    // the end of the file.
    bool Fill();
    // Drops the rest of a line cut at the limit, with its line end; false at the end of the file.
    bool SkipRestOfLine();

    std::unique_ptr<std::FILE, int (*)(std::FILE*)> m_file;
    wxString m_error;
    std::string m_memory;
    CReadLimits m_limits;
    TextEncoding m_encoding = TextEncoding::Windows1252;
    // How the buffer's bytes are decoded: as the file's, or UTF-8 for transcoded UTF-16.
    TextEncoding m_lineEncoding = TextEncoding::Windows1252;
    std::string m_buffer;
    CUtf16Decoder m_utf16{true};
    // The line handed out last, decoded.
    std::wstring m_line;
    size_t m_start = 0;
    std::uint64_t m_position = 0;
    std::uint64_t m_read = 0;
    std::uint64_t m_length = 0;
    // Where the text ends: the length, or an end mark that no text follows.
    std::uint64_t m_textEnd = 0;
    // The code page of the part being read, up to the file position where the part ends.
    TextEncoding m_partEncoding = TextEncoding::Windows1252;
    std::uint64_t m_partEnd = 0;
    CUnreadTail m_unread;
    // The last byte read into the buffer.
    char m_lastRead = '\n';
    std::uint64_t m_lineNumber = 0;
    bool m_ended = false;
    bool m_firstLine = true;
    bool m_cutAtLimit = false;
    bool m_lineCut = false;
    bool m_skipping = false;
};

} // namespace panlark
