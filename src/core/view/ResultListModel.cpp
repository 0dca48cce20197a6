#include "core/view/ResultListModel.h"

#include "core/db/ADORecordset.h"
#include "core/prompt/UserPrompt.h"
#include "core/recipebox/RecipeDB.h"
#include "core/support/MealPlanWindow.h"

#include <algorithm>
#include <cmath>
#include <numeric>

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

int CResultListModel::Fill(CRecipeDB& box, const RecipeListQuery& query, CUserPrompt& prompt)
{
    if (!box.IsOpen())
        box.Open();
    m_lastQuery = query;
    CADORecordset rs(&box);
    if (!rs.Open(query.sql, query.params))
    {
        prompt.Message(kOpenFailedMessage, CUserPrompt::DefaultCaption(), CUserPrompt::Buttons::Ok,
                       CUserPrompt::Icon::Warning);
        return -1;
    }
    const long count = rs.GetRecordCount();
    if (count == 0)
        return 0;

    const int title = rs.GetFieldIndex("Title");
    const int id = rs.GetFieldIndex("RecipeID");
    const int rating = rs.GetFieldIndex("TasteRating");
    const int marked = rs.GetFieldIndex("Marked");
    const int color = rs.GetFieldIndex("Color");
    const int boxIndex = BoxIndex(box.GetDatabasePath());
    m_rows.reserve(m_rows.size() + static_cast<size_t>(count));
    m_totalRecords += static_cast<int>(count);
    for (rs.MoveFirst(); !rs.IsEof(); rs.MoveNext())
    {
        Entry& row = m_rows.emplace_back();
        row.box = boxIndex;
        double ratingValue = 0.0;
        if (title >= 0)
            rs.GetFieldValue(title, row.title);
        if (id >= 0)
            rs.GetFieldValue(id, row.recipeId);
        if (rating >= 0)
            rs.GetFieldValue(rating, ratingValue);
        if (marked >= 0)
            rs.GetFieldValue(marked, row.marked);
        if (color >= 0)
            rs.GetFieldValue(color, row.color);
        row.tasteRating = TruncatedRating(ratingValue);
        row.image = RecipeCardImage(row.color, row.marked);
    }
    return static_cast<int>(count);
}

void CResultListModel::Clear()
{
    m_rows.clear();
    m_boxFiles.clear();
    m_totalRecords = 0;
}

const CResultListModel::Entry* CResultListModel::At(int row) const
{
    return row >= 0 && row < RowCount() ? &m_rows[static_cast<size_t>(row)] : nullptr;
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
    return ResultRow{entry->recipeId, entry->title,     m_boxFiles[static_cast<size_t>(entry->box)],
                     entry->image,    entry->rowNumber, entry->tasteRating,
                     entry->color,    entry->marked};
}

int CResultListModel::GetRowRecipeID(int row) const
{
    const Entry* entry = At(row);
    return entry ? entry->recipeId : 0;
}

const wxString& CResultListModel::GetTitle(int row) const
{
    static const wxString none;
    const Entry* entry = At(row);
    return entry ? entry->title : none;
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
    if (!At(row))
        return;
    Entry& entry = m_rows[static_cast<size_t>(row)];
    entry.image = image;
    const bool marked = image >= kMarkedImageOffset;
    entry.marked = marked ? -1 : 0;
    entry.color = marked ? image - kMarkedImageOffset : image;
}

int CResultListModel::SetRecipeTitle(int recipeId, const wxString& title)
{
    for (Entry& entry : m_rows)
        if (entry.recipeId == recipeId)
            entry.title = title;
    return 0;
}

int CResultListModel::FindRecipe(int recipeId) const
{
    const auto found = std::find_if(m_rows.begin(), m_rows.end(),
                                    [recipeId](const Entry& e) { return e.recipeId == recipeId; });
    return found == m_rows.end() ? -1 : static_cast<int>(found - m_rows.begin());
}

std::vector<int> CResultListModel::Sort(ResultSortOrder order)
{
    std::vector<int> positions(m_rows.size());
    std::iota(positions.begin(), positions.end(), 0);
    if (order == ResultSortOrder::Title)
    {
        // Folded once, rather than in every one of the many comparisons.
        std::vector<wxString> keys;
        keys.reserve(m_rows.size());
        for (const Entry& entry : m_rows)
            keys.push_back(entry.title.Lower());
        std::stable_sort(positions.begin(), positions.end(),
                         [&keys](int a, int b)
                         { return keys[static_cast<size_t>(a)] < keys[static_cast<size_t>(b)]; });
    }
    else
    {
        std::stable_sort(positions.begin(), positions.end(),
                         [this](int a, int b) {
                             return m_rows[static_cast<size_t>(a)].tasteRating >
                                    m_rows[static_cast<size_t>(b)].tasteRating;
                         });
    }
    std::vector<Entry> sorted;
    sorted.reserve(m_rows.size());
    for (int position : positions)
        sorted.push_back(std::move(m_rows[static_cast<size_t>(position)]));
    m_rows = std::move(sorted);
    return positions;
}

} // namespace panlark
