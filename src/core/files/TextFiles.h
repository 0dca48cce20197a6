#pragma once

#include <wx/string.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

// Whole text files and the program's temporary file.
//
// Text is written as UTF-8 exactly as given (no byte-order mark, no line-end translation).
// Reading also takes the files the program wrote in earlier days: Windows-1252 text, CR LF
// line ends, and zero bytes or a Ctrl+Z after the text (EndMarks.h).

// Replaces the file at the path with the text. The text goes to a new file in the same folder,
// which then takes the old one's place, so a failed write leaves the old file as it was; the new
// file keeps the old one's permissions. When the path names a folder or the file cannot be
// written, the user is told "Could not create file in " and the path, and the result is false.
bool WriteTextFile(const wxString& text, const wxString& path);

// The path of the program's temporary file, without an extension (callers append one). It lies
// in the program's private temporary folder; empty when that folder cannot be made.
wxString GetTempFilePath();

namespace panlark
{

// The report of a file that could not be written, followed by its path.
inline constexpr const char* kCouldNotCreateFileIn = "Could not create file in ";

// WriteTextFile for files whose bytes are not UTF-8 text: the same replacement, the same report
// (or the caller's own text before the path).
bool WriteFileBytes(const std::string& bytes, const wxString& path,
                    const wxString& failureText = kCouldNotCreateFileIn);

// Reads a whole text file into the text (the main window's ReadWholeFile). When the file cannot
// be read, the user is told the path, ": " and the system's reason in a box captioned "Open",
// the text is left as it was and the result is false.
bool ReadWholeFile(const wxString& path, wxString& text);

// Reads a whole file's bytes, telling the user nothing; false (errno says why) when it cannot be read.
bool ReadWholeFileBytes(const wxString& path, std::string& bytes);

// What a reader left unread of a file: the bytes after an end mark that are no text.
struct CUnreadTail
{
    std::uint64_t markAt = 0; // the mark's place: the count of bytes before it
    std::uint64_t bytes = 0;  // the bytes after it; 0 when the whole file was read
};

// The text that a text file's bytes hold: zero bytes and Ctrl+Z are no text, and where no text
// follows one the text ends there (CEndMarks; *unread says what was left); CR LF becomes LF;
// UTF-8 (a leading byte-order mark dropped) when the bytes are valid UTF-8, else Windows-1252.
wxString DecodeTextFileBytes(std::string_view bytes, CUnreadTail* unread = nullptr);

// The text that UTF-8 bytes stand for; empty when they are no UTF-8 or hold a character Unicode
// has no place for (past U+10FFFF, or half of a UTF-16 pair), which could not be written out again.
wxString DecodeUtf8(std::string_view bytes);

// The text that Windows-1252 bytes stand for; the five bytes it leaves undefined keep their own
// code, as Windows itself decodes them.
wxString DecodeWindows1252(std::string_view bytes);
// The character one Windows-1252 byte stands for.
wchar_t Windows1252Char(unsigned char byte);

// Whether the path names a file the program may read whole or line by line: a regular file (a
// link to one counts). Empty when it does; otherwise the reason, as a sentence for the user: the
// file does not exist, it is a folder, or a device or a pipe (which could hold a read for ever).
// Nothing is opened. How much of it is read is the reader's to count (ReadLimits.h).
wxString CheckRegularFile(const wxString& path);

// The sentence that names a file cut at a reader's limit: the file, the limit, and that what was
// read before it is kept.
wxString FileLimitMessage(const wxString& path, std::uint64_t limit);
// The sentence that names what a reader left unread after an end mark: the file, the bytes and
// the mark's place, and that what was read before it is kept.
wxString UnreadTailMessage(const wxString& path, const CUnreadTail& tail);
// The reason a document past its limit is not read, as a sentence for the user.
wxString DocumentTooLargeText(std::uint64_t limit);
// A number of bytes as the user reads it: "64 KB", "16 MB", "1 GB" (or bytes for odd sizes).
wxString ByteSizeText(std::uint64_t bytes);

using FilePtr = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// Opens a regular file for reading (CheckRegularFile), checked again on the open file, so that a
// path swapped for a pipe between the two is refused too, before a byte is read. Empty (error set
// to the reason) when it cannot be opened or is no regular file.
FilePtr OpenRegularFile(const wxString& path, wxString& error);

// Reads a regular file's bytes, at most maxBytes of them; cut is set when the file holds more
// (the bytes are counted as read). False with the reason in error when it cannot be opened or read.
bool ReadFileBytesUpTo(const wxString& path, std::uint64_t maxBytes, std::string& bytes, bool& cut,
                       wxString& error);

// The program's private temporary folder: made on first use in the system's temporary folder,
// open to this user only, different for every run, and removed with its content when the
// program ends. Empty when it cannot be made.
wxString GetPrivateTempFolder();

// Writes the bytes to the file at the path, replacing it, readable and writable by this user alone
// (a file of the private temporary folder). False with the system's error number of the call that
// failed in `failure` (WriteFailureCauseOfErrno names it for the user).
bool WritePrivateFile(const wxString& path, const std::string& bytes, int& failure);

// Writes the bytes to a new file of the private temporary folder, readable and writable by this
// user alone, named by the prefix, a number no other file there has, and the extension (".htm").
// The file's path; empty when the folder or the file could not be made or written.
wxString WriteNewPrivateTempFile(const wxString& prefix, const wxString& extension, const std::string& bytes);

} // namespace panlark
