#pragma once

#include <wx/string.h>

#include <vector>

// The kitchen calculator's units and sums: a volume, a weight and a temperature, each converted
// from one unit to another while the user types. Nothing is read from or stored in a box.
namespace panlark
{

// A unit of a list and its size in the list's own measure.
struct CConverterUnit
{
    const char* name;
    long factor;
};

// The volumes in hundredths of a millilitre, in the order the lists show them.
const std::vector<CConverterUnit>& VolumeUnits();
// The weights in hundredths of a gram.
const std::vector<CConverterUnit>& WeightUnits();
// "degrees Fahrenheit", then "degrees Celsius".
const std::vector<wxString>& TemperatureUnits();

// The typed amount in the to-unit, computed in single precision and written with two decimals.
// The amount is read as an ingredient line's is ("1-1/2", "1 - 1/2", "1½" and "1,5" are one and a
// half; words around a number are left, text with no number is 0); a range is converted end by
// end ("1-2" cup in millilitres is "236.58-473.16"). The factors are those of one list; none of
// them is 0.
wxString ConvertAmount(const wxString& amount, long fromFactor, long toFactor);

// The typed temperature from one unit of TemperatureUnits into the other, as a whole number; the
// same unit on both sides gives the text as typed.
wxString ConvertTemperature(const wxString& amount, const wxString& fromUnit, const wxString& toUnit);

} // namespace panlark
