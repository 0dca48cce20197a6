/*
 * Supplies the calculator's unit tables and does its sums on typed text. Volumes and weights share
 * ConvertAmount, which needs only the two units' factors, while temperatures go through
 * ConvertTemperature because their scales have different zero points. The tables are built on
 * first use and stay valid for the life of the program, so callers may keep the references.
 */
#include "core/edit/UnitConversion.h"

#include "core/recipe/Amount.h"
#include "core/recipe/DecimalText.h"
#include "core/recipe/Quantity.h"

namespace panlark
{

const std::vector<CConverterUnit>& VolumeUnits()
{
    // Units as the calculator names them to the user.
    static const std::vector<CConverterUnit> units = {
        {"cup", 23658},     {"dash", 30},     {"drop", 6},          {"fifth", 75708},    {"fluid oz", 2957},
        {"gallon", 378541}, {"jigger", 4436}, {"liter", 100000},    {"milliliter", 100}, {"pinch", 61},
        {"pint", 47317},    {"quart", 94635}, {"tablespoon", 1478}, {"teaspoon", 492},
    };
    return units;
}

const std::vector<CConverterUnit>& WeightUnits()
{
    static const std::vector<CConverterUnit> units = {
        {"pound", 45360},
        {"ounce", 2835},
        {"kilogram", 100000},
        {"gram", 100},
    };
    return units;
}

const std::vector<wxString>& TemperatureUnits()
{
    static const std::vector<wxString> units = {"degrees Fahrenheit", "degrees Celsius"};
    return units;
}

wxString ConvertAmount(const wxString& amount, long fromFactor, long toFactor)
{
    // Single precision, as the calculator has always shown its results.
    const auto converted = [fromFactor, toFactor](double value)
    {
        // Multiplying by the source factor gives the list's base measure, and dividing by the
        // target factor gives the new unit: 2 cups in milliliters is 2 * 23658 / 100 = 473.16.
        const float result =
            static_cast<float>(value) * static_cast<float>(fromFactor) / static_cast<float>(toFactor);
        return FormatFixed(result, 2);
    };
    // Read as an ingredient line's amount is; a range is converted end by end, as typed between.
    const CAmount read = CAmount::Read(amount);
    if (read.GetKind() == CAmount::Kind::Range)
        return read.Rewritten(converted).Text();
    return converted(read.Value());
}

wxString ConvertTemperature(const wxString& amount, const wxString& fromUnit, const wxString& toUnit)
{
    const float value = static_cast<float>(ParseQuantity(amount));
    // Nine characters reach just past the blank to the letter that tells the scales apart,
    // "degrees F" or "degrees C".
    const wxString from = fromUnit.Left(9);
    const wxString to = toUnit.Left(9);
    // 212 Fahrenheit gives 180 * 0.5556, shown as 100; 100 Celsius gives 180 + 32 = 212. Any other
    // pair of units falls through to the unchanged text.
    if (from == "degrees F" && to == "degrees C")
        return FormatFixed((value - 32) * 0.5555555555555556, 0);
    if (from == "degrees C" && to == "degrees F")
        return FormatFixed(value * 1.8 + 32, 0);
    return amount;
}

} // namespace panlark
