#include "core/recipe/DecimalText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace decimal_text_test
{

// RoundAsWritten takes a short way for values that need no rounding; it must give exactly what
// writing with FormatFixed and reading back gives.
TEST(Quantity, RoundAsWrittenIsTheWrittenValueReadBack)
{
    std::vector<double> values = {0.0,  -0.0, 0.5,   2.5,   -2.5,        0.125, 1.0 / 3.0,  2.0 / 3.0,
                                  0.1,  0.15, 2.675, 9.995, 0.0078125,   5e-7,  1e-12,      123456.789,
                                  1e15, 1e20, -1e20, 4.35,  0.333333333, 1.5,   236.5882365};
    std::mt19937 random(7);
    std::uniform_real_distribution<double> spread(-1000.0, 1000.0);
    for (int i = 0; i < 2000; ++i)
        values.push_back(std::round(spread(random) * 1000.0) / (i % 2 ? 1000.0 : 7.0));
    for (double value : values)
        for (int decimals : {0, 1, 2, 4, 6, 9})
        {
            const double expected = panlark::ReadDecimal(panlark::FormatFixed(value, decimals).utf8_string());
            const double rounded = panlark::RoundAsWritten(value, decimals);
            EXPECT_TRUE(rounded == expected && std::signbit(rounded) == std::signbit(expected))
                << value << " with " << decimals << " decimals: " << rounded << " against " << expected;
        }
}

// Only the zeros of the decimals go, and the point with them; a whole number keeps its own.
TEST(Quantity, FormatUpToDecimalsDropsTheZerosThatEndTheDecimals)
{
    const struct
    {
        double value;
        int decimals;
        const char* text;
    } cases[] = {{2.5, 2, "2.5"},  {2.0, 2, "2"},   {100.0, 2, "100"},       {100.0, 0, "100"},
                 {0.25, 1, "0.3"}, {0.004, 2, "0"}, {1.0 / 3, 6, "0.333333"}};
    for (const auto& c : cases)
        EXPECT_EQ(panlark::FormatUpToDecimals(c.value, c.decimals), c.text)
            << c.value << " with " << c.decimals;
}

} // namespace decimal_text_test
