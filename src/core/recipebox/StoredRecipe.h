#pragma once

#include "core/db/DbValue.h"

#include <wx/string.h>

#include <functional>
#include <string_view>
#include <vector>

class CRecipeDB;

// A recipe as its box stores it: its Recipes row, its IngredientLines rows in their order and the
// IngredientLinesNutrients rows of each line, every column of the box's layout (BoxSchema.h), each
// value as it stands. A recipe copied into another box travels as these rows, not as a loaded
// CRecipe, whose loader shapes what it reads for the screen (a quantity made from its number, at
// most 400 lines, one link to a line): what the box holds arrives whole.
class CStoredRecipe
{
public:
    // Whether a picture name the other box holds names this recipe's picture.
    using SamePicture = std::function<bool(const wxString& otherName)>;

    // Reads the recipe's rows. False when the box has no such recipe or could not be read (its
    // last error then says why).
    bool Read(CRecipeDB& box, int recipeId);

    // A value of the Recipes row by its column's name; null for a name the layout does not have.
    const CDbValue& Value(std::string_view column) const;
    // The text of a column of the row; "" for null.
    wxString Text(std::string_view column) const;
    void SetValue(std::string_view column, CDbValue value);
    // Takes the blanks off both ends of a text of the row (its other bytes are left as they are).
    void TrimText(std::string_view column);
    size_t LineCount() const { return m_lines.size(); }
    // Leaves out every link whose food keep refuses. The number of lines that had a link and now
    // have none.
    int KeepLinks(const std::function<bool(long long nutrientId)>& keep);

    // The id of a recipe of the box that holds this one whole (the lowest when several do): the
    // same stored values in every column of its row but the id, the last view and the picture name
    // (samePicture decides), the same lines in the same order with every column alike, and the
    // same links on each line; a text missing and an empty one alike. A number of the row the recipe
    // does not have (a rating, the times, the web-site id, the colour or mark of 0; a scale of 0
    // or 1) the other may hold or not. 0 when none does; -1 when the box cannot be asked.
    int FindIn(CRecipeDB& box, const SamePicture& samePicture) const;

    // Whether this recipe holds every value the other holds, so that nothing is lost with the other
    // (the last view and the picture aside, which the caller weighs): each text the other has
    // alike, letter case included; each number the other has (not 0, a scale not 1) alike; the
    // other's mark; the same lines in the same order, every column alike; and each link of the
    // other's lines on the same line here.
    bool HoldsAllOf(const CStoredRecipe& other) const;

    // Stores the rows as a new recipe of the box, inside the caller's transaction: ids above the
    // box's largest (rows that lines left behind under the new recipe id are removed first), the
    // lines' and links' recipe id the new one, every other value as it stands. The new recipe id;
    // -1 at the first statement that failed.
    int InsertInto(CRecipeDB& box) const;

private:
    struct Line
    {
        CDbParams values;             // the columns of IngredientLines, in the layout's order
        std::vector<CDbParams> links; // the columns of IngredientLinesNutrients, each link's
    };

    // Whether the other recipe holds this one whole (FindIn), its picture aside.
    bool HeldWholeBy(const CStoredRecipe& other) const;
    // Whether every column of the two rows passes the test (given the column's name, this row's
    // value and the other's), the id, the last view and the picture aside; false when their layouts
    // or numbers of lines differ.
    using ColumnTest =
        std::function<bool(std::string_view column, const CDbValue& mine, const CDbValue& theirs)>;
    bool RowsAgree(const CStoredRecipe& other, const ColumnTest& agree) const;

    CDbParams m_row; // the columns of Recipes, in the layout's order
    std::vector<Line> m_lines;
};
