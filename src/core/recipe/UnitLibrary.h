#pragma once

#include <cstddef>
#include <cstdint>

// Converting a number between units written as unit expressions: "cu", "ml", "Kg*m^2/s^2".
// An expression reads as a size in base units and the exponents of the nine base units; two
// expressions convert into each other when their exponents agree. Mass is counted in grams, so a
// kilogram is "Kg" (kilo-gram). Text is UTF-8 ("°C", "µm", "Å").
//
// Grammar: expression := product ["/" product]   (everything after the "/" is one denominator)
//          product    := factor {"*" factor}
//          factor     := term ["^" ["+"|"-"] digits]
//          term       := "1" | unit | prefix unit  (a whole unit symbol is tried first)
// The readers return the position after what they read, or nullptr when nothing could be read.
// Pure functions over a constant table; no allocation; safe from any thread.

constexpr int kBaseUnitCount = 9;

// A size in base units and the exponents of A, K, cd, g, m, mol, r, s and sr, in that order.
struct UnitQuantity
{
    double factor = 1.0;
    std::int8_t exponents[kBaseUnitCount] = {};
};

// Converts *value from one unit expression to another: 1 when converted, and also when the two
// texts are the same (leading blanks aside) whether or not they are units; 0 when either cannot be
// read or the two measure different things, with *value left as it was. Text after a readable
// expression is ignored. Temperatures convert as differences of degrees, without an offset.
int ConvertUnits(double* value, const char* from, const char* to);

const char* ParseUnitExpression(const char* text, UnitQuantity* out);
const char* ParseUnitProduct(const char* text, UnitQuantity* out);
const char* ParseUnitFactor(const char* text, UnitQuantity* out);
const char* ParseUnitTerm(const char* text, UnitQuantity* out);
// Reads one unit symbol of the table (no prefix).
const char* LookupUnit(const char* text, UnitQuantity* out);
// The table row whose symbol stands at the start of text and is not followed by a letter, digit
// or "_", or -1.
int FindUnitIndex(const char* text);
const char* SkipUnitSpaces(const char* text);
// base to the power exponent by repeated squaring; 1 for exponent 0.
double IntPower(double base, int exponent);
UnitQuantity QuantityMultiply(const UnitQuantity& left, const UnitQuantity& right);
UnitQuantity QuantityDivide(const UnitQuantity& left, const UnitQuantity& right);
UnitQuantity QuantityPower(const UnitQuantity& quantity, int exponent);
// The length in bytes of the longest expression that can be read at the start of text, or 0.
std::size_t UnitExpressionLength(const char* text);

namespace panlark
{

// The rows of the unit table (123), sorted by symbol in byte order.
int UnitCount();
// A row's symbol and long name; nullptr beyond the table.
const char* UnitSymbol(int index);
const char* UnitLongName(int index);
// Whether a row is one of the nine base units; false beyond the table.
bool IsBaseUnit(int index);
// factor times the base unit of the given index (0 to 8); the dimensionless factor otherwise.
UnitQuantity BaseUnitQuantity(int baseIndex, double factor);
UnitQuantity ScaleQuantity(const UnitQuantity& quantity, double factor);

} // namespace panlark
