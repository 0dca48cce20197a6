/*
 * Holds the steps for running SQLite statements through the C interface, and the making and
 * comparing of whole database copies. A statement goes through PrepareSingle, BindParams and
 * StepToEnd, and ReleaseStatement makes it ready for another run; failures come back as an SQLite
 * code and a message in the caller's variables. BackupDatabaseInto works on a partial file only,
 * and renames it once the pages, the journal mode and the caller's own test have all passed.
 */
#include "core/db/SqliteSupport.h"

#include "core/files/FileUtils.h"
#include "core/files/PartialFile.h"

#include <sqlite3.h>

#include <cerrno>

namespace panlark
{

std::string TrimLeadingSpace(const std::string& sql)
{
    const size_t first = sql.find_first_not_of(" \t\r\n\v\f");
    return first == std::string::npos ? std::string() : sql.substr(first);
}

// The statement returned is the caller's to finalize. A null return means that errorCode and
// errorMessage were set; on success both are left as they were.
sqlite3_stmt* PrepareSingle(sqlite3* db, const std::string& sql, int& errorCode, std::string& errorMessage)
{
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    // The length counts the closing zero byte, which lets SQLite compile the text without copying
    // it first. SQLITE_PREPARE_PERSISTENT tells it that the statement will be kept and run many
    // times.
    const int rc = sqlite3_prepare_v3(db, sql.c_str(), static_cast<int>(sql.size()) + 1,
                                      SQLITE_PREPARE_PERSISTENT, &statement, &tail);
    if (rc != SQLITE_OK)
    {
        errorCode = sqlite3_extended_errcode(db);
        errorMessage = sqlite3_errmsg(db);
        return nullptr;
    }
    // SQLite reports SQLITE_OK with a null statement for text that is empty or only a comment, so
    // the result code alone does not prove that there is something to run.
    if (!statement)
    {
        errorCode = SQLITE_MISUSE;
        errorMessage = "The text holds no SQL statement.";
        return nullptr;
    }
    // Anything after the first statement must compile to nothing.
    std::string rest = tail ? tail : "";
    // A tail such as "; -- done" compiles without a statement and is accepted, while "; DELETE
    // FROM t" yields one and is refused. A tail that does not compile is refused as well.
    while (!TrimLeadingSpace(rest).empty())
    {
        sqlite3_stmt* extra = nullptr;
        const char* nextTail = nullptr;
        const int extraRc = sqlite3_prepare_v2(db, rest.c_str(), -1, &extra, &nextTail);
        if (extra || extraRc != SQLITE_OK)
        {
            // The first statement is finalized too, because the caller gets null and could not
            // free it. Finalizing a null `extra` does nothing.
            sqlite3_finalize(extra);
            sqlite3_finalize(statement);
            errorCode = SQLITE_MISUSE;
            errorMessage = "Only one SQL statement may be run at a time.";
            return nullptr;
        }
        // Without progress through the text the loop would compile the same tail for ever.
        if (!nextTail || nextTail == rest.c_str())
            break;
        rest = nextTail;
    }
    return statement;
}

bool BindParams(sqlite3_stmt* statement, const CDbParams& params, int& errorCode, std::string& errorMessage)
{
    const int expected = sqlite3_bind_parameter_count(statement);
    if (expected != static_cast<int>(params.size()))
    {
        errorCode = SQLITE_RANGE;
        errorMessage = "The statement takes " + std::to_string(expected) + " values, " +
                       std::to_string(params.size()) + " were given.";
        return false;
    }
    for (int i = 0; i < expected; ++i)
    {
        // The vector counts from 0 and SQLite's parameters from 1, so params[0] is bound to
        // parameter 1.
        const CDbValue& value = params[static_cast<size_t>(i)];
        int rc = SQLITE_OK;
        switch (value.GetKind())
        {
        case CDbValue::Kind::Null:
            rc = sqlite3_bind_null(statement, i + 1);
            break;
        case CDbValue::Kind::Integer:
            rc = sqlite3_bind_int64(statement, i + 1, value.GetInteger());
            break;
        case CDbValue::Kind::Real:
            rc = sqlite3_bind_double(statement, i + 1, value.GetReal());
            break;
        case CDbValue::Kind::Text:
            // SQLITE_STATIC makes SQLite keep the bare pointer, for blobs below as for texts. The
            // values must stay in place and unchanged until ReleaseStatement clears the bindings.
            rc = sqlite3_bind_text(statement, i + 1, value.GetTextUtf8().data(),
                                   static_cast<int>(value.GetTextUtf8().size()), SQLITE_STATIC);
            break;
        case CDbValue::Kind::Blob:
            rc = sqlite3_bind_blob(statement, i + 1, value.GetTextUtf8().data(),
                                   static_cast<int>(value.GetTextUtf8().size()), SQLITE_STATIC);
            break;
        }
        // Parameters bound before the failing one stay bound. The message comes from the code
        // alone, as no connection is at hand here.
        if (rc != SQLITE_OK)
        {
            errorCode = rc;
            errorMessage = sqlite3_errstr(rc);
            return false;
        }
    }
    return true;
}

void ReleaseStatement(sqlite3_stmt* statement)
{
    // A reset by itself keeps the bindings, so without the second call a statement kept for reuse
    // would still point into values that may be gone.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

bool StepToEnd(sqlite3* db, sqlite3_stmt* statement, const std::function<void(sqlite3_stmt*)>& onRow,
               int& errorCode, std::string& errorMessage)
{
    // Each result other than a row or the end counts as a failure, a busy database included;
    // nothing is retried. Rows handed to onRow before a failure are not taken back, and the
    // statement is left for the caller to reset.
    for (;;)
    {
        const int rc = sqlite3_step(statement);
        if (rc == SQLITE_DONE)
            return true;
        if (rc != SQLITE_ROW)
        {
            errorCode = sqlite3_extended_errcode(db);
            errorMessage = sqlite3_errmsg(db);
            return false;
        }
        if (onRow)
            onRow(statement);
    }
}

namespace
{

// Puts the database into the rollback journal's mode, as a single file: true when it is in it.
bool UsesRollbackJournal(sqlite3* db)
{
    sqlite3_stmt* statement = nullptr;
    bool rollback = false;
    if (sqlite3_prepare_v2(db, "PRAGMA journal_mode = DELETE", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
    {
        const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        rollback = mode && sqlite3_stricmp(mode, "delete") == 0;
    }
    sqlite3_finalize(statement);
    return rollback;
}

} // namespace

int BackupDatabaseInto(sqlite3* source, const wxString& copy, wxString* cause,
                       const std::function<bool(const wxString& partial, wxString& why)>& acceptCopy)
{
    // A partial file left by an earlier run has to go first, or SQLite would open it as the
    // existing target.
    std::error_code error;
    if (!RemoveLeftoverPartial(copy, error))
    {
        if (cause)
            *cause = PlacementFailureCause(copy, error);
        return SQLITE_CANTOPEN;
    }
    sqlite3* target = nullptr;
    int result = sqlite3_open_v2(PartialPathOf(copy).utf8_string().c_str(), &target,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (result == SQLITE_OK)
    {
        sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main");
        result = backup ? sqlite3_backup_step(backup, -1) : sqlite3_errcode(target);
        // The backup must be finished even after a failed step, since that frees it. Its error
        // replaces only a SQLITE_DONE, so a failing step keeps its own code.
        if (backup && sqlite3_backup_finish(backup) != SQLITE_OK && result == SQLITE_DONE)
            result = sqlite3_errcode(target);
        // The copy takes the source's journal mode with its first page: one made while the source
        // keeps a write-ahead log would need its log and index beside it, and so a folder it may
        // write to, to be read at all (not from a CD or a read-only share).
        if (result == SQLITE_DONE && !UsesRollbackJournal(target))
            result = sqlite3_errcode(target) == SQLITE_OK ? SQLITE_ERROR : sqlite3_errcode(target);
    }
    if (result != SQLITE_DONE && cause)
    {
        // The system's error number belongs to the connection and must be fetched before the close
        // below. The mask reduces an extended code to its primary one: 266 & 0xFF is 10,
        // SQLITE_IOERR. A full disk is tested first and needs no system error number.
        const int system = target ? sqlite3_system_errno(target) : 0;
        *cause = (result & 0xFF) == SQLITE_FULL ? WriteFailureCauseOfErrno(ENOSPC)
                 : system != 0                  ? WriteFailureCauseOfErrno(system)
                                                : wxString::FromUTF8(sqlite3_errstr(result));
    }
    // Closed before acceptCopy and the rename, so that neither meets a file this connection still
    // holds open. SQLite may hand back a connection even when opening failed, so this runs on
    // failure too; a null one is ignored.
    sqlite3_close(target);
    if (result == SQLITE_DONE && acceptCopy)
    {
        wxString why;
        if (!acceptCopy(PartialPathOf(copy), why))
        {
            result = SQLITE_ABORT;
            if (cause)
                *cause = why;
        }
    }
    if (result == SQLITE_DONE && !PutPartialInPlace(copy, error))
    {
        result = SQLITE_CANTOPEN;
        if (cause)
            *cause = PlacementFailureCause(copy, error);
    }
    if (result != SQLITE_DONE)
        RemoveLeftoverPartial(copy);
    return result;
}

bool SameDatabaseContent(const wxString& a, const wxString& b)
{
    // The header's file format versions (the journal mode), its change counter, and the counter and
    // SQLite version its last write left.
    static constexpr ByteRange kWriteMarks[] = {{18, 20}, {24, 28}, {92, 100}};
    // Each pair gives a first offset and the one after the last: {24, 28} covers the four bytes 24
    // to 27.
    return SameFileBytes(a, b, kWriteMarks);
}

} // namespace panlark
