#include "core/recipe/Amount.h"

#include "core/recipe/DecimalText.h"
#include "core/recipe/MeasureNames.h"
#include "core/recipe/Quantity.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cwctype>
#include <string>
#include <string_view>

namespace panlark
{

// Named apart, its text type too (brought into panlark by the using directive below), so that the
// sources built beside this one in a batch keep their own helpers and names.
namespace amount_text
{

// Read in place: an amount is read wherever a line is, thousands of times a second.
using TextView = std::wstring_view;

// How far a cook's amount may be from the amount it stands for.
constexpr double kCookSlack = 0.02;

struct FractionCharacter
{
    wchar_t glyph;
    const wchar_t* text;
    double value;
};

const std::array<FractionCharacter, 18> kFractionCharacters = {{
    {L'\u00BC', L"1/4", 1.0 / 4},
    {L'\u00BD', L"1/2", 1.0 / 2},
    {L'\u00BE', L"3/4", 3.0 / 4},
    {L'\u2150', L"1/7", 1.0 / 7},
    {L'\u2151', L"1/9", 1.0 / 9},
    {L'\u2152', L"1/10", 1.0 / 10},
    {L'\u2153', L"1/3", 1.0 / 3},
    {L'\u2154', L"2/3", 2.0 / 3},
    {L'\u2155', L"1/5", 1.0 / 5},
    {L'\u2156', L"2/5", 2.0 / 5},
    {L'\u2157', L"3/5", 3.0 / 5},
    {L'\u2158', L"4/5", 4.0 / 5},
    {L'\u2159', L"1/6", 1.0 / 6},
    {L'\u215A', L"5/6", 5.0 / 6},
    {L'\u215B', L"1/8", 1.0 / 8},
    {L'\u215C', L"3/8", 3.0 / 8},
    {L'\u215D', L"5/8", 5.0 / 8},
    {L'\u215E', L"7/8", 7.0 / 8},
}};

const FractionCharacter* FindFractionCharacter(wchar_t c)
{
    // Every fraction character stands above the ASCII digits and letters amounts are mostly
    // written in.
    if (c < kFractionCharacters.front().glyph)
        return nullptr;
    for (const FractionCharacter& fraction : kFractionCharacters)
        if (fraction.glyph == c)
            return &fraction;
    return nullptr;
}

bool IsDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

bool IsLetter(wchar_t c)
{
    return std::iswalpha(static_cast<wint_t>(c)) != 0;
}

// Blanks, tabs and the no-break spaces of web pages part the words of an amount alike.
bool IsBlank(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\u00A0' || c == L'\u2009' || c == L'\u202F';
}

std::size_t SkipDigits(const TextView& text, std::size_t at)
{
    while (at < text.size() && IsDigit(text[at]))
        ++at;
    return at;
}

std::size_t SkipBlanks(const TextView& text, std::size_t at)
{
    while (at < text.size() && IsBlank(text[at]))
        ++at;
    return at;
}

double DigitsValue(const TextView& text, std::size_t from, std::size_t to)
{
    double value = 0.0;
    for (std::size_t i = from; i < to; ++i)
        if (IsDigit(text[i]))
            value = value * 10.0 + (text[i] - L'0');
    return value;
}

// One number read at a place: where it ends, its value, the denominator of its fraction and the
// places of its decimals.
struct NumberRead
{
    std::size_t end = 0;
    double value = 0.0;
    std::int64_t denominator = 1;
    std::size_t decimals = 0;
};

// "/digits" at `at`: the fraction's denominator digits, from and to.
bool DenominatorAt(const TextView& text, std::size_t at, std::size_t& from, std::size_t& to)
{
    if (at >= text.size() || (text[at] != L'/' && text[at] != L'\u2044'))
        return false;
    from = at + 1;
    to = SkipDigits(text, from);
    return to > from;
}

// A fraction "n/d" at `at`; none when d is 0.
std::optional<NumberRead> FractionAt(const TextView& text, std::size_t at)
{
    const std::size_t numeratorEnd = SkipDigits(text, at);
    std::size_t from = 0, to = 0;
    if (numeratorEnd == at || !DenominatorAt(text, numeratorEnd, from, to))
        return std::nullopt;
    // "1/0" is no fraction.
    const double denominator = DigitsValue(text, from, to);
    if (denominator == 0.0)
        return std::nullopt;
    NumberRead read;
    read.end = to;
    read.value = DigitsValue(text, at, numeratorEnd) / denominator;
    read.denominator = static_cast<std::int64_t>(std::min(denominator, 1e18));
    return read;
}

// A number at `at`: a whole number, a decimal one ("." or a decimal comma), a fraction, a whole
// number and a fraction (a fraction character right after it or after blanks: "1½", "1 1/2"), a
// fraction character alone.
std::optional<NumberRead> NumberAt(const TextView& text, std::size_t at)
{
    if (const FractionCharacter* fraction = FindFractionCharacter(text[at]))
        return NumberRead{at + 1, fraction->value,
                          static_cast<std::int64_t>(std::lround(1.0 / fraction->value)), 0};
    if (text[at] == L'.')
    {
        const std::size_t end = SkipDigits(text, at + 1);
        if (end == at + 1)
            return std::nullopt;
        return NumberRead{end, DigitsValue(text, at + 1, end) / std::pow(10.0, double(end - at - 1)), 1,
                          end - at - 1};
    }
    if (!IsDigit(text[at]))
        return std::nullopt;
    if (std::optional<NumberRead> fraction = FractionAt(text, at))
        return fraction;

    // The whole part, with its thousands after commas: a comma followed by exactly three digits.
    std::size_t end = SkipDigits(text, at);
    double whole = DigitsValue(text, at, end);
    while (end < text.size() && text[end] == L',' && SkipDigits(text, end + 1) == end + 4)
    {
        whole = whole * 1000.0 + DigitsValue(text, end + 1, end + 4);
        end += 4;
    }
    const bool grouped = end != SkipDigits(text, at);
    NumberRead read{end, whole, 1, 0};
    const bool pointFollows = end < text.size() && (text[end] == L'.' || (text[end] == L',' && !grouped));
    if (pointFollows && end + 1 < text.size() && IsDigit(text[end + 1]))
    {
        const std::size_t decimalsEnd = SkipDigits(text, end + 1);
        read.decimals = decimalsEnd - end - 1;
        read.value += DigitsValue(text, end + 1, decimalsEnd) / std::pow(10.0, double(read.decimals));
        read.end = decimalsEnd;
        return read;
    }
    if (grouped)
        return read;
    // A point that ends the text or a word ("2." ) closes a whole number.
    if (end < text.size() && text[end] == L'.' && (end + 1 == text.size() || IsBlank(text[end + 1])))
    {
        read.end = end + 1;
        return read;
    }
    // A fraction after the whole number.
    if (end < text.size())
    {
        if (const FractionCharacter* fraction = FindFractionCharacter(text[end]))
            return NumberRead{end + 1, whole + fraction->value,
                              static_cast<std::int64_t>(std::lround(1.0 / fraction->value)), 0};
    }
    const std::size_t next = SkipBlanks(text, end);
    if (next > end && next < text.size())
    {
        if (const FractionCharacter* fraction = FindFractionCharacter(text[next]))
            return NumberRead{next + 1, whole + fraction->value,
                              static_cast<std::int64_t>(std::lround(1.0 / fraction->value)), 0};
        if (std::optional<NumberRead> part = FractionAt(text, next))
        {
            part->value += whole;
            return part;
        }
    }
    return read;
}

// Whether what follows a number joins it to a word ("15oz", "3-inch"): then it is a size.
bool JoinedToWord(const TextView& text, std::size_t end)
{
    if (end >= text.size())
        return false;
    if (IsLetter(text[end]))
        return true;
    return text[end] == L'-' && end + 1 < text.size() && IsLetter(text[end + 1]);
}

std::wstring WithoutBlanks(const TextView& text)
{
    std::wstring bare(text);
    bare.erase(std::remove_if(bare.begin(), bare.end(), IsBlank), bare.end());
    return bare;
}

// The hyphen and the dashes word processors write for it (" - " becomes an en dash) join numbers
// alike.
bool IsDash(wchar_t c)
{
    return c == L'-' || c == L'\u2013' || c == L'\u2014';
}

// One dash, blanks beside it or not.
bool IsHyphen(const TextView& between)
{
    return std::count_if(between.begin(), between.end(), IsDash) == 1 &&
           std::all_of(between.begin(), between.end(), [](wchar_t c) { return IsDash(c) || IsBlank(c); });
}

bool IsRangeSeparator(const TextView& between)
{
    if (IsHyphen(between))
        return true;
    const std::wstring bare = WithoutBlanks(between);
    // "to" stands between blanks.
    return bare == L"to" && between.size() >= 4 && IsBlank(between.front()) && IsBlank(between.back());
}

bool IsBlankOrSpace(wchar_t c)
{
    // Printable ASCII is neither.
    if (c > L' ' && c < 0x7F)
        return false;
    return IsBlank(c) || std::iswspace(static_cast<wint_t>(c));
}

TextView Trim(const TextView& text)
{
    std::size_t from = 0;
    std::size_t to = text.size();
    while (from < to && IsBlankOrSpace(text[from]))
        ++from;
    while (to > from && IsBlankOrSpace(text[to - 1]))
        --to;
    return text.substr(from, to - from);
}

bool Within(double written, double value, double slack)
{
    return std::fabs(written - value) <= slack * std::fabs(value) + 1e-12;
}

wxString MagnitudeText(double value, const CNumberStyle& style)
{
    if (style.metric)
    {
        // One decimal, as recipes in metric units are written; two where one says it badly.
        if (Within(RoundAsWritten(value, 1), value, kCookSlack))
            return FormatUpToDecimals(value, 1);
        return FormatUpToDecimals(value, 2);
    }
    // Past 2^50 no fraction is left to find.
    if (value >= 1e15)
        return FormatFraction(value, 16);
    const wxString exact = FormatFraction(value, 16);
    if (Within(ParseQuantity(exact), value, 1e-9))
        return exact;
    for (const int denominator : {1, 2, 3, 4, 8, 16})
    {
        if (denominator == 3 && !style.thirds)
            continue;
        const double parts = std::round(value * denominator);
        if (parts > 0 && Within(parts / denominator, value, kCookSlack))
            return FormatFraction(parts / denominator, 16);
    }
    return FormatUpToDecimals(value, 2);
}

} // namespace amount_text

using namespace amount_text;

CNumberStyle NumberStyleFor(const wxString& measure, bool metric)
{
    bool metricUnit = false;
    const wxString unit = NormaliseMeasure(measure, metricUnit);
    const bool thirds = !(unit == L"oz" || unit == L"fl oz" || unit == L"lb" || unit == L"pt" ||
                          unit == L"q" || unit == L"ga");
    return {metric, thirds};
}

wxString AmountNumberText(double value, const CNumberStyle& style)
{
    if (!std::isfinite(value))
        return FormatFraction(value, 16);
    const wxString text = MagnitudeText(std::fabs(value), style);
    if (ParseQuantity(text) == 0.0)
        return wxString();
    return value < 0 ? "-" + text : text;
}

CAmount CAmount::Read(wxString written)
{
    CAmount amount;
    amount.m_text.swap(written);
    const amount_text::TextView whole(amount.m_text.wx_str(), amount.m_text.length());
    if (const amount_text::TextView trimmed = Trim(whole); trimmed.size() != whole.size())
        amount.m_text = wxString(trimmed.data(), trimmed.size());
    const amount_text::TextView text(amount.m_text.wx_str(), amount.m_text.length());
    if (text.empty())
        return amount;

    int depth = 0;
    for (std::size_t at = 0; at < text.size();)
    {
        const wchar_t c = text[at];
        if (c == L'(' || c == L'[')
            ++depth;
        else if ((c == L')' || c == L']') && depth > 0)
            --depth;
        // A number begins where no word or number goes on.
        const bool begins =
            at == 0 || !(IsLetter(text[at - 1]) || IsDigit(text[at - 1]) || text[at - 1] == L'/' ||
                         text[at - 1] == L'.' || text[at - 1] == L',');
        const std::optional<NumberRead> read = begins ? NumberAt(text, at) : std::nullopt;
        if (!read)
        {
            ++at;
            continue;
        }
        if (depth == 0 && !JoinedToWord(text, read->end))
        {
            // A minus sign opening the text belongs to its first number.
            const bool negative = amount.m_numbers.empty() && at == 1 && text[0] == L'-';
            const std::size_t start = negative ? 0 : at;
            amount.m_numbers.push_back({start, read->end - start, negative ? -read->value : read->value,
                                        read->decimals == 0 ? read->denominator : 0});
            amount.m_largestDenominator = std::max(amount.m_largestDenominator, read->denominator);
            amount.m_mostDecimals = std::max(amount.m_mostDecimals, read->decimals);
        }
        at = read->end;
    }

    auto& numbers = amount.m_numbers;
    // "1-1/2" is an older way of writing one and a half, not a range down to a half: a whole
    // number joined by a hyphen or a dash to a fraction below one, blanks beside it or not
    // ("1 - 1/2", "1 -1/2", "1- 1/2", "1 \u2013 1/2").
    if (numbers.size() == 2 && numbers[0].start == 0 && numbers[1].start + numbers[1].length == text.size() &&
        numbers[0].denominator == 1 && numbers[0].value >= 1.0 && numbers[1].denominator > 1 &&
        numbers[1].value < 1.0 &&
        IsHyphen(text.substr(numbers[0].length, numbers[1].start - numbers[0].length)))
    {
        numbers[0].length = text.size();
        amount.m_hyphenWhole = numbers[0].value;
        numbers[0].value += numbers[1].value;
        numbers.pop_back();
    }
    if (numbers.size() == 1 && numbers[0].start == 0 && numbers[0].length == text.size())
        amount.m_kind = Kind::Number;
    else if (numbers.size() == 2 && numbers[0].start == 0 &&
             numbers[1].start + numbers[1].length == text.size() &&
             IsRangeSeparator(text.substr(numbers[0].length, numbers[1].start - numbers[0].length)))
        amount.m_kind = Kind::Range;
    else
        amount.m_kind = numbers.empty() ? Kind::Words : Kind::WordsWithNumbers;
    return amount;
}

CAmount::CAmount(CAmount&& other) noexcept
{
    *this = std::move(other);
}

CAmount& CAmount::operator=(CAmount&& other) noexcept
{
    if (this == &other)
        return *this;
    m_text.swap(other.m_text);
    other.m_text.clear();
    m_kind = std::exchange(other.m_kind, Kind::None);
    m_numbers = std::move(other.m_numbers);
    m_largestDenominator = other.m_largestDenominator;
    m_mostDecimals = other.m_mostDecimals;
    m_hyphenWhole = other.m_hyphenWhole;
    return *this;
}

CAmount CAmount::OfNumber(double value, const CNumberStyle& style)
{
    CAmount amount;
    amount.m_text = AmountNumberText(value, style);
    if (amount.m_text.empty())
        return amount;
    amount.m_kind = Kind::Number;
    amount.m_numbers.push_back({0, amount.m_text.length(), value});
    return amount;
}

std::optional<double> CAmount::StoredNumber(double number, double slack) const
{
    if (!IsQuantity())
        return std::nullopt;
    if (std::fabs(Value() - number) <= slack)
        return number;
    if (m_hyphenWhole && std::fabs(*m_hyphenWhole - number) <= slack)
        return Value();
    return std::nullopt;
}

std::optional<std::pair<double, double>> CAmount::Ends() const
{
    if (m_kind != Kind::Range)
        return std::nullopt;
    return std::pair{m_numbers[0].value, m_numbers[1].value};
}

CAmount CAmount::Changed(const std::function<double(double)>& change, const CNumberStyle& style) const
{
    return Rewritten([&](double value) { return AmountNumberText(change(value), style); });
}

CAmount CAmount::Rewritten(const std::function<wxString(double)>& write) const
{
    if (m_numbers.empty())
        return *this;
    wxString text;
    std::size_t from = 0;
    for (std::size_t i = 0; i < m_numbers.size(); ++i)
    {
        const CNumberAt& number = m_numbers[i];
        text += m_text.Mid(from, number.start - from);
        const wxString written = write(number.value);
        // Among words or as a range's end, nothing is written "0".
        text += written.empty() && m_kind != Kind::Number ? wxString(L"0") : written;
        from = number.start + number.length;
    }
    text += m_text.Mid(from);
    return Read(text);
}

CAmount CAmount::Scaled(double factor, const CNumberStyle& style) const
{
    if (factor == 1.0)
        return *this;
    return Changed([factor](double value) { return value * factor; }, style);
}

double AmountValue(const wxString& text)
{
    return CAmount::Read(text).Value();
}

std::optional<double> NumberAlone(std::wstring_view text)
{
    // Without a hyphen or a dash neither a minus sign nor a mixed number joined by one can make the
    // number: it is the one number read at the trimmed text's start, to its end.
    if (std::none_of(text.begin(), text.end(), IsDash))
    {
        const amount_text::TextView trimmed = Trim(text);
        if (trimmed.empty())
            return std::nullopt;
        // Most fields hold a whole number alone.
        if (trimmed.size() <= 15 && std::all_of(trimmed.begin(), trimmed.end(), IsDigit))
            return DigitsValue(trimmed, 0, trimmed.size());
        const std::optional<NumberRead> read = NumberAt(trimmed, 0);
        if (!read || read->end != trimmed.size())
            return std::nullopt;
        return read->value;
    }
    const CAmount amount = CAmount::Read(wxString(text.data(), text.size()));
    if (amount.GetKind() != CAmount::Kind::Number)
        return std::nullopt;
    return amount.Value();
}

const wchar_t* FractionCharacterText(wchar_t c)
{
    const FractionCharacter* fraction = FindFractionCharacter(c);
    return fraction ? fraction->text : nullptr;
}

} // namespace panlark
