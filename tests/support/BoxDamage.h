#pragma once

#include "core/db/ADODatabase.h"
#include "support/TempDir.h"

#include <fstream>
#include <string>

namespace panlark::test
{

// Puts these bytes in the file's place, as a disk that went bad would.
inline void Overwrite(const wxString& path, const std::string& bytes)
{
    std::ofstream out(path.fn_str(), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Overwrites the second page of a table's rows in their order, as a disk that went bad would; the
// file's bytes after, empty when the page could not be found.
inline std::string OverwriteSecondPageOf(const wxString& path, const wxString& table)
{
    long long pageSize = 0;
    long long page = 0;
    {
        CADODatabase db;
        if (!db.Open(CADODatabase::ConnectionStringFor(path)))
            return std::string();
        pageSize = db.QueryInteger("PRAGMA page_size", {}, 0);
        page = db.QueryInteger("SELECT pageno FROM dbstat WHERE name = ? AND pagetype = 'leaf' ORDER BY path "
                               "LIMIT 1 OFFSET 1",
                               {table}, 0);
    }
    std::string bytes = ReadBytes(path);
    if (page < 2 || pageSize <= 0 || static_cast<size_t>(page * pageSize) > bytes.size())
        return std::string();
    for (long long i = (page - 1) * pageSize; i < page * pageSize; ++i)
        bytes[static_cast<size_t>(i)] = static_cast<char>(0x5A ^ i);
    Overwrite(path, bytes);
    return bytes;
}

} // namespace panlark::test
