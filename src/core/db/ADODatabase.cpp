#include "core/db/ADODatabase.h"

#include "core/db/CaseFolding.h"
#include "core/db/DamageNotice.h"
#include "core/db/SqliteSupport.h"
#include "core/files/PartialFile.h"

#include <wx/filename.h>

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <thread>
#include <unordered_map>

namespace panlark
{

namespace
{

using SqlView = std::basic_string_view<wxStringCharType>;

// The statement's text as the cache knows it: as it stands in the string, without leading blanks.
SqlView CacheKey(const wxString& sql)
{
    SqlView text(sql.wx_str());
    const size_t first = text.find_first_not_of(wxS(" \t\r\n\v\f"));
    return first == SqlView::npos ? SqlView() : text.substr(first);
}

// Hashes the length and the first and last characters only: statements are long and differ in
// both, and equal hashes are told apart by comparing whole texts, which costs far less than
// hashing them.
struct CKeyHash
{
    using is_transparent = void;
    size_t operator()(SqlView key) const
    {
        constexpr size_t kEnds = 24;
        size_t hash = key.size();
        const auto mix = [&hash](SqlView part)
        {
            for (const auto c : part)
                hash = (hash ^ static_cast<size_t>(c)) * 1099511628211ULL;
        };
        mix(key.substr(0, kEnds));
        if (key.size() > kEnds)
            mix(key.substr(std::max(kEnds, key.size() - kEnds)));
        return hash;
    }
};

// Compares whole texts as bytes, which is quicker than comparing them character by character.
struct CKeyEqual
{
    using is_transparent = void;
    bool operator()(SqlView a, SqlView b) const
    {
        return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(a[0])) == 0;
    }
};

} // namespace

// Statements prepared on one connection, kept until the connection closes. Each is used whole
// (bound, stepped to its end, reset) before the next use, so one copy per text is enough. They are
// found by the text as the caller holds it, so that a statement run again costs no conversion.
class CStatementCache
{
public:
    explicit CStatementCache(sqlite3* db) : m_db(db) {}
    ~CStatementCache() { Clear(); }
    CStatementCache(const CStatementCache&) = delete;
    CStatementCache& operator=(const CStatementCache&) = delete;

    sqlite3_stmt* Get(const wxString& sql, int& errorCode, std::string& errorMessage)
    {
        const SqlView key = CacheKey(sql);
        if (auto found = m_statements.find(key); found != m_statements.end())
        {
            sqlite3_reset(found->second);
            return found->second;
        }
        sqlite3_stmt* statement = PrepareSingle(m_db, TrimLeadingSpace(Utf8Of(sql)), errorCode, errorMessage);
        if (!statement)
            return nullptr;
        // Texts built with changing constants would grow the cache without end.
        if (m_statements.size() >= kMaxStatements)
            Clear();
        m_statements.emplace(std::basic_string<wxStringCharType>(key), statement);
        return statement;
    }

    void Clear()
    {
        for (auto& [sql, statement] : m_statements)
            sqlite3_finalize(statement);
        m_statements.clear();
    }

private:
    static constexpr size_t kMaxStatements = 200;
    sqlite3* m_db;
    std::unordered_map<std::basic_string<wxStringCharType>, sqlite3_stmt*, CKeyHash, std::equal_to<>>
        m_statements;
};

wxString FailureCauseSuffix(const CADODatabase& db)
{
    const wxString cause = db.GetLastFailureCause();
    return cause.empty() ? wxString() : ": " + cause;
}

wxString SqliteFailureCause(unsigned long code, int systemError, const wxString& fileNoun)
{
    const unsigned long primary = code & 0xFF;
    // The disk's own causes in the words every write failure uses.
    if (primary == SQLITE_FULL)
        return WriteFailureCauseOfErrno(ENOSPC);
    if (systemError == ENOSPC || systemError == EDQUOT || systemError == EFBIG || systemError == EROFS)
        return WriteFailureCauseOfErrno(systemError);
    if (primary == SQLITE_READONLY ||
        ((primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN) &&
         (systemError == EROFS || systemError == EACCES || systemError == EPERM)))
        return fileNoun + " is read-only";
    return wxString();
}

wxString FormatDbError(const char* heading, unsigned long code, const wxString& description)
{
    return wxString::Format("%s\n\tCode = %08lx\n\tCode meaning = %s\n\tSource = %s\n\tDescription = %s\n",
                            heading, code, wxString::FromUTF8(sqlite3_errstr(static_cast<int>(code))),
                            "SQLite", description);
}

} // namespace panlark

using panlark::CStatementCache;

CADODatabase::CADODatabase() = default;

CADODatabase::~CADODatabase()
{
    Close();
}

wxString CADODatabase::DataSourceOf(const wxString& connection)
{
    // "Data Source=<path>" among the other name=value pairs, separated by ';'.
    const wxString key = "data source=";
    const wxString lower = connection.Lower();
    size_t at = lower.find(key);
    while (at != wxString::npos && at > 0 && lower[at - 1] != ';' && lower[at - 1] != ' ')
        at = lower.find(key, at + 1);
    if (at == wxString::npos)
        return wxString();
    const size_t start = at + key.length();
    const size_t end = connection.find(';', start);
    return connection.Mid(start, end == wxString::npos ? wxString::npos : end - start).Strip(wxString::both);
}

void CADODatabase::SetConnectionString(const wxString& connection)
{
    m_connectionString = connection;
    m_dataSource = DataSourceOf(connection);
}

void CADODatabase::SetDataSource(const wxString& path)
{
    m_connectionString = ConnectionStringFor(path);
    m_dataSource = path;
}

bool CADODatabase::Open(const wxString& connection, const wxString&, const wxString&)
{
    return OpenNamed(connection, SQLITE_OPEN_READWRITE);
}

bool CADODatabase::OpenReadOnly(const wxString& connection)
{
    return OpenNamed(connection, SQLITE_OPEN_READONLY);
}

bool CADODatabase::OpenAsFound(const wxString& connection)
{
    return OpenNamed(connection, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
}

bool CADODatabase::OpenNamed(const wxString& connection, int flags)
{
    if (IsOpen())
        Close();
    // The stored string handed back names the file it was made for, whatever that path holds.
    if (!connection.empty() && connection != m_connectionString)
        SetConnectionString(connection);

    const wxString path = m_dataSource;
    if (path.empty())
    {
        RecordError(SQLITE_CANTOPEN, "The connection string names no Data Source.");
        return false;
    }
    return OpenFile(path, flags);
}

bool CADODatabase::Create(const wxString& path)
{
    if (IsOpen())
        Close();
    SetDataSource(path);
    if (wxFileName::Exists(path))
    {
        RecordError(SQLITE_CANTOPEN, "A file already exists at " + path);
        return false;
    }
    if (!OpenFile(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE))
        return false;
    // Writes the file header now, so that the new file is a database on disk at once.
    if (sqlite3_exec(m_db, "PRAGMA user_version = 0; VACUUM;", nullptr, nullptr, nullptr) != SQLITE_OK)
    {
        RecordError(static_cast<unsigned long>(sqlite3_extended_errcode(m_db)),
                    wxString::FromUTF8(sqlite3_errmsg(m_db)), sqlite3_system_errno(m_db));
        Close();
        return false;
    }
    return true;
}

bool CADODatabase::OpenFile(const wxString& path, int flags)
{
    // Before SQLite's first use: no allocation statistics, which nothing reads and which cost a
    // lock around every allocation SQLite makes.
    static const int configured = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    (void)configured;
    std::string name = path.utf8_string();
    if (flags & SQLITE_OPEN_URI)
    {
        // An immutable file: SQLite takes no lock and looks for no journal or log beside it. The
        // characters a URI gives a meaning to are written as their codes.
        std::string uri = "file:";
        for (const char c : name)
            if (c == '%' || c == '?' || c == '#')
                uri += wxString::Format("%%%02X", static_cast<unsigned char>(c)).utf8_string();
            else
                uri += c;
        name = uri + "?immutable=1";
    }
    sqlite3* db = nullptr;
    // A connection is used by one thread at a time (the program's data work runs on its main
    // thread), so SQLite's own locking of every call is not needed.
    const int rc = sqlite3_open_v2(name.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK)
    {
        const wxString description =
            db ? wxString::FromUTF8(sqlite3_errmsg(db)) : wxString::FromUTF8(sqlite3_errstr(rc));
        const unsigned long code = db ? static_cast<unsigned long>(sqlite3_extended_errcode(db)) : rc;
        const int systemError = db ? sqlite3_system_errno(db) : 0;
        sqlite3_close_v2(db);
        RecordError(code, description + ": " + path, systemError);
        return false;
    }
    sqlite3_extended_result_codes(db, 1);
    // Text compares as the user reads it on every connection: the indexes of the boxes and the
    // support database are ordered by this collation, and no statement may find it missing.
    if (!panlark::RegisterCaseFolding(db))
    {
        const unsigned long code = static_cast<unsigned long>(sqlite3_extended_errcode(db));
        const wxString description = wxString::FromUTF8(sqlite3_errmsg(db));
        const int systemError = sqlite3_system_errno(db);
        sqlite3_close_v2(db);
        RecordError(code, description + ": " + path, systemError);
        return false;
    }
    // A second connection to the same box (a copy, an import, the word index's builder) waits
    // instead of failing.
    sqlite3_busy_handler(db, &CADODatabase::BusyWait, this);
    sqlite3_commit_hook(db, &CADODatabase::TransactionEnds, this);
    sqlite3_rollback_hook(db, &CADODatabase::TransactionRolledBack, this);
    // Each nested transaction keeps a copy of the pages it changes until it ends; in memory that
    // costs nothing, in a temporary file it costs every recipe saved inside an import's
    // transaction several writes.
    sqlite3_exec(db, "PRAGMA temp_store = MEMORY", nullptr, nullptr, nullptr);
    // Room for the indexes of a large box (100,000 recipes), which the result lists read whole and
    // every new recipe changes at random places; SQLite's 2 MiB would reread them from the file.
    sqlite3_exec(db, "PRAGMA cache_size = -32768", nullptr, nullptr, nullptr);

    // A file that is not a database fails here, at its first read.
    if (sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK)
    {
        const unsigned long code = static_cast<unsigned long>(sqlite3_extended_errcode(db));
        const wxString description = wxString::FromUTF8(sqlite3_errmsg(db));
        const int systemError = sqlite3_system_errno(db);
        sqlite3_close_v2(db);
        RecordError(code, description + ": " + path, systemError);
        return false;
    }
    m_db = db;
    m_statements = std::make_unique<CStatementCache>(db);
    m_damage = std::make_shared<panlark::CDamageNotice>();
    Opened();
    return true;
}

int CADODatabase::BusyWait(void* self, int count)
{
    // It asks again every millisecond, so that a lock held for a short step is taken as soon as it is
    // let go, and gives up after the connection's timeout (5 s unless set).
    auto& database = *static_cast<CADODatabase*>(self);
    const auto now = std::chrono::steady_clock::now();
    if (count == 0)
    {
        database.m_waitingSince = now;
        database.m_waiting = true;
    }
    const std::chrono::seconds timeout(database.m_connectionTimeout > 0 ? database.m_connectionTimeout : 5);
    // A check confirming damage it found holds the file as long as that takes: a write that gave up
    // meanwhile would be lost, where after it the write is refused or goes on.
    if (database.m_damage && database.m_damage->HeldForCheck())
        database.m_waitingSince = now;
    if (now - database.m_waitingSince >= timeout)
    {
        database.EndWait();
        return 0;
    }
    database.Waiting(now - database.m_waitingSince);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return 1;
}

int CADODatabase::TransactionEnds(void* self)
{
    auto& database = *static_cast<CADODatabase*>(self);
    database.EndWait();
    // Whatever wrote it, nothing more reaches a file found damaged: the commit becomes a rollback.
    if (database.FoundDamage())
        return 1;
    if (database.m_damage)
    {
        // A transaction of the connection's temporary tables alone leaves the file as it was.
        if (sqlite3_txn_state(database.m_db, "main") == SQLITE_TXN_WRITE)
            database.m_damage->NoteCommitted();
        database.m_damage->NoteWriteEnded();
    }
    return 0;
}

void CADODatabase::TransactionRolledBack(void* self)
{
    auto& database = *static_cast<CADODatabase*>(self);
    database.EndWait();
    if (database.m_damage)
        database.m_damage->NoteWriteEnded();
}

void CADODatabase::EndWait()
{
    if (!m_waiting)
        return;
    m_waiting = false;
    WaitEnded();
}

void CADODatabase::Close()
{
    if (!m_db)
        return;
    Closing();
    m_statements.reset();
    if (!MayPlayLogOnClose())
        sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Any transaction still open is rolled back by the close.
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_transactionDepth = 0;
    m_waiting = false;
    m_damage.reset();
    ++m_generation;
    Closed();
}

bool CADODatabase::MayPlayLogOnClose() const
{
    // The log of a file found damaged keeps what it holds rather than being played into the file;
    // the salvage reads it there.
    return !FoundDamage();
}

bool CADODatabase::WroteToFile() const
{
    return m_damage && m_damage->Committed();
}

sqlite3_stmt* CADODatabase::PrepareCached(const wxString& sql, int& errorCode, std::string& errorMessage)
{
    if (!m_db)
    {
        errorCode = SQLITE_MISUSE;
        errorMessage = "The database is not open.";
        return nullptr;
    }
    return m_statements->Get(sql, errorCode, errorMessage);
}

bool CADODatabase::RunQuietly(const wxString& sql, bool recordFailure)
{
    int errorCode = 0;
    std::string errorMessage;
    sqlite3_stmt* statement = PrepareCached(sql, errorCode, errorMessage);
    const bool ran = statement && !RefusesToWrite(statement, errorCode, errorMessage) &&
                     panlark::StepToEnd(m_db, statement, nullptr, errorCode, errorMessage);
    if (statement)
        panlark::ReleaseStatement(statement);
    if (!ran && recordFailure)
        RecordQueryError(sql, errorCode, errorMessage);
    return ran;
}

int CADODatabase::Execute(const wxString& sql, const CDbParams& params)
{
    int errorCode = 0;
    std::string errorMessage;
    sqlite3_stmt* statement = PrepareCached(sql, errorCode, errorMessage);
    const bool ran = statement && !RefusesToWrite(statement, errorCode, errorMessage) &&
                     panlark::BindParams(statement, params, errorCode, errorMessage) &&
                     panlark::StepToEnd(m_db, statement, nullptr, errorCode, errorMessage);
    if (statement)
        panlark::ReleaseStatement(statement);
    if (ran)
        return 1;
    RecordQueryError(sql, errorCode, errorMessage);
    return -1;
}

long long CADODatabase::QueryInteger(const wxString& sql, const CDbParams& params, long long fallback)
{
    int errorCode = 0;
    std::string errorMessage;
    sqlite3_stmt* statement = PrepareCached(sql, errorCode, errorMessage);
    bool ran = statement && !RefusesToWrite(statement, errorCode, errorMessage) &&
               panlark::BindParams(statement, params, errorCode, errorMessage);
    long long value = fallback;
    if (ran)
    {
        const int rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW && sqlite3_column_type(statement, 0) == SQLITE_INTEGER)
            value = sqlite3_column_int64(statement, 0);
        else if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        {
            errorCode = sqlite3_extended_errcode(m_db);
            errorMessage = sqlite3_errmsg(m_db);
            ran = false;
        }
    }
    if (statement)
        panlark::ReleaseStatement(statement);
    if (!ran)
        RecordQueryError(sql, errorCode, errorMessage);
    return value;
}

bool CADODatabase::IsDamageCode(unsigned long code)
{
    const unsigned long primary = code & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

void CADODatabase::NoteFailure(unsigned long code)
{
    if (m_db && IsDamageCode(code))
        NoteDamage(wxString::FromUTF8(sqlite3_errmsg(m_db)));
}

bool CADODatabase::FoundDamage() const
{
    return m_damage && m_damage->Found();
}

wxString CADODatabase::DamageFound() const
{
    return m_damage ? m_damage->What() : wxString();
}

void CADODatabase::NoteDamage(const wxString& what)
{
    if (m_damage)
        m_damage->Note(what);
}

void CADODatabase::FollowDamageNotice(std::shared_ptr<panlark::CDamageNotice> notice)
{
    if (!m_db || !notice)
        return;
    // Damage this connection already met is known to the others too.
    if (FoundDamage())
        notice->Note(DamageFound());
    m_damage = std::move(notice);
}

bool CADODatabase::RefusesToWrite(sqlite3_stmt* statement, int& errorCode, std::string& errorMessage) const
{
    if (sqlite3_stmt_readonly(statement))
        return false;
    if (FoundDamage())
    {
        errorCode = SQLITE_READONLY;
        errorMessage = "The file is damaged: nothing more is written to it.";
        return true;
    }
    if (TransactionEndedUnderUs())
    {
        // The write would land on its own, outside the transaction its caller counts on, after the
        // failure that ended it: refused with that failure's cause.
        errorCode = m_lastErrorCode != 0 ? static_cast<int>(m_lastErrorCode) : SQLITE_ABORT;
        errorMessage = m_lastErrorCode != 0 ? m_lastErrorDescription.utf8_string()
                                            : std::string("The transaction was ended by a failure.");
        return true;
    }
    return false;
}

bool CADODatabase::TransactionEndedUnderUs() const
{
    return m_transactionDepth > 0 && m_db && sqlite3_get_autocommit(m_db) != 0;
}

void CADODatabase::RecordQueryError(const wxString& sql, int errorCode, const std::string& errorMessage)
{
    NoteFailure(static_cast<unsigned long>(errorCode));
    m_lastErrorCode = static_cast<unsigned long>(errorCode);
    m_lastSystemError = m_db ? sqlite3_system_errno(m_db) : 0;
    // Where the user can mend the cause, the messages that show the description name it plainly.
    const wxString cause = GetLastFailureCause();
    m_lastErrorDescription =
        cause.empty() ? wxString::FromUTF8(errorMessage) : cause.Left(1).Upper() + cause.Mid(1) + ".";
    m_lastErrorText = "Query = " + wxString::FromUTF8(panlark::TrimLeadingSpace(sql.utf8_string())) + "\n" +
                      panlark::FormatDbError("CADORecordset Error", m_lastErrorCode, m_lastErrorDescription);
}

wxString CADODatabase::GetLastFailureCause() const
{
    const unsigned long primary = m_lastErrorCode & 0xFF;
    // A write refused because the file was found damaged (before it ran, or at its commit), or
    // one that met the damage itself.
    if (FoundDamage() && (primary == SQLITE_READONLY || m_lastErrorCode == SQLITE_CONSTRAINT_COMMITHOOK ||
                          IsDamageCode(m_lastErrorCode)))
        return FileNoun() + " is damaged, and nothing more is written to it";
    return panlark::SqliteFailureCause(m_lastErrorCode, m_lastSystemError, FileNoun());
}

bool CADODatabase::InTransaction() const
{
    return m_db && sqlite3_get_autocommit(m_db) == 0;
}

int CADODatabase::ChangedRows() const
{
    return m_db ? sqlite3_changes(m_db) : 0;
}

int CADODatabase::TotalChanges() const
{
    return m_db ? sqlite3_total_changes(m_db) : 0;
}

long long CADODatabase::LastInsertRowId() const
{
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

void CADODatabase::RecordError(unsigned long code, const wxString& description, int systemError)
{
    NoteFailure(code);
    m_lastErrorCode = code;
    m_lastSystemError = systemError;
    m_lastErrorDescription = description;
    m_lastErrorText = "Connection String = " + m_connectionString + "\n" +
                      panlark::FormatDbError("CADODataBase Error", code, description);
}
