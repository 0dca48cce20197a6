#include "core/recipebox/TableDef.h"

#include "core/db/ADODatabase.h"
#include "core/db/ADORecordset.h"
#include "core/db/DbTransaction.h"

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
    statements.push_back(create + ")");
    for (const CIndexDef& index : table.indexes)
        statements.push_back(CreateIndexStatement(table, index));
    return statements;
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
