#include "core/recipebox/BoxSalvage.h"

#include "core/db/ADODatabase.h"
#include "core/db/DbTransaction.h"
#include "core/files/PartialFile.h"
#include "core/recipebox/BoxSchema.h"
#include "core/recipebox/SearchIndex.h"

#include <sqlite3.h>

#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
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

// The rows the damaged box counts for a table (SQLite may count them from an index the damage
// spared); -1 when that read fails too.
long long CountRows(sqlite3* db, const std::string& table)
{
    Statement count = Prepare(db, "SELECT count(*) FROM " + table);
    if (!count || sqlite3_step(count.get()) != SQLITE_ROW)
        return -1;
    return sqlite3_column_int64(count.get(), 0);
}

// Copies the rows of one table in rowid order. A read that fails is tried again past the rowid
// it stopped at: one further at a time, so that no readable row after a damaged page is passed
// over, then (for a damaged stretch of thousands of ids) each time twice as far. What was copied
// and what could not be read goes into `copied`.
void CopyTable(sqlite3* from, sqlite3* to, const CTableDef& table, CSalvagedTable& copied)
{
    copied.name = std::string(table.name);
    copied.held = CountRows(from, copied.name);
    const std::vector<std::string> columns = ReadableColumns(from, table);
    if (columns.empty())
    {
        copied.damaged = copied.held != 0;
        return;
    }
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
    {
        copied.damaged = true;
        return;
    }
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
            if (sqlite3_step(write.get()) == SQLITE_DONE && sqlite3_changes(to) > 0)
                ++copied.saved;
        }
        if (rc == SQLITE_DONE)
            return;
        copied.damaged = true;
        if (++failures > kSteps)
            jump *= 2;
        if (after > std::numeric_limits<sqlite3_int64>::max() - jump)
            return;
        after += jump;
    }
}

// The rows of the table that belonged to recipes (or lines) that were lost: they would belong to
// nothing. The number removed.
long long LeaveOutOrphans(CADODatabase& target, std::string_view table)
{
    const char* statement =
        table == "IngredientLines"
            ? "DELETE FROM IngredientLines WHERE RecipeID NOT IN (SELECT RecipeID FROM Recipes)"
        : table == "RecipeCategories"
            ? "DELETE FROM RecipeCategories WHERE RecipeID NOT IN (SELECT RecipeID FROM Recipes)"
        : table == "IngredientLinesNutrients"
            ? "DELETE FROM IngredientLinesNutrients WHERE IngredientLinesID NOT IN "
              "(SELECT IngredientLinesID FROM IngredientLines)"
            : nullptr;
    if (!statement || target.Execute(statement) != 1)
        return 0;
    return target.ChangedRows();
}

// How the report names a table's rows to the user.
wxString RowsOf(const std::string& table)
{
    static const std::pair<const char*, const char*> names[] = {
        {"Recipes", "Recipes"},
        {"IngredientLines", "Ingredient lines"},
        {"IngredientLinesNutrients", "Nutrient links of ingredient lines"},
        {"RecipeCategories", "Category entries"},
        {"NutrientKeyword", "Nutrient keywords"},
    };
    for (const auto& [name, words] : names)
        if (table == name)
            return words;
    return wxString::FromUTF8(table);
}

} // namespace

bool CSalvageReport::IsWhole() const
{
    if (unopened)
        return false;
    for (const CSalvagedTable& table : tables)
        if (table.damaged || table.leftOut > 0 || (table.held >= 0 && table.saved < table.held))
            return false;
    return true;
}

wxString SalvageReportText(const CSalvageReport& report)
{
    if (report.unopened)
        return "Nothing of the damaged box could be read.";
    wxString text;
    for (const CSalvagedTable& table : report.tables)
    {
        if (table.saved == 0 && table.held == 0 && !table.damaged && table.name != "Recipes")
            continue;
        wxString line = RowsOf(table.name) + ": ";
        // Rows the box counts but the salvage neither saved nor left out on purpose.
        const long long unread = table.held - table.saved - table.leftOut;
        if (table.held >= 0 && table.held >= table.saved)
            line += wxString::Format("%lld of %lld saved", table.saved, table.held);
        else
            line += wxString::Format("%lld saved", table.saved);
        if (table.held >= 0 && unread > 0)
            line += wxString::Format("; %lld could not be read", unread);
        else if (table.damaged)
            line += "; a damaged part could not be read, and how many it held is not known";
        if (table.leftOut > 0)
            line += wxString::Format("; %lld left out, as their recipe was lost", table.leftOut);
        text += (text.empty() ? "" : "\n") + line + ".";
    }
    return text;
}

int SalvageRecipeBox(const wxString& damagedPath, const wxString& newPath, wxString* errorText,
                     CSalvageReport* report)
{
    // A salvage stopped half way leaves no box that looks whole under the new box's name.
    RemoveLeftoverPartial(newPath);
    const wxString partial = PartialPathOf(newPath);
    if (!CreateRecipeBoxFile(partial, errorText))
        return -1;
    CADODatabase target;
    if (!target.Open(CADODatabase::ConnectionStringFor(partial)))
    {
        if (errorText)
            *errorText = target.GetLastErrorText();
        RemoveLeftoverPartial(newPath);
        return -1;
    }
    CSalvageReport read;
    CADODatabase damaged;
    if (damaged.OpenReadOnly(CADODatabase::ConnectionStringFor(damagedPath)))
    {
        CDbTransaction transaction(target);
        for (const CTableDef& table : kRecipeBoxTables)
            if (table.name != "DBVersionInfo")
                CopyTable(damaged.Handle(), target.Handle(), table, read.tables.emplace_back());
        for (CSalvagedTable& table : read.tables)
        {
            table.leftOut = LeaveOutOrphans(target, table.name);
            table.saved -= table.leftOut;
        }
        transaction.Commit();
        damaged.Close();
    }
    else
        read.unopened = true;
    // The word index's triggers noted the copied recipes as they came.
    IndexPendingRecipes(target);
    const int saved = static_cast<int>(target.QueryInteger("SELECT count(*) FROM Recipes", {}, 0));
    target.Close();
    std::error_code error;
    if (!PutPartialInPlace(newPath, error))
    {
        if (errorText)
            *errorText = WriteFailureCause(error);
        return -1;
    }
    if (report)
        *report = std::move(read);
    return saved;
}

} // namespace panlark
