#pragma once

#include "core/db/ADORecordset.h"
#include "core/recipebox/RecipeDB.h"

#include <gtest/gtest.h>
#include <wx/string.h>

#include <vector>

namespace panlark::test
{

// The rows a query gives on an open database, each row's columns joined by "|".
inline std::vector<wxString> Rows(CADODatabase& db, const char* sql, const CDbParams& params = {})
{
    std::vector<wxString> rows;
    CADORecordset rs(&db);
    EXPECT_TRUE(rs.Open(sql, params)) << sql;
    for (; rs.IsOpen() && !rs.IsEof(); rs.MoveNext())
    {
        wxString row;
        for (int i = 0; i < rs.GetFieldCount(); ++i)
        {
            wxString value;
            rs.GetFieldValue(i, value);
            row += (i ? "|" : "") + value;
        }
        rows.push_back(row);
    }
    return rows;
}

// The rows a query gives on a box file.
inline std::vector<wxString> Rows(const wxString& boxPath, const char* sql, const CDbParams& params = {})
{
    CRecipeDB box;
    box.SetDatabasePath(boxPath);
    EXPECT_TRUE(box.Open(box.GetConnectionString()));
    return Rows(box, sql, params);
}

} // namespace panlark::test
