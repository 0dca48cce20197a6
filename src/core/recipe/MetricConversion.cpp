#include "core/recipe/MetricConversion.h"

#include "core/db/ADORecordset.h"
#include "core/db/DbTransaction.h"
#include "core/recipe/DecimalText.h"
#include "core/recipe/IngredientCollection.h"
#include "core/recipe/MeasureNames.h"
#include "core/recipe/Quantity.h"
#include "core/recipe/UnitLibrary.h"
#include "core/recipe/Utils.h"
#include "core/recipebox/RecipeDB.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace panlark
{
namespace
{

// The converter's unit names for a canonical measure, and the measure a line gets. The unit
// library calls a cup "cu", a tablespoon "tbsp" and a teaspoon "tsp".
struct UnitChange
{
    const char* from;
    const char* to;
    const char* newMeasure;
};

const UnitChange* TowardsMetric(const wxString& measure)
{
    struct Row
    {
        const char* measure;
        UnitChange change;
    };
    static const Row rows[] = {
        {"c", {"cu", "ml", "ml"}}, {"pt", {"pt", "ml", "ml"}},   {"oz", {"oz", "g", "g"}},
        {"lb", {"lb", "g", "g"}},  {"tb", {"tbsp", "ml", "ml"}}, {"ts", {"tsp", "ml", "ml"}},
    };
    for (const Row& row : rows)
    {
        if (measure == row.measure)
            return &row.change;
    }
    return nullptr;
}

// Which US unit a metric quantity becomes depends on how much there is.
const UnitChange* TowardsUs(const wxString& measure, double quantity)
{
    static const UnitChange litre{"l", "cu", "c"};
    static const UnitChange gramsToPounds{"g", "lb", "lb"};
    static const UnitChange gramsToOunces{"g", "oz", "oz"};
    static const UnitChange kilogram{"kg", "lb", "lb"};
    static const UnitChange toTeaspoons{"ml", "tsp", "ts"};
    static const UnitChange toTablespoons{"ml", "tbsp", "tb"};
    static const UnitChange toCups{"ml", "cu", "c"};
    if (measure == "l")
        return &litre;
    if (measure == "g")
        return quantity > 200 ? &gramsToPounds : &gramsToOunces;
    if (measure == "kg")
        return &kilogram;
    if (measure == "ml" || measure == "cc")
    {
        if (quantity < 13)
            return &toTeaspoons;
        return quantity < 30 ? &toTablespoons : &toCups;
    }
    return nullptr;
}

} // namespace

ConvertedQuantity ConvertLineUnits(const wxString& measure, double quantity, bool toMetric,
                                   std::optional<double> upperEnd)
{
    ConvertedQuantity result;
    result.Measure = measure;
    result.Measure.Trim(true).Trim(false);
    result.DblQty = quantity;
    bool metric = false;
    const wxString canonical = NormaliseMeasure(result.Measure, metric).Lower();
    // A range is converted end by end in the unit its first end chose.
    const UnitChange* change = toMetric ? TowardsMetric(canonical) : TowardsUs(canonical, quantity);
    // How far the second end's one-decimal text may be from its amount, in the new unit.
    double upperCloseness = 0.005;
    if (change != nullptr)
    {
        // Every pair of the tables converts; the quantity stays as it was if one ever did not.
        ConvertUnits(&result.DblQty, change->from, change->to);
        double tenth = 0.05;
        ConvertUnits(&tenth, change->from, change->to);
        upperCloseness = std::max(upperCloseness, tenth);
        if (upperEnd)
            ConvertUnits(&*upperEnd, change->from, change->to);
        result.Measure = change->newMeasure;
        result.converted = true;
    }
    // Towards US the text reads back to the number the box keeps (two decimals) within 0.005.
    const auto text = [toMetric](double value, double closeness)
    { return toMetric ? Trimmed(FormatFixed(value, 1)) : ConvertedUsText(value, closeness); };
    const wxString first = text(result.DblQty, 0.005);
    const wxString upper = upperEnd ? text(*upperEnd, upperCloseness) : wxString();
    if (ParseQuantity(first) == 0.0 && ParseQuantity(upper) == 0.0)
        result.TextQty.clear();
    else if (upperEnd)
        result.TextQty = (first.empty() ? wxString("0") : first) + "-" + upper;
    else
        result.TextQty = first;
    return result;
}

} // namespace panlark

namespace
{

// How far a one-decimal text is from the number the box keeps beside it with two decimals.
constexpr double kTenthsSlack = 0.05 + 0.005 + 1e-9;

} // namespace

std::vector<const CIngredientLine*> CIngredientCollection::ConvertLines(bool toMetric)
{
    std::vector<const CIngredientLine*> converted;
    for (CIngredientLine& line : m_lines)
    {
        // Words no number says ("a pinch", "about 1/2") are the cook's: the line stays as written.
        if (line.bHeading || panlark::QuantityInWords(line.TextQty))
            continue;
        std::optional<double> upperEnd;
        if (const auto range = panlark::QuantityRange(line.TextQty))
            upperEnd = range->second;
        const panlark::ConvertedQuantity result =
            panlark::ConvertLineUnits(line.Measure, line.DblQty, toMetric, upperEnd);
        line.Measure = result.Measure;
        line.DblQty = result.DblQty;
        line.TextQty = result.TextQty;
        line.bMetric = toMetric;
        if (result.converted)
            converted.push_back(&line);
    }
    return converted;
}

std::vector<CIngredientLine> CIngredientCollection::ShownLines(bool metric, bool longMeasureNames) const
{
    CIngredientCollection shown = *this;
    if (longMeasureNames)
        for (CIngredientLine& line : shown.m_lines)
            line.Measure = LongMeasureName(line.Measure, line.DblQty);
    if (metric)
        shown.ConvertLines(true);
    return std::move(shown.m_lines);
}

int CIngredientCollection::ConvertUnits(CRecipeDB& box, bool toMetric)
{
    // A metric line shows the amount its one-decimal text says ("4.9" ml); the box keeps the
    // number beside it with two decimals (4.93), which is the nearer amount to turn back: 1 tsp,
    // not 0.99.
    if (!toMetric)
        for (CIngredientLine& line : m_lines)
        {
            CADORecordset rs(&box);
            double stored = 0.0;
            if (line.bHeading ||
                !rs.Open("SELECT DblQty FROM IngredientLines WHERE IngredientLinesID = ?",
                         {line.IngredientLinesID}) ||
                rs.IsEof() || rs.IsFieldEmpty(0))
                continue;
            rs.GetFieldValue(0, stored);
            if (std::fabs(stored - line.DblQty) <= kTenthsSlack)
                line.DblQty = stored;
        }
    const std::vector<const CIngredientLine*> converted = ConvertLines(toMetric);
    if (converted.empty())
        return 0;

    CDbTransaction transaction(box);
    if (!transaction.IsActive())
        return -1;
    for (const CIngredientLine* line : converted)
    {
        // The box keeps the quantity with two decimals.
        const double stored = panlark::ReadDecimal(panlark::FormatFixed(line->DblQty, 2).utf8_string());
        if (box.Execute(
                "UPDATE IngredientLines SET DblQty = ?, Measure = ?, TextQty = ? WHERE IngredientLinesID = ?",
                {stored, line->Measure, line->TextQty, line->IngredientLinesID}) != 1)
            return -1;
    }
    return transaction.Commit() ? 0 : -1;
}
