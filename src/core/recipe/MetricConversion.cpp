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

double Converted(double value, const char* from, const char* to)
{
    // Every pair of the tables converts; a value stays as it was if one ever did not.
    ConvertUnits(&value, from, to);
    return value;
}

constexpr CNumberStyle kMetricStyle{true, true};

// What the conversion towards metric writes for an amount of the US measure.
wxString MetricTextOf(double us, const char* usMeasure)
{
    const UnitChange* back = TowardsMetric(usMeasure);
    return AmountNumberText(Converted(us, back->from, back->to), kMetricStyle);
}

// A metric amount in the change's US unit: a cook's amount that comes back as this very metric
// amount first (1005.5 ml is the 4 1/4 c it came from, not the coarser 4 1/3 c within 2%), else the
// simplest cook's amount within 2% or two decimals (AmountNumberText).
wxString CookUsText(double metric, const UnitChange& change)
{
    const double us = Converted(metric, change.from, change.to);
    const CNumberStyle style = NumberStyleFor(change.newMeasure, false);
    const wxString written =
        AmountNumberText(Converted(metric, change.from, TowardsMetric(change.newMeasure)->to), kMetricStyle);
    for (const int parts : {1, 2, 3, 4, 8, 16})
    {
        const double cook = std::round(us * parts) / parts;
        if ((parts != 3 || style.thirds) && cook > 0 && !written.empty() &&
            MetricTextOf(cook, change.newMeasure) == written)
            return AmountNumberText(cook, style);
    }
    return AmountNumberText(us, style);
}

// The number a US text stands for, as the next conversion towards metric and back reads it again.
std::optional<double> AfterRoundTrip(double us, const UnitChange& change)
{
    const UnitChange* back = TowardsMetric(change.newMeasure);
    const double metric = AmountValue(MetricTextOf(us, change.newMeasure));
    const UnitChange* next = TowardsUs(back->to, metric);
    if (next == nullptr || wxString(next->newMeasure) != change.newMeasure)
        return std::nullopt;
    return AmountValue(CookUsText(metric, *next));
}

// A metric amount in the change's US unit (CookUsText), written so that a second round trip changes
// nothing: two decimals are the nearest within 2% that come back as themselves (29 g is 1.03 oz, as
// 1.02 oz comes back as 28.9 g, which is within 2% of 1 oz).
wxString UsText(double metric, const UnitChange& change)
{
    const wxString text = CookUsText(metric, change);
    const double us = Converted(metric, change.from, change.to);
    if (!text.Contains(".") || !(us > 0) || us > 1e6)
        return text;
    const double nearest = ReadDecimal(text.utf8_string());
    std::vector<double> candidates;
    for (int step = -100; step <= 100; ++step)
    {
        const double candidate = RoundAsWritten(nearest + step * 0.01, 2);
        if (candidate > 0 && std::fabs(candidate - us) <= 0.02 * us)
            candidates.push_back(candidate);
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [us](double a, double b) { return std::fabs(a - us) < std::fabs(b - us); });
    for (const double candidate : candidates)
    {
        const std::optional<double> again = AfterRoundTrip(candidate, change);
        if (!again || std::fabs(*again - candidate) < 1e-9)
            return FormatUpToDecimals(candidate, 2);
    }
    return text;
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
    const CAmount converted =
        toMetric
            ? amount.Changed([change](double value) { return Converted(value, change->from, change->to); },
                             kMetricStyle)
            : amount.Rewritten([change](double value) { return UsText(value, *change); });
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
