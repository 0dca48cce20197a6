#include "core/edit/GramWeightMatch.h"

#include "core/recipe/Amount.h"
#include "core/recipe/DecimalText.h"
#include "core/recipe/Utils.h"

#include <cmath>
#include <initializer_list>

namespace panlark
{

namespace
{

using Words = std::initializer_list<const char*>;

// The unit word sets, upper case. The pairs differ on purpose: the second tablespoon set knows
// "TBS" and not "TBSPS", the second teaspoon set "TSPNS" and not "TS" or "TSPS"; each is used by
// the rows that always used it.
constexpr Words kCup = {"CUP", "CUPS", "C"};
constexpr Words kTablespoonA = {"TABLESPOON", "TABLESPOONS", "TB", "TBSP", "TBSPS"};
constexpr Words kTablespoonB = {"TABLESPOON", "TB", "TBS", "TBSP", "TABLESPOONS"};
constexpr Words kTeaspoonA = {"TEASPOON", "TEASPOONS", "TS", "TSP", "TSPS"};
constexpr Words kTeaspoonB = {"TEASPOONS", "TSP", "TEASPOON", "TSPNS"};
constexpr Words kCan = {"CAN", "CANS"};
// An ounce is a weight and a fluid ounce a volume: an ounce is weighed against a portion of an
// ounce, a fluid ounce as an eighth of a cup, as the automatic link weighs them.
constexpr Words kOunce = {"OZ", "OUNCES", "OZ.", "OZS", "OUNCE"};
constexpr Words kFluidOunce = {"FL OZ", "FL OZ.", "FL. OZ", "FL. OZ.", "FLUID OUNCE", "FLUID OUNCES"};
constexpr Words kPound = {"POUND", "POUNDS", "LB", "LBS"};

// Grams in a pound, as the list has always counted it.
constexpr double kGramsPerPound = 453.0;
constexpr const char* kOneGram = "1 gram";

struct CMatchRow
{
    const char* key;
    const Words* units;
    double factor;
};

// Tried in order, each with the first portion and then the second.
const CMatchRow kRows[] = {
    {"1 CUP", &kCup, 1.0},
    {"1 TB", &kTablespoonA, 1.0},
    {"1 TS", &kTeaspoonA, 1.0},
    {"1 CAN", &kCan, 1.0},
    {"1 OZ", &kOunce, 1.0},
    {"1 TB", &kTeaspoonA, 0.3333},
    {"1 TS", &kTablespoonA, 3.0},
    {"1 CUP", &kFluidOunce, 0.125},
    {"1 FL OZ", &kCup, 8.0},
    {"1 CUP", &kTablespoonB, 0.0625},
    {"1 TB", &kCup, 16.0},
    {"1 FL OZ", &kTeaspoonB, 1.0 / 6.0},
    {"1 CUP", &kTeaspoonB, 1.0 / 48.0},
};

bool IsOneOf(const wxString& word, const Words& words)
{
    for (const char* w : words)
        if (word == w)
            return true;
    return false;
}

// A portion description as the rows compare it.
wxString MeasureKey(const wxString& description)
{
    const wxString key = Trimmed(description).Upper();
    if (key == "1 TBSP")
        return "1 TB";
    if (key == "1 TSP")
        return "1 TS";
    return key;
}

// Grams as item data: hundredths, cut toward zero. An unknown weight (read as below 0) weighs
// nothing rather than wrapping round to a huge unsigned figure.
std::uint32_t Hundredths(double grams)
{
    return grams > 0.0 ? static_cast<std::uint32_t>(grams * 100.0) : 0;
}

} // namespace

wxString CGramWeightMatch::NumberText() const
{
    return number ? FormatFixed(*number, 3) : wxString();
}

CGramWeightMatch MatchGramWeight(const wxString& unit, const wxString& quantityText,
                                 const CNutrientMeasures& portions,
                                 const std::vector<CCustomMeasure>* customMeasures)
{
    CGramWeightMatch match;
    // Where each portion sits in the list; -1 when it is not listed.
    int portionIndex[2] = {-1, -1};
    const wxString descriptions[2] = {Trimmed(portions.desc1), Trimmed(portions.desc2)};
    const double weights[2] = {portions.weight1, portions.weight2};
    for (int i = 0; i < 2; ++i)
        if (!descriptions[i].empty())
        {
            portionIndex[i] = static_cast<int>(match.measures.size());
            match.measures.push_back({descriptions[i], Hundredths(weights[i])});
            match.selection = 0;
        }
    const int gramIndex = static_cast<int>(match.measures.size());
    match.measures.push_back({kOneGram, 100});
    const int customIndex = static_cast<int>(match.measures.size());
    if (customMeasures)
        for (const CCustomMeasure& custom : *customMeasures)
            match.measures.push_back({"1 " + custom.unit + " = " + FormatFixed(custom.grams, 0) + " grams",
                                      Hundredths(custom.grams)});

    const wxString lineUnit = Trimmed(unit).Upper();
    const wxString keys[2] = {MeasureKey(portions.desc1), MeasureKey(portions.desc2)};
    const double quantity = AmountValue(quantityText);

    double number = -1.0;
    bool matched = false;
    for (int i = 0; i < 2 && !matched; ++i)
        if (!lineUnit.empty() && lineUnit == keys[i] && portionIndex[i] >= 0)
        {
            number = quantity;
            match.selection = portionIndex[i];
            matched = true;
        }
    if (!matched && IsOneOf(lineUnit, kPound))
    {
        number = quantity * kGramsPerPound;
        match.selection = gramIndex;
        matched = true;
    }
    for (const CMatchRow& row : kRows)
    {
        for (int i = 0; i < 2 && !matched; ++i)
            if (keys[i] == row.key && IsOneOf(lineUnit, *row.units))
            {
                number = quantity * row.factor;
                match.selection = portionIndex[i];
                matched = true;
            }
        if (matched)
            break;
    }
    if (!matched)
    {
        // A measure of the ingredient's own: the line holds its quantity of it ("2 large" eggs are
        // 2 x "1 large"), the measure chosen in the list.
        int custom = -1;
        if (customMeasures)
            for (size_t i = 0; i < customMeasures->size() && custom < 0; ++i)
                if (SameMeasureName((*customMeasures)[i].unit, unit))
                    custom = static_cast<int>(i);
        if (custom >= 0)
        {
            match.selection = customIndex + custom;
            number = quantity;
        }
        else if (const std::optional<CKindWeight> kind = WeighByKind(
                     unit, portions, customMeasures ? *customMeasures : std::vector<CCustomMeasure>()))
        {
            switch (kind->through)
            {
            case CKindWeight::Through::Grams:
                match.selection = gramIndex;
                break;
            case CKindWeight::Through::Portion:
                match.selection = portionIndex[kind->index];
                break;
            case CKindWeight::Through::Custom:
                match.selection = customIndex + kind->index;
                break;
            }
            number = quantity * kind->measuresPerUnit;
        }
        else
        {
            match.clearNumber = true;
            return match;
        }
    }
    if (number >= 0.0 && std::isfinite(number))
        match.number = number;
    return match;
}

wxString GramWeightText(std::optional<std::uint32_t> hundredths, const wxString& numberText)
{
    if (!hundredths)
        return "n/a";
    return FormatFixed(*hundredths / 100.0 * AmountValue(numberText), 0);
}

} // namespace panlark
