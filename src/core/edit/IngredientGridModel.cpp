/*
 * Keeps the ingredient grid's rows, the open box and the current recipe's lines in step while
 * cells are edited and lines come and go. Fill builds the rows from the current recipe, and the
 * row indexes the other methods take refer to that list. Each change goes to the box first, and
 * the rows are altered only once the box has taken it. Commit then patches the one row and line in
 * memory, while DeleteLine and AppendBlankLine adjust the rows themselves and have the recipe's
 * lines read again.
 */
#include "core/edit/IngredientGridModel.h"

#include "core/app/AppContext.h"
#include "core/app/CurrentRecipeBox.h"
#include "core/db/DbTransaction.h"
#include "core/edit/RecipeFieldStore.h"
#include "core/recipe/Amount.h"
#include "core/recipe/DecimalText.h"
#include "core/recipe/ScaledQuantity.h"
#include "core/recipe/Utils.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>

namespace panlark
{

// The position in this table is the column number that Commit and CellText work with, so moving an
// entry means changing them and WidthSettings too.
const std::array<CIngredientGridColumn, kIngredientGridColumnCount> kIngredientGridColumns = {{
    {"", 20},
    {"Q", 39},
    {"Unit", 40},
    {"Ingredient", 130},
    {"Notes/Prep", 200},
    {"Scaled", 80},
}};

namespace
{

// Pointers let one list serve both reading and storing the widths. Their order must be that of
// kIngredientGridColumns.
std::array<int*, kIngredientGridColumnCount> WidthSettings(CApplicationSettings& settings)
{
    return {&settings.iColIngW1, &settings.iColIngW2, &settings.iColIngW3,
            &settings.iColIngW4, &settings.iColIngW5, &settings.iColIngW6};
}

// The last column Tab stops at; it has to agree with IsEditableColumn.
constexpr int kLastEditableColumn = 4;

} // namespace

std::array<int, kIngredientGridColumnCount> IngredientGridWidths(const CApplicationSettings& settings)
{
    // WidthSettings takes a settings object it may hand out for writing, hence the cast to reuse
    // it for reading.
    return StoredGridWidths(WidthSettings(const_cast<CApplicationSettings&>(settings)),
                            kIngredientGridColumns, false);
}

void StoreIngredientGridWidths(CApplicationSettings& settings,
                               const std::array<int, kIngredientGridColumnCount>& widths)
{
    StoreGridWidths(WidthSettings(settings), widths);
}

CGridMove NavigateIngredientGrid(int row, int column, GridKey key, int rowCount, int rowsPerPage)
{
    return NavigateGrid(row, column, key, rowCount, rowsPerPage, 1, kLastEditableColumn, true);
}

const CFillRows& CIngredientGridModel::Fill()
{
    m_rows.clear();
    CRecipeDB::FillIngredientNutritionList(m_app.CurrentRecipe(), m_rows);
    return m_rows;
}

// The picture has no sub-item, so column n is found at index n - 1: the name, column 3, is
// sub-item 2. A row with too few sub-items gives an empty text.
wxString CIngredientGridModel::CellText(int row, int column) const
{
    if (row < 0 || row >= RowCount() || column < 1)
        return wxString();
    const auto& cells = m_rows[static_cast<size_t>(row)].subItems;
    const auto index = static_cast<size_t>(column - 1);
    return index < cells.size() ? cells[index] : wxString();
}

// Works in a fixed order: checks, the box, the shown row, the recipe's line, then the link. An
// early return leaves stored false, and failed tells a refusal from an edit that had nothing to
// store.
CCellCommit CIngredientGridModel::Commit(int row, int column, const wxString& initial, const wxString& text)
{
    CCellCommit commit;
    if (row < 0 || row >= RowCount() || !IsEditableColumn(column) || text == initial)
        return commit;
    // Only the name is held to this; a quantity, measure or note may be emptied.
    if (column == kNameColumn && Trimmed(text).empty())
    {
        commit.emptiedName = true;
        return commit;
    }
    CFillRow& shown = m_rows[static_cast<size_t>(row)];
    const long lineId = shown.id;
    CRecipeDB* store = CurrentRecipeBox(m_app);
    if (!store)
    {
        commit.failed = true;
        return commit;
    }
    CRecipeDB& box = *store;
    int ran = -1;
    switch (column)
    {
    case 1:
        // The text and its number are written in one statement, so they cannot come to differ if
        // the write fails.
        ran = box.Execute("UPDATE IngredientLines SET TextQty = ?, DblQty = ? WHERE IngredientLinesID = ?",
                          {text, RoundAsWritten(AmountValue(text), 6), lineId});
        break;
    case 2:
        ran =
            box.Execute("UPDATE IngredientLines SET Measure = ? WHERE IngredientLinesID = ?", {text, lineId});
        break;
    case 3:
        ran = box.Execute("UPDATE IngredientLines SET Name = ? WHERE IngredientLinesID = ?", {text, lineId});
        break;
    // Column 4, the notes: IsEditableColumn has already turned away every other number.
    default:
        ran = box.Execute("UPDATE IngredientLines SET PrepNotes = ? WHERE IngredientLinesID = ?",
                          {text, lineId});
        break;
    }
    if (ran != 1)
    {
        ReportFailure();
        commit.failed = true;
        return commit;
    }
    commit.stored = true;
    // Ensures the five sub-items up to "Scaled" exist before they are indexed; max keeps a longer
    // row from being cut.
    shown.subItems.resize(std::max<size_t>(shown.subItems.size(), kIngredientGridColumnCount - 1));
    shown.subItems[static_cast<size_t>(column - 1)] = text;

    // The current recipe holds what the box holds; the line as it was is kept for its link to
    // follow the edit.
    std::optional<CIngredientLine> before;
    CIngredientCollection& lines = m_app.CurrentRecipe().Ingredients;
    // The line is sought by its id rather than by the row index. When none has it, before stays
    // empty and nothing is relinked.
    for (int i = 0; i < lines.GetCount(); ++i)
        if (lines[i].IngredientLinesID == lineId)
        {
            CIngredientLine& line = lines[i];
            before = line;
            if (column == 1)
            {
                line.TextQty = text;
                line.DblQty = RoundAsWritten(AmountValue(text), 6);
            }
            else
                (column == 2 ? line.Measure : column == 3 ? line.Name : line.PrepNotes) = text;
            // "Scaled" follows the quantity and measure at once.
            shown.subItems[kScaledColumn - 1] = ScaledColumnText(line, m_app.CurrentRecipe().ScaleMultiple);
            break;
        }

    // The notes have no bearing on the link, so column 4 is left out. RelinkLine runs last because
    // it needs the new texts in place as well as the line as it was.
    if (column <= 3 && before)
    {
        m_window.RelinkLine(row, *before);
        commit.relinked = true;
    }
    // For the name, column 3, this gives 1050 + 3 - 1 = 1052.
    commit.pageCommand = kQuantityCommand + column - 1;
    m_window.MarkViewStale();
    return commit;
}

bool CIngredientGridModel::ConfirmNewLine()
{
    return m_app.Prompt().Message(kNewLineQuestion, CUserPrompt::DefaultCaption(),
                                  CUserPrompt::Buttons::YesNo,
                                  CUserPrompt::Icon::Question) == CUserPrompt::Answer::Yes;
}

bool CIngredientGridModel::ConfirmAddIngredient()
{
    return m_app.Prompt().Message(kAddQuestion, kAddCaption, CUserPrompt::Buttons::YesNo,
                                  CUserPrompt::Icon::Question) == CUserPrompt::Answer::Yes;
}

bool CIngredientGridModel::DeleteLine(int row)
{
    if (m_app.Prompt().Message(kDeleteQuestion, kDeleteCaption, CUserPrompt::Buttons::YesNo,
                               CUserPrompt::Icon::Question) != CUserPrompt::Answer::Yes)
        return false;
    if (row < 0 || row >= RowCount())
        return false;
    const long lineId = m_rows[static_cast<size_t>(row)].id;
    CRecipeDB* store = CurrentRecipeBox(m_app);
    if (!store)
        return false;
    CRecipeDB& box = *store;
    {
        // The inner block ends the transaction object's life before the lines are read again. The
        // steps are joined by ||, so the first that fails skips the rest, Commit included.
        CDbTransaction transaction(box);
        if (!transaction.IsActive() ||
            box.Execute("DELETE FROM IngredientLines WHERE IngredientLinesID = ?", {lineId}) != 1 ||
            box.Execute("DELETE FROM IngredientLinesNutrients WHERE IngredientLinesID = ?", {lineId}) != 1 ||
            !transaction.Commit())
        {
            ReportFailure();
            return false;
        }
    }
    // Reached only after the commit, so a refused deletion leaves the rows as they were. The rows
    // below move up by one, and indexes held for them no longer fit.
    m_rows.erase(m_rows.begin() + row);
    ReloadLines();
    return true;
}

// Only LineOrder is passed for the new line. The row shown is built by hand, which spares a full
// Fill and lets the caller go straight to the index returned.
int CIngredientGridModel::AppendBlankLine()
{
    const int recipeId = m_app.CurrentRecipe().RecipeID;
    // A line needs its recipe: with none shown it would be stored under no recipe at all.
    if (recipeId < 0)
        return -1;
    CRecipeDB* store = CurrentRecipeBox(m_app);
    if (!store)
        return -1;
    const long newId = CIngredientCollection::InsertNewLine(
        *store, recipeId, {{"LineOrder", NextLineOrder(*store, recipeId, RowCount())}});
    if (newId == 0)
    {
        LeaveRecipeNoLongerInBox(m_app);
        return -1;
    }
    if (newId < 0)
    {
        ReportFailure();
        return -1;
    }
    CFillRow row;
    row.id = newId;
    row.image = kHeadingImage;
    // Five empty sub-items, one for each column after the picture.
    row.subItems.assign(kIngredientGridColumnCount - 1, wxString());
    m_rows.push_back(row);
    ReloadLines();
    return RowCount() - 1;
}

void CIngredientGridModel::SetLineImage(int lineId, int image)
{
    for (CFillRow& row : m_rows)
        if (row.id == lineId)
        {
            row.image = image;
            return;
        }
}

// Refreshes the recipe but not m_rows, which callers adjust themselves. The nutrition is cleared
// because it was worked out from the former lines.
void CIngredientGridModel::ReloadLines()
{
    CRecipe& recipe = m_app.CurrentRecipe();
    m_app.RecipeBox().LoadIngredientLines(recipe.RecipeID, recipe.Ingredients);
    recipe.Nutrition.Clear();
    m_window.MarkViewStale();
}

void CIngredientGridModel::ReportFailure()
{
    TellStoreFailure(m_app, kStoreFailed);
}

// Three lines with orders 0, 1 and 5 give max(3, 6) = 6; three lines that all hold 0 give max(3,
// 1) = 3.
int NextLineOrder(CRecipeDB& box, int recipeId, int lineCount)
{
    const int lastOrder =
        box.GetScalarInt("SELECT MAX(LineOrder) FROM IngredientLines WHERE RecipeID = ?", {recipeId});
    return std::max(lineCount, lastOrder + 1);
}

// Reading stops at the first character that is no hexadecimal digit: "1F" gives 31, and text
// without digits gives 0 and still returns true. "FFFFFFFF" returns false although it was read
// properly. The value is stored in either case, unless the pointer is null.
bool ParseHexNumber(const wxString& text, std::uint32_t* value)
{
    const unsigned long read = std::strtoul(text.utf8_str(), nullptr, 16);
    const auto converted = static_cast<std::uint32_t>(read);
    if (value)
        *value = converted;
    return converted != std::numeric_limits<std::uint32_t>::max();
}

} // namespace panlark
