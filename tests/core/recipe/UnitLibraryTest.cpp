/*
 * Checks the unit table, the reader of unit expressions and the conversions built on them. A text
 * such as "Kg*m^2/s^2" is read into a factor and one exponent for each base unit, and a conversion
 * succeeds when both texts read and their exponents agree. Conversions change the caller's number
 * in place and answer 1, or answer 0 and leave it alone, so the tests check the result and the
 * value together.
 */
#include "core/recipe/UnitLibrary.h"

#include <gtest/gtest.h>

#include <cstring>

namespace unit_library_test
{

namespace
{

// One expected conversion: value, measured in from, equals result, measured in to.
struct Conversion
{
    double value;
    const char* from;
    const char* to;
    double result;
};

// Works on its own copy of the value, which ConvertUnits overwrites. A failed conversion is
// reported but does not stop the test, and the unchanged value is returned.
double Converted(double value, const char* from, const char* to)
{
    EXPECT_EQ(ConvertUnits(&value, from, to), 1) << from << " to " << to;
    return value;
}

// The tolerance is relative, one part in 10^9 of the expected result, so that 1e-6 and 5280 are
// checked equally closely. It needs results above zero.
template <std::size_t N>
void ExpectConversions(const Conversion (&cases)[N])
{
    for (const Conversion& row : cases)
        EXPECT_NEAR(Converted(row.value, row.from, row.to), row.result, 1e-9 * row.result)
            << row.from << " to " << row.to;
}

TEST(UnitLibrary, TableIsSortedAndEveryRowReads)
{
    // A row added to the table changes this number and also the index 123 used below as the first
    // one past the end.
    ASSERT_EQ(panlark::UnitCount(), 123);
    int baseUnits = 0;
    for (int i = 0; i < panlark::UnitCount(); ++i)
    {
        const char* symbol = panlark::UnitSymbol(i);
        ASSERT_NE(symbol, nullptr);
        // The order is that of strcmp, by byte value, so capitals come before small letters. The
        // strict comparison also rules out a symbol listed twice.
        if (i > 0)
        {
            EXPECT_LT(std::strcmp(panlark::UnitSymbol(i - 1), symbol), 0) << symbol;
        }
        // The search by halves finds every row, and every definition reads as a unit.
        EXPECT_EQ(FindUnitIndex(symbol), i) << symbol;
        UnitQuantity quantity;
        // LookupUnit returns the position after what it read; reaching the end of the symbol means
        // that the whole of it was taken.
        EXPECT_EQ(LookupUnit(symbol, &quantity), symbol + std::strlen(symbol)) << symbol;
        EXPECT_GT(quantity.factor, 0.0) << symbol;
        EXPECT_NE(panlark::UnitLongName(i), nullptr);
        baseUnits += panlark::IsBaseUnit(i) ? 1 : 0;
    }
    EXPECT_EQ(baseUnits, kBaseUnitCount);
    EXPECT_EQ(panlark::UnitSymbol(123), nullptr);
    EXPECT_EQ(panlark::UnitLongName(-1), nullptr);
    EXPECT_FALSE(panlark::IsBaseUnit(123));
}

// The volumes are the US ones. Rows written as a quotient turn an earlier row round: a cup is
// 236.5882365 ml, so a litre is 1000 / 236.5882365, about 4.227 cups.
TEST(UnitLibrary, KitchenUnitSizes)
{
    // clang-format off
    const Conversion cases[] = {
        {1, "cu", "ml", 236.5882365},
        {1, "pt", "ml", 473.176473},
        {1, "tbsp", "ml", 14.7867647813},
        {1, "tsp", "ml", 4.92892159375},
        {1, "l", "ml", 1000},
        {1, "oz", "g", 28.349523125},
        {1, "lb", "g", 453.59237},
        {1, "kg", "g", 1000},
        {16, "oz", "lb", 1},
        {1, "l", "cu", 1000 / 236.5882365},
        {5, "ml", "tsp", 5 / 4.92892159375},
        {20, "ml", "tbsp", 20 / 14.7867647813},
        {200, "g", "oz", 200 / 28.349523125},
        {1, "kg", "lb", 1000 / 453.59237},
        {1, "qt", "pt", 2},
        {1, "gal", "qt", 4},
        {1, "ozfl", "tbsp", 2},
    };
    // clang-format on
    ExpectConversions(cases);
}

TEST(UnitLibrary, ExpressionsPrefixesAndPowers)
{
    // clang-format off
    const Conversion cases[] = {
        {1, "Kg*m^2/s^2", "J", 1},
        {1, "kcal", "J", 4186.8},
        {1, "m^2", "ha", 0.0001},
        {1, "mm", "m", 0.001},             // milli-metre: no row "mm"
        {1, "min", "s", 60},                // the row "min" before the prefix m
        {1, "h", "min", 60},
        {1, "\xC2\xB5m", "m", 1e-6},        // micro sign as a prefix
        {1, "um", "\xC2\xB5", 1},
        {1, "\xC3\x85", "nm", 0.1},
        {1, "A^2*s^4/Kg*m^2", "F", 1},      // everything after "/" is the denominator
        {1, "s^-1", "Hz", 1},
        {1, "1/s", "Hz", 1},
        {1, "  Kg * m ^ 2 / s ^ 2", "J", 1},
        {2, "cu extra words", "ml", 473.176473}, // text after an expression is ignored
        {32, "\xC2\xB0" "F", "\xC2\xB0" "C", 17.777777777777779}, // a difference, no offset
        {1, "\xC2\xB0", "arcmin", 60},
        {1, "mi", "ft", 5280},
    };
    // clang-format on
    ExpectConversions(cases);
}

TEST(UnitLibrary, FailuresLeaveTheValue)
{
    // The pairs fail for different reasons: units of different kinds (volume and mass, energy and
    // power), unequal exponents ("m^2" and "m"), a plain number against a length, and texts that
    // do not read as a unit at all.
    const char* const pairs[][2] = {
        {"tsp", "g"}, {"foo", "ml"}, {"ml", "foo"}, {"", "ml"}, {"m2", "m"},
        {"m^2", "m"}, {"cal", "W"},  {"xm", "m"},   {"*", "m"}, {"1", "m"},
    };
    for (const auto& pair : pairs)
    {
        double value = 3.5;
        EXPECT_EQ(ConvertUnits(&value, pair[0], pair[1]), 0) << pair[0] << " to " << pair[1];
        EXPECT_EQ(value, 3.5);
    }
    double value = 3.5;
    EXPECT_EQ(ConvertUnits(&value, nullptr, "ml"), 0);
    EXPECT_EQ(ConvertUnits(nullptr, "cu", "ml"), 0);
    EXPECT_EQ(value, 3.5);
}

TEST(UnitLibrary, SameTextIsConvertedUnread)
{
    // "foo" and the empty text both fail against "ml" in the test above; here they succeed because
    // equal texts are accepted before either is read.
    double value = 7.25;
    EXPECT_EQ(ConvertUnits(&value, "foo", "foo"), 1);
    EXPECT_EQ(ConvertUnits(&value, "  ml", "ml"), 1);
    EXPECT_EQ(ConvertUnits(&value, "", ""), 1);
    EXPECT_EQ(value, 7.25);
}

TEST(UnitLibrary, HowMuchOfTheTextIsRead)
{
    struct Case
    {
        const char* text;
        // Number of characters read from the start, leading blanks included; 0 when no unit stands
        // there.
        std::size_t length;
    };
    const Case cases[] = {
        {"m^200", 4},               // the exponent is a signed byte: 20, and the last 0 is left
        {"m^", 1},                  // "^" without digits is not read
        {"m^-", 1},   {"m*foo", 1}, // the product ends before a "*" it cannot continue
        {"m/foo", 1},               // the expression is the numerator alone
        {"m/s/s", 3},               // one "/" at most
        {"kg2", 0},                 // "2" continues the symbol, so neither "kg" nor "g" stands there
        {" cu ", 3},  {"foo", 0},   {"", 0},
    };
    for (const Case& row : cases)
        EXPECT_EQ(UnitExpressionLength(row.text), row.length) << '"' << row.text << '"';

    UnitQuantity quantity;
    ASSERT_NE(ParseUnitExpression("m^200", &quantity), nullptr);
    // Index 4 is the exponent of the metre. A third digit would make 200, beyond the 127 that a
    // signed byte holds.
    EXPECT_EQ(quantity.exponents[4], 20);
}

TEST(UnitLibrary, SymbolsMatchOnlyWhole)
{
    EXPECT_EQ(FindUnitIndex("m2"), -1);
    EXPECT_EQ(FindUnitIndex("mm"), -1);
    // An operator ends a symbol, so "m" is found in "m*s", while the digit in "m2" continues it
    // and nothing matches.
    EXPECT_STREQ(panlark::UnitSymbol(FindUnitIndex("m*s")), "m");
    EXPECT_STREQ(panlark::UnitSymbol(FindUnitIndex("cd")), "cd");
    EXPECT_STREQ(panlark::UnitSymbol(FindUnitIndex("pt")), "pt");
    EXPECT_STREQ(panlark::UnitSymbol(FindUnitIndex("\xC2\xB0"
                                                   "C")),
                 "\xC2\xB0"
                 "C");
    EXPECT_EQ(FindUnitIndex("kg"), -1); // read as kilo-gram, not as a row
}

TEST(UnitLibrary, PowersAndArithmetic)
{
    EXPECT_EQ(IntPower(2.0, 10), 1024.0);
    // A negative exponent gives the reciprocal: 1 / (2 * 2) = 0.25.
    EXPECT_EQ(IntPower(2.0, -2), 0.25);
    EXPECT_EQ(IntPower(5.0, 0), 1.0);
    EXPECT_EQ(IntPower(10.0, 3), 1000.0);

    // Factors are powers of two, so every result is exact. Dividing subtracts exponents: 2 / 4 =
    // 0.5, with 1 for the metre and -1 for the second.
    const UnitQuantity metre = panlark::BaseUnitQuantity(4, 2.0);
    const UnitQuantity second = panlark::BaseUnitQuantity(7, 4.0);
    const UnitQuantity speed = QuantityDivide(metre, second);
    EXPECT_EQ(speed.factor, 0.5);
    EXPECT_EQ(speed.exponents[4], 1);
    EXPECT_EQ(speed.exponents[7], -1);
    // Multiplying adds exponents and a power multiplies them: (2 * 2)^-1 = 0.25, and (1 + 1) * -1
    // = -2.
    const UnitQuantity area = QuantityPower(QuantityMultiply(metre, metre), -1);
    EXPECT_EQ(area.factor, 0.25);
    EXPECT_EQ(area.exponents[4], -2);
    EXPECT_EQ(panlark::ScaleQuantity(area, 4.0).factor, 1.0);
}

} // namespace

} // namespace unit_library_test
