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
// that is a number or a range (CAmount) and the stored number stands for it. Typed into the grid or
// the entry row, the number is the text's amount to six decimals (to four from an exchange file):
// it is given back. Stored as what the text was once read as (1 beside "1 - 1/2",
// CAmount::StoredNumber), the text's amount is given. Stored before a comma or a fraction character was read
// as part of the number
// ("1,5" and "1½" kept beside 1), the text's amount is given. Written by a conversion of units, the
// number is rounded to two decimals and the text beside it is near it: within 0.005 (a fraction of
// at most 16ths, or the number itself), or, for a text of at most tenths or one decimal, within
// the 0.05 of that rounding: the text's amount is given, which every view then shows alike. None
// otherwise: the number alone says the amount.
std::optional<double> StoredTextAmount(const wxString& textQty, double number);

} // namespace panlark
