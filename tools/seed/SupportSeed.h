#pragma once

#include "UsdaData.h"

#include <wx/string.h>

#include <filesystem>
#include <string>
#include <vector>

class CADODatabase;

// The rows the shipped support database starts with, read from the data files of
// resources/data/support (keywords.csv, categories.csv, cuisines.csv, primary_ingredients.csv,
// yield_units.csv, measures.csv, prep_notes.csv, departments.csv, ingredients.csv) and checked
// against the USDA files.
namespace panlark::seed
{

struct CKeyword
{
    wxString group;
    wxString keyword;
};

struct CMasterEntry
{
    wxString keyword;
    std::string ndbNo; // as written in the USDA files, "01001"
    wxString department;
    wxString unitOfPurchase;
};

struct CSupportSeed
{
    std::vector<CKeyword> keywords;
    std::vector<wxString> categories;
    std::vector<wxString> cuisines;
    std::vector<wxString> primaryIngredients;
    std::vector<wxString> yieldUnits;
    std::vector<wxString> measures;
    std::vector<wxString> prepNotes;
    std::vector<CMasterEntry> ingredients;
};

// Reads and checks the files: every keyword group is one the program lists, every ingredient
// keyword is new, fits its column and names a food whose FOOD_DES description is the one the
// row gives, every department is named.
CSupportSeed LoadSupportSeed(const std::filesystem::path& folder, const CUsdaData& usda);

// Fills a new, empty support database: every food of ABBREV.txt, the lists, the ingredient master
// and the gram equivalents of its entries, in one transaction. Throws when a statement fails.
void FillSupportDatabase(CADODatabase& db, const CSupportSeed& seed, const CUsdaData& usda);

} // namespace panlark::seed
