#include "core/recipe/MeasureNames.h"

#include "core/recipe/Utils.h"
#include <wx/hashmap.h>
#include <wx/tokenzr.h>
#include <wx/wxcrt.h>

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

using panlark::Trimmed;

namespace
{

struct MeasureForms
{
    const char* canonical;
    bool metric;
    std::vector<const char*> writtenForms; // trimmed and in lower case
};

const std::vector<MeasureForms>& WrittenForms()
{
    static const std::vector<MeasureForms> table{
        {"c", false, {"c", "cu", "cup", "cups", "cp"}},
        {"pt", false, {"pt", "pts", "pint", "pints"}},
        {"tb",
         false,
         {"tb", "tbsp", "tbsps", "tablespoon", "tablespoons", "tblsp", "tblspns", "tblspn", "tbsp.", "tbs",
          "tbl"}},
        {"ts", false, {"ts", "tsp", "tsps", "teas", "teaspoon", "teaspoons", "tspn", "tspns"}},
        {"q", false, {"qt", "qts", "quart", "quarts", "qt.", "q"}},
        {"ga", false, {"gal", "ga", "gl", "gallon", "gallons"}},
        {"lb", false, {"lb", "lb.", "lbs.", "pound", "pounds", "pds", "lbs"}},
        {"oz", false, {"oz", "ounce", "ounces", "oz.", "ozs"}},
        // A fluid ounce measures a volume, not a weight.
        {"fl oz",
         false,
         {"fl oz", "fl. oz", "fl oz.", "fl. oz.", "fluid ounce", "fluid ounces", "fluid oz", "fluid ozs",
          "fl", "fl ozs", "fl ounce"}},
        {"l", true, {"l", "li", "liter", "litre", "liters", "litres", "lit.", "lit"}},
        {"ml",
         true,
         {"ml", "mil", "mililiters", "milliliters", "milliliter", "mils", "mls", "mililitres", "mililitre",
          "millilitre", "millilitres"}},
        {"g", true, {"g", "gr", "gm", "gms", "gram", "grams"}},
        {"kg", true, {"k", "kg", "kilogram", "kilograms", "kgms", "kgs"}},
    };
    return table;
}

// The names in the program's own text type, made once: every line shown compares its measure
// with them, and a comparison with a narrow literal converts the literal each time.
struct LongName
{
    wxString exactForm;               // matched in its own case only; empty for none
    std::vector<wxString> shortForms; // matched after lower-casing
    wxString singular;
    wxString plural;
};

const std::vector<LongName>& LongNames()
{
    static const std::vector<LongName> table{
        {L"", {L"c", L"cu", L"cp"}, L"cup", L"cups"},
        {L"t", {L"tsp", L"ts"}, L"teaspoon", L"teaspoons"},
        {L"T", {L"tb", L"tbsp"}, L"tablespoon", L"tablespoons"},
        {L"", {L"lg"}, L"large", L"large"},
        {L"", {L"sm"}, L"small", L"small"},
        {L"", {L"oz"}, L"ounce", L"ounces"},
        {L"", {L"md", L"me"}, L"medium", L"medium"},
        {L"", {L"ca", L"cn"}, L"can", L"cans"},
        {L"", {L"cl"}, L"clove", L"cloves"},
        {L"", {L"fl"}, L"fluid oz", L"fluid ozs"},
        {L"", {L"fl oz", L"fl. oz"}, L"fluid ounce", L"fluid ounces"},
        {L"", {L"lb"}, L"pound", L"pounds"},
        {L"", {L"ds"}, L"dash", L"dashes"},
        {L"", {L"bn"}, L"bunch", L"bunches"},
        {L"", {L"pn"}, L"pinch", L"pinches"},
        {L"", {L"g", L"gm"}, L"gram", L"grams"},
        {L"", {L"l"}, L"liter", L"liters"},
        {L"", {L"ml"}, L"milliliter", L"milliliters"},
        {L"", {L"kg"}, L"kilogram", L"kilograms"},
        {L"", {L"pt"}, L"pint", L"pints"},
        {L"", {L"qt"}, L"quart", L"quarts"},
        {L"", {L"ga", L"gl"}, L"gallon", L"gallons"},
        {L"", {L"wh", L"x"}, L"whole", L"whole"},
    };
    return table;
}

struct Canonical
{
    wxString canonical;
    bool metric;
};

// Every written form with its canonical name, made once: lines are read by the thousand.
const std::unordered_map<wxString, Canonical, wxStringHash, wxStringEqual>& CanonicalForms()
{
    static const auto forms = []
    {
        std::unordered_map<wxString, Canonical, wxStringHash, wxStringEqual> made;
        for (const MeasureForms& unit : WrittenForms())
            for (const char* form : unit.writtenForms)
                made.emplace(wxString::FromAscii(form),
                             Canonical{wxString::FromAscii(unit.canonical), unit.metric});
        return made;
    }();
    return forms;
}

// The canonical name of a measure written in one of the table's forms, trimmed.
std::optional<Canonical> KnownMeasure(const wxString& trimmed)
{
    // Cooks write T for tablespoon and t for teaspoon, so these two letters keep their case.
    if (trimmed == L"T")
        return Canonical{L"tb", false};
    if (trimmed == L"t")
        return Canonical{L"ts", false};
    // Beyond ASCII, upper case can join letters that lower case keeps apart.
    if (!trimmed.IsAscii())
    {
        const wxString upper = trimmed.Upper();
        if (upper == L"TABLESPOONS" || upper == L"TABLESPOON" || upper == L"TBSP." || upper == L"TBSP")
            return Canonical{L"tb", false};
        if (upper == L"TEASPOONS")
            return Canonical{L"ts", false};
    }
    const auto& forms = CanonicalForms();
    if (const auto found = forms.find(trimmed.Lower()); found != forms.end())
        return found->second;
    return std::nullopt;
}

} // namespace

wxString NormaliseMeasure(const wxString& measure, bool& metric)
{
    const wxString trimmed = Trimmed(measure);
    std::optional<Canonical> known = KnownMeasure(trimmed);
    // Without periods, tabs or doubled blanks the measure is already as bare as it gets.
    if (!known && (trimmed.find(L'.') != wxString::npos || trimmed.find(L'\t') != wxString::npos ||
                   trimmed.find(L"  ") != wxString::npos))
    {
        // Periods and extra blanks make no other unit: "c." is a cup, "tsp." a teaspoon, as the
        // ingredient parser's measure list and the weighing of a line read them.
        wxString bare = trimmed;
        bare.Replace(L".", L" ");
        known = KnownMeasure(wxJoin(wxStringTokenize(bare, L" \t", wxTOKEN_STRTOK), L' ', L'\0'));
    }
    metric = known && known->metric;
    return known ? known->canonical : trimmed.Lower();
}

bool IsMetricMeasure(const wxString& measure)
{
    if (measure.empty())
        return false;
    bool metric = false;
    NormaliseMeasure(measure, metric);
    return metric;
}

wxString LongMeasureName(const wxString& measure, double quantity)
{
    const wxString trimmed = Trimmed(measure);
    const wxString lower = trimmed.Lower();
    for (const LongName& name : LongNames())
    {
        bool matches = !name.exactForm.empty() && trimmed == name.exactForm;
        for (const wxString& form : name.shortForms)
            matches = matches || lower == form;
        if (matches)
            return quantity > 1 ? name.plural : name.singular;
    }
    return measure;
}

wxString MeasureForQuantity(const wxString& measure, double quantity, bool longForm)
{
    if (longForm)
    {
        const wxString written = LongMeasureName(measure, quantity);
        if (written != measure)
            return written;
    }
    const wxString trimmed = Trimmed(measure);
    if (quantity <= 0.0 || trimmed.empty())
        return measure;
    const wxString lower = trimmed.Lower();
    for (const LongName& name : LongNames())
        if (lower == name.singular || lower == name.plural)
        {
            wxString agreeing = quantity > 1 ? name.plural : name.singular;
            if (wxIsupper(trimmed[0]))
                agreeing[0] = wxToupper(agreeing[0]);
            return agreeing;
        }
    return measure;
}

std::vector<wxString> MeasureNamesOfTheTables()
{
    std::vector<wxString> names;
    const auto add = [&names](const wxString& written)
    {
        wxString name = written;
        name.Replace(L".", L"");
        name = Trimmed(name);
        if (!name.empty() && std::none_of(names.begin(), names.end(),
                                          [&](const wxString& had) { return had.CmpNoCase(name) == 0; }))
            names.push_back(name);
    };
    for (const MeasureForms& unit : WrittenForms())
    {
        add(wxString::FromAscii(unit.canonical));
        for (const char* form : unit.writtenForms)
            add(wxString::FromAscii(form));
    }
    for (const LongName& name : LongNames())
    {
        add(name.exactForm);
        for (const wxString& form : name.shortForms)
            add(form);
        add(name.singular);
        add(name.plural);
    }
    return names;
}
