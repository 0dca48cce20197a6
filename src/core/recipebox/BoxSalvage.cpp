#include "core/recipebox/BoxSalvage.h"

#include "core/db/ADODatabase.h"
#include "core/db/DbTransaction.h"
#include "core/recipebox/BoxSchema.h"
#include "core/recipebox/SearchIndex.h"

#include <wx/filefn.h>

#include <sqlite3.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace panlark
{

namespace
{

using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

Statement Prepare(sqlite3* db, const std::string& sql)
{
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
    return Statement(statement, &sqlite3_finalize);
}

// The columns of the schema's table that the damaged box's table has, as it names them.
std::vector<std::string> ReadableColumns(sqlite3* db, const CTableDef& table)
{
    std::vector<std::string> columns;
    Statement info = Prepare(db, "SELECT name FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE");
    if (!info)
        return columns;
    for (const CColumnDef& column : table.columns)
    {
        sqlite3_reset(info.get());
        sqlite3_bind_text(info.get(), 1, table.name.data(), static_cast<int>(table.name.size()),
                          SQLITE_STATIC);
        sqlite3_bind_text(info.get(), 2, column.name.data(), static_cast<int>(column.name.size()),
                          SQLITE_STATIC);
        if (sqlite3_step(info.get()) == SQLITE_ROW)
            columns.emplace_back(column.name);
    }
    return columns;
}

// Copies the rows of one table in rowid order. A read that fails is tried again past the rowid
// it stopped at: one further at a time, so that no readable row after a damaged page is passed
// over, then (for a damaged stretch of thousands of ids) each time twice as far.
void CopyTable(sqlite3* from, sqlite3* to, const CTableDef& table)
{
    const std::vector<std::string> columns = ReadableColumns(from, table);
    if (columns.empty())
        return;
    std::string list;
    std::string marks;
    for (const std::string& column : columns)
    {
        list += (list.empty() ? "" : ", ") + column;
        marks += marks.empty() ? "?" : ", ?";
    }
    const std::string name(table.name);
    Statement read =
        Prepare(from, "SELECT rowid, " + list + " FROM " + name + " WHERE rowid > ? ORDER BY rowid");
    Statement write = Prepare(to, "INSERT OR IGNORE INTO " + name + " (" + list + ") VALUES (" + marks + ")");
    if (!read || !write)
        return;
    constexpr int kSteps = 4096;
    // The program gives ids from 1 up.
    sqlite3_int64 after = 0;
    sqlite3_int64 jump = 1;
    for (int failures = 0; failures < kSteps + 64;)
    {
        sqlite3_reset(read.get());
        sqlite3_bind_int64(read.get(), 1, after);
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(read.get())) == SQLITE_ROW)
        {
            after = sqlite3_column_int64(read.get(), 0);
            failures = 0;
            jump = 1;
            sqlite3_reset(write.get());
            for (int i = 0; i < static_cast<int>(columns.size()); ++i)
                sqlite3_bind_value(write.get(), i + 1, sqlite3_column_value(read.get(), i + 1));
            sqlite3_step(write.get());
        }
        if (rc == SQLITE_DONE)
            return;
        if (++failures > kSteps)
            jump *= 2;
        if (after > std::numeric_limits<sqlite3_int64>::max() - jump)
            return;
        after += jump;
    }
}

} // namespace

int SalvageRecipeBox(const wxString& damagedPath, const wxString& newPath, wxString* errorText)
{
    if (!CreateRecipeBoxFile(newPath, errorText))
        return -1;
    CADODatabase target;
    if (!target.Open(CADODatabase::ConnectionStringFor(newPath)))
    {
        if (errorText)
            *errorText = target.GetLastErrorText();
        wxRemoveFile(newPath);
        return -1;
    }
    CADODatabase damaged;
    if (damaged.OpenReadOnly(CADODatabase::ConnectionStringFor(damagedPath)))
    {
        CDbTransaction transaction(target);
        for (const CTableDef& table : kRecipeBoxTables)
            if (table.name != "DBVersionInfo")
                CopyTable(damaged.Handle(), target.Handle(), table);
        // What belonged to recipes that were lost would belong to no recipe.
        target.Execute("DELETE FROM IngredientLines WHERE RecipeID NOT IN (SELECT RecipeID FROM Recipes)");
        target.Execute("DELETE FROM RecipeCategories WHERE RecipeID NOT IN (SELECT RecipeID FROM Recipes)");
        target.Execute("DELETE FROM IngredientLinesNutrients WHERE IngredientLinesID NOT IN "
                       "(SELECT IngredientLinesID FROM IngredientLines)");
        transaction.Commit();
        damaged.Close();
    }
    // The word index's triggers noted the copied recipes as they came.
    IndexPendingRecipes(target);
    return static_cast<int>(target.QueryInteger("SELECT count(*) FROM Recipes", {}, 0));
}

} // namespace panlark
