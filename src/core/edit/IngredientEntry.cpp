/*
 * Turns the texts of the entry row into a stored line of the current recipe, and exchanges
 * neighbouring lines. Add settles the name first, because the new-ingredient question may change
 * it, then drops or cuts the other texts, inserts the row and reads the recipe's lines back from
 * the box. Only then can the new line be linked to a food, since linking works on the line as it
 * was read back. MoveLine needs just the two indexes and leaves the exchange to the line
 * collection.
 */
#include "core/edit/IngredientEntry.h"

#include "core/app/AppContext.h"
#include "core/app/CurrentRecipeBox.h"
#include "core/db/CaseFolding.h"
#include "core/edit/IngredientGridModel.h"
#include "core/edit/NutrientLinker.h"
#include "core/edit/RecipeFieldStore.h"
#include "core/prompt/UserPrompt.h"
#include "core/recipe/Amount.h"
#include "core/recipe/DecimalText.h"
#include "core/recipebox/RecipeDB.h"
#include "core/support/SupportDB.h"

#include <algorithm>

namespace panlark
{

namespace
{

// Stores the line with a new id in one transaction: its id; 0 when the box no longer holds the
// recipe; -1 when the box refused it.
long InsertLine(CRecipeDB& box, int recipeId, const CEntryRowTexts& line, int lineOrder)
{
    // The amount's number ("1,5" is 1.5, "2 or 3" is 2), with nine decimals as it has always been.
    const double quantity = RoundAsWritten(AmountValue(line.quantity), 9);
    return CIngredientCollection::InsertNewLine(box, recipeId,
                                                {{"bHeading", line.heading},
                                                 {"TextQty", line.quantity},
                                                 {"Measure", line.measure},
                                                 {"Name", line.name},
                                                 {"DblQty", quantity},
                                                 {"PrepNotes", line.prepNotes},
                                                 {"LineOrder", lineOrder}});
}

} // namespace

wxString LimitEntryName(const wxString& name)
{
    return name.Left(kEntryNameLimit);
}

// Blanks are trimmed only to decide whether anything was typed. With an empty ingredient list
// none_of is true, so every name that is not blank then asks for a new ingredient.
bool NeedsNewIngredient(const wxString& name, bool heading, const CFillRows& ingredients)
{
    wxString trimmed = name;
    trimmed.Trim(true).Trim(false);
    if (heading || trimmed.empty())
        return false;
    // The name is compared with its blanks: "Egg " is matched by an item "egg white" but not by
    // "Eggs".
    const std::string name8 = name.utf8_string();
    const std::u32string typed = FoldCase(std::string_view(name8));
    return std::none_of(ingredients.begin(), ingredients.end(),
                        [&](const CFillRow& item)
                        {
                            const std::string item8 = item.text.utf8_string();
                            return FoldCase(std::string_view(item8)).starts_with(typed);
                        });
}

AddLineResult CIngredientEntry::Add(const CEntryRowTexts& row, int rowCount, const CFillRows& ingredients,
                                    const DefineIngredient& defineIngredient)
{
    CRecipe& recipe = m_app.CurrentRecipe();
    // A negative RecipeID means no recipe is shown. The result is NoRecipe even after Ok, so the
    // typed line is not carried into the new recipe.
    if (recipe.RecipeID < 0)
    {
        if (m_app.Prompt().Message(kNewRecipeQuestion, CUserPrompt::DefaultCaption(),
                                   CUserPrompt::Buttons::OkCancel,
                                   CUserPrompt::Icon::Question) == CUserPrompt::Answer::Ok)
            m_window.OnNewRecipe(wxString());
        return AddLineResult::NoRecipe;
    }

    CEntryRowTexts line = row;
    line.name = LimitEntryName(row.name);
    // An empty defineIngredient skips the question. The name it returns is cut again, as it may be
    // longer than the one passed in.
    if (defineIngredient && NeedsNewIngredient(line.name, line.heading, ingredients))
        line.name = LimitEntryName(defineIngredient(line.name, line.measure));
    // A heading is its name alone: the boxes hidden in heading mode add nothing to it.
    if (line.heading)
        line.quantity = line.measure = line.prepNotes = wxString();
    // Cut only now, so defineIngredient was given the measure as typed.
    line.measure = line.measure.Left(CIngredientCollection::kMeasureWidth);
    // Tested after the heading rule, so a heading with quantity "2" and a blank name counts as
    // empty.
    wxString joined = line.quantity + line.measure + line.name + line.prepNotes;
    if (joined.Trim(true).Trim(false).empty())
        return AddLineResult::Empty;

    CRecipeDB* store = CurrentRecipeBox(m_app);
    if (!store)
        return AddLineResult::Failed;
    m_window.MarkViewStale();
    CRecipeDB& box = *store;
    const long stored = InsertLine(box, recipe.RecipeID, line, NextLineOrder(box, recipe.RecipeID, rowCount));
    // The two failures are kept apart: 0 means the recipe itself is gone and must be left, a
    // negative value means only this insert was refused.
    if (stored == 0)
    {
        LeaveRecipeNoLongerInBox(m_app);
        return AddLineResult::Failed;
    }
    if (stored < 0)
    {
        TellStoreFailure(m_app, kAddFailed);
        return AddLineResult::Failed;
    }
    box.LoadIngredientLines(recipe.RecipeID, recipe.Ingredients);
    const int count = recipe.Ingredients.GetCount();
    // The last line read back is taken as the new one, which relies on NextLineOrder having placed
    // it after the others. A NutrientID of 0 or less marks a line without a food.
    if (count > 0 && recipe.Ingredients[count - 1].NutrientID <= 0)
    {
        CNutrientLinker linker(box, m_app.Support());
        // A failed link is reported but does not undo the insert: the result is still Added.
        if (linker.AutoLinkLine(recipe.Ingredients[count - 1]) == LinkOutcome::Failed)
            TellStoreFailure(m_app, CNutrientLinker::kLinkFailed);
        box.LoadIngredientLines(recipe.RecipeID, recipe.Ingredients);
    }
    return AddLineResult::Added;
}

// With three lines, selection 2 moved down gives partner 3, which is out of range, so the result
// is -1 and the box is not touched.
int CIngredientEntry::MoveLine(int selection, bool up)
{
    CRecipe& recipe = m_app.CurrentRecipe();
    const int count = recipe.Ingredients.GetCount();
    const int partner = up ? selection - 1 : selection + 1;
    if (selection < 0 || selection >= count || partner < 0 || partner >= count)
        return -1;
    CRecipeDB* box = CurrentRecipeBox(m_app);
    if (!box)
        return -1;
    if (recipe.Ingredients.SwapLineOrder(*box, selection, partner) != 0)
    {
        TellStoreFailure(m_app, kMoveFailed);
        return -1;
    }
    return partner;
}

} // namespace panlark
