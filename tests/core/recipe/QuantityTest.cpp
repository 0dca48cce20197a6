#include "core/recipe/Quantity.h"
#include "core/recipe/DecimalText.h"
#include "core/recipe/Utils.h"
#include "support/DecimalCommaLocale.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace quantity_test
{

namespace
{

struct TextToNumber
{
    const char* text;
    double value;
};

// clang-format off
const TextToNumber kReadings[] = {
    {"3", 3.0},
    {"1.25", 1.25},
    {"1/2", 0.5},
    {"1 1/2", 1.5},
    {"2 3/4 cups", 2.75},
    {"1/2 cup", 0.5},
    {"-1 1/2", -1.5},
    {"1  1/2", 1.5},   // the numerator's reading skips the second blank
    {"1/0", 0.0},      // no denominator, no quantity
    {"1 3/", 0.0},
    {"1/2/3", 0.5},    // everything from the second "/" on is ignored
    {"", 0.0},
    {"abc", 0.0},
    {"2 cups", 2.0},
    {"2/4", 0.5},      // not in lowest terms
    {"3/2", 1.5},      // not proper
    {"-1/4", -0.25},
    {" 3/4", 0.75},    // a blank before a fraction is no whole part, and no minus sign
    {"0 1/2", 0.5},    // a zero whole part adds, as any whole part written without "-"
    {"-0 1/2", -0.5},  // the minus sign alone makes the fraction count down
};
// clang-format on

TEST(Quantity, ReadsTheCooksNotationAndDecimals)
{
    for (const TextToNumber& row : kReadings)
        EXPECT_DOUBLE_EQ(ParseQuantity(row.text), row.value) << '"' << row.text << '"';
}

struct NumberToText
{
    double value;
    const char* at32;
    const char* at16;
    const char* at12;
    const char* at10;
};

const NumberToText kWritings[] = {
    {0.5, "1/2", "1/2", "1/2", "1/2"},
    {1.5, "1 1/2", "1 1/2", "1 1/2", "1 1/2"},
    {2.75, "2 3/4", "2 3/4", "2 3/4", "2 3/4"},
    {1.0 / 3.0, "1/3", "1/3", "1/3", "1/3"},
    {0.66, "2/3", "2/3", "2/3", "2/3"},
    {0.7, "7/10", "7/10", "7/10", "7/10"},
    {0.35, "7/20", "1/3", "1/3", "1/3"},
    {0.0625, "1/16", "1/16", "1/12", "1/10"},
    {1.0 / 64.0, "1/32", "0", "0", "0"}, // exactly half of 1/32 still gives 1/32
    {0.04, "1/25", "1/16", "0", "0"},
    {0.01, "0", "0", "0", "0"},
    {0.95, "19/20", "1", "1", "1"},
    {0.99, "1", "1", "1", "1"},
    {2.0, "2", "2", "2", "2"},
    {0.0, "0", "0", "0", "0"},
    {1e-15, "0", "0", "0", "0"},
    {3.14159, "3 1/7", "3 1/7", "3 1/7", "3 1/7"},
    {12.5, "12 1/2", "12 1/2", "12 1/2", "12 1/2"},
    {4.0 / 9.0, "4/9", "4/9", "4/9", "4/9"}, // any denominator up to the largest can appear
    // Negative values keep their sign and round as their magnitude does.
    {-1.5, "-1 1/2", "-1 1/2", "-1 1/2", "-1 1/2"},
    {-0.25, "-1/4", "-1/4", "-1/4", "-1/4"},
    {-2.0, "-2", "-2", "-2", "-2"},
    {-0.99, "-1", "-1", "-1", "-1"},
    {-0.01, "0", "0", "0", "0"},
};

TEST(Quantity, WritesFractionsUpToEachLargestDenominator)
{
    for (const NumberToText& row : kWritings)
    {
        EXPECT_EQ(FormatFraction(row.value, 32), row.at32) << row.value;
        EXPECT_EQ(FormatFraction(row.value, 16), row.at16) << row.value;
        EXPECT_EQ(FormatFraction(row.value, 12), row.at12) << row.value;
        EXPECT_EQ(FormatFraction(row.value, 10), row.at10) << row.value;
    }
}

// What the program writes, it reads back as the same quantity and writes again unchanged.
TEST(Quantity, WrittenTextReadsBackToTheSameQuantity)
{
    for (const NumberToText& row : kWritings)
    {
        for (const auto& [largest, text] : {std::pair{32, row.at32}, std::pair{16, row.at16},
                                            std::pair{12, row.at12}, std::pair{10, row.at10}})
        {
            const double read = ParseQuantity(text);
            EXPECT_EQ(FormatFraction(read, largest), text) << row.value << " at " << largest;
            EXPECT_TRUE(CUtils::IsQuantityText(text)) << text;
        }
    }
    // Exact values come back exactly.
    for (double value : {0.5, 1.5, 2.75, 2.0, 0.0, 12.5, 0.0625, 1.0 / 32.0, -1.5, -0.25, -2.0})
        EXPECT_EQ(ParseQuantity(FormatFraction(value, 32)), value) << value;
    // And the program's own forms among the readings are written as they were read.
    for (const TextToNumber& row : kReadings)
    {
        wxString text(row.text);
        if (CUtils::IsQuantityText(text) && !text.Contains("."))
        {
            EXPECT_EQ(FormatFraction(row.value, 32), text.Trim(true).Trim(false));
        }
    }
}

TEST(Quantity, SplitsIntoWholeNumeratorAndDenominator)
{
    std::int64_t whole = -9;
    std::int64_t numerator = -9;
    std::int64_t denominator = -9;
    FractionParts(2.75, 32, whole, numerator, denominator);
    EXPECT_EQ((std::array{whole, numerator, denominator}), (std::array<std::int64_t, 3>{2, 3, 4}));
    FractionParts(-1.5, 32, whole, numerator, denominator);
    EXPECT_EQ((std::array{whole, numerator, denominator}), (std::array<std::int64_t, 3>{-1, 1, 2}));
    FractionParts(0.999, 32, whole, numerator, denominator); // a fraction that rounds to one whole
    EXPECT_EQ((std::array{whole, numerator, denominator}), (std::array<std::int64_t, 3>{1, 0, 0}));
    FractionParts(0.01, 32, whole, numerator, denominator); // too small even for 1/32
    EXPECT_EQ(whole, 0);
    EXPECT_EQ(numerator, 0);
}

// The nutrition list asks whether a scaled quantity is whole, without a limit on the denominator.
TEST(Quantity, FractionPartsWithinToleranceTellsWholeValues)
{
    struct Case
    {
        double value;
        bool whole;
    };
    for (const Case& row :
         {Case{375.0, true}, Case{250.0 * 1.5, true}, Case{0.3 * 1.5, false}, Case{2.0 + 4e-16, true},
          Case{2.0 + 1e-12, false}, Case{1.0 / 7.0, false}, Case{0.0, true}, Case{-3.0, true}})
    {
        std::int64_t whole = 0;
        std::int64_t numerator = 0;
        std::int64_t denominator = 0;
        FractionPartsWithin(row.value, 1e-14, whole, numerator, denominator);
        EXPECT_EQ(numerator == 0, row.whole) << row.value;
    }
    std::int64_t whole = 0;
    std::int64_t numerator = 0;
    std::int64_t denominator = 0;
    FractionPartsWithin(5.0 + 123.0 / 457.0, 1e-14, whole, numerator, denominator);
    EXPECT_EQ((std::array{whole, numerator, denominator}), (std::array<std::int64_t, 3>{5, 123, 457}));
}

TEST(Quantity, RecognisesTextWrittenTheProgramsWay)
{
    // Blanks around the text aside; and any text with a "." after its first character.
    for (const char* text : {"3", "10", "0", "1/2", "1 1/2", "2 1/3", "1/3", "1/7", "5/8", "3/32", "7/10",
                             " 1/2 ", "-1 1/2", "-1/4", "-2", "1.5", "tsp."})
        EXPECT_TRUE(CUtils::IsQuantityText(text)) << '"' << text << '"';
    // The program would write 1/2, 1 1/2, 1, 1/32, 1, 1, 1/2, 0, 0, 1/2 and 1 1/2.
    for (const char* text : {"2/4", "3/2", "2/2", "1/64", "01", "1 0/2", ".5", "", "abc", "0 1/2", "1  1/2"})
        EXPECT_FALSE(CUtils::IsQuantityText(text)) << '"' << text << '"';
}

TEST(Quantity, ExtremeValuesStayWithinSixtyFourBits)
{
    EXPECT_EQ(FormatFraction(1e300, 32), "9223372036854775807");
    EXPECT_EQ(FormatFraction(-1e300, 32), "-9223372036854775807");
    EXPECT_EQ(FormatFraction(std::nan(""), 32), "0");
    EXPECT_EQ(FormatFraction(std::numeric_limits<double>::infinity(), 32), "9223372036854775807");
    EXPECT_EQ(FormatFraction(1e15 + 0.5, 32), "1000000000000000 1/2");
    EXPECT_EQ(FormatFraction(1.75, 0), "1"); // no denominator allowed: the fraction is dropped
    EXPECT_EQ(ParseQuantity("1/99999999999999999999999"), 1.0 / 9223372036854775807.0);
    EXPECT_EQ(ParseQuantity("1e999"), std::numeric_limits<double>::infinity());

    std::int64_t whole = 0;
    std::int64_t numerator = 0;
    std::int64_t denominator = 0;
    FractionPartsWithin(0.1234567890123, 1e-300, whole, numerator, denominator);
    EXPECT_NEAR(static_cast<double>(numerator) / static_cast<double>(denominator), 0.1234567890123, 1e-15);
}

TEST(Quantity, ReadsDecimalsAndIntegersAsTheCLibraryDoes)
{
    const TextToNumber decimals[] = {
        {"  1.25", 1.25}, {"+2", 2.0},  {"-2.5kg", -2.5}, {"1.", 1.0},    {".5", 0.5},    {"1e3", 1000.0},
        {"5e", 5.0},      {"5e+", 5.0}, {"2E-2x", 0.02},  {"- 2", 0.0},   {"0x1p3", 0.0}, {"nan", 0.0},
        {"inf", 0.0},     {"1,5", 1.0}, {"1e-999", 0.0},  {"\t\n7", 7.0}, {".", 0.0},     {"-.", 0.0},
    };
    for (const TextToNumber& row : decimals)
        EXPECT_EQ(panlark::ReadDecimal(row.text), row.value) << '"' << row.text << '"';
    EXPECT_EQ(panlark::ReadDecimal("-1e999"), -std::numeric_limits<double>::infinity());
    // Exponents beyond 64 bits: infinite or zero, no overflow on the way.
    EXPECT_EQ(panlark::ReadDecimal("21e99999999999999999999"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(panlark::ReadDecimal("0.0021e-99999999999999999999"), 0.0);

    EXPECT_EQ(panlark::ReadInteger(" -42 cups"), -42);
    EXPECT_EQ(panlark::ReadInteger("+7"), 7);
    EXPECT_EQ(panlark::ReadInteger("1.9"), 1);
    EXPECT_EQ(panlark::ReadInteger("x1"), 0);
    EXPECT_EQ(panlark::ReadInteger("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(panlark::ReadInteger("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(panlark::ReadInteger("9223372036854775808"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(panlark::ReadInteger("-99999999999999999999"), std::numeric_limits<std::int64_t>::min());
}

TEST(Quantity, FixedDecimalsRoundExactHalvesAwayFromZero)
{
    struct Case
    {
        double value;
        int decimals;
        const char* text;
    };
    const Case cases[] = {
        {0.5, 0, "1"},
        {1.5, 0, "2"},
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {0.125, 2, "0.13"},
        {0.375, 2, "0.38"},
        {-0.125, 2, "-0.13"},
        {99.5, 0, "100"},
        {0.0078125, 6, "0.007813"}, // an exact half at the seventh decimal
        {2.675, 2, "2.67"},         // the double lies just below the half
        {0.15, 1, "0.1"},
        {9.995, 2, "9.99"},
        {5e-7, 6, "0.000000"},
        {1.0, 6, "1.000000"},
        {236.5882365, 1, "236.6"},
        {1.25, 1, "1.3"},
        {-0.4, 0, "-0"},
        {0.0, 2, "0.00"},
        {1e20, 0, "100000000000000000000"},
        {0.45, 2, "0.45"},
        {375.0, 0, "375"},
    };
    for (const Case& row : cases)
        EXPECT_EQ(panlark::FormatFixed(row.value, row.decimals), row.text)
            << row.value << " " << row.decimals;
    EXPECT_EQ(panlark::FormatFixed(std::numeric_limits<double>::infinity(), 2), "inf");
}

// A user's locale with a decimal comma must change neither what is read nor what is written.
TEST(Quantity, IgnoresTheUsersDecimalComma)
{
    panlark::test::CDecimalCommaLocale comma;
    if (!comma.IsActive())
        GTEST_SKIP() << "no decimal-comma locale could be made here";
    EXPECT_EQ(ParseQuantity("1.25"), 1.25);
    EXPECT_EQ(ParseQuantity("1,25"), 1.0);
    EXPECT_EQ(panlark::FormatFixed(1.25, 3), "1.250");
    EXPECT_EQ(FormatFraction(2.75, 32), "2 3/4");
    EXPECT_TRUE(CUtils::IsQuantityText("1 1/2"));
    EXPECT_FALSE(CUtils::IsQuantityText("2/4"));
}

} // namespace

} // namespace quantity_test
