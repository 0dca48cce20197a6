#include "core/recipe/ScaledQuantity.h"

#include "core/recipe/DecimalText.h"
#include "core/recipe/IngredientLine.h"
#include "core/recipe/Quantity.h"
#include "core/recipe/Utils.h"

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

std::optional<wxString> QuantityAsWritten(const CIngredientLine& line, double scale)
{
    // The number stands for the text when it is the text's amount to six decimals.
    constexpr double kSameAmount = 5e-7 + 1e-12;
    if (QuantityInWords(line.TextQty))
        return Trimmed(line.TextQty);
    if (scale == 1.0 && !line.bMetric && !QuantityRange(line.TextQty) &&
        QuantityTextNear(line.TextQty, line.DblQty, kSameAmount))
        return Trimmed(line.TextQty);
    return std::nullopt;
}

wxString ScaledColumnText(const CIngredientLine& line, double scale)
{
    wxString text;
    // A range is scaled end by end.
    if (const std::optional<wxString> written = QuantityAsWritten(line, scale))
        text = *written;
    else if (const auto range = QuantityRange(line.TextQty))
        text = ScaledText(range->first * scale, line.bMetric) + "-" +
               ScaledText(range->second * scale, line.bMetric);
    else
        text = ScaledText(line.DblQty * scale, line.bMetric);
    text += " " + line.Measure;
    text.Trim(true).Trim(false);
    return text == "0" ? wxString() : text;
}

} // namespace panlark
