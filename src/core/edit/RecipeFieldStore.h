#pragma once

#include <wx/string.h>

#include <vector>

class CAppContext;
class CIngredientLine;

namespace panlark
{

// What the recipe editor asks of the main window; the window implements it, tests record it.
class IRecipeEditorWindow
{
public:
    virtual ~IRecipeEditorWindow() = default;

    // The recipe ids of the result list's selected rows listed from that box file (a row of
    // another box stands for another recipe, whatever its id).
    virtual std::vector<long> SelectedRecipeIds(const wxString& boxFile) = 0;
    // The current recipe, of that box, was renamed: the result list's rows of it and the pages'
    // headings show the new title.
    virtual void RenameResultRow(const wxString& boxFile, int recipeId, const wxString& title) = 0;
    // The View tab renders the recipe again when it is next shown.
    virtual void MarkViewStale() = 0;
    // Every recipe page is filled again from the current recipe.
    virtual void ShowRecipe() = 0;
    // The main window has completed its start-up.
    virtual bool IsInitDone() = 0;
    // The New Recipe command, its dialog proposing that name (none: its own).
    virtual void OnNewRecipe(const wxString& proposedName) = 0;
    // The line of that grid row, stored after an edit of its quantity, measure or name, has its
    // nutrient link follow the edit (CNutrientLinker::FollowLineEdit); before is the line as it was.
    virtual void RelinkLine(int row, const CIngredientLine& before) = 0;
};

// The recipe fields the editor page stores, one control each.
enum class RecipeField
{
    Title,
    YieldNumber,
    YieldUnit,
    PrimaryIngredient,
    Cuisine,
    Source,
    Instructions,
};

// How a field's store went.
enum class FieldStoreResult
{
    Stored,    // the box and the current recipe hold the text
    NoRecipe,  // no recipe is shown: nothing of the current recipe was stored
    NewRecipe, // a title left with no recipe shown started the New Recipe command instead
    Failed,    // the box refused it; the user was told and the record is unchanged
    Refused,   // the recipe shown is not the current one of the open box, or the box no longer
               // holds it: nothing stored, the user was told
};

// Stores the editor page's fields into the open box as the user leaves each control: one UPDATE
// of the current recipe's row with the text as typed (bound, stored whole), then the same value
// in the current recipe and the View tab marked out of date. Main ingredient and cuisine go to
// the result list's selected recipes too, in the same transaction, also when no recipe is shown.
class CRecipeFieldStore
{
public:
    CRecipeFieldStore(CAppContext& app, IRecipeEditorWindow& window) : m_app(app), m_window(window) {}

    static constexpr const char* kStoreFailed =
        "Sorry, your change to the %s could not be saved in the recipe box.\n\n%s";

    // The yield number is read as a quantity (a text that is no number stores 0) and kept to four
    // decimals; the yield number and unit show the recipe again afterwards, also with no recipe.
    FieldStoreResult Store(RecipeField field, const wxString& text);

private:
    FieldStoreResult StoreInRecipe(RecipeField field, const wxString& text);
    FieldStoreResult StoreWithSelection(RecipeField field, const wxString& text);
    FieldStoreResult Failed(RecipeField field);
    // The UPDATE found no row: another program deleted the recipe.
    FieldStoreResult Gone();
    void Copy(RecipeField field, const wxString& text);

    CAppContext& m_app;
    IRecipeEditorWindow& m_window;
};

} // namespace panlark
