#pragma once

#include <wx/string.h>

#include <cstdint>
#include <optional>
#include <span>

namespace panlark
{
// An amount of one nutrient. No value means unknown (the food table holds nothing for it), which
// is not the same as 0: a total must let an unknown amount contribute nothing.
using NutrientValue = std::optional<double>;
} // namespace panlark

// Nutrient values, in one of two roles: the totals of a whole recipe, or one row of the food table
// `Nutrients` with its values per 100 g. The fields carry the food table's column names.
class CNutritionInfo
{
public:
    // A number field of the record that holds the food table's column of the same name.
    struct NutrientColumn
    {
        const char* name;
        panlark::NutrientValue CNutritionInfo::*field;
    };

    // Resets what a recipe's totals use: their amounts to 0, the description and second measure
    // name to empty and the first measure name to "whole". The rest of a loaded food row
    // (its id, the nutrients the totals do not add up) stays as it was.
    void Clear();

    // Every number column of the food table, in the table's order, with the field that holds it.
    static std::span<const NutrientColumn> NutrientColumns();

    // The file name of the label's template in the themes folder.
    static constexpr const char* kFactsTemplateFileName = "nutritionfacts.htm";

    // The nutrition facts label of these totals for one serving, as HTML. cachedTemplate is the
    // program's copy of the template, kept for the whole run: it is trimmed in place and, when it
    // is then empty, read from kFactsTemplateFileName in the themes folder (a file that cannot be
    // read is reported to the user, the copy stays empty and so does the label).
    wxString BuildFactsHtml(const wxString& yieldUnit, double servings, wxString& cachedTemplate,
                            const wxString& themesFolder) const;

    // The template with every placeholder filled, the rest of its text untouched. Amounts are per
    // serving (servings 0 counts as 1), rounded to whole numbers, with percentages of the label's
    // own fixed daily values; the serving unit is "serving" for any spelling of "servings", else
    // the yield unit, escaped for HTML. Unknown amounts count as 0.
    wxString FillFactsTemplate(const wxString& templateText, const wxString& yieldUnit,
                               double servings) const;

    double TotalGramWeight = 0.0; // grams of all linked ingredient lines (totals only)
    panlark::NutrientValue Energ_Kcal = 0.0;
    panlark::NutrientValue Protein = 0.0;
    panlark::NutrientValue Tot_Lipid = 0.0;
    panlark::NutrientValue FA_Sat = 0.0;
    panlark::NutrientValue Carbohydrt = 0.0;
    double OtherCarbohydrate = 0.0; // carbohydrate other than sugars, never below 0 (totals only)
    panlark::NutrientValue Cholestrl = 0.0;
    panlark::NutrientValue Vit_C = 0.0;
    panlark::NutrientValue Vit_A = 0.0;
    panlark::NutrientValue Vit_E = 0.0;
    panlark::NutrientValue Sodium = 0.0;
    panlark::NutrientValue Fiber_TD = 0.0;
    panlark::NutrientValue Iron = 0.0;
    panlark::NutrientValue Calcium = 0.0;
    wxString Shrt_Desc; // the food's description (food rows only)
    panlark::NutrientValue Water = 0.0;
    panlark::NutrientValue Ash = 0.0;
    panlark::NutrientValue Phosphorus = 0.0;
    panlark::NutrientValue Potassium = 0.0;
    panlark::NutrientValue Magnesium = 0.0;
    panlark::NutrientValue Zinc = 0.0;
    panlark::NutrientValue Copper = 0.0;
    panlark::NutrientValue Manganese = 0.0;
    panlark::NutrientValue Selenium = 0.0;
    panlark::NutrientValue Thiamin = 0.0;
    panlark::NutrientValue Riboflavin = 0.0;
    panlark::NutrientValue Niacin = 0.0;
    panlark::NutrientValue Panto_acid = 0.0;
    panlark::NutrientValue Vit_B6 = 0.0;
    panlark::NutrientValue Folate = 0.0;
    panlark::NutrientValue Vit_B12 = 0.0;
    panlark::NutrientValue FA_Mono = 0.0;
    panlark::NutrientValue FA_Poly = 0.0;
    wxString GmWt_Desc1;                     // name of the food's first common measure
    wxString GmWt_Desc2;                     // name of its second common measure
    panlark::NutrientValue GmWt_1 = 0.0;     // grams in the first common measure
    panlark::NutrientValue GmWt_2 = 0.0;     // grams in the second common measure
    panlark::NutrientValue Refuse_Pct = 0.0; // a whole number in the food table
    std::int32_t NutrientID = 0;             // the food row last loaded
    panlark::NutrientValue Alcohol = 0.0;
    panlark::NutrientValue Caffeine = 0.0;
    panlark::NutrientValue TotalSugars = 0.0;
};
