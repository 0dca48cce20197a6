#pragma once

#include "core/exchange/TextImport.h"
#include "core/recipe/Recipe.h"
#include "core/support/FillRow.h"

#include <wx/string.h>

class CRecipeDB;
class CUserPrompt;

namespace panlark
{

class IImportProgress;

// Reads the program's own recipe text blocks (CRecipe::ToClipboardText), a line at a time, also
// after they went through mail: quote marks are removed (RemoveQuoteMarks), so a line that was
// empty before it was quoted counts as empty, and the lines are trimmed.
//
// A block is its header line, the title, the sub-heading up to the "Recipe By:" line, the head
// lines read by their labels (serving size, cuisine, main ingredient; a "Categories:" line and
// every line after it up to "-= Ingredients" is the comma-separated category list), the
// ingredient lines up to the first empty line (a line of blanks does not end them), then the
// instructions, kept a line each (CDirectionsText), up to the two footer lines. The first footer
// line gives the recipe's web-site id; the second ends the block, and what follows it up to the
// next header (a signature, a pasted text of another kind) belongs to no recipe. A header line
// among the instructions or the ingredients ends a block whose footer is missing.
//
// Each recipe is handed over when its block ends, at the end of the text, and on Cancel with what
// was read of it; a record in which nothing was read is not.
class CRecipeTextReader : public ITextRecipeReader
{
public:
    enum class State
    {
        Header,
        Title,
        SubHeading,
        Head,
        Ingredients,
        Instructions
    };

    // The measures are those the ingredient lines' first words are looked up in; the reader keeps
    // a reference to them.
    CRecipeTextReader(RecipeHandler onRecipe, MessageHandler onMessage, const CFillRows& measures);

    using ITextRecipeReader::ReadLine;
    bool ReadLine(std::wstring_view line) override;
    void Finish(bool cancelled) override;
    void Abandon() override;
    const CRecipe& Current() const override { return m_recipe; }
    bool InRecipe() const override { return m_state != State::Header; }
    State GetState() const { return m_state; }

private:
    void StartRecipe();
    void EmptyLine();
    // Reads a footer line with the web-site id, or without it; false for any other line.
    bool ReadPasteLine(const wxString& line);
    void ReadSubHeading(const wxString& line);
    void ReadHead(const wxString& line);
    void ReadIngredient(const wxString& line);
    void ReadInstruction(const wxString& line);
    void AddCategories();
    void CompleteRecipe();

    RecipeHandler m_onRecipe;
    MessageHandler m_onMessage;
    const CFillRows& m_measures;
    State m_state = State::Header;
    const CRecipe m_blank;
    CRecipe m_recipe;
    wxString m_subHeading;
    wxString m_categories;
    bool m_categoriesBegun = false;
    wxString m_ingredients;
    int m_ingredientLines = 0;
    CDirectionsText m_instructions;
};

// Imports every recipe text block of a file into the box, stored in batches, with the titles and
// messages shown through the progress. Cancel stops before the next line and stores the recipe
// being read with what was read of it. A file that cannot be opened: the progress goes and the
// prompt shows "Failed to open " and the path; nothing is stored. Result -1 for a file without a
// line.
CImportSummary ImportExportedText(CRecipeDB& box, const CTextSource& source, IImportProgress& progress,
                                  CUserPrompt& prompt, const CFillRows& measures,
                                  const CReadLimits& limits = kReadLimits);

} // namespace panlark
