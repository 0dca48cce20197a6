#include "core/edit/UnitConversion.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace unit_conversion_test
{

namespace
{

long Factor(const std::vector<panlark::CConverterUnit>& units, const wxString& name)
{
    const auto found =
        std::find_if(units.begin(), units.end(), [&name](const auto& unit) { return name == unit.name; });
    EXPECT_NE(found, units.end()) << name;
    return found == units.end() ? 1 : found->factor;
}

} // namespace

TEST(UnitConversion, AmountsAndTemperaturesAsTheCalculatorShowsThem)
{
    using panlark::VolumeUnits;
    using panlark::WeightUnits;
    struct Case
    {
        const char* amount;
        const char* from;
        const char* to;
        const char* shown;
    };
    const Case volumes[] = {
        {"1", "cup", "teaspoon", "48.09"}, // 23658 / 492, not a rounded 48
        {"", "cup", "cup", "0.00"},        // an empty amount is 0
        {"some", "pint", "liter", "0.00"}, // so is text that is no number
        {"3", "teaspoon", "tablespoon", "1.00"},
        {"1 gallon", "gallon", "quart", "4.00"}, // text after the number is left
        // Read as an ingredient line's amount is: each of these is one and a half cups.
        {"1 1/2", "cup", "milliliter", "354.87"},
        {"1-1/2", "cup", "milliliter", "354.87"},
        {"1 - 1/2", "cup", "milliliter", "354.87"},
        {"1,5", "cup", "milliliter", "354.87"},
        {"1\xC2\xBD", "cup", "milliliter", "354.87"},
        // A range is converted end by end, as typed between them.
        {"1-2", "cup", "milliliter", "236.58-473.16"},
        {"2 to 3", "cup", "milliliter", "473.16 to 709.74"},
        {"1/2 - 1", "cup", "milliliter", "118.29 - 236.58"},
    };
    for (const Case& c : volumes)
        EXPECT_EQ(panlark::ConvertAmount(wxString::FromUTF8(c.amount), Factor(VolumeUnits(), c.from),
                                         Factor(VolumeUnits(), c.to)),
                  c.shown)
            << c.amount << " " << c.from;
    const Case weights[] = {
        {"2 1/2", "pound", "kilogram", "1.13"},
        {"0.5", "kilogram", "gram", "500.00"},
        {"16", "ounce", "pound", "1.00"},
    };
    for (const Case& c : weights)
        EXPECT_EQ(
            panlark::ConvertAmount(c.amount, Factor(WeightUnits(), c.from), Factor(WeightUnits(), c.to)),
            c.shown)
            << c.amount << " " << c.from;

    const wxString f = panlark::TemperatureUnits()[0];
    const wxString c = panlark::TemperatureUnits()[1];
    const struct
    {
        const char* amount;
        wxString from, to;
        const char* shown;
    } temperatures[] = {
        {"212", f, c, "100"},     {"37", c, f, "99"}, // 98.6
        {"20", c, c, "20"},                           // the same unit: the text as typed
        {"20.50", f, f, "20.50"}, {"", f, c, "-18"},  {"-40", c, f, "-40"},
    };
    for (const auto& t : temperatures)
        EXPECT_EQ(panlark::ConvertTemperature(t.amount, t.from, t.to), t.shown) << t.amount << " " << t.from;
}

} // namespace unit_conversion_test
