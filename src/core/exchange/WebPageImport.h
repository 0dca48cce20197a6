#pragma once

#include <wx/string.h>

#include <cstddef>
#include <optional>

class CAppContext;

namespace panlark
{

// The marks between which a page of the recipe web site (or a page the program published) carries
// a recipe's exchange document; any letter case.
inline constexpr const char* kPageRecipeBegin = "<!--@ZVBEGIN";
inline constexpr const char* kPageRecipeEnd = "@ZVEND-->";
// The file of the private temporary folder that receives the document of every page import.
inline constexpr const char* kPageImportFile = "tempPanlark.mmf";

// What an import from a page came to.
enum class WebImportOutcome
{
    NotRecipe,  // no begin mark
    NoEndTag,   // a begin mark without an end mark after it
    Unreadable, // the document between them cannot be read: nothing is stored
    NotStored,  // the box could not store it
    Imported,   // a new recipe of the box
    Duplicate,  // the box held the recipe already
};

// The document between the marks, in the page's own letter case, beginning at its first "<"
// (published pages close the begin mark's comment with "--"); nothing when a mark is missing.
std::optional<wxString> RecipeTextOfPage(const wxString& source, WebImportOutcome* missing = nullptr);

// The note beside the View tab's Import button for a page longer than limit, given the page's
// head (its first limit bytes): that the page is too large to import when the head holds the
// begin mark; nothing for another large page, which carries no recipe.
wxString LargePageImportNote(const wxString& head, std::size_t limit);

// The Import button of the View tab, given the page's source: the page's recipe goes into the
// open box in the import window (its duplicate line in the window's list), becomes the current
// recipe alone in the result list, and its picture is fetched from the site. A new recipe plays
// the import sound (with sounds on) and counts in ImportedRec; a recipe the box holds already is
// shown instead. A page without the marks or with a document that cannot be read changes
// nothing, after telling the user.
WebImportOutcome ImportRecipeFromPage(CAppContext& context, const wxString& source);

} // namespace panlark
