/*
 * Backs the definition of a custom measure by its gram weight, from the names offered to the rows
 * stored. The constructor makes the proposed unit singular, and the name methods work from that
 * form. The estimator goes from CategoryNames to EstimatorRows to Estimate: a list position
 * selects a food, and the id of the chosen row carries its weight. Store reads the grams text
 * again by itself and writes the weight under both names, so nothing reaches the database before
 * it is called, except a deletion through DeleteExisting, which takes effect at once.
 */
#include "core/edit/NewMeasureModel.h"

#include "core/db/CaseFolding.h"
#include "core/recipe/Amount.h"
#include "core/recipe/DecimalText.h"
#include "core/recipe/Quantity.h"
#include "core/support/SupportDB.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace panlark
{

namespace
{

// The unit column of IngredientEquivalents holds this many characters.
constexpr int kMaxMeasureNameLength = 20;

// The reference weights, texts as the list has always shown them.
constexpr CEstimatorEntry kWater[] = {
    {"1 cup = 237 grams", 237},
    {"1 fl oz = 29.57 grams", 29.57},
    {"1 quart = 948 grams", 948},
    {"1 teaspoon = 4.94 grams", 4.94},
    {"1 tablespoon = 14.81 grams", 14.81},
    {"1 ice cube = 21.33 grams", 21.33},
};
// The text is only shown and the number only calculated with, so a change to one needs the same
// change to the other. The grams belong to the whole quantity in the text: a count of 1 on the
// six-can row means 2138.4 grams, not the weight of one can.
constexpr CEstimatorEntry kBeer[] = {
    {"1 fluid oz = 29.7 grams", 29.7},
    {"1 12 oz can/btl = 356 g", 356},
    {"1 cup = 237.6 grams ", 237.6},
    {"6 cans = 2138.4 grams", 2138.4},
};
constexpr CEstimatorEntry kMilk[] = {
    {"1 fluid oz = 30.75 grams", 30.75},
    {"1 quart = 980 grams", 980},
    {"1 tablespoon = 15.25 grams ", 15.25},
};
constexpr CEstimatorEntry kHeavyCream[] = {
    {"1 fluid oz = 29.75 grams", 29.75},
    {"1 cup whipped = 119.5 grams", 119.5},
    {"1 cup fluid = 238 grams ", 238},
    {"1 tablespoon = 15 grams ", 15},
};
constexpr CEstimatorEntry kHoney[] = {
    {"1 cup = 339 grams", 339},
    {"1 tablespoon = 21 grams", 21},
    {"1 teaspoon = 7 grams ", 7},
    {"1 ounce = 28.35 grams", 28.35},
};
constexpr CEstimatorEntry kMayonnaise[] = {
    {"1 cup = 231 grams", 231},
    {"1 tablespoon = 14.6 grams", 14.6},
};
constexpr CEstimatorEntry kSugar[] = {
    {"1 cup = 200 grams", 200},    {"1 tablespoon = 12.6 grams", 12.6}, {"1 teaspoon = 4.2 grams ", 4.2},
    {"1 packet = 2.8 grams", 2.8}, {"1 cube = 2.3 grams", 2.3},
};
constexpr CEstimatorEntry kFlour[] = {
    {"1 cup = 137 grams", 137},
    {"1 ounce = 28.35 grams", 28.35},
};
constexpr CEstimatorEntry kBread[] = {
    {"1 loaf = 680 grams", 680},     {"1 thin slice = 20 grams", 20}, {"1 lg slice = 30 grams ", 30},
    {"1 cup crumbs = 45 grams", 45}, {"1 cup cubes = 35 grams", 35},
};
constexpr CEstimatorEntry kBranFlakes[] = {
    {"1 cup = 49 grams", 49},
    {"1 ounce = 28.35 grams", 28.35},
};
constexpr CEstimatorEntry kGelatin[] = {
    {"1 pkg prepared = 540 grams", 540},
    {"1 cup = 270 grams", 270},
};
constexpr CEstimatorEntry kMashedPotatoes[] = {
    {"1 cup = 210 grams", 210},
    {"1 g = 1 gram", 1},
    {"1 oz = 28.35 grams", 28.35},
};
constexpr CEstimatorEntry kDough[] = {
    {"Dough for 1 cookie = 26 g", 26},
    {"1 oz = 28.35 g", 28.35},
};
constexpr CEstimatorEntry kDriedPasta[] = {
    {"1 cup = 105g", 105},
    {"1 oz = 28.35g", 28.35},
};
constexpr CEstimatorEntry kIceCream[] = {
    {"1 cup = 148g", 148},
    {"1 oz = 28.35g", 28.35},
};
constexpr CEstimatorEntry kBroccoli[] = {
    {"1 lb flowerets = 426g", 426},
    {"1 floweret = 11g", 11},
    {"1 oz = 28.35g", 28.35},
};
constexpr CEstimatorEntry kApples[] = {
    {"1 apple w/o skin = 128g", 128},
    {"1 cup, slices = 110g", 110},
};
constexpr CEstimatorEntry kRawPumpkin[] = {
    {"1 cup, 1 inch cubes = 116g", 116},
    {"1 oz = 28.35 g", 28.35},
};

// The order here is also the numbering: CategoryNames lists the foods after the unknown one, and
// EstimatorRows takes item 1 as Water and item 18 as Raw Pumpkin. Each entry only views its table
// above, which must therefore stay in static storage.
constexpr std::array kCategories = {
    CEstimatorCategory{"Water", kWater},        CEstimatorCategory{"Beer", kBeer},
    CEstimatorCategory{"Milk", kMilk},          CEstimatorCategory{"Heavy Cream", kHeavyCream},
    CEstimatorCategory{"Honey", kHoney},        CEstimatorCategory{"Mayonnaise", kMayonnaise},
    CEstimatorCategory{"Sugar", kSugar},        CEstimatorCategory{"Flour", kFlour},
    CEstimatorCategory{"Bread", kBread},        CEstimatorCategory{"Bran Flakes", kBranFlakes},
    CEstimatorCategory{"Gelatin", kGelatin},    CEstimatorCategory{"Mashed Potatoes", kMashedPotatoes},
    CEstimatorCategory{"Dough", kDough},        CEstimatorCategory{"Dried Pasta", kDriedPasta},
    CEstimatorCategory{"Ice Cream", kIceCream}, CEstimatorCategory{"Broccoli", kBroccoli},
    CEstimatorCategory{"Apples", kApples},      CEstimatorCategory{"Raw Pumpkin", kRawPumpkin},
};

// The measures every ingredient is offered.
constexpr const char* kUsualMeasures[] = {"pound", "ounce", "teaspoon", "tablespoon", "gallon",      "quart",
                                          "ml",    "pint",  "dash",     "liter",      "fluid ounce", "pinch"};

// An empty start matches every text, which both callers have to reckon with.
bool BeginsWithIgnoringCase(const wxString& text, const wxString& start)
{
    return text.Lower().StartsWith(start.Lower());
}

} // namespace

std::span<const CEstimatorCategory> EstimatorCategories()
{
    // The span views static data, so it stays valid for the whole run.
    return kCategories;
}

CNewMeasureModel::CNewMeasureModel(CSupportDB& support, const wxString& ingredient, const wxString& unit,
                                   double grams)
    : m_support(support), m_ingredient(ingredient), m_unit(unit), m_grams(grams)
{
    // Just one letter is dropped: "cans" becomes "can", and a lone "s" leaves an empty unit.
    if (m_unit.EndsWith("s") || m_unit.EndsWith("S"))
        m_unit.RemoveLast();
}

std::vector<wxString> CNewMeasureModel::MeasureNames() const
{
    std::vector<wxString> names(std::begin(kUsualMeasures), std::end(kUsualMeasures));
    // "pin" adds nothing because "pinch" begins with it, while "clove" matches no usual name and
    // is added. An empty unit matches them all, so no blank name gets into the list.
    if (std::ranges::none_of(names,
                             [&](const wxString& name) { return BeginsWithIgnoringCase(name, m_unit); }))
        names.push_back(m_unit);
    // FirstMeasureName depends on this order, since it takes the first match: for "p" that is
    // "pinch", ahead of "pint" and "pound".
    std::ranges::sort(names, [](const wxString& a, const wxString& b) { return a.CmpNoCase(b) < 0; });
    return names;
}

wxString CNewMeasureModel::FirstMeasureName() const
{
    // Every name begins with the empty text; an empty proposal proposes none of them.
    if (m_unit.empty())
        return wxString();
    for (const wxString& name : MeasureNames())
        if (BeginsWithIgnoringCase(name, m_unit))
            return name;
    return m_unit;
}

wxString CNewMeasureModel::WeightLabel(const wxString& name) const
{
    return name + " " + m_ingredient;
}

wxString CNewMeasureModel::Question(const wxString& name) const
{
    return "In weight and consistency, one " + name + " of " + m_ingredient + " is like:";
}

wxString CNewMeasureModel::GramsText(double grams)
{
    return FormatFixed(grams, 0);
}

bool CNewMeasureModel::CanStore(const wxString& gramsText)
{
    // This is the same limit that Store applies, so a text accepted here is not refused there for
    // its grams.
    return ParseQuantity(gramsText) > 0.0;
}

wxString CNewMeasureModel::OkCaption(const wxString& name, const wxString& gramsText)
{
    // The caption rounds to whole grams, but Store passes on the parsed value unrounded: grams of
    // 2.8 read as 3g here and are still stored from 2.8.
    return "Remember 1 " + name + " = " + FormatFixed(ParseQuantity(gramsText), 0) + "g";
}

int CNewMeasureModel::FillExisting(CFillRows& rows)
{
    // Emptied first, so no row of an earlier fill remains when the ingredient has nothing stored.
    rows.clear();
    return m_support.FillEquivalentsListForKeyword(rows, m_ingredient);
}

int CNewMeasureModel::DeleteExisting(long id)
{
    // Execute reports success as 1, which is turned here into the 0 and -1 this class's callers
    // expect.
    return m_support.Execute("DELETE FROM IngredientEquivalents WHERE ID = ?", {id}) == 1 ? 0 : -1;
}

std::vector<wxString> CNewMeasureModel::CategoryNames()
{
    // The unknown food has to stay at position 0, because EstimatorRows subtracts 1 from the list
    // position to find its table.
    std::vector<wxString> names{kUnknownFood};
    for (const CEstimatorCategory& category : kCategories)
        names.emplace_back(category.name);
    return names;
}

CFillRows CNewMeasureModel::EstimatorRows(int item)
{
    CFillRows rows;
    // Item 0 and negative positions must be stopped here, because item - 1 is cast to an unsigned
    // index and would wrap to a huge one.
    if (item < 1 || item > static_cast<int>(kCategories.size()))
        return rows;
    // The row id is a whole number, so the weight travels as hundredths of a gram: 29.57 becomes
    // 2957. Rounding is needed because the product may fall just below the whole number, and plain
    // truncation would then lose a hundredth. A weight with a third decimal would not survive
    // this.
    for (const CEstimatorEntry& entry : kCategories[static_cast<size_t>(item - 1)].entries)
        rows.push_back({entry.text, std::lround(entry.grams * 100.0), 0, {}});
    return rows;
}

double CNewMeasureModel::Estimate(std::optional<long> chosenId, const wxString& countText)
{
    const double count = AmountValue(countText);
    if (!chosenId || count <= 0.0)
        return 0.0;
    // Undoes the factor of 100 from EstimatorRows; the two must change together. With id 2957 and
    // a count of 2 the result is 59.14 grams. The cast keeps the arithmetic in floating point.
    return static_cast<double>(*chosenId) * count / 100.0;
}

wxString CNewMeasureModel::EstimateText(double estimate)
{
    return FormatFixed(estimate, 0) + " grams";
}

int CNewMeasureModel::Store(const wxString& singular, const wxString& plural, const wxString& gramsText)
{
    const double grams = ParseQuantity(gramsText);
    if (grams <= 0.0)
        return -1;
    // If several entries share the folded keyword, the order by ID makes the one with the lowest
    // ID the one used. A result of 0 or less is taken as no entry.
    const long entryId = m_support.GetLongValue(
        "SELECT ID FROM IngredientMasterTable WHERE KeywordKey = foldcase(?) ORDER BY ID", {m_ingredient});
    if (entryId <= 0)
        return -1;
    const int id = static_cast<int>(entryId);
    // The same grams go under both names, so a line can find the weight whether it is written with
    // the singular or the plural. The loop stops at the first name that fails.
    for (const wxString& name : {singular, plural})
        if (m_support.SetGramsInOneUnit(id, CSupportDB::TruncateString(name, kMaxMeasureNameLength), grams) !=
            0)
            return -1;
    return id;
}

} // namespace panlark
