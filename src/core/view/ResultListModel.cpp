#include "core/view/ResultListModel.h"

#include "core/db/SqliteSupport.h"
#include "core/prompt/UserPrompt.h"
#include "core/recipebox/RecipeDB.h"
#include "core/support/MealPlanWindow.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <limits>
#include <numeric>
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

wxString RecipeCountText(int count, bool allBoxes)
{
    if (count == 1)
        return "1 recipe";
    return allBoxes ? wxString::Format("%d recipes (all recipe boxes)", count)
                    : wxString::Format("%d recipes in this box ", count);
}

std::optional<RecipeListQuery> TypeAheadQuery(int keyCode)
{
    if (keyCode >= 'a' && keyCode <= 'z')
        keyCode += 'A' - 'a';
    if (!((keyCode >= '0' && keyCode <= '9') || (keyCode >= 'A' && keyCode <= 'Z')))
        return std::nullopt;
    // Title compares as the list orders it, every letter folded, so "A%" lists the a's and the b's
    // after.
    return RecipeListQuery{"SELECT RecipeID, Color, Marked, Title, TasteRating FROM Recipes WHERE Title >= ? "
                           "COLLATE FOLDCASE ORDER BY Title COLLATE FOLDCASE",
                           {wxString(static_cast<wxUniChar>(keyCode)) + "%"}};
}

const wxString CResultListModel::kOpenFailedMessage =
    "Could not open recordset... A1\n\nPossible cause:  Does your recipe box name include a disallowed "
    "character,\nlike a single apostrophe or forward or backslash?";

namespace
{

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

// The query without its last ORDER BY, when that ends it: the order changes no count, and a
// subquery that keeps its order is stepped row by row where the count of a table is quick.
// Quoted texts, names, comments and parentheses are passed over; anything else is left as it is.
std::string WithoutFinalOrder(const std::string& sql)
{
    size_t order = std::string::npos;
    int depth = 0;
    const auto keywordAt = [&sql](size_t at, std::string_view word)
    {
        const auto isName = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
        if (at > 0 && isName(sql[at - 1]))
            return false;
        if (sql.size() - at < word.size() || (sql.size() - at > word.size() && isName(sql[at + word.size()])))
            return false;
        return sqlite3_strnicmp(sql.c_str() + at, word.data(), static_cast<int>(word.size())) == 0;
    };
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
        else if (c == '(')
            ++depth;
        else if (c == ')')
            --depth;
        else if (depth == 0 && keywordAt(at, "ORDER"))
            order = at;
        else if (depth == 0 && order != std::string::npos &&
                 (keywordAt(at, "LIMIT") || keywordAt(at, "UNION")))
            return sql; // a limit counts what the order keeps
    }
    return order == std::string::npos ? sql : sql.substr(0, order);
}

// The number of records of the query, counted by the database; -1 when it cannot count them.
long long CountOf(CRecipeDB& box, const RecipeListQuery& query)
{
    std::string inner = WithoutFinalOrder(query.sql.utf8_string());
    while (!inner.empty() && (std::isspace(static_cast<unsigned char>(inner.back())) || inner.back() == ';'))
        inner.pop_back();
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

    bool Complete() const { return ended || static_cast<int>(rows.size()) >= count; }
    bool Readable() const { return box && box->IsOpen() && box->GetDatabasePath() == path; }
};

CResultListModel::CResultListModel() = default;
CResultListModel::~CResultListModel() = default;

int CResultListModel::Read(Segment& segment, int upTo) const
{
    upTo = std::min(upTo, segment.count);
    const int skip = static_cast<int>(segment.rows.size());
    if (segment.Complete() || skip >= upTo)
        return 1;
    if (!segment.Readable())
        return 0;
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
    const Columns columns(statement);
    // A fill read whole does not know its count beforehand.
    if (upTo < std::numeric_limits<int>::max())
        segment.rows.reserve(static_cast<size_t>(upTo));
    while (static_cast<int>(segment.rows.size()) < upTo && rc == SQLITE_ROW &&
           (rc = sqlite3_step(statement)) == SQLITE_ROW)
    {
        Entry& entry = segment.rows.emplace_back();
        entry.box = segment.boxIndex;
        if (columns.id >= 0)
            entry.recipeId = sqlite3_column_int(statement, columns.id);
        if (columns.title >= 0)
        {
            const auto* title = reinterpret_cast<const char*>(sqlite3_column_text(statement, columns.title));
            AssignUtf8(entry.title, title ? title : "",
                       static_cast<size_t>(sqlite3_column_bytes(statement, columns.title)));
        }
        if (columns.rating >= 0)
            entry.tasteRating = TruncatedRating(sqlite3_column_double(statement, columns.rating));
        // A yes/no value reads as -1 or 0.
        if (columns.marked >= 0)
            entry.marked = sqlite3_column_int(statement, columns.marked) != 0 ? -1 : 0;
        if (columns.color >= 0)
            entry.color = sqlite3_column_int(statement, columns.color);
        entry.image = RecipeCardImage(entry.color, entry.marked);
        for (const auto& [recipeId, title] : m_titles)
            if (recipeId == entry.recipeId)
                entry.title = title;
    }
    segment.sorts = segment.sorts || sqlite3_stmt_status(statement, SQLITE_STMTSTATUS_SORT, 1) > 0;
    ReleaseStatement(statement);
    if (rc != SQLITE_ROW)
        segment.ended = true;
    return rc == SQLITE_ROW || rc == SQLITE_DONE ? 1 : -1;
}

int CResultListModel::Fill(CRecipeDB& box, const RecipeListQuery& query, CUserPrompt& prompt, Reading reading)
{
    if (!box.IsOpen())
        box.Open();
    m_lastQuery = query;
    Segment segment;
    segment.box = &box;
    segment.path = box.GetDatabasePath();
    segment.query = query;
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
        prompt.Message(kOpenFailedMessage, CUserPrompt::DefaultCaption(), CUserPrompt::Buttons::Ok,
                       CUserPrompt::Icon::Warning);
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

void CResultListModel::Clear()
{
    m_segments.clear();
    m_rowCount = 0;
    m_boxFiles.clear();
    m_titles.clear();
    m_totalRecords = 0;
}

bool CResultListModel::ReadAhead(int rows)
{
    for (Segment& segment : m_segments)
    {
        if (segment.Complete())
            continue;
        const int upTo = segment.sorts ? segment.count : static_cast<int>(segment.rows.size()) + rows;
        if (Read(segment, upTo) <= 0)
            return false;
        if (segment.Complete())
            segment.box = nullptr;
        break;
    }
    return std::any_of(m_segments.begin(), m_segments.end(), [](const Segment& s) { return !s.Complete(); });
}

int CResultListModel::NextReadAheadRows() const
{
    constexpr int kLeastReadAhead = 50000;
    constexpr int kMostReadAhead = 200000;
    // ReadAhead reads on in the first segment with rows left.
    const auto unread =
        std::find_if(m_segments.begin(), m_segments.end(), [](const Segment& s) { return !s.Complete(); });
    const int read = unread == m_segments.end() ? 0 : static_cast<int>(unread->rows.size());
    return std::clamp(read, kLeastReadAhead, kMostReadAhead);
}

const CResultListModel::Entry* CResultListModel::At(int row) const
{
    if (row < 0 || row >= m_rowCount)
        return nullptr;
    // Most lists have one segment; a search of every box one per box.
    auto segment = std::upper_bound(m_segments.begin(), m_segments.end(), row,
                                    [](int r, const Segment& s) { return r < s.first; });
    --segment;
    const int index = row - segment->first;
    if (index >= static_cast<int>(segment->rows.size()))
        Read(*segment, segment->sorts
                           ? segment->count
                           : std::max(index + 1, static_cast<int>(segment->rows.size()) + kReadRows));
    return index < static_cast<int>(segment->rows.size()) ? &segment->rows[static_cast<size_t>(index)]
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
                     entry->title,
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
    return entry ? entry->title : wxString();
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

int CResultListModel::SetRecipeTitle(int recipeId, const wxString& title)
{
    for (Segment& segment : m_segments)
        for (Entry& entry : segment.rows)
            if (entry.recipeId == recipeId)
                entry.title = title;
    std::erase_if(m_titles, [recipeId](const auto& given) { return given.first == recipeId; });
    m_titles.emplace_back(recipeId, title);
    return 0;
}

int CResultListModel::FindRecipe(int recipeId) const
{
    for (Segment& segment : m_segments)
    {
        // The rows read first; the others only when the recipe is not among them.
        for (int pass = 0; pass < 2; ++pass)
        {
            const auto found = std::find_if(segment.rows.begin(), segment.rows.end(),
                                            [recipeId](const Entry& e) { return e.recipeId == recipeId; });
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
            keys.push_back(entry.title.Lower());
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
