/*
 * Reads unit expressions from text by recursive descent and converts values between them. Each
 * reader calls the next finer one, from expression to product, factor and term, down to a binary
 * search of a sorted constant table. A derived unit's row names another expression, so looking it
 * up runs the same readers on that text until base units remain. The result is a size in base
 * units and an array of exponents; conversion compares the exponents and multiplies by the ratio
 * of the sizes. The readers write their output only on success.
 */
#include "core/recipe/UnitLibrary.h"

#include <array>
#include <cstring>
#include <numbers>

namespace
{

constexpr int kNotBase = -1;

// One unit as a multiple of something already readable. A base row has an index and no definition,
// a derived row the reverse. "lb" is 0.45359237 times "Kg", and since "Kg" reads as 1000 g, its
// size comes out as 453.59237.
struct UnitRow
{
    const char* symbol;
    double factor;
    // The place in UnitQuantity::exponents, so the numbers must follow the order given there: "g"
    // has 3 and "m" has 4.
    int baseIndex;          // 0 to 8 for a base unit, else kNotBase
    const char* definition; // the expression the row is a multiple of, for a derived unit
    const char* longName;
};

constexpr double kPi = std::numbers::pi;
constexpr const char* kVolume = "m^3";
constexpr const char* kEnergy = "Kg*m^2/s^2";
constexpr const char* kForce = "Kg*m/s^2";
// The reader takes one "/" and puts the whole product after it below the line, so this is
// Kg/(m*s^2). A second "/" would be left unread and the s^2 lost.
constexpr const char* kPressure = "Kg/m*s^2";

// Sorted by symbol in byte order: FindUnitIndex searches it by halves. Mass is in grams, so the
// SI kilogram appears as "Kg". "°" is C2 B0, "µ" C2 B5 and "Å" C3 85 in UTF-8, which keeps them
// last and in this order.
constexpr std::array<UnitRow, 123> kUnits{{
    {"A", 1, 0, nullptr, "Ampere"},
    {"Bq", 1, kNotBase, "1/s", "Becquerel"},
    {"Btu", 1055.05585262, kNotBase, kEnergy, "BritishThermalUnit"},
    {"C", 1, kNotBase, "A*s", "Coulomb"},
    {"Ci", 3.7e10, kNotBase, "1/s", "Curie"},
    {"F", 1, kNotBase, "A^2*s^4/Kg*m^2", "Farad"},
    {"Fdy", 96485.33212, kNotBase, "A*s", "Faraday"},
    {"Gy", 1, kNotBase, "m^2/s^2", "Gray"},
    {"H", 1, kNotBase, "Kg*m^2/A^2*s^2", "Henry"},
    {"Hz", 1, kNotBase, "1/s", "Hertz"},
    {"J", 1, kNotBase, kEnergy, "Joule"},
    {"K", 1, 1, nullptr, "Kelvin"},
    {"Knot", 1852.0 / 3600.0, kNotBase, "m/s", "Knot"},
    {"N", 1, kNotBase, kForce, "Newton"},
    {"Ohm", 1, kNotBase, "Kg*m^2/A^2*s^3", "Ohm"},
    {"OzUK", 2.84130625e-05, kNotBase, kVolume, "UKFluidOunce"},
    {"P", 0.1, kNotBase, "Kg/m*s", "Poise"},
    {"Pa", 1, kNotBase, kPressure, "Pascal"},
    {"Pdl", 0.138254954376, kNotBase, kForce, "Poundal"},
    {"Pica", 0.0254 / 6.0, kNotBase, "m", "Pica"},
    {"R", 2.58e-04, kNotBase, "A*s/Kg", "Roentgen"},
    {"S", 1, kNotBase, "A^2*s^3/Kg*m^2", "Siemens"},
    {"St", 1e-04, kNotBase, "m^2/s", "Stokes"},
    {"Sv", 1, kNotBase, "m^2/s^2", "Sievert"},
    {"T", 1, kNotBase, "Kg/A*s^2", "Tesla"},
    {"U", 1.66053906660e-24, kNotBase, "g", "UnifiedAtomicMass"},
    {"V", 1, kNotBase, "Kg*m^2/A*s^3", "Volt"},
    {"W", 1, kNotBase, "Kg*m^2/s^3", "Watt"},
    {"Wb", 1, kNotBase, "Kg*m^2/A*s^2", "Weber"},
    {"acre", 4046.8564224, kNotBase, "m^2", "Acre"},
    {"arcmin", kPi / 10800.0, kNotBase, "r", "ArcMinute"},
    {"arcs", kPi / 648000.0, kNotBase, "r", "ArcSecond"},
    {"atm", 101325, kNotBase, kPressure, "Atmosphere"},
    {"au", 149597870700.0, kNotBase, "m", "AstronomicalUnit"},
    {"b", 1e-28, kNotBase, "m^2", "Barn"},
    {"bar", 1e5, kNotBase, kPressure, "Bar"},
    {"bbl", 0.158987294928, kNotBase, kVolume, "Barrel"},
    {"bu", 0.03523907016688, kNotBase, kVolume, "USBushel"},
    {"c", 299792458, kNotBase, "m/s", "SpeedOfLight"},
    {"cal", 4.1868, kNotBase, kEnergy, "Calorie"},
    {"cd", 1, 2, nullptr, "Candela"},
    {"chain", 20.1168, kNotBase, "m", "Chain"},
    {"ct", 0.2, kNotBase, "g", "Carat"},
    {"cu", 0.0002365882365, kNotBase, kVolume, "USCup"},
    {"d", 86400, kNotBase, "s", "day"},
    {"dyn", 1e-05, kNotBase, kForce, "Dyne"},
    {"eV", 1.602176634e-19, kNotBase, kEnergy, "ElectronVolt"},
    {"erg", 1e-07, kNotBase, kEnergy, "Erg"},
    {"fath", 1.8288, kNotBase, "m", "Fathom"},
    {"fbm", 0.002359737216, kNotBase, kVolume, "BoardFoot"},
    {"fc", 1.0 / 0.09290304, kNotBase, "cd*sr/m^2", "Footcandle"},
    {"fermi", 1e-15, kNotBase, "m", "Fermi"},
    {"flam", 1.0 / (kPi * 0.09290304), kNotBase, "cd/m^2", "Footlambert"},
    {"ft", 0.3048, kNotBase, "m", "Foot"},
    {"ftUS", 1200.0 / 3937.0, kNotBase, "m", "USSurveyFoot"},
    {"g", 1, 3, nullptr, "Gram"},
    {"ga", 9.80665, kNotBase, "m/s^2", "StandardGravity"},
    {"gal", 0.003785411784, kNotBase, kVolume, "USGallon"},
    {"galC", 0.00454609, kNotBase, kVolume, "CanadianGallon"},
    {"galUK", 0.00454609, kNotBase, kVolume, "UKGallon"},
    {"gf", 0.00980665, kNotBase, kForce, "GramForce"},
    {"grad", kPi / 200.0, kNotBase, "r", "Grad"},
    {"grain", 0.06479891, kNotBase, "g", "Grain"},
    {"h", 3600, kNotBase, "s", "Hour"},
    {"ha", 10000, kNotBase, "m^2", "Hectare"},
    {"hp", 745.69987158227022, kNotBase, "Kg*m^2/s^3", "Horsepower"},
    {"in", 0.0254, kNotBase, "m", "Inch"},
    {"inH2O", 249.0889, kNotBase, kPressure, "InchOfWater"},
    {"inHg", 3386.389, kNotBase, kPressure, "InchOfMercury"},
    {"kip", 4448.2216152605, kNotBase, kForce, "Kip"},
    {"kph", 1000.0 / 3600.0, kNotBase, "m/s", "KilometerPerHour"},
    {"l", 0.001, kNotBase, kVolume, "Liter"},
    {"lam", 1e4 / kPi, kNotBase, "cd/m^2", "Lambert"},
    {"lb", 0.45359237, kNotBase, "Kg", "AvoirdupoisPound"},
    {"lbf", 4.4482216152605, kNotBase, kForce, "PoundForce"},
    {"lbt", 0.3732417216, kNotBase, "Kg", "TroyPound"},
    {"lm", 1, kNotBase, "cd*sr", "Lumen"},
    {"lx", 1, kNotBase, "cd*sr/m^2", "Lux"},
    {"lyr", 9460730472580800.0, kNotBase, "m", "LightYear"},
    {"m", 1, 4, nullptr, "Meter"},
    {"mho", 1, kNotBase, "A^2*s^3/Kg*m^2", "Mho"},
    {"mi", 1609.344, kNotBase, "m", "Mile"},
    {"miUS", 6336000.0 / 3937.0, kNotBase, "m", "USSurveyMile"},
    {"mil", 2.54e-05, kNotBase, "m", "Mil"},
    {"min", 60, kNotBase, "s", "Minute"},
    {"ml", 1e-06, kNotBase, kVolume, "Milliliter"},
    {"mmHg", 133.322387415, kNotBase, kPressure, "MillimeterOfMercury"},
    {"mol", 1, 5, nullptr, "Mole"},
    {"mph", 0.44704, kNotBase, "m/s", "MilePerHour"},
    {"nmi", 1852, kNotBase, "m", "NauticalMile"},
    {"oz", 0.028349523125, kNotBase, "Kg", "Ounce"},
    {"ozfl", 2.95735295625e-05, kNotBase, kVolume, "USFluidOunce"},
    {"ozt", 0.0311034768, kNotBase, "Kg", "TroyOunce"},
    {"pc", 3.0856775814913673e16, kNotBase, "m", "Parsec"},
    {"ph", 1e4, kNotBase, "cd*sr/m^2", "Phot"},
    {"pk", 0.00880976754172, kNotBase, kVolume, "USPeck"},
    {"psi", 6894.757293168361, kNotBase, kPressure, "PoundPerSquareInch"},
    {"pt", 0.000473176473, kNotBase, kVolume, "Pint"},
    {"qt", 0.000946352946, kNotBase, kVolume, "Quart"},
    {"r", 1, 6, nullptr, "Radian"},
    {"rad", 0.01, kNotBase, "m^2/s^2", "Rad"},
    {"rd", 5.0292, kNotBase, "m", "Rod"},
    {"rem", 0.01, kNotBase, "m^2/s^2", "Rem"},
    {"s", 1, 7, nullptr, "Second"},
    {"sb", 1e4, kNotBase, "cd/m^2", "Stilb"},
    {"slug", 14.5939029372, kNotBase, "Kg", "Slug"},
    {"sr", 1, 8, nullptr, "Steradian"},
    {"st", 1, kNotBase, kVolume, "Stere"},
    {"t", 1000, kNotBase, "Kg", "MetricTon"},
    {"tbsp", 1.47867647813e-05, kNotBase, kVolume, "Tablespoon"},
    {"therm", 105505585.262, kNotBase, kEnergy, "Therm"},
    {"ton", 907.18474, kNotBase, "Kg", "ShortTon"},
    {"tonUK", 1016.0469088, kNotBase, "Kg", "LongTon"},
    {"torr", 101325.0 / 760.0, kNotBase, kPressure, "Torr"},
    {"tsp", 4.92892159375e-06, kNotBase, kVolume, "Teaspoon"},
    {"yd", 0.9144, kNotBase, "m", "Yard"},
    {"yr", 31556925.9747, kNotBase, "s", "Year"},
    {"\xC2\xB0", kPi / 180.0, kNotBase, "r", "Degree"},
    {"\xC2\xB0"
     "C",
     1, kNotBase, "K", "DegreeCelsius"},
    {"\xC2\xB0"
     "F",
     0.5555555555555556, kNotBase, "K", "DegreesFahrenheit"},
    {"\xC2\xB0"
     "R",
     0.5555555555555556, kNotBase, "K", "DegreesRankine"},
    {"\xC2\xB5", 1e-06, kNotBase, "m", "Micron"},
    {"\xC3\x85", 1e-10, kNotBase, "m", "Angstrom"},
}};

// No two of these texts begin with the same byte, so at most one fits a given text and their order
// does not matter. "K" and "k" both stand for 1000, which lets "Kg" and "kg" read alike.
struct Prefix
{
    const char* text;
    double factor;
};

// One character each; the micro sign is two bytes in UTF-8.
constexpr std::array<Prefix, 23> kPrefixes{{
    {"Y", 1e24},  {"Z", 1e21},  {"E", 1e18},  {"P", 1e15},        {"T", 1e12},  {"G", 1e9},
    {"M", 1e6},   {"K", 1e3},   {"k", 1e3},   {"H", 1e2},         {"h", 1e2},   {"D", 1e1},
    {"d", 1e-1},  {"c", 1e-2},  {"m", 1e-3},  {"\xC2\xB5", 1e-6}, {"u", 1e-6},  {"n", 1e-9},
    {"p", 1e-12}, {"f", 1e-15}, {"a", 1e-18}, {"z", 1e-21},       {"y", 1e-24},
}};

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Letters, digits and "_" continue a symbol; so does every byte of a non-ASCII character, which
// keeps "m" from matching the start of "mµ".
bool IsWordChar(char c)
{
    // Where char is signed, a byte of 0x80 or more would be negative and the last test could never
    // hold.
    const auto byte = static_cast<unsigned char>(c);
    return IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || byte >= 0x80;
}

// Negative when the row's symbol sorts before the text, 0 when the text starts with the whole
// symbol and the symbol ends there, positive otherwise.
int CompareSymbol(const char* symbol, const char* text)
{
    std::size_t i = 0;
    for (; symbol[i] != '\0'; ++i)
    {
        // Compared unsigned to match the byte order of the table: as signed chars, "°" would sort
        // before "A" and the search would turn the wrong way.
        const auto s = static_cast<unsigned char>(symbol[i]);
        const auto t = static_cast<unsigned char>(text[i]);
        if (t == 0)
            return 1; // the text ends inside the symbol
        if (s != t)
            return s < t ? -1 : 1;
    }
    // A longer word sorts after the symbol: for the text "ml" the row "m" gives -1, which sends
    // the search on towards "ml". For "m^3" the "^" ends the word and "m" matches.
    return IsWordChar(text[i]) ? -1 : 0;
}

// Exponents are stored as signed bytes, so a sum or product outside -128 to 127 wraps around
// modulo 256: 100 + 100 is stored as -56.
std::int8_t WrapExponent(int value)
{
    return static_cast<std::int8_t>(value);
}

} // namespace

const char* SkipUnitSpaces(const char* text)
{
    while (*text == ' ' || (*text >= '\t' && *text <= '\r'))
        ++text;
    return text;
}

// Relies on CompareSymbol ordering the text just as the table is sorted; a row added out of place
// could become unfindable. Leading blanks are not skipped here, and an empty text sorts before
// every row, giving -1.
int FindUnitIndex(const char* text)
{
    int low = 0;
    int high = static_cast<int>(kUnits.size()) - 1;
    while (low <= high)
    {
        const int middle = low + (high - low) / 2;
        const int order = CompareSymbol(kUnits[middle].symbol, text);
        if (order == 0)
            return middle;
        if (order < 0)
            low = middle + 1;
        else
            high = middle - 1;
    }
    return -1;
}

// Works out the unit's size each time it is asked, by reading the row's definition. The
// definitions use only "1", base units and "Kg", so this goes one level deep; a row defined
// through itself would never end.
const char* LookupUnit(const char* text, UnitQuantity* out)
{
    const int index = FindUnitIndex(text);
    if (index < 0)
        return nullptr;
    const UnitRow& row = kUnits[index];
    if (row.baseIndex != kNotBase)
    {
        *out = panlark::BaseUnitQuantity(row.baseIndex, row.factor);
    }
    else
    {
        UnitQuantity defined;
        if (ParseUnitExpression(row.definition, &defined) == nullptr)
            return nullptr;
        *out = panlark::ScaleQuantity(defined, row.factor);
    }
    return text + std::strlen(row.symbol);
}

// Tries the whole symbol before any prefix, or "min" would read as a thousandth of an inch instead
// of a minute. "mm" is no row, so it falls to the prefix "m" and the unit "m", giving 0.001.
const char* ParseUnitTerm(const char* text, UnitQuantity* out)
{
    const char* start = SkipUnitSpaces(text);
    if (*start == '1')
    {
        *out = UnitQuantity{};
        return start + 1;
    }
    if (const char* end = LookupUnit(start, out))
        return end;
    for (const Prefix& prefix : kPrefixes)
    {
        const std::size_t length = std::strlen(prefix.text);
        if (std::strncmp(start, prefix.text, length) != 0)
            continue;
        UnitQuantity unit;
        // The unit must follow the prefix at once, as no blanks are skipped here. When it does
        // not, no other prefix can fit, so the term fails.
        const char* end = LookupUnit(start + length, &unit);
        if (end == nullptr)
            return nullptr;
        *out = panlark::ScaleQuantity(unit, prefix.factor);
        return end;
    }
    return nullptr;
}

// The power applies to the prefix too: "cm^3" is 0.01 cubed with exponent 3 for m, so 1e-06, the
// same as "ml".
const char* ParseUnitFactor(const char* text, UnitQuantity* out)
{
    UnitQuantity term;
    const char* end = ParseUnitTerm(text, &term);
    if (end == nullptr)
        return nullptr;
    // Blanks are skipped only to look ahead. The end moves past "^" once a digit follows it; in
    // "m^x" the factor is "m" and the rest stays unread.
    const char* caret = SkipUnitSpaces(end);
    if (*caret == '^')
    {
        const char* digits = SkipUnitSpaces(caret + 1);
        int sign = 1;
        if (*digits == '+' || *digits == '-')
        {
            sign = *digits == '-' ? -1 : 1;
            digits = SkipUnitSpaces(digits + 1);
        }
        if (IsDigit(*digits))
        {
            // The exponent is a signed byte: reading stops before a digit that would overflow it.
            int exponent = 0;
            // Tested before the digit is taken, so the value never passes 127: "m^128" reads as m
            // to the 12th and leaves the "8".
            while (IsDigit(*digits) && exponent * 10 + (*digits - '0') <= 127)
            {
                exponent = exponent * 10 + (*digits - '0');
                ++digits;
            }
            term = QuantityPower(term, sign * exponent);
            end = digits;
        }
    }
    *out = term;
    return end;
}

// Multiplies factors from left to right. A "*" with no factor after it is not consumed, so "m*"
// reads as "m" with the end before the "*".
const char* ParseUnitProduct(const char* text, UnitQuantity* out)
{
    UnitQuantity product;
    const char* end = ParseUnitFactor(text, &product);
    if (end == nullptr)
        return nullptr;
    for (;;)
    {
        const char* star = SkipUnitSpaces(end);
        if (*star != '*')
            break;
        UnitQuantity factor;
        const char* next = ParseUnitFactor(star + 1, &factor);
        if (next == nullptr)
            break;
        product = QuantityMultiply(product, factor);
        end = next;
    }
    *out = product;
    return end;
}

// "Kg/m*s^2" comes to size 1000 with exponents 1 for g, -1 for m and -2 for s. A "/" with nothing
// readable after it is left in the text.
const char* ParseUnitExpression(const char* text, UnitQuantity* out)
{
    if (text == nullptr)
        return nullptr;
    UnitQuantity numerator;
    const char* end = ParseUnitProduct(text, &numerator);
    if (end == nullptr)
        return nullptr;
    const char* slash = SkipUnitSpaces(end);
    if (*slash == '/')
    {
        UnitQuantity denominator;
        if (const char* next = ParseUnitProduct(slash + 1, &denominator))
        {
            numerator = QuantityDivide(numerator, denominator);
            end = next;
        }
    }
    *out = numerator;
    return end;
}

// For 2 "cu" to "ml" both sides have exponent 3 for m, and 2 * 0.0002365882365 / 1e-06 gives
// 473.176473. "cu" to "g" fails, since their exponents differ.
int ConvertUnits(double* value, const char* from, const char* to)
{
    if (value == nullptr || from == nullptr || to == nullptr)
        return 0;
    from = SkipUnitSpaces(from);
    to = SkipUnitSpaces(to);
    // The texts are compared as written, trailing blanks included, before anything is read; this
    // lets a measure the table does not know convert into itself.
    if (std::strcmp(from, to) == 0)
        return 1;
    UnitQuantity fromQuantity;
    UnitQuantity toQuantity;
    if (ParseUnitExpression(from, &fromQuantity) == nullptr ||
        ParseUnitExpression(to, &toQuantity) == nullptr)
        return 0;
    for (int i = 0; i < kBaseUnitCount; ++i)
    {
        if (fromQuantity.exponents[i] != toQuantity.exponents[i])
            return 0;
    }
    *value = *value * fromQuantity.factor / toQuantity.factor;
    return 1;
}

// Each bit of the exponent decides whether the current square joins the result. For 2 to the 5th
// (binary 101) the squares are 2, 4 and 16, and 2 * 16 gives 32.
double IntPower(double base, int exponent)
{
    // Negating as unsigned gives the right magnitude even for the smallest int, whose positive
    // value an int cannot hold.
    unsigned long long remaining = exponent < 0 ? 0ULL - static_cast<unsigned long long>(exponent)
                                                : static_cast<unsigned long long>(exponent);
    double result = 1.0;
    double square = base;
    while (remaining != 0)
    {
        if ((remaining & 1) != 0)
            result *= square;
        square *= square;
        remaining >>= 1;
    }
    return exponent < 0 ? 1.0 / result : result;
}

UnitQuantity QuantityMultiply(const UnitQuantity& left, const UnitQuantity& right)
{
    UnitQuantity product;
    product.factor = left.factor * right.factor;
    for (int i = 0; i < kBaseUnitCount; ++i)
        product.exponents[i] = WrapExponent(left.exponents[i] + right.exponents[i]);
    return product;
}

// Exponents subtract, so like units cancel: "ft/in" leaves no dimension and a size of about 12.
UnitQuantity QuantityDivide(const UnitQuantity& left, const UnitQuantity& right)
{
    UnitQuantity quotient;
    quotient.factor = left.factor / right.factor;
    for (int i = 0; i < kBaseUnitCount; ++i)
        quotient.exponents[i] = WrapExponent(left.exponents[i] - right.exponents[i]);
    return quotient;
}

UnitQuantity QuantityPower(const UnitQuantity& quantity, int exponent)
{
    UnitQuantity power;
    power.factor = IntPower(quantity.factor, exponent);
    for (int i = 0; i < kBaseUnitCount; ++i)
        power.exponents[i] = WrapExponent(quantity.exponents[i] * exponent);
    return power;
}

// Counted from text itself, so blanks before the expression are included and blanks after it are
// not: " cu " gives 3. Null text gives 0 too.
std::size_t UnitExpressionLength(const char* text)
{
    UnitQuantity quantity;
    const char* end = ParseUnitExpression(text, &quantity);
    return end == nullptr ? 0 : static_cast<std::size_t>(end - text);
}

namespace panlark
{

int UnitCount()
{
    return static_cast<int>(kUnits.size());
}

const char* UnitSymbol(int index)
{
    return index >= 0 && index < UnitCount() ? kUnits[index].symbol : nullptr;
}

const char* UnitLongName(int index)
{
    return index >= 0 && index < UnitCount() ? kUnits[index].longName : nullptr;
}

bool IsBaseUnit(int index)
{
    return index >= 0 && index < UnitCount() && kUnits[index].baseIndex != kNotBase;
}

UnitQuantity BaseUnitQuantity(int baseIndex, double factor)
{
    UnitQuantity quantity;
    quantity.factor = factor;
    if (baseIndex >= 0 && baseIndex < kBaseUnitCount)
        quantity.exponents[baseIndex] = 1;
    return quantity;
}

// Only the size changes, so a prefix or a row's factor never alters what a unit can convert to.
UnitQuantity ScaleQuantity(const UnitQuantity& quantity, double factor)
{
    UnitQuantity scaled = quantity;
    scaled.factor *= factor;
    return scaled;
}

} // namespace panlark
