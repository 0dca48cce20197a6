#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

// The values of a query result as the recordset keeps them, row after row.
namespace panlark
{

enum class CellKind : std::uint8_t
{
    Null,
    Integer,
    Real,
    Text,
    Blob,
};

// One value. Texts and blobs point at their bytes in the store that holds the cell. Left
// uninitialised until the store hands it out, so that a block of cells costs nothing to reserve.
struct CResultCell
{
    CellKind kind;
    std::uint32_t length; // bytes of a text or blob
    union
    {
        long long integer;
        double real;
        const char* bytes;
    };

    std::string_view Bytes() const { return {bytes, length}; }
};

// Cells and the bytes of their texts, kept in blocks of a fixed size: a large result (100,000
// recipes) never moves while it grows and never asks the system for one large piece of memory,
// which costs more than all of the reading when it happens again at every query.
class CResultStore
{
public:
    CResultStore() = default;
    // Cells point into the store's own buffer: it is never copied or moved.
    CResultStore(const CResultStore&) = delete;
    CResultStore& operator=(const CResultStore&) = delete;

    void Clear();
    size_t Size() const { return m_size; }
    // A new null cell at the end.
    CResultCell& Append();
    CResultCell& operator[](size_t index)
    {
        return index < kFirstCells
                   ? m_first[index]
                   : m_blocks[(index - kFirstCells) / kCellsPerBlock][(index - kFirstCells) % kCellsPerBlock];
    }
    const CResultCell& operator[](size_t index) const { return const_cast<CResultStore&>(*this)[index]; }
    // Copies the bytes into the store; they stay where they are until Clear.
    const char* AddBytes(const char* bytes, size_t length);

private:
    // The first cells and bytes are kept in the store itself: a single value or a row, the most
    // frequent results, cost no allocation at all.
    static constexpr size_t kFirstCells = 32;
    static constexpr size_t kFirstBytes = 512;
    static constexpr size_t kCellsPerBlock = 4096;  // 64 KiB
    static constexpr size_t kBytesPerBlock = 65536; // longer texts get a block of their own

    CResultCell m_first[kFirstCells];
    std::vector<std::unique_ptr<CResultCell[]>> m_blocks; // the cells after the first
    size_t m_size = 0;
    char m_firstBytes[kFirstBytes];
    std::vector<std::unique_ptr<char[]>> m_byteBlocks;
    char* m_free = m_firstBytes; // the unused end of the current byte block
    size_t m_freeLength = kFirstBytes;
};

} // namespace panlark
