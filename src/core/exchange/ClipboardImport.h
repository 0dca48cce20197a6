#pragma once

#include "core/files/ReadLimits.h"
#include "core/support/FillRow.h"

#include <wx/string.h>

#include <cstdint>
#include <vector>

class CAppContext;
class CRecipe;

namespace panlark
{

// The text formats the screen import reads whole, in the order it offers them.
enum class KnownTextFormat
{
    OwnText,       // "-= Exported from Panlark =-"
    OlderOwnText,  // "* Exported from Panlark *"
    MasterCookText // "* Exported from MasterCook *" and its spacings
};

// The part of a pasted text that one known format's reader is given: every stretch from one of
// its headers up to the next header of another format.
struct CKnownFormatText
{
    KnownTextFormat format;
    wxString text;
};

// The known formats a text holds, in the order they are offered; each with its own stretches only,
// so that a block of one format never reaches the reader of another. firstHeader is set to where
// the first header of any of them begins (npos when there is none).
std::vector<CKnownFormatText> FindKnownFormats(const wxString& text, size_t* firstHeader = nullptr);

// The question the screen import asks before it hands a format to its reader.
wxString KnownFormatQuestion(KnownTextFormat format);

// What the user marked in the pasted text, and the yield.
struct CMarkedRecipe
{
    wxString title;
    wxString ingredients;
    wxString instructions;
    wxString shortDescription;
    wxString notes;
    wxString source;
    wxString yieldNumber;
    wxString yieldUnit;
};

// The record the marked parts make: the title's first 75 characters without line breaks or TABs
// (a break between two words leaves one blank); the other texts with CR LF line ends; one
// ingredient line per marked line; the yield number, unit and text ("2 Dozen", cut to 25).
CRecipe BuildMarkedRecipe(const CMarkedRecipe& marked, const CFillRows& measures);

// The text without every character outside printable ASCII (32 to 126).
wxString StripNonPrintable(const wxString& text);

// The model of the screen import window (CClipboardImportDlg): what it does with the pasted text
// and the marked parts, on the context the main window owns.
class CClipboardImport
{
public:
    explicit CClipboardImport(CAppContext& context) : m_context(context) {}

    // Offers every known format of the text in turn ("Automatically import?"); each accepted one
    // is written to the program's temporary file, read by its reader in the import window, and the
    // file deleted; the report names the clipboard, not that file. Then the box is shown, its
    // first recipe as the current one. text is cut to begin at the first header, whatever the
    // answers. True when one import ran (the window then ends).
    // The readers read the text a recipe at a time, as they read a file, so pasted text of many
    // recipes is held to a file's limit, not a document's: text longer than maxLength characters
    // is cut there first, and the user told so.
    bool DetectKnownFormat(wxString& text, std::uint64_t maxLength = kReadLimits.fileBytes);

    // Stores the marked recipe as a new recipe of the box and shows it. A duplicate is not stored:
    // the user is shown its "Duplicate found" line. True when stored.
    bool ImportMarked(const CMarkedRecipe& marked);

private:
    // Shows the box as the results page's filter lists it, in its sort, and the recipe imported
    // (the first by recency for a file) as the current one.
    void ShowBoxAndFirstRecipe(int recipeId);

    CAppContext& m_context;
};

} // namespace panlark
