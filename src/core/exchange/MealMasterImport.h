#pragma once

#include "core/exchange/ImportBatch.h"
#include "core/files/ReadLimits.h"
#include "core/recipe/Recipe.h"

#include <wx/string.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CRecipeDB;
class CUserPrompt;

// Text operations the text readers share.

// A title written all in capitals or all in small letters, title-cased: the first character and
// every character after a blank in upper case, every other one in lower case ("apple-PIE TART"
// becomes "Apple-pie Tart"; tabs and hyphens do not start words). A title in mixed case is kept as
// written.
wxString TitleCase(std::wstring_view text);
inline wxString TitleCase(const wxString& text)
{
    return TitleCase(std::wstring_view(text.wc_str(), text.length()));
}

// Splits an ingredient text into the name and the preparation note, every character kept in one
// or the other but the mark between them. The preparation begins at the first ";" or "--" (the
// mark dropped), at the first "(" (kept), or at the first "," whose next word is a preparation
// word (the comma dropped): one beginning with "-", a word in "-ed" of five letters or more, one
// in "-ly", or a word such as "to", "at", "about", "cut", "optional" ("Butter, softened" splits;
// "Chiles, calif." and "Pepper, red" do not). A text that begins with "-" is all name; with no
// name, the note is the name. Both outputs are always set.
void SplitNameAndPrep(std::wstring_view text, wxString* name, wxString* prep);
inline void SplitNameAndPrep(const wxString& text, wxString* name, wxString* prep)
{
    SplitNameAndPrep(std::wstring_view(text.wc_str(), text.length()), name, prep);
}

// The characters from position from up to, not including, position to (cut to the text's
// length); "" when there are none.
wxString ColumnSlice(const wxString& text, int from, int to);

namespace panlark
{

class IImportProgress;

// Reads MealMaster text, a line at a time, into recipes. It knows the layout by its labels and
// columns: a title line ("Title:"), a categories line, a yield line ("Yield:" or "Servings:"),
// then the body: ingredient lines, section headings ("MMMMM-----FILLING-----", "----- TO SERVE
// -----"), direction lines, and the footer ("MMMMM" or "-----"). The MealMaster 7 and 8 exports
// read alike.
//
// An ingredient line fits the ingredient layout: an amount field of seven characters (a number, a
// fraction, a mixed number, a decimal or a range of them such as "1-2"), a blank, a unit field of
// two letters, a blank, and the text, which begins in the next column. Other exporters wrote the
// amount in a field of nine characters: each recipe is read in the layout its first line with an
// amount or a unit shows. A line without amount and unit whose text begins with "-", or with ":"
// or "." alone in the amount field or where the text begins, continues the line before; a "-" line
// with no line to continue (none before it, a heading, or another "-" line that had none) is an
// ingredient of its own, an item of a list. Two ingredient lists may stand side by side:
// the right one begins wherever the file's own rows put it (found from the amount and unit fields where a
// second ingredient begins, at character 41 in most files), and each column keeps its own continuations and
// headings; the left column is read before the right one. What does not fit the layout is direction text, and
// so are lines without amount and unit once the directions have begun, and such lines longer than the
// ingredient field. A heading among the ingredients becomes a heading line of the recipe; one
// among the directions starts a paragraph with its words.
//
// Each recipe is handed over complete when its footer is read. A recipe that is broken (its
// footer missing before the next recipe's header line or the end, a bracketed field not closed) is
// not handed over: a message says so, and the next recipe starts from an empty record. Texts the
// reader cannot keep (categories after the fifth, a web-site id out of range, lines beyond the
// 400th) are named in messages.
class CMealMasterReader
{
public:
    enum class State
    {
        Title,
        Categories,
        Yield,
        Body
    };

    // The most text moved on from one line (what its name and note cannot hold) that becomes
    // ingredient lines of its own. A few words that ran on make a line or two; a line of a
    // megabyte must not become hundreds that take the places of the file's own lines.
    static constexpr size_t kMovedText = 400;

    using RecipeHandler = std::function<void(CRecipe& recipe)>;
    using MessageHandler = std::function<void(const wxString& text)>;

    CMealMasterReader(RecipeHandler onRecipe, MessageHandler onMessage);

    struct Entry;
    struct Columns;

    // Reads one line (without its line end). True when it was a recipe's title line: the
    // record being read then has its title.
    bool ReadLine(std::wstring_view line);
    bool ReadLine(const wxString& line) { return ReadLine(std::wstring_view(line.wc_str(), line.length())); }
    // The end of the text: a recipe still being read is reported and dropped.
    void Finish();
    // Drops the recipe being read without a word and looks for the next title line.
    void Abandon();

    State GetState() const { return m_state; }
    const CRecipe& Current() const { return m_recipe; }

private:
    enum class Column
    {
        Left,
        Right
    };
    // An item of an ingredient column read but not yet added: lines of two columns are added
    // column by column once their block ends.
    struct Pending
    {
        bool heading = false;
        bool continuation = false; // more of the line added before it, once that is known
        bool listed = false;       // a "-" line with no line to continue: an item of a list
        wxString quantityText;
        double quantity = 0.0;
        bool quantityTextKept = false; // a range or words: the line keeps the text as written
        wxString unit;
        wxString name;
        wxString note;
        wxString text;  // the ingredient text as the file gives it
        size_t end = 0; // where the text ended, counted from the column's start
    };

    void StartRecipe();
    bool ReadTitle(std::wstring_view line);
    void ReadCategories(std::wstring_view line);
    void ReadYield(std::wstring_view line);
    void ReadBody(std::wstring_view line);
    void ReadEmptyBodyLine();
    // Learns the recipe's layout from the line; false when the line does not show it, and then
    // waits with the others read before it is known.
    bool KnowColumns(std::wstring_view line);
    // Reads a line of two ingredient columns; false when the line is not one.
    bool ReadColumns(std::wstring_view line);
    // Where the line's right-hand column begins, with the entries of both columns; npos when the
    // line is not one of two columns.
    size_t FindRightColumn(std::wstring_view line, Entry& left, Entry& right) const;
    void AddEntry(const Entry& entry, Column column);
    void Continue(std::wstring_view text, size_t end, Column column);
    // Joins the text to the name or the note; no word is lost to their widths: what the name
    // cannot hold goes to the note, and what the note cannot hold is returned, for lines of its own.
    wxString AppendContinuation(std::wstring_view text, size_t end, wxString& name, wxString& note,
                                wxString& raw, size_t& lastEnd) const;
    // Lines without amount or unit that hold the text, each name and note within their widths:
    // at most kMovedText characters of it; the rest goes to the recipe's notes, and a message
    // says so.
    std::vector<Pending> OverflowLines(wxString text);
    // Continues the last line added to the record; false when that is a heading or there is none.
    bool ContinueLastAdded(std::wstring_view text, size_t end);
    // A "-" line that has no line to continue (none before it, a heading, or another such item)
    // is an ingredient of its own, named by its text.
    void AddListed(std::wstring_view text, size_t end, std::vector<Pending>& lines);
    void AddHeading(std::wstring_view text);
    // A heading read before what follows it showed whether it heads ingredients or directions.
    void PlacePendingHeading(bool amongIngredients);
    void AddDirection(std::wstring_view line);
    void FlushIngredients();
    void AddIngredient(const Pending& line);
    void EndRecipe();
    void DropRecipe(const wxString& reason);

    RecipeHandler m_onRecipe;
    MessageHandler m_onMessage;
    State m_state = State::Title;
    const CRecipe m_blank;
    CRecipe m_recipe;
    wxString m_directions;
    std::vector<Pending> m_left;
    std::vector<Pending> m_right;
    // Where the right-hand column begins in this recipe, once a row has shown it.
    size_t m_rightColumn = wxString::npos;
    // This recipe's layout, once a line has shown it, and the body lines read before that.
    const Columns* m_columns = nullptr;
    bool m_columnsKnown = false;
    std::vector<std::wstring> m_waiting;
    // A direction line was read since the last ingredient line or heading.
    bool m_inDirections = false;
    bool m_directionsStarted = false;
    bool m_headingPending = false;
    wxString m_pendingHeading;
    // The text of the last line added and where it ended (0 for a heading or no line).
    wxString m_lastText;
    size_t m_lastEnd = 0;
    // The last line added was an item of a "-" list, which the next "-" line does not continue.
    bool m_lastListed = false;
    bool m_tooManyLines = false;
    // Text moved on from lines past kMovedText, for the recipe's notes.
    wxString m_movedToNotes;
    std::map<wxString, bool> m_metricUnits;
};

// What an import did.
struct CImportSummary
{
    int result = 0;      // 0 when the reader ran; -1 when the file held not even one line
    int imported = 0;    // recipes committed to the box
    int refused = 0;     // duplicates not added
    bool opened = false; // the file could be read (a file that could not says so itself)
    bool cancelled = false;
};

class ITextRecipeReader;

// The MealMaster reader as the text import runs it (RunTextImport): Cancel drops the recipe being
// read.
std::unique_ptr<ITextRecipeReader>
MakeMealMasterTextReader(std::function<void(CRecipe& recipe)> onRecipe,
                         std::function<void(const wxString& text)> onMessage);

// Imports every recipe of a MealMaster file into the box, stored in batches (CImportBatch), with
// the recipe being read and the messages shown through the progress. Cancel stops before the next
// line: the recipe being read is dropped, those before it stay. A file that cannot be opened: the
// progress goes and the prompt shows "Failed to open " and the path; nothing is stored. batchSize
// is the most recipes one commit holds.
CImportSummary ImportMealMaster(CRecipeDB& box, const wxString& path, IImportProgress& progress,
                                CUserPrompt& prompt, const CReadLimits& limits = kReadLimits,
                                int batchSize = CImportBatch::kDefaultSize);

} // namespace panlark
