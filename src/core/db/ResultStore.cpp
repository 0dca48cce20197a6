/*
 * Hands out cells and byte space from arrays inside the store first, then from heap blocks that
 * are added but not resized, so addresses hold until Clear.
 */
#include "core/db/ResultStore.h"

#include <cstring>

namespace panlark
{

void CResultStore::Clear()
{
    m_blocks.clear();
    m_size = 0;
    m_byteBlocks.clear();
    m_free = m_firstBytes;
    m_freeLength = kFirstBytes;
}

CResultCell& CResultStore::Append()
{
    // True first at 32 cells, then at 4128, when the last block is full.
    if (m_size == kFirstCells + m_blocks.size() * kCellsPerBlock)
        m_blocks.push_back(std::make_unique_for_overwrite<CResultCell[]>(kCellsPerBlock));
    CResultCell& cell = (*this)[m_size++];
    cell.kind = CellKind::Null;
    cell.length = 0;
    cell.integer = 0;
    return cell;
}

const char* CResultStore::AddBytes(const char* bytes, size_t length)
{
    if (length == 0)
        return "";
    char* target = nullptr;
    // Above 16384 bytes a text leaves the current block in use, so starting a new one abandons at
    // most 16383 bytes.
    if (length > kBytesPerBlock / 4)
    {
        target = m_byteBlocks.emplace_back(std::make_unique_for_overwrite<char[]>(length)).get();
    }
    else
    {
        if (length > m_freeLength)
        {
            m_free = m_byteBlocks.emplace_back(std::make_unique_for_overwrite<char[]>(kBytesPerBlock)).get();
            m_freeLength = kBytesPerBlock;
        }
        target = m_free;
        m_free += length;
        m_freeLength -= length;
    }
    std::memcpy(target, bytes, length);
    return target;
}

} // namespace panlark
