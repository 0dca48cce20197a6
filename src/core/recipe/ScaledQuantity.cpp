#include "core/recipe/ScaledQuantity.h"

#include "core/recipe/DecimalText.h"
#include "core/recipe/IngredientLine.h"
#include "core/recipe/Quantity.h"

#include <cstdint>

namespace panlark
{

int MetricDecimals(double scaled)
{
    std::int64_t whole = 0, numerator = 0, denominator = 0;
    FractionPartsWithin(scaled, 1e-14, whole, numerator, denominator);
    return numerator == 0 ? 0 : 2;
}

namespace
{

wxString ScaledText(double scaled, bool metric)
{
    return metric ? FormatFixed(scaled, MetricDecimals(scaled)) : FormatFraction(scaled, 12);
}

} // namespace

wxString ScaledColumnText(const CIngredientLine& line, double scale)
{
    wxString text;
    // A range is scaled end by end.
    if (const auto range = QuantityRange(line.TextQty))
        text = ScaledText(range->first * scale, line.bMetric) + "-" +
               ScaledText(range->second * scale, line.bMetric);
    else
        text = ScaledText(line.DblQty * scale, line.bMetric);
    text += " " + line.Measure;
    text.Trim(true).Trim(false);
    return text == "0" ? wxString() : text;
}

} // namespace panlark
