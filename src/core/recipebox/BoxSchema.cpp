#include "core/recipebox/BoxSchema.h"

#include "core/db/ADODatabase.h"
#include "core/db/ADORecordset.h"
#include "core/db/DbTransaction.h"
#include "core/recipebox/SearchIndex.h"

#include <algorithm>
#include <limits>
#include <set>

namespace panlark
{

namespace
{

// The generation that brought the folded key columns.
constexpr int kFoldedKeysGeneration = 1;

// The names of a table's columns, folded to lower case as SQLite compares them; empty when the
// table does not exist. False when the database could not be read.
bool ColumnsOf(CADODatabase& db, std::string_view table, std::set<wxString>& columns)
{
    CADORecordset rs(&db);
    if (!rs.Open("SELECT name FROM pragma_table_info(?)", {wxString::FromUTF8(table.data(), table.size())}))
        return false;
    for (; !rs.IsEof(); rs.MoveNext())
    {
        wxString name;
        rs.GetFieldValue(0, name);
        columns.insert(name.Lower());
    }
    return true;
}

} // namespace

BoxLayout CheckBoxLayout(CADODatabase& db)
{
    if (!db.IsOpen())
        return BoxLayout::NotABox;
    constexpr long long unread = std::numeric_limits<long long>::min();
    const long long generation = db.QueryInteger("PRAGMA user_version", {}, unread);
    if (generation == unread)
        return db.FoundDamage() ? BoxLayout::Damaged : BoxLayout::NotABox;
    bool hasRecipes = false;
    bool whole = true;
    for (const CTableDef& table : kRecipeBoxTables)
    {
        std::set<wxString> columns;
        if (!ColumnsOf(db, table.name, columns))
            return db.FoundDamage() ? BoxLayout::Damaged : BoxLayout::NotABox;
        if (table.name == "Recipes")
            hasRecipes = !columns.empty();
        // An old box without the version table is given one when it opens.
        if (table.name == "DBVersionInfo" && columns.empty())
            continue;
        const auto has = [&](std::string_view name)
        { return columns.count(wxString::FromUTF8(name.data(), name.size()).Lower()) > 0; };
        whole = whole && std::all_of(table.columns.begin(), table.columns.end(),
                                     [&](const CColumnDef& column) { return has(column.name); });
        // An older box lacks what later generations added; it gets that when it is upgraded.
        if (generation >= kFoldedKeysGeneration)
            whole = whole && std::all_of(table.keys.begin(), table.keys.end(),
                                         [&](const CFoldedKeyDef& key) { return has(key.column); });
    }
    if (generation > kBoxSchemaGeneration && hasRecipes)
        return BoxLayout::Newer;
    // The program never sets a negative generation.
    if (!whole || generation < 0)
        return BoxLayout::NotABox;
    // The first read of the rows: a box whose pages were overwritten fails here.
    if (db.QueryInteger("SELECT count(*) FROM Recipes", {}, -1) < 0)
        return db.FoundDamage() ? BoxLayout::Damaged : BoxLayout::NotABox;
    return BoxLayout::Box;
}

bool CreateRecipeBoxSchema(CADODatabase& db)
{
    CDbTransaction transaction(db);
    return transaction.IsActive() && CreateTables(db, kRecipeBoxTables) && CreateSearchIndex(db) &&
           db.Execute("INSERT INTO DBVersionInfo (DBVersion) VALUES (?)", {kCurrentBoxVersion}) == 1 &&
           db.Execute(wxString::Format("PRAGMA user_version = %d", kBoxSchemaGeneration)) == 1 &&
           transaction.Commit() && KeepBoxUpToDate(db);
}

bool UpgradeRecipeBox(CADODatabase& box)
{
    return UpgradeSchema(box, kBoxSchemaGeneration,
                         [](CADODatabase& db)
                         {
                             // The word index is made anew: its triggers called the program's functions.
                             const int indexed = HasSearchIndex(db);
                             return indexed >= 0 && AddFoldedKeys(db, kRecipeBoxTables) &&
                                    DropSearchIndex(db) && (indexed == 0 || CreateSearchIndex(db));
                         });
}

bool KeepBoxUpToDate(CADODatabase& box)
{
    return KeepKeysFolded(box, kRecipeBoxTables) && KeepSearchIndexed(box);
}

bool CreateRecipeBoxFile(const wxString& path, wxString* errorText)
{
    return CreateDatabaseFile(path, CreateRecipeBoxSchema, errorText);
}

} // namespace panlark
