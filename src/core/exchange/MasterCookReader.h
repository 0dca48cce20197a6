#pragma once

#include "core/exchange/TextImport.h"
#include "core/recipe/IngredientParser.h"
#include "core/recipe/Recipe.h"
#include "core/support/FillRow.h"

#include <wx/string.h>

#include <map>

class CRecipeDB;
class CUserPrompt;

namespace panlark
{

class IImportProgress;

// Where the two layouts of the MasterCook text family differ: MasterCook's own export
// ("* Exported from MasterCook *") and the older layout of the same shape this program once
// wrote ("* Exported from Panlark *"), which adds a cuisine and a main-ingredient line, sets its
// columns one place to the right and marks section headings with "==". Positions count from 0;
// a field runs from its first position up to, not including, its end.
struct CMasterCookLayout
{
    // Before the first recipe: a header has its "*" anywhere (else as the first or second
    // character of the trimmed line), and the line holds "Exported".
    bool headerStarAnywhere = false;
    // Lines before the first header are read as the title (pasted text without its header).
    bool titleWithoutHeader = true;
    // A title "*", one holding "- - - - - -", or an empty one is no title.
    bool rejectsDecorationTitles = true;
    // The labels of the head lines, found in the text before the line's colon.
    const char* sourceLabel = "ecipe By";
    const char* servingLabel = "erving";
    const char* categoriesLabel = "ategories";
    const char* cuisineLabel = nullptr;
    const char* mainIngredientLabel = nullptr;
    // A source of "S" alone stands for none.
    bool sourceSIsEmpty = true;
    // A category line's columns: the first runs up to this end, the second from 47.
    int firstCategoryEnd = 46;
    int quantityFrom = 0;
    int quantityTo = 8;
    int measureFrom = 9;
    int measureTo = 23;
    int textFrom = 23;
    // An ingredient whose name begins with "==" is a section heading.
    bool headings = false;
    // The program's own footer lines are dropped from the directions.
    bool dropsFooterLines = false;

    static const CMasterCookLayout& MasterCook();
    static const CMasterCookLayout& PanlarkStyle();
};

// Reads MasterCook text, a line at a time, into recipes: a header line, the title, the head lines
// (source, serving size, categories and, in the older layout, cuisine and main ingredient) read
// by their labels in any order and any of them missing, the column heading and its rule, the
// ingredient lines, then the directions up to the next header.
//
// Lines come without quote marks (RemoveQuoteMarks) and with TABs expanded before the columns
// are cut. An ingredient line is read by its columns, the Amount column's whole text being the
// line's amount (a number, a range, words with a number or without: "2 or 3", "a pinch"); where a
// column edge would cut a word, or the fields do not hold what they should (hand-edited files), it
// is read by its words: an amount of numbers, a known measure, the rest. A line of white space
// ends the ingredients; so does a line that begins with a letter, which is the first line of the
// directions, unless it lays an amount in words out in the columns. Direction lines are kept
// a line each (CDirectionsText). A header line ends the recipe before it wherever it stands; in
// the directions only a line whose trimmed text begins with "*" (as first or second character)
// and holds "Exported" is one.
//
// Each recipe is handed over when the next header or the end of the text is read, and on Cancel
// with what was read of it; a record in which nothing was read is not. Texts the record cannot
// keep (lines beyond the 400th, numbers out of range) are named in messages.
class CMasterCookReader : public ITextRecipeReader
{
public:
    enum class State
    {
        Header,
        Title,
        Head,
        Rule,
        Ingredients,
        Directions
    };

    CMasterCookReader(const CMasterCookLayout& layout, RecipeHandler onRecipe, MessageHandler onMessage,
                      MeasureLookup isKnownMeasure);

    using ITextRecipeReader::ReadLine;
    bool ReadLine(std::wstring_view line) override;
    void Finish(bool cancelled) override;
    void Abandon() override;
    const CRecipe& Current() const override { return m_recipe; }
    bool InRecipe() const override { return m_state != State::Header; }
    State GetState() const { return m_state; }

private:
    struct Fields
    {
        wxString quantityText;
        wxString measure;
        wxString text;
    };

    void StartRecipe();
    void EmptyLine();
    bool ReadTitle(const wxString& line);
    void ReadHead(const wxString& line);
    // Reads a labelled head line; false when the line has no label of a head line.
    bool ReadHeadLabel(const wxString& line);
    void AddCategories(const wxString& line, size_t from);
    void ReadYield(const wxString& value);
    // The first line after the head that is no rule: an ingredient line or the first direction.
    void StartIngredients(const wxString& line);
    void ReadIngredient(const wxString& line);
    bool ReadColumns(const wxString& line, Fields& fields) const;
    // Whether a line that begins with a letter is an ingredient line whose amount, in words, opens
    // the Amount column ("a pinch", "to taste"), not the first line of the directions.
    bool OpensWithAmountInWords(const wxString& line) const;
    void ReadWords(const wxString& line, Fields& fields) const;
    void ReadDirection(const wxString& line);
    void CompleteRecipe();

    const CMasterCookLayout& m_layout;
    RecipeHandler m_onRecipe;
    MessageHandler m_onMessage;
    MeasureLookup m_isKnownMeasure;
    State m_state = State::Header;
    const CRecipe m_blank;
    CRecipe m_recipe;
    CDirectionsText m_directions;
    // The last head line read was a categories line: an unlabelled line indented past the label
    // continues it.
    bool m_categoriesOpen = false;
    bool m_tooManyLines = false;
    std::map<wxString, bool> m_metricUnits;
};

// Imports every recipe of a MasterCook text file (.mxp) into the box, stored in batches, with the
// titles and messages shown through the progress. Cancel stops before the next line and stores
// the recipe being read with what was read of it. Known measures are those of the list. A
// file that cannot be opened: the progress goes and the prompt shows "Failed to open " and the
// path; nothing is stored. Result -1 for a file without a line. A commit holds at most batchSize
// recipes.
CImportSummary ImportMasterCookText(CRecipeDB& box, const CTextSource& source, IImportProgress& progress,
                                    CUserPrompt& prompt, const CFillRows& measures,
                                    const CReadLimits& limits = kReadLimits,
                                    int batchSize = CImportBatch::kDefaultSize);
// The same for the older layout headed "* Exported from Panlark *".
CImportSummary ImportMasterCookStyleText(CRecipeDB& box, const CTextSource& source, IImportProgress& progress,
                                         CUserPrompt& prompt, const CFillRows& measures,
                                         const CReadLimits& limits = kReadLimits,
                                         int batchSize = CImportBatch::kDefaultSize);

} // namespace panlark
