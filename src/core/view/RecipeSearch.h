#pragma once

#include "core/controls/ShortcutBarModel.h"

#include <wx/string.h>

#include <array>
#include <functional>
#include <optional>

class CAppContext;
class CRecipeDB;

// The searches that fill the result list: the criteria of the Find Recipes dialog, a title, a
// column of an application link, the marked recipes and the quick find's words. Each gives one
// query of the five list columns, built from a list of conditions with every outside value bound;
// texts compare as the user reads them (CaseFolding.h) and every character the user typed is
// taken as itself. Over a box with the word index (SearchIndex.h) the word conditions use it.
namespace panlark
{

// An ingredient word that stands for no word.
inline const wxString kNoIngredientWord = "%";

// What the Find Recipes dialog (and the leftover dialog) look for.
struct CSearchCriteria
{
    wxString title;
    // The title begins with the text; otherwise it contains it.
    bool beginsWith = true;
    // Texts each of which the recipe's tags (AllCategoriesText) contain; blank ones are none.
    std::array<wxString, 5> tags;
    // Whole values of PrimaryIngredient and Cuisine; blank is none.
    wxString mainIngredient;
    wxString cuisine;
    // Words each of which an ingredient line's name contains; kNoIngredientWord is none, while
    // the empty word keeps the recipes that have an ingredient line.
    std::array<wxString, 5> ingredients = {kNoIngredientWord, kNoIngredientWord, kNoIngredientWord,
                                           kNoIngredientWord, kNoIngredientWord};
    // Lower bounds of the ratings; they apply when one of them is above 0, and then each one that
    // is not 0.
    double minTaste = 0.0;
    double minEffort = 0.0;
    double minAppearance = 0.0;
    double minCost = 0.0;
};

// The criteria's recipes, marked first, then by card colour and title. With no criterion at all,
// every recipe that has a title. indexed: the box has the word index.
RecipeListQuery FindRecipesQuery(const CSearchCriteria& criteria, bool indexed);

// The recipes whose title begins with (or contains) the text, marked first, then by colour
// (highest first) and title.
RecipeListQuery FindByTitleQuery(const wxString& title, bool beginsWith, bool indexed);

// The recipes whose column matches the LIKE pattern ('%' and '_' wildcards, '\' makes the next
// character plain), in FindByTitleQuery's order. Only the columns an application link names
// (PrimaryIngredient, Cuisine, AllCategoriesText); nothing for any other.
std::optional<RecipeListQuery> FindByColumnLikeQuery(const wxString& column, const wxString& pattern);

// The text as a LIKE pattern that matches it alone: its '%', '_' and '\' made plain.
wxString LikeLiteral(const wxString& text);

// The recipe whose id the value gives. Only RecipeID, and only a value of digits alone; nothing
// otherwise.
std::optional<RecipeListQuery> FindByColumnEqualsQuery(const wxString& column, const wxString& value);

// The marked recipes.
RecipeListQuery MarkedRecipesQuery();

// The quick find: the recipes holding the text in their title, tags, instructions, cuisine, main
// ingredient, an ingredient line's name or their ingredients text, by title. The empty text lists
// every recipe that has one of these.
RecipeListQuery QuickFindQuery(const wxString& text, bool indexed);

// Whether the box has the word index, for the queries above.
bool IsIndexed(CRecipeDB& box);

// Whether a search of the open box is to run beside the window (CResultListModel::FillBeside):
// while the box holds recipes pending for its word index, a search reads their rows, which takes
// seconds in a large box. Only where no write of the window can wait for that reading: the box
// keeps a write-ahead log, or cannot be written.
bool SearchBesideTheWindow(CRecipeDB& box);

// The search of every recipe box: runs the query (built for each box) in every box of the
// context's box list, in list order, each opened on a connection of its own and brought up to
// date as an opening does; fill takes each box with its query and appends its rows. A box that
// cannot be opened is skipped. Before, the context's box is closed; after, the start box
// (StartCookbook) is opened on it as the Open command does. The number of boxes searched.
int SearchAllBoxes(CAppContext& context, const std::function<RecipeListQuery(bool indexed)>& query,
                   const std::function<void(CRecipeDB& box, const RecipeListQuery& query)>& fill);

} // namespace panlark
