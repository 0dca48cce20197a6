/*
 * Turns the free-text units of household measures and recipe lines into comparable names, and from
 * them works out how many grams one unit of a line weighs. UnitOfHouseholdMeasure cuts the unit
 * out of a description, and CanonicalUnit brings it and the line's unit to the same spelling.
 * GramsOfOneUnit then tries fixed masses, volumes, count units and finally single items, using
 * BestMatch to choose between several measures of one unit. The tables here are constant and
 * nothing is kept between calls.
 */
#include "HouseholdUnits.h"

#include "core/recipe/MeasureNames.h"

#include <wx/tokenzr.h>

#include <algorithm>
#include <array>
#include <set>
#include <utility>

namespace panlark::seed
{

namespace
{

// Count units with their plural; units without a plural form have an empty one.
constexpr std::array<std::pair<const char*, const char*>, 36> kCountUnits = {{
    {"cup", "cups"},         {"tbsp", ""},        {"tsp", ""},         {"oz", ""},
    {"fl oz", ""},           {"lb", ""},          {"large", ""},       {"medium", ""},
    {"small", ""},           {"extra large", ""}, {"jumbo", ""},       {"whole", ""},
    {"slice", "slices"},     {"clove", "cloves"}, {"stick", "sticks"}, {"can", "cans"},
    {"package", "packages"}, {"head", "heads"},   {"leaf", "leaves"},  {"stalk", "stalks"},
    {"sprig", "sprigs"},     {"piece", "pieces"}, {"fruit", "fruits"}, {"wedge", "wedges"},
    {"ring", "rings"},       {"strip", "strips"}, {"spear", "spears"}, {"floret", "florets"},
    {"pat", "pats"},         {"loaf", "loaves"},  {"bar", "bars"},     {"square", "squares"},
    {"pinch", "pinches"},    {"dash", "dashes"},  {"each", ""},        {"item", "items"},
}};

// The cooking units NormaliseMeasure gives a short name, and how many cups one of them holds.
struct CVolume
{
    const char* unit;
    double cups;
};
// The order matters: GramsOfOneUnit walks this table when it has to convert from another volume,
// so a food's cup weight is preferred to its tablespoon weight, and so on down.
constexpr std::array<CVolume, 8> kVolumes = {{
    {"c", 1.0},
    {"tb", 1.0 / 16},
    {"ts", 1.0 / 48},
    {"pt", 2.0},
    {"q", 4.0},
    {"ga", 16.0},
    {"ml", 1.0 / 236.5882365},
    {"l", 1000.0 / 236.5882365},
}};

struct CMass
{
    const char* unit;
    double grams;
};
constexpr std::array<CMass, 4> kMasses = {
    {{"g", 1.0}, {"kg", 1000.0}, {"oz", 28.349523125}, {"lb", 453.59237}}};

// CanonicalUnit returns these names as they are, before it looks for plurals. Without that, "ts"
// would lose its last letter and become "t", and no longer be found in kVolumes.
const std::set<std::string> kShortNames = {"c",  "pt", "tb", "ts", "q", "ga",
                                           "lb", "oz", "l",  "ml", "g", "kg"};

std::string Lower(const std::string& text)
{
    std::string lower = text;
    // The character is taken as unsigned because std::tolower is undefined for negative values,
    // which the bytes of non-ASCII UTF-8 text can be where char is signed.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

std::string Trim(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    // Text of blanks only gives an empty string. The check also keeps npos out of the length
    // computed below.
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The singular of a known count unit, or empty.
std::string KnownSingular(const std::string& word)
{
    // An empty plural is skipped, since an empty word would otherwise match "tbsp", the first unit
    // without a plural.
    for (const auto& [singular, plural] : kCountUnits)
        if (word == singular || (*plural && word == plural))
            return singular;
    return {};
}

std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    // Splitting also at quotes, slashes and hyphens lets "2-1/2" fall into "2", "1" and "2". The
    // text is lower-cased first, so comparisons between words ignore ASCII case.
    wxStringTokenizer tokens(wxString::FromUTF8(Lower(text)), " ,;()\"/-");
    while (tokens.HasMoreTokens())
        words.push_back(tokens.GetNextToken().utf8_string());
    return words;
}

const CVolume* FindVolume(const std::string& canonical)
{
    for (const CVolume& volume : kVolumes)
        if (canonical == volume.unit)
            return &volume;
    return nullptr;
}

// How many words of the household measure's description appear among the given words.
int SharedWords(const CHouseholdWeight& weight, const std::set<std::string>& words)
{
    // Each occurrence counts, so a word that stands twice in the description adds two.
    int shared = 0;
    for (const std::string& word : Words(weight.measure))
        shared += words.count(word) ? 1 : 0;
    return shared;
}

// Among the measures that pass the test, the one sharing most words with the line (the first
// on a tie).
template <typename Test>
const CHouseholdWeight* BestMatch(const std::vector<CHouseholdWeight>& weights,
                                  const std::set<std::string>& words, Test test)
{
    const CHouseholdWeight* best = nullptr;
    // Starting below zero lets a measure that passes the test win even if it shares no word with
    // the line. The strict comparison further down keeps the earlier measure on a tie.
    int bestShared = -1;
    for (const CHouseholdWeight& weight : weights)
        if (test(weight))
        {
            const int shared = SharedWords(weight, words);
            if (shared > bestShared)
            {
                best = &weight;
                bestShared = shared;
            }
        }
    return best;
}

std::string CanonicalOf(const CHouseholdWeight& weight)
{
    return CanonicalUnit(wxString::FromUTF8(UnitOfHouseholdMeasure(weight.measure)));
}

} // namespace

std::string UnitOfHouseholdMeasure(const std::string& measure)
{
    // Everything from the first comma or bracket on describes the food and not the unit. Without
    // either, find_first_of gives npos and the whole text is kept.
    std::string head = Trim(measure.substr(0, measure.find_first_of(",(")));
    if (Lower(head) == "nlea serving")
        return {};
    // Two words are tried before one, so that "extra large" and "fl oz" are found as whole units.
    // They can be returned as they stand because no two-word unit in the table has a plural.
    const std::vector<std::string> words = Words(head);
    if (words.size() >= 2)
        if (std::string two = words[0] + " " + words[1]; !KnownSingular(two).empty())
            return two;
    if (!words.empty())
        if (std::string one = KnownSingular(words[0]); !one.empty())
            return one;
    // An unknown unit keeps its own spelling and upper case, cut to 20 bytes.
    return head.substr(0, 20);
}

std::string PluralOfUnit(const std::string& unit)
{
    // Only the exact singular is looked up, so an unknown unit and a plural such as "cups" give
    // empty, just as a unit without a plural does.
    for (const auto& [singular, plural] : kCountUnits)
        if (unit == singular)
            return plural;
    return {};
}

std::string CanonicalUnit(const wxString& unit)
{
    // NormaliseMeasure needs this argument, but its value is not used here.
    bool metric = false;
    const std::string normal = NormaliseMeasure(unit, metric).utf8_string();
    if (kShortNames.count(normal))
        return normal;
    if (std::string singular = KnownSingular(normal); !singular.empty())
        return singular;
    // For units outside the table just the final "s" goes: "cubes" becomes "cube", while "glass"
    // stays whole because of its double "s".
    if (normal.size() > 1 && normal.back() == 's' && normal[normal.size() - 2] != 's')
        return normal.substr(0, normal.size() - 1);
    return normal;
}

const CHouseholdWeight* OneItemMeasure(const std::vector<CHouseholdWeight>& weights)
{
    // The units form the outer loop, so their order decides and not that of the measures: a food
    // listing "large" before "medium" still gives "medium". The result points into the given
    // vector and must not outlive it.
    for (const char* unit : {"medium", "whole", "fruit", "each", "item", "large", "small"})
        for (const CHouseholdWeight& weight : weights)
            if (UnitOfHouseholdMeasure(weight.measure) == unit)
                return &weight;
    return nullptr;
}

std::optional<double> GramsOfOneUnit(const std::vector<CHouseholdWeight>& weights, const wxString& measure,
                                     const wxString& name, const wxString& note)
{
    const std::string unit = CanonicalUnit(measure);
    std::set<std::string> nameWords;
    // Name words are made canonical so that a plural in the name can meet a singular unit. The
    // line's words also keep the plain spellings, because SharedWords compares descriptions
    // without making them canonical.
    for (const std::string& word : Words(name.utf8_string()))
        nameWords.insert(CanonicalUnit(wxString::FromUTF8(word)));
    std::set<std::string> lineWords = nameWords;
    for (const std::string& word : Words((name + " " + note).utf8_string()))
        lineWords.insert(word);

    // Masses need no household measure, so they are answered even for a food that has none.
    for (const CMass& mass : kMasses)
        if (unit == mass.unit)
            return mass.grams;

    if (const CVolume* volume = FindVolume(unit))
    {
        // Prefer the line's own unit, then any volume the food has.
        const CHouseholdWeight* same =
            BestMatch(weights, lineWords, [&](const CHouseholdWeight& w) { return CanonicalOf(w) == unit; });
        if (same)
            return same->GramsOfOne();
        // The known weight is divided down to one cup and multiplied up to the line's unit. With a
        // tablespoon of 15 g, a cup is 15 / (1/16) * 1 = 240 g; with a cup of 240 g, a teaspoon is
        // 240 / 1 * (1/48) = 5 g.
        for (const CVolume& known : kVolumes)
            if (const CHouseholdWeight* other =
                    BestMatch(weights, lineWords,
                              [&](const CHouseholdWeight& w) { return CanonicalOf(w) == known.unit; }))
                return other->GramsOfOne() / known.cups * volume->cups;
        return std::nullopt;
    }

    // A named unit the food lacks gives no result. Going on to the single-item measures below
    // would weigh a "slice" as a whole fruit.
    if (!unit.empty())
    {
        if (const CHouseholdWeight* same = BestMatch(
                weights, lineWords, [&](const CHouseholdWeight& w) { return CanonicalOf(w) == unit; }))
            return same->GramsOfOne();
        return std::nullopt;
    }

    if (const CHouseholdWeight* named = BestMatch(weights, lineWords,
                                                  [&](const CHouseholdWeight& w)
                                                  {
                                                      const std::string own = CanonicalOf(w);
                                                      // The check for empty keeps a measure without a
                                                      // unit, such as the label serving, from matching an
                                                      // empty word in the name.
                                                      return !own.empty() && nameWords.count(own);
                                                  }))
        return named->GramsOfOne();
    if (const CHouseholdWeight* item = OneItemMeasure(weights))
        return item->GramsOfOne();
    return std::nullopt;
}

} // namespace panlark::seed
