#pragma once

#include <wx/string.h>

namespace panlark
{

// The name of the file a recipe is written to, made from its title and an extension (".pkx"):
// "/" and "\" become "-", ":" a blank, apostrophes go. So that the name stays one plain file
// inside the target folder on any system the folder is copied to, the characters Windows refuses
// in names (< > " | ? *) go too, control characters become blanks, blanks and dots are trimmed
// from both ends (no "..", no hidden file), and the name is cut to kMaxRecipeFileTitle
// characters and kMaxRecipeFileTitleBytes bytes of UTF-8, well inside a file system's limit. A
// title with nothing left gives "Recipe".
wxString RecipeFileName(const wxString& title, const wxString& extension);

// The name under which a recipe's downloaded picture is kept in its box's Pictures folder:
// "<recipe id>_<title>.jpg", the title's "\", "'", ".", ":", "*", '"', blanks and control characters
// made "_", and the rest of the title made a plain name as RecipeFileName makes it (so "/" cannot open a
// folder).
wxString RecipePictureFileName(int recipeId, const wxString& title);

inline constexpr size_t kMaxRecipeFileTitle = 100;

inline constexpr size_t kMaxRecipeFileTitleBytes = 200;

} // namespace panlark
