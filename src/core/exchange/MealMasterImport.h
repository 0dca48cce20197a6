#pragma once

#include "core/recipe/Recipe.h"

#include <wx/string.h>

#include <functional>
#include <map>
#include <vector>

class CRecipeDB;
class CUserPrompt;

// Text operations the text readers share.

// The first character and every character after a blank in upper case, every other one in lower
// case: "apple-PIE tart" becomes "Apple-pie Tart" (tabs and hyphens do not start words).
wxString TitleCase(const wxString& text);

// Splits an ingredient text into the name and the preparation note: "--" counts as ";", the note
// starts at the first ",", ";" or "(" (at once when the text begins with "-") and loses every
// ")", ",", ";" and "("; with no name, the note is the name. Both outputs are always set.
void SplitNameAndPrep(const wxString& text, wxString* name, wxString* prep);

// The characters from position from up to, not including, position to (cut to the text's
// length); "" when there are none.
wxString ColumnSlice(const wxString& text, int from, int to);

namespace panlark
{

class IImportProgress;

// Reads MealMaster text, a line at a time, into recipes. It knows the layout by its labels and
// fixed columns: a title line ("Title:"), a categories line, a yield line ("Yield:" or
// "Servings:"), then ingredient lines (quantity in columns 0-6, unit in 8-9, the ingredient from
// 10; two such columns side by side, the right one from column 40; "-" lines continuing the
// line before), section headings ("MMMMM---NAME---"), direction lines, and the footer ("MMMMM" or
// "-----"). The MealMaster 7 and 8 exports ("-----" and "MMMMM" lines) read alike.
//
// Each recipe is handed over complete when its footer is read. A recipe that is broken (its
// footer missing before the next recipe or the end, a bracketed field not closed) is not handed
// over: a message says so, and the next recipe starts from an empty record.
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

    using RecipeHandler = std::function<void(CRecipe& recipe)>;
    using MessageHandler = std::function<void(const wxString& text)>;

    CMealMasterReader(RecipeHandler onRecipe, MessageHandler onMessage);

    // Reads one line (without its line end). True when it was a recipe's title line: the
    // record being read then has its title.
    bool ReadLine(const wxString& line);
    // The end of the text: a recipe still being read is reported and dropped.
    void Finish();

    State GetState() const { return m_state; }
    const CRecipe& Current() const { return m_recipe; }

private:
    // An ingredient line read but not yet added: lines of two columns are added column by column
    // once their block ends.
    struct Pending
    {
        wxString quantityText;
        wxString unit;
        wxString name;
        wxString note;
    };
    enum class Column
    {
        Left,
        Right
    };

    void StartRecipe();
    bool ReadTitle(const wxString& line);
    void ReadCategories(const wxString& line);
    void ReadYield(const wxString& line);
    void ReadBody(const wxString& line);
    void EndRecipe();
    void DropRecipe(const wxString& reason);
    // Reads the ingredient line of one column; false when the text is no ingredient line.
    bool ReadIngredient(const wxString& text, Column column);
    void Continue(const wxString& note, Column column);
    void FlushIngredients();
    void AddIngredient(const Pending& line);

    RecipeHandler m_onRecipe;
    MessageHandler m_onMessage;
    State m_state = State::Title;
    CRecipe m_recipe;
    wxString m_directions;
    std::vector<Pending> m_left;
    std::vector<Pending> m_right;
    bool m_tooManyLines = false;
    std::map<wxString, bool> m_metricUnits;
};

// What an import did.
struct CImportSummary
{
    int result = 0;   // 0 when the reader ran; -1 when the file held not even one line
    int imported = 0; // recipes committed to the box
    int refused = 0;  // duplicates not added
    bool cancelled = false;
};

// Imports every recipe of a MealMaster file into the box, stored in batches (CImportBatch), with
// the recipe being read and the messages shown through the progress. Cancel stops before the next
// line: the recipe being read is dropped, those before it stay. A file that cannot be opened: the
// progress goes and the prompt shows "Failed to open " and the path; nothing is stored.
CImportSummary ImportMealMaster(CRecipeDB& box, const wxString& path, IImportProgress& progress,
                                CUserPrompt& prompt);

} // namespace panlark
