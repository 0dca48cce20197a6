#include "core/recipe/DecimalText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace panlark
{

namespace
{

// The white space of the "C" locale's isspace, which atof and atoll skip.
bool IsCSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

size_t SkipSpace(std::string_view text, size_t i)
{
    while (i < text.size() && IsCSpace(text[i]))
        ++i;
    return i;
}

size_t SkipDigits(std::string_view text, size_t i)
{
    while (i < text.size() && IsDigit(text[i]))
        ++i;
    return i;
}

// Whether a number that from_chars found out of range is too large (rather than too small): its
// decimal magnitude is the position of its first significant digit plus its exponent.
bool IsTooLarge(std::string_view mantissa, std::string_view exponent)
{
    const size_t point = std::min(mantissa.find('.'), mantissa.size());
    const size_t first = mantissa.find_first_of("123456789");
    if (first == std::string_view::npos)
        return false;
    const long long position =
        first < point ? static_cast<long long>(point - first) : -static_cast<long long>(first - point - 1);
    // The exponent may be as large as the text allows: compared without adding what could overflow.
    const std::int64_t power = ReadInteger(exponent);
    if ((position > 0) == (power > 0) && position != 0 && power != 0)
        return position > 0;
    return position + power > 0;
}

// A text of ASCII characters as a wxString, without the general conversion.
wxString AsciiText(const char* text, size_t length)
{
    wchar_t wide[128];
    if (length > sizeof wide / sizeof wide[0])
        return wxString::FromAscii(text, length);
    std::copy(text, text + length, wide);
    return wxString(wide, length);
}

} // namespace

bool BeginsWithNonFinite(std::string_view text)
{
    size_t i = SkipSpace(text, 0);
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::string word(text.substr(i, 3));
    std::transform(word.begin(), word.end(), word.begin(),
                   [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return word == "nan" || word == "inf";
}

double ReadDecimal(std::string_view text)
{
    size_t i = SkipSpace(text, 0);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
    {
        negative = text[i] == '-';
        ++i;
    }
    const size_t start = i;
    i = SkipDigits(text, i);
    size_t digits = i - start;
    if (i < text.size() && text[i] == '.')
    {
        const size_t fraction = i + 1;
        i = SkipDigits(text, fraction);
        digits += i - fraction;
    }
    if (digits == 0)
        return 0.0;
    const std::string_view mantissa = text.substr(start, i - start);
    std::string_view exponent;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E'))
    {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j < text.size() && IsDigit(text[j]))
        {
            exponent = text.substr(i + 1, SkipDigits(text, j) - (i + 1));
            i = SkipDigits(text, j);
        }
    }

    const std::string_view number = text.substr(start, i - start);
    double value = 0.0;
    const auto result =
        std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range)
        value = IsTooLarge(mantissa, exponent) ? HUGE_VAL : 0.0;
    return negative ? -value : value;
}

std::int64_t ReadInteger(std::string_view text)
{
    size_t i = SkipSpace(text, 0);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
    {
        negative = text[i] == '-';
        ++i;
    }
    // Gathered as a negative number, whose range is the larger one.
    constexpr std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
    std::int64_t value = 0;
    bool overflow = false;
    for (; i < text.size() && IsDigit(text[i]); ++i)
    {
        const int digit = text[i] - '0';
        if (value < (lowest + digit) / 10)
            overflow = true;
        else
            value = value * 10 - digit;
    }
    if (overflow)
        return negative ? lowest : std::numeric_limits<std::int64_t>::max();
    if (!negative)
        return value == lowest ? std::numeric_limits<std::int64_t>::max() : -value;
    return value;
}

std::optional<std::int64_t> ReadWholeNumber(std::string_view text)
{
    size_t i = SkipSpace(text, 0);
    const size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    const size_t digits = i;
    i = SkipDigits(text, i);
    if (i == digits)
        return std::nullopt;
    const std::string_view number = text.substr(start, i - start);
    if (i < text.size() && text[i] == '.')
        while (++i < text.size() && text[i] == '0')
            ;
    if (SkipSpace(text, i) != text.size())
        return std::nullopt;
    std::int64_t value = 0;
    // from_chars takes no "+".
    const std::string_view signedDigits = number.front() == '+' ? number.substr(1) : number;
    const char* end = signedDigits.data() + signedDigits.size();
    const auto result = std::from_chars(signedDigits.data(), end, value);
    if (result.ec != std::errc() || result.ptr != end)
        return std::nullopt;
    return value;
}

wxString FormatFixed(double value, int decimals)
{
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    decimals = std::clamp(decimals, 0, 100);

    // Whole numbers, as lists show ratings: std::round also takes halves away from zero, exactly.
    if (decimals == 0 && std::fabs(value) < 1e15)
    {
        const double whole = std::round(value);
        char digits[24];
        char* end = digits;
        if (std::signbit(whole))
            *end++ = '-';
        end = std::to_chars(end, digits + sizeof digits, static_cast<long long>(std::fabs(whole))).ptr;
        return AsciiText(digits, static_cast<size_t>(end - digits));
    }

    // Written exactly with enough further digits that a value just short of a half can never show
    // as one: the nearest double to a half that is not one differs from it well beyond these.
    const int precision = 2 * decimals + 30;
    std::string text(std::numeric_limits<double>::max_exponent10 + precision + 8, '\0');
    const auto result =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, precision);
    text.resize(static_cast<size_t>(result.ptr - text.data()));

    const size_t point = text.find('.');
    const bool roundUp = text[point + 1 + decimals] >= '5';
    text.resize(decimals > 0 ? point + 1 + decimals : point);
    if (roundUp)
    {
        const size_t firstDigit = text[0] == '-' ? 1 : 0;
        size_t i = text.size();
        bool carry = true;
        while (carry && i > firstDigit)
        {
            --i;
            if (text[i] == '.')
                continue;
            carry = text[i] == '9';
            text[i] = carry ? '0' : static_cast<char>(text[i] + 1);
        }
        if (carry)
            text.insert(firstDigit, 1, '1');
    }
    return AsciiText(text.data(), text.size());
}

wxString FormatUpToDecimals(double value, int decimals)
{
    // Characters, not texts, are compared: a narrow text would be converted at each comparison.
    wxString text = FormatFixed(value, decimals);
    if (text.find(L'.') == wxString::npos)
        return text;
    while (text.Last() == L'0')
        text.RemoveLast();
    if (text.Last() == L'.')
        text.RemoveLast();
    return text;
}

double RoundAsWritten(double value, int decimals)
{
    // A value whose shortest exact text has no more decimals than asked for comes back unchanged,
    // which spares the long text for the usual quantities and ratings.
    char shortest[64];
    const auto result = std::to_chars(shortest, shortest + sizeof shortest, value, std::chars_format::fixed);
    if (result.ec == std::errc() && std::isfinite(value))
    {
        const std::string_view text(shortest, static_cast<size_t>(result.ptr - shortest));
        const size_t point = text.find('.');
        const size_t shown = point == std::string_view::npos ? 0 : text.size() - point - 1;
        if (shown <= static_cast<size_t>(std::clamp(decimals, 0, 100)))
            return value;
    }
    return ReadDecimal(FormatFixed(value, decimals).utf8_string());
}

} // namespace panlark
