#pragma once

#include "core/exchange/CopyRecipeText.h"

#include <wx/datetime.h>
#include <wx/string.h>

#include <cstddef>
#include <functional>

class CAppContext;

// The document of the print preview: what the user ticked, composed as one HTML page.
namespace panlark
{

// The recipes of the print: the ones selected in the result list, the marked ones of the open box,
// or none.
enum class EPrintRecipes
{
    Selected,
    Marked,
    None,
};

// The recipe layouts of the print preview, in the order of their index.
inline const char* const kPrintLayouts[] = {"Normal", "3x5 Card", "4x6 Card"};

struct CPrintChoices
{
    EPrintRecipes recipes = EPrintRecipes::Selected;
    // The layout's index: 1 and 2 the small and large printed cards, anything else (0, or -1 when
    // none is chosen) the themed page.
    int layout = 0;
    bool nutrition = false;      // "Show Nutrition Information"
    bool shoppingList = false;   // "Shopping List"
    bool recipesOnPlan = false;  // "Recipes on Plan"
    bool monthAtAGlance = false; // "Month at a Glance"
    bool weeklyView = false;     // "Weekly View"
    wxDateTime from;             // "From:"
    wxDateTime to;               // "to:"
};

// The choices the print preview opens with: in view 2 (the shopping list) "Shopping List" with no
// recipes, in view 3 (the meal calendar) "Weekly View" with no recipes, otherwise the selected
// recipes; the layout last chosen, both dates today.
CPrintChoices OpeningPrintChoices(int view, int lastLayout, const wxDateTime& today);

// What the document takes from the main window besides its context.
struct CPrintSources
{
    // The recipes selected in the result list in the layout, with or without their nutrition
    // (CLarderonDlg::RenderSelectedRecipes); none when empty.
    std::function<wxString(int layout, bool nutrition)> selectedRecipes;
    // The shopping-list page shows the combined list.
    bool shoppingListCombined = false;
};

// The document for the choices, items in a fixed order whatever order they were ticked in: the
// shopping list (reloaded into the context's list, combined or not as the page shows it), the
// selected or marked recipes, the week, the month, and the planned recipes from the first day to
// the last. The layout becomes the main window's m_nPrintFormat.
wxString BuildPrintDocument(CAppContext& app, const CPrintChoices& choices, const CPrintSources& sources);

// The recipes of the selected rows, in list order, each loaded into one reused record (so that
// printed cards run on from recipe to recipe) and rendered by CRecipe::ToHtml with the arguments;
// with the settings' bPageBreak a page break between them, none after the last. A row whose
// recipe cannot be loaded is left out, so that no other recipe stands in its place.
wxString RenderSelectedRecipes(CAppContext& app, size_t rowCount, const CSelectedRecipeLoader& load,
                               int layout, bool nutrition, int spare, int theme, bool links,
                               const wxString& folder, bool copyPictures, bool published, bool forPosting,
                               bool embedXml);

} // namespace panlark
