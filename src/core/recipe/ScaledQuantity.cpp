#include "core/recipe/ScaledQuantity.h"

#include "core/recipe/IngredientLine.h"
#include "core/recipe/Utils.h"

#include <cmath>
#include <limits>
#include <optional>

namespace panlark
{

namespace
{

// How far a text's amount may be from the line's number and still be its text: a file keeps the
// number to four decimals, the box to six or nine.
constexpr double kSameAmount = 5e-5 + 1e-12;

// The line's amount as its quantity text says it, its numbers written in the line's style where
// the program writes them; none where the text does not say the line's number.
std::optional<CAmount> WrittenAmount(const CIngredientLine& line, const CNumberStyle& style)
{
    CAmount written = CAmount::Read(line.TextQty);
    if (written.IsWords() || (written.GetKind() == CAmount::Kind::None && line.DblQty == 0.0))
        return written;
    if (written.IsQuantity() && std::fabs(written.Value() - line.DblQty) <= kSameAmount)
    {
        // A metric amount reads in decimals, whatever wrote it in fractions ("12 1/2" g is 12.5 g).
        if (line.bMetric && !written.WrittenWithin(1, std::numeric_limits<std::size_t>::max()))
            return written.Changed([](double value) { return value; }, style);
        return written;
    }
    return std::nullopt;
}

} // namespace

CNumberStyle LineNumberStyle(const CIngredientLine& line)
{
    return NumberStyleFor(line.Measure, line.bMetric);
}

bool ShowsWrittenAmount(const CIngredientLine& line)
{
    return WrittenAmount(line, LineNumberStyle(line)).has_value();
}

CAmount LineAmount(const CIngredientLine& line)
{
    const CNumberStyle style = LineNumberStyle(line);
    std::optional<CAmount> written = WrittenAmount(line, style);
    return written ? std::move(*written) : CAmount::OfNumber(line.DblQty, style);
}

CAmount ScaledAmount(const CIngredientLine& line, double scale)
{
    // The style is the measure's, looked up once for the line.
    const CNumberStyle style = LineNumberStyle(line);
    if (const std::optional<CAmount> written = WrittenAmount(line, style))
        return written->Scaled(scale, style);
    const CAmount number = CAmount::OfNumber(line.DblQty, style);
    // Scaled, the amount is read from its text; unscaled, its number is whole, not the text's.
    return scale == 1.0 ? CAmount::Read(number.Text()) : number.Scaled(scale, style);
}

wxString ScaledAmountText(const CIngredientLine& line, double scale)
{
    const CAmount scaled = ScaledAmount(line, scale);
    return scaled.Text() == L"0" ? wxString() : scaled.Text();
}

wxString ScaledColumnText(const CIngredientLine& line, double scale)
{
    return Trimmed(ScaledAmountText(line, scale) + " " + line.Measure);
}

} // namespace panlark
