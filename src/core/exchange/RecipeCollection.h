#pragma once

#include "core/files/EndMarks.h"
#include "core/files/ReadLimits.h"
#include "core/files/TextFiles.h"

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class CRecipe;

// Files of several recipes: a top-level PKX element whose children are RECIPE documents. Other
// programs write them; this one reads them a recipe at a time, cutting the text at the RECIPE
// tags as they stand, so that one broken recipe does not cost the others, and a file cut off
// part-way still gives the recipes before the cut. A file is never held whole: only the recipe
// being read is, so a file of any size is read in the memory of its largest recipe.
namespace panlark
{

using CollectionRecipeHandler = std::function<void(CRecipe& recipe, int percent)>;
using CollectionMessageHandler = std::function<void(const wxString& text)>;

// Whether the text is such a collection: its first element is PKX, whether or not the document
// is whole.
bool IsRecipeCollection(const wxString& text);

struct CRecipePiece
{
    size_t start;  // where the piece begins in the collection's text
    wxString text; // from its RECIPE start tag through its end tag, or to the end of the text
    bool complete; // false for a recipe that the text ends in
};

// The pieces in text order: each from a RECIPE start tag ("<RECIPE>", or with attributes)
// through the next "</RECIPE>". A start tag with no end tag after it gives the rest of the text,
// marked incomplete, and is the last piece.
std::vector<CRecipePiece> SplitRecipeCollection(const wxString& text);

// Reads every recipe of a collection's text in order, each handed to onRecipe with how far through
// the text the reader is (0 to 100). What cannot be kept is named through onMessage and reading
// goes on: a piece that is no document, one longer than maxRecipeBytes; a piece the text ends in
// is named and ends the reading.
void ReadRecipeCollection(const wxString& text, std::size_t maxRecipeBytes,
                          const CollectionRecipeHandler& onRecipe, const CollectionMessageHandler& onMessage);

// An exchange file read from its head: whether it is a collection, and if so its recipes, read as
// ReadRecipeCollection reads a text's, a block of the file at a time. Only a regular file is read
// (OpenRegularFile), and no more of it than limits.fileBytes; each recipe is held to
// limits.recipeBytes, and one longer is named and skipped, unread into memory. The text is read as
// ReadMarkupFile reads a document (end marks, CR LF), but its character set is decided once, from
// the file's head: UTF-8 after a byte-order mark, and otherwise from the first block that holds
// bytes beyond ASCII (UTF-8 when they are, else Windows-1252), a character the block ends inside
// decided by the bytes that complete it; a file whose one character beyond ASCII is cut by its end
// or its limit reads as Windows-1252. A byte that is no UTF-8 in a UTF-8 file later on reads as
// U+FFFD.
class CRecipeCollectionFile
{
public:
    CRecipeCollectionFile();
    CRecipeCollectionFile(const CRecipeCollectionFile&) = delete;
    CRecipeCollectionFile& operator=(const CRecipeCollectionFile&) = delete;

    // Opens the file and reads its head, as far as its first element (at most a document's limit).
    // False when it cannot be opened or read; Error() then says why.
    bool Open(const wxString& path, const CReadLimits& limits = kReadLimits);
    // Whether the file's first element is PKX.
    bool IsCollection() const { return m_collection; }
    // Reads the recipes, each handed to onRecipe with how far through the file the reader is (0 to
    // 100); what cannot be kept is named through onMessage. False when reading the file failed part
    // way (Error() says why); the recipes before have been handed on.
    bool ReadRecipes(const CollectionRecipeHandler& onRecipe, const CollectionMessageHandler& onMessage);

    const wxString& Error() const { return m_error; }
    // The file is longer than limits.fileBytes: what lies beyond was not read.
    bool CutAtLimit() const { return m_cut; }
    // What follows an end mark that no text follows, left unread.
    const CUnreadTail& Unread() const { return m_unread; }

private:
    // Reads the next block of the file through the end marks, the text handed to onText; false at
    // the end of the file, at the limit, or when the read fails.
    bool ReadBlock(const CEndMarks::TextHandler& onText);
    // Hands the text on to onText, deciding the character set when it holds the first bytes beyond
    // ASCII. A character cut at the text's end decides nothing: while undecided, it waits (unpassed)
    // for the bytes that complete it.
    void PassDecided(std::string_view text, const CEndMarks::TextHandler& onText);
    // At the end of what is read: a character still waiting was cut by the end of the file or by its
    // limit, and the file, with nothing else beyond ASCII, reads as Windows-1252.
    void FinishDecision(const CEndMarks::TextHandler& onText);
    // A piece's bytes in the file's character set as a document's: valid UTF-8, LF line ends.
    std::string Decode(std::string_view bytes) const;

    FilePtr m_file;
    CReadLimits m_limits;
    CEndMarks m_marks{CEndMarks::Marks::CtrlZAndZero};
    std::string m_head;
    std::string m_waiting; // a character cut at the end of what was read, while undecided
    std::uint64_t m_read = 0;
    std::uint64_t m_size = 0;
    bool m_collection = false;
    bool m_decided = false;
    bool m_utf8 = true;
    bool m_ended = false;
    bool m_cut = false;
    CUnreadTail m_unread;
    wxString m_error;
};

// The words of the first TITLE element in the text (a piece's, even one cut off); "" when there is
// none.
wxString FirstTitle(const wxString& text);
// The same for the recipe from `start` (of `length` characters) as a message names it: looked for
// in its first few thousand characters alone, for a recipe refused for its length may be as long
// as the file, and quoted as MessageValue quotes it.
wxString RecipeTitleForMessage(const wxString& text, size_t start = 0, size_t length = wxString::npos);

} // namespace panlark
