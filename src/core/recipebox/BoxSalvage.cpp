#include "core/recipebox/BoxSalvage.h"

#include "core/db/ADODatabase.h"
#include "core/db/CaseFolding.h"
#include "core/db/DbTransaction.h"
#include "core/db/SqlitePageFile.h"
#include "core/files/PartialFile.h"
#include "core/prompt/UserPrompt.h"
#include "core/recipe/CategoryCollection.h"
#include "core/recipebox/BoxSchema.h"
#include "core/recipebox/SearchIndex.h"
#include "core/recipebox/TableDef.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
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

// The new box as a salvage writes it. A write into it that fails for the box's own sake (a full
// disk, an I/O error, SQLite ending the transaction) stops the salvage, and the first such failure
// is kept with the cause SQLite gave for it, read before any later call can change it. So does a
// Cancel of the salvage's progress, which is asked at every step.
class CSalvageTarget
{
public:
    CSalvageTarget(CADODatabase& box, CProgressSink* progress) : m_box(&box), m_progress(progress) {}
    // A database reached through its connection alone, with no progress to tell.
    explicit CSalvageTarget(sqlite3* handle) : m_handle(handle) {}

    sqlite3* Handle() const { return m_box ? m_box->Handle() : m_handle; }
    CADODatabase& Box() { return *m_box; }

    // Whether the salvage goes on after a step of a write into the box gave rc: the step was done,
    // or the row alone was refused (a constraint, a value of the wrong type, a text too long), as a
    // damaged row may be. Any other result, or a transaction that SQLite ended, is the box's
    // failure.
    bool Wrote(int rc)
    {
        const int primary = rc & 0xFF;
        const bool rowRefused = primary == SQLITE_CONSTRAINT || primary == SQLITE_MISMATCH ||
                                primary == SQLITE_TOOBIG || primary == SQLITE_RANGE;
        if (rc != SQLITE_DONE && rc != SQLITE_ROW && !rowRefused)
            Fail(sqlite3_extended_errcode(Handle()), sqlite3_system_errno(Handle()),
                 wxString::FromUTF8(sqlite3_errmsg(Handle())));
        else if (m_box && m_box->TransactionEndedUnderUs())
            Fail(SQLITE_ABORT, 0, "the new recipe box's transaction ended before it was complete");
        return !Stopped();
    }
    // Whether a statement of the database layer on the box (or on another connection to it) ran;
    // the salvage stops when it did not.
    bool Ran(bool ran) { return Ran(ran, *m_box); }
    bool Ran(bool ran, const CADODatabase& on)
    {
        if (!ran)
        {
            const wxString cause = on.GetLastFailureCause();
            Fail(static_cast<int>(on.GetLastError()), 0,
                 cause.empty() ? on.GetLastErrorDescription() : cause);
        }
        return !Stopped();
    }
    // The salvage has come this far (0 to 100): told to the progress, which may have been cancelled.
    bool Reached(int percent)
    {
        m_percent = percent;
        return GoOn();
    }
    // A step of the salvage: false once it is to stop.
    bool GoOn()
    {
        if (m_progress && !m_cancelled && !m_progress->Update(m_percent))
            m_cancelled = true;
        return !Stopped();
    }
    bool Stopped() const { return m_failed || m_cancelled; }
    bool Cancelled() const { return m_cancelled; }
    // The cause of the failure, in the user's words where the user can mend it.
    const wxString& Cause() const { return m_cause; }

private:
    void Fail(int code, int systemError, const wxString& description)
    {
        if (m_failed)
            return;
        m_failed = true;
        const wxString cause =
            SqliteFailureCause(static_cast<unsigned long>(code), systemError, "the new recipe box");
        m_cause = cause.empty() ? description : cause;
    }

    CADODatabase* m_box = nullptr;
    sqlite3* m_handle = nullptr;
    CProgressSink* m_progress = nullptr;
    int m_percent = 0;
    bool m_failed = false;
    bool m_cancelled = false;
    wxString m_cause;
};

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
// and what could not be read goes into `copied`. It stops where the target says the salvage stops.
void CopyTable(sqlite3* from, CSalvageTarget& target, const CTableDef& table, CSalvagedTable& copied)
{
    sqlite3* to = target.Handle();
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
    // The new box is the program's own: a statement it does not take is its failure.
    if (!write)
    {
        target.Wrote(sqlite3_extended_errcode(to));
        return;
    }
    if (!read)
    {
        copied.damaged = true;
        return;
    }
    constexpr int kSteps = 4096;
    // Rows between two looks at the progress's Cancel.
    constexpr long long kRowsBetweenSteps = 1024;
    // The program gives ids from 1 up.
    sqlite3_int64 after = 0;
    sqlite3_int64 jump = 1;
    long long rows = 0;
    for (int failures = 0; failures < kSteps + 64;)
    {
        if (!target.GoOn())
            return;
        sqlite3_reset(read.get());
        sqlite3_bind_int64(read.get(), 1, after);
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(read.get())) == SQLITE_ROW)
        {
            // A damaged tree can lead back to pages already read, which would bring their rows
            // again for ever: ids that do not grow are damage.
            const sqlite3_int64 rowid = sqlite3_column_int64(read.get(), 0);
            if (rowid <= after)
            {
                rc = SQLITE_CORRUPT;
                break;
            }
            after = rowid;
            failures = 0;
            jump = 1;
            sqlite3_reset(write.get());
            for (int i = 0; i < static_cast<int>(columns.size()); ++i)
                sqlite3_bind_value(write.get(), i + 1, sqlite3_column_value(read.get(), i + 1));
            const int written = sqlite3_step(write.get());
            if (!target.Wrote(written))
                return;
            if (written == SQLITE_DONE && sqlite3_changes(to) > 0)
                ++copied.saved;
            if (++rows % kRowsBetweenSteps == 0 && !target.GoOn())
                return;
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

// The tables whose rows are also looked for page by page: the recipes and what hangs on them. Their
// rows are told apart by their shapes (Fits): in the program's layout no record fits two of them.
constexpr std::string_view kReadPageByPage[] = {"Recipes", "IngredientLines", "IngredientLinesNutrients",
                                                "RecipeCategories"};

// One column of a table as the damaged file lays it out, and what a record may hold there.
struct CStoredColumn
{
    enum class Holds
    {
        Rowid,    // INTEGER PRIMARY KEY: the record keeps null, the id is the cell's rowid
        TextOnly, // text affinity: null or text
        Any,      // numbers, texts, null; the program writes no blobs
    };
    std::string name;
    Holds holds = Holds::Any;
    bool copied = false; // a column of the program's layout, copied into the new box
};

// How a table's rows look on a page: the columns in the file's order, and the fewest a record of
// the table names (rows written before a column was added name fewer).
struct CRowShape
{
    const CTableDef* table = nullptr;
    std::vector<CStoredColumn> columns;
    std::size_t fewest = 0;
    CSalvagedTable* report = nullptr;
    // The INSERT for a record of so many values, made at its first use.
    std::map<std::size_t, Statement> inserts;
    // The ids read page by page so far: of an id found twice, the first (newest) page's row stays.
    std::unordered_set<std::int64_t> paged;
};

CStoredColumn::Holds HoldsFor(std::string type, bool soleKey)
{
    std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::toupper(c); });
    if (soleKey && type == "INTEGER")
        return CStoredColumn::Holds::Rowid;
    // SQLite's affinity rules: INT first, then the texts.
    if (type.find("INT") == std::string::npos &&
        (type.find("CHAR") != std::string::npos || type.find("CLOB") != std::string::npos ||
         type.find("TEXT") != std::string::npos))
        return CStoredColumn::Holds::TextOnly;
    return CStoredColumn::Holds::Any;
}

// The shape of a table's rows: as the damaged file declares the table where it can still be read,
// else as the program lays a box out (its columns, then its keys).
CRowShape ShapeOf(sqlite3* db, const CTableDef& table)
{
    CRowShape shape;
    shape.table = &table;
    if (db)
    {
        Statement info =
            Prepare(db, "SELECT name, type, pk, (SELECT count(*) FROM pragma_table_info(?1) WHERE pk > "
                        "0) FROM pragma_table_info(?1) ORDER BY cid");
        if (info)
        {
            sqlite3_bind_text(info.get(), 1, table.name.data(), static_cast<int>(table.name.size()),
                              SQLITE_STATIC);
            while (sqlite3_step(info.get()) == SQLITE_ROW)
            {
                const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 0));
                const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 1));
                shape.columns.push_back(
                    {name ? name : "",
                     HoldsFor(type ? type : "", sqlite3_column_int(info.get(), 2) == 1 &&
                                                    sqlite3_column_int(info.get(), 3) == 1)});
            }
        }
    }
    if (shape.columns.empty())
    {
        for (const CColumnDef& column : table.columns)
        {
            const std::string_view declaration = column.declaration;
            const bool key = declaration.find("PRIMARY KEY") != std::string_view::npos;
            const std::string type(declaration.substr(0, declaration.find_first_of(" (")));
            shape.columns.push_back({std::string(column.name), HoldsFor(type, key)});
        }
        for (const CFoldedKeyDef& key : table.keys)
            shape.columns.push_back({std::string(key.column), CStoredColumn::Holds::TextOnly});
    }
    // Only the program's own columns are copied, named as the program names them.
    for (CStoredColumn& column : shape.columns)
        for (const CColumnDef& ours : table.columns)
            if (wxString::FromUTF8(column.name)
                    .IsSameAs(wxString::FromUTF8(ours.name.data(), ours.name.size()), false))
            {
                column.name = std::string(ours.name);
                column.copied = true;
            }
    shape.fewest = std::min(shape.columns.size(), table.columns.size());
    return shape;
}

// Whether a record of these serial types is a row of the shape's table.
bool Fits(const CRowShape& shape, std::span<const std::uint64_t> types)
{
    if (types.size() < shape.fewest || types.size() > shape.columns.size())
        return false;
    for (std::size_t i = 0; i < types.size(); ++i)
    {
        const std::uint64_t type = types[i];
        const bool text = type >= 13 && type % 2 == 1;
        const bool blob = type >= 12 && type % 2 == 0;
        switch (shape.columns[i].holds)
        {
        case CStoredColumn::Holds::Rowid:
            if (type != 0)
                return false;
            break;
        case CStoredColumn::Holds::TextOnly:
            if (type != 0 && !text)
                return false;
            break;
        case CStoredColumn::Holds::Any:
            if (blob)
                return false;
            break;
        }
    }
    return true;
}

// Binds a stored value as SQLite takes it, the texts in the file's encoding.
void BindStored(sqlite3_stmt* statement, int index, const CStoredValue& value, int encoding)
{
    switch (value.kind)
    {
    case CStoredValue::Kind::Null:
        sqlite3_bind_null(statement, index);
        break;
    case CStoredValue::Kind::Integer:
        sqlite3_bind_int64(statement, index, value.integer);
        break;
    case CStoredValue::Kind::Real:
        sqlite3_bind_double(statement, index, value.real);
        break;
    case CStoredValue::Kind::Text:
        sqlite3_bind_text64(statement, index, value.bytes.data(), value.bytes.size(), SQLITE_TRANSIENT,
                            encoding == 2   ? SQLITE_UTF16LE
                            : encoding == 3 ? SQLITE_UTF16BE
                                            : SQLITE_UTF8);
        break;
    case CStoredValue::Kind::Blob:
        sqlite3_bind_blob64(statement, index, value.bytes.data(), value.bytes.size(), SQLITE_TRANSIENT);
        break;
    }
}

// Copies one row read from a page into the new box, unless a row of its id is there already (the
// tree's read of it, or one from a newer page). A row whose overflow chain is broken takes the
// place of the tree's read of it, which SQLite made of that same chain without seeing the break;
// a row whose text was only cut where it turned to garbage does not, as SQLite read it whole.
// The rows added (0 or 1); a write that fails stops the salvage (the target).
int CopyStoredRow(CSalvageTarget& target, CRowShape& shape, const CStoredRow& row, int encoding)
{
    if (!shape.paged.insert(row.rowid).second)
        return 0;
    sqlite3* to = target.Handle();
    const std::string table(shape.table->name);
    bool replaced = false;
    if (row.broken)
    {
        Statement remove = Prepare(to, "DELETE FROM " + table + " WHERE rowid = ?");
        if (!remove)
        {
            target.Wrote(sqlite3_extended_errcode(to));
            return 0;
        }
        sqlite3_bind_int64(remove.get(), 1, row.rowid);
        const int removed = sqlite3_step(remove.get());
        if (!target.Wrote(removed))
            return 0;
        replaced = removed == SQLITE_DONE && sqlite3_changes(to) > 0;
    }
    const std::size_t count = row.values.size();
    Statement& insert = shape.inserts.try_emplace(count, nullptr, &sqlite3_finalize).first->second;
    if (!insert)
    {
        std::string list;
        std::string marks;
        for (std::size_t i = 0; i < count; ++i)
            if (shape.columns[i].copied)
            {
                list += (list.empty() ? "" : ", ") + shape.columns[i].name;
                marks += marks.empty() ? "?" : ", ?";
            }
        if (list.empty())
            return 0;
        insert = Prepare(to, "INSERT OR IGNORE INTO " + table + " (" + list + ") VALUES (" + marks + ")");
        if (!insert)
        {
            target.Wrote(sqlite3_extended_errcode(to));
            return 0;
        }
    }
    sqlite3_reset(insert.get());
    int index = 0;
    for (std::size_t i = 0; i < count; ++i)
    {
        if (!shape.columns[i].copied)
            continue;
        if (shape.columns[i].holds == CStoredColumn::Holds::Rowid)
            sqlite3_bind_int64(insert.get(), ++index, row.rowid);
        else
            BindStored(insert.get(), ++index, row.values[i], encoding);
    }
    const int inserted = sqlite3_step(insert.get());
    if (!target.Wrote(inserted) || inserted != SQLITE_DONE || sqlite3_changes(to) == 0)
        return 0;
    if (row.cut)
        ++shape.report->cut;
    return replaced ? 0 : 1;
}

// Reads the damaged file page by page for the rows of the recipes' tables that every intact leaf
// page holds, whatever became of the tree above it, and copies those the read through the tree
// missed. Pages are taken newest first, so that of one id found twice the newest page's row stays.
// False when the file could not be read so. It stops where the target says the salvage stops;
// progress tells the target how far it came.
bool CopyRowsPageByPage(const wxString& path, sqlite3* from, CSalvageTarget& target, CSalvageReport& report,
                        const std::function<bool(size_t done, size_t pages)>& progress,
                        std::span<const CTableDef> schema = kRecipeBoxTables,
                        std::span<const std::string_view> names = kReadPageByPage)
{
    CSqlitePageFile file;
    if (!file.Open(path))
        return false;
    std::vector<CRowShape> shapes;
    for (const std::string_view name : names)
    {
        const CTableDef* table = FindTable(schema, name);
        const auto copied = std::find_if(report.tables.begin(), report.tables.end(),
                                         [name](const CSalvagedTable& t) { return t.name == name; });
        if (table && copied != report.tables.end())
        {
            shapes.push_back(ShapeOf(from, *table));
            shapes.back().report = &*copied;
        }
    }
    const CSqlitePageFile::ShapeTest shapeTest = [&shapes](std::span<const std::uint64_t> types)
    {
        for (std::size_t i = 0; i < shapes.size(); ++i)
            if (Fits(shapes[i], types))
                return static_cast<int>(i);
        return -1;
    };
    std::vector<CStoredRow> rows;
    const std::vector<std::uint32_t> pages = file.PagesNewestFirst();
    for (size_t done = 0; done < pages.size(); ++done)
    {
        if (done % 1024 == 0 && !progress(done, pages.size()))
            return true;
        if (!file.ReadTableLeaf(pages[done], shapeTest, rows))
            continue;
        for (const CStoredRow& row : rows)
        {
            CRowShape& shape = shapes[static_cast<std::size_t>(row.tag)];
            if (row.rowid > 0)
                shape.report->saved += CopyStoredRow(target, shape, row, file.TextEncoding());
            if (target.Stopped())
                return true;
        }
    }
    return true;
}

// The rows of the table that belonged to recipes (or lines) that were lost: they would belong to
// nothing. The number removed; a failure stops the salvage (the target).
long long LeaveOutOrphans(CSalvageTarget& salvage, std::string_view table)
{
    CADODatabase& target = salvage.Box();
    const char* statement =
        table == "IngredientLines"
            ? "DELETE FROM IngredientLines WHERE RecipeID NOT IN (SELECT RecipeID FROM Recipes)"
        : table == "RecipeCategories"
            ? "DELETE FROM RecipeCategories WHERE RecipeID NOT IN (SELECT RecipeID FROM Recipes)"
        : table == "IngredientLinesNutrients"
            ? "DELETE FROM IngredientLinesNutrients WHERE IngredientLinesID NOT IN "
              "(SELECT IngredientLinesID FROM IngredientLines)"
            : nullptr;
    if (!statement || !salvage.Ran(target.Execute(statement) == 1))
        return 0;
    return target.ChangedRows();
}

// Whether rows of the table may have been lost: a read of it failed, or it counts more rows than
// were saved or left out.
bool MayHaveLostRows(const CSalvagedTable& table)
{
    return table.damaged || table.held > table.saved + table.leftOut;
}

wxString TextAt(sqlite3_stmt* statement, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? wxString::FromUTF8(text) : wxString();
}

// A category's id and name as it is known, by its name folded as the user reads it (CaseFolding.h).
struct CKnownCategory
{
    sqlite3_int64 id = 0;
    wxString name;
};
using CKnownCategories = std::map<wxString, CKnownCategory>;

// The categories the box's entries name, each with the id most of them give it, then those of the
// support data's list that the entries do not name.
CKnownCategories KnownCategories(CSalvageTarget& target, std::span<const CFillRow> supportCategories)
{
    sqlite3* box = target.Handle();
    CKnownCategories known;
    const auto add = [&known](const wxString& name, sqlite3_int64 id)
    {
        const wxString trimmed = CCategoryCollection::TrimName(name);
        known.try_emplace(FoldCase(trimmed), CKnownCategory{id, trimmed});
    };
    Statement used = Prepare(box, "SELECT CategoryName, CategoryID FROM RecipeCategories WHERE "
                                  "typeof(CategoryID) = 'integer' AND CategoryName IS NOT NULL GROUP BY "
                                  "CategoryName, CategoryID ORDER BY count(*) DESC, CategoryID");
    int rc = used ? SQLITE_ROW : sqlite3_extended_errcode(box);
    while (used && (rc = sqlite3_step(used.get())) == SQLITE_ROW)
        add(TextAt(used.get(), 0), sqlite3_column_int64(used.get(), 1));
    // A read of the new box that fails is its failure as a write's is.
    target.Wrote(rc);
    for (const CFillRow& category : supportCategories)
        add(category.text, category.id);
    return known;
}

// Makes again, for each recipe of the new box that has no category entry, an entry for each name
// its AllCategoriesText holds (read as a recipe's categories are), with ids above the box's: the
// category's id and name as they are known (KnownCategories). A name known nowhere gets no entry
// and is counted as unknown.
void RemakeCategoryRows(CSalvageTarget& target, std::span<const CFillRow> supportCategories,
                        CSalvagedTable& table)
{
    sqlite3* box = target.Handle();
    const CKnownCategories known = KnownCategories(target, supportCategories);
    std::vector<std::pair<sqlite3_int64, wxString>> recipes;
    Statement bare =
        Prepare(box, "SELECT RecipeID, AllCategoriesText FROM Recipes WHERE AllCategoriesText <> "
                     "'' AND RecipeID NOT IN (SELECT RecipeID FROM RecipeCategories WHERE "
                     "RecipeID IS NOT NULL) ORDER BY RecipeID");
    int rc = bare ? SQLITE_ROW : sqlite3_extended_errcode(box);
    while (bare && (rc = sqlite3_step(bare.get())) == SQLITE_ROW)
        recipes.emplace_back(sqlite3_column_int64(bare.get(), 0), TextAt(bare.get(), 1));
    Statement last = Prepare(box, "SELECT max(ID) FROM RecipeCategories");
    if (!target.Wrote(rc) || !target.Wrote(last ? sqlite3_step(last.get()) : sqlite3_extended_errcode(box)))
        return;
    sqlite3_int64 id = sqlite3_column_int64(last.get(), 0);
    Statement insert = Prepare(
        box, "INSERT INTO RecipeCategories (ID, RecipeID, CategoryID, CategoryName) VALUES (?, ?, ?, ?)");
    if (!insert)
    {
        target.Wrote(sqlite3_extended_errcode(box));
        return;
    }
    for (const auto& [recipe, joined] : recipes)
    {
        CCategoryCollection names;
        names.AddJoined(joined);
        for (const wxString& name : names.Names())
        {
            const auto found = known.find(FoldCase(name));
            if (found == known.end())
            {
                ++table.unknown;
                continue;
            }
            const wxScopedCharBuffer utf8 = found->second.name.utf8_str();
            sqlite3_reset(insert.get());
            sqlite3_bind_int64(insert.get(), 1, ++id);
            sqlite3_bind_int64(insert.get(), 2, recipe);
            sqlite3_bind_int64(insert.get(), 3, found->second.id);
            sqlite3_bind_text(insert.get(), 4, utf8.data(), static_cast<int>(utf8.length()), SQLITE_STATIC);
            const int made = sqlite3_step(insert.get());
            if (!target.Wrote(made))
                return;
            if (made == SQLITE_DONE)
                ++table.remade;
        }
    }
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
        if (table.leftOut > 0 || table.cut > 0 ||
            (table.held >= 0 ? table.saved != table.held : table.damaged))
            return false;
    return true;
}

wxString SavedRowsText(const CSalvagedTable& table)
{
    wxString text;
    // Rows the damaged file counts but the salvage neither saved nor left out on purpose.
    const long long unread = table.held - table.saved - table.leftOut;
    if (table.held >= 0 && table.held >= table.saved)
        text = wxString::Format("%lld of %lld saved", table.saved, table.held);
    else
        text = wxString::Format("%lld saved", table.saved);
    if (table.held >= 0 && unread > 0)
        text += wxString::Format("; %lld could not be read", unread);
    else if (table.damaged && table.held < 0)
        text += "; a damaged part could not be read, and how many it held is not known";
    return text;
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
        wxString line = RowsOf(table.name) + ": " + SavedRowsText(table);
        if (table.cut > 0)
            line += wxString::Format(
                "; %lld of them with only part of their text, the rest could not be read", table.cut);
        if (table.leftOut > 0)
            line += wxString::Format("; %lld left out, as their recipe was lost", table.leftOut);
        if (table.remade > 0)
            line +=
                wxString::Format("; %lld made again from the categories their recipes name", table.remade);
        if (table.unknown > 0)
            line += wxString::Format("; %lld not made again, as no category of their name is known",
                                     table.unknown);
        text += (text.empty() ? "" : "\n") + line + ".";
    }
    return text;
}

void CopyReadableRows(sqlite3* from, sqlite3* to, const CTableDef& table, CSalvagedTable& copied)
{
    CSalvageTarget target(to);
    CopyTable(from, target, table, copied);
}

bool CopyReadableRowsPageByPage(const wxString& path, sqlite3* from, sqlite3* to,
                                std::span<const CTableDef> schema, std::span<const std::string_view> tables,
                                CSalvageReport& report)
{
    CSalvageTarget target(to);
    return CopyRowsPageByPage(
        path, from, target, report, [](size_t, size_t) { return true; }, schema, tables);
}

bool HoldsRecipeBoxRows(const wxString& path)
{
    CSqlitePageFile file;
    const CTableDef* recipes = FindTable(kRecipeBoxTables, "Recipes");
    if (!recipes || !file.Open(path))
        return false;
    const CRowShape shape = ShapeOf(nullptr, *recipes);
    const CSqlitePageFile::ShapeTest isRecipe = [&shape](std::span<const std::uint64_t> types)
    { return Fits(shape, types) ? 0 : -1; };
    std::vector<CStoredRow> rows;
    for (const std::uint32_t page : file.PagesNewestFirst())
        if (file.ReadTableLeaf(page, isRecipe, rows) && !rows.empty())
            return true;
    return false;
}

int SalvageRecipeBox(const wxString& damagedPath, const wxString& newPath, wxString* errorText,
                     CSalvageReport* report, CProgressSink* progress,
                     std::span<const CFillRow> knownCategories)
{
    // The tables read through their trees take the first fifth of the way, the pages the rest.
    constexpr int kTablesShare = 20;
    // A salvage stopped half way leaves no box that looks whole under the new box's name.
    RemoveLeftoverPartial(newPath);
    const wxString partial = PartialPathOf(newPath);
    CADODatabase box;
    CSalvageTarget target(box, progress);
    // What a salvage that does not end leaves: nothing of the new box.
    const auto stop = [&]
    {
        if (errorText)
            *errorText = target.Cancelled() ? wxString("the salvage was cancelled") : target.Cause();
        box.Close();
        RemoveLeftoverPartial(newPath);
        return -1;
    };
    {
        // Made on a connection of its own: the program's connections fold keys and index recipes
        // row by row as they are written, which the salvage does once at its end.
        CADODatabase made;
        const bool created =
            target.Ran(made.Create(partial), made) && target.Ran(CreateRecipeBoxSchema(made), made);
        made.Close();
        if (!created || !target.Ran(box.Open(CADODatabase::ConnectionStringFor(partial))))
            return stop();
    }
    CSalvageReport read;
    CADODatabase damaged;
    const bool opened = damaged.OpenReadOnly(CADODatabase::ConnectionStringFor(damagedPath));
    {
        CDbTransaction transaction(box);
        if (!target.Ran(transaction.IsActive()))
            return stop();
        // What SQLite reads through each table's tree first: that row of an id wins.
        for (const CTableDef& table : kRecipeBoxTables)
            if (table.name != "DBVersionInfo")
            {
                if (!target.Reached(kTablesShare * static_cast<int>(read.tables.size()) /
                                    static_cast<int>(std::size(kRecipeBoxTables))))
                    return stop();
                CSalvagedTable& copied = read.tables.emplace_back();
                if (opened)
                    CopyTable(damaged.Handle(), target, table, copied);
                else
                    copied = {std::string(table.name), 0, -1, true};
            }
        const bool paged =
            !target.Stopped() &&
            CopyRowsPageByPage(damagedPath, opened ? damaged.Handle() : nullptr, target, read,
                               [&target](size_t done, size_t pages)
                               {
                                   return target.Reached(kTablesShare +
                                                         static_cast<int>((100 - kTablesShare) * done /
                                                                          std::max<size_t>(pages, 1)));
                               });
        for (CSalvagedTable& table : read.tables)
        {
            if (target.Stopped())
                break;
            table.leftOut = LeaveOutOrphans(target, table.name);
            table.saved -= table.leftOut;
            // Entries made again only where some were lost, in a box that kept entries at all:
            // recipes whose tags were never linked have none to lose.
            if (table.name == "RecipeCategories" && MayHaveLostRows(table) &&
                (table.held > 0 || table.saved + table.leftOut > 0))
                RemakeCategoryRows(target, knownCategories, table);
        }
        damaged.Close();
        if (target.Stopped() || !target.Ran(transaction.Commit()))
            return stop();
        read.unopened =
            !opened && (!paged || std::none_of(read.tables.begin(), read.tables.end(),
                                               [](const CSalvagedTable& t) { return t.saved > 0; }));
        if (read.unopened)
            read.tables.clear();
    }
    // The rows came through no connection of the program's that folds their keys as they come, and
    // the word index's triggers noted the copied recipes as pending: the box is whole only with both
    // done, and is not put in its place otherwise.
    if (!target.Reached(100) || !target.Ran(RefoldKeys(box, kRecipeBoxTables)) || !target.GoOn() ||
        !target.Ran(IndexPendingRecipes(box) == 0) || !target.GoOn())
        return stop();
    // Counted in the committed box: what the report says was saved is there.
    const long long saved = box.QueryInteger("SELECT count(*) FROM Recipes", {}, -1);
    if (!target.Ran(saved >= 0))
        return stop();
    box.Close();
    std::error_code error;
    if (!PutPartialInPlace(newPath, error))
    {
        if (errorText)
            *errorText = WriteFailureCause(error);
        return -1;
    }
    if (report)
        *report = std::move(read);
    return static_cast<int>(saved);
}

} // namespace panlark
