#pragma once

#include "core/edit/MeasureWeight.h"
#include "core/support/SupportDB.h"

#include <wx/string.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace panlark
{

// One entry of the Ingredient Details measure list: its text and the grams one of it weighs, in
// hundredths (the list's item data).
struct CMeasureChoice
{
    wxString text;
    std::uint32_t hundredths = 0;

    bool operator==(const CMeasureChoice&) const = default;
};

// How a line's unit and quantity are expressed in the measures of a food.
struct CGramWeightMatch
{
    // The food's first and second household portions (each when it has a description), "1 gram",
    // then the ingredient's own measures as "1 <unit> = <grams, rounded> grams", each weighing
    // its grams (5.9 is 590 hundredths).
    std::vector<CMeasureChoice> measures;
    // The entry chosen; -1 for none (the list then has no household portion).
    int selection = -1;
    // The number of chosen measures the line holds; nothing when the unit was not recognised.
    std::optional<double> number;
    // Whether the number box is emptied (the unit is no measure of the ingredient); otherwise an
    // unrecognised unit leaves it as it was.
    bool clearNumber = false;

    // The number as the number box shows it, "%.3f" (so 0.9999 shows 1.000); empty without one.
    wxString NumberText() const;
};

// The measure list for a food and how many of which measure the line holds. The unit is compared
// trimmed and in capitals: equal to a whole portion description; pounds as 453 grams each; cups,
// tablespoons, teaspoons, cans and ounces against portions described as "1 cup", "1 tbsp",
// "1 tsp", "1 can", "1 oz" or "1 fl oz" by fixed factors (3 teaspoons are 0.9999 tablespoon);
// then a custom measure of the unit's name (a lone T and t kept apart), chosen with the quantity as
// its number; last by the unit's kind (WeighByKind): a weight as grams, a volume as a number of a
// portion or custom measure that is a volume too. customMeasures is null when the ingredient has no
// master entry.
CGramWeightMatch MatchGramWeight(const wxString& unit, const wxString& quantityText,
                                 const CNutrientMeasures& portions,
                                 const std::vector<CCustomMeasure>* customMeasures);

// The edible grams the grams label shows: the chosen measure's grams times the number typed, read
// as an ingredient line's amount is (AmountValue: "1-1/2" is one and a half), "%.0f"; "n/a" when no
// measure is chosen.
wxString GramWeightText(std::optional<std::uint32_t> hundredths, const wxString& numberText);

} // namespace panlark
