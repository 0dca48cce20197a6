/*
 * Checks the conversion of measures in both directions: NormaliseMeasure turns a written form into
 * a short unit name and reports whether it is metric, and LongMeasureName writes a short form out
 * in singular or plural. The tables kUnits and kLongNames hold the expected pairs. The last test
 * uses both tables to show that a long name leads back to the unit of its short form.
 */
#include "core/recipe/MeasureNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace measure_names_test
{

namespace
{

// One unit with the spellings that must lead to it.
struct Unit
{
    // Compared exactly, so the case and the inner blank of "fl oz" count.
    const char* canonical;
    bool metric;
    // Written in lower case; the test derives the other cases from it. A form whose meaning
    // depends on case can't stand here: a lone "t" would also be tried as "T", which is a
    // different unit. Those have a test of their own.
    std::vector<const char*> writtenForms;
};

// A spelling may appear under one unit only, or the two entries would demand different results for
// it.
const std::vector<Unit> kUnits = {
    {"c", false, {"c", "cu", "cup", "cups", "cp"}},
    {"pt", false, {"pt", "pts", "pint", "pints"}},
    {"tb",
     false,
     {"tb", "tbsp", "tbsps", "tablespoon", "tablespoons", "tblsp", "tblspns", "tblspn", "tbsp.", "tbs",
      "tbl"}},
    {"ts", false, {"ts", "tsp", "tsps", "teas", "teaspoon", "teaspoons", "tspn", "tspns"}},
    {"q", false, {"qt", "qts", "quart", "quarts", "qt.", "q"}},
    {"ga", false, {"gal", "ga", "gl", "gallon", "gallons"}},
    {"lb", false, {"lb", "lb.", "lbs.", "pound", "pounds", "pds", "lbs"}},
    {"oz", false, {"oz", "ounce", "ounces", "oz.", "ozs"}},
    // A fluid ounce measures a volume.
    {"fl oz",
     false,
     {"fl oz", "fl. oz", "fl oz.", "fl. oz.", "fluid ounce", "fluid ounces", "fluid oz", "fluid ozs", "fl",
      "fl ozs", "fl ounce"}},
    {"l", true, {"l", "li", "liter", "litre", "liters", "litres", "lit.", "lit"}},
    {"ml",
     true,
     {"ml", "mil", "mililiters", "milliliters", "milliliter", "mils", "mls", "mililitres", "mililitre",
      "millilitre", "millilitres"}},
    {"g", true, {"g", "gr", "gm", "gms", "gram", "grams"}},
    {"kg", true, {"k", "kg", "kilogram", "kilograms", "kgms", "kgs"}},
};

TEST(MeasureNames, EveryWrittenFormGivesItsUnitInAnyCase)
{
    for (const Unit& unit : kUnits)
    {
        for (const char* form : unit.writtenForms)
        {
            const wxString lower(form);
            // Tries each form in lower case, in upper case, and capitalised between a blank and a
            // tab: "cup", "CUP" and " Cup\t".
            for (const wxString& written : {lower, lower.Upper(), " " + lower.Capitalize() + "\t"})
            {
                // Starts as the opposite of the expected value, so a call that leaves the flag
                // unset fails.
                bool metric = !unit.metric;
                EXPECT_EQ(NormaliseMeasure(written, metric), unit.canonical) << written;
                EXPECT_EQ(metric, unit.metric) << written;
                EXPECT_EQ(IsMetricMeasure(written), unit.metric) << written;
            }
        }
    }
}

// Case decides only when the letter stands alone. Longer forms ignore it: "Tsp" is a teaspoon
// despite its capital, and "TABLESPOON" and "tablespoons" are the same unit.
TEST(MeasureNames, CapitalTIsTablespoonAndSmallTTeaspoon)
{
    struct Case
    {
        const char* measure;
        const char* canonical;
    };
    const Case cases[] = {
        {"T", "tb"},           {"t", "ts"},          {" T ", "tb"}, {"TBSP", "tb"},      {"Tbsp.", "tb"},
        {"tablespoons", "tb"}, {"TABLESPOON", "tb"}, {"Tsp", "ts"}, {"teaspoons", "ts"}, {"TEASPOON", "ts"},
    };
    for (const Case& row : cases)
    {
        // No row here is metric, so starting with true shows that the call clears the flag.
        bool metric = true;
        EXPECT_EQ(NormaliseMeasure(row.measure, metric), row.canonical) << row.measure;
        EXPECT_FALSE(metric) << row.measure;
    }
}

// Periods and extra blanks make no other unit, and the case of a lone T or t still tells them apart.
TEST(MeasureNames, PeriodsAndBlanksMakeNoOtherUnit)
{
    struct Case
    {
        const char* measure;
        const char* canonical;
        bool metric;
    };
    const Case cases[] = {{"c.", "c", false},    {"Tsp.", "ts", false},      {"T.", "tb", false},
                          {"t.", "ts", false},   {"fl.oz.", "fl oz", false}, {"fl  oz", "fl oz", false},
                          {"Cups.", "c", false}, {"ml.", "ml", true},        {"kg.", "kg", true}};
    for (const Case& row : cases)
    {
        bool metric = !row.metric;
        EXPECT_EQ(NormaliseMeasure(row.measure, metric), row.canonical) << row.measure;
        EXPECT_EQ(metric, row.metric) << row.measure;
    }
}

// An unknown measure is no error: it comes back without outer blanks and in lower case, and counts
// as not metric. Its inner blank and its period stay, as in "large can" and "pn.".
TEST(MeasureNames, UnknownMeasuresComeBackTrimmedInLowerCase)
{
    struct Case
    {
        const char* measure;
        const char* result;
    };
    const Case cases[] = {
        {"cc", "cc"}, {"pinch", "pinch"}, {"", ""}, {"  Large Can ", "large can"}, {"pn.", "pn."}};
    for (const Case& row : cases)
    {
        bool metric = true;
        EXPECT_EQ(NormaliseMeasure(row.measure, metric), row.result) << row.measure;
        EXPECT_FALSE(metric) << row.measure;
    }
}

// Short forms that share a long name. Unlike the forms in Unit they are tried only in the case
// given, since "T" and "t" belong to different entries.
struct LongName
{
    std::vector<const char*> shortForms;
    const char* singular;
    // Equal to the singular for words that describe rather than count, such as "large" or "whole".
    const char* plural;
};

const std::vector<LongName> kLongNames = {
    {{"c", "C", "cu", "cp"}, "cup", "cups"},
    {{"t", "tsp", "ts", "TSP"}, "teaspoon", "teaspoons"},
    {{"T", "tb", "tbsp", "Tbsp"}, "tablespoon", "tablespoons"},
    {{"lg"}, "large", "large"},
    {{"sm"}, "small", "small"},
    {{"oz"}, "ounce", "ounces"},
    {{"md", "me"}, "medium", "medium"},
    {{"ca", "cn"}, "can", "cans"},
    {{"cl"}, "clove", "cloves"},
    {{"fl"}, "fluid oz", "fluid ozs"},
    {{"lb"}, "pound", "pounds"},
    {{"ds"}, "dash", "dashes"},
    {{"bn"}, "bunch", "bunches"},
    {{"pn"}, "pinch", "pinches"},
    {{"g", "gm"}, "gram", "grams"},
    {{"l"}, "liter", "liters"},
    {{"ml", "ML"}, "milliliter", "milliliters"}, // spelt with two l's
    {{"kg"}, "kilogram", "kilograms"},
    {{"pt"}, "pint", "pints"},
    {{"qt"}, "quart", "quarts"},
    {{"ga", "gl"}, "gallon", "gallons"},
    {{"wh", "x"}, "whole", "whole"},
};

// The plural starts just above 1, so 1.5 gives "cups", while 1, 0.5, 0 and negative quantities
// give "cup". Blanks around the short form don't hinder the lookup.
TEST(MeasureNames, ShortMeasuresAreWrittenOutSingularUpToOne)
{
    for (const LongName& name : kLongNames)
    {
        for (const char* form : name.shortForms)
        {
            EXPECT_EQ(LongMeasureName(form, 2), name.plural) << form;
            EXPECT_EQ(LongMeasureName(wxString(" ") + form + " ", 1.5), name.plural) << form;
            for (double quantity : {1.0, 0.5, 0.0, -3.0})
                EXPECT_EQ(LongMeasureName(form, quantity), name.singular) << form << " " << quantity;
        }
    }
    EXPECT_EQ(LongMeasureName("T", 3), "tablespoons");
    EXPECT_EQ(LongMeasureName("t", 0.25), "teaspoon");
}

// Without a match the argument is returned untouched, so " tablespoons " keeps its blanks and "Q"
// its capital, unlike the result of NormaliseMeasure for an unknown measure.
TEST(MeasureNames, MeasuresWithoutALongNameComeBackAsPassed)
{
    for (const char* measure : {"cup", " tablespoons ", "pinch", "", "Q", "x2"})
        EXPECT_EQ(LongMeasureName(measure, 2), measure) << measure;
}

// A long name means the same unit as the short form it was written from.
TEST(MeasureNames, LongNamesReadBackAsTheirUnit)
{
    // The canonical names from kUnits, used to tell real units from words such as "large" that
    // only have a long name.
    std::vector<wxString> units;
    for (const Unit& unit : kUnits)
        units.push_back(unit.canonical);
    for (const LongName& name : kLongNames)
    {
        for (const char* form : name.shortForms)
        {
            bool metric = false;
            const wxString unit = NormaliseMeasure(form, metric);
            if (std::find(units.begin(), units.end(), unit) == units.end())
                continue; // lg, cl, pn ... are no unit the program converts
            // One quantity for the singular and one for the plural, as both must read back. For
            // example "T" gives "tb", is written out as "tablespoon" and "tablespoons", and each
            // of these gives "tb" again.
            for (double quantity : {1.0, 2.0})
            {
                // Inverted from the short form's flag, so the comparison holds only if the second
                // call sets it.
                bool longMetric = !metric;
                EXPECT_EQ(NormaliseMeasure(LongMeasureName(form, quantity), longMetric), unit) << form;
                EXPECT_EQ(longMetric, metric) << form;
            }
        }
    }
}

} // namespace

} // namespace measure_names_test
