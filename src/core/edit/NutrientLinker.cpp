#include "core/edit/NutrientLinker.h"

#include "core/edit/MeasureWeight.h"

#include "core/db/ADORecordset.h"
#include "core/db/CaseFolding.h"
#include "core/db/DbTransaction.h"
#include "core/recipe/IngredientCollection.h"
#include "core/recipe/MetricConversion.h"
#include "core/recipe/Quantity.h"
#include "core/recipe/ScaledQuantity.h"
#include "core/recipe/Utils.h"
#include "core/recipebox/RecipeDB.h"
#include "core/support/SupportDB.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

namespace panlark
{

namespace
{

// One way to weigh a measure by a food's portion: a measure of the set against a portion of
// that description holds factor portions.
struct CPortionFactor
{
    std::initializer_list<const char*> measures;
    const char* description;
    double factor;
};

// Tried in order; the first row that fits gives the factor. The figures are those the weights
// have always been worked out with (0.3333 for a teaspoon of a tablespoon among them), so that
// links made now weigh as the links already stored. An ounce is a weight, a fluid ounce a volume:
// neither is weighed as the other.
const std::array<CPortionFactor, 22> kPortionFactors = {{
    {{"CUP", "C", "CUPS"}, "1 CUP", 1},
    {{"TABLESPOON", "TABLESPOONS", "TB", "TBSP", "TBSPS"}, "1 TB", 1},
    {{"TEASPOON", "TEASPOONS", "TS", "TSP", "TSPS"}, "1 TS", 1},
    {{"CAN", "CANS"}, "1 CAN", 1},
    {{"OZ", "OUNCE", "OUNCES", "OZ."}, "1 OZ", 1},
    {{"TEASPOON", "TEASPOONS", "TS", "TSPS", "TSP"}, "1 TB", 0.3333},
    {{"POUND", "POUNDS", "LB", "LBS", "LB."}, "1 LB", 1},
    {{"TEASPOON", "TEASPOONS", "TS", "TSPS", "TSP"}, "1 CUP", 0.020833333333333332},
    {{"POUND", "POUNDS", "LB", "LBS", "LB."}, ".5 LB", 2},
    {{"POUND", "POUNDS", "LB", "LBS", "LB."}, "1 OZ", 16},
    {{"POUND", "POUNDS", "LB", "LBS", "LB."}, "3 OZ", 5.333333333333333},
    {{"POUND", "POUNDS", "LB", "LBS", "LB."}, "2 OZ", 8},
    {{"CUP", "C", "CUPS"}, "1 OZ", 8},
    {{"CUP", "C", "CUPS"}, ".5 CUP", 2},
    {{"OUNCE", "OZ", "OUNCES"}, "3 OZ", 0.3333333333333333},
    {{"LB", "POUNDS", "LB.", "LBS", "LBS.", "POUND"}, "3 OZ", 5.333333333333333},
    {{"CUP", "C", "CUPS"}, "3 OZ", 2.666666666666667},
    {{"TABLESPOON", "TABLESPOONS", "TB", "TBSPS", "TBLSPN", "TBLSPNS", "TBSP", "TBSPNS"}, "1 TS", 3},
    {{"CUP", "CUPS", "C"}, "1 FL OZ", 8},
    {{"FL OZ", "FL. OZ.", "FL OZ.", "FL. OZ", "FL OUNCE", "FLUID OUNCE", "FLUID OUNCES"}, "1 CUP", 0.125},
    {{"CUP", "C", "CUPS"}, "1 TB", 16},
    {{"TB", "TABLESPOON", "TBSP", "TBSPS", "TBS", "TABLESPOONS"}, "1 CUP", 0.0625},
}};

bool MatchesOneOf(const wxString& text, std::initializer_list<const char*> names)
{
    return std::any_of(names.begin(), names.end(), [&](const char* name) { return text == name; });
}

// The portion descriptions name a tablespoon and a teaspoon in more than one way.
wxString ShortSpoon(const wxString& text)
{
    if (text == "1 TBSP")
        return "1 TB";
    if (text == "1 TSP")
        return "1 TS";
    return text;
}

// Two numbers of an amount read from text are the same number.
constexpr double kSameNumber = 1e-9;

// Whether the line's amount and unit are before's converted between US and metric, as the
// US/metric button converts them.
bool IsUnitConversion(const CIngredientLine& before, const CIngredientLine& line)
{
    for (const bool toMetric : {true, false})
    {
        const ConvertedQuantity converted = ConvertLineUnits(before.Measure, LineAmount(before), toMetric);
        if (converted.converted && converted.Measure == Trimmed(line.Measure) &&
            converted.TextQty == Trimmed(line.TextQty))
            return true;
    }
    return false;
}

} // namespace

bool CNutrientLinker::IsPluralOf(const wxString& word, const wxString& other)
{
    return (word + "S").CmpNoCase(other) == 0;
}

int CNutrientLinker::MatchMeasure(const wxString& measure, const wxString& description, double* factor)
{
    wxString m = measure.Upper();
    wxString d = description.Upper();
    m.Trim(true).Trim(false);
    d.Trim(true).Trim(false);
    if (d.empty())
        return -1;
    if (m == d || IsPluralOf(m, d) || IsPluralOf(d, m))
    {
        *factor = 1.0;
        return 1;
    }
    m = ShortSpoon(m);
    d = ShortSpoon(d);
    for (const CPortionFactor& row : kPortionFactors)
        if (d == row.description && MatchesOneOf(m, row.measures))
        {
            *factor = row.factor;
            return 1;
        }
    return -1;
}

long CNutrientLinker::NutrientOfName(const wxString& name)
{
    return m_support.GetLongValue("SELECT NutrientID FROM IngredientMasterTable "
                                  "WHERE KeywordKey = foldcase(?) ORDER BY ID",
                                  {name});
}

bool CNutrientLinker::LineGrams(const CIngredientLine& line, long nutrientId, double* grams)
{
    // The measure untrimmed: "LB " is weighed by the portions, as it always was.
    const wxString m = line.Measure.Upper();
    if (MatchesOneOf(m, {"LB", "LB.", "POUND", "LBS", "POUNDS"}))
    {
        *grams = line.DblQty * 453.0;
        return true;
    }
    if (MatchesOneOf(m, {"OZ", "OZ.", "OUNCE", "OUNCES", "OZS"}))
    {
        *grams = line.DblQty * 28.3495231;
        return true;
    }
    if (MatchesOneOf(m, {"GRAM", "G", "GRAMS", "G."}))
    {
        *grams = line.DblQty;
        return true;
    }
    const CNutrientMeasures portions = ReadNutrientMeasures(m_support, nutrientId);
    const wxString descriptions[2] = {portions.desc1, portions.desc2};
    const double weights[2] = {portions.weight1, portions.weight2};
    for (int i = 0; i < 2; ++i)
    {
        double factor = 0.0;
        // A portion without its grams weighs nothing it could be compared with.
        if (weights[i] >= 0.0 && MatchMeasure(m, descriptions[i], &factor) == 1)
        {
            *grams = line.DblQty * factor * weights[i];
            return true;
        }
    }
    const long entryId = m_support.GetLongValue(
        "SELECT ID FROM IngredientMasterTable WHERE KeywordKey = foldcase(?) ORDER BY ID", {line.Name});
    const std::vector<CCustomMeasure> customMeasures =
        entryId > 0 ? ReadCustomMeasures(m_support, entryId) : std::vector<CCustomMeasure>();
    for (const CCustomMeasure& custom : customMeasures)
        if (SameMeasureName(custom.unit, line.Measure))
        {
            *grams = line.DblQty * custom.grams;
            return true;
        }
    // A unit no measure of the food names ("2 c" of a food weighed by "1 cup (8 fl oz)"): by its
    // kind, through a measure of the food of the same kind.
    if (const std::optional<CKindWeight> kind = WeighByKind(line.Measure, portions, customMeasures))
    {
        *grams = line.DblQty * kind->gramsPerUnit;
        return true;
    }
    return false;
}

LinkOutcome CNutrientLinker::StoreLink(CIngredientLine& line, long nutrientId, double grams)
{
    if (line.SaveNutrientLink(m_box, static_cast<int>(nutrientId), grams) != 0)
        return LinkOutcome::Failed;
    line.NutrientID = static_cast<int>(nutrientId);
    line.BaseRecipeGramWeight = grams;
    return LinkOutcome::Linked;
}

LinkOutcome CNutrientLinker::AutoLinkLine(CIngredientLine& line)
{
    const long nutrientId = NutrientOfName(line.Name);
    double grams = 0.0;
    if (nutrientId <= 0 || !LineGrams(line, nutrientId, &grams))
        return LinkOutcome::NotLinked;
    return StoreLink(line, nutrientId, grams);
}

int CNutrientLinker::AutoLinkLines(CIngredientCollection& lines, ExistingLinks existing)
{
    CDbTransaction transaction(m_box);
    if (!transaction.IsActive())
        return -1;
    // The lines keep their links in memory only once the box has them all.
    CIngredientCollection linked = lines;
    int count = 0;
    for (int i = 0; i < linked.GetCount(); ++i)
    {
        if (existing == ExistingLinks::Keep && linked[i].NutrientID > 0)
            continue;
        const LinkOutcome outcome = AutoLinkLine(linked[i]);
        if (outcome == LinkOutcome::Failed)
            return -1;
        count += outcome == LinkOutcome::Linked;
    }
    if (!transaction.Commit())
        return -1;
    lines = std::move(linked);
    return count;
}

LinkOutcome CNutrientLinker::WeighAgain(CIngredientLine& line)
{
    double grams = 0.0;
    if (LineGrams(line, line.NutrientID, &grams))
        return StoreLink(line, line.NutrientID, grams);
    const LinkOutcome outcome = StoreLink(line, line.NutrientID, CIngredientLine::kWeightUnknown);
    return outcome == LinkOutcome::Linked ? LinkOutcome::Unweighed : outcome;
}

LinkOutcome CNutrientLinker::RelinkByName(CIngredientLine& line)
{
    const long nutrientId = NutrientOfName(line.Name);
    double grams = 0.0;
    if (nutrientId > 0 && LineGrams(line, nutrientId, &grams))
        return StoreLink(line, nutrientId, grams);
    if (m_box.Execute("DELETE FROM IngredientLinesNutrients WHERE IngredientLinesID = ?",
                      {line.IngredientLinesID}) != 1)
        return LinkOutcome::Failed;
    line.NutrientID = -1;
    line.BaseRecipeGramWeight = 0.0;
    return LinkOutcome::Unlinked;
}

LinkOutcome CNutrientLinker::FollowLineEdit(const CIngredientLine& before, CIngredientLine& line,
                                            const CLineEdit& edit)
{
    if (line.NutrientID <= 0)
        return edit.linkByName ? AutoLinkLine(line) : LinkOutcome::NotLinked;
    if (edit.linkedInEdit)
        return LinkOutcome::Kept;
    if (edit.linkByName && !SameFolded(Trimmed(before.Name), Trimmed(line.Name)))
        return RelinkByName(line);
    if (IsUnitConversion(before, line))
        return LinkOutcome::Kept;
    if (!SameMeasureName(before.Measure, line.Measure))
        return WeighAgain(line);
    const double oldNumber = LineAmount(before).Value();
    const double newNumber = LineAmount(line).Value();
    if (std::fabs(newNumber - oldNumber) <= kSameNumber)
        return LinkOutcome::Kept;
    if (oldNumber <= 0.0 || !before.IsWeighed() || before.NutrientID != line.NutrientID)
        return WeighAgain(line);
    return StoreLink(line, line.NutrientID, before.BaseRecipeGramWeight * newNumber / oldNumber);
}

} // namespace panlark
