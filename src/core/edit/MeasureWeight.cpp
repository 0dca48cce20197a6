/*
 * Works out which unit a written measure names and what one such unit of a food weighs.
 * WeighByKind joins the parts: UnitOfMeasure finds the line's unit, a weight is turned straight
 * into grams, and a volume is compared with the food's household portions, parsed by
 * SizeOfPortion, and with its custom measures. The two Read functions load those portions and
 * measures from the support database in the form WeighByKind takes. An empty optional means that a
 * text named no usable unit or that no conversion was found, which is not the same as a weight of
 * zero.
 */
#include "core/edit/MeasureWeight.h"

#include "core/db/ADORecordset.h"
#include "core/db/CaseFolding.h"
#include "core/recipe/LeadingAmount.h"
#include "core/recipe/MeasureNames.h"
#include "core/recipe/UnitLibrary.h"
#include "core/recipe/Utils.h"

#include <wx/tokenzr.h>

#include <array>
#include <utility>

namespace panlark
{

namespace
{

constexpr CMeasureUnit kCupUnit{"cu", true};
constexpr CMeasureUnit kTablespoonUnit{"tbsp", true};
constexpr CMeasureUnit kTeaspoonUnit{"tsp", true};
constexpr CMeasureUnit kFluidOunceUnit{"ozfl", true};
constexpr CMeasureUnit kMillilitreUnit{"ml", true};

// The written forms of units the recipe's short measure names leave out, periods taken away.
const std::array<std::pair<const char*, CMeasureUnit>, 4> kMoreMeasureForms = {{
    {"cc", kMillilitreUnit},
    {"dl", {"dl", true}},
    {"mg", {"mg", false}},
    {"milligrams", {"mg", false}},
}};

// The units of the recipe's short measure names.
const std::array<std::pair<const char*, CMeasureUnit>, 13> kShortMeasureUnits = {{
    {"c", kCupUnit},
    {"tb", kTablespoonUnit},
    {"ts", kTeaspoonUnit},
    {"pt", {"pt", true}},
    {"q", {"qt", true}},
    {"ga", {"gal", true}},
    {"l", {"l", true}},
    {"ml", kMillilitreUnit},
    {"lb", {"lb", false}},
    {"oz", {"oz", false}},
    {"fl oz", kFluidOunceUnit},
    {"g", {"g", false}},
    {"kg", {"Kg", false}},
}};

// How many of `to` one `from` holds; nothing when the unit library cannot tell.
std::optional<double> UnitsOfOneIn(const CMeasureUnit& from, const CMeasureUnit& to)
{
    // ConvertUnits rewrites the value in place, so starting from 1 leaves the ratio between the
    // units: with 16 tablespoons to the cup, cu to tbsp turns 1.0 into 16.
    double value = 1.0;
    // Written as !(value > 0.0), the test turns away NaN as well as zero and negative ratios;
    // value <= 0.0 would let NaN through.
    if (ConvertUnits(&value, from.symbol, to.symbol) != 1 || !(value > 0.0))
        return std::nullopt;
    return value;
}

} // namespace

std::optional<CMeasureUnit> UnitOfMeasure(const wxString& measure)
{
    // The lone letters must be compared before the text is lowered, since Lower would make "T" and
    // "t" the same.
    const wxString trimmed = Trimmed(measure);
    if (trimmed == "T")
        return kTablespoonUnit;
    if (trimmed == "t")
        return kTeaspoonUnit;
    wxString key = trimmed.Lower();
    // A period becomes a blank, not nothing, so that it still parts words; splitting and joining
    // then leaves single blanks. "Fl.Oz." goes through "fl oz " to "fl oz".
    key.Replace(".", " ");
    key = wxJoin(wxStringTokenize(key, " \t", wxTOKEN_STRTOK), ' ', '\0');
    if (key.empty())
        return std::nullopt;
    // These forms are compared with the cleaned text itself, before NormaliseMeasure turns it into
    // a short name for the second table.
    for (const auto& [form, unit] : kMoreMeasureForms)
        if (key == form)
            return unit;
    bool metric = false;
    const wxString name = NormaliseMeasure(key, metric);
    for (const auto& [shortName, unit] : kShortMeasureUnits)
        if (name == shortName)
            return unit;
    return std::nullopt;
}

std::vector<wxString> MeasuresWrittenOrWeighed()
{
    std::vector<wxString> names = MeasureNamesOfTheTables();
    for (const auto& [form, unit] : kMoreMeasureForms)
        names.push_back(form);
    return names;
}

std::optional<CPortionSize> SizeOfPortion(const wxString& description)
{
    // The count, read as an ingredient line's amount is ("1-1/2 cup" is one and a half; a range
    // counts its first end), then the unit up to a comma or a bracket: "1 cup (8 fl oz)", "1 cup,
    // chopped".
    const CLeadingAmount count = ReadLeadingAmount(description);
    CPortionSize size;
    // Without an amount the default count of 1 stands, so "cup" is one cup. A written amount must
    // be above zero, because WeighByKind divides by it.
    if (count.amount.GetKind() != CAmount::Kind::None)
    {
        size.count = count.amount.Value();
        if (!(size.count > 0.0))
            return std::nullopt;
    }
    const wxString rest = Trimmed(count.rest.BeforeFirst(',').BeforeFirst('('));
    // The whole rest, else its first two words or its first word ("fl oz whole", "cup whole").
    const wxArrayString restWords = wxStringTokenize(rest, " \t", wxTOKEN_STRTOK);
    // The longest text comes first, so a two-word unit is tried before its first word alone. The
    // two-word try is added only from three words up, since with two it would equal the whole
    // rest.
    std::vector<wxString> tries{rest};
    if (restWords.size() > 2)
        tries.push_back(restWords[0] + " " + restWords[1]);
    if (restWords.size() > 1)
        tries.push_back(restWords[0]);
    for (const wxString& unitText : tries)
        if (const std::optional<CMeasureUnit> unit = UnitOfMeasure(unitText))
        {
            size.unit = *unit;
            return size;
        }
    return std::nullopt;
}

bool SameMeasureName(const wxString& one, const wxString& other)
{
    const wxString a = Trimmed(one);
    const wxString b = Trimmed(other);
    // If either side is a lone "T" or "t", only the identical letter matches. Names are compared
    // here, not units, so "T" and "tbsp" are different although UnitOfMeasure may read both as a
    // tablespoon.
    if (a == "T" || a == "t" || b == "T" || b == "t")
        return a == b;
    return SameFolded(a, b);
}

std::optional<CKindWeight> WeighByKind(const wxString& measure, const CNutrientMeasures& portions,
                                       const std::vector<CCustomMeasure>& customMeasures)
{
    const std::optional<CMeasureUnit> unit = UnitOfMeasure(measure);
    if (!unit)
        return std::nullopt;
    if (!unit->volume)
    {
        // For a weight no food data is needed. The measure is the gram itself, so the count and
        // the weight are one number, about 453.6 for a pound, and the index stays -1.
        const std::optional<double> grams = UnitsOfOneIn(*unit, {"g", false});
        if (!grams)
            return std::nullopt;
        return CKindWeight{CKindWeight::Through::Grams, -1, *grams, *grams};
    }

    // The food's volumes with their grams, portions first.
    struct CVolume
    {
        CKindWeight::Through through;
        int index;
        CPortionSize size;
        double grams;
    };
    std::vector<CVolume> volumes;
    const wxString descriptions[2] = {portions.desc1, portions.desc2};
    // The test for a weight above 0 below drops the -1 that ReadNutrientMeasures leaves for an
    // unknown weight.
    const double weights[2] = {portions.weight1, portions.weight2};
    for (int i = 0; i < 2; ++i)
        if (const std::optional<CPortionSize> size = SizeOfPortion(descriptions[i]);
            size && size->unit.volume && weights[i] > 0.0)
            volumes.push_back({CKindWeight::Through::Portion, i, *size, weights[i]});
    // A custom measure holds the grams of one unit, hence the count of 1. The stored index is a
    // position in the caller's vector and means nothing against another one.
    for (size_t i = 0; i < customMeasures.size(); ++i)
        if (const std::optional<CMeasureUnit> own = UnitOfMeasure(customMeasures[i].unit);
            own && own->volume && customMeasures[i].grams > 0.0)
            volumes.push_back(
                {CKindWeight::Through::Custom, static_cast<int>(i), {*own, 1.0}, customMeasures[i].grams});

    // A measure of the line's own unit weighs it best: foods weigh differently by the cup and by
    // the spoon as they are packed.
    for (const bool sameUnit : {true, false})
        for (const CVolume& volume : volumes)
        {
            // The first pass takes only volumes with the line's own symbol, the second only the
            // others. Within a pass the first convertible volume wins, so portions go before
            // custom measures. Wrapping the symbol in a wxString compares the text, not the
            // pointers.
            if (sameUnit != (wxString(volume.size.unit.symbol) == unit->symbol))
                continue;
            const std::optional<double> held = UnitsOfOneIn(*unit, volume.size.unit);
            if (!held)
                continue;
            // Dividing by the count gives portions per unit. For a tablespoon against "1/2 cup" at
            // 120 grams, held is 0.0625, measures is 0.125 and the weight is 15 grams.
            const double measures = *held / volume.size.count;
            return CKindWeight{volume.through, volume.index, measures, measures * volume.grams};
        }
    return std::nullopt;
}

CNutrientMeasures ReadNutrientMeasures(CSupportDB& support, long nutrientId)
{
    // A failed query and a missing row both return these starting values, so the caller sees a
    // food without usable portions.
    CNutrientMeasures portions{wxString(), -1.0, wxString(), -1.0};
    CADORecordset rs(&support);
    if (!rs.Open("SELECT GmWt_Desc1, GmWt_1, GmWt_Desc2, GmWt_2 FROM Nutrients WHERE NutrientID = ?",
                 {nutrientId}) ||
        rs.IsEof())
        return portions;
    rs.GetFieldValue(0, portions.desc1);
    rs.GetFieldValue(2, portions.desc2);
    // An empty field is skipped so that the -1 stays and is not replaced by whatever reading it
    // would give.
    if (!rs.IsFieldEmpty(1))
        rs.GetFieldValue(1, portions.weight1);
    if (!rs.IsFieldEmpty(3))
        rs.GetFieldValue(3, portions.weight2);
    return portions;
}

std::vector<CCustomMeasure> ReadCustomMeasures(CSupportDB& support, long entryId)
{
    std::vector<CCustomMeasure> measures;
    CADORecordset rs(&support);
    // The order by ID keeps positions steady between reads, which matters because CKindWeight
    // refers to a custom measure by its index. A failed query gives an empty list, just as an
    // entry without measures does.
    if (!rs.Open("SELECT UnitOfMeasure, GramsInOneUnit FROM IngredientEquivalents "
                 "WHERE IngredientMasterTableID = ? ORDER BY ID",
                 {entryId}))
        return measures;
    for (; !rs.IsEof(); rs.MoveNext())
    {
        CCustomMeasure measure;
        rs.GetFieldValue(0, measure.unit);
        rs.GetFieldValue(1, measure.grams);
        measures.push_back(measure);
    }
    return measures;
}

} // namespace panlark
