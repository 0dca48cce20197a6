#include "core/recipe/ShownIngredient.h"

#include "core/files/HtmlText.h"
#include "core/recipe/DecimalText.h"
#include "core/recipe/MeasureNames.h"
#include "core/recipe/Quantity.h"
#include "core/recipe/ScaledQuantity.h"
#include "core/recipe/Utils.h"

namespace panlark
{

wxString CShownIngredient::Text(bool withPrepNotes) const
{
    wxString text;
    for (const wxString& part : {quantity, measure, name, withPrepNotes ? prepNotes : wxString()})
        if (!Trimmed(part).empty())
            text << (text.empty() ? "" : " ") << part;
    return text;
}

wxString CShownIngredient::PageHtml() const
{
    return EscapeHtml(quantity) + " " + EscapeHtml(measure) + " " + EscapeHtml(name) + " " +
           EscapeHtml(prepNotes);
}

namespace
{

wxString ShownAmount(double quantity, bool metric)
{
    if (!metric)
        return FormatFraction(quantity, 12);
    wxString text = FormatFixed(quantity, 1);
    return text.EndsWith(".0") ? FormatFixed(quantity, 0) : text;
}

} // namespace

wxString ShownQuantity(const CIngredientLine& line, double scale)
{
    if (const std::optional<wxString> written = QuantityAsWritten(line, scale))
        return *written;
    // A range is shown end by end.
    if (const auto range = QuantityRange(line.TextQty))
        return ShownAmount(range->first * scale, line.bMetric) + "-" +
               ShownAmount(range->second * scale, line.bMetric);
    wxString text = Trimmed(ShownAmount(line.DblQty * scale, line.bMetric));
    return text == "0" || text == "-0" ? wxString() : text;
}

std::vector<CShownIngredient> ShownIngredients(const CIngredientCollection& lines, double scale,
                                               const CLineDisplay& display)
{
    std::vector<CShownIngredient> shown;
    for (const CIngredientLine& line : lines.ShownLines(display.metric, false))
    {
        CShownIngredient item;
        item.heading = line.bHeading;
        item.quantity = ShownQuantity(line, scale);
        // The measure agrees with the number the reader sees, which is the scaled one.
        item.measure = MeasureForQuantity(line.Measure, ParseQuantity(item.quantity), display.longMeasures);
        item.name = line.Name;
        item.prepNotes = line.PrepNotes;
        shown.push_back(item);
    }
    return shown;
}

} // namespace panlark
