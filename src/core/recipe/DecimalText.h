#pragma once

#include <wx/string.h>

#include <cstdint>
#include <optional>
#include <string_view>

// Numbers in stored and shown text are read and written the "C" way ("." as the decimal point, no
// grouping) whatever locale the user runs in, so that a box written on one machine reads the same
// on another.
namespace panlark
{

// The leading decimal number of a text, read the way atof reads it in the "C" locale: white space
// skipped, an optional sign, digits with an optional "." and fraction digits, an optional exponent;
// reading stops at the first character that does not fit, and a text without a number gives 0.0.
// Hexadecimal numbers, "inf" and "nan" are not numbers here. Too large a number gives the infinity
// of its sign, too small a one 0.
double ReadDecimal(std::string_view text);

// Whether the text begins with a number that is not finite as strtod would read it: "nan", "inf"
// or "infinity" in any case, after white space and an optional sign. ReadDecimal reads such a text
// as 0, which a reader must not keep as the file's number.
bool BeginsWithNonFinite(std::string_view text);

// The leading whole number of a text, read the way atoll reads it: white space skipped, an optional
// sign, decimal digits; 0 when there are none. A number beyond 64 bits gives the largest value of
// its sign.
std::int64_t ReadInteger(std::string_view text);

// The text as a whole number when it is one and nothing else: white space around it, an optional
// sign, decimal digits, and optionally a "." with nothing but zeros after it ("12", " -5 ", "3.0").
// Nothing for any other text (an empty one, "2.5", "1e3", "12 eggs") and for a number beyond 64
// bits.
std::optional<std::int64_t> ReadWholeNumber(std::string_view text);

// The value with the given number of decimals (0 to 100), as printf's "%.*f" writes it except that
// a value exactly halfway between two results is rounded away from zero (2.5 gives "3", 0.125 with
// two decimals "0.13"), not to the even one.
wxString FormatFixed(double value, int decimals);

// The value as FormatFixed writes it, without the zeros that end its decimals nor a point left
// alone: at most that many decimals ("2.5", "2", "0.25" with two; "100" stays "100").
wxString FormatUpToDecimals(double value, int decimals);

// The value as FormatFixed writes it with that many decimals and ReadDecimal reads it back: the
// number a value stores as when it was once written into SQL text with "%.*f".
double RoundAsWritten(double value, int decimals);

} // namespace panlark
