#pragma once

#include "SupportSeed.h"
#include "UsdaData.h"

#include <wx/string.h>

#include <filesystem>
#include <vector>

// The sample recipes of the first recipe box, read from resources/data/firstbox/recipes.txt (its
// head describes the layout). Every ingredient line is linked to the food of the ingredient
// keyword its name contains, with the weight its quantity and measure come to.
namespace panlark::seed
{

struct CSampleLine
{
    int fileLine = 0;
    bool heading = false;
    wxString quantityText;
    double quantity = 0;
    wxString measure;
    wxString name;
    wxString note;
    long nutrientId = 0; // 0 for a heading
    double grams = 0;    // the weight the food's nutrients apply to for the whole line
};

struct CSampleRecipe
{
    int fileLine = 0;
    wxString title;
    wxString subhead;
    wxString cuisine;
    wxString mainIngredient;
    std::vector<wxString> categories;
    double yieldNumber = 0;
    wxString yieldUnit;
    int activeMinutes = 0;
    int totalMinutes = 0;
    wxString source;
    std::vector<CSampleLine> lines;
    wxString instructions; // paragraphs separated by an empty line, CR LF line ends
    wxString notes;

    // "4 Servings"
    wxString YieldText() const;
    // The ingredient names, as the find commands search them.
    wxString AllIngredientsText() const;
};

// Reads the recipes and links their lines. Cuisines, main ingredients, categories and yield units
// must be ones the support seed lists; a line whose name holds no ingredient keyword, or whose
// weight cannot be worked out, stops the build with its place in the file.
std::vector<CSampleRecipe> LoadSampleRecipes(const std::filesystem::path& file, const CSupportSeed& seed,
                                             const CUsdaData& usda);

// Stores the recipes in the recipe box at boxFile as the program stores a new recipe, then links
// their lines to their foods, all in one transaction. recipesFile names the place of a recipe the
// box refuses.
void SaveSampleRecipes(const std::filesystem::path& boxFile, const std::vector<CSampleRecipe>& recipes,
                       const std::filesystem::path& recipesFile);

} // namespace panlark::seed
