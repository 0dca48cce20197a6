#pragma once

#include <wx/string.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

// Quantities are kept twice: as a number, and as text in the cook's notation: a whole number
// ("2"), a proper fraction ("3/4") or a mixed number ("1 1/2"), never with a decimal point.

// Reads quantity text, and also a plain decimal number ("1.25"), fractions not in lowest terms or
// not proper ("2/4", "3/2") and text after the number ("2 3/4 cups"). 0.0 when nothing can be read,
// also for a zero or missing denominator.
double ParseQuantity(const wxString& text);
// The same for a text in UTF-8.
double ParseQuantityUtf8(std::string_view utf8);

// Splits a value into a whole part, a numerator and a denominator no larger than largestDenominator,
// by the nearest fraction its continued fraction leads to. numerator 0 means no fraction part
// (denominator then 0 or 1); otherwise 0 < numerator < denominator. A negative value gives the
// negative whole part and the fraction of its distance from it (-1.5 gives -1, 1, 2).
void FractionParts(double value, int largestDenominator, std::int64_t& whole, std::int64_t& numerator,
                   std::int64_t& denominator);

// As FractionParts with the given tolerance in place of the default one and with no limit on the
// denominator: the numerator is 0 exactly when the value is whole to within the tolerance.
void FractionPartsWithin(double value, double tolerance, std::int64_t& whole, std::int64_t& numerator,
                         std::int64_t& denominator);

// The quantity text of a value, its fraction limited to largestDenominator: 32 for the text kept
// with ingredient lines, 16 for shopping lists and recipe text, 12 for scaled quantities, 10 after
// a conversion of units. "0" for zero; a negative value is written with a leading "-".
wxString FormatFraction(double value, int largestDenominator);

namespace panlark
{

// The amount of an ingredient line as the box keeps it in words: its stored quantity text, when
// that is a quantity alone (a whole number, a fraction, a mixed number, a decimal number or a
// range) and the stored number stands for it. Typed into the grid or the entry row, the number is
// the text's amount to six decimals (to four from an exchange file): it is given back. Written by a
// conversion of units, the number is rounded to two decimals and the text beside it is near it: within 0.005
// (a fraction of at most 16ths, or the number itself), or, for a text of at most tenths or one decimal,
// within the 0.05 of that rounding: the text's amount is given, which every view then shows alike. None
// otherwise: the number alone says the amount. A number written again with another denominator would show the
// cook other amounts than the box holds (0.87 read "20/23" where the box says "7/8").
std::optional<double> StoredTextAmount(const wxString& textQty, double number);

// Whether the text is a quantity (whole, fraction, mixed or decimal) or a range of two whose
// (first) amount is within slack of the number.
bool QuantityTextNear(const wxString& text, double number, double slack);

// Whether a quantity text says something no number does: not empty, and not a quantity or a range
// ("a pinch", "about 1/2", "2 or 3"). Such text is kept and shown as the cook wrote it.
bool QuantityInWords(const wxString& text);

// The value as a fraction of at most largestDenominator where that reads back within 0.005 of it,
// else with two decimals ("7.05", where 16ths would say 7 1/16): the amount a conversion stored
// is the amount a shopping list shows. "0" for less than 0.005.
wxString FractionOrDecimal(double value, int largestDenominator);

// The quantity text a conversion towards US units writes beside the number it stores (rounded to
// two decimals): a fraction of at most 16ths where one reads back within 0.005 of that number
// ("15/16" for 0.94), else the number itself ("1.01"); empty for 0. A wider closeness is for an
// amount known no better than that (a range's second end, which only its one-decimal text keeps).
wxString ConvertedUsText(double number, double closeness = 0.005);

// The two ends of a quantity range as the cook writes one: two quantities (whole, fraction, mixed
// or decimal) with "-" between them, blanks around it allowed ("3/4-1", "2 - 3"). None for any
// other text: the range is shown and scaled end by end, where a number alone would keep only its
// first end.
std::optional<std::pair<double, double>> QuantityRange(const wxString& text);

} // namespace panlark
