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

} // namespace

CNumberStyle LineNumberStyle(const CIngredientLine& line)
{
    return NumberStyleFor(line.Measure, line.bMetric);
}

namespace
{

// The line's quantity text as its amount, where the line shows it as written.
std::optional<CAmount> WrittenAmount(const CIngredientLine& line)
{
    const CAmount written = CAmount::Read(line.TextQty);
    if (written.IsWords() || (written.GetKind() == CAmount::Kind::None && line.DblQty == 0.0))
        return written;
    if (written.IsQuantity() && std::fabs(written.Value() - line.DblQty) <= kSameAmount)
    {
        // A metric amount reads in decimals, whatever wrote it in fractions ("12 1/2" g is 12.5 g).
        if (line.bMetric && !written.WrittenWithin(1, std::numeric_limits<std::size_t>::max()))
            return written.Changed([](double value) { return value; }, LineNumberStyle(line));
        return written;
    }
    return std::nullopt;
}

} // namespace

bool ShowsWrittenAmount(const CIngredientLine& line)
{
    return WrittenAmount(line).has_value();
}

CAmount LineAmount(const CIngredientLine& line)
{
    if (std::optional<CAmount> written = WrittenAmount(line))
        return *std::move(written);
    return CAmount::OfNumber(line.DblQty, LineNumberStyle(line));
}

wxString ScaledAmountText(const CIngredientLine& line, double scale)
{
    const wxString text = LineAmount(line).Scaled(scale, LineNumberStyle(line)).Text();
    return text == "0" ? wxString() : text;
}

wxString ScaledColumnText(const CIngredientLine& line, double scale)
{
    return Trimmed(ScaledAmountText(line, scale) + " " + line.Measure);
}

} // namespace panlark
