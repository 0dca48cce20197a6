#pragma once

#include <wx/string.h>

#include <string>
#include <string_view>

struct sqlite3;

// The one rule by which the program compares text the way the user reads it: every letter of every
// script folded (Unicode full case folding, accents composed), so that "Crème", "CRÈME" and "crème"
// are one text, as are "ΣΑΛΆΤΑ" and "σαλάτα" or "БОРЩ" and "борщ". SQLite's own upper(), LIKE and
// NOCASE fold the 26 ASCII letters only. Searches, filters, name look-ups and list orders all go
// through this rule, in memory and in SQL alike; nothing depends on the process's locale.
namespace panlark
{

// The folded form of a text: what two texts that the user reads as the same share. For comparing,
// never for showing (it may be longer than the text: "ß" folds to "ss").
std::u32string FoldCase(std::string_view utf8);
wxString FoldCase(const wxString& text);

// Orders two texts by their folded forms (code-point order): below 0, 0 or above 0. The order of
// the collation kFoldCollation.
int CompareFolded(std::string_view a, std::string_view b);
int CompareFolded(const wxString& a, const wxString& b);
inline bool SameFolded(const wxString& a, const wxString& b)
{
    return CompareFolded(a, b) == 0;
}

// True when text contains part once both are folded (the empty part is in every text).
bool ContainsFolded(const wxString& text, const wxString& part);

// SQL's LIKE with the folding: '%' any run of characters, '_' any one character, escape (0: none)
// makes the character after it plain.
bool LikeFolded(std::string_view pattern, std::string_view text, char32_t escape = 0);

// On every connection the database layer opens (CADODatabase registers them):
// - the collation kFoldCollation: "ORDER BY Title COLLATE FOLDCASE", "Cuisine = ? COLLATE FOLDCASE".
//   An index declared with it ("Title COLLATE FOLDCASE") serves such orders and look-ups;
// - the function foldcase(x): the folded text of x (NULL for NULL), for "contains" tests:
//   "instr(foldcase(AllCategoriesText), foldcase(?)) > 0";
// - LIKE, like(pattern, text) and like(pattern, text, escape) fold every letter (LikeFolded).
inline constexpr const char* kFoldCollation = "FOLDCASE";
inline constexpr const char* kFoldFunction = "foldcase";

// Registers the collation and the functions on a connection. False when SQLite refused one.
bool RegisterCaseFolding(sqlite3* db);

} // namespace panlark
