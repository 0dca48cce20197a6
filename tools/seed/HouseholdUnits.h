#pragma once

#include "UsdaData.h"

#include <wx/string.h>

#include <optional>
#include <string>

// Units of the USDA household measures ("cup, chopped", "medium (2-1/2" dia)", "tbsp") and of
// recipe lines ("cups", "T", "cloves"), brought to one form so that they can be compared.
namespace panlark::seed
{

// The unit a household measure counts in, as a cook would write it: "cup, chopped" gives "cup",
// "medium (2-1/2" dia)" gives "medium", "10 rings" is "rings" and gives "ring", "Italian tomato"
// stays as it is. Empty for the label serving ("NLEA serving"), which no cook measures in.
std::string UnitOfHouseholdMeasure(const std::string& measure);

// The plural of a unit ("cup" gives "cups", "leaf" gives "leaves"); empty when the unit has no
// other plural form ("tbsp", "medium").
std::string PluralOfUnit(const std::string& unit);

// A form of a unit that is the same for all its spellings: the short name of the common cooking
// units ("c", "tb", "ts", "oz" ...; see NormaliseMeasure), otherwise the singular in lower case.
std::string CanonicalUnit(const wxString& unit);

// The household measure that means one item of a food written without a unit ("2 onions"): the
// first of medium, whole, fruit, each, item, large and small that the food has. Null when none.
const CHouseholdWeight* OneItemMeasure(const std::vector<CHouseholdWeight>& weights);

// The grams of one unit of a recipe line's measure for a food with these household measures:
// weights for g, kg, oz and lb; the food's own volumes scaled to the line's volume (cup, tbsp,
// tsp, pint, quart, gallon, ml, l); the food's count units (large, clove, slice ...) by name; for
// a line without a measure, a household measure named by a word of the ingredient's name
// ("cucumber"), else one item. Where a food has several household measures of the unit, the one
// whose description shares most words with the ingredient's name and note is taken ("cup,
// shredded" for shredded cheese). Null when none fits.
std::optional<double> GramsOfOneUnit(const std::vector<CHouseholdWeight>& weights, const wxString& measure,
                                     const wxString& name, const wxString& note);

} // namespace panlark::seed
