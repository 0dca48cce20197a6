#pragma once

#include "core/db/DbValue.h"

#include <wx/string.h>

#include <chrono>
#include <list>
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace panlark
{
class CDamageNotice;
class CStatementCache;
} // namespace panlark

// One connection to one database file. The connection string keeps its "Data Source=" form;
// only the file it names matters here. Failures give false (or -1) and leave a formatted
// description in the object; nothing is shown or logged.
class CADODatabase
{
public:
    CADODatabase();
    virtual ~CADODatabase();
    CADODatabase(const CADODatabase&) = delete;
    CADODatabase& operator=(const CADODatabase&) = delete;

    // A connection string given as text names its file after "Data Source=".
    void SetConnectionString(const wxString& connection);
    const wxString& GetConnectionString() const { return m_connectionString; }
    // Names the file by its path, which is kept as given: a path may hold any character a file
    // name can, ';' and "=" too. The connection string becomes "Data Source=" + path.
    void SetDataSource(const wxString& path);
    const wxString& GetDataSource() const { return m_dataSource; }

    // Opens the existing file named by "Data Source=" in the connection string (the given one
    // when it is not empty and differs from the stored one, else the file named by SetDataSource
    // or the stored connection string); a missing file is never created. An open connection is
    // closed first. user and password have no meaning for these files.
    bool Open(const wxString& connection = wxString(), const wxString& user = wxString(),
              const wxString& password = wxString());
    // Opens as Open does, for reading only: nothing can be written through this connection.
    bool OpenReadOnly(const wxString& connection = wxString());
    // Opens for reading the file as it lies on the disk: a journal or log beside it is neither played
    // back into it nor read, and nothing is written to the file or beside it. For a look at a file
    // that may not be the program's, before a connection that may write opens it.
    bool OpenAsFound(const wxString& connection = wxString());
    bool IsOpen() const { return m_db != nullptr; }
    void Close();

    // Creates a new, empty database file and opens it. Fails when anything exists at the path.
    bool Create(const wxString& path);

    // Runs one statement that gives no rows, with its values bound to the '?' in order.
    // 1 when it ran, -1 when it failed or the database is not open.
    int Execute(const wxString& sql, const CDbParams& params = {});
    // Runs a query with its values bound as Execute does and gives the integer in the first column
    // of its first row; fallback when there is no row, the value there is not an integer, or the
    // query failed (recorded as Execute records it). For look-ups made once per recipe of an
    // import, where a recordset would cost more than the query.
    long long QueryInteger(const wxString& sql, const CDbParams& params, long long fallback);
    // Rows changed by the last statement run on this connection.
    int ChangedRows() const;
    // Rows changed on this connection since it was opened.
    int TotalChanges() const;
    // The rowid given to the last row inserted on this connection.
    long long LastInsertRowId() const;

    // The file a connection string given as text names ("Data Source=..." up to the next ';').
    // The program's own paths never pass through here (SetDataSource).
    static wxString DataSourceOf(const wxString& connection);
    static wxString ConnectionStringFor(const wxString& path) { return "Data Source=" + path; }

    const wxString& GetLastErrorText() const { return m_lastErrorText; }
    // Why the last statement failed, in the user's words, where the user can do something about
    // it: "the disk is full", or that the file (FileNoun) is read-only. Empty for any other
    // failure, whose description is then SQLite's own.
    wxString GetLastFailureCause() const;
    const wxString& GetLastErrorDescription() const { return m_lastErrorDescription; }
    unsigned long GetLastError() const { return m_lastErrorCode; }
    // Whether SQLite said, at any statement since the file was opened, that the file is damaged
    // or no database (SQLITE_CORRUPT, SQLITE_NOTADB), on this connection or on one that follows
    // its damage notice, or a check found it damaged: what was read from it may be incomplete.
    // From then on until it is closed nothing is written through the connection: a statement that
    // would write fails before it runs (its cause says why), a commit turns into a rollback, and
    // the connection leaves its write-ahead log unplayed when it closes.
    bool FoundDamage() const;
    // What was found: SQLite's description of the first damage met, or the check's findings.
    wxString DamageFound() const;
    // Notes that the file is damaged (from any thread), with what was found.
    void NoteDamage(const wxString& what);
    // The damage notice of the open file, to be followed by the other connections to it; null when
    // the connection is closed.
    std::shared_ptr<panlark::CDamageNotice> DamageNotice() const { return m_damage; }
    // This open connection shares another's damage notice (null: keeps its own): damage either
    // finds is known to both.
    void FollowDamageNotice(std::shared_ptr<panlark::CDamageNotice> notice);
    // Whether a write transaction of this connection, or of one that follows its damage notice,
    // committed to the file since it was opened.
    bool WroteToFile() const;
    // Notes a failure's result code (the recordsets report theirs here).
    void NoteFailure(unsigned long code);
    // Whether the statement would write to a file found damaged, or after SQLite ended a
    // transaction still open here (a full disk, an I/O error, a trigger's ROLLBACK): it is then not
    // run, and the failure's code and message say why.
    bool RefusesToWrite(sqlite3_stmt* statement, int& errorCode, std::string& errorMessage) const;
    // Whether a transaction begun here (CDbTransaction) was ended by SQLite itself, its writes
    // rolled back: until its owner lets it go, nothing more is written.
    bool TransactionEndedUnderUs() const;
    // Whether a result code (extended or not) says that a file is damaged or no database.
    static bool IsDamageCode(unsigned long code);

    // Nesting depth of the transactions open on this connection (0 = none).
    int TransactionDepth() const { return m_transactionDepth; }
    // True while a transaction is open on the connection; SQLite ends one by itself after some
    // errors (a full disk, an I/O error), whatever the depth says.
    bool InTransaction() const;

    // The SQLite connection, for the layer's own classes.
    sqlite3* Handle() const { return m_db; }

    // A statement prepared once per connection and kept for reuse, found again by its text
    // (leading white space aside); reset before it is handed out, every parameter to be bound
    // anew. The user resets and unbinds it after use (panlark::ReleaseStatement). Null (with the
    // error recorded in errorCode/errorMessage) when it cannot be prepared or holds more than one
    // statement.
    sqlite3_stmt* PrepareCached(const wxString& sql, int& errorCode, std::string& errorMessage);

protected:
    // Runs once a file is open (by Open, OpenReadOnly or Create), before the caller goes on: where
    // a kind of database readies its connections.
    virtual void Opened() {}
    // Runs when an open file is about to be closed, while the connection still works.
    virtual void Closing() {}
    // Runs once the file is closed.
    virtual void Closed() {}
    // Whether the connection's close may play the write-ahead log into the file, as SQLite does
    // when the last connection to it closes: not into a file found damaged.
    virtual bool MayPlayLogOnClose() const;
    // Runs each time the connection waits for a lock another connection holds, with how long it has
    // waited for it so far.
    virtual void Waiting(std::chrono::steady_clock::duration /*waited*/) {}
    // Runs once a wait of the connection is over: the transaction that waited for its lock has
    // committed or rolled back, or the connection gave up waiting. A wait of a read alone ends
    // with the connection's next transaction that writes.
    virtual void WaitEnded() {}
    // What the file is to the user, as a failure's cause names it ("the recipe box").
    virtual wxString FileNoun() const { return "the database"; }

private:
    friend class CDbTransaction;

    // systemError: the system's error number SQLite kept for the failure (sqlite3_system_errno).
    void RecordError(unsigned long code, const wxString& description, int systemError = 0);
    // Records the failure of a statement run by Execute or QueryInteger.
    void RecordQueryError(const wxString& sql, int errorCode, const std::string& errorMessage);
    // Opens the file the connection string (the given one, else the stored one) names.
    bool OpenNamed(const wxString& connection, int flags);
    // With SQLITE_OPEN_URI in flags, the file is opened as found (OpenAsFound).
    bool OpenFile(const wxString& path, int flags);
    // SQLite's busy handler of the connection.
    static int BusyWait(void* self, int count);
    // SQLite's commit and rollback hooks: the end of a transaction ends a wait.
    static int TransactionEnds(void* self);
    static void TransactionRolledBack(void* self);
    void EndWait();
    // Runs a statement of the transactions (BEGIN, SAVEPOINT ...); its failure is recorded only
    // when asked (a begin or a commit: a rollback after a failure keeps that failure's record).
    bool RunQuietly(const wxString& sql, bool recordFailure = false);

    sqlite3* m_db = nullptr;
    wxString m_connectionString;
    wxString m_dataSource; // the file the connection string stands for
    wxString m_lastErrorText;
    wxString m_lastErrorDescription;
    unsigned long m_lastErrorCode = 0;
    int m_lastSystemError = 0; // errno of the last failure's file operation, where SQLite kept one
    int m_connectionTimeout = 0;
    // When the connection began to wait for the lock it now waits for.
    std::chrono::steady_clock::time_point m_waitingSince;
    // The connection has waited for a lock, and that wait has not ended yet.
    bool m_waiting = false;
    int m_transactionDepth = 0;
    std::shared_ptr<panlark::CDamageNotice> m_damage;
    // Counts the closes, so that a transaction object knows when its connection went away.
    unsigned m_generation = 0;
    std::unique_ptr<panlark::CStatementCache> m_statements;
};

namespace panlark
{

// ": " and the cause of the database's last failure (GetLastFailureCause) to end a sentence that
// says what failed; empty when the cause is none the user can mend.
wxString FailureCauseSuffix(const CADODatabase& db);

// Why a statement failed, in the user's words, from SQLite's result code (extended or not) and the
// system's error number SQLite kept for it (sqlite3_system_errno, taken before any later call): "the
// disk is full", "the disk is read-only", or that the file (fileNoun) is read-only. Empty for any other
// failure.
wxString SqliteFailureCause(unsigned long code, int systemError, const wxString& fileNoun);

// The layer's error text: the heading ("CADODataBase Error" or "CADORecordset Error") followed by
// the code, its meaning, the source and the description, one per line.
wxString FormatDbError(const char* heading, unsigned long code, const wxString& description);

} // namespace panlark
