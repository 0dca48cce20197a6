#pragma once

#include <wx/string.h>

class CAppContext;

// The local pages through which the recipe web site takes a posted recipe or grocery list, and the
// rating page: page templates of the data folder (the settings' GetDataFolder) filled from the
// current recipe or the shopping list. The pages' own forms send them to the site. A template that
// cannot be read has been reported to the user (with its path), and its page is empty.
namespace panlark
{

inline constexpr const char* kRecipePostingTemplate = "postrecipe-b3.htm";
inline constexpr const char* kGroceryPostingTemplate = "postgrocerylist-b3.htm";
inline constexpr const char* kRatingTemplate = "makecomments.htm";

// A recipe's exchange document as the posting page carries it inside a form value: apostrophes
// become "~quote", then "&", ">" and "<" their entities, then double quotes "~doublequote".
wxString EscapePostedXml(const wxString& xml);

// postrecipe-b3.htm for the current recipe: "@RECIPETITLE" its title (HTML-escaped),
// "@RECIPEHTML" its page rendered for posting (in the settings' theme, without the program's
// links and the request to rate it), "@RECIPEXML" its escaped exchange document and
// "@PANLARK_COM_ROOT@" the site's address (SiteBase).
wxString RecipePostingPage(CAppContext& context);

// postgrocerylist-b3.htm for the shopping list: "@NUMBEROFITEMSONLIST" its line count,
// "@GROCERYHTML" its HTML table, "@GROCERYXML" its site XML with double quotes as "~doublequote",
// "@PANLARK_COM_ROOT@" the site's address.
wxString GroceryPostingPage(CAppContext& context);

// makecomments.htm for the current recipe: "@RECIPETITLE", "@TEXTNOTES" (the sub-heading) and
// "@TEXTVARIATIONS" (the notes), HTML-escaped, "@UNIQUEID" its web id, and the marks
// "<!--@TAR<n>--", "<!--@APR<n>--", "<!--@EAR<n>--" and "<!--@AFR<n>--" of its taste, appearance,
// effort and affordability ratings (whole numbers) made " selected "; "@PANLARK_COM_ROOT@" the
// site's address, where its form sends the rating.
wxString RatingPage(CAppContext& context);

} // namespace panlark
