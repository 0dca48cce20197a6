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

wxString ScaledColumnText(const CIngredientLine& line, double scale)
{
    const double scaled = line.DblQty * scale;
    wxString text;
    if (line.bMetric)
        text = FormatFixed(scaled, MetricDecimals(scaled));
    else
        text = FormatFraction(scaled, 12);
    text += " " + line.Measure;
    text.Trim(true).Trim(false);
    return text == "0" ? wxString() : text;
}

} // namespace panlark
