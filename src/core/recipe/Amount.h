#pragma once

#include <wx/string.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace panlark
{

// How the program writes a number of an amount that it worked out itself: scaled, converted or
// summed.
struct CNumberStyle
{
    bool metric = false; // decimals, not fractions
    bool thirds = true;  // a third is a cook's amount in this measure
};

// The style of a measure: metric as the flag says; thirds for cups, spoons and whatever is counted
// (eggs, pinches, cans), not for ounces, fluid ounces, pounds, pints, quarts and gallons, which no
// cook measures in thirds.
CNumberStyle NumberStyleFor(const wxString& measure, bool metric);

// A number as the program writes it in an amount. Metric: one decimal, none when it comes to a
// whole number, two where one decimal would be more than 2% off ("236.6", "2", "0.25"). Otherwise
// the fraction of at most 16ths that says it exactly ("2/3", "1 7/8"), else the simplest cook's
// amount within 2% of it, tried coarsest first: a whole number, a half, a third (where the style
// allows), a quarter, an eighth, a sixteenth ("1 1/3" for 1.3526, "5 1/4" for 5.2911); else two
// decimals ("0.53"). Empty for 0.
wxString AmountNumberText(double value, const CNumberStyle& style);

// What the cook writes as an amount, read one way wherever it is typed or read from a file:
// - a number: "2", "1/3", "1 1/2", "0.35", ".5", "1½", "½", "1,5"; a fraction character reads as
//   its number, and a comma between digits is a decimal point unless exactly three digits follow
//   it ("1,5" is 1.5, "1,000" is 1000); a whole number joined by a hyphen or a dash to a fraction
//   below one is one number, blanks beside it or not ("1-1/2", "1 - 1/2" and "1 – 1/2" are 1.5,
//   "1/2 - 1" and "1 – 2" are ranges);
// - a range of two numbers: "1 1/2-2", "2 - 3", "2–3", "2 to 3";
// - words holding numbers: "2 or 3", "about 1/2", "1 (15 oz)";
// - words without a number: "a pinch", "to taste".
// A number in brackets, or joined to a word ("15oz", "3-inch"), is a size, not the amount: it is
// not scaled or converted. The text is kept as written; the amount's number is its first number.
class CAmount
{
public:
    enum class Kind
    {
        None,             // nothing written
        Number,           // one number alone
        Range,            // two numbers with "-", a dash or "to" between them
        WordsWithNumbers, // words around the numbers
        Words,            // no number
    };

    CAmount() = default;
    // A text made for the reading is kept without a copy where trimming leaves it whole.
    static CAmount Read(wxString text);
    // A number alone, written in the style (AmountNumberText) but kept whole: its text may round
    // it, its value does not. No amount for a number that is written as nothing (0).
    static CAmount OfNumber(double value, const CNumberStyle& style);

    Kind GetKind() const { return m_kind; }
    // A number or a range: what a sum can add.
    bool IsQuantity() const { return m_kind == Kind::Number || m_kind == Kind::Range; }
    // Words, with numbers or without: kept as the cook wrote them, never summed.
    bool IsWords() const { return m_kind == Kind::WordsWithNumbers || m_kind == Kind::Words; }
    // A range or words: no number alone says it, and a line keeps its text as written.
    bool KeepsItsText() const { return m_kind == Kind::Range || IsWords(); }
    // The text as written, trimmed.
    const wxString& Text() const { return m_text; }
    // The amount's number: its first number (a range's lower end); 0 for none.
    double Value() const { return m_numbers.empty() ? 0.0 : m_numbers[0].value; }
    // What a number stored beside the amount's text stands for: the stored number where it is the
    // amount's number to within the slack; the amount's number where the stored one is what the
    // text was read as when a hyphen made every pair of numbers a range (1 beside "1 - 1/2", its
    // first end). None otherwise, and none for words.
    std::optional<double> StoredNumber(double number, double slack) const;
    // A range's two ends.
    std::optional<std::pair<double, double>> Ends() const;
    // Whether every fraction has a denominator of at most `denominator` and every decimal number
    // at most `decimals` places: what could have written it.
    bool WrittenWithin(std::int64_t denominator, std::size_t decimals) const
    {
        return m_largestDenominator <= denominator && m_mostDecimals <= decimals;
    }

    CAmount(const CAmount&) = default;
    CAmount& operator=(const CAmount&) = default;
    // Moved, the text is handed over, not copied (wxString has no move of its own): readers pass
    // an amount on from the field it was read in to the line it is kept with.
    CAmount(CAmount&& other) noexcept;
    CAmount& operator=(CAmount&& other) noexcept;

    // The amount with each of its numbers changed (a range end by end, the numbers within words)
    // and written in the style; its words and sizes stay. A number alone that comes to 0 gives
    // no text.
    CAmount Changed(const std::function<double(double)>& change, const CNumberStyle& style) const;
    // The amount with each of its numbers written as `write` writes it; as Changed otherwise.
    CAmount Rewritten(const std::function<wxString(double)>& write) const;
    // Changed by the factor; at the factor 1 the amount as written.
    CAmount Scaled(double factor, const CNumberStyle& style) const;

private:
    struct CNumberAt
    {
        std::size_t start = 0;
        std::size_t length = 0;
        double value = 0.0;
        std::int64_t denominator = 1; // as written: 1 for a whole number, 0 for a decimal one
    };

    // The amount's numbers: the first two kept in place, as nearly every amount has at most two
    // (a range), so that reading one allocates nothing for them.
    class CNumbers
    {
    public:
        bool empty() const { return m_count == 0; }
        std::size_t size() const { return m_count; }
        const CNumberAt& operator[](std::size_t i) const
        {
            return i < m_inPlace.size() ? m_inPlace[i] : m_more[i - m_inPlace.size()];
        }
        CNumberAt& operator[](std::size_t i)
        {
            return i < m_inPlace.size() ? m_inPlace[i] : m_more[i - m_inPlace.size()];
        }
        void push_back(const CNumberAt& number)
        {
            if (m_count < m_inPlace.size())
                m_inPlace[m_count] = number;
            else
                m_more.push_back(number);
            ++m_count;
        }
        void pop_back()
        {
            if (m_count > m_inPlace.size())
                m_more.pop_back();
            --m_count;
        }

    private:
        std::array<CNumberAt, 2> m_inPlace{};
        std::vector<CNumberAt> m_more;
        std::size_t m_count = 0;
    };

    wxString m_text;
    Kind m_kind = Kind::None;
    CNumbers m_numbers; // the amount's own numbers, sizes left out
    std::int64_t m_largestDenominator = 1;
    std::size_t m_mostDecimals = 0;
    std::optional<double> m_hyphenWhole; // the whole number of "1 - 1/2", once read as its number
};

// The number an amount text says (CAmount::Read(text).Value()).
double AmountValue(const wxString& text);

// The number of a text that is one number alone as an amount reads it (CAmount::Read(text) is a
// Kind::Number: its Value()), read without making the amount; none for any other text. Readers
// ask it of every amount field, most of which hold one number.
std::optional<double> NumberAlone(std::wstring_view text);

// What a fraction character stands for ("1/2" for ½), or nullptr for any other character.
const wchar_t* FractionCharacterText(wchar_t c);

} // namespace panlark
