#pragma once

#include "core/db/DbValue.h"

#include <wx/string.h>

#include <functional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

// The few SQLite steps that the connection and the recordset share.
namespace panlark
{

std::string TrimLeadingSpace(const std::string& sql);

// The files SQLite keeps beside a database, named by these endings of its file name: the rollback
// journal, and the write-ahead log with its index while the file is open in that mode. They
// belong to the file, and one left beside another file of the same name would be played back into
// it.
inline constexpr const char* kSideFileEndings[] = {"-journal", "-wal", "-shm"};

// Copies the database of the connection, as its transaction sees it, into a new file through
// SQLite's backup, all pages in one step. The copy is written under its partial name and renamed
// when complete, so that a kill half way leaves no cut copy under the name it is kept by. The copy
// is a single file in the rollback journal's mode, whatever mode the source is in, so that it opens
// where nothing can be written beside it. Where acceptCopy is given, the complete copy (at the path it
// is handed) takes its place only when acceptCopy says so; otherwise the result is SQLITE_ABORT, with
// acceptCopy's words as the cause. SQLite's result: SQLITE_DONE when the copy took its place;
// otherwise cause (when given) says why in the user's words, and what was at `copy` stays.
int BackupDatabaseInto(sqlite3* source, const wxString& copy, wxString* cause = nullptr,
                       const std::function<bool(const wxString& partial, wxString& why)>& acceptCopy = {});

// True when the two database files hold the same pages: byte for byte, but for the fields of the
// file header that say how and by which SQLite it was last written (its journal mode, change
// counters and version), not what it holds. Two copies of one database made through
// BackupDatabaseInto while nothing wrote to it compare so.
bool SameDatabaseContent(const wxString& a, const wxString& b);

// Prepares exactly one statement; text after it (other than blanks, ';' and comments) is refused.
sqlite3_stmt* PrepareSingle(sqlite3* db, const std::string& sql, int& errorCode, std::string& errorMessage);

// Binds the values to the statement's parameters in order; their numbers must agree. Texts are
// borrowed, not copied: the values must outlive the statement's run.
bool BindParams(sqlite3_stmt* statement, const CDbParams& params, int& errorCode, std::string& errorMessage);

// Resets a statement after use and lets go of its bound values, which it only borrowed.
void ReleaseStatement(sqlite3_stmt* statement);

// Steps the statement to its end, handing each row to onRow (when given).
bool StepToEnd(sqlite3* db, sqlite3_stmt* statement, const std::function<void(sqlite3_stmt*)>& onRow,
               int& errorCode, std::string& errorMessage);

} // namespace panlark
