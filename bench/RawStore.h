#pragma once

// The raw baselines of the benchmarks: the same rows the program stores and reads, with plain
// prepared statements of SQLite and nothing else, on the same box (schema, indexes, connection).
// A program's figure divided by its baseline, measured in the same run, is what the program adds.

#include "core/db/ADODatabase.h"
#include "core/db/SqliteSupport.h"
#include "core/recipe/Recipe.h"
#include "core/recipebox/SearchIndex.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace bench
{

// A recipe's rows as the box keeps them, made ahead so that storing them costs SQLite alone.
struct RawRecipe
{
    CDbParams row;
    std::vector<CDbParams> lines;
};

// The rows of a new recipe under the given id, its lines numbered on from lineId.
inline RawRecipe RawRowsOf(const CRecipe& recipe, int recipeId, long& lineId)
{
    RawRecipe raw{recipe.RowValues(recipeId), {}};
    for (const CIngredientLine& line : recipe.Ingredients.Lines())
        raw.lines.push_back(CIngredientCollection::LineValues(line, ++lineId, recipeId));
    return raw;
}

inline sqlite3_stmt* Prepare(sqlite3* db, const wxString& sql)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(db, sql.utf8_str().data(), -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) !=
        SQLITE_OK)
        std::fprintf(stderr, "bench: cannot prepare %s: %s\n", sql.utf8_str().data(), sqlite3_errmsg(db));
    return statement;
}

// Stores the rows with two prepared statements inside the caller's transaction; the word index
// takes them together at the end, or leaves them pending, as the schema's bulk writers do. False
// on a failure.
class CRawStore
{
public:
    explicit CRawStore(CADODatabase& box)
        : m_db(box.Handle()), m_indexing(box, panlark::CBulkIndexing::BulkWrites::NewRecipes),
          m_recipe(Prepare(m_db, CRecipe::InsertStatement())),
          m_line(Prepare(m_db, CIngredientCollection::InsertLineStatement()))
    {
    }
    ~CRawStore()
    {
        sqlite3_finalize(m_recipe);
        sqlite3_finalize(m_line);
    }
    CRawStore(const CRawStore&) = delete;
    CRawStore& operator=(const CRawStore&) = delete;

    bool Store(const RawRecipe& raw)
    {
        if (!Run(m_recipe, raw.row))
            return false;
        for (const CDbParams& line : raw.lines)
            if (!Run(m_line, line))
                return false;
        return true;
    }
    // Ends the bulk mode: with indexNow the word index takes the rows now, in the caller's
    // transaction; otherwise they stay pending, as an import leaves them.
    bool Finish(bool indexNow = true) { return m_indexing.Finish(indexNow); }

private:
    bool Run(sqlite3_stmt* statement, const CDbParams& values)
    {
        int code = 0;
        std::string message;
        const bool ran = statement && panlark::BindParams(statement, values, code, message) &&
                         sqlite3_step(statement) == SQLITE_DONE;
        sqlite3_reset(statement);
        return ran;
    }

    sqlite3* m_db;
    panlark::CBulkIndexing m_indexing;
    sqlite3_stmt* m_recipe;
    sqlite3_stmt* m_line;
};

inline double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The load of the machine while the figures were taken, for the reader to weigh them.
inline void PrintLoad()
{
    double load[3] = {};
    if (getloadavg(load, 3) == 3)
        std::printf("machine load: %.1f %.1f %.1f (1, 5, 15 minutes)\n", load[0], load[1], load[2]);
}

} // namespace bench
