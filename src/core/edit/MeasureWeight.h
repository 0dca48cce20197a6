#pragma once

#include "core/support/SupportDB.h"

#include <wx/string.h>

#include <optional>
#include <vector>

namespace panlark
{

// A measure the user defined for an ingredient (IngredientEquivalents): its name and the grams one
// weighs. A nameless one is the weight of one item, for lines without a unit.
struct CCustomMeasure
{
    wxString unit;
    double grams = 0.0;
};

// A volume or a weight as the unit library names it ("cu", "tbsp", "ozfl", "g", "lb").
struct CMeasureUnit
{
    const char* symbol = nullptr;
    bool volume = false;
};

// The unit a written measure names, whatever its spelling: "c", "cu", "cp" and "cups" a cup; a
// capital "T" alone a tablespoon and a small "t" alone a teaspoon, as the MealMaster reader reads
// them; "fl oz" and "fl" a fluid ounce (a volume), "oz" an ounce (a weight); letter case, blanks
// around and periods aside. Nothing for a measure that names no volume or weight ("pinch",
// "clove", "").
std::optional<CMeasureUnit> UnitOfMeasure(const wxString& measure);

// Every measure name the program writes or weighs a line by: those of the recipe's measure tables
// (MeasureNamesOfTheTables) and the further units UnitOfMeasure knows ("cc", "dl", "mg"), as a
// measure list keeps them. The line reader must know each.
std::vector<wxString> MeasuresWrittenOrWeighed();

// How much of which unit a food's portion holds: "1 cup (8 fl oz)" one cup, ".5 LB" half a
// pound, "cup" one cup. Nothing when it names no volume or weight ("1 large", "1 square").
struct CPortionSize
{
    CMeasureUnit unit;
    double count = 1.0;
};
std::optional<CPortionSize> SizeOfPortion(const wxString& description);

// Whether two measure names are the same measure: compared trimmed and without regard to case,
// except that a lone "T" (tablespoon) and a lone "t" (teaspoon) are kept apart.
bool SameMeasureName(const wxString& one, const wxString& other);

// How one unit of a line's measure weighs when no measure of the food bears its name: a weight
// by its own grams; a volume through a portion or a custom measure of the food that is a volume
// too (one of the line's own unit first, then any), converted by the unit library.
struct CKindWeight
{
    enum class Through
    {
        Grams,   // a weight: measures are grams
        Portion, // the food's household portion `index` (0 or 1)
        Custom,  // the custom measure `index`
    };
    Through through = Through::Grams;
    int index = -1;
    double measuresPerUnit = 0.0; // how many of that measure one unit of the line holds
    double gramsPerUnit = 0.0;
};
std::optional<CKindWeight> WeighByKind(const wxString& measure, const CNutrientMeasures& portions,
                                       const std::vector<CCustomMeasure>& customMeasures);

// The food's two household portions; an unknown weight reads as -1.
CNutrientMeasures ReadNutrientMeasures(CSupportDB& support, long nutrientId);
// The measures the user defined for a master entry, in the order they were stored.
std::vector<CCustomMeasure> ReadCustomMeasures(CSupportDB& support, long entryId);

} // namespace panlark
