#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace panlark
{

// Where a text file's text goes on past the marks that once ended it. DOS programs ended a text
// file with a Ctrl+Z, archives joined from such files carry one after each part, and old programs
// padded a file's last block with Ctrl+Z or zero bytes. A mark followed by text is read past (the
// mark itself is no text); a mark followed by what is no text (the rest of a disk block, binary
// data) ends the text there, and what follows it is left unread. Printer codes that DOS programs
// left after a mark (escape sequences, other control bytes) are passed over: the text after them
// is what is judged. Bytes are fed in pieces as they
// are read; the text among them is handed on, without the marks, as soon as it is known to be text.
class CEndMarks
{
public:
    enum class Marks
    {
        CtrlZ,        // Ctrl+Z alone: zero bytes are characters of the text (dropped by its reader)
        CtrlZAndZero, // Ctrl+Z and zero bytes
    };
    using TextHandler = std::function<void(std::string_view text)>;

    explicit CEndMarks(Marks marks) : m_zeroIsMark(marks == Marks::CtrlZAndZero) {}

    // Takes the next bytes of the file.
    void Feed(std::string_view bytes, const TextHandler& onText);
    // The end of the file: what waits after the last mark is judged as it stands.
    void Finish(const TextHandler& onText);

    // Where the text ends: at that mark, at a mark that nothing but blanks and padding follow, or
    // at the end of the bytes fed.
    std::uint64_t TextEnd() const { return m_endsAtMark ? m_stopAt : m_fed; }
    // Where that mark stands (the count of bytes before it), and how many bytes follow it.
    std::uint64_t StopAt() const { return m_stopAt; }
    std::uint64_t UnreadBytes() const { return m_stopped ? m_fed - m_stopAt - 1 : 0; }

private:
    bool IsMark(unsigned char byte) const { return byte == 0x1A || (byte == 0 && m_zeroIsMark); }
    // Judges what followed the last mark; true when it is text (or nothing), which is then handed on.
    bool Judge(const TextHandler& onText);

    const bool m_zeroIsMark;
    std::uint64_t m_fed = 0;
    bool m_judging = false; // a mark was read and what follows it is being gathered
    bool m_stopped = false;
    bool m_endsAtMark = false;
    std::uint64_t m_markAt = 0;
    std::uint64_t m_stopAt = 0;
    // What follows the mark, without marks: blanks first, then the text to judge.
    std::string m_after;
    std::size_t m_textStart = std::string::npos;
    // How many bytes of printer codes open that text, as far as known.
    std::size_t m_codes = 0;
};

} // namespace panlark
