#pragma once

#include "core/db/DbValue.h"
#include "core/files/ReadLimits.h"

#include <wx/file.h>
#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace panlark
{

// One value of a row as an SQLite file stores it.
struct CStoredValue
{
    // SQLite's five storage classes, as a bound value has them.
    using Kind = CDbValue::Kind;
    Kind kind = Kind::Null;
    std::int64_t integer = 0;
    double real = 0.0;
    std::string bytes; // a text in the file's encoding, or a blob
};

// One row of a table leaf page.
struct CStoredRow
{
    std::int64_t rowid = 0;
    // What the caller's shape test made of the record.
    int tag = -1;
    // The record's values as far as they could be read: when its overflow chain is broken, the
    // values after the break are missing and the last one read may be cut short.
    std::vector<CStoredValue> values;
    // Part of the row could not be read (a broken overflow chain, or a text that turned to garbage).
    bool cut = false;
    // Its overflow chain broke before the record's end: SQLite's own read of the row took the chain
    // on to pages that are not the row's.
    bool broken = false;
};

// Reads an SQLite database file page by page as the file format lays it out, without SQLite: what
// is left to read when the tree of pages above the rows is damaged. A page is taken as the newest
// committed frame of the file's -wal holds it, else as the main file holds it, so that a page the
// log has replaced brings back none of its old rows. The file comes from anywhere: every offset is
// checked against its page, every chain is bounded, and no more than maxBytes are read of the file
// and of its log each.
class CSqlitePageFile
{
public:
    // The caller's judgement of a record by its serial types, one per column: a tag of 0 or more to
    // read the row under, or -1 to pass it over.
    using ShapeTest = std::function<int(std::span<const std::uint64_t> serialTypes)>;

    explicit CSqlitePageFile(std::uint64_t maxBytes = kReadLimits.boxBytes);
    CSqlitePageFile(const CSqlitePageFile&) = delete;
    CSqlitePageFile& operator=(const CSqlitePageFile&) = delete;

    // Reads the header, the -wal file beside the file and the freelist. False when the file cannot
    // be opened or no page size can be found for it (its header is damaged and no page of it reads
    // as a page of any size).
    bool Open(const wxString& path);

    std::uint32_t PageSize() const { return m_pageSize; }
    // The pages the database has, as its header (or the log's last commit) says, where that could be
    // read; else as many as the file holds.
    std::uint32_t PageCount() const { return m_pageCount; }
    // 1 UTF-8, 2 UTF-16le, 3 UTF-16be, as the header says (UTF-8 when it cannot be read).
    int TextEncoding() const { return m_encoding; }
    // Whether the header of the first page could be read: when not, the page size was guessed and
    // the freelist is not known.
    bool HeaderRead() const { return m_headerRead; }
    // The committed frames taken from the -wal file.
    std::size_t LogFrames() const { return m_logFrames; }

    // The pages of the database, newest first: those the log holds, latest frame first, then the
    // others in file order. Freelist pages and the page of the file's locks are left out.
    std::vector<std::uint32_t> PagesNewestFirst() const;

    // The page as the database holds it now; false when it cannot be read (past a file cut short).
    bool ReadPage(std::uint32_t page, std::string& bytes);

    // The rows of a page that is an intact leaf of a table: its header, cell pointers and cells in
    // bounds, its rowids ascending, each record's header and sizes consistent. Cells are read only
    // through the cell pointers, and only those whose record `shape` takes, with their overflow.
    // False (and no rows) when the page is none: garbage yields nothing.
    bool ReadTableLeaf(std::uint32_t page, const ShapeTest& shape, std::vector<CStoredRow>& rows);

private:
    bool ReadAt(wxFile& file, std::uint64_t offset, std::size_t size, std::string& bytes);
    bool ReadHeader();
    void GuessPageSize();
    void ReadLog(const wxString& path);
    void ReadFreelist();
    // The payload of a cell: its local part and then its overflow chain, up to `size` bytes, or
    // less when the chain breaks; a page of the chain whose pointer leads nowhere is left out.
    void ReadPayload(std::string_view local, std::uint32_t firstOverflow, std::uint64_t size,
                     std::string& payload);
    // The serial types of a record of `size` bytes from its header at the start of `bytes`; false
    // when the header does not lie whole in them or is inconsistent with the size.
    static bool ReadRecordHeader(std::string_view bytes, std::uint64_t size,
                                 std::vector<std::uint64_t>& types, std::size_t& headerSize);
    // The values of a record whose first localSize bytes lay on its leaf, as far as `bytes` holds them.
    void DecodeValues(std::string_view bytes, std::size_t localSize, std::size_t headerSize,
                      std::span<const std::uint64_t> types, CStoredRow& row);

    std::uint64_t m_maxBytes;
    wxFile m_file;
    wxFile m_log;
    std::uint64_t m_fileBytes = 0;
    std::uint32_t m_filePages = 0;
    std::uint32_t m_pageSize = 0;
    std::uint32_t m_usable = 0;
    std::uint32_t m_pageCount = 0;
    int m_encoding = 1;
    bool m_headerRead = false;
    std::size_t m_logFrames = 0;
    // The page's newest committed frame: the offset of its content in the log, and its order.
    struct LogFrame
    {
        std::uint64_t offset = 0;
        std::size_t order = 0;
    };
    std::unordered_map<std::uint32_t, LogFrame> m_logPages;
    std::unordered_set<std::uint32_t> m_freelist;
};

} // namespace panlark
