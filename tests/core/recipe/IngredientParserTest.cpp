/*
 * Checks how ParseText splits recipe text into ingredient lines, each with a quantity as text and
 * as a number, a measure, a name and a note. Expected results stand in tables of Row, and
 * ExpectRows sends each input through Parse on its own and hands the one resulting line to
 * ExpectLine. What counts as a measure depends on the list passed in, so the same words can be
 * expected in different fields under different lists. Later tests cover what a single row can't
 * show: line ends, field lengths, the line limit, untouched fields and a whole pasted recipe.
 */
#include "core/recipe/IngredientCollection.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace ingredient_parser_test
{

namespace
{

using panlark::CFillRows;

// Ids count up from 1 in the order given, so "cup" gets 1 and "cups" 2. The remaining columns stay
// zero or empty.
CFillRows MeasureList(std::initializer_list<const char*> names)
{
    CFillRows rows;
    long id = 0;
    for (const char* name : names)
        rows.push_back({name, ++id, 0, {}});
    return rows;
}

// What is absent here matters as much as what is listed: "1/64 tsp saffron" is expected with "tsp
// saffron" as its name because "tsp" is no measure of this list. Adding a name can move words from
// the name to the measure in the rows that use it.
const CFillRows kMeasures = MeasureList({"cup", "cups", "tbsp", "tablespoons", "oz", "large", "cloves"});

// The list a shipped program has, for recipe text as cooks write it.
const CFillRows kFullMeasures =
    MeasureList({"cup", "cups", "tbsp", "tablespoon", "tablespoons", "tsp", "teaspoon", "teaspoons", "oz",
                 "lb", "g", "ml", "large", "cloves", "can", "pinch"});

// One input and the fields expected from it. Characters outside ASCII are written as UTF-8 bytes,
// and the strings are decoded with FromUTF8 before they are compared.
struct Row
{
    // Also the label of a failure; rows checked against a larger text leave it empty.
    const char* input;
    bool heading;
    // The quantity after it has been put in uniform form, not as typed: a half sign becomes "1/2",
    // and "1-1/2" becomes "1 1/2".
    const char* textQty;
    // A range counts with its first number, so "2-3" gives 2.0. It is 0 where no number was read,
    // as for "Pinch".
    double dblQty;
    // Spelt as in the input, with its case and period ("Tbsp.", "oz."), even though the lookup
    // ignores both. Empty when the word is not in the list, which then opens the name.
    const char* measure;
    const char* name;
    // A comma that opens the note is dropped, while brackets are kept: "sifted" but "(minced)".
    const char* notes;
};

// Uses EXPECT throughout, so one run shows every field that differs instead of stopping at the
// first.
void ExpectLine(const CIngredientLine& line, const Row& row)
{
    SCOPED_TRACE(wxString::FromUTF8(row.input));
    EXPECT_EQ(line.bHeading, row.heading);
    EXPECT_EQ(line.TextQty, wxString::FromUTF8(row.textQty));
    // Allows a few units in the last place, as values such as 7.0 / 3 have no exact binary form.
    EXPECT_DOUBLE_EQ(line.DblQty, row.dblQty);
    EXPECT_EQ(line.Measure, wxString::FromUTF8(row.measure));
    EXPECT_EQ(line.Name, wxString::FromUTF8(row.name));
    EXPECT_EQ(line.PrepNotes, wxString::FromUTF8(row.notes));
}

// Parses into an empty collection, which is why the number of lines added must equal the count.
// The check is an EXPECT because the ASSERT macros return without a value and can't be used in a
// function that returns one.
CIngredientCollection Parse(const char* text, const CFillRows& measures = kMeasures)
{
    CIngredientCollection lines;
    const int added = lines.ParseText(wxString::FromUTF8(text), measures);
    EXPECT_EQ(added, lines.GetCount());
    return lines;
}

// Taking the array by reference lets the compiler deduce N, so a row can be added to a table
// without touching a count.
template <std::size_t N>
void ExpectRows(const Row (&rows)[N], const CFillRows& measures)
{
    for (const Row& row : rows)
    {
        const CIngredientCollection lines = Parse(row.input, measures);
        // Guards the access to lines[0] below. A wrong count leaves the function, so the rows
        // after it are not checked in that run.
        ASSERT_EQ(lines.GetCount(), 1) << row.input;
        ExpectLine(lines[0], row);
    }
}

TEST(IngredientParser, ReadsQuantityMeasureNameAndNote)
{
    // clang-format off
    const Row rows[] = {
        {"1 1/2 cups flour, sifted", false, "1 1/2", 1.5, "cups", "flour", "sifted"},
        {"\xC2\xBD cup sugar", false, "1/2", 0.5, "cup", "sugar", ""},
        {"3 large eggs, beaten", false, "3", 3.0, "large", "eggs", "beaten"},
        {"2 cloves garlic (minced)", false, "2", 2.0, "cloves", "garlic", "(minced)"},
        {"12 oz. can tomatoes", false, "12", 12.0, "oz.", "can tomatoes", ""},   // looked up without "."
        {"1.5 cups rice", false, "1.5", 1.5, "cups", "rice", ""},
        {"3 tablespoons oil", false, "3", 3.0, "tablespoons", "oil", ""},      // in the measure list
        {"2 eggs", false, "2", 2.0, "", "eggs", ""},                            // trimmed
        {"Salt and pepper to taste", false, "", 0.0, "", "Salt", "and pepper to taste"}, // trimmed
        // Mended: the note after the comma is kept and the first word opens the name.
        {"Fresh parsley, chopped", false, "", 0.0, "", "Fresh parsley", "chopped"},
        // Mended: the comma ends the first word, so it is neither in the name nor lost.
        {"Salt, to taste", false, "", 0.0, "", "Salt", "to taste"},
        // Mended: a fraction as written is a quantity, not 2 and a measure "/4cup".
        {"2/4 cup water", false, "2/4", 0.5, "cup", "water", ""},
        {"~~ For the sauce ~~", true, "", 0.0, "", "For the sauce", ""},
        // Mended: a heading keeps the words of its line as written; it keeps the quantity read.
        {"1 cup ~~Sauce~~, note", true, "", 1.0, "", "1 cup Sauce, note", ""},
    };
    // clang-format on
    ExpectRows(rows, kMeasures);
}

// The first word after the quantity is a measure only if the list has it; otherwise it stays at
// the front of the name and nothing is lost.
TEST(IngredientParser, UnknownFirstWordJoinsTheName)
{
    // Differs from kMeasures only by leaving out "tablespoons". "Tbsp." is still found through
    // "tbsp", since case and the period don't count.
    const CFillRows withoutTablespoons = MeasureList({"cup", "cups", "tbsp", "oz", "large", "cloves"});
    const Row rows[] = {
        {"3 tablespoons oil", false, "3", 3.0, "", "tablespoons oil", ""},
        {"3 Tbsp. oil", false, "3", 3.0, "Tbsp.", "oil", ""},
        {"2 eggs, beaten", false, "2", 2.0, "", "eggs", "beaten"},
        {"1 very-long-unknown-first-word here", false, "1", 1.0, "", "very-long-unknown-first-word here", ""},
    };
    ExpectRows(rows, withoutTablespoons);
}

// A whole number joined to a fraction below one is a sum, so "1-1/2" is 1.5, while "1/2-1" and
// "2-3" are ranges that count with their first number. In "2 3-inch cinnamon sticks" the 3 belongs
// to a word, so the quantity stays 2. One literal is split after its dash because a hex escape
// takes in every hex digit that follows, and the 1 of "1/2" would become part of it.
TEST(IngredientParser, QuantitiesAsCooksWriteThem)
{
    // clang-format off
    const Row rows[] = {
        {"1/64 tsp saffron", false, "1/64", 1.0 / 64, "", "tsp saffron", ""},   // mended: not 1/6
        {"3/2 cup milk", false, "3/2", 1.5, "cup", "milk", ""},
        {"01 cup milk", false, "01", 1.0, "cup", "milk", ""},
        {".5 cup milk", false, ".5", 0.5, "cup", "milk", ""},
        {"1/0 cup milk", false, "1", 1.0, "", "/0cup milk", ""},   // no denominator: the rest is a word
        {"2 3-inch cinnamon sticks", false, "2", 2.0, "", "3-inch cinnamon sticks", ""},
        {"1\xC2\xBD cups flour", false, "1 1/2", 1.5, "cups", "flour", ""},
        {"2\xE2\x85\x93 cups water", false, "2 1/3", 7.0 / 3, "cups", "water", ""},
        {"\xE2\x85\x9B oz saffron", false, "1/8", 0.125, "oz", "saffron", ""},
        {"1 \xC2\xBE cups stock", false, "1 3/4", 1.75, "cups", "stock", ""},
        {"1-1/2 cups flour", false, "1 1/2", 1.5, "cups", "flour", ""},
        {"2-3 cups flour", false, "2-3", 2.0, "cups", "flour", ""},
        {"2 \xE2\x80\x93 3 cups flour", false, "2 - 3", 2.0, "cups", "flour", ""},
        {"1/2-1 cup flour", false, "1/2-1", 0.5, "cup", "flour", ""},
        // A dash joins a whole number to a fraction below one as a hyphen does; a range does not
        // run down.
        {"1 \xE2\x80\x93 1/2 cups flour", false, "1 1/2", 1.5, "cups", "flour", ""},
        {"1\xE2\x80\x93" "1/2 cups flour", false, "1 1/2", 1.5, "cups", "flour", ""},
        {"1 \xE2\x80\x94 1/2 cups flour", false, "1 1/2", 1.5, "cups", "flour", ""},
        {"1/2 \xE2\x80\x93 1 cup flour", false, "1/2 - 1", 0.5, "cup", "flour", ""},
        {"1 \xE2\x80\x93 2 cups flour", false, "1 - 2", 1.0, "cups", "flour", ""},
        {"2 to 3 cloves garlic", false, "2 to 3", 2.0, "cloves", "garlic", ""},
        {"2-inch piece ginger", false, "2", 2.0, "", "-inch piece ginger", ""},
        {"1 1/2", false, "1 1/2", 1.5, "", "", ""},   // a quantity alone is a line
    };
    // clang-format on
    ExpectRows(rows, kMeasures);
}

// A number in brackets right after the amount is its size, kept with it as an amount keeps it; a
// bracket without a number, or one after the measure, is a remark for the note.
TEST(IngredientParser, ASizeInBracketsStaysWithTheAmount)
{
    // clang-format off
    const Row rows[] = {
        {"1 (15 oz) can tomatoes", false, "1 (15 oz)", 1.0, "can", "tomatoes", ""},
        // "cans" and "package" are no measures of this list.
        {"2 (14.5-ounce) cans tomatoes, drained", false, "2 (14.5-ounce)", 2.0, "", "cans tomatoes", "drained"},
        {"1(8 oz) package cream cheese", false, "1 (8 oz)", 1.0, "", "package cream cheese", ""},
        {"about 1 (15 oz) can beans", false, "about 1 (15 oz)", 1.0, "can", "beans", ""},
        {"a pinch (1/16 tsp) salt", false, "a pinch (1/16 tsp)", 0.0, "", "salt", ""},
        {"1 (15 oz) can (drained) beans", false, "1 (15 oz)", 1.0, "can", "beans", "(drained)"},
        {"1 (optional) bay leaf", false, "1", 1.0, "", "bay leaf", "(optional)"},
        {"3/4 cup (1 1/2 sticks) butter", false, "3/4", 0.75, "cup", "butter", "(1 1/2 sticks)"},
    };
    // clang-format on
    ExpectRows(rows, kFullMeasures);
}

// The blank entry must give no line, so four entries make three parsed lines whichever line end is
// used.
TEST(IngredientParser, EveryLineEndEndsALine)
{
    const char* const lines[] = {"1 cup sugar", "", "~~Topping~~", "2 tbsp butter, melted"};
    for (const char* end : {"\n", "\r\n", "\r", "\v"})
    {
        std::string text;
        for (const char* line : lines)
            text += std::string(line) + end;
        const auto parsed = Parse(text.c_str());
        // Cast to int so that a control character is printed as its code, 10 for "\n".
        ASSERT_EQ(parsed.GetCount(), 3) << "line end " << int(end[0]);
        ExpectLine(parsed[0], {"", false, "1", 1.0, "cup", "sugar", ""});
        ExpectLine(parsed[1], {"", true, "", 0.0, "", "Topping", ""});
        ExpectLine(parsed[2], {"", false, "2", 2.0, "tbsp", "butter", "melted"});
    }
    // Mixed line ends in a row, "\r\n\r\n" and "\n\r", add no empty lines between the three
    // ingredients.
    EXPECT_EQ(Parse("1 cup milk\r\n\r\n2 large eggs\n\r3 oz cheese").GetCount(), 3);
    EXPECT_EQ(Parse("   \t ").GetCount(), 0);
    EXPECT_EQ(Parse("").GetCount(), 0);
}

// Overlong parts are cut, not rejected. The 70 letters are longer than either the name or the note
// can hold, so the length that remains shows the limit.
TEST(IngredientParser, PartsAreCutToTheirFields)
{
    const std::string longName(70, 'n');
    const std::string longNote(70, 'x');
    CIngredientCollection lines = Parse(("1 cup " + longName).c_str());
    ASSERT_EQ(lines.GetCount(), 1);
    EXPECT_EQ(lines[0].Name, wxString(std::string(49, 'n'))); // the blank that opens the name counts
    lines = Parse(("1 cup flour, " + longNote).c_str());
    EXPECT_EQ(lines[0].PrepNotes, wxString(std::string(63, 'x')));
    // The bracket is never closed, so the note runs to the end of the line. The bracket is kept
    // along with 63 letters, 64 characters in all.
    lines = Parse(("1 cup flour (" + longNote).c_str());
    EXPECT_EQ(lines[0].PrepNotes, wxString("(" + std::string(63, 'x')));
    // Of the 20 digits 16 are kept. The other four are dropped and don't turn into the measure,
    // which is still "cups".
    lines = Parse("12345678901234567890 cups");
    EXPECT_EQ(lines[0].TextQty, "1234567890123456");
    EXPECT_EQ(lines[0].Measure, "cups");
}

// The limit applies to the whole collection, not to one call. The heading takes one of the 400
// places, so 399 of the 450 lines fit; these numbers must change together with kMaxLines.
TEST(IngredientParser, AppendsUpToTheLineLimit)
{
    wxString text;
    for (int i = 0; i < 450; ++i)
        text << i + 1 << " cup water\n";
    CIngredientCollection lines;
    EXPECT_EQ(lines.ParseText("~~Soup~~\n", kMeasures), 1);
    EXPECT_EQ(lines.ParseText(text, kMeasures), 399);
    ASSERT_EQ(lines.GetCount(), CIngredientCollection::kMaxLines);
    EXPECT_TRUE(lines[0].bHeading);
    // With the heading at index 0, the line at index i is the one that reads "i cup water".
    EXPECT_EQ(lines[399].TextQty, "399");
    // A full collection takes nothing more: the call returns 0 and the count stays as it was.
    EXPECT_EQ(lines.ParseText("1 cup more water", kMeasures), 0);
    EXPECT_EQ(lines.GetCount(), CIngredientCollection::kMaxLines);
}

// Fields that the text says nothing about must keep their initial values after parsing. For
// NutrientID that is -1, not 0.
TEST(IngredientParser, SetsOnlyWhatItReads)
{
    const CIngredientCollection lines = Parse("1 cup flour, sifted");
    ASSERT_EQ(lines.GetCount(), 1);
    EXPECT_EQ(lines[0].IngredientLinesID, 0);
    EXPECT_EQ(lines[0].NutrientID, -1);
    EXPECT_EQ(lines[0].BaseRecipeGramWeight, 0.0);
    EXPECT_EQ(lines[0].LineOrder, 0);
    EXPECT_FALSE(lines[0].bMetric);
    EXPECT_TRUE(lines[0].ScaledQtyText.empty());
}

// Combines in one text what the tables test singly, and adds a heading marked by a closing colon,
// a leading bullet and a no-break space after a quantity. "Pinch of salt" gives the quantity text
// "Pinch" with value 0 and loses its "of", although "pinch" is in the measure list. Where a line
// has both a bracket and a comma, the note joins them: "(1 1/2 sticks), softened".
TEST(IngredientParser, RecipeTextAsPasted)
{
    // The literal is broken after the no-break space because the "c" of "cup" is a hex digit and
    // would be read as part of the escape.
    const char* text = "For the cake:\n"
                       "2\xC2\xBC cups all-purpose flour, sifted\n"
                       "1\xC2\xBD teaspoons baking powder\n"
                       "\xC2\xBD tsp. salt\n"
                       "\xC2\xBE cup (1\xC2\xBD sticks) unsalted butter, softened\n"
                       "1\xC2\xA0"
                       "cup granulated sugar\n"
                       "3 large eggs, at room temperature\n"
                       "1-1/2 teaspoons pure vanilla extract\n"
                       "2-3 tablespoons milk\n"
                       "1 (14 oz) can sweetened condensed milk\n"
                       "\xE2\x80\xA2 1 lb. boneless chicken thighs, cut into 1-inch pieces\n"
                       "2 to 3 cloves garlic, minced\n"
                       "~~For the glaze~~\n"
                       "\xE2\x85\x93 cup fresh lemon juice (from 2 lemons)\n"
                       "Pinch of salt\n"
                       "Salt and freshly ground black pepper, to taste\n";
    // clang-format off
    const Row expected[] = {
        {"", true, "", 0.0, "", "For the cake", ""},
        {"", false, "2 1/4", 2.25, "cups", "all-purpose flour", "sifted"},
        {"", false, "1 1/2", 1.5, "teaspoons", "baking powder", ""},
        {"", false, "1/2", 0.5, "tsp.", "salt", ""},
        {"", false, "3/4", 0.75, "cup", "unsalted butter", "(1 1/2 sticks), softened"},
        {"", false, "1", 1.0, "cup", "granulated sugar", ""},
        {"", false, "3", 3.0, "large", "eggs", "at room temperature"},
        {"", false, "1 1/2", 1.5, "teaspoons", "pure vanilla extract", ""},
        {"", false, "2-3", 2.0, "tablespoons", "milk", ""},
        {"", false, "1 (14 oz)", 1.0, "can", "sweetened condensed milk", ""},
        {"", false, "1", 1.0, "lb.", "boneless chicken thighs", "cut into 1-inch pieces"},
        {"", false, "2 to 3", 2.0, "cloves", "garlic", "minced"},
        {"", true, "", 0.0, "", "For the glaze", ""},
        {"", false, "1/3", 1.0 / 3, "cup", "fresh lemon juice", "(from 2 lemons)"},
        {"", false, "Pinch", 0.0, "", "salt", ""},
        {"", false, "", 0.0, "", "Salt and freshly ground black pepper", "to taste"},
    };
    // clang-format on
    const CIngredientCollection lines = Parse(text, kFullMeasures);
    // Must stop the test on a mismatch, since the loop indexes expected by the number of parsed
    // lines.
    ASSERT_EQ(lines.GetCount(), static_cast<int>(std::size(expected)));
    for (int i = 0; i < lines.GetCount(); ++i)
    {
        // The rows have no input text here, so the index is what identifies a failing line.
        SCOPED_TRACE(i);
        ExpectLine(lines[i], expected[i]);
    }
}

} // namespace

} // namespace ingredient_parser_test
