#include "core/recipe/Quantity.h"

#include "core/recipe/Amount.h"
#include "core/recipe/DecimalText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace
{

// How close a fraction must come to count as exact, and how close to a whole number a value must
// be to have no fraction part.
constexpr double kTolerance = 1e-14;
// 2^63: a larger whole part is written as the largest 64-bit number.
constexpr double kWholeLimit = 9223372036854775808.0;
// The search stops before any of its numbers reaches 2^62, which keeps every step inside 64 bits.
constexpr double kLargestPart = 4611686018427387904.0;
constexpr std::int64_t kNoLimit = 0;

// The continued-fraction search behind FractionParts and FractionPartsWithin, on the value's
// magnitude. Each pass takes the next convergent's numerator and the nearest denominator for it;
// the search stops when the fraction is close enough, when what is left of the continued fraction
// is below the slack, or when the denominator would pass the limit, in which case it falls back to
// the previous convergent (or, on the first pass, to 1/limit or nothing, whichever is nearer).
void SplitMagnitude(double x, double tolerance, std::int64_t limit, std::int64_t& whole,
                    std::int64_t& numerator, std::int64_t& denominator)
{
    if (!(x + tolerance < kWholeLimit))
    {
        whole = std::numeric_limits<std::int64_t>::max();
        numerator = denominator = 0;
        return;
    }
    std::int64_t w = static_cast<std::int64_t>(x + tolerance);
    const double f = std::fabs(x - static_cast<double>(w));
    std::int64_t n = 1;
    std::int64_t d = 0;
    if (f > tolerance)
    {
        double y = f;
        double slack = tolerance;
        std::int64_t previous = 0;
        std::int64_t beforePrevious = 0;
        for (;;)
        {
            y = 1.0 / y;
            if (!(y + slack < kLargestPart))
                break;
            const auto a = static_cast<std::int64_t>(y + slack);
            y -= static_cast<double>(a);
            std::int64_t nextN = n;
            if (previous != 0)
            {
                if (n > (std::numeric_limits<std::int64_t>::max() - beforePrevious) / a)
                    break;
                nextN = n * a + beforePrevious;
            }
            const double nearest = static_cast<double>(nextN) / f + 0.5;
            if (!(nearest < kLargestPart))
                break;
            n = nextN;
            d = static_cast<std::int64_t>(nearest);
            const double error = std::fabs(static_cast<double>(n) / static_cast<double>(d) - f);
            if (limit != kNoLimit && d > limit)
            {
                if (previous == 0)
                {
                    n = 1;
                    d = limit;
                    if (std::fabs(1.0 / static_cast<double>(limit) - f) > f)
                    {
                        n = 0;
                        d = 1;
                    }
                }
                else
                {
                    n = previous;
                    d = static_cast<std::int64_t>(static_cast<double>(previous) / f + 0.5);
                }
                break;
            }
            if (error <= tolerance)
                break;
            if (y < slack)
                break;
            slack = tolerance / error;
            beforePrevious = previous;
            previous = n;
        }
    }
    if (n == d)
    {
        w += 1;
        n = d = 0;
    }
    else if (d == 0)
    {
        n = 0;
    }
    whole = w;
    numerator = n;
    denominator = d;
}

// Negative values are split as their magnitude is, so that -2 stays -2 and -0.99 rounds to -1.
void SplitValue(double value, double tolerance, std::int64_t limit, std::int64_t& whole,
                std::int64_t& numerator, std::int64_t& denominator)
{
    if (std::isnan(value))
    {
        whole = numerator = denominator = 0;
        return;
    }
    SplitMagnitude(std::fabs(value), tolerance, limit, whole, numerator, denominator);
    if (value < 0)
        whole = -whole;
}

std::string IntegerText(std::int64_t value)
{
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace

double ParseQuantity(const wxString& text)
{
    return ParseQuantityUtf8(std::string_view(text.utf8_string()));
}

double ParseQuantityUtf8(std::string_view all)
{
    const size_t slash = all.find('/');
    if (slash == std::string_view::npos)
        return panlark::ReadDecimal(all);

    const std::int64_t denominator = panlark::ReadInteger(all.substr(slash + 1));
    if (denominator == 0)
        return 0.0;
    const std::string_view before = all.substr(0, slash);
    const size_t blank = before.find(' ');
    if (blank == std::string_view::npos)
        return static_cast<double>(panlark::ReadInteger(before)) / static_cast<double>(denominator);

    const std::string_view wholeText = before.substr(0, blank);
    const auto whole = static_cast<double>(panlark::ReadInteger(wholeText));
    const double fraction = static_cast<double>(panlark::ReadInteger(before.substr(blank + 1))) /
                            static_cast<double>(denominator);
    // Only a minus sign on the whole number makes the fraction count down ("-0 1/2" too); "0 1/2"
    // and " 1/2" are a half, not minus a half.
    return std::signbit(panlark::ReadDecimal(wholeText)) ? whole - fraction : whole + fraction;
}

void FractionParts(double value, int largestDenominator, std::int64_t& whole, std::int64_t& numerator,
                   std::int64_t& denominator)
{
    // A limit below 1 leaves no denominator to choose; the first pass then finds nothing nearer.
    const std::int64_t limit = largestDenominator > 0 ? largestDenominator : -1;
    SplitValue(value, kTolerance, limit, whole, numerator, denominator);
}

void FractionPartsWithin(double value, double tolerance, std::int64_t& whole, std::int64_t& numerator,
                         std::int64_t& denominator)
{
    SplitValue(value, tolerance, kNoLimit, whole, numerator, denominator);
}

wxString FormatFraction(double value, int largestDenominator)
{
    std::int64_t whole = 0;
    std::int64_t numerator = 0;
    std::int64_t denominator = 0;
    FractionParts(value, largestDenominator, whole, numerator, denominator);
    std::string text;
    if (numerator != 0 && denominator != 0)
    {
        // A fraction without a whole part carries the sign itself.
        if (whole != 0)
            text = IntegerText(whole) + " ";
        else if (value < 0)
            text = "-";
        text += IntegerText(numerator) + "/" + IntegerText(denominator);
    }
    else
    {
        text = IntegerText(whole);
    }
    // Digits, signs, a blank and a slash: widened as they stand, straight into the text returned
    // (every line read is given one).
    wxString wide;
    wide.reserve(text.size());
    for (const char c : text)
        wide += static_cast<wchar_t>(c);
    return wide;
}

namespace panlark
{

std::optional<double> StoredTextAmount(const wxString& textQty, double number)
{
    // A typed text is stored with its amount to six decimals, one read from an exchange file with
    // four: the number is the amount.
    constexpr double kTypedSlack = 5e-5 + 1e-12;
    // A conversion stores its number rounded to two decimals, and writes beside it a text within
    // 0.005 of it (16ths, or the number), or, as it once did, the value to the nearest tenth (0.05
    // off) or with one decimal: the text is the amount.
    constexpr double kConversionSlack = 0.005 + 1e-9;
    constexpr double kTenthsSlack = 0.05 + 0.005 + 1e-9;
    const CAmount amount = CAmount::Read(textQty);
    if (!amount.IsQuantity() || std::isnan(number))
        return std::nullopt;
    if (const std::optional<double> stored = amount.StoredNumber(number, kTypedSlack))
        return stored;
    const double off = std::fabs(amount.Value() - number);
    // What the text was once read as: its digits up to a comma or a fraction character.
    if (std::fabs(ParseQuantity(amount.Text()) - number) <= 5e-7 + 1e-12)
        return amount.Value();
    if (RoundAsWritten(number, 2) != number)
        return std::nullopt;
    if ((amount.WrittenWithin(16, 2) && off <= kConversionSlack) ||
        (amount.WrittenWithin(10, 1) && off <= kTenthsSlack))
        return amount.Value();
    return std::nullopt;
}

} // namespace panlark
