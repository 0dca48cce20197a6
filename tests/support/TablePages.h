#pragma once

#include "core/db/ADODatabase.h"
#include "core/db/ADORecordset.h"

#include <functional>
#include <set>
#include <utility>
#include <vector>

namespace panlark::test
{

// The pages of a table's tree as SQLite lays it out (its dbstat table), read before a test or a
// benchmark damages the file.
struct CTablePages
{
    std::vector<long> interior; // in the tree's order, the root first
    // The leaves in rowid order, each with how many rows it holds.
    std::vector<std::pair<long, long>> leaves;
};

inline CTablePages PagesOf(CADODatabase& box, const char* table)
{
    CTablePages pages;
    CADORecordset rows(&box);
    rows.Open(
        "SELECT pageno, pagetype, ncell FROM dbstat WHERE name = ? AND pagetype <> 'overflow' ORDER BY path",
        {table});
    for (; !rows.IsEof(); rows.MoveNext())
    {
        long page = 0;
        long cells = 0;
        wxString type;
        rows.GetFieldValue(0, page);
        rows.GetFieldValue(1, type);
        rows.GetFieldValue(2, cells);
        if (type == "leaf")
            pages.leaves.emplace_back(page, cells);
        else
            pages.interior.push_back(page);
    }
    return pages;
}

// The rowids that the leaves for which `intact` holds keep, for a table whose rowids run from 1 on
// without gaps.
inline std::set<long> RowidsOnPages(const CTablePages& pages, const std::function<bool(long)>& intact)
{
    std::set<long> rowids;
    long next = 1;
    for (const auto& [page, cells] : pages.leaves)
        for (long i = 0; i < cells; ++i, ++next)
            if (intact(page))
                rowids.insert(next);
    return rowids;
}

// The first column of every row of a query, as ids.
inline std::set<long> IdsOf(CADODatabase& box, const wxString& query)
{
    std::set<long> ids;
    CADORecordset rows(&box);
    rows.Open(query);
    for (; !rows.IsEof(); rows.MoveNext())
    {
        long id = 0;
        rows.GetFieldValue(0, id);
        ids.insert(id);
    }
    return ids;
}

} // namespace panlark::test
