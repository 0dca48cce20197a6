#pragma once

#include "core/db/ADODatabase.h"
#include "core/db/ADORecordset.h"
#include "core/db/DbTransaction.h"
#include "core/recipebox/BoxSchema.h"
#include "core/recipebox/SearchIndex.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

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

// Overwrites three pages from the middle of a table's or an index's tree (chosen through dbstat)
// with garbage, as a disk that went bad would; the first rows stay readable. False when the tree
// has not that many pages.
inline bool OverwriteThreePagesOf(const wxString& path, const wxString& tree)
{
    std::vector<long long> pages;
    long long pageSize = 0;
    {
        CADODatabase db;
        if (!db.OpenReadOnly(CADODatabase::ConnectionStringFor(path)))
            return false;
        pageSize = db.QueryInteger("PRAGMA page_size", {}, 0);
        CADORecordset rs(&db);
        if (!rs.Open("SELECT pageno FROM dbstat WHERE name = ?1 ORDER BY pageno LIMIT 3 "
                     "OFFSET (SELECT count(*) FROM dbstat WHERE name = ?1) / 2",
                     {tree}))
            return false;
        for (; !rs.IsEof(); rs.MoveNext())
        {
            long page = 0;
            rs.GetFieldValue(0, page);
            pages.push_back(page);
        }
    }
    std::string bytes = ReadBytes(path);
    if (pages.size() < 3 || pageSize <= 0)
        return false;
    for (const long long page : pages)
        for (long long i = (page - 1) * pageSize; i < page * pageSize; ++i)
            bytes[static_cast<size_t>(i)] = static_cast<char>((i * 7919) >> 3);
    Overwrite(path, bytes);
    return true;
}

} // namespace panlark::test
