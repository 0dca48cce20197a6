#pragma once

#include <wx/string.h>

// The program's help: an HTML help book with a fixed name, which lies beside the program in a
// build tree and in the program's share folder once installed.
namespace panlark
{

inline constexpr const char* kHelpBookFileName = "panlark_html_help.htb";
// The topics the program's windows open.
inline constexpr const char* kFindRecipesHelpTopic = "Getting_Started_With_Panlark/Find_Recipes.htm";
inline constexpr const char* kNutritionHelpTopic = "Nutritional_Information.htm";
// The words Help's search looks for.
inline constexpr const char* kHelpSearchText = "recipe";

// The help book for the program file at that path: beside it, else in ../share/panlark; empty
// when neither holds it. The program's own file name plays no part, so a renamed program finds
// its book, and no letter case is changed on the way.
wxString FindHelpBook(const wxString& programPath);

} // namespace panlark
