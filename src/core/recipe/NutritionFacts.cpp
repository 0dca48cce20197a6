/*
 * Turns a record of recipe totals into the nutrition label's HTML. BuildFactsHtml makes sure the
 * caller's template copy has text, then hands it to FillFactsTemplate, which divides the totals by
 * the servings and puts the rounded results in place of the placeholders. The record itself is
 * only read; the one thing changed is the caller's template copy, which has to be passed in again
 * for the file to be read just once.
 */
#include "core/recipe/NutritionInfo.h"

#include "core/files/FileUtils.h"
#include "core/files/HtmlText.h"
#include "core/files/TextFiles.h"
#include "core/recipe/DecimalText.h"

#include <algorithm>
#include <vector>

namespace
{

// Calories in a gram of fat as the label counts them.
constexpr double kCaloriesPerGramOfFat = 8.78125;

// Used only when text is made, so percentages come from unrounded amounts: 1.6 g of fat shows as
// "2g" but as 2 percent of 65 g, where the rounded 2 g would give 3.
wxString Whole(double value)
{
    return panlark::FormatFixed(value, 0);
}

} // namespace

wxString CNutritionInfo::BuildFactsHtml(const wxString& yieldUnit, double servings, wxString& cachedTemplate,
                                        const wxString& themesFolder) const
{
    // Trimming comes before the test so that a copy of nothing but blanks counts as empty and is
    // read again.
    cachedTemplate.Trim(true).Trim(false);
    if (cachedTemplate.empty())
    {
        // The file is read into a local text, so a failed read leaves the copy empty and the next
        // call tries again.
        wxString text;
        if (panlark::ReadWholeFile(panlark::JoinPath(themesFolder, kFactsTemplateFileName), text))
            cachedTemplate = text.Trim(true).Trim(false); // the first label like every later one
    }
    return FillFactsTemplate(cachedTemplate, yieldUnit, servings);
}

wxString CNutritionInfo::FillFactsTemplate(const wxString& templateText, const wxString& yieldUnit,
                                           double servings) const
{
    if (servings == 0.0)
        servings = 1.0;
    const wxString unit = yieldUnit.Upper() == "SERVINGS" ? wxString("serving") : yieldUnit;
    auto perServing = [servings](const panlark::NutrientValue& total)
    { return total.value_or(0.0) / servings; };

    // Stays "n/a" when the calories are 0 or unknown, which also keeps the division below from
    // dividing by 0.
    wxString caloriesFromFat = "n/a";
    const double calories = Energ_Kcal.value_or(0.0);
    if (calories > 0.0)
    {
        // Taken for the whole recipe, since the servings cancel out in the percentage. With 32 g
        // of fat, 562 calories and 4 servings this is 281, shown as "70  (50% of tot cal)".
        const double fatCalories = Tot_Lipid.value_or(0.0) * kCaloriesPerGramOfFat;
        caloriesFromFat = Whole(fatCalories / servings) + "  (" +
                          Whole(std::max(0.0, fatCalories / calories * 100.0)) + "% of tot cal)";
    }

    // The fat line adds up the three fatty acid groups; Tot_Lipid feeds only the calories from
    // fat.
    const double totalFat = (FA_Poly.value_or(0.0) + FA_Sat.value_or(0.0) + FA_Mono.value_or(0.0)) / servings;
    const double saturatedFat = perServing(FA_Sat);
    const double cholesterol = perServing(Cholestrl);
    const double sodium = perServing(Sodium);
    const double carbohydrate = perServing(Carbohydrt);
    const double fibre = perServing(Fiber_TD);
    const double protein = perServing(Protein);
    // The percentages use the label's own daily values, whatever calorie goal the user has.
    const std::vector<panlark::PlaceholderFill> fills = {
        {L"@ZV_SERVINGSIZE@", "1 " + panlark::EscapeHtml(unit)},
        {L"@ZV_SPR@", Whole(servings)},
        {L"@ZV_CAL@", Whole(perServing(Energ_Kcal))},
        {L"@CFF@", caloriesFromFat},
        {L"@TF@", Whole(totalFat) + "g"},
        {L"@TFPCT@", Whole(totalFat / 65.0 * 100.0)},
        {L"@SF@", Whole(saturatedFat) + "g"},
        {L"@SFPCT@", Whole(saturatedFat / 20.0 * 100.0)},
        {L"@CH@", Whole(cholesterol) + "mg"},
        {L"@CHPCT@", Whole(cholesterol / 300.0 * 100.0)},
        {L"@SO@", Whole(sodium) + "mg"},
        {L"@SOPCT@", Whole(sodium / 2400.0 * 100.0)},
        {L"@TC@", Whole(carbohydrate) + "g"},
        {L"@TCPCT@", Whole(carbohydrate / 300.0 * 100.0)},
        {L"@DF@", Whole(fibre) + "g"},
        {L"@DFPCT@", Whole(fibre / 25.0 * 100.0)},
        {L"@SU@", Whole(perServing(TotalSugars)) + "g"},
        {L"@PR@", Whole(protein) + "g"},
        {L"@PRPCT@", Whole(protein / 50.0 * 100.0)},
        {L"@VAPCT@", Whole(perServing(Vit_A) / 1000.0 * 100.0)},
        {L"@VCPCT@", Whole(perServing(Vit_C) / 45.0 * 100.0)},
        {L"@CAPCT@", Whole(perServing(Calcium) / 900.0 * 100.0)},
        {L"@IRPCT@", Whole(perServing(Iron) / 10.0 * 100.0)},
    };
    return panlark::FillPlaceholders(templateText, fills);
}
