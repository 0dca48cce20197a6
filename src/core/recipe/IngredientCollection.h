#pragma once

#include "core/db/DbValue.h"
#include "core/recipe/IngredientLine.h"
#include "core/support/DbName.h"
#include "core/support/FillRow.h"

#include <wx/string.h>

#include <vector>

class CRecipeDB;

// The ordered ingredient lines of one recipe: at most 400.
class CIngredientCollection
{
public:
    static constexpr int kMaxLines = 400;
    // The widths the box keeps of a line's measure, name and preparation note.
    static constexpr size_t kMeasureWidth = 20;
    static constexpr size_t kNameWidth = 50;
    static constexpr size_t kPrepNotesWidth = 64;

    CIngredientCollection();

    void Clear() { m_lines.clear(); }
    int GetCount() const { return static_cast<int>(m_lines.size()); }
    CIngredientLine& operator[](int index) { return m_lines[static_cast<size_t>(index)]; }
    const CIngredientLine& operator[](int index) const { return m_lines[static_cast<size_t>(index)]; }
    const std::vector<CIngredientLine>& Lines() const { return m_lines; }

    // Appends a line and returns the new count. Doubled single quotes in the texts become single
    // ones; the quantity text is made from the quantity (fractions of at most 32nds, empty for 0),
    // so the quantityText argument is not used; the measure is kept as written; LineOrder is the
    // line's position. A 401st line is refused (the count, 400, is returned and nothing changes).
    int AddLine(bool heading, const wxString& quantityText, const wxString& measure, const wxString& name,
                const wxString& prepNotes, double quantity, int lineId, double gramWeight, int nutrientId,
                bool metric);

    // Replaces the recipe's stored lines by these, with new ids above every line id the box holds,
    // in one transaction (nested in the caller's). Measure, Name and PrepNotes are stored cut to
    // their widths (20, 50 and 64 characters); nutrient links are not written; the lines in memory are left
    // as they are, ids included. 0, or -1 when the box was left unchanged by a failure.
    int SaveAll(CRecipeDB& box, int recipeId) const;

    // The lines as two recipes are compared for being copies of each other: every line's heading
    // mark, quantity text, measure, name and preparation note as the box keeps them, in order,
    // folded (CaseFolding.h). Stored lines give the same key through AppendDuplicateKey.
    wxString DuplicateKey() const;
    static void AppendDuplicateKey(wxString& key, bool heading, const wxString& textQty,
                                   const wxString& measure, const wxString& name, const wxString& prepNotes);

    // Exchanges the LineOrder of lines i and j and stores every line's order, in one transaction.
    // The lines keep their places in memory: reload to see the new order. 0, or -1 for an index
    // out of range or a failure (nothing is changed then).
    int SwapLineOrder(CRecipeDB& box, int i, int j);

    // Appends the ingredient lines read from pasted text, one a line ("1 1/2 cups flour, sifted"),
    // a first word counting as the measure when the measure list holds it; the number of lines
    // added. Lines beyond the 400th are not read. (IngredientParser.h says how a line is read.)
    int ParseText(const wxString& text, const panlark::CFillRows& measures);

    // Converts every line that is not a heading between US and metric units (MetricConversion.h):
    // its measure, quantity and quantity text change, and its metric flag follows the direction.
    // The converted lines' rows are rewritten in the box (the quantity with two decimals) in one
    // transaction. 0, or -1 when the box could not be written; the lines are converted in memory
    // either way.
    int ConvertUnits(CRecipeDB& box, bool toMetric);

    // The lines as a recipe page shows them, worked on copies: with longMeasureNames (the settings'
    // UILF) the short measures written out in words ("cups" for c and 2), then with metric (the
    // settings' Metric) converted towards metric units. Showing changes neither the lines nor the
    // box: only the user's own convert or save command does.
    std::vector<CIngredientLine> ShownLines(bool metric, bool longMeasureNames) const;

    // True when at least as many lines are metric as not; true for no lines.
    bool IsMostlyMetric() const;

    // Appends the trimmed text to the last line's note, after a blank when the note has text; its
    // index, or -1 when there is no line to take it.
    int AppendToLastNotes(const wxString& text);

    // One column of a line, for InsertNewLine.
    struct CColumnValue
    {
        panlark::CDbName column;
        CDbValue value;
    };
    // Stores a new line of the recipe in one transaction (nested in the caller's), under the next
    // free id (one above every id the table holds), with these values (IngredientLinesID and
    // RecipeID are set here), and only while the box holds the recipe: no line is left under a
    // recipe that another program deleted. The new id; 0 when the box does not hold the recipe;
    // -1 when it refused the line.
    static long InsertNewLine(CRecipeDB& box, int recipeId, const std::vector<CColumnValue>& values);

    // The statement that stores one line, and the values it takes for the line under the given
    // ids (the texts cut to the widths the box keeps).
    static const wxString& InsertLineStatement();
    static CDbParams LineValues(const CIngredientLine& line, long lineId, int recipeId);
    // How many values LineValues gives, and where it puts the two ids.
    static constexpr size_t kLineValueCount = 9;
    static constexpr size_t kLineIdValue = 0;
    static constexpr size_t kRecipeIdValue = 5;

    // A needs-saving flag that the loader clears; nothing sets it.
    bool m_needsSave = false;

private:
    friend class CRecipe;

    // SaveAll's work, in the caller's transaction, which must end in a rollback when this fails.
    int StoreLines(CRecipeDB& box, int recipeId) const;
    // ConvertUnits in memory: the lines that were converted, for the box to be told.
    std::vector<const CIngredientLine*> ConvertLines(bool toMetric);

    std::vector<CIngredientLine> m_lines;
};
