#pragma once

#include "core/db/ADODatabase.h"
#include "core/db/ADORecordset.h"
#include "core/db/DbTransaction.h"
#include "core/recipebox/BoxSchema.h"
#include "core/recipebox/SearchIndex.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <string>
#include <vector>

namespace panlark::test
{

// Puts these bytes in the file's place, as a disk that went bad would.
inline void Overwrite(const wxString& path, const std::string& bytes)
{
    std::ofstream out(path.fn_str(), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Overwrites the second page of a table's rows in their order, as a disk that went bad would; the
// file's bytes after, empty when the page could not be found.
inline std::string OverwriteSecondPageOf(const wxString& path, const wxString& table)
{
    long long pageSize = 0;
    long long page = 0;
    {
        CADODatabase db;
        if (!db.Open(CADODatabase::ConnectionStringFor(path)))
            return std::string();
        pageSize = db.QueryInteger("PRAGMA page_size", {}, 0);
        page = db.QueryInteger("SELECT pageno FROM dbstat WHERE name = ? AND pagetype = 'leaf' ORDER BY path "
                               "LIMIT 1 OFFSET 1",
                               {table}, 0);
    }
    std::string bytes = ReadBytes(path);
    if (page < 2 || pageSize <= 0 || static_cast<size_t>(page * pageSize) > bytes.size())
        return std::string();
    for (long long i = (page - 1) * pageSize; i < page * pageSize; ++i)
        bytes[static_cast<size_t>(i)] = static_cast<char>(0x5A ^ i);
    Overwrite(path, bytes);
    return bytes;
}

// How long a write from outside the program waits for a box the program may hold (its word index's
// builder writes to an open box now and then): long enough for a loaded machine.
constexpr int kOutsideWriteWaitMs = 20000;

// Runs statements on the file as another program would: through SQLite alone, without the
// program's own connection settings.
inline void AsAnotherProgram(const wxString& path, const char* sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.utf8_string().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_busy_timeout(db, kOutsideWriteWaitMs);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A box edited by another program: 500 recipes left for the word index, and the title of recipe 2
// changed without its folded key.
inline void EditAsAnotherProgram(const wxString& path)
{
    AsAnotherProgram(path, "INSERT OR IGNORE INTO RecipeWordsPending (RecipeID) SELECT RecipeID FROM Recipes "
                           "ORDER BY RecipeID DESC LIMIT 500; UPDATE Recipes SET Title = 'Renamed elsewhere' "
                           "WHERE RecipeID = 2;");
}

// Fills the new box at path with this many recipes, each with two ingredient lines, its word index
// built; returns the path.
inline wxString MakeFullBox(const wxString& path, int recipes)
{
    CADODatabase box;
    EXPECT_TRUE(box.Open(CADODatabase::ConnectionStringFor(path)));
    EXPECT_TRUE(KeepBoxUpToDate(box));
    CDbTransaction transaction(box);
    EXPECT_EQ(
        box.Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                    "INSERT INTO Recipes (RecipeID, Title, Instructions, Cuisine) SELECT i, 'Recipe ' || i, "
                    "printf('Mix %d cups of flour with water, knead it well and bake it for %d minutes.', "
                    "i, i % 60), 'Cuisine ' || (i % 7) FROM n",
                    {recipes}),
        1)
        << box.GetLastErrorText();
    EXPECT_EQ(
        box.Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                    "INSERT INTO IngredientLines (IngredientLinesID, RecipeID, LineOrder, Measure, Name) "
                    "SELECT i, (i + 1) / 2, 2 - i % 2, 'c', 'flour of the mill number ' || i FROM n",
                    {2 * recipes}),
        1)
        << box.GetLastErrorText();
    EXPECT_EQ(IndexPendingRecipes(box), 0);
    EXPECT_TRUE(transaction.Commit());
    return path;
}

// Three pages from the middle of a table's or an index's tree (chosen through dbstat), whose
// overwriting leaves the first rows readable; empty when the tree has not that many pages.
inline std::vector<long long> PagesInTheMiddleOf(const wxString& path, const wxString& tree)
{
    std::vector<long long> pages;
    CADODatabase db;
    if (!db.OpenReadOnly(CADODatabase::ConnectionStringFor(path)))
        return pages;
    CADORecordset rs(&db);
    if (!rs.Open("SELECT pageno FROM dbstat WHERE name = ?1 ORDER BY pageno LIMIT 3 "
                 "OFFSET (SELECT count(*) FROM dbstat WHERE name = ?1) / 2",
                 {tree}))
        return pages;
    for (; !rs.IsEof(); rs.MoveNext())
    {
        long page = 0;
        rs.GetFieldValue(0, page);
        pages.push_back(page);
    }
    return pages.size() == 3 ? pages : std::vector<long long>();
}

// Overwrites these pages (of pageSize bytes, numbered from 1) of the file with garbage, as a disk
// that went bad would. False when the file has not that many.
inline bool OverwritePages(const wxString& path, const std::vector<long long>& pages,
                           long long pageSize = 4096)
{
    std::string bytes = ReadBytes(path);
    if (pages.empty())
        return false;
    for (const long long page : pages)
    {
        if (page < 1 || static_cast<size_t>(page * pageSize) > bytes.size())
            return false;
        for (long long i = (page - 1) * pageSize; i < page * pageSize; ++i)
            bytes[static_cast<size_t>(i)] = static_cast<char>((i * 7919) >> 3);
    }
    Overwrite(path, bytes);
    return true;
}

// Overwrites three pages from the middle of a table's or an index's tree with garbage
// (PagesInTheMiddleOf). False when the tree has not that many pages.
inline bool OverwriteThreePagesOf(const wxString& path, const wxString& tree)
{
    return OverwritePages(path, PagesInTheMiddleOf(path, tree));
}

} // namespace panlark::test
