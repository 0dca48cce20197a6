#pragma once

#include "core/exchange/MealMasterImport.h"
#include "core/files/ReadLimits.h"
#include "core/recipe/Amount.h"

#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

class CRecipe;
class CRecipeDB;
class CUserPrompt;

// What the text readers of other programs' recipes and of the program's own recipe text share.
namespace panlark
{

class IImportProgress;

using RecipeHandler = std::function<void(CRecipe& recipe)>;
using MessageHandler = std::function<void(const wxString& text)>;

// The line with every TAB replaced by the blanks up to the next stop of eight columns, so that
// columns are counted as the writer's screen showed them.
wxString ExpandTabs(wxString line);

// The line without the quote marks a mail reply puts before it: each ">" or "|" at its start
// (after blanks, and nested ones too) goes with one blank after it. A line that was empty before
// it was quoted is empty again.
wxString RemoveQuoteMarks(const wxString& line);

// Whether a direction line is the rule under an ingredient list's column heading: 32 dashes in a
// row, the first of them after the line's first character ("--------  ------------  ---..."). A
// line that begins with its dashes is a separator the cook drew.
bool IsIngredientColumnRule(const wxString& line);

// Whether a line holds nothing but blanks and TABs (an empty line included).
bool IsWhiteLine(const wxString& line);

// Whether a word is a fraction of digits alone ("1/2", "3/4").
bool IsSimpleFraction(const wxString& word);

// Whether a character is one a quantity is written with: a digit, a fraction character ("½"), "/",
// ".", ",", "-" or a dash ("2–3").
bool IsQuantityCharacter(wchar_t c);

// Whether a text is written as a quantity: digits or fraction characters with "/", ".", ",", "-" or
// a dash between them ("2", "1/2", "1.5", "1,5", "1½", "2-3").
bool IsQuantityText(const wxString& text);

// The quantity that a text begins with: its first word when that is written as a quantity, with a
// fraction after a whole number ("1 1/2", also where it opens a range: "1 1/2-2", or after a hyphen
// with blanks beside it: "1 - 1/2", "1 -1/2", "1- 1/2"); "" when the
// text begins with no quantity. rest is set to where the text after it begins (after the blanks).
wxString LeadingQuantity(const wxString& text, size_t* rest);

// A web-site id as the record keeps it: a whole number of the int range; nothing otherwise.
std::optional<long> ReadRecipeId(const wxString& text);

// Whether the record can keep a quantity: finite and below a billion either way.
bool IsQuantityInRange(double value);

// The number a quantity text holds (AmountValue: "1,5" is 1.5, "2 or 3" is 2), when the record can
// keep it (IsQuantityInRange) and the text is no "nan" or "inf", which would read as 0.
std::optional<double> ReadQuantityInRange(const wxString& text);
// The same for a text whose amount the caller has read (amount is CAmount::Read(text)).
std::optional<double> ReadQuantityInRange(const wxString& text, const CAmount& amount);

// Sets the record's yield from a serving-size number text ("1 1/2"): the number, the unit
// "Servings" and the text followed by " Servings". A number out of range is named in a message
// and not kept.
void SetServings(CRecipe& recipe, const wxString& number, const MessageHandler& onMessage);

// The text with every line end (LF, CR or CR LF) as the box keeps it: CR LF.
wxString WithCrLf(wxString text);

// The message for a line cut at the line limit: the recipe being read (when it has a title) and
// the line's number.
wxString LineCutMessage(const wxString& title, std::uint64_t lineNumber, std::size_t limit);
// The message for a recipe refused because its text passes the recipe limit.
wxString RecipeTooLongMessage(const wxString& title, std::size_t limit);

// The message for a recipe whose ingredient lines beyond the 400th were not kept.
wxString TooManyLinesMessage(const wxString& title);

// Whether nothing at all was read into a record: no title, source, yield, category, ingredient
// line or instructions. Such a record is never stored.
bool NothingRead(const CRecipe& recipe);

// Directions collected a line at a time. Lines are joined by a line break ("\r\n"), as the
// formats write a step or a paragraph a line; each empty line between two lines adds a line
// break, so a paragraph break comes back as an empty line. Empty lines before the first line and
// after the last one are left out.
class CDirectionsText
{
public:
    void AddLine(const wxString& line);
    void AddEmptyLine();
    // A drawn paragraph break ("- - - - -"): one empty line, however many empty lines surround it.
    void AddParagraphBreak();
    const wxString& Text() const { return m_text; }
    void Clear();

private:
    wxString m_text;
    int m_emptyLines = 0;
    bool m_breakDrawn = false;
};

// A reader of recipe text, fed one line at a time: it hands each recipe it completes to the
// handler and says what it could not keep through the message handler.
class ITextRecipeReader
{
public:
    virtual ~ITextRecipeReader() = default;
    // Reads one line (without its line end). True when it was a recipe's title line: the record
    // being read then has its title.
    virtual bool ReadLine(std::wstring_view line) = 0;
    bool ReadLine(const wxString& line) { return ReadLine(std::wstring_view(line.wc_str(), line.length())); }
    // The end of the text, or Cancel: what the reader does with the recipe being read.
    virtual void Finish(bool cancelled) = 0;
    // Drops the recipe being read, saying nothing, and looks for the next recipe's start.
    virtual void Abandon() = 0;
    virtual const CRecipe& Current() const = 0;
    // Whether a recipe has begun and not yet ended (its title may be still to come): the lines
    // read now are that recipe's, not the gap between two recipes.
    virtual bool InRecipe() const = 0;
};

using TextReaderFactory =
    std::function<std::unique_ptr<ITextRecipeReader>(RecipeHandler onRecipe, MessageHandler onMessage)>;

class CTextFileLines;

// A file a text import reads, and what its report and messages call it: the file itself, or, for
// a file the program wrote for the moment (text from the clipboard), where the text came from.
struct CTextSource
{
    // A path is a source that names itself.
    CTextSource(const wxString& file) : path(file) {}
    CTextSource(const char* file) : path(file) {}
    CTextSource(const wxString& file, const wxString& from) : path(file), name(from) {}
    // What a message that begins with it calls the text: the path, or the name with a capital.
    wxString MessageName() const;

    wxString path;
    wxString name; // where the text came from ("the clipboard"); empty for a file of the user's
};

struct CTextRead
{
    bool anyLine = false;   // the file held a line
    bool cancelled = false; // Cancel stopped the reading
};

// Feeds the lines of an opened file to a reader made by makeReader, as the import reads them: the
// titles and messages through the progress, Cancel before each line, and what passes the file's
// limits named (see RunTextImport). Each recipe completed goes to onRecipe. name is what the
// messages call the file, at the start of a sentence (CTextSource::MessageName).
CTextRead ReadTextRecipes(CTextFileLines& file, const wxString& name, IImportProgress& progress,
                          const RecipeHandler& onRecipe, const TextReaderFactory& makeReader);

// What a reader's Finish does at Cancel with the recipe being read.
enum class CancelledRecipe
{
    Kept,    // stores it with what was read
    Dropped, // drops it: the file is then read ahead of the storing (ReadTextRecipesAhead)
};

// Runs a text reader over a file and stores its recipes in the box in batches (CImportBatch),
// with each title and the messages shown through the progress. Cancel stops before the next line;
// the reader's Finish then decides what becomes of the recipe being read. An empty path does
// nothing. A file that cannot be opened: the progress goes and the prompt shows "Failed to open "
// and the path, with the reason; nothing is stored. A file without a line gives result -1. What
// passes a limit is named in the messages: a line cut at lineBytes (recipe and line number), a
// recipe whose text passes recipeBytes (refused; the reader goes on at the next recipe), and a
// file longer than fileBytes (read up to it; the recipes before it are kept). So is what follows
// an end mark that no text follows (not read; the recipes before it are kept); these two name the
// source as it names itself (CTextSource). A commit holds at most batchSize recipes.
CImportSummary RunTextImport(CRecipeDB& box, const CTextSource& source, IImportProgress& progress,
                             CUserPrompt& prompt, const TextReaderFactory& makeReader,
                             const CReadLimits& limits = kReadLimits,
                             int batchSize = CImportBatch::kDefaultSize,
                             CancelledRecipe cancelled = CancelledRecipe::Kept);

} // namespace panlark
