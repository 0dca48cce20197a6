/*
 * Moves a recipe between boxes as plain database rows and compares two recipes held that way. Read
 * fills the recipe's row and its lines with their links; the values can then be changed in memory,
 * and FindIn, HoldsAllOf and InsertInto work from what is held. Values are addressed by position:
 * the SELECT and INSERT texts and the index constants come from the same schema arrays, so a
 * position means the same column in memory and in SQL. Both comparisons go through RowsAgree with
 * their own test for a value, then compare the lines themselves.
 */
#include "core/recipebox/StoredRecipe.h"

#include "core/db/ADORecordset.h"
#include "core/recipebox/BoxSchema.h"
#include "core/recipebox/RecipeDB.h"
#include "core/support/SupportDB.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <span>
#include <unordered_map>

namespace
{

namespace schema = panlark::box_schema;
using Columns = std::span<const panlark::CColumnDef>;

// The position of a column in its layout, or the layout's size when the name is not there, so
// callers test the result against a size before they index with it. As constexpr it serves both
// the constants below and lookups at run time.
constexpr size_t IndexOf(Columns columns, std::string_view name)
{
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].name == name)
            return i;
    return columns.size();
}

// These positions index the value lists that Read fills, which works because its queries name the
// columns in the schema's order.
constexpr size_t kRowId = IndexOf(schema::kRecipes, "RecipeID");
constexpr size_t kLineId = IndexOf(schema::kIngredientLines, "IngredientLinesID");
constexpr size_t kLineRecipeId = IndexOf(schema::kIngredientLines, "RecipeID");
constexpr size_t kLineOrder = IndexOf(schema::kIngredientLines, "LineOrder");
constexpr size_t kLinkId = IndexOf(schema::kIngredientLinesNutrients, "IngredientLinesNutrientsID");
constexpr size_t kLinkLineId = IndexOf(schema::kIngredientLinesNutrients, "IngredientLinesID");
constexpr size_t kLinkRecipeId = IndexOf(schema::kIngredientLinesNutrients, "RecipeID");
constexpr size_t kLinkNutrientId = IndexOf(schema::kIngredientLinesNutrients, "NutrientID");
// A column renamed or removed in the schema would make its constant equal the layout's size, an
// index one past the end. This stops the build instead.
static_assert(kRowId < std::size(schema::kRecipes) && kLineId < std::size(schema::kIngredientLines) &&
              kLineRecipeId < std::size(schema::kIngredientLines) &&
              kLineOrder < std::size(schema::kIngredientLines) &&
              kLinkId < std::size(schema::kIngredientLinesNutrients) &&
              kLinkLineId < std::size(schema::kIngredientLinesNutrients) &&
              kLinkRecipeId < std::size(schema::kIngredientLinesNutrients) &&
              kLinkNutrientId < std::size(schema::kIngredientLinesNutrients));

// "a, b, c": the columns by name, as the schema names them.
wxString NameList(Columns columns)
{
    wxString list;
    for (const panlark::CColumnDef& column : columns)
        list += (list.empty() ? "" : ", ") + wxString::FromAscii(column.name.data(), column.name.size());
    return list;
}

// The placeholders for that many values: 3 gives "?, ?, ?", 0 gives an empty string.
wxString Marks(size_t count)
{
    wxString marks;
    for (size_t i = 0; i < count; ++i)
        marks += i ? ", ?" : "?";
    return marks;
}

// Names and placeholders come from the same columns, so the values must be bound in the layout's
// order, one for each column.
wxString InsertStatement(const char* table, Columns columns)
{
    return "INSERT INTO " + wxString(table) + " (" + NameList(columns) + ") VALUES (" +
           Marks(columns.size()) + ")";
}

// The Recipes row goes in with its folded keys: folded afterwards, by the connection's trigger, each
// would cost the row and its indexes a second write.
wxString InsertRowStatement()
{
    wxString names = NameList(schema::kRecipes);
    wxString values = Marks(std::size(schema::kRecipes));
    for (const panlark::CFoldedKeyDef& key : schema::kRecipesKeys)
    {
        names += ", " + wxString::FromAscii(key.column.data(), key.column.size());
        // A numbered placeholder reuses a value that is already bound: the plain marks before it
        // take the numbers 1 to n, so a source column at position 2 is ?3. The keys therefore need
        // no values of their own, and the row is bound as it is.
        values += wxString::Format(", foldcase(?%zu)", IndexOf(schema::kRecipes, key.source) + 1);
    }
    return "INSERT INTO Recipes (" + names + ") VALUES (" + values + ")";
}

// The current record as a list, one value for each field in the order of the SELECT.
CDbParams CurrentValues(CADORecordset& rs)
{
    CDbParams values(static_cast<size_t>(rs.GetFieldCount()));
    for (size_t i = 0; i < values.size(); ++i)
        rs.GetFieldValue(static_cast<int>(i), values[i]);
    return values;
}

bool IsEmptyText(const CDbValue& value)
{
    return value.GetKind() == CDbValue::Kind::Null ||
           (value.GetKind() == CDbValue::Kind::Text && value.GetTextUtf8().empty());
}

// Goes by the stored kind: a text made of digits is no number here.
bool IsNumber(const CDbValue& value)
{
    return value.GetKind() == CDbValue::Kind::Integer || value.GetKind() == CDbValue::Kind::Real;
}

// Ask IsNumber first: whatever is not an integer is read as a real.
double NumberOf(const CDbValue& value)
{
    return value.GetKind() == CDbValue::Kind::Integer ? static_cast<double>(value.GetInteger())
                                                      : value.GetReal();
}

// The same stored value: a missing text and an empty one look alike to the user, and a REAL column
// may keep a whole number as one.
bool SameValue(const CDbValue& a, const CDbValue& b)
{
    if (a == b || (IsEmptyText(a) && IsEmptyText(b)))
        return true;
    // An integer 2 and a real 2.0 are the same value here, though their kinds differ.
    return IsNumber(a) && IsNumber(b) && NumberOf(a) == NumberOf(b);
}

// Compares two rows position by position. The positions in ids are skipped: they hold numbers that
// differ between two copies of the same row.
bool SameValues(const CDbParams& a, const CDbParams& b, std::initializer_list<size_t> ids)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::find(ids.begin(), ids.end(), i) == ids.end() && !SameValue(a[i], b[i]))
            return false;
    return true;
}

// The numbers of the row that a recipe may be without: one that has none (0, or a scale of 1)
// leaves the other's free.
bool IsOptionalNumber(std::string_view column)
{
    // ScaleMultiple is not listed, since its neutral value is 1 as well as 0; the comparisons test
    // it by name.
    static constexpr std::array<std::string_view, 9> optional = {
        "TasteRating",   "AppearanceRating", "EffortRating", "AffordableRating",
        "ActiveMinutes", "TotalMinutes",     "UniqueID",     "Color",
        "Marked"};
    return std::find(optional.begin(), optional.end(), column) != optional.end();
}

// A number of the row as the loader reads it: a missing one is 0.
double RowNumber(const CDbValue& value)
{
    // Text counts as missing too and gives 0.
    return IsNumber(value) ? NumberOf(value) : 0.0;
}

} // namespace

// The rows are gathered in local variables and moved into the members at the end. After a failure
// at any step the object is empty, never a row without its lines or lines without their links.
bool CStoredRecipe::Read(CRecipeDB& box, int recipeId)
{
    m_row.clear();
    m_lines.clear();
    static const wxString rowQuery =
        "SELECT " + NameList(schema::kRecipes) + " FROM Recipes WHERE RecipeID = ?";
    static const wxString lineQuery = "SELECT " + NameList(schema::kIngredientLines) +
                                      " FROM IngredientLines WHERE RecipeID = ? ORDER BY LineOrder, "
                                      "IngredientLinesID";
    // Links are found through the lines they hang on, not through their own RecipeID column. The
    // order by id fixes the order in which HeldWholeBy later pairs them.
    static const wxString linkQuery =
        "SELECT " + NameList(schema::kIngredientLinesNutrients) +
        " FROM IngredientLinesNutrients WHERE IngredientLinesID IN (SELECT IngredientLinesID FROM "
        "IngredientLines WHERE RecipeID = ?) ORDER BY IngredientLinesNutrientsID";
    CADORecordset rs(&box);
    if (!rs.Open(rowQuery, {recipeId}) || rs.IsEof())
        return false;
    CDbParams row = CurrentValues(rs);
    if (!rs.Open(lineQuery, {recipeId}))
        return false;
    std::vector<Line> lines;
    // Maps a line's id to its position in the vector. A pointer would not do, because the vector
    // moves its elements as it grows.
    std::unordered_map<long long, size_t> lineOfId;
    for (; !rs.IsEof(); rs.MoveNext())
    {
        Line& line = lines.emplace_back();
        line.values = CurrentValues(rs);
        lineOfId[line.values[kLineId].GetInteger()] = lines.size() - 1;
    }
    if (!rs.Open(linkQuery, {recipeId}))
        return false;
    for (; !rs.IsEof(); rs.MoveNext())
    {
        CDbParams link = CurrentValues(rs);
        const auto line = lineOfId.find(link[kLinkLineId].GetInteger());
        // A link whose line is not among those read is passed over.
        if (line != lineOfId.end())
            lines[line->second].links.push_back(std::move(link));
    }
    m_row = std::move(row);
    m_lines = std::move(lines);
    return true;
}

// The reference points into the row, so it holds until that value is set or the recipe is read
// again. Before a successful Read, every name gives the shared null.
const CDbValue& CStoredRecipe::Value(std::string_view column) const
{
    static const CDbValue none;
    const size_t index = IndexOf(schema::kRecipes, column);
    return index < m_row.size() ? m_row[index] : none;
}

wxString CStoredRecipe::Text(std::string_view column) const
{
    const CDbValue& value = Value(column);
    if (value.GetKind() != CDbValue::Kind::Text)
        return wxString();
    return panlark::TextFromUtf8(value.GetTextUtf8().data(), value.GetTextUtf8().size());
}

// A name outside the layout, or a recipe with no row, makes this do nothing.
void CStoredRecipe::SetValue(std::string_view column, CDbValue value)
{
    const size_t index = IndexOf(schema::kRecipes, column);
    if (index < m_row.size())
        m_row[index] = std::move(value);
}

void CStoredRecipe::TrimText(std::string_view column)
{
    const CDbValue& value = Value(column);
    if (value.GetKind() != CDbValue::Kind::Text)
        return;
    // The blanks wxString::Trim takes, all of them single bytes in UTF-8.
    static constexpr std::string_view blanks = " \t\n\v\f\r";
    const std::string& text = value.GetTextUtf8();
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
    {
        // A text of nothing but blanks becomes an empty text, not null.
        SetValue(column, CDbValue::StoredText(std::string()));
        return;
    }
    const size_t last = text.find_last_not_of(blanks);
    // Writes only when there is something to cut. For " Pie " first is 1, last is 3 and the size
    // is 5, so three bytes from position 1 remain. The substring is a copy, made before SetValue
    // replaces the text it came from.
    if (first > 0 || last + 1 < text.size())
        SetValue(column, CDbValue::StoredText(text.substr(first, last - first + 1)));
}

int CStoredRecipe::KeepLinks(const std::function<bool(long long nutrientId)>& keep)
{
    int unlinked = 0;
    for (Line& line : m_lines)
    {
        // A line that had no links to begin with must not be counted as one that lost them.
        if (line.links.empty())
            continue;
        std::erase_if(line.links,
                      [&](const CDbParams& link)
                      {
                          // A food's number as the table keeps it, whole; anything else names none.
                          const CDbValue& food = link[kLinkNutrientId];
                          const double number = IsNumber(food) ? NumberOf(food) : 0.0;
                          // The range is tested before the cast, since converting a double that
                          // does not fit an integer is undefined; written as a negation, it also
                          // refuses NaN. So 12.0 is asked about as 12, while 12.5, 0 and a null
                          // are dropped without calling keep.
                          return !(number >= 1.0 && number <= 1e15) || number != std::floor(number) ||
                                 !keep(static_cast<long long>(number));
                      });
        if (line.links.empty())
            ++unlinked;
    }
    return unlinked;
}

// Of the lines only the number is compared here, which lets the callers walk both line lists with
// one index. What the lines hold is theirs to compare.
bool CStoredRecipe::RowsAgree(const CStoredRecipe& other, const ColumnTest& agree) const
{
    if (other.m_row.size() != m_row.size() || other.m_lines.size() != m_lines.size())
        return false;
    for (size_t i = 0; i < m_row.size(); ++i)
    {
        const std::string_view column = schema::kRecipes[i].name;
        if (i != kRowId && column != "LastViewed" && column != "PictureFile1" &&
            !agree(column, m_row[i], other.m_row[i]))
            return false;
    }
    return true;
}

bool CStoredRecipe::HeldWholeBy(const CStoredRecipe& other) const
{
    const auto held = [](std::string_view column, const CDbValue& mine, const CDbValue& theirs)
    {
        // Tested before the optional numbers, which include Marked too: there a mark of 1 would
        // need an equal 1, while here any mark other than 0 will do.
        if (column == "Marked")
            return RowNumber(mine) == 0 || RowNumber(theirs) != 0;
        if (IsOptionalNumber(column) && RowNumber(mine) == 0)
            return true;
        if (column == "ScaleMultiple" && (RowNumber(mine) == 0 || RowNumber(mine) == 1))
            return true;
        // Null counts as 0 beside a number, so a null and a 0 agree. As soon as one side is text,
        // the stored values are compared, where null agrees with an empty text.
        const bool numbers = (IsNumber(mine) || mine.GetKind() == CDbValue::Kind::Null) &&
                             (IsNumber(theirs) || theirs.GetKind() == CDbValue::Kind::Null);
        return numbers ? RowNumber(mine) == RowNumber(theirs) : SameValue(mine, theirs);
    };
    if (!RowsAgree(other, held))
        return false;
    for (size_t i = 0; i < m_lines.size(); ++i)
    {
        const Line& mine = m_lines[i];
        const Line& theirs = other.m_lines[i];
        // LineOrder is not skipped here, so the lines must carry the same order numbers as well as
        // stand in the same sequence.
        if (!SameValues(mine.values, theirs.values, {kLineId, kLineRecipeId}) ||
            mine.links.size() != theirs.links.size())
            return false;
        // Links are compared in pairs by position: the same links stored in another order do not
        // match.
        for (size_t link = 0; link < mine.links.size(); ++link)
            if (!SameValues(mine.links[link], theirs.links[link], {kLinkId, kLinkLineId, kLinkRecipeId}))
                return false;
    }
    return true;
}

// The test runs the other way from HeldWholeBy: this recipe may have more than the other, not
// less. If the other's TotalMinutes is 0, a 45 here passes; if the other has 45, a 30 here fails.
bool CStoredRecipe::HoldsAllOf(const CStoredRecipe& other) const
{
    // What the other does not have it cannot lose: an empty text, a number of 0, a scale of 1.
    const auto holds = [](std::string_view column, const CDbValue& mine, const CDbValue& theirs)
    {
        if (IsNumber(theirs) || theirs.GetKind() == CDbValue::Kind::Null)
        {
            const double number = RowNumber(theirs);
            return number == 0 || (column == "ScaleMultiple" && number == 1) || RowNumber(mine) == number;
        }
        return IsEmptyText(theirs) || SameValue(mine, theirs);
    };
    if (!RowsAgree(other, holds))
        return false;
    for (size_t i = 0; i < m_lines.size(); ++i)
    {
        const Line& mine = m_lines[i];
        const Line& theirs = other.m_lines[i];
        // The lines are compared in their order; the numbers that keep it are no value of theirs.
        if (!SameValues(mine.values, theirs.values, {kLineId, kLineRecipeId, kLineOrder}))
            return false;
        // Order does not matter for the links, and extra ones here are allowed: each link of the
        // other only has to find an equal one on the same line.
        for (const CDbParams& link : theirs.links)
            if (std::none_of(mine.links.begin(), mine.links.end(),
                             [&](const CDbParams& held) {
                                 return SameValues(held, link, {kLinkId, kLinkLineId, kLinkRecipeId});
                             }))
                return false;
    }
    return true;
}

int CStoredRecipe::FindIn(CRecipeDB& box, const SamePicture& samePicture) const
{
    // The candidates by their title, through its index; the rest is compared here.
    const CDbValue& title = Value("Title");
    CADORecordset rs(&box);
    // The title is bound twice. The folded key narrows the search through the index but also finds
    // "pie" for "Pie"; the binary comparison then drops what differs in letter case. A missing
    // title has no key to look for, so null and empty titles are asked for directly.
    const bool asked =
        IsEmptyText(title)
            ? rs.Open("SELECT RecipeID FROM Recipes WHERE ifnull(Title, '') = '' ORDER BY RecipeID")
            : rs.Open(
                  "SELECT RecipeID FROM Recipes WHERE TitleKey = foldcase(?) AND Title = ? COLLATE BINARY "
                  "ORDER BY RecipeID",
                  {title, title});
    if (!asked)
        return -1;
    // The ids are collected first, in rising order, so the first match below is the lowest id.
    std::vector<int> candidates;
    for (; !rs.IsEof(); rs.MoveNext())
        rs.GetFieldValue(0, candidates.emplace_back());
    for (int id : candidates)
    {
        CStoredRecipe other;
        // A candidate that cannot be read ends the search as a failure. Passing over it could
        // report 0, as if the box did not hold the recipe.
        if (!other.Read(box, id))
            return -1;
        // The picture is asked about last, only for a recipe whose rows already match.
        if (HeldWholeBy(other) && samePicture(other.Text("PictureFile1")))
            return id;
    }
    return 0;
}

// A failure part way leaves the earlier statements done, so on -1 the caller has to roll its
// transaction back.
int CStoredRecipe::InsertInto(CRecipeDB& box) const
{
    // The largest ids are read before anything is deleted or added, and new ones count up from
    // there: with 41 as the last recipe, the new one is 42. A negative result means the box could
    // not be asked.
    const long lastRecipe = CSupportDB::GetMaxId(box, "Recipes", "RecipeID");
    long lineId = CSupportDB::GetMaxId(box, "IngredientLines", "IngredientLinesID");
    long linkId = CSupportDB::GetMaxId(box, "IngredientLinesNutrients", "IngredientLinesNutrientsID");
    if (lastRecipe < 0 || lineId < 0 || linkId < 0 || m_row.empty())
        return -1;
    const int newId = static_cast<int>(lastRecipe + 1);
    // Lines whose recipe is gone may name the new id (a box an older program left so): the new
    // recipe must not take them over.
    static const wxString deleteLinks = "DELETE FROM IngredientLinesNutrients WHERE IngredientLinesID IN "
                                        "(SELECT IngredientLinesID FROM IngredientLines WHERE RecipeID = ?)";
    static const wxString deleteLines = "DELETE FROM IngredientLines WHERE RecipeID = ?";
    // Links go first: their statement finds them through the lines, and with the lines already
    // deleted it would match nothing.
    if (box.Execute(deleteLinks, {newId}) != 1 || box.Execute(deleteLines, {newId}) != 1)
        return -1;

    static const wxString insertRow = InsertRowStatement();
    static const wxString insertLine = InsertStatement("IngredientLines", schema::kIngredientLines);
    static const wxString insertLink =
        InsertStatement("IngredientLinesNutrients", schema::kIngredientLinesNutrients);
    // Ids are replaced in copies, so this object keeps its values and can be stored again.
    CDbParams row = m_row;
    row[kRowId] = newId;
    if (box.Execute(insertRow, row) != 1)
        return -1;
    for (const Line& line : m_lines)
    {
        CDbParams values = line.values;
        // The counter moves once for each line, and the links below take its current value. That
        // is what ties them to their new line: after 100, the first line and its links get 101,
        // the next 102.
        values[kLineId] = ++lineId;
        values[kLineRecipeId] = newId;
        if (box.Execute(insertLine, values) != 1)
            return -1;
        for (const CDbParams& link : line.links)
        {
            CDbParams linkValues = link;
            // Link ids run on across the lines; restarting them for each line would repeat ids.
            linkValues[kLinkId] = ++linkId;
            linkValues[kLinkLineId] = lineId;
            linkValues[kLinkRecipeId] = newId;
            if (box.Execute(insertLink, linkValues) != 1)
                return -1;
        }
    }
    return newId;
}
