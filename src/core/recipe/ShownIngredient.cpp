/*
 * Works out each ingredient line as the reader sees it and joins its parts as plain text or as
 * HTML. ShownIngredients scales the amount first and picks the measure from that scaled amount;
 * Text and PageHtml then only join the stored parts, so they need no scale or settings.
 */
#include "core/recipe/ShownIngredient.h"

#include "core/files/HtmlText.h"
#include "core/recipe/MeasureNames.h"
#include "core/recipe/ScaledQuantity.h"
#include "core/recipe/Utils.h"

#include <algorithm>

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

std::vector<CShownIngredient> ShownIngredients(const CIngredientCollection& lines, double scale,
                                               const CLineDisplay& display)
{
    std::vector<CShownIngredient> shown;
    for (const CIngredientLine& line : lines.ShownLines(display.metric, false))
    {
        CShownIngredient item;
        item.heading = line.bHeading;
        const CAmount amount = ScaledAmount(line, scale);
        // An amount that comes to nothing reads "0"; its quantity is stored empty, so that Text
        // puts no stray number before the name.
        item.quantity = amount.Text() == L"0" ? wxString() : amount.Text();
        // The measure agrees with the number the reader sees, which is the scaled one; for a range,
        // with its upper end ("1-2 teaspoons").
        const std::optional<std::pair<double, double>> ends = amount.Ends();
        // The ends may stand in either order, so the larger one decides: for "2-1" it is 2.
        item.measure = MeasureForQuantity(
            line.Measure, ends ? std::max(ends->first, ends->second) : amount.Value(), display.longMeasures);
        item.name = line.Name;
        item.prepNotes = line.PrepNotes;
        shown.push_back(item);
    }
    return shown;
}

} // namespace panlark
