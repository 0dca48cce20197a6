#include "core/view/ResultListModel.h"

#include "core/db/ADORecordset.h"
#include "core/db/DbValue.h"
#include "core/db/SqliteSupport.h"
#include "core/files/FileUtils.h"
#include "core/prompt/UserPrompt.h"
#include "core/recipebox/BoxReader.h"
#include "core/recipebox/RecipeDB.h"
#include "core/support/MealPlanWindow.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <mutex>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>

namespace panlark
{

int RecipeCardImage(int color, int marked)
{
    return marked != 0 ? color + kMarkedImageOffset : color;
}

int RatingStarCount(int tasteRating)
{
    return tasteRating >= 0 && tasteRating <= 5 ? tasteRating : -1;
}

int RatingStarCountOfText(const wxString& text)
{
    wxString trimmed = text;
    trimmed.Trim(true).Trim(false);
    if (trimmed.length() != 1 || trimmed[0] < '0' || trimmed[0] > '5')
        return -1;
    return RatingStarCount(static_cast<int>(trimmed[0].GetValue() - '0'));
}

int TruncatedRating(double rating)
{
    // Out of an int's range (or not a number) it is no rating a row could show.
    if (!std::isfinite(rating) || std::fabs(rating) > 1e9)
        return -1;
    return static_cast<int>(rating);
}

bool IsCardClick(int xInCell)
{
    return xInCell >= 1 && xInCell <= 18;
}

wxString RecipeCountText(int count, bool allBoxes, long boxTotal)
{
    if (!allBoxes && boxTotal >= 0 && count < boxTotal)
        return wxString::Format("%d of %ld %s in this box", count, boxTotal,
                                boxTotal == 1 ? "recipe" : "recipes");
    if (count == 1)
        return "1 recipe";
    return allBoxes ? wxString::Format("%d recipes (all recipe boxes)", count)
                    : wxString::Format("%d recipes in this box ", count);
}

wxString ListCountText(CRecipeDB& box, int count, bool allBoxes)
{
    const bool ofTheOpenBox = !allBoxes && box.IsOpen();
    const long total = ofTheOpenBox ? box.CountRecipes() : -1;
    return ofTheOpenBox && total < 0 ? kBoxNotReadText : RecipeCountText(count, allBoxes, total);
}

std::optional<ResultRow> StoredResultRow(CRecipeDB& box, int recipeId)
{
    CADORecordset stored(&box);
    if (!box.IsOpen() || !stored.Open(kRecipeListSelect + " WHERE RecipeID = ?", {recipeId}) ||
        stored.IsEof())
        return std::nullopt;
    ResultRow row;
    double rating = 0.0;
    if (!stored.GetFieldValue("Title", row.title) || !stored.GetFieldValue("TasteRating", rating) ||
        !stored.GetFieldValue("Color", row.color) || !stored.GetFieldValue("Marked", row.marked))
        return std::nullopt;
    row.recipeId = recipeId;
    row.boxFile = box.GetDatabasePath();
    row.marked = row.marked != 0 ? -1 : 0;
    row.tasteRating = TruncatedRating(rating);
    row.image = RecipeCardImage(row.color, row.marked);
    return row;
}

std::optional<RecipeListQuery> TypeAheadQuery(int keyCode)
{
    if (keyCode >= 'a' && keyCode <= 'z')
        keyCode += 'A' - 'a';
    if (!((keyCode >= '0' && keyCode <= '9') || (keyCode >= 'A' && keyCode <= 'Z')))
        return std::nullopt;
    // Title compares as the list orders it, every letter folded, so "A%" lists the a's and the b's
    // after.
    return RecipeListQuery{
        "SELECT RecipeID, Color, Marked, Title, TasteRating FROM Recipes WHERE TitleKey >= foldcase(?) "
        "ORDER BY TitleKey",
        {wxString(static_cast<wxUniChar>(keyCode)) + "%"}};
}

ReadAheadSpent ReadAheadTurn()
{
    using Clock = std::chrono::steady_clock;
    constexpr std::chrono::milliseconds kTurn{10};
    return [end = Clock::now() + kTurn] { return Clock::now() >= end; };
}

const wxString CResultListModel::kOpenFailedMessage =
    "Could not open recordset... A1\n\nPossible cause:  Does your recipe box name include a disallowed "
    "character,\nlike a single apostrophe or forward or backslash?";

wxString CResultListModel::OpenFailedMessage(const wxString& cause)
{
    if (cause.empty())
        return kOpenFailedMessage;
    return "Could not open recordset... A1\n\nThe recipe box could not be read: " + cause + ".";
}

namespace
{

// Why the box could not be read, in the user's words, from what SQLite kept of the failure that
// just happened on its connection; empty when it failed for another cause (a query it refused).
wxString BoxReadFailureCause(const CRecipeDB& box)
{
    sqlite3* handle = box.Handle();
    if (box.FoundDamage())
        return "the recipe box is damaged";
    if (!handle)
        return box.GetLastFailureCause();
    const int code = sqlite3_extended_errcode(handle);
    if (CADODatabase::IsDamageCode(static_cast<unsigned long>(code)))
        return "the recipe box is damaged";
    return SqliteFailureCause(static_cast<unsigned long>(code), sqlite3_system_errno(handle),
                              "the recipe box");
}

// The rows a fill reads at once: more than a screen shows.
constexpr int kFirstRows = 128;
// The fewest rows a read of rows further down takes, as each read steps over the rows above them.
constexpr int kReadRows = 1024;

// The query's statement from the box's cache, its values bound; null when it cannot run.
sqlite3_stmt* Prepared(CRecipeDB& box, const wxString& sql, const CDbParams& params)
{
    int errorCode = 0;
    std::string errorMessage;
    sqlite3_stmt* statement = box.PrepareCached(sql, errorCode, errorMessage);
    if (statement && !BindParams(statement, params, errorCode, errorMessage))
    {
        ReleaseStatement(statement);
        return nullptr;
    }
    return statement;
}

bool IsNameChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The words of the query outside quoted texts, names, comments and parentheses, where they
// start: its own clauses, not those of its subqueries.
std::vector<std::pair<size_t, std::string_view>> TopLevelWords(const std::string& sql)
{
    std::vector<std::pair<size_t, std::string_view>> words;
    int depth = 0;
    for (size_t at = 0; at < sql.size(); ++at)
    {
        const char c = sql[at];
        const auto skipTo = [&](std::string_view end)
        {
            const size_t found = sql.find(end, at + 1);
            at = found == std::string::npos ? sql.size() : found + end.size() - 1;
        };
        if (c == '\'' || c == '"' || c == '`')
            skipTo(std::string_view(&c, 1)); // a doubled quote is two quoted texts side by side
        else if (c == '[')
            skipTo("]");
        else if (c == '-' && at + 1 < sql.size() && sql[at + 1] == '-')
            skipTo("\n");
        else if (c == '/' && at + 1 < sql.size() && sql[at + 1] == '*')
            skipTo("*/");
        else if (c == ',' && depth == 0)
            words.emplace_back(at, std::string_view(sql).substr(at, 1));
        else if (c == '(')
            ++depth;
        else if (c == ')')
            --depth;
        else if (IsNameChar(c))
        {
            size_t end = at;
            while (end < sql.size() && IsNameChar(sql[end]))
                ++end;
            if (depth == 0)
                words.emplace_back(at, std::string_view(sql).substr(at, end - at));
            at = end - 1;
        }
    }
    return words;
}

bool IsWord(std::string_view word, std::string_view wanted)
{
    return word.size() == wanted.size() &&
           sqlite3_strnicmp(word.data(), wanted.data(), static_cast<int>(wanted.size())) == 0;
}

// Where the query's last ORDER BY starts, when that ends it (npos when there is none, or a limit
// or another query follows it).
size_t FinalOrder(const std::vector<std::pair<size_t, std::string_view>>& words)
{
    size_t order = std::string::npos;
    for (const auto& [at, word] : words)
    {
        if (IsWord(word, "ORDER"))
            order = at;
        else if (order != std::string::npos && (IsWord(word, "LIMIT") || IsWord(word, "UNION")))
            return std::string::npos; // a limit counts what the order keeps
    }
    return order;
}

// The query without its last ORDER BY, when that ends it: the order changes no count, and a
// subquery that keeps its order is stepped row by row where the count of a table is quick.
std::string WithoutFinalOrder(const std::string& sql)
{
    const size_t order = FinalOrder(TopLevelWords(sql));
    return order == std::string::npos ? sql : sql.substr(0, order);
}

std::string_view TrimmedSql(std::string_view text)
{
    while (!text.empty() && (std::isspace(static_cast<unsigned char>(text.front()))))
        text.remove_prefix(1);
    while (!text.empty() && (std::isspace(static_cast<unsigned char>(text.back())) || text.back() == ';'))
        text.remove_suffix(1);
    return text;
}

// The number of records of the query, counted by the database; -1 when it cannot count them.
long long CountOf(CRecipeDB& box, const RecipeListQuery& query)
{
    const std::string inner(TrimmedSql(WithoutFinalOrder(query.sql.utf8_string())));
    sqlite3_stmt* statement =
        Prepared(box, wxString::FromUTF8("SELECT count(*) FROM (" + inner + "\n)"), query.params);
    if (!statement)
        return -1;
    const long long count = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
    ReleaseStatement(statement);
    return count;
}

// Where the row's values stand in the query's columns (-1: not there).
struct Columns
{
    int id = -1, title = -1, rating = -1, marked = -1, color = -1;

    explicit Columns(sqlite3_stmt* statement)
    {
        for (int column = 0; column < sqlite3_column_count(statement); ++column)
        {
            const char* name = sqlite3_column_name(statement, column);
            const auto is = [name](const char* wanted) { return name && sqlite3_stricmp(name, wanted) == 0; };
            int* slot = is("RecipeID")      ? &id
                        : is("Title")       ? &title
                        : is("TasteRating") ? &rating
                        : is("Marked")      ? &marked
                        : is("Color")       ? &color
                                            : nullptr;
            if (slot && *slot < 0)
                *slot = column;
        }
    }
};

struct ValueFree
{
    void operator()(sqlite3_value* value) const { sqlite3_value_free(value); }
};
using ValuePtr = std::unique_ptr<sqlite3_value, ValueFree>;

// A column of Recipes the rows are ordered by, with its collation and direction.
struct OrderTerm
{
    std::string column;
    std::string collated; // the column with its COLLATE, as the order compares it
    bool descending = false;
};

// A query of Recipes whose rows can be found again after the last one read: its columns followed
// by those of the order, its own condition, and its order with RecipeID last (no two rows tie).
struct Keyset
{
    std::string select; // "SELECT <its columns>, <the order's columns it lacks> FROM Recipes"
    std::string condition;
    std::vector<OrderTerm> terms;
    std::string order;
    // Where each term's value stands among the columns; -1: in the lookup's columns, in turn.
    std::vector<int> keyColumns;
    // The query's RecipeID column (-1: none), and the query of the order's columns that the
    // query does not list, by the recipe's id: read only for the last row of a read rather than
    // for every row. They are read while the list's statement still stands on that row, and so
    // from the same state of the box.
    int idColumn = -1;
    std::string lookup;

    // One query of the rows after `last` (the order's values of the last row read), and the
    // values it binds after the query's own.
    struct Part
    {
        std::string sql;
        std::vector<sqlite3_value*> values;
    };

    std::string Sql(const std::vector<std::string>& conditions) const
    {
        std::string sql = select;
        const char* joint = " WHERE ";
        if (!condition.empty())
        {
            sql += joint + ("(" + condition + ")");
            joint = " AND ";
        }
        for (const std::string& added : conditions)
        {
            sql += joint + added;
            joint = " AND ";
        }
        return sql + " " + order;
    }

    // The rows after `last`, in order: those that tie with it on every term but the last and come
    // after it there, then those that tie on all but the last two, and so on. Each part seeks its
    // place in the order's index. SQLite puts nulls first, so a descending term's nulls come last.
    std::vector<Part> After(const std::vector<ValuePtr>& last) const
    {
        std::vector<Part> parts;
        for (size_t term = terms.size(); term-- > 0;)
        {
            std::vector<std::string> conditions;
            std::vector<sqlite3_value*> values;
            for (size_t tied = 0; tied < term; ++tied)
            {
                sqlite3_value* value = last[tied].get();
                if (sqlite3_value_type(value) == SQLITE_NULL)
                    conditions.push_back(terms[tied].column + " IS NULL");
                else
                {
                    conditions.push_back(terms[tied].collated + " = ?");
                    values.push_back(value);
                }
            }
            const OrderTerm& on = terms[term];
            sqlite3_value* value = last[term].get();
            const bool isNull = sqlite3_value_type(value) == SQLITE_NULL;
            const auto add = [&](const std::string& after, bool bound)
            {
                std::vector<std::string> all = conditions;
                all.push_back(after);
                std::vector<sqlite3_value*> bind = values;
                if (bound)
                    bind.push_back(value);
                parts.push_back({Sql(all), std::move(bind)});
            };
            if (!on.descending)
                add(isNull ? on.column + " IS NOT NULL" : on.collated + " > ?", !isNull);
            else if (!isNull)
            {
                add(on.collated + " < ?", true);
                add(on.column + " IS NULL", false);
            }
        }
        return parts;
    }
};

// The query's keyset, when it is a plain query of Recipes ordered by its columns.
std::optional<Keyset> KeysetOf(const std::string& sql)
{
    const auto words = TopLevelWords(sql);
    const size_t orderAt = FinalOrder(words);
    if (orderAt == std::string::npos || words.size() < 4 || !IsWord(words[0].second, "SELECT"))
        return std::nullopt;
    size_t from = 0, where = 0;
    for (size_t i = 1; i < words.size(); ++i)
    {
        const std::string_view word = words[i].second;
        for (const char* clause : {"DISTINCT", "ALL", "GROUP", "HAVING", "WINDOW", "LIMIT", "UNION", "EXCEPT",
                                   "INTERSECT", "VALUES"})
            if (IsWord(word, clause))
                return std::nullopt;
        if (IsWord(word, "FROM"))
        {
            if (from != 0)
                return std::nullopt;
            from = i;
        }
        else if (IsWord(word, "WHERE") && where == 0)
            where = i;
    }
    // FROM Recipes, then nothing but a WHERE and the order.
    if (from == 0 || from + 2 >= words.size() || !IsWord(words[from + 1].second, "Recipes"))
        return std::nullopt;
    const size_t afterTable = words[from + 1].first + words[from + 1].second.size();
    const size_t next = words[from + 2].first;
    if ((where != 0 && where != from + 2) || (where == 0 && next != orderAt) ||
        !TrimmedSql(std::string_view(sql).substr(afterTable, next - afterTable)).empty())
        return std::nullopt;
    const std::string_view columns = TrimmedSql(std::string_view(sql).substr(0, words[from].first));
    if (columns.find('?') != std::string_view::npos)
        return std::nullopt;

    Keyset keyset;
    if (where != 0)
    {
        const size_t start = words[where].first + words[where].second.size();
        keyset.condition = std::string(TrimmedSql(std::string_view(sql).substr(start, orderAt - start)));
    }
    // ORDER BY name [COLLATE name] [ASC|DESC], ...
    std::string_view order = TrimmedSql(std::string_view(sql).substr(orderAt + 5));
    if (order.size() < 3 || sqlite3_strnicmp(order.data(), "BY", 2) != 0 || IsNameChar(order[2]))
        return std::nullopt;
    order.remove_prefix(2);
    bool unique = false;
    while (!order.empty() && !unique)
    {
        const size_t comma = order.find(',');
        std::string_view term = order.substr(0, comma);
        order = comma == std::string_view::npos ? std::string_view() : order.substr(comma + 1);
        std::vector<std::string_view> tokens;
        for (term = TrimmedSql(term); !term.empty(); term = TrimmedSql(term))
        {
            size_t end = 0;
            while (end < term.size() && IsNameChar(term[end]))
                ++end;
            if (end == 0 || (end < term.size() && !std::isspace(static_cast<unsigned char>(term[end]))))
                return std::nullopt;
            tokens.push_back(term.substr(0, end));
            term.remove_prefix(end);
        }
        OrderTerm added;
        if (tokens.empty() || std::isdigit(static_cast<unsigned char>(tokens[0][0])))
            return std::nullopt;
        added.column = std::string(tokens[0]);
        added.collated = added.column;
        size_t at = 1;
        if (tokens.size() >= at + 2 && IsWord(tokens[at], "COLLATE"))
        {
            added.collated += " COLLATE " + std::string(tokens[at + 1]);
            at += 2;
        }
        if (tokens.size() == at + 1 && (IsWord(tokens[at], "ASC") || IsWord(tokens[at], "DESC")))
            added.descending = IsWord(tokens[at++], "DESC");
        if (at != tokens.size())
            return std::nullopt;
        unique = IsWord(added.column, "RecipeID");
        keyset.terms.push_back(std::move(added));
    }
    if (!unique)
        keyset.terms.push_back({"RecipeID", "RecipeID", false});
    keyset.select = std::string(columns);
    // The query's columns that are plain column names (their values as the order compares them);
    // the order's other columns are added after them.
    std::vector<std::string_view> named;
    for (size_t item = 0, start = words[0].first + words[0].second.size(); start < words[from].first; ++item)
    {
        const auto comma =
            std::find_if(words.begin() + 1, words.begin() + static_cast<long>(from),
                         [start](const auto& word) { return word.first >= start && word.second == ","; });
        const size_t end =
            comma == words.begin() + static_cast<long>(from) ? words[from].first : comma->first;
        const std::string_view text = TrimmedSql(std::string_view(sql).substr(start, end - start));
        const bool plain = !text.empty() && std::all_of(text.begin(), text.end(), IsNameChar);
        if (text == "*" || text.find(".*") != std::string_view::npos)
            return std::nullopt; // no telling where the columns after it stand
        named.push_back(plain ? text : std::string_view());
        start = end + 1;
    }
    const auto position = [&named](std::string_view column)
    {
        const auto found = std::find_if(named.begin(), named.end(),
                                        [column](std::string_view name) { return IsWord(name, column); });
        return found == named.end() ? -1 : static_cast<int>(found - named.begin());
    };
    keyset.idColumn = position("RecipeID");
    int added = static_cast<int>(named.size());
    keyset.order = "ORDER BY ";
    for (const OrderTerm& term : keyset.terms)
    {
        const int column = position(term.column);
        keyset.keyColumns.push_back(column >= 0 ? column : keyset.idColumn >= 0 ? -1 : added++);
        if (column < 0 && keyset.idColumn >= 0)
            keyset.lookup += (keyset.lookup.empty() ? "SELECT " : ", ") + term.column;
        else if (column < 0)
            keyset.select += ", " + term.column;
        keyset.order +=
            term.collated + (term.descending ? " DESC" : "") + (&term == &keyset.terms.back() ? "" : ", ");
    }
    keyset.select += " FROM Recipes";
    if (!keyset.lookup.empty())
        keyset.lookup += " FROM Recipes WHERE RecipeID = ?";
    return keyset;
}

} // namespace

// The records of one fill: the first rows.size() of them read, the others left in the box.
struct CResultListModel::Segment
{
    // The box they come from (null when every record is read) and the file it had open.
    CRecipeDB* box = nullptr;
    wxString path;
    RecipeListQuery query;
    int boxIndex = 0;
    // The list's row of the first record, and the number of records.
    int first = 0;
    int count = 0;
    std::vector<Entry> rows;
    // The query sorts every record before it gives the first: the rest is read in one go.
    bool sorts = false;
    // The query gave fewer records than it counted (the box changed since): the others read as
    // nothing.
    bool ended = false;
    // How the rows after those read are found (none: by stepping over those), and the order's
    // values of the last row read.
    std::optional<Keyset> keyset;
    std::vector<ValuePtr> last;

    Segment() = default;
    Segment(Segment&&) = default;
    Segment& operator=(Segment&&) = default;
    Segment(const Segment&) = delete;
    Segment& operator=(const Segment&) = delete;

    bool Complete() const { return ended || static_cast<int>(rows.size()) >= count; }
    bool Readable() const { return box && box->IsOpen() && box->GetDatabasePath() == path; }
};

// A search read beside the window, shared by the window and the reading thread.
struct CResultListModel::SearchBeside
{
    std::mutex mutex;
    // The window no longer waits for it: its end is not told.
    bool takenBack = false;
    bool ended = false;
    // FillRows' result.
    int result = -1;
    CResultListModel rows;
};

CResultListModel::CResultListModel() = default;

CResultListModel::~CResultListModel()
{
    // The box may be gone already: the search is only dropped, and its end never told.
    if (m_search)
    {
        std::lock_guard lock(m_search->mutex);
        m_search->takenBack = true;
    }
}

int CResultListModel::Append(Segment& segment, sqlite3_stmt* statement, int upTo,
                             const ReadAheadSpent* spent) const
{
    // The columns are known once the statement has stepped (a cached statement is prepared again
    // by its first step when the tables changed).
    std::optional<Columns> columns;
    int rc = SQLITE_ROW;
    while (static_cast<int>(segment.rows.size()) < upTo)
    {
        // A read ahead ends on a row of this statement, for the next to read on after it.
        if (spent && columns && (*spent)())
            return SQLITE_ROW;
        if ((rc = sqlite3_step(statement)) != SQLITE_ROW)
        {
            // Damage met here is the box's, as at any of its reads.
            if (rc != SQLITE_DONE)
                segment.box->NoteFailure(
                    static_cast<unsigned long>(sqlite3_extended_errcode(segment.box->Handle())));
            return rc;
        }
        if (!columns)
            columns.emplace(statement);
        Entry& entry = segment.rows.emplace_back();
        entry.box = segment.boxIndex;
        if (columns->id >= 0)
            entry.recipeId = sqlite3_column_int(statement, columns->id);
        if (columns->title >= 0)
        {
            const auto* title = reinterpret_cast<const char*>(sqlite3_column_text(statement, columns->title));
            if (title)
                entry.title.assign(title,
                                   static_cast<size_t>(sqlite3_column_bytes(statement, columns->title)));
        }
        if (columns->rating >= 0)
            entry.tasteRating = TruncatedRating(sqlite3_column_double(statement, columns->rating));
        // A yes/no value reads as -1 or 0.
        if (columns->marked >= 0)
            entry.marked = sqlite3_column_int(statement, columns->marked) != 0 ? -1 : 0;
        if (columns->color >= 0)
            entry.color = sqlite3_column_int(statement, columns->color);
        entry.image = RecipeCardImage(entry.color, entry.marked);
        for (const GivenTitle& given : m_titles)
            if (given.recipeId == entry.recipeId && given.box == entry.box)
                entry.title = given.title;
    }
    return rc;
}

bool CResultListModel::SetLast(Segment& segment, sqlite3_stmt* statement) const
{
    const Keyset& keyset = *segment.keyset;
    sqlite3_stmt* lookup = nullptr;
    if (!keyset.lookup.empty())
    {
        lookup = Prepared(*segment.box, wxString::FromUTF8(keyset.lookup),
                          {sqlite3_column_int64(statement, keyset.idColumn)});
        if (!lookup || sqlite3_step(lookup) != SQLITE_ROW)
        {
            if (lookup)
                ReleaseStatement(lookup);
            return false;
        }
    }
    segment.last.clear();
    int looked = 0;
    for (const int column : keyset.keyColumns)
        segment.last.emplace_back(sqlite3_value_dup(column >= 0 ? sqlite3_column_value(statement, column)
                                                                : sqlite3_column_value(lookup, looked++)));
    if (lookup)
        ReleaseStatement(lookup);
    return true;
}

int CResultListModel::Read(Segment& segment, int upTo, const ReadAheadSpent* spent) const
{
    upTo = std::min(upTo, segment.count);
    const int skip = static_cast<int>(segment.rows.size());
    if (segment.Complete() || skip >= upTo)
        return 1;
    if (!segment.Readable())
        return 0;
    // Beyond the first screen the list is read to its end: room for all of it at once, rather than
    // moving every row read so far at each read. A fill read whole does not know its count.
    if (segment.count < std::numeric_limits<int>::max())
        segment.rows.reserve(static_cast<size_t>(upTo > kFirstRows ? segment.count : upTo));
    if (segment.keyset)
    {
        // The first rows come from the query in its whole order, the others after the last read.
        std::vector<Keyset::Part> parts;
        if (segment.last.empty())
            parts.push_back({segment.keyset->Sql({}), {}});
        else
            parts = segment.keyset->After(segment.last);
        for (Keyset::Part& part : parts)
        {
            // The order's values follow the query's own, bound as they were read.
            CDbParams params = segment.query.params;
            params.resize(params.size() + part.values.size());
            sqlite3_stmt* statement = Prepared(*segment.box, wxString::FromUTF8(part.sql), params);
            for (size_t i = 0; statement && i < part.values.size(); ++i)
                sqlite3_bind_value(statement, static_cast<int>(segment.query.params.size() + i + 1),
                                   part.values[i]);
            if (!statement && segment.last.empty())
            {
                // Not a query that can be resumed after all: it is stepped instead.
                segment.keyset.reset();
                return Read(segment, upTo, spent);
            }
            if (!statement)
            {
                segment.ended = true;
                return -1;
            }
            sqlite3_stmt_status(statement, SQLITE_STMTSTATUS_SORT, 1);
            const int rc = Append(segment, statement, upTo, spent);
            segment.sorts = segment.sorts || sqlite3_stmt_status(statement, SQLITE_STMTSTATUS_SORT, 1) > 0;
            if (rc == SQLITE_ROW)
            {
                if (!SetLast(segment, statement))
                {
                    ReleaseStatement(statement);
                    segment.ended = true;
                    return -1;
                }
            }
            ReleaseStatement(statement);
            if (rc == SQLITE_ROW)
                return 1;
            if (rc != SQLITE_DONE)
            {
                segment.ended = true;
                return -1;
            }
        }
        segment.ended = true;
        return 1;
    }
    sqlite3_stmt* statement = Prepared(*segment.box, segment.query.sql, segment.query.params);
    if (!statement)
    {
        segment.ended = true;
        return -1;
    }
    sqlite3_stmt_status(statement, SQLITE_STMTSTATUS_SORT, 1);
    int rc = SQLITE_ROW;
    for (int row = 0; row < skip && (rc = sqlite3_step(statement)) == SQLITE_ROW; ++row)
    {
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        segment.box->NoteFailure(static_cast<unsigned long>(sqlite3_extended_errcode(segment.box->Handle())));
    // Each read of this list steps again over the rows read before: a read ahead reads at least
    // as many again, so that a long list is stepped over a few times, not once for every turn.
    const ReadAheadSpent steppedOver = [&segment, skip, spent]
    { return static_cast<int>(segment.rows.size()) >= 2 * skip && (*spent)(); };
    if (rc == SQLITE_ROW)
        rc = Append(segment, statement, upTo, spent ? &steppedOver : nullptr);
    segment.sorts = segment.sorts || sqlite3_stmt_status(statement, SQLITE_STMTSTATUS_SORT, 1) > 0;
    ReleaseStatement(statement);
    if (rc != SQLITE_ROW)
        segment.ended = true;
    return rc == SQLITE_ROW || rc == SQLITE_DONE ? 1 : -1;
}

int CResultListModel::Fill(CRecipeDB& box, const RecipeListQuery& query, CUserPrompt& prompt, Reading reading)
{
    CancelSearch();
    const int result = FillRows(box, query, reading);
    if (result < 0)
        prompt.Message(OpenFailedMessage(m_failureCause), CUserPrompt::DefaultCaption(),
                       CUserPrompt::Buttons::Ok, CUserPrompt::Icon::Warning);
    return result;
}

int CResultListModel::FillRows(CRecipeDB& box, const RecipeListQuery& query, Reading reading)
{
    if (!box.IsOpen())
        box.Open();
    m_lastQuery = query;
    m_failureCause.clear();
    Segment segment;
    segment.box = &box;
    segment.path = box.GetDatabasePath();
    segment.query = query;
    segment.keyset = KeysetOf(query.sql.utf8_string());
    segment.first = m_rowCount;
    const long long counted = reading == Reading::OnDemand ? CountOf(box, query) : -1;
    // What cannot be counted (or need not be) is read whole.
    segment.count = counted >= 0 ? static_cast<int>(std::min<long long>(counted, INT_MAX))
                                 : std::numeric_limits<int>::max();
    // The box's place among the files of the rows, taken only when rows come of the fill.
    const auto known = std::find(m_boxFiles.begin(), m_boxFiles.end(), segment.path);
    segment.boxIndex = static_cast<int>(known - m_boxFiles.begin());
    if (!box.IsOpen() || Read(segment, counted >= 0 ? kFirstRows : std::numeric_limits<int>::max()) < 0)
    {
        // Taken before any other call on the connection can change what SQLite kept of the failure.
        m_failureCause = BoxReadFailureCause(box);
        return -1;
    }
    if (counted < 0 || segment.Complete())
    {
        segment.count = static_cast<int>(segment.rows.size());
        segment.ended = false;
    }
    if (segment.count == 0)
        return 0;
    if (segment.Complete())
        segment.box = nullptr;
    BoxIndex(segment.path);
    const int count = segment.count;
    m_rowCount += count;
    m_totalRecords += count;
    m_segments.push_back(std::move(segment));
    return count;
}

void CResultListModel::FillBeside(CRecipeDB& box, const RecipeListQuery& query, std::function<void()> done)
{
    CancelSearch();
    m_lastQuery = query;
    auto search = std::make_shared<SearchBeside>();
    m_search = search;
    m_searchBox = &box;
    box.Reader().Start(
        box.GetDatabasePath(),
        [search, query](CRecipeDB& reading)
        {
            // Read whole, the rows keep nothing of the reading connection.
            const int result = search->rows.FillRows(reading, query, Reading::Whole);
            std::lock_guard lock(search->mutex);
            search->result = result;
            search->ended = true;
        },
        [search, done = std::move(done)](bool)
        {
            std::lock_guard lock(search->mutex);
            search->ended = true;
            if (!search->takenBack)
                done();
        });
}

std::optional<int> CResultListModel::TakeSearched(CUserPrompt& prompt)
{
    if (!m_search)
        return std::nullopt;
    const std::shared_ptr<SearchBeside> search = m_search;
    {
        std::lock_guard lock(search->mutex);
        if (!search->ended)
            return std::nullopt;
    }
    m_search.reset();
    m_searchBox = nullptr;
    if (search->result < 0)
    {
        m_failureCause = search->rows.FailureCause();
        prompt.Message(OpenFailedMessage(m_failureCause), CUserPrompt::DefaultCaption(),
                       CUserPrompt::Buttons::Ok, CUserPrompt::Icon::Warning);
        return -1;
    }
    return Append(std::move(search->rows));
}

void CResultListModel::CancelSearch()
{
    if (!m_search)
        return;
    {
        std::lock_guard lock(m_search->mutex);
        m_search->takenBack = true;
    }
    m_searchBox->Reader().Cancel();
    m_search.reset();
    m_searchBox = nullptr;
}

int CResultListModel::Append(CResultListModel&& read)
{
    int appended = 0;
    for (Segment& segment : read.m_segments)
    {
        segment.boxIndex = BoxIndex(segment.path);
        segment.first = m_rowCount;
        for (Entry& entry : segment.rows)
        {
            entry.box = segment.boxIndex;
            // Titles given since the search began, as the rows read later show them.
            for (const GivenTitle& given : m_titles)
                if (given.recipeId == entry.recipeId && given.box == entry.box)
                    entry.title = given.title;
        }
        m_rowCount += segment.count;
        m_totalRecords += segment.count;
        appended += segment.count;
        m_segments.push_back(std::move(segment));
    }
    return appended;
}

void CResultListModel::Clear()
{
    CancelSearch();
    m_segments.clear();
    m_rowCount = 0;
    m_boxFiles.clear();
    m_titles.clear();
    m_totalRecords = 0;
}

bool CResultListModel::ReadAhead(const ReadAheadSpent& spent)
{
    for (Segment& segment : m_segments)
    {
        if (segment.Complete())
            continue;
        // A query that sorts would sort every record again for each part read: the rest at once.
        if (Read(segment, segment.count, segment.sorts ? nullptr : &spent) <= 0)
            return false;
        if (segment.Complete())
            segment.box = nullptr;
        break;
    }
    return !AllRead();
}

bool CResultListModel::AllRead() const
{
    return std::all_of(m_segments.begin(), m_segments.end(), [](const Segment& s) { return s.Complete(); });
}

CResultListModel::Segment& CResultListModel::SegmentOf(int row) const
{
    // Most lists have one segment; a search of every box one per box.
    auto segment = std::upper_bound(m_segments.begin(), m_segments.end(), row,
                                    [](int r, const Segment& s) { return r < s.first; });
    return *--segment;
}

bool CResultListModel::IsRowRead(int row) const
{
    if (row < 0 || row >= m_rowCount)
        return false;
    const Segment& segment = SegmentOf(row);
    return row - segment.first < static_cast<int>(segment.rows.size());
}

const CResultListModel::Entry* CResultListModel::At(int row) const
{
    if (row < 0 || row >= m_rowCount)
        return nullptr;
    Segment& segment = SegmentOf(row);
    const int index = row - segment.first;
    if (index >= static_cast<int>(segment.rows.size()))
        Read(segment, segment.sorts ? segment.count
                                    : std::max(index + 1, static_cast<int>(segment.rows.size()) + kReadRows));
    return index < static_cast<int>(segment.rows.size()) ? &segment.rows[static_cast<size_t>(index)]
                                                         : nullptr;
}

CResultListModel::Entry* CResultListModel::At(int row)
{
    return const_cast<Entry*>(std::as_const(*this).At(row));
}

void CResultListModel::ReadAll() const
{
    for (Segment& segment : m_segments)
        Read(segment, segment.count);
}

int CResultListModel::BoxIndex(const wxString& boxFile)
{
    const auto found = std::find(m_boxFiles.begin(), m_boxFiles.end(), boxFile);
    if (found != m_boxFiles.end())
        return static_cast<int>(found - m_boxFiles.begin());
    m_boxFiles.push_back(boxFile);
    return static_cast<int>(m_boxFiles.size()) - 1;
}

ResultRow CResultListModel::GetRow(int row) const
{
    const Entry* entry = At(row);
    if (!entry)
        return ResultRow{};
    return ResultRow{entry->recipeId,
                     TextFromUtf8(entry->title.data(), entry->title.size()),
                     m_boxFiles[static_cast<size_t>(entry->box)],
                     entry->image,
                     0,
                     entry->tasteRating,
                     entry->color,
                     entry->marked};
}

int CResultListModel::GetRowRecipeID(int row) const
{
    const Entry* entry = At(row);
    return entry ? entry->recipeId : 0;
}

wxString CResultListModel::GetTitle(int row) const
{
    const Entry* entry = At(row);
    return entry ? TextFromUtf8(entry->title.data(), entry->title.size()) : wxString();
}

int CResultListModel::GetImage(int row) const
{
    const Entry* entry = At(row);
    return entry ? entry->image : 0;
}

int CResultListModel::GetStars(int row) const
{
    const Entry* entry = At(row);
    return entry ? RatingStarCount(entry->tasteRating) : -1;
}

void CResultListModel::SetRowImage(int row, int image)
{
    Entry* entry = At(row);
    if (!entry)
        return;
    entry->image = image;
    const bool marked = image >= kMarkedImageOffset;
    entry->marked = marked ? -1 : 0;
    entry->color = marked ? image - kMarkedImageOffset : image;
}

int CResultListModel::FindBox(const wxString& boxFile) const
{
    for (size_t index = 0; index < m_boxFiles.size(); ++index)
        if (SamePath(m_boxFiles[index], boxFile))
            return static_cast<int>(index);
    return -1;
}

int CResultListModel::SetRecipeTitle(const wxString& boxFile, int recipeId, const wxString& title)
{
    const int box = FindBox(boxFile);
    if (box < 0)
        return 0;
    const std::string utf8 = Utf8Of(title);
    for (Segment& segment : m_segments)
        for (Entry& entry : segment.rows)
            if (entry.recipeId == recipeId && entry.box == box)
                entry.title = utf8;
    std::erase_if(m_titles, [box, recipeId](const GivenTitle& given)
                  { return given.recipeId == recipeId && given.box == box; });
    m_titles.push_back({box, recipeId, utf8});
    return 0;
}

int CResultListModel::UpdateRecipe(const ResultRow& stored)
{
    const int box = FindBox(stored.boxFile);
    if (box < 0)
        return 0;
    const std::string title = Utf8Of(stored.title);
    const int image = RecipeCardImage(stored.color, stored.marked);
    // A title given before is no longer what rows read later should show: the box holds this one.
    std::erase_if(m_titles, [box, &stored](const GivenTitle& given)
                  { return given.recipeId == stored.recipeId && given.box == box; });
    int changed = 0;
    for (Segment& segment : m_segments)
        for (Entry& entry : segment.rows)
            if (entry.recipeId == stored.recipeId && entry.box == box &&
                (entry.title != title || entry.tasteRating != stored.tasteRating || entry.image != image))
            {
                entry.title = title;
                entry.tasteRating = stored.tasteRating;
                entry.color = stored.color;
                entry.marked = stored.marked;
                entry.image = image;
                ++changed;
            }
    return changed;
}

int CResultListModel::FindRecipe(const wxString& boxFile, int recipeId) const
{
    const int box = FindBox(boxFile);
    if (box < 0)
        return -1;
    const auto isRecipe = [box, recipeId](const Entry& e) { return e.recipeId == recipeId && e.box == box; };
    for (Segment& segment : m_segments)
    {
        // The rows read first; the others only when the recipe is not among them.
        for (int pass = 0; pass < 2; ++pass)
        {
            const auto found = std::find_if(segment.rows.begin(), segment.rows.end(), isRecipe);
            if (found != segment.rows.end())
                return segment.first + static_cast<int>(found - segment.rows.begin());
            if (pass == 0 && !segment.Complete())
                Read(segment, segment.count);
            else
                break;
        }
    }
    return -1;
}

int CResultListModel::RemoveRecipes(const std::vector<std::pair<wxString, int>>& recipes)
{
    std::vector<std::pair<int, int>> gone;
    for (const auto& [boxFile, recipeId] : recipes)
        if (const int box = FindBox(boxFile); box >= 0)
            gone.emplace_back(box, recipeId);
    if (gone.empty())
        return 0;
    // Every row takes part; one that cannot be read stays a row with nothing in it.
    ReadAll();
    Segment kept;
    int removed = 0;
    for (Segment& segment : m_segments)
    {
        segment.rows.resize(static_cast<size_t>(segment.count));
        for (Entry& entry : segment.rows)
        {
            if (std::ranges::find(gone, std::pair{entry.box, entry.recipeId}) != gone.end())
                ++removed;
            else
                kept.rows.push_back(std::move(entry));
        }
    }
    kept.count = static_cast<int>(kept.rows.size());
    m_segments.clear();
    m_rowCount = kept.count;
    m_totalRecords -= removed;
    if (m_rowCount > 0)
        m_segments.push_back(std::move(kept));
    return removed;
}

std::vector<int> CResultListModel::Sort(ResultSortOrder order)
{
    // Every row takes part; one that cannot be read stays a row with nothing in it.
    ReadAll();
    std::vector<Entry> rows;
    rows.reserve(static_cast<size_t>(m_rowCount));
    for (Segment& segment : m_segments)
    {
        for (Entry& entry : segment.rows)
            rows.push_back(std::move(entry));
        rows.resize(static_cast<size_t>(segment.first + segment.count));
    }
    std::vector<int> positions(rows.size());
    std::iota(positions.begin(), positions.end(), 0);
    if (order == ResultSortOrder::Title)
    {
        // Folded once, rather than in every one of the many comparisons.
        std::vector<wxString> keys;
        keys.reserve(rows.size());
        for (const Entry& entry : rows)
            keys.push_back(TextFromUtf8(entry.title.data(), entry.title.size()).Lower());
        std::stable_sort(positions.begin(), positions.end(),
                         [&keys](int a, int b)
                         { return keys[static_cast<size_t>(a)] < keys[static_cast<size_t>(b)]; });
    }
    else
    {
        std::stable_sort(
            positions.begin(), positions.end(),
            [&rows](int a, int b)
            { return rows[static_cast<size_t>(a)].tasteRating > rows[static_cast<size_t>(b)].tasteRating; });
    }
    Segment sorted;
    sorted.count = m_rowCount;
    sorted.rows.reserve(rows.size());
    for (int position : positions)
        sorted.rows.push_back(std::move(rows[static_cast<size_t>(position)]));
    m_segments.clear();
    if (m_rowCount > 0)
        m_segments.push_back(std::move(sorted));
    return positions;
}

} // namespace panlark
