#pragma once

#include <wx/string.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace panlark
{

// The character sets of the text files other recipe programs write: UTF-8, and the two code pages
// of their day, Windows-1252 and the DOS code page 437 (MealMaster's own).
enum class TextEncoding
{
    Utf8,
    Windows1252,
    Cp437
};

// Guesses a file's character set from its bytes, fed in any number of pieces: UTF-8 when the
// bytes begin with its byte-order mark or are valid UTF-8 with at least one character beyond
// ASCII; otherwise the code page whose letters and cooking signs (accented letters, degrees,
// fractions, curly quotes) the other bytes more often stand for, Windows-1252 when it is even.
class CEncodingGuess
{
public:
    void Feed(std::string_view bytes);
    TextEncoding Result() const;

private:
    bool m_first = true;
    bool m_bom = false;
    bool m_validUtf8 = true;
    bool m_multiByte = false;
    int m_pendingContinuations = 0;
    std::uint64_t m_cp437Score = 0;
    std::uint64_t m_windows1252Score = 0;
};

// The text that bytes of a line stand for in the character set.
wxString DecodeLine(std::string_view bytes, TextEncoding encoding);

// A text file read line by line, as the text importers read: a line ends at a line feed, a
// carriage return before it is dropped, and the file ends at its last byte or at a Ctrl+Z (the
// end mark of DOS files). The character set is guessed from the whole file when it is opened.
// Files of any size are read a piece at a time.
class CTextFileLines
{
public:
    CTextFileLines();
    ~CTextFileLines();
    CTextFileLines(const CTextFileLines&) = delete;
    CTextFileLines& operator=(const CTextFileLines&) = delete;

    // False when the file cannot be opened and read.
    bool Open(const wxString& path);

    // The next line, without its line end; false after the last one.
    bool Next(wxString& line);

    TextEncoding Encoding() const { return m_encoding; }
    // The bytes taken from the file so far and the file's length.
    std::uint64_t Position() const { return m_position; }
    std::uint64_t Length() const { return m_length; }
    // Position as a whole percentage of the length (0 for an empty file).
    int Percent() const;

private:
    bool Fill();

    std::unique_ptr<std::FILE, int (*)(std::FILE*)> m_file;
    TextEncoding m_encoding = TextEncoding::Windows1252;
    std::string m_buffer;
    size_t m_start = 0;
    std::uint64_t m_position = 0;
    std::uint64_t m_length = 0;
    bool m_ended = false;
    bool m_firstLine = true;
};

} // namespace panlark
