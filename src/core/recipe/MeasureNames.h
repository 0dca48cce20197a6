#pragma once

#include <wx/string.h>

#include <vector>

// Measures are free text ("c", "Cup", "cups", "T", "Tbsp.", "grams"). These functions give the
// common cooking units one short canonical name each: "c", "pt", "tb", "ts", "q", "ga", "lb", "oz",
// "fl oz" (a volume, never an ounce of weight) and the metric "l", "ml", "g", "kg". A capital T
// alone means tablespoon and a small t alone teaspoon; every other written form is matched without
// regard to case.

// The canonical name of a measure, with metric set for a metric unit. A measure that is none of
// the known written forms comes back trimmed and in lower case, and is not metric.
wxString NormaliseMeasure(const wxString& measure, bool& metric);

// Whether a measure is one of the written forms of a metric unit.
bool IsMetricMeasure(const wxString& measure);

// A short measure written out in words, plural for a quantity above 1 ("c" with 2 gives "cups").
// A measure the table does not know, a written-out one included, comes back exactly as passed.
wxString LongMeasureName(const wxString& measure, double quantity);

// The measure as it is shown beside a quantity: with longForm a short measure written out as
// LongMeasureName writes it; a written-out measure of the same table in the number the quantity
// asks for ("cups" with 1 gives "cup", "cup" with 2 "cups"), a capital first letter kept. With no
// quantity (0), and for a measure the table does not know, the measure comes back as passed.
wxString MeasureForQuantity(const wxString& measure, double quantity, bool longForm);

// Every measure name of these tables as a measure list keeps it (without periods, each word once
// whatever its letter case): the written forms NormaliseMeasure knows and the short and long names
// LongMeasureName and MeasureForQuantity write. A line written with any of them must read back
// with its measure.
std::vector<wxString> MeasureNamesOfTheTables();
