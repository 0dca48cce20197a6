#include "core/edit/GramWeightMatch.h"

#include <gtest/gtest.h>

namespace gram_weight_match_test
{

using panlark::CCustomMeasure;
using panlark::CGramWeightMatch;
using panlark::CMeasureChoice;
using panlark::CNutrientMeasures;
using panlark::GramWeightText;
using panlark::MatchGramWeight;

namespace
{

TEST(GramWeightMatch, LineUnitAndQuantityInTheFoodsMeasures)
{
    // The ingredient's own measures, where a row has a master entry: a clove of 5.9 g and the
    // nameless weight of one item.
    const std::vector<CCustomMeasure> custom = {{"clove", 5.9}, {"", 50.0}};
    struct Case
    {
        const char* unit;
        const char* quantity;
        const char* desc1;
        double weight1;
        const char* desc2;
        double weight2;
        bool masterEntry;
        const char* chosen; // the entry selected, "" for none
        const char* number; // nullptr: the unit was not recognised
        bool cleared;       // the number box emptied
        const char* grams;
    } cases[] = {
        // The worked example: 1 cup of 244 g and 1 tbsp of 14.75 g.
        {"tbsp", "4", "1 cup", 244.0, "1 tbsp", 14.75, false, "1 tbsp", "4.000", false, "59"},
        // An ounce weighs its grams, as the automatic link weighs it; a fluid ounce is a volume.
        {"oz", "4", "1 cup", 244.0, "1 tbsp", 14.75, false, "1 gram", "113.398", false, "113"},
        // Pounds weigh 453 g each, whatever portions the food has.
        {"lb", "2", "1 oz", 28.35, "1 cup", 100.0, false, "1 gram", "906.000", false, "906"},
        // A unit written as the whole description, and the rows, ignore case and blanks.
        {" 1 Cup ", "2", "1 cup", 240.0, "", 0.0, false, "1 cup", "2.000", false, "480"},
        {"cups", "1 1/2", "1 cup", 240.0, "", 0.0, false, "1 cup", "1.500", false, "360"},
        {"fl. oz", "4", "1 cup", 240.0, "", 0.0, false, "1 cup", "0.500", false, "120"},
        // Only "1 tbsp" and "1 tsp" are short forms of the rows; any other wording of a volume
        // weighs by its unit.
        {"tbsp", "2", "1 tablespoon", 15.0, "", 0.0, false, "1 tablespoon", "2.000", false, "30"},
        {"1 tablespoon", "2", "1 tablespoon", 15.0, "", 0.0, false, "1 tablespoon", "2.000", false, "30"},
        // Three teaspoons are 0.9999 tablespoon; a teaspoon a sixth of a fluid ounce.
        {"tsp", "3", "1 tbsp", 14.75, "", 0.0, false, "1 tbsp", "1.000", false, "15"},
        {"tsp", "1", "1 fl oz", 29.6, "", 0.0, false, "1 fl oz", "0.167", false, "5"},
        // "TSPNS" is a teaspoon of the rows only against fluid ounces and cups, and by its unit
        // against any volume.
        {"tspns", "2", "1 tsp", 5.0, "", 0.0, false, "1 tsp", "2.000", false, "10"},
        {"TSPNS", "48", "1 cup", 240.0, "", 0.0, false, "1 cup", "1.000", false, "240"},
        // A food with only a second portion lists it first, and a match on it selects it.
        {"c", "1", "", 0.0, "1 cup", 200.0, false, "1 cup", "1.000", false, "200"},
        {"cup", "0", "1 cup", 240.0, "", 0.0, false, "1 cup", "0.000", false, "0"},
        // A custom measure of the unit's name is chosen, the quantity its number, at its exact
        // weight; it needs no household portion.
        {"clove", "10", "1 cup", 136.0, "", 0.0, true, "1 clove = 6 grams", "10.000", false, "59"},
        {"Clove", "10", "", 0.0, "1 cup", 136.0, true, "1 clove = 6 grams", "10.000", false, "59"},
        {"", "3", "1 cup", 150.0, "", 0.0, true, "1  = 50 grams", "3.000", false, "150"},
        {"clove", "10", "1 cup", 0.0, "", 0.0, true, "1 clove = 6 grams", "10.000", false, "59"},
        // No master entry, or no measure of the unit's name.
        {"clove", "10", "1 cup", 136.0, "", 0.0, false, "1 cup", nullptr, true, "0"},
        {"pinch", "1", "1 cup", 136.0, "", 0.0, true, "1 cup", nullptr, true, "0"},
        {"clove", "1", "", 0.0, "", 0.0, true, "1 clove = 6 grams", "1.000", false, "6"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString::Format("%s %s against %s / %s", c.quantity, c.unit, c.desc1, c.desc2));
        const CNutrientMeasures portions{c.desc1, c.weight1, c.desc2, c.weight2};
        const CGramWeightMatch match =
            MatchGramWeight(c.unit, c.quantity, portions, c.masterEntry ? &custom : nullptr);
        const bool chosen = match.selection >= 0;
        EXPECT_EQ(chosen ? match.measures[static_cast<size_t>(match.selection)].text : wxString(), c.chosen);
        EXPECT_EQ(match.NumberText(), c.number ? c.number : "");
        EXPECT_EQ(match.number.has_value(), c.number != nullptr);
        EXPECT_EQ(match.clearNumber, c.cleared);
        const std::optional<std::uint32_t> hundredths =
            chosen ? std::optional(match.measures[static_cast<size_t>(match.selection)].hundredths)
                   : std::nullopt;
        EXPECT_EQ(GramWeightText(hundredths, match.NumberText()), c.grams);
    }

    // The list: the portions with their grams in hundredths (cut), "1 gram", then the custom
    // measures rounded in their text and exact in their weight, picked by hand as matched.
    const CGramWeightMatch clove = MatchGramWeight("clove", "1", {"1 cup", 136.0, "1 oz", 28.35}, &custom);
    const std::vector<CMeasureChoice> expected = {{"1 cup", 13600},
                                                  {"1 oz", 2835},
                                                  {"1 gram", 100},
                                                  {"1 clove = 6 grams", 590},
                                                  {"1  = 50 grams", 5000}};
    EXPECT_EQ(clove.measures, expected);
    EXPECT_EQ(GramWeightText(500, "1"), "5");
    EXPECT_EQ(GramWeightText(std::nullopt, "1"), "n/a");
}

// The number of measures the cook types reads as an ingredient line's amount does, for the grams
// shown and for the number the line's quantity gives.
TEST(GramWeightMatch, TheNumberOfMeasuresReadsAsAnAmount)
{
    struct Case
    {
        const char* typed;
        const char* grams; // of measures of 240 g
    };
    for (const Case& c : {Case{"1 1/2", "360"}, Case{"1-1/2", "360"}, Case{"1 - 1/2", "360"},
                          Case{"1,5", "360"}, Case{"\xC2\xBD", "120"}, Case{"2-3", "480"}, Case{"some", "0"}})
    {
        const wxString typed = wxString::FromUTF8(c.typed);
        SCOPED_TRACE(typed);
        EXPECT_EQ(GramWeightText(24000, typed), c.grams);
        const CGramWeightMatch match = MatchGramWeight("cups", typed, {"1 cup", 240.0, "", 0.0}, nullptr);
        ASSERT_GE(match.selection, 0);
        EXPECT_EQ(GramWeightText(match.measures[static_cast<size_t>(match.selection)].hundredths,
                                 match.NumberText()),
                  c.grams);
    }
}

} // namespace

} // namespace gram_weight_match_test
