#pragma once

#include <wx/string.h>

#include <cstddef>
#include <functional>
#include <vector>

namespace panlark
{

// A recipe holds at most this many ingredient lines.
constexpr std::size_t kMaxIngredientLines = 400;

// What the parser reads from one line of ingredient text. These are the fields it writes of an
// ingredient line; the others keep the values of a new line.
struct ParsedIngredient
{
    bool bHeading = false;
    wxString TextQty; // at most 16 characters
    double DblQty = 0.0;
    wxString Measure; // at most 20 characters, a known measure or empty
    wxString Name;
    wxString PrepNotes;
};

// Whether a written measure is one the program knows.
using MeasureLookup = std::function<bool(const wxString& measure)>;

// Whether a measure is in a list of known measure spellings: compared whole and without regard to
// case after trimming it and taking out every "." and "'", so that "Tbsp." finds "tbsp". The empty
// measure is never found.
bool IsMeasureInList(const std::vector<wxString>& knownMeasures, const wxString& measure);

// Reads pasted ingredient text, one ingredient a line ("1 1/2 cups flour, sifted"): the quantity,
// the measure when it is a known one, the name and the preparation note after a comma, semicolon
// or bracket. Any of CR LF, LF, CR and VT ends a line; blank lines give nothing; reading stops
// after maxLines lines. A line holding "~~", or one without a quantity ending in ":", is a heading.
std::vector<ParsedIngredient> ParseIngredientText(const wxString& text, const MeasureLookup& isKnownMeasure,
                                                  std::size_t maxLines = kMaxIngredientLines);
std::vector<ParsedIngredient> ParseIngredientText(const wxString& text,
                                                  const std::vector<wxString>& knownMeasures,
                                                  std::size_t maxLines = kMaxIngredientLines);

} // namespace panlark
