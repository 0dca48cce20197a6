/*
 * Scales the current recipe to a yield the user gives, and converts its ingredient lines between
 * US and metric units. Scale gets the new yield through a callback, so it depends on no particular
 * dialog, and stores the yield as a multiple. ToggleMetric converts the lines, reads them back
 * from the box and then lets each nutrient link follow its line. Once a change has been tried, the
 * recipe is shown again whether or not the box took it.
 */
#include "core/edit/RecipeScale.h"

#include "core/app/AppContext.h"
#include "core/app/CurrentRecipeBox.h"
#include "core/app/MainWindowHooks.h"
#include "core/edit/NutrientLinker.h"
#include "core/prompt/UserPrompt.h"
#include "core/recipe/LeadingAmount.h"
#include "core/recipe/Quantity.h"
#include "core/recipe/Recipe.h"
#include "core/recipebox/RecipeDB.h"

#include <cmath>

namespace panlark
{

std::optional<double> ReadTypedYield(const wxString& text)
{
    // Read as an ingredient line's amount is; a range scales from its first end.
    const CAmount amount = ReadLeadingAmount(text).amount;
    // Text without an amount gives no value rather than a yield of 0, and an infinite or NaN
    // amount would make a useless multiple.
    if (amount.GetKind() == CAmount::Kind::None || !std::isfinite(amount.Value()))
        return std::nullopt;
    return amount.Value();
}

CScaleQuestion CRecipeScaler::Question(const wxString& yieldText, const wxString& unit) const
{
    CScaleQuestion question;
    question.caption = m_app.CurrentRecipe().Title;
    question.prompt = kPromptStart + yieldText + " " + unit;
    question.unitText = unit;
    question.yieldText = yieldText;
    return question;
}

ScaleResult CRecipeScaler::Scale(const wxString& yieldText, const wxString& unit, const AskNewYield& ask)
{
    CRecipe& recipe = m_app.CurrentRecipe();
    // new / 0 is no multiple at all; the stored one stays.
    if (!recipe.HasYield())
    {
        m_app.Prompt().Message(kZeroYield, CUserPrompt::DefaultCaption(), CUserPrompt::Buttons::Ok,
                               CUserPrompt::Icon::Information);
        return ScaleResult::Refused;
    }
    const std::optional<double> newYield = ask(Question(yieldText, unit));
    if (!newYield)
        return ScaleResult::Cancelled;
    CRecipeDB* box = CurrentRecipeBox(m_app);
    if (!box)
        return ScaleResult::Failed;
    // The divisor is the record's own yield, not the yield text or an earlier scaled yield: a
    // recipe for 4 asked to make 6 gets 1.5, even if it was scaled to 8 before. HasYield above
    // keeps the divisor from being 0.
    if (box->SetScale(*newYield / recipe.YieldNumber, recipe) != 0)
    {
        TellStoreFailure(m_app, kScaleFailed);
        m_app.Hooks().ShowRecipe();
        return ScaleResult::Failed;
    }
    m_app.Hooks().MarkRecipeViewStale();
    m_app.Hooks().ShowRecipe();
    return ScaleResult::Scaled;
}

ScaleResult CRecipeScaler::ScaleCurrentRecipe(const AskNewYield& ask)
{
    const CRecipe& recipe = m_app.CurrentRecipe();
    // The fraction in twelfths is only for the question; the multiple is worked out from the
    // unrounded number.
    return Scale(FormatFraction(recipe.YieldNumber, 12), recipe.YieldUnit, ask);
}

void CRecipeScaler::FollowLinksToConversion(CRecipeDB& box, const CIngredientCollection& before,
                                            CIngredientCollection& lines)
{
    CNutrientLinker linker(box, m_app.Support());
    // Old and new lines are paired by id, not by position, because the lines have been read again
    // from the box. The empty CLineEdit means that a line without a link stays without one.
    for (int i = 0; i < lines.GetCount(); ++i)
        for (const CIngredientLine& old : before.Lines())
            if (old.IngredientLinesID == lines[i].IngredientLinesID &&
                linker.FollowLineEdit(old, lines[i], {}) == LinkOutcome::Failed)
            {
                // The first failure ends the walk, so the user is told once and later lines are
                // not followed.
                TellStoreFailure(m_app, CNutrientLinker::kLinkFailed);
                return;
            }
}

int CRecipeScaler::ToggleMetric()
{
    CApplicationSettings& settings = m_app.Settings();
    // The answer decides only whether the setting is switched off; the lines are converted either
    // way.
    if (settings.Metric &&
        m_app.Prompt().Message(kMetricQuestion, kMetricCaption, CUserPrompt::Buttons::OkCancel,
                               CUserPrompt::Icon::Question) == CUserPrompt::Answer::Ok)
    {
        settings.Metric = false;
        settings.Save();
    }
    CRecipe& recipe = m_app.CurrentRecipe();
    CRecipeDB* store = CurrentRecipeBox(m_app);
    if (!store)
        return -1;
    CRecipeDB& box = *store;
    // Copied before ConvertUnits changes the lines in place, since following the links needs the
    // old amounts and units.
    const CIngredientCollection before = recipe.Ingredients;
    // The direction comes from the lines themselves, not from the setting: mostly metric lines go
    // to US units, others to metric.
    const int result = recipe.Ingredients.ConvertUnits(box, !recipe.Ingredients.IsMostlyMetric());
    if (result != 0)
        TellStoreFailure(m_app, kConvertFailed);
    m_app.Hooks().MarkRecipeViewStale();
    // Read back either way: after a refusal the lines in memory were converted all the same.
    box.LoadIngredientLines(recipe.RecipeID, recipe.Ingredients);
    // Must come after the reload, because FollowLineEdit expects each line as the box now holds
    // it.
    FollowLinksToConversion(box, before, recipe.Ingredients);
    m_app.Hooks().ShowRecipe();
    return result == 0 ? 0 : -1;
}

} // namespace panlark
