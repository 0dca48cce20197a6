#pragma once

#include <wx/string.h>

// The fixed texts of the program's own recipe text block (CRecipe::ToClipboardText). The recipe
// text reader knows a block by the same texts, so both take them from here.
namespace panlark
{
struct CRecipeSite;
}

namespace panlark::recipe_text
{

// The words of the header line, written "-= " + words + " =-" after 22 blanks.
inline constexpr const char* kHeaderWords = "Exported from Panlark";
inline constexpr const char* kHeaderMark = "-=";
inline constexpr const char* kSourceLabel = "Recipe By:";
inline constexpr const char* kServingLabel = "Serving Size:";
inline constexpr const char* kCuisineLabel = "Cuisine:";
inline constexpr const char* kMainIngredientLabel = "Main Ingredient:";
inline constexpr const char* kCategoriesLabel = "Categories:";
inline constexpr const char* kIngredientsHeading = "-= Ingredients =-";
inline constexpr const char* kInstructionsHeading = "-= Instructions =-";
// The first of the two footer lines: it carries the recipe's web-site id when it has one.
inline constexpr const char* kPasteLine = "** This recipe can be pasted into Panlark without retyping.";
// The second and last footer line, followed by the site's address, four blanks and "**".
inline constexpr const char* kAdvertLine = "** Easy recipe software.  Try it free at: ";

// "-= Exported from Panlark =-".
wxString HeaderText();
// The label before a recipe's web-site id on the paste line: the site's host and " ID= ".
wxString IdLabel(const CRecipeSite& site);

} // namespace panlark::recipe_text
