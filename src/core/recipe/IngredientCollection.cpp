#include "core/recipe/IngredientCollection.h"

#include "core/db/CaseFolding.h"
#include "core/db/DbTransaction.h"
#include "core/recipe/DecimalText.h"
#include "core/recipe/MeasureNames.h"
#include "core/recipe/Quantity.h"
#include "core/recipebox/RecipeDB.h"
#include "core/support/SupportDB.h"

namespace
{

// Texts prepared for the old quoted SQL carry doubled quotes; the record holds them plainly.
// The text with each doubled quote made single, into target (most texts have none: copied alone).
void SetUnquoted(wxString& target, const wxString& text)
{
    target = text;
    if (target.find(L"''") != wxString::npos)
        target.Replace(L"''", L"'");
}

// A text as stored in a column of that width: cut when longer, and not copied when it fits.
CDbValue StoredText(const wxString& text, size_t width)
{
    return text.length() <= width ? CDbValue(text) : CDbValue(text.Left(width));
}

} // namespace

CIngredientCollection::CIngredientCollection()
{
    m_lines.reserve(16);
}

int CIngredientCollection::AddLine(bool heading, const wxString& /*quantityText*/, const wxString& measure,
                                   const wxString& name, const wxString& prepNotes, double quantity,
                                   int lineId, double gramWeight, int nutrientId, bool metric)
{
    if (GetCount() >= kMaxLines)
        return GetCount();
    CIngredientLine& line = m_lines.emplace_back();
    line.IngredientLinesID = lineId;
    line.TextQty = quantity == 0.0 ? wxString() : FormatFraction(quantity, 32);
    SetUnquoted(line.Measure, measure);
    SetUnquoted(line.Name, name);
    line.bHeading = heading;
    line.DblQty = quantity;
    line.NutrientID = nutrientId;
    line.BaseRecipeGramWeight = gramWeight;
    SetUnquoted(line.PrepNotes, prepNotes);
    line.LineOrder = GetCount();
    line.bMetric = metric;
    return GetCount();
}

int CIngredientCollection::SaveAll(CRecipeDB& box, int recipeId) const
{
    CDbTransaction transaction(box);
    if (!transaction.IsActive() || StoreLines(box, recipeId) != 0)
        return -1;
    return transaction.Commit() ? 0 : -1;
}

int CIngredientCollection::StoreLines(CRecipeDB& box, int recipeId) const
{
    // The new ids continue above every id the table holds, the recipe's old lines included. The old
    // lines' nutrient links go with them: left behind, a link would attach itself to whatever line
    // is given that id later.
    static const wxString deleteLinks = "DELETE FROM IngredientLinesNutrients WHERE IngredientLinesID IN "
                                        "(SELECT IngredientLinesID FROM IngredientLines WHERE RecipeID = ?)";
    static const wxString deleteLines = "DELETE FROM IngredientLines WHERE RecipeID = ?";
    long id = CSupportDB::GetMaxId(box, "IngredientLines", "IngredientLinesID");
    if (id < 0 || box.Execute(deleteLinks, {recipeId}) != 1 || box.Execute(deleteLines, {recipeId}) != 1)
        return -1;
    for (const CIngredientLine& line : m_lines)
        if (box.Execute(InsertLineStatement(), LineValues(line, ++id, recipeId)) != 1)
            return -1;
    return 0;
}

long CIngredientCollection::InsertNewLine(CRecipeDB& box, int recipeId,
                                          const std::vector<CColumnValue>& values)
{
    CDbTransaction transaction(box);
    if (!transaction.IsActive())
        return -1;
    const long maxId = CSupportDB::GetMaxId(box, "IngredientLines", "IngredientLinesID");
    if (maxId < 0)
        return -1;
    wxString columns = "IngredientLinesID, RecipeID";
    wxString marks = "?, ?";
    CDbParams params{maxId + 1, recipeId};
    for (const CColumnValue& value : values)
    {
        columns << ", " << value.column.Text();
        marks << ", ?";
        params.push_back(value.value);
    }
    params.push_back(recipeId);
    // One statement checks and stores, so that no deletion comes between the two.
    if (box.Execute("INSERT INTO IngredientLines (" + columns + ") SELECT " + marks +
                        " WHERE EXISTS (SELECT 1 FROM Recipes WHERE RecipeID = ?)",
                    params) != 1)
        return -1;
    if (box.ChangedRows() == 0)
        return 0;
    return transaction.Commit() ? maxId + 1 : -1;
}

wxString CIngredientCollection::DuplicateKey() const
{
    wxString key;
    for (const CIngredientLine& line : m_lines)
        AppendDuplicateKey(key, line.bHeading, line.TextQty, line.Measure.Left(kMeasureWidth),
                           line.Name.Left(kNameWidth), line.PrepNotes.Left(kPrepNotesWidth));
    return panlark::FoldCase(key);
}

void CIngredientCollection::AppendDuplicateKey(wxString& key, bool heading, const wxString& textQty,
                                               const wxString& measure, const wxString& name,
                                               const wxString& prepNotes)
{
    // Separators no typed text holds, so that no two different lines give one key.
    key << (heading ? wxS("H") : wxS("")) << wxUniChar(0x1f) << textQty << wxUniChar(0x1f) << measure
        << wxUniChar(0x1f) << name << wxUniChar(0x1f) << prepNotes << wxUniChar(0x1e);
}

const wxString& CIngredientCollection::InsertLineStatement()
{
    static const wxString insertLine =
        "INSERT INTO IngredientLines (IngredientLinesID, bHeading, TextQty, Measure, "
        "Name, RecipeID, DblQty, PrepNotes, LineOrder) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";
    return insertLine;
}

CDbParams CIngredientCollection::LineValues(const CIngredientLine& line, long lineId, int recipeId)
{
    // The quantity with nine decimals, as lines have always been stored.
    return {lineId,
            line.bHeading,
            line.TextQty,
            StoredText(line.Measure, kMeasureWidth),
            StoredText(line.Name, kNameWidth),
            recipeId,
            panlark::RoundAsWritten(line.DblQty, 9),
            StoredText(line.PrepNotes, kPrepNotesWidth),
            line.LineOrder};
}

int CIngredientCollection::SwapLineOrder(CRecipeDB& box, int i, int j)
{
    if (i < 0 || j < 0 || i >= GetCount() || j >= GetCount())
        return -1;
    CDbTransaction transaction(box);
    if (!transaction.IsActive())
        return -1;
    std::swap(m_lines[static_cast<size_t>(i)].LineOrder, m_lines[static_cast<size_t>(j)].LineOrder);
    bool stored = true;
    for (const CIngredientLine& line : m_lines)
        stored = stored && box.Execute("UPDATE IngredientLines SET LineOrder = ? WHERE IngredientLinesID = ?",
                                       {line.LineOrder, line.IngredientLinesID}) == 1;
    if (stored && transaction.Commit())
        return 0;
    std::swap(m_lines[static_cast<size_t>(i)].LineOrder, m_lines[static_cast<size_t>(j)].LineOrder);
    return -1;
}

bool CIngredientCollection::IsMostlyMetric() const
{
    int metric = 0;
    for (const CIngredientLine& line : m_lines)
        metric += line.bMetric ? 1 : 0;
    return metric >= GetCount() - metric;
}

int CIngredientCollection::AppendToLastNotes(const wxString& text)
{
    if (m_lines.empty())
        return -1;
    wxString trimmed = text;
    trimmed.Trim(true).Trim(false);
    wxString& notes = m_lines.back().PrepNotes;
    notes += (notes.empty() ? "" : " ") + trimmed;
    return GetCount() - 1;
}
