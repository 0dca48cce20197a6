#include "core/db/SqlitePageFile.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace panlark
{

namespace sqlite_page_file
{

constexpr std::string_view kMagic("SQLite format 3\0", 16);
constexpr std::size_t kHeaderBytes = 100;
constexpr std::uint32_t kLogMagic = 0x377f0682;
constexpr std::uint32_t kLogVersion = 3007000;
constexpr std::size_t kLogHeaderBytes = 32;
constexpr std::size_t kFrameHeaderBytes = 24;
constexpr unsigned char kTableLeaf = 0x0D;
// SQLite keeps the bytes from one gigabyte on for its locks: that page never holds data.
constexpr std::uint64_t kLockByteOffset = 0x40000000;
// A row longer than a document the program reads whole is no recipe's: what is past it is left.
constexpr std::uint64_t kMaxRowBytes = kReadLimits.documentBytes;

std::uint32_t Be16(const std::string& bytes, std::size_t at)
{
    return (std::uint32_t(static_cast<unsigned char>(bytes[at])) << 8) |
           static_cast<unsigned char>(bytes[at + 1]);
}

std::uint32_t Be32(const unsigned char* p)
{
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

std::uint32_t Be32(const std::string& bytes, std::size_t at)
{
    return Be32(reinterpret_cast<const unsigned char*>(bytes.data()) + at);
}

bool IsPageSize(std::uint32_t size)
{
    return size >= 512 && size <= 65536 && (size & (size - 1)) == 0;
}

// A varint of the file format at `at`, read no further than `end`: its value and the bytes after
// it; false when it runs past the end.
bool ReadVarint(const std::string_view bytes, std::size_t& at, std::size_t end, std::uint64_t& value)
{
    value = 0;
    for (int i = 0; i < 9; ++i)
    {
        if (at >= end)
            return false;
        const auto byte = static_cast<unsigned char>(bytes[at++]);
        if (i == 8)
        {
            value = (value << 8) | byte;
            return true;
        }
        value = (value << 7) | (byte & 0x7F);
        if ((byte & 0x80) == 0)
            return true;
    }
    return true;
}

// The bytes a value of this serial type takes; -1 for the two types the format keeps back.
std::int64_t SerialSize(std::uint64_t type)
{
    static constexpr std::array<int, 12> sizes = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0, -1, -1};
    if (type < sizes.size())
        return sizes[type];
    return static_cast<std::int64_t>((type - 12) / 2);
}

// The log's running checksum over `bytes` (a multiple of 8), on from s0 and s1.
void LogChecksum(bool bigEndian, const unsigned char* bytes, std::size_t size, std::uint32_t& s0,
                 std::uint32_t& s1)
{
    const auto word = [bigEndian](const unsigned char* p)
    {
        return bigEndian ? Be32(p)
                         : (std::uint32_t(p[3]) << 24) | (std::uint32_t(p[2]) << 16) |
                               (std::uint32_t(p[1]) << 8) | p[0];
    };
    for (std::size_t i = 0; i + 8 <= size; i += 8)
    {
        s0 += word(bytes + i) + s1;
        s1 += word(bytes + i + 4) + s0;
    }
}

// How many bytes of a text in this encoding stay whole characters once it is cut to `size`: a
// UTF-8 text is also cut before the first sequence that is not UTF-8, which a page overwritten
// with garbage gives.
std::size_t WholeTextBytes(const std::string& text, std::size_t size, int encoding)
{
    if (encoding != 1)
        return size & ~std::size_t(1);
    std::size_t at = 0;
    while (at < size)
    {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = lead < 0x80             ? 1
                                   : (lead & 0xE0) == 0xC0 ? 2
                                   : (lead & 0xF0) == 0xE0 ? 3
                                   : (lead & 0xF8) == 0xF0 ? 4
                                                           : 0;
        if (length == 0 || (length == 2 && lead < 0xC2) || at + length > size)
            return at;
        for (std::size_t i = 1; i < length; ++i)
            if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80)
                return at;
        at += length;
    }
    return at;
}

// Whether the bytes look like a b-tree page of this size: a known type, its cell pointers inside
// the page. What a page size is guessed by when the header is damaged.
bool LooksLikeBtreePage(const std::string& bytes, std::size_t headerAt)
{
    const auto type = static_cast<unsigned char>(bytes[headerAt]);
    if (type != 2 && type != 5 && type != 10 && type != 13)
        return false;
    const std::size_t headerSize = type == 2 || type == 5 ? 12 : 8;
    const std::uint32_t cells = Be16(bytes, headerAt + 3);
    std::uint32_t content = Be16(bytes, headerAt + 5);
    if (content == 0)
        content = 65536;
    const std::size_t pointersEnd = headerAt + headerSize + 2 * std::size_t(cells);
    if (cells == 0 || pointersEnd > content || content > bytes.size())
        return false;
    for (std::uint32_t i = 0; i < cells; ++i)
    {
        const std::uint32_t cell = Be16(bytes, headerAt + headerSize + 2 * i);
        if (cell < content || cell >= bytes.size())
            return false;
    }
    return true;
}

} // namespace sqlite_page_file

using namespace sqlite_page_file;

CSqlitePageFile::CSqlitePageFile(std::uint64_t maxBytes) : m_maxBytes(maxBytes)
{
}

bool CSqlitePageFile::ReadAt(wxFile& file, std::uint64_t offset, std::size_t size, std::string& bytes)
{
    bytes.resize(size);
    if (offset + size > m_maxBytes || file.Seek(static_cast<wxFileOffset>(offset)) == wxInvalidOffset)
        return false;
    std::size_t done = 0;
    while (done < size)
    {
        const ssize_t got = file.Read(bytes.data() + done, size - done);
        if (got <= 0)
            return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

bool CSqlitePageFile::Open(const wxString& path)
{
    if (!m_file.Open(path, wxFile::read))
        return false;
    const wxFileOffset length = m_file.Length();
    m_fileBytes = length > 0 ? std::min<std::uint64_t>(static_cast<std::uint64_t>(length), m_maxBytes) : 0;
    ReadHeader();
    // The log is only taken when its page size is the file's; with the header damaged, it tells it.
    ReadLog(path + "-wal");
    if (m_pageSize == 0)
        GuessPageSize();
    if (m_pageSize == 0)
        return false;
    if (m_usable == 0)
        m_usable = m_pageSize;
    const std::uint64_t mostPages = m_maxBytes / m_pageSize;
    m_filePages = static_cast<std::uint32_t>(std::min<std::uint64_t>(
        {(m_fileBytes + m_pageSize - 1) / m_pageSize, mostPages, std::uint64_t(UINT32_MAX - 1)}));
    const bool logged = m_pageCount != 0;
    if (!logged)
        m_pageCount = std::max<std::uint32_t>(m_filePages, 1);
    // The log holds the newest header when it holds the first page.
    std::string first;
    if (ReadPage(1, first) && first.compare(0, kMagic.size(), kMagic) == 0)
    {
        m_headerRead = true;
        const std::uint32_t encoding = Be32(first, 56);
        m_encoding = encoding >= 1 && encoding <= 3 ? static_cast<int>(encoding) : 1;
        if (const auto reserved = static_cast<unsigned char>(first[20]); m_pageSize - reserved >= 480)
            m_usable = m_pageSize - reserved;
        // The size in the header holds when the version that wrote it last wrote the whole file.
        if (!logged && Be32(first, 24) == Be32(first, 92) && Be32(first, 28) != 0)
            m_pageCount = Be32(first, 28);
        m_pageCount = static_cast<std::uint32_t>(std::min<std::uint64_t>(m_pageCount, mostPages));
        ReadFreelist();
    }
    return true;
}

bool CSqlitePageFile::ReadHeader()
{
    std::string header;
    if (!ReadAt(m_file, 0, kHeaderBytes, header) || header.compare(0, kMagic.size(), kMagic) != 0)
        return false;
    std::uint32_t size = Be16(header, 16);
    if (size == 1)
        size = 65536;
    const auto reserved = static_cast<unsigned char>(header[20]);
    if (!IsPageSize(size) || size - reserved < 480)
        return false;
    m_pageSize = size;
    m_usable = size - reserved;
    return true;
}

void CSqlitePageFile::GuessPageSize()
{
    // Each size is tried on the file's first pages; a size too small also finds the real pages (at
    // its multiples), so the largest size that finds nearly as many as the best one is the file's.
    std::array<std::size_t, 8> found{};
    std::string page;
    for (std::size_t k = 0; k < found.size(); ++k)
    {
        const std::uint32_t size = 512u << k;
        const std::uint64_t pages = std::min<std::uint64_t>(m_fileBytes, std::uint64_t(4) << 20) / size;
        for (std::uint64_t n = 1; n < pages; ++n)
            if (ReadAt(m_file, n * size, size, page) && LooksLikeBtreePage(page, 0))
                ++found[k];
    }
    const std::size_t best = *std::max_element(found.begin(), found.end());
    if (best == 0)
        return;
    for (std::size_t k = found.size(); k-- > 0;)
        if (found[k] * 10 >= best * 9)
        {
            m_pageSize = 512u << k;
            m_usable = m_pageSize;
            return;
        }
}

void CSqlitePageFile::ReadLog(const wxString& path)
{
    if (!wxFile::Exists(path) || !m_log.Open(path, wxFile::read))
        return;
    std::string header;
    if (!ReadAt(m_log, 0, kLogHeaderBytes, header))
        return;
    const std::uint32_t magic = Be32(header, 0);
    const std::uint32_t size = Be32(header, 8);
    if ((magic & ~1u) != kLogMagic || Be32(header, 4) != kLogVersion || !IsPageSize(size) ||
        (m_pageSize != 0 && size != m_pageSize))
        return;
    const bool bigEndian = (magic & 1) != 0;
    std::uint32_t s0 = 0;
    std::uint32_t s1 = 0;
    const auto* headerBytes = reinterpret_cast<const unsigned char*>(header.data());
    LogChecksum(bigEndian, headerBytes, 24, s0, s1);
    if (s0 != Be32(header, 24) || s1 != Be32(header, 28))
        return;
    const std::uint32_t salt1 = Be32(header, 16);
    const std::uint32_t salt2 = Be32(header, 20);

    // Frames count from the header on as long as their salts and running checksums hold; those
    // after the last commit belong to a transaction that never ended and are left out.
    std::vector<std::pair<std::uint32_t, LogFrame>> uncommitted;
    std::string frame;
    std::uint32_t committedPages = 0;
    for (std::size_t order = 0;; ++order)
    {
        const std::uint64_t at = kLogHeaderBytes + order * (kFrameHeaderBytes + size);
        if (!ReadAt(m_log, at, kFrameHeaderBytes + size, frame))
            break;
        const auto* bytes = reinterpret_cast<const unsigned char*>(frame.data());
        const std::uint32_t page = Be32(bytes);
        if (page == 0 || Be32(bytes + 8) != salt1 || Be32(bytes + 12) != salt2)
            break;
        LogChecksum(bigEndian, bytes, 8, s0, s1);
        LogChecksum(bigEndian, bytes + kFrameHeaderBytes, size, s0, s1);
        if (s0 != Be32(bytes + 16) || s1 != Be32(bytes + 20))
            break;
        uncommitted.emplace_back(page, LogFrame{at + kFrameHeaderBytes, order});
        if (const std::uint32_t pages = Be32(bytes + 4); pages != 0)
        {
            for (const auto& [number, newest] : uncommitted)
                m_logPages[number] = newest;
            m_logFrames += uncommitted.size();
            uncommitted.clear();
            committedPages = pages;
        }
    }
    if (m_logPages.empty())
        return;
    m_pageSize = size;
    m_pageCount = committedPages;
    if (m_usable == 0 || m_usable > size)
        m_usable = size;
}

void CSqlitePageFile::ReadFreelist()
{
    std::string first;
    if (!ReadPage(1, first))
        return;
    std::uint32_t trunk = Be32(first, 32);
    const std::uint32_t pagesPerTrunk = m_usable / 4 - 2;
    std::string page;
    // A trunk met twice ends the walk: a damaged list may run in a circle.
    while (trunk != 0 && !m_freelist.contains(trunk) && ReadPage(trunk, page))
    {
        m_freelist.insert(trunk);
        const std::uint32_t leaves = std::min(Be32(page, 4), pagesPerTrunk);
        for (std::uint32_t i = 0; i < leaves; ++i)
            if (const std::uint32_t leaf = Be32(page, 8 + 4 * std::size_t(i)); leaf <= m_pageCount)
                m_freelist.insert(leaf);
        trunk = Be32(page, 0);
    }
}

std::vector<std::uint32_t> CSqlitePageFile::PagesNewestFirst() const
{
    std::vector<std::pair<std::size_t, std::uint32_t>> logged;
    for (const auto& [page, frame] : m_logPages)
        if (page <= m_pageCount)
            logged.emplace_back(frame.order, page);
    std::sort(logged.rbegin(), logged.rend());
    std::vector<std::uint32_t> pages;
    pages.reserve(m_pageCount);
    for (const auto& [order, page] : logged)
        if (!m_freelist.contains(page))
            pages.push_back(page);
    const std::uint64_t lockPage = kLockByteOffset / m_pageSize + 1;
    const std::uint32_t inFile = std::min(m_pageCount, m_filePages);
    for (std::uint32_t page = 1; page <= inFile; ++page)
        if (!m_logPages.contains(page) && !m_freelist.contains(page) && page != lockPage)
            pages.push_back(page);
    return pages;
}

bool CSqlitePageFile::ReadPage(std::uint32_t page, std::string& bytes)
{
    if (page == 0 || page > m_pageCount || m_pageSize == 0)
        return false;
    if (const auto logged = m_logPages.find(page); logged != m_logPages.end())
        return ReadAt(m_log, logged->second.offset, m_pageSize, bytes);
    return ReadAt(m_file, std::uint64_t(page - 1) * m_pageSize, m_pageSize, bytes);
}

void CSqlitePageFile::ReadPayload(std::string_view local, std::uint32_t firstOverflow, std::uint64_t size,
                                  std::string& payload)
{
    payload.assign(local);
    const std::uint64_t wanted = std::min(size, kMaxRowBytes);
    std::unordered_set<std::uint32_t> seen;
    std::uint32_t next = firstOverflow;
    std::string page;
    while (payload.size() < wanted)
    {
        if (next == 0 || m_freelist.contains(next) || !seen.insert(next).second || !ReadPage(next, page))
            return;
        const std::size_t chunk = std::min<std::uint64_t>(m_usable - 4, wanted - payload.size());
        next = Be32(page, 0);
        // A page whose pointer to the next leads nowhere it should is no page of this chain: a page
        // overwritten with garbage reads so.
        const bool last = payload.size() + chunk >= size;
        if (last ? next != 0 : (next == 0 || next > m_pageCount))
            return;
        payload.append(page, 4, chunk);
    }
}

bool CSqlitePageFile::ReadRecordHeader(std::string_view bytes, std::uint64_t size,
                                       std::vector<std::uint64_t>& types, std::size_t& headerSize)
{
    types.clear();
    std::size_t at = 0;
    std::uint64_t declared = 0;
    if (!ReadVarint(bytes, at, bytes.size(), declared) || declared < at || declared > size ||
        declared > bytes.size())
        return false;
    headerSize = static_cast<std::size_t>(declared);
    std::uint64_t total = headerSize;
    while (at < headerSize)
    {
        std::uint64_t type = 0;
        if (!ReadVarint(bytes, at, headerSize, type) || SerialSize(type) < 0)
            return false;
        types.push_back(type);
        total += static_cast<std::uint64_t>(SerialSize(type));
        if (total > size)
            return false;
    }
    return total == size;
}

void CSqlitePageFile::DecodeValues(std::string_view bytes, std::size_t localSize, std::size_t headerSize,
                                   std::span<const std::uint64_t> types, CStoredRow& row)
{
    std::size_t offset = headerSize;
    for (const std::uint64_t type : types)
    {
        const auto length = static_cast<std::size_t>(SerialSize(type));
        CStoredValue& value = row.values.emplace_back();
        if (type >= 12)
        {
            value.kind = type % 2 == 0 ? CStoredValue::Kind::Blob : CStoredValue::Kind::Text;
            const std::size_t readable = offset < bytes.size() ? std::min(length, bytes.size() - offset) : 0;
            value.bytes.assign(bytes.substr(std::min(offset, bytes.size()), readable));
            // A text read from overflow pages keeps only whole characters: a page overwritten with
            // garbage is found so when its pointers looked right.
            const std::size_t kept = value.kind == CStoredValue::Kind::Text && offset + length > localSize
                                         ? WholeTextBytes(value.bytes, readable, m_encoding)
                                         : readable;
            if (kept < length)
            {
                value.bytes.resize(kept);
                row.cut = true;
                return;
            }
        }
        else if (offset + length > bytes.size())
        {
            row.values.pop_back();
            row.cut = true;
            return;
        }
        else if (type == 7)
        {
            std::uint64_t bits = 0;
            for (std::size_t i = 0; i < 8; ++i)
                bits = (bits << 8) | static_cast<unsigned char>(bytes[offset + i]);
            value.kind = CStoredValue::Kind::Real;
            std::memcpy(&value.real, &bits, sizeof bits);
        }
        else if (type != 0)
        {
            value.kind = CStoredValue::Kind::Integer;
            if (type == 8 || type == 9)
                value.integer = type == 9 ? 1 : 0;
            else
            {
                // Big-endian two's complement of 1 to 8 bytes.
                std::uint64_t bits = static_cast<signed char>(bytes[offset]) < 0 ? ~std::uint64_t(0) : 0;
                for (std::size_t i = 0; i < length; ++i)
                    bits = (bits << 8) | static_cast<unsigned char>(bytes[offset + i]);
                value.integer = static_cast<std::int64_t>(bits);
            }
        }
        offset += length;
    }
}

bool CSqlitePageFile::ReadTableLeaf(std::uint32_t page, const ShapeTest& shape, std::vector<CStoredRow>& rows)
{
    rows.clear();
    std::string bytes;
    if (!ReadPage(page, bytes))
        return false;
    const std::size_t headerAt = page == 1 ? kHeaderBytes : 0;
    if (static_cast<unsigned char>(bytes[headerAt]) != kTableLeaf)
        return false;
    const std::size_t usable = m_usable;
    const std::uint32_t cells = Be16(bytes, headerAt + 3);
    std::uint32_t content = Be16(bytes, headerAt + 5);
    if (content == 0)
        content = 65536;
    const std::size_t pointersEnd = headerAt + 8 + 2 * std::size_t(cells);
    if (pointersEnd > usable || (cells > 0 && content < pointersEnd) || content > usable ||
        static_cast<unsigned char>(bytes[headerAt + 7]) > 60)
        return false;

    // The most of a payload kept on the leaf itself, and the least before it spills to overflow.
    const std::size_t maxLocal = usable - 35;
    const std::size_t minLocal = (usable - 12) * 32 / 255 - 23;
    const std::string_view view(bytes);
    std::vector<CStoredRow> found;
    std::int64_t lastRowid = 0;
    std::string payload;
    std::vector<std::uint64_t> types;
    std::size_t headerSize = 0;
    for (std::uint32_t i = 0; i < cells; ++i)
    {
        std::size_t at = Be16(bytes, headerAt + 8 + 2 * std::size_t(i));
        if (at < content || at >= usable)
            return false;
        std::uint64_t size = 0;
        std::uint64_t rowidBits = 0;
        if (!ReadVarint(view, at, usable, size) || !ReadVarint(view, at, usable, rowidBits))
            return false;
        const auto rowid = static_cast<std::int64_t>(rowidBits);
        if (i > 0 && rowid <= lastRowid)
            return false;
        lastRowid = rowid;
        std::size_t local = size;
        if (size > maxLocal)
        {
            const std::size_t spill = minLocal + (size - minLocal) % (usable - 4);
            local = spill <= maxLocal ? spill : minLocal;
        }
        const bool overflows = local < size;
        if (at + local + (overflows ? 4 : 0) > usable)
            return false;
        const std::string_view localPart = view.substr(at, local);
        // The record's header lies on the leaf but for a record of very many columns, which is read
        // whole first. The overflow of a record the caller does not take is never read.
        bool whole = false;
        if (!ReadRecordHeader(localPart, size, types, headerSize))
        {
            if (!overflows)
                continue;
            ReadPayload(localPart, Be32(bytes, at + local), size, payload);
            whole = true;
            if (!ReadRecordHeader(payload, size, types, headerSize))
                continue;
        }
        CStoredRow row;
        row.rowid = rowid;
        if ((row.tag = shape(types)) < 0)
            continue;
        if (!whole && overflows)
            ReadPayload(localPart, Be32(bytes, at + local), size, payload);
        else if (!whole)
            payload.assign(localPart);
        row.cut = row.broken = payload.size() < size;
        DecodeValues(payload, local, headerSize, types, row);
        found.push_back(std::move(row));
    }
    rows = std::move(found);
    return true;
}

} // namespace panlark
