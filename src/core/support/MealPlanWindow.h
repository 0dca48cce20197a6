#pragma once

#include <wx/string.h>

class CRecipe;
class CRecipeDB;

namespace panlark
{

// RecipeList.MealNumber. The plan is always ordered by it, so a day reads breakfast, lunch,
// dinner, snack, notes; 1, 2, 4, 7 and 8 are never written.
enum MealNumber : int
{
    kBreakfast = 0,
    kLunch = 3,
    kDinner = 5,
    kSnack = 6,    // "Snacks/Other" on the calendar page
    kDayNotes = 9, // one row per day at most, RecipeID 0, the text in Notes
};

// A planned recipe's image in the plan lists (and a recipe's in the result list): its colour
// index, plus this when it is marked.
inline constexpr int kMarkedImageOffset = 7;

// What the meal-plan operations need of the main window to reach a planned recipe, which may lie
// in another box than the open one: the window's one recipe box, the Open command's operation
// that switches it to another file, the window's loading of a recipe into the current recipe,
// and its refresh of the result list. The main window gives its own; tests give a plain one.
class IMealPlanWindow
{
public:
    virtual ~IMealPlanWindow() = default;

    // The open recipe box. The object stays the same when the box is switched.
    virtual CRecipeDB& RecipeBox() = 0;
    // Switches the open box to the file at path, with all that opening a box does (settings,
    // title, schema upgrade, questions when it is missing). True when the box is open.
    virtual bool OpenRecipeBox(const wxString& path) = 0;
    // Loads a recipe of any box with its lines and categories into a record of the window's own
    // (the current recipe, which the pages show, stays), switching boxes without a notice when it
    // lies in another, and records the view. The record, valid until the next load; nullptr,
    // after the user was told, when it cannot be loaded.
    virtual CRecipe* LoadRecipe(int recipeId, const wxString& boxFile) = 0;
    // Empties the result list, fills it with every recipe of the open box, last viewed first, and
    // shows the recipe count.
    virtual void ShowAllRecipesByRecency() = 0;
};

} // namespace panlark
