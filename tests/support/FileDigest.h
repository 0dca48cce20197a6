#pragma once

#include <wx/string.h>

#include <string>

namespace panlark::test
{

// The SHA-256 of a file's bytes, in hexadecimal; "absent" when there is no file at the path.
std::string FileSha256(const wxString& path);

// The SHA-256 of a database file and of each file SQLite keeps beside it (its rollback journal,
// write-ahead log and the log's index), one a line: "-wal: absent" where there is none. Two equal
// texts say that the file and its side files are byte for byte as they were.
std::string DatabaseDigests(const wxString& path);

} // namespace panlark::test
