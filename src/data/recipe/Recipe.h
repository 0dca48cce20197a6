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

    // The recipe exchange document (.pkx) of the record (src/exchange/RecipeXml.cpp). The writer
    // leaves the record as it is; the source, picture file, scale, last view and nutrition are not
    // carried.
    wxString ToXml() const;
    // Fills the record from an exchange document: assigns its fields and appends its lines and
    // categories (so callers hand it a new or reset record), at most 400 lines and 50 categories,
    // telling the user of any more. 0 when read; -1, after "Could not read Panlark Recipe.", when
    // the text is not well-formed, has no RECIPE element at its top or is too long, the record then
    // unchanged.
    int FromXml(const wxString& text);
    // A rating as the exchange document writes it: a whole number, halves away from zero.
    static wxString FormatWholeNumber(double value);
    // Undoes the exchange document's tilde codes ("~~lt", "~~at;", "~~amp", "~quote",
    // "~doublequote") and makes doubled apostrophes single.
    static wxString UnescapeText(const wxString& text);

    // The recipe text block that other copies of the program read back (src/exchange/RecipeText.cpp):
    // CR LF line ends, none after the last line. It trims the sub-heading, measures, names and notes
    // in the record, and a scale of 0 or less becomes 1 once there are lines to write.
    wxString ToClipboardText();
    // quantity x scale: a whole number when metric, else a fraction of at most twelfths.
    static wxString FormatScaledQuantity(double quantity, double scale, bool metric);
    // The recipe as plain text for reading, LF line ends, the instructions hard-wrapped with
    // WrapText at the width.
    wxString ToPlainText(int width) const;

    // The recipe as HTML: mode 1 the small printed card, 2 the large one, any other the themed page
    // of the theme number; nutrition adds the facts box, links the application links, folder is
    // that of a published page ("" for a local one). The renderer comes with the recipe pages;
    // until then this is a placeholder that renders nothing and returns the empty text.
    wxString ToHtml(int mode, bool nutrition, int spare, int theme, bool links, const wxString& folder,
                    bool copyPictures, bool published, bool forPosting, bool embedXml);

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
