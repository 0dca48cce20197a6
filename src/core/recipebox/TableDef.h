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

// A column that holds another column's text folded as the user reads it (CaseFolding.h), so that
// plain SQLite compares, orders and indexes it as the program does: "ORDER BY TitleKey" is the order
// of titles, "TitleKey = foldcase(?)" a look-up by title. The file itself needs nothing of the
// program: any tool reads it, and a tool's change to the text leaves its key null, which the
// program folds again at the next opening (RefoldKeys). On the program's own connections the keys
// follow every write at once (KeepKeysFolded).
struct CFoldedKeyDef
{
    std::string_view column;
    std::string_view source;
};

struct CTableDef
{
    std::string_view name;
    std::span<const CColumnDef> columns;
    std::span<const CIndexDef> indexes = {};
    std::span<const CFoldedKeyDef> keys = {};
};

// The CREATE TABLE statement of a table (its key columns last), the trigger that leaves its keys
// null when their texts change, and one CREATE INDEX per index.
std::vector<wxString> CreateStatements(const CTableDef& table);

// Gives the tables the database has of an older layout the key columns, their trigger and indexes
// they lack, their keys folded, and brings every index to its definition (EnsureIndexes). False
// when that failed.
bool AddFoldedKeys(CADODatabase& db, std::span<const CTableDef> tables);

// On this connection, for as long as it is open: every row inserted into the tables, and every
// change of a text a key is folded from, folds its keys at once. False when SQLite refused.
bool KeepKeysFolded(CADODatabase& db, std::span<const CTableDef> tables);

// Folds the keys left null (rows written by another program) of the tables the database has.
// False when that failed.
bool RefoldKeys(CADODatabase& db, std::span<const CTableDef> tables);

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

// The generation of a database's layout, kept in its PRAGMA user_version (0 for a file that never
// set one); -1 when it cannot be read.
int SchemaGeneration(CADODatabase& db);

// Brings an open database of an older generation to `generation`: a copy of the file, as it is, is
// kept beside it first (SchemaCopyPath; none when a copy of that generation holding the same data is
// there already, as an upgrade that was cut short leaves it), then `upgrade` runs and the generation is set,
// in one transaction that no other writer can enter between the copy and the commit. True when the database
// is now of that generation (also when it already was); false when it is of a newer one or the upgrade
// failed, which then changed nothing.
bool UpgradeSchema(CADODatabase& db, int generation, const std::function<bool(CADODatabase&)>& upgrade);

// Where UpgradeSchema keeps the copy of a file of an older generation: beside it, with the
// generation and ".bak" added to its name, and a number when that name is taken.
wxString SchemaCopyPath(const wxString& path, int generation);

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
