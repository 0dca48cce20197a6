#pragma once

#include <wx/string.h>

#include <functional>
#include <span>
#include <string_view>
#include <vector>

class CADODatabase;

namespace panlark
{

// One column of a table as the program lays it out: its name and its SQLite declaration
// ("TEXT COLLATE NOCASE", "BOOLEAN NOT NULL DEFAULT 0" ...). The declared type decides how the
// recordset reads the values (BOOLEAN as -1/0, DATETIME as a date).
struct CColumnDef
{
    std::string_view name;
    std::string_view declaration;
};

// An index on a table: its name and its column list as it stands in CREATE INDEX.
struct CIndexDef
{
    std::string_view name;
    std::string_view columns;
};

struct CTableDef
{
    std::string_view name;
    std::span<const CColumnDef> columns;
    std::span<const CIndexDef> indexes = {};
};

// The CREATE TABLE statement of a table, followed by one CREATE INDEX per index.
std::vector<wxString> CreateStatements(const CTableDef& table);

// Creates the tables and their indexes in one transaction (nested in the caller's when there is
// one). False when any statement fails; nothing is then created.
bool CreateTables(CADODatabase& db, std::span<const CTableDef> tables);

// Creates one table of a schema, with its indexes, as CreateTables does.
bool CreateTable(CADODatabase& db, std::span<const CTableDef> schema, std::string_view name);

// Brings the indexes of the tables the database has to the schema's definitions: a missing one is
// made, one defined otherwise (an older collation) is made again. Indexes only speed queries up, so
// a database that cannot be changed (read-only) keeps what it has. False when an index could not be
// brought up to date.
bool EnsureIndexes(CADODatabase& db, std::span<const CTableDef> tables);

// 1 when the database has a table of this name, 0 when it has none, -1 when that cannot be asked
// (the database is closed, for example).
int TableExists(CADODatabase& db, std::string_view name);

// Makes a new database file at path (nothing may exist there) and lays it out with `layout`,
// then closes it. False when either fails, with the reason in errorText when given; no file is
// left behind then.
bool CreateDatabaseFile(const wxString& path, const std::function<bool(CADODatabase&)>& layout,
                        wxString* errorText);

// The definition of a table among the given ones; null when there is none of that name.
constexpr const CTableDef* FindTable(std::span<const CTableDef> tables, std::string_view name)
{
    for (const CTableDef& table : tables)
        if (table.name == name)
            return &table;
    return nullptr;
}

} // namespace panlark
