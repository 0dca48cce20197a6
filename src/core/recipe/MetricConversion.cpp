#include "core/recipe/MetricConversion.h"

#include "core/db/ADORecordset.h"
#include "core/db/DbTransaction.h"
#include "core/recipe/DecimalText.h"
#include "core/recipe/IngredientCollection.h"
#include "core/recipe/MeasureNames.h"
#include "core/recipe/Quantity.h"
#include "core/recipe/ScaledQuantity.h"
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
        {"c", {"cu", "ml", "ml"}},   {"pt", {"pt", "ml", "ml"}}, {"fl oz", {"ozfl", "ml", "ml"}},
        {"oz", {"oz", "g", "g"}},    {"lb", {"lb", "g", "g"}},   {"tb", {"tbsp", "ml", "ml"}},
        {"ts", {"tsp", "ml", "ml"}},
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

ConvertedQuantity ConvertLineUnits(const wxString& measure, const CAmount& amount, bool toMetric)
{
    ConvertedQuantity result;
    result.Measure = Trimmed(measure);
    result.DblQty = amount.Value();
    result.TextQty = amount.Text();
    bool metric = false;
    const wxString canonical = NormaliseMeasure(result.Measure, metric).Lower();
    const UnitChange* change = toMetric ? TowardsMetric(canonical) : TowardsUs(canonical, amount.Value());
    if (change == nullptr || amount.GetKind() == CAmount::Kind::Words)
        return result;
    result.Measure = change->newMeasure;
    result.converted = true;
    const CAmount converted = amount.Changed(
        [change](double value)
        {
            // Every pair of the tables converts; a value stays as it was if one ever did not.
            ConvertUnits(&value, change->from, change->to);
            return value;
        },
        NumberStyleFor(result.Measure, toMetric));
    result.TextQty = converted.Text();
    result.DblQty = converted.Value();
    return result;
}

} // namespace panlark

std::vector<const CIngredientLine*> CIngredientCollection::ConvertLines(bool toMetric)
{
    std::vector<const CIngredientLine*> converted;
    for (CIngredientLine& line : m_lines)
    {
        if (line.bHeading)
            continue;
        const panlark::ConvertedQuantity result =
            panlark::ConvertLineUnits(line.Measure, panlark::LineAmount(line), toMetric);
        line.bMetric = toMetric;
        if (!result.converted)
            continue;
        line.Measure = result.Measure;
        line.DblQty = result.DblQty;
        line.TextQty = result.TextQty;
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
    const std::vector<const CIngredientLine*> converted = ConvertLines(toMetric);
    if (converted.empty())
        return 0;

    CDbTransaction transaction(box);
    if (!transaction.IsActive())
        return -1;
    for (const CIngredientLine* line : converted)
    {
        // The number is what the text says, stored as every line's number is.
        if (box.Execute(
                "UPDATE IngredientLines SET DblQty = ?, Measure = ?, TextQty = ? WHERE IngredientLinesID = ?",
                {panlark::RoundAsWritten(line->DblQty, 9), line->Measure, line->TextQty,
                 line->IngredientLinesID}) != 1)
            return -1;
    }
    return transaction.Commit() ? 0 : -1;
}
