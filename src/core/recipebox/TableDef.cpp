#include "core/recipebox/TableDef.h"

#include "core/db/ADODatabase.h"
#include "core/db/ADORecordset.h"
#include "core/db/CaseFolding.h"
#include "core/db/DbTransaction.h"
#include "core/db/SqliteSupport.h"
#include "core/files/PartialFile.h"

#include <sqlite3.h>
#include <wx/filename.h>

namespace panlark
{

namespace
{

wxString Text(std::string_view text)
{
    return wxString::FromUTF8(text.data(), text.size());
}

wxString CreateIndexStatement(const CTableDef& table, const CIndexDef& index)
{
    return "CREATE INDEX " + Text(index.name) + " ON " + Text(table.name) + " (" + Text(index.columns) + ")";
}

// "k1 = <value of s1>, k2 = <value of s2>" over the table's keys; `value` makes the value of a
// source column's name.
wxString KeyAssignments(const CTableDef& table, const std::function<wxString(const wxString&)>& value)
{
    wxString assignments;
    for (const CFoldedKeyDef& key : table.keys)
        assignments += (assignments.empty() ? "" : ", ") + Text(key.column) + " = " + value(Text(key.source));
    return assignments;
}

// "s1, s2" or "k1, k2": the key columns or their sources.
wxString KeyColumns(const CTableDef& table, bool sources)
{
    wxString columns;
    for (const CFoldedKeyDef& key : table.keys)
        columns += (columns.empty() ? "" : ", ") + Text(sources ? key.source : key.column);
    return columns;
}

// The condition that a key of the row `row` is null while its text is not: the key is to be folded.
wxString KeysStale(const CTableDef& table, const wxString& row)
{
    wxString condition;
    for (const CFoldedKeyDef& key : table.keys)
        condition += (condition.empty() ? "(" : " OR (") + row + Text(key.column) + " IS NULL AND " + row +
                     Text(key.source) + " IS NOT NULL)";
    return condition;
}

// Made with the table: a change of a key's text from outside the program (where the keys cannot be
// folded) leaves the keys null rather than wrong. In plain SQL, so that any tool can run it.
wxString StaleKeysTrigger(const CTableDef& table)
{
    const wxString name = Text(table.name);
    return "CREATE TRIGGER " + name + "_KeysStale AFTER UPDATE OF " + KeyColumns(table, true) + " ON " +
           name + " BEGIN UPDATE " + name + " SET " +
           KeyAssignments(table, [](const wxString&) { return wxString("NULL"); }) +
           " WHERE rowid = NEW.rowid; END";
}

// The rows whose keys are to be folded, found at every opening without reading the table: the
// index holds those rows only, and so nothing at all most of the time.
wxString StaleKeysIndex(const CTableDef& table)
{
    const wxString name = Text(table.name);
    return "CREATE INDEX " + name + "_KeysStale ON " + name + " (" + Text(table.keys.front().column) +
           ") WHERE " + KeysStale(table, wxString());
}

// The copies of that generation kept beside the file, in the order SchemaCopyPath names them.
std::vector<wxString> KeptSchemaCopies(const wxString& path, int generation)
{
    std::vector<wxString> kept;
    const wxString base = path + wxString::Format(".gen%d", generation);
    for (wxString copy = base + ".bak"; wxFileName::FileExists(copy);
         copy = base + wxString::Format("-%zu.bak", kept.size() + 1))
        kept.push_back(copy);
    return kept;
}

// Keeps a copy of the database of the connection, as its transaction sees it, beside its file
// (SchemaCopyPath): through SQLite, so that the connection's locks on its own file stay as they
// are. An upgrade that ended before it committed (a kill) left a copy of the same data already:
// that one is kept, and no second. False when no copy could be made; `made` names a new copy.
bool KeepSchemaCopy(CADODatabase& db, const wxString& path, int generation, wxString& made)
{
    made.clear();
    const wxString copy = SchemaCopyPath(path, generation);
    const std::vector<wxString> kept = KeptSchemaCopies(path, generation);
    if (kept.empty())
    {
        if (BackupDatabaseInto(db.Handle(), copy) != SQLITE_DONE)
            return false;
        made = copy;
        return true;
    }
    // Made under the partial name first, so that a kill while it is compared leaves no second copy.
    const wxString fresh = PartialPathOf(copy);
    if (BackupDatabaseInto(db.Handle(), fresh) != SQLITE_DONE)
        return false;
    for (const wxString& earlier : kept)
        if (SameDatabaseContent(fresh, earlier))
        {
            RemoveLeftoverPartial(copy);
            return true;
        }
    std::error_code error;
    if (!PutPartialInPlace(copy, error))
        return false;
    made = copy;
    return true;
}

} // namespace

std::vector<wxString> CreateStatements(const CTableDef& table)
{
    std::vector<wxString> statements;
    wxString create = "CREATE TABLE " + Text(table.name) + " (";
    for (size_t i = 0; i < table.columns.size(); ++i)
    {
        if (i > 0)
            create += ", ";
        create += Text(table.columns[i].name) + " " + Text(table.columns[i].declaration);
    }
    for (const CFoldedKeyDef& key : table.keys)
        create += ", " + Text(key.column) + " TEXT";
    statements.push_back(create + ")");
    if (!table.keys.empty())
    {
        statements.push_back(StaleKeysTrigger(table));
        statements.push_back(StaleKeysIndex(table));
    }
    for (const CIndexDef& index : table.indexes)
        statements.push_back(CreateIndexStatement(table, index));
    return statements;
}

bool AddFoldedKeys(CADODatabase& db, std::span<const CTableDef> tables)
{
    for (const CTableDef& table : tables)
    {
        if (table.keys.empty() || TableExists(db, table.name) != 1)
            continue;
        for (const CFoldedKeyDef& key : table.keys)
        {
            const long long has = db.QueryInteger("SELECT count(*) FROM pragma_table_info(?) WHERE name = ?",
                                                  {Text(table.name), Text(key.column)}, -1);
            if (has < 0 || (has == 0 && db.Execute("ALTER TABLE " + Text(table.name) + " ADD COLUMN " +
                                                   Text(key.column) + " TEXT") != 1))
                return false;
        }
        wxString trigger = StaleKeysTrigger(table), index = StaleKeysIndex(table);
        trigger.Replace("CREATE TRIGGER ", "CREATE TRIGGER IF NOT EXISTS ");
        index.Replace("CREATE INDEX ", "CREATE INDEX IF NOT EXISTS ");
        if (db.Execute(trigger) != 1 || db.Execute(index) != 1)
            return false;
    }
    return RefoldKeys(db, tables) && EnsureIndexes(db, tables);
}

bool KeepKeysFolded(CADODatabase& db, std::span<const CTableDef> tables)
{
    for (const CTableDef& table : tables)
    {
        if (table.keys.empty() || TableExists(db, table.name) != 1)
            continue;
        const wxString name = Text(table.name);
        const wxString fold = "UPDATE " + name + " SET " +
                              KeyAssignments(table, [](const wxString& source)
                                             { return wxString(kFoldFunction) + "(NEW." + source + ")"; }) +
                              " WHERE rowid = NEW.rowid; END";
        // Temporary triggers: they live in this connection, never in the file. A row written with
        // its keys (an import) is not folded twice.
        const wxString statements[] = {
            "CREATE TEMP TRIGGER IF NOT EXISTS " + name + "_KeysFoldInsert AFTER INSERT ON main." + name +
                " WHEN " + KeysStale(table, "NEW.") + " BEGIN " + fold,
            "CREATE TEMP TRIGGER IF NOT EXISTS " + name + "_KeysFoldUpdate AFTER UPDATE OF " +
                KeyColumns(table, true) + " ON main." + name + " BEGIN " + fold,
            // The file's own trigger left them null.
            "CREATE TEMP TRIGGER IF NOT EXISTS " + name + "_KeysFoldStale AFTER UPDATE OF " +
                KeyColumns(table, false) + " ON main." + name + " WHEN " + KeysStale(table, "NEW.") +
                " BEGIN " + fold,
        };
        for (const wxString& statement : statements)
            if (db.Execute(statement) != 1)
                return false;
    }
    return true;
}

bool RefoldKeys(CADODatabase& db, std::span<const CTableDef> tables)
{
    for (const CTableDef& table : tables)
    {
        if (table.keys.empty() || TableExists(db, table.name) != 1)
            continue;
        const wxString set = KeyAssignments(table, [](const wxString& source)
                                            { return wxString(kFoldFunction) + "(" + source + ")"; });
        if (db.Execute("UPDATE " + Text(table.name) + " SET " + set + " WHERE " +
                       KeysStale(table, wxString())) != 1)
            return false;
    }
    return true;
}

bool EnsureIndexes(CADODatabase& db, std::span<const CTableDef> tables)
{
    bool upToDate = true;
    for (const CTableDef& table : tables)
    {
        if (table.indexes.empty() || TableExists(db, table.name) != 1)
            continue;
        for (const CIndexDef& index : table.indexes)
        {
            // SQLite keeps the text of the statement that made the index.
            const wxString wanted = CreateIndexStatement(table, index);
            wxString held;
            CADORecordset rs(&db);
            if (rs.Open("SELECT sql FROM sqlite_master WHERE type = 'index' AND name = ?",
                        {Text(index.name)}) &&
                !rs.IsEof())
                rs.GetFieldValue(0, held);
            rs.Close();
            if (held == wanted)
                continue;
            CDbTransaction transaction(db);
            if (!transaction.IsActive() || db.Execute("DROP INDEX IF EXISTS " + Text(index.name)) != 1 ||
                db.Execute(wanted) != 1 || !transaction.Commit())
                upToDate = false;
        }
    }
    return upToDate;
}

int SchemaGeneration(CADODatabase& db)
{
    return static_cast<int>(db.QueryInteger("PRAGMA user_version", {}, -1));
}

wxString SchemaCopyPath(const wxString& path, int generation)
{
    const wxString base = path + wxString::Format(".gen%d", generation);
    wxString copy = base + ".bak";
    for (int n = 2; wxFileName::Exists(copy); ++n)
        copy = base + wxString::Format("-%d.bak", n);
    return copy;
}

bool UpgradeSchema(CADODatabase& db, int generation, const std::function<bool(CADODatabase&)>& upgrade)
{
    const int held = SchemaGeneration(db);
    if (held == generation)
        return true;
    if (held < 0 || held > generation || db.TransactionDepth() > 0)
        return false;
    // SQLite copies a database only outside a write transaction: the copy is made first, and the
    // upgrade goes on only when no other connection wrote to the file between the two.
    const wxString path = db.GetDataSource();
    const long long before = db.QueryInteger("PRAGMA data_version", {}, -1);
    wxString made;
    if (before < 0 || !KeepSchemaCopy(db, path, held, made))
        return false;
    CDbTransaction transaction(db);
    if (!transaction.IsActive() || db.QueryInteger("PRAGMA data_version", {}, -1) != before)
    {
        if (!made.empty())
            wxRemoveFile(made);
        return false;
    }
    return upgrade(db) && db.Execute(wxString::Format("PRAGMA user_version = %d", generation)) == 1 &&
           transaction.Commit();
}

bool CreateTables(CADODatabase& db, std::span<const CTableDef> tables)
{
    CDbTransaction transaction(db);
    if (!transaction.IsActive())
        return false;
    for (const CTableDef& table : tables)
        for (const wxString& statement : CreateStatements(table))
            if (db.Execute(statement) != 1)
                return false;
    return transaction.Commit();
}

bool CreateTable(CADODatabase& db, std::span<const CTableDef> schema, std::string_view name)
{
    const CTableDef* table = FindTable(schema, name);
    return table && CreateTables(db, std::span<const CTableDef>(table, 1));
}

int TableExists(CADODatabase& db, std::string_view name)
{
    CADORecordset rs(&db);
    long count = 0;
    if (!rs.Open("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE",
                 {Text(name)}) ||
        rs.IsEof() || !rs.GetFieldValue(0, count))
        return -1;
    return count > 0 ? 1 : 0;
}

bool CreateDatabaseFile(const wxString& path, const std::function<bool(CADODatabase&)>& layout,
                        wxString* errorText)
{
    CADODatabase db;
    if (!db.Create(path))
    {
        if (errorText)
            *errorText = db.GetLastErrorText();
        return false;
    }
    if (layout(db))
        return true;
    if (errorText)
        *errorText = db.GetLastErrorText();
    db.Close();
    wxRemoveFile(path);
    return false;
}

} // namespace panlark
