#pragma once

#include "core/controls/GridLayout.h"
#include "core/support/FillRow.h"

#include <wx/string.h>

#include <array>
#include <cstdint>

class CAppContext;
class CApplicationSettings;
class CRecipeDB;

namespace panlark
{

class IRecipeEditorWindow;

// The ingredient grid's columns: the line's picture, "Q", "Unit", "Ingredient", "Notes/Prep" and
// the read-only "Scaled".
inline constexpr int kIngredientGridColumnCount = 6;
inline constexpr int kScaledColumn = 5;
using CIngredientGridColumn = CGridColumn;
extern const std::array<CIngredientGridColumn, kIngredientGridColumnCount> kIngredientGridColumns;

// The widths the settings iColIngW1 to iColIngW6 give, each default kept where its setting is 0
// or less.
std::array<int, kIngredientGridColumnCount> IngredientGridWidths(const CApplicationSettings& settings);
// The widths go into those settings (saved with the settings next time).
void StoreIngredientGridWidths(CApplicationSettings& settings,
                               const std::array<int, kIngredientGridColumnCount>& widths);

// The move of a key pressed in the editor of cell (row, column) of a grid of rowCount rows that
// shows rowsPerPage rows. Enter and Escape both end the edit and store what was typed; Tab and
// Shift+Tab walk the editable columns 1 to 4 and wrap to the next or previous row.
CGridMove NavigateIngredientGrid(int row, int column, GridKey key, int rowCount, int rowsPerPage);

// A committed cell: what was stored and what the page was told.
struct CCellCommit
{
    bool stored = false;
    bool failed = false; // the box refused it; the user was told
    int pageCommand = 0; // 1050 quantity, 1051 measure, 1052 name, 1053 notes; 0 when nothing stored
    bool relinked = false;
    // The name was emptied: nothing was stored, the cell shows the name again, and the grid asks
    // whether the line is to go (DeleteLine).
    bool emptiedName = false;
};

// The ingredient grid without its window: one row per line of the current recipe (the rows
// CRecipeDB::FillIngredientNutritionList gives: image, sub-items "Q" to "Scaled", the line id),
// and what the grid's keys and cell edits store in the open box.
class CIngredientGridModel
{
public:
    static constexpr const char* kNewLineQuestion = "Add a new ingredient line?";
    static constexpr const char* kAddQuestion = "Add a new ingredient?";
    static constexpr const char* kAddCaption = "Add Ingredient";
    static constexpr const char* kDeleteQuestion = "Delete?";
    static constexpr const char* kDeleteCaption = "Delete";
    static constexpr const char* kStoreFailed =
        "Sorry, the ingredient line could not be saved in the recipe box.\n\n%s";
    static constexpr int kHeadingImage = 14;
    static constexpr int kQuantityCommand = 1050;
    static constexpr int kNameColumn = 3;

    CIngredientGridModel(CAppContext& app, IRecipeEditorWindow& window) : m_app(app), m_window(window) {}

    // The rows of the current recipe's lines (also rebuilding its nutrition log).
    const CFillRows& Fill();
    const CFillRows& Rows() const { return m_rows; }
    int RowCount() const { return static_cast<int>(m_rows.size()); }
    // The text of a cell: column 0 has none.
    wxString CellText(int row, int column) const;
    // Columns 1 to 4 take typed text; the picture and "Scaled" do not.
    static bool IsEditableColumn(int column) { return column >= 1 && column <= 4; }

    // Stores a cell left with this text: the quantity as typed with its number, the measure, the
    // name or the preparation note, as typed; a quantity, measure or name has its line linked
    // anew. A cell left as it was opened (initial) stores and relinks nothing, and neither does a
    // name left blank: a line is never stored without its name (see emptiedName).
    CCellCommit Commit(int row, int column, const wxString& initial, const wxString& text);

    // The questions the grid puts before it adds or deletes a line.
    bool ConfirmNewLine();
    bool ConfirmAddIngredient();
    // Delete: asks first; on Yes the marked row's line goes with its nutrient links, in one
    // transaction, and the current recipe's lines are read again. False when nothing was deleted.
    bool DeleteLine(int row);

    // A blank line after the last: id the box's largest + 1, LineOrder the number of rows before
    // it, picture 14; the current recipe's lines are read again. The new row's index, or -1 when
    // no recipe is shown or the box refused it.
    int AppendBlankLine();

    // The picture of the first row of that line; nothing when no row has it.
    void SetLineImage(int lineId, int image);

private:
    void ReloadLines();
    void ReportFailure();

    CAppContext& m_app;
    IRecipeEditorWindow& m_window;
    CFillRows m_rows;
};

// The LineOrder that puts a line added to the recipe after its last: one past the largest its
// lines hold, since a deletion leaves a gap and an imported recipe may have gaps of its own, and
// never below the number of lines.
int NextLineOrder(CRecipeDB& box, int recipeId, int lineCount);

// Reads hexadecimal text as an unsigned 32-bit value; false only when the value read is the
// largest one (all bits set), as a failed conversion gives it.
bool ParseHexNumber(const wxString& text, std::uint32_t* value);

} // namespace panlark
