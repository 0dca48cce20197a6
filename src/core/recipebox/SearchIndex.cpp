#include "core/recipebox/SearchIndex.h"

#include "core/db/ADODatabase.h"
#include "core/db/ADORecordset.h"
#include "core/db/CaseFolding.h"
#include "core/db/DbTransaction.h"
#include "core/db/SqliteSupport.h"
#include "core/recipebox/TableDef.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <set>

namespace panlark
{

namespace
{

const wxString kIndex = "RecipeWords";
const wxString kPending = "RecipeWordsPending";
// The texts are stored folded, so the tokenizer compares them as they are. The index keeps neither
// the texts (content '') nor where in them a run of three characters stands (detail none): it names
// the recipes that hold every run of a text, and the recipes' rows decide.
const wxString kIndexOptions = ", content = '', detail = none, tokenize = 'trigram case_sensitive 1'";

// Holds a row while a bulk writer's transaction runs; a table of the connection, never of the file.
const wxString kBulk = "RecipeWordsBulk";
const wxString kCreateBulk = "CREATE TEMP TABLE IF NOT EXISTS " + kBulk + " (Active INTEGER)";
// The connection's trigger that indexes a recipe as soon as it is noted as pending.
const wxString kIndexNow = "RecipeWords_IndexNow";

struct FieldSource
{
    SearchField field;
    const char* indexColumn;
    // The Recipes column it is made from; null for the ingredient lines' names.
    const char* recipeColumn;
};

constexpr FieldSource kSources[] = {
    {SearchField::Title, "Title", "Title"},
    {SearchField::Tags, "Tags", "AllCategoriesText"},
    {SearchField::Instructions, "Instructions", "Instructions"},
    {SearchField::Cuisine, "Cuisine", "Cuisine"},
    {SearchField::MainIngredient, "MainIngredient", "PrimaryIngredient"},
    {SearchField::IngredientNames, "IngredientNames", nullptr},
    {SearchField::IngredientsText, "IngredientsText", "AllIngredientsText"},
};

static_assert(std::size(kSources) == std::size(kAllSearchFields));

const FieldSource& SourceOf(SearchField field)
{
    for (const FieldSource& source : kSources)
        if (source.field == field)
            return source;
    return kSources[0];
}

wxString IndexColumns()
{
    wxString columns;
    for (const FieldSource& source : kSources)
        columns += wxString(columns.empty() ? "" : ", ") + source.indexColumn;
    return columns;
}

// The index's columns of a recipe of Recipes named r: the texts folded, the lines' names one line
// apart, so that a text never matches across two lines.
wxString IndexRowValues()
{
    wxString values;
    for (const FieldSource& source : kSources)
        values += source.recipeColumn
                      ? ", foldcase(r." + wxString(source.recipeColumn) + ")"
                      : wxString(", (SELECT foldcase(group_concat(Name, char(10))) FROM IngredientLines "
                                 "WHERE RecipeID = r.RecipeID)");
    return values;
}

// The index's rows of the recipes of a query over Recipes named r.
wxString IndexRowsSelect(const wxString& where)
{
    return "SELECT r.RecipeID" + IndexRowValues() + " FROM Recipes r" + where;
}

// The start of a statement that adds rows to the index.
wxString InsertIntoIndex()
{
    return "INSERT INTO " + kIndex + " (rowid, " + IndexColumns() + ") ";
}

wxString InsertIndexRows(const wxString& where)
{
    return InsertIntoIndex() + IndexRowsSelect(where);
}

// The events whose triggers note recipes as pending: the triggers are named RecipeWords_<event>.
constexpr const char* kTriggerEvents[] = {"RecipeInsert", "RecipeUpdate", "RecipeMove", "RecipeDelete",
                                          "LineInsert",   "LineUpdate",   "LineMove",   "LineDelete"};

// The trigger of an event on one recipe: it notes the recipe as pending (anew, so that a recipe
// already pending is indexed at once as well). In plain SQL, so that
// any tool can write to the box; on the program's connections the note brings the recipe's row of
// the index up to date at once (KeepSearchIndexed). `when` narrows the event (or is empty).
wxString PendingTrigger(const wxString& name, const wxString& event, const wxString& id,
                        const wxString& when = wxString())
{
    return "CREATE TRIGGER " + name + " AFTER " + event + " WHEN " + id + " IS NOT NULL" +
           (when.empty() ? wxString() : " AND " + when) + " BEGIN INSERT OR REPLACE INTO " + kPending +
           " (RecipeID) VALUES (" + id + "); END";
}

// The triggers of the inserts, which a bulk writer of new recipes sets aside (CBulkIndexing).
const wxString kRecipeInsert = "RecipeWords_RecipeInsert";
const wxString kLineInsert = "RecipeWords_LineInsert";

wxString RecipeInsertTrigger()
{
    return PendingTrigger(kRecipeInsert, "INSERT ON Recipes", "NEW.RecipeID");
}

wxString LineInsertTrigger()
{
    return PendingTrigger(kLineInsert, "INSERT ON IngredientLines", "NEW.RecipeID");
}

std::vector<wxString> CreateIndexStatements()
{
    wxString recipeColumns;
    for (const FieldSource& source : kSources)
        if (source.recipeColumn)
            recipeColumns += wxString(recipeColumns.empty() ? "" : ", ") + source.recipeColumn;
    const wxString moved = "OLD.RecipeID IS NOT NEW.RecipeID";
    return {
        "CREATE VIRTUAL TABLE " + kIndex + " USING fts5(" + IndexColumns() + kIndexOptions + ")",
        "CREATE TABLE " + kPending + " (RecipeID INTEGER PRIMARY KEY)",
        RecipeInsertTrigger(),
        PendingTrigger("RecipeWords_RecipeUpdate", "UPDATE OF RecipeID, " + recipeColumns + " ON Recipes",
                       "NEW.RecipeID"),
        PendingTrigger("RecipeWords_RecipeMove", "UPDATE OF RecipeID ON Recipes", "OLD.RecipeID", moved),
        PendingTrigger("RecipeWords_RecipeDelete", "DELETE ON Recipes", "OLD.RecipeID"),
        LineInsertTrigger(),
        PendingTrigger("RecipeWords_LineUpdate", "UPDATE OF Name, RecipeID ON IngredientLines",
                       "NEW.RecipeID"),
        PendingTrigger("RecipeWords_LineMove", "UPDATE OF RecipeID ON IngredientLines", "OLD.RecipeID",
                       moved),
        PendingTrigger("RecipeWords_LineDelete", "DELETE ON IngredientLines", "OLD.RecipeID"),
        // The recipes the box holds are indexed beside the window, like any others pending.
        "INSERT INTO " + kPending + " (RecipeID) SELECT RecipeID FROM Recipes WHERE RecipeID IS NOT NULL",
    };
}

// The condition that the recipe named `table` holds the folded text in the field, read from its
// row; the text is appended to params.
wxString ScanCondition(const wxString& table, SearchField field, const wxString& folded, CDbParams& params)
{
    params.push_back(folded);
    const FieldSource& source = SourceOf(field);
    if (source.recipeColumn)
        return "instr(foldcase(" + table + "." + source.recipeColumn + "), ?) > 0";
    return "EXISTS (SELECT 1 FROM IngredientLines l WHERE l.RecipeID = " + table +
           ".RecipeID AND instr(foldcase(l.Name), ?) > 0)";
}

wxString ScanConditions(const wxString& table, std::span<const SearchField> fields, const wxString& folded,
                        CDbParams& params)
{
    wxString condition;
    for (SearchField field : fields)
        condition += (condition.empty() ? "(" : " OR ") + ScanCondition(table, field, folded, params);
    return condition.empty() ? wxString("0") : condition + ")";
}

bool HasTrigger(CADODatabase& box, const wxString& name)
{
    return box.QueryInteger("SELECT count(*) FROM main.sqlite_master WHERE type = 'trigger' AND name = ?",
                            {name}, 0) > 0;
}

} // namespace

int HasSearchIndex(CADODatabase& box)
{
    return TableExists(box, std::string_view("RecipeWords"));
}

bool CreateSearchIndex(CADODatabase& box)
{
    const int has = HasSearchIndex(box);
    if (has != 0)
        return has == 1;
    CDbTransaction transaction(box);
    if (!transaction.IsActive())
        return false;
    for (const wxString& statement : CreateIndexStatements())
        if (box.Execute(statement) != 1)
            return false;
    return transaction.Commit();
}

bool DropSearchIndex(CADODatabase& box)
{
    CDbTransaction transaction(box);
    if (!transaction.IsActive())
        return false;
    // Generation 0 kept a second trigger of each event for its bulk mode.
    for (const char* event : kTriggerEvents)
        for (const char* suffix : {"", "Pending"})
            if (box.Execute("DROP TRIGGER IF EXISTS main.RecipeWords_" + wxString(event) + suffix) != 1)
                return false;
    for (const wxString& table : {kIndex, kPending, kBulk})
        if (box.Execute("DROP TABLE IF EXISTS main." + table) != 1)
            return false;
    return transaction.Commit();
}

bool EnsureSearchIndex(CADODatabase& box)
{
    // An index of the layout's first draft, which kept the texts, is made anew.
    CADORecordset rs(&box);
    wxString made;
    if (rs.Open("SELECT sql FROM main.sqlite_master WHERE name = ?", {kIndex}) && !rs.IsEof())
        rs.GetFieldValue(0, made);
    rs.Close();
    if (!made.empty() && !made.Contains("content = ''") && !DropSearchIndex(box))
        return false;
    return CreateSearchIndex(box);
}

bool KeepSearchIndexed(CADODatabase& box)
{
    if (HasSearchIndex(box) != 1)
        return true;
    const wxString id = "NEW.RecipeID";
    return box.Execute(kCreateBulk) == 1 &&
           box.Execute("CREATE TEMP TRIGGER IF NOT EXISTS " + kIndexNow + " AFTER INSERT ON main." +
                       kPending + " WHEN NOT EXISTS (SELECT 1 FROM " + kBulk + ") BEGIN " +
                       InsertIndexRows(" WHERE r.RecipeID = " + id) + "; DELETE FROM " + kPending +
                       " WHERE RecipeID = " + id + "; END") == 1;
}

long long PendingRecipes(CADODatabase& box)
{
    if (HasSearchIndex(box) != 1)
        return 0;
    return box.QueryInteger("SELECT count(*) FROM " + kPending, {}, -1);
}

bool AnyRecipePending(CADODatabase& box)
{
    return HasSearchIndex(box) == 1 &&
           box.QueryInteger("SELECT EXISTS (SELECT 1 FROM " + kPending + ")", {}, 0) == 1;
}

int IndexPendingRecipes(CADODatabase& box)
{
    if (HasSearchIndex(box) != 1)
        return 0;
    CDbTransaction transaction(box);
    // A recipe's new row takes the place of its earlier one for every run both hold; the runs only
    // the earlier one held stay behind, and the search's reading of the rows drops them.
    if (!transaction.IsActive() ||
        box.Execute(InsertIndexRows(" WHERE r.RecipeID IN (SELECT RecipeID FROM " + kPending + ")")) != 1 ||
        box.Execute("DELETE FROM " + kPending) != 1 || !transaction.Commit())
        return -1;
    return 0;
}

namespace
{

// While recipes are indexed step by step, the builder merges every level that holds
// kBuilderUsermerge segments after each step. After the build the index's own merging merges a level
// a little at every write once it holds as many: it finds none that the build filled, where
// SQLite's default of 4 had the window's writes merge the build's largest levels (a level of 13
// segments, 57,000 pages at a million recipes), where a word's list of recipes is merged whole.
constexpr int kBuilderUsermerge = 16;
constexpr int kAutomerge = kBuilderUsermerge;
// A level is merged whole, within the write that adds a segment to it, once it holds this many. The
// index's own merging keeps its levels below kCrisismerge. While the builder merges, no insert
// merges anything, for a whole level's merge is work that grows with the box: the builder merges
// long before a level holds kBuilderCrisismerge, which only bounds a build left unfinished while
// another program writes to the box.
constexpr int kCrisismerge = 32;
constexpr int kBuilderCrisismerge = 512;

bool SetIndexOption(CADODatabase& box, const char* option, int value)
{
    return box.Execute("INSERT INTO " + kIndex + " (" + kIndex + ", rank) VALUES (?, ?)",
                       {wxString(option), value}) == 1;
}

bool SetIndexMerging(CADODatabase& box, int automerge, int usermerge, int crisismerge)
{
    if (HasSearchIndex(box) != 1)
        return true;
    CDbTransaction transaction(box);
    return transaction.IsActive() && SetIndexOption(box, "automerge", automerge) &&
           SetIndexOption(box, "usermerge", usermerge) && SetIndexOption(box, "crisismerge", crisismerge) &&
           transaction.Commit();
}

} // namespace

bool BeginBulkIndexMerging(CADODatabase& box)
{
    return SetIndexMerging(box, 0, kBuilderUsermerge, kBuilderCrisismerge);
}

bool EndBulkIndexMerging(CADODatabase& box)
{
    return SetIndexMerging(box, kAutomerge, kBuilderUsermerge, kCrisismerge);
}

bool IndexLeftInBulkMerging(CADODatabase& box)
{
    // The index keeps only the settings changed from its defaults, as rows of its own table.
    return HasSearchIndex(box) == 1 &&
           box.QueryInteger("SELECT count(*) FROM " + kIndex + "_config WHERE k = 'automerge' AND v = 0", {},
                            0) > 0;
}

int MergeIndexSegments(CADODatabase& box, int pages)
{
    if (HasSearchIndex(box) != 1)
        return 0;
    // The index changes rows of its own only when it merged something: about a row a page.
    const int before = box.TotalChanges();
    if (!SetIndexOption(box, "merge", std::max(pages, 1)))
        return -1;
    return std::max(box.TotalChanges() - before - 1, 0);
}

CBulkIndexing::CBulkIndexing(CADODatabase& box, BulkWrites writes) : m_box(box)
{
    m_active = HasSearchIndex(box) == 1 && box.Execute(kCreateBulk) == 1 &&
               box.Execute("INSERT INTO " + kBulk + " (Active) VALUES (1)") == 1;
    // New recipes are noted together at the end, by their ids above the highest one now: the
    // triggers of the inserts, run for every recipe and every line, cost the import about a third
    // of its time. They are set aside only within the caller's transaction, so that no other
    // connection ever sees the box without them.
    if (m_active && writes == BulkWrites::NewRecipes && box.InTransaction())
    {
        // Where they cannot be (a read-only box) the recipes are noted row by row.
        m_newAbove = box.QueryInteger("SELECT coalesce(max(RecipeID), 0) FROM Recipes", {}, -1);
        if (m_newAbove >= 0 && box.Execute("DROP TRIGGER main." + kRecipeInsert) == 1)
        {
            m_insertsAside = box.Execute("DROP TRIGGER main." + kLineInsert) == 1;
            // Failing that, the caller's transaction is to be taken back (Finish says so).
            m_failed = !m_insertsAside && box.Execute(RecipeInsertTrigger()) != 1;
        }
    }
    // The mark alone would leave the trigger to be run, and to decide to do nothing, for every
    // row a bulk writer notes; without it the rows cost nothing more. End puts it back.
    m_indexingNow = m_active && box.QueryInteger("SELECT count(*) FROM temp.sqlite_master WHERE type = "
                                                 "'trigger' AND name = ?",
                                                 {kIndexNow}, 0) > 0;
    if (m_indexingNow)
        box.Execute("DROP TRIGGER temp." + kIndexNow);
}

CBulkIndexing::~CBulkIndexing()
{
    End();
}

bool CBulkIndexing::Finish(bool indexNow)
{
    if (!m_active)
        return true;
    End();
    return !m_failed && (!indexNow || IndexPendingRecipes(m_box) == 0);
}

void CBulkIndexing::End()
{
    if (m_active)
        m_box.Execute("DELETE FROM " + kBulk);
    if (m_insertsAside)
    {
        // The new recipes are noted before the triggers come back, after a rollback too (there
        // are then none to note, and the triggers are back already).
        const bool noted = m_box.Execute("INSERT OR IGNORE INTO " + kPending +
                                             " (RecipeID) SELECT RecipeID FROM Recipes WHERE RecipeID > ?",
                                         {m_newAbove}) == 1;
        const bool restored = HasTrigger(m_box, kRecipeInsert) || m_box.Execute(RecipeInsertTrigger()) == 1;
        m_failed = !noted ||
                   !(restored && (HasTrigger(m_box, kLineInsert) || m_box.Execute(LineInsertTrigger()) == 1));
        m_insertsAside = false;
    }
    if (m_indexingNow)
        KeepSearchIndexed(m_box);
    m_active = m_indexingNow = false;
}

void CPendingIndexRows::FreeValue::operator()(sqlite3_value* value) const
{
    sqlite3_value_free(value);
}

void CPendingIndexRows::Clear()
{
    m_values.clear();
    m_last = m_after;
}

bool CPendingIndexRows::Read(CADODatabase& box, long long after, int most, int& errorCode,
                             const std::atomic<bool>* enough)
{
    Clear();
    m_after = m_last = after;
    // Every pending id of the step, with its recipe's row where the box still holds the recipe: one
    // statement, so that the ids and the texts are read as the box stood at one moment.
    static const wxString select = "SELECT p.RecipeID, r.RecipeID IS NOT NULL" + IndexRowValues() +
                                   " FROM (SELECT RecipeID FROM " + kPending +
                                   " WHERE RecipeID > ?1 ORDER BY RecipeID LIMIT ?2) p"
                                   " LEFT JOIN Recipes r ON r.RecipeID = p.RecipeID";
    std::string errorMessage;
    sqlite3_stmt* statement = box.PrepareCached(select, errorCode, errorMessage);
    if (!statement)
        return false;
    sqlite3_bind_int64(statement, 1, after);
    sqlite3_bind_int(statement, 2, std::max(most, 1));
    bool copied = true;
    // The pending ids come in order, the recipes up to the last one read are the ones read: a read
    // that stops early stops after a recipe, not within one, and only while they came in order.
    bool ordered = true;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
    {
        const long long id = sqlite3_column_int64(statement, 0);
        if (m_last != after && ordered && enough && enough->load(std::memory_order_relaxed))
            break;
        ordered = ordered && id > m_last;
        m_last = std::max(m_last, id);
        if (sqlite3_column_int(statement, 1) == 0)
            continue;
        for (int column = 0; column < kValuesPerRow; ++column)
        {
            sqlite3_value* value =
                sqlite3_value_dup(sqlite3_column_value(statement, column == 0 ? 0 : column + 1));
            copied = copied && value;
            if (value)
                m_values.emplace_back(value);
        }
    }
    const bool read = rc == SQLITE_ROW || rc == SQLITE_DONE;
    if (!read)
        errorCode = sqlite3_extended_errcode(box.Handle());
    ReleaseStatement(statement);
    if (read && !copied)
        errorCode = SQLITE_NOMEM;
    if (!read || !copied)
    {
        box.NoteFailure(static_cast<unsigned long>(errorCode));
        Clear();
        return false;
    }
    return true;
}

int StorePendingIndexRows(CADODatabase& box, const CPendingIndexRows& rows, const std::atomic<bool>& enough,
                          bool& cutShort, int& errorCode)
{
    cutShort = false;
    if (rows.Empty())
        return 0;
    static const wxString insert = []
    {
        wxString placeholders = "?";
        for (int column = 1; column < CPendingIndexRows::kValuesPerRow; ++column)
            placeholders += ", ?";
        return InsertIntoIndex() + "VALUES (" + placeholders + ")";
    }();
    std::string errorMessage;
    sqlite3_stmt* statement = box.PrepareCached(insert, errorCode, errorMessage);
    if (!statement)
        return -1;
    const auto& values = rows.m_values;
    bool stored = true;
    // The highest id taken off: every one read, unless the rows are cut short.
    long long last = rows.m_last;
    for (size_t row = 0; stored && row < values.size(); row += CPendingIndexRows::kValuesPerRow)
    {
        if (row > 0 && enough.load(std::memory_order_relaxed))
        {
            cutShort = true;
            last = sqlite3_value_int64(values[row - CPendingIndexRows::kValuesPerRow].get());
            break;
        }
        for (int column = 0; column < CPendingIndexRows::kValuesPerRow; ++column)
            sqlite3_bind_value(statement, column + 1, values[row + column].get());
        stored = StepToEnd(box.Handle(), statement, {}, errorCode, errorMessage);
        ReleaseStatement(statement);
    }
    if (!stored)
    {
        box.NoteFailure(static_cast<unsigned long>(errorCode));
        return -1;
    }
    if (box.Execute("DELETE FROM " + kPending + " WHERE RecipeID > ? AND RecipeID <= ?",
                    {rows.m_after, last}) != 1)
    {
        errorCode = static_cast<int>(box.GetLastError());
        return -1;
    }
    return box.ChangedRows();
}

wxString WordIndexQuery(const wxString& text)
{
    // Each run of three characters a query term of its own, quoted, so that nothing in the text is
    // read as query syntax; each run once.
    const std::u32string folded = FoldCase(std::string_view(text.utf8_string()));
    std::set<std::u32string> runs;
    wxString query;
    for (size_t i = 0; i + kShortestIndexedText <= folded.size(); ++i)
    {
        const std::u32string run = folded.substr(i, kShortestIndexedText);
        if (!runs.insert(run).second)
            continue;
        wxString quoted;
        for (char32_t c : run)
            quoted += c == U'"' ? wxString("\"\"") : wxString(wxUniChar(static_cast<wxUint32>(c)));
        query += (query.empty() ? "\"" : " AND \"") + quoted + "\"";
    }
    return query;
}

wxString ContainsCondition(const wxString& text, std::span<const SearchField> fields, bool indexed,
                           CDbParams& params)
{
    const wxString folded = FoldCase(text);
    if (!indexed || folded.length() < kShortestIndexedText)
        return ScanConditions("Recipes", fields, folded, params);
    // The index names the recipes that may hold the text, the pending ones may hold it too; their
    // rows decide.
    params.push_back(WordIndexQuery(text));
    const wxString candidates = "Recipes.RecipeID IN (SELECT rowid FROM " + kIndex + " WHERE " + kIndex +
                                " MATCH ? UNION ALL SELECT RecipeID FROM " + kPending + ")";
    return "(" + candidates + " AND " + ScanConditions("Recipes", fields, folded, params) + ")";
}

} // namespace panlark
