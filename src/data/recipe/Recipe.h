#pragma once

#include "data/recipe/CategoryCollection.h"
#include "data/recipe/IngredientCollection.h"
#include "data/recipe/NutritionInfo.h"

#include <wx/datetime.h>
#include <wx/string.h>

#include <functional>

class CRecipeDB;

// One recipe in memory: its Recipes row (the fields carry the column names), its ingredient lines,
// its categories and its nutrition totals. The main window holds the current recipe; importers,
// renderers and lists make their own.
class CRecipe
{
public:
    // Receives the lines an operation reports to an import's progress list.
    using ProgressLine = std::function<void(const wxString&)>;

    CRecipe(); // every field empty or 0, LastViewed now

    // Empties the record for another recipe: RecipeID -1, yield "1 Serving" (1.0 "Serving"), texts,
    // ratings and collections cleared. PictureAddress, RecipeBoxFile, ScaleMultiple, the minutes,
    // UniqueID, LastViewed, AllIngredientsText and AllCategoriesText keep their values.
    void Reset();

    // Stores the record as a new recipe of the box, with its lines and categories, in one
    // transaction (nested in the caller's): all of it or nothing. Refused as a duplicate when the
    // box holds a recipe of the same title (letter case ignored) whose instructions begin like
    // these (their first 29 characters, when they are longer than 30; otherwise any instructions
    // match); the refusal is reported to progressLine as "Duplicate found: <title>.  Not added.".
    // 0 when stored, the record's RecipeID then being the new id; -1 when refused or when the box
    // could not store it (the record is then unchanged).
    int SaveNew(CRecipeDB& box, const ProgressLine& progressLine = {});

    wxString Title;
    int RecipeID = 0;
    CIngredientCollection Ingredients;
    CCategoryCollection Categories;
    CNutritionInfo Nutrition;
    wxString Instructions;
    wxString YieldText;
    wxString NutritionLog; // lines without nutrient information, built with the totals
    double YieldNumber = 0.0;
    wxString YieldUnit;
    double TasteRating = 0.0;
    double AppearanceRating = 0.0;
    double EffortRating = 0.0;
    double AffordableRating = 0.0;
    wxString PrimaryIngredient;
    wxString Cuisine;
    wxString PictureAddress; // the picture's address on the recipe web site (exchange files)
    wxString PictureFile1;   // a file name in the box's Pictures folder
    wxString RecipeBoxFile;  // the box of a meal-plan entry's recipe
    double ScaleMultiple = 0.0;
    wxString SubHead;
    wxString Notes;
    int ActiveMinutes = 0;
    int TotalMinutes = 0;
    long UniqueID = 0; // the recipe's id on the recipe web site; 0 when not linked
    wxString Source;   // stored with at most 50 characters by SaveNew
    wxDateTime LastViewed;
    wxString AllIngredientsText;
    wxString AllCategoriesText;
};
