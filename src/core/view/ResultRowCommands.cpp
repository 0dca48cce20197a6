/*
 * Runs the result list's commands against the single open recipe box held by the context,
 * switching that box to a row's own file before the row's recipe is touched. Marking goes through
 * OpenRowBox, reads the stored mark, writes with StoreMark and copies the stored state back into
 * the row with ShowStoredState. Because the open box is shared, SetMarkOnSelected and
 * ForEachRecipe remember its path and reopen it at the end, while deletion stays in the last box
 * it opened. The commands that change a whole box ask the user first.
 */
#include "core/view/ResultRowCommands.h"

#include "core/app/AppContext.h"
#include "core/app/CurrentRecipeBox.h"
#include "core/boxes/BoxReferences.h"
#include "core/boxes/BusyCursor.h"
#include "core/boxes/RecipeBoxCommands.h"
#include "core/files/FileUtils.h"
#include "core/recipe/Recipe.h"
#include "core/support/MealPlanWindow.h"

namespace panlark
{

bool CResultRowCommands::OpenRowBox(const ResultRow& row)
{
    CRecipeDB& box = m_context.RecipeBox();
    if (!SamePath(box.GetDatabasePath(), row.boxFile))
    {
        CRecipeBoxCommands commands(m_context);
        commands.OpenRecipeBox(row.boxFile);
        commands.UpdateRecipeCount();
    }
    // The outcome is judged by the box's state, not by what OpenRecipeBox returned. Callers must
    // stop on false: recipe ids are unique only within a box, so going on could change another
    // recipe with the same id.
    return box.IsOpen() && SamePath(box.GetDatabasePath(), row.boxFile);
}

// Works on whichever box is open, so the caller must have opened the recipe's box. Meal-plan
// entries live in the support database and are matched by id and box path together, since the id
// alone could belong to another box.
void CResultRowCommands::StoreMark(int recipeId, bool marked)
{
    CRecipeDB& box = m_context.RecipeBox();
    // The plan follows the recipe only when the recipe took the mark.
    if (box.Execute("UPDATE Recipes SET Marked = ? WHERE RecipeID = ?", {marked, recipeId}) == 1)
        m_context.Support().Execute(
            "UPDATE RecipeList SET Marked = ? WHERE RecipeID = ? AND CookbookFile = ?",
            {marked, recipeId, box.GetDatabasePath()});
    ShowChangedMealPlanDay(m_context);
}

// An image number carries both color and mark: kMarkedImageOffset + 3 means color 3 and marked,
// plain 3 means color 3 and unmarked. The row's marked field takes -1 for true and 0 for false.
int CResultRowCommands::ShowStoredState(ResultRow& row, int before)
{
    int image = m_context.RecipeBox().GetRecipeColorMarked(row.recipeId);
    // A negative image means the state could not be read; the value from before the write then
    // keeps the row showing a valid picture.
    if (image < 0)
        image = before;
    const bool marked = image >= kMarkedImageOffset;
    row.image = image;
    row.marked = marked ? -1 : 0;
    row.color = marked ? image - kMarkedImageOffset : image;
    return image;
}

int CResultRowCommands::ToggleMark(ResultRow& row)
{
    const bool opened = OpenRowBox(row);
    // The mark's box stays open: the pages let a recipe of the box left go.
    LeaveRecipeOfAnotherBox(m_context);
    if (!opened)
        return -1;
    const int before = m_context.RecipeBox().GetRecipeColorMarked(row.recipeId);
    if (before < 0)
        return -1;
    // An image below the offset is unmarked, so the comparison yields the opposite of the stored
    // mark. The row's own flag is not consulted, as it may be out of date.
    StoreMark(row.recipeId, before < kMarkedImageOffset);
    return ShowStoredState(row, before);
}

// Returns 1 on every path, so the result does not tell whether the mark was set. When the box
// cannot be opened or the recipe not read, the row keeps its old picture.
int CResultRowCommands::SetRowMarked(ResultRow& row, bool marked)
{
    if (!OpenRowBox(row))
        return 1;
    const int before = m_context.RecipeBox().GetRecipeColorMarked(row.recipeId);
    if (before < 0)
        return 1;
    // A recipe already in the wanted state is not written, but its row is still refreshed below in
    // case it showed something else.
    if ((before >= kMarkedImageOffset) != marked)
        StoreMark(row.recipeId, marked);
    ShowStoredState(row, before);
    return 1;
}

int CResultRowCommands::SetMarkOnSelected(std::vector<ResultRow>& rows, bool marked)
{
    CRecipeDB& box = m_context.RecipeBox();
    // The path is copied before the loop, because SetRowMarked may switch the very box that this
    // reference stands for.
    const wxString previous = box.GetDatabasePath();
    for (ResultRow& row : rows)
        SetRowMarked(row, marked);
    if (!SamePath(box.GetDatabasePath(), previous) || !box.IsOpen())
        CRecipeBoxCommands(m_context).OpenRecipeBox(previous);
    return 1;
}

wxString CResultRowCommands::DeleteQuestion(int count)
{
    const wxString what = count == 1 ? wxString("this recipe") : wxString::Format("%d recipes", count);
    return "Warning:  This will permanently delete " + what +
           " from your recipe box\nand all meal plans and shopping lists.  Are you sure?";
}

// The rows are const and stay as they were, so they still name deleted recipes until the caller
// fills the list again.
int CResultRowCommands::DeleteSelectedRecipes(const std::vector<ResultRow>& rows)
{
    CRecipeBoxCommands commands(m_context);
    if (m_context.Prompt().Message(DeleteQuestion(static_cast<int>(rows.size())), "Warning",
                                   CUserPrompt::Buttons::OkCancel,
                                   CUserPrompt::Icon::Warning) != CUserPrompt::Answer::Ok)
    {
        // Declining returns -1, which keeps it apart from 0, the result when the user agreed but
        // no recipe could be deleted.
        commands.UpdateRecipeCount();
        return -1;
    }
    CRecipeDB& box = m_context.RecipeBox();
    int deleted = 0;
    // OpenRowBox must come first in the condition: it makes box the row's own, and when it fails
    // the short circuit keeps DeleteRecipe from running on another box. DeleteRecipe reports
    // success with 0, and only those are counted.
    for (const ResultRow& row : rows)
        if (OpenRowBox(row) && box.DeleteRecipe(row.recipeId, m_context.Support()) == 0)
            ++deleted;
    ShowChangedMealPlanDay(m_context);
    ShowChangedShoppingList(m_context);
    // The current recipe is cleared whether or not it was among the deleted ones. The id is set to
    // -1 before ShowRecipe, so that the display is refreshed from the cleared record.
    m_context.CurrentRecipe().Reset();
    m_context.CurrentRecipe().RecipeID = -1;
    m_context.Hooks().ShowRecipe();
    commands.UpdateRecipeCount();
    return deleted;
}

bool CResultRowCommands::UnmarkAllRecipes()
{
    if (m_context.Prompt().Message("Would you like to clear all checkmarks from the current recipe box?",
                                   CUserPrompt::DefaultCaption(), CUserPrompt::Buttons::YesNo,
                                   CUserPrompt::Icon::Question) != CUserPrompt::Answer::Yes)
        return false;
    m_context.RecipeBox().Execute("UPDATE Recipes SET Marked = 0");
    // The listed rows still carry their old marked pictures, so the list is emptied and built
    // again from the box.
    m_context.Hooks().ClearResultList();
    m_context.Hooks().ShowAllByRecency();
    return true;
}

void CResultRowCommands::EliminateDuplicates()
{
    // The tip states the rule EliminateDuplicateRecipes applies.
    if (m_context.Prompt().Message(
            "Eliminate all duplicate recipes from the currently open recipe box?\n\n"
            "(Tip:  Panlark defines a duplicate recipe as follows:\n"
            "Same title AND the same whole instruction text AND the same ingredient lines, letter case "
            "aside.  Of such recipes, one is removed only when another that stays holds everything it "
            "holds: its ratings, notes, tags, times, source and picture, and every ingredient line with its "
            "nutrient link.  The one that holds everything the others hold is kept; recipes that each hold "
            "something the others lack are all kept.)\n\n\n"
            "This operation may take several minutes, depending upon the size of your recipe box.",
            "Eliminate Duplicates", CUserPrompt::Buttons::OkCancel,
            CUserPrompt::Icon::Question) == CUserPrompt::Answer::Ok)
    {
        CRecipeDB& box = m_context.RecipeBox();
        int removed = 0;
        int kept = 0;
        int result = 0;
        {
            // The inner block limits the busy cursor to the search and the refreshes; it is gone
            // before a message waits for the user. The three results are declared outside so that
            // they outlive the block.
            CBusyCursor busy(m_context.Hooks());
            result = box.EliminateDuplicateRecipes(&m_context.Support(), &removed, &kept);
            ShowChangedMealPlanDay(m_context);
            ShowChangedShoppingList(m_context);
        }
        if (result != 0)
            m_context.Prompt().Error("The recipe box could not be searched for duplicates" +
                                     FailureCauseSuffix(box) + ".  Nothing was removed.");
        else if (removed == 0 && kept == 0)
            TellUser(m_context, "No duplicate recipes were found in this recipe box.  Nothing was removed.");
        else
            TellUser(m_context, DuplicatesRemovedText(removed, kept));
    }
    m_context.Hooks().ClearResultList();
    m_context.Hooks().ShowAllByRecency();
}

// The first sentence depends on removed, the second appears only when kept is above 0. With
// removed 0 and kept 4 the text says that none was removed and that 4 were kept; with removed 2
// and kept 0 it is the first sentence alone.
wxString DuplicatesRemovedText(int removed, int kept)
{
    wxString text = removed == 0   ? wxString("No duplicate recipe was removed.")
                    : removed == 1 ? wxString("1 duplicate recipe was removed.")
                                   : wxString::Format("%d duplicate recipes were removed.", removed);
    if (kept > 0)
        text += wxString::Format("  %d recipes with the same title, instructions and ingredient lines were "
                                 "kept: each holds something the others lack (a rating, notes, tags, a "
                                 "picture, a nutrient link...).",
                                 kept);
    return text;
}

bool CResultRowCommands::EliminateDuplicateLinks()
{
    if (m_context.Prompt().Message(
            "If you used an older release of the program, and moved recipes that were nutrition-linked "
            "around from recipe box to recipe box, you may see some duplicate ingredient lines in your "
            "recipes.  Would you like to eliminate duplicate nutrition linkings? (May take a minute or "
            "more on large recipe boxes.)",
            "Eliminate duplicate nutrition linkings", CUserPrompt::Buttons::OkCancel,
            CUserPrompt::Icon::Question) != CUserPrompt::Answer::Ok)
        return false;
    {
        CBusyCursor busy(m_context.Hooks());
        CRecipeDB& box = m_context.RecipeBox();
        box.EliminateDuplicateNutrientLinks();
        box.EliminateDuplicateIngredientLines();
    }
    TellUser(m_context, "Done!");
    return true;
}

// The action gets a reference to a recipe that lives for one pass of the loop, so it must copy
// whatever it needs later. True means that the walk ran, even if no recipe could be read.
bool CResultRowCommands::ForEachRecipe(const std::vector<ResultRow>& rows, const RecipeAction& action)
{
    if (rows.empty())
    {
        m_context.Prompt().Message(kSelectFirst, CUserPrompt::DefaultCaption(), CUserPrompt::Buttons::Ok,
                                   CUserPrompt::Icon::Information);
        return false;
    }
    const wxString openBefore = m_context.RecipeBox().GetDatabasePath();
    CRecipeBoxCommands boxes(m_context);
    for (const ResultRow& row : rows)
    {
        // A recipe that cannot be read gets no dialog: it would show another recipe.
        CRecipe recipe;
        if (boxes.LoadRecipeInto(row.recipeId, row.boxFile, false, recipe) != 0)
            continue;
        action(recipe, row.title);
    }
    // With no box open at the start there is nothing to go back to, and the last row's box stays
    // open.
    if (!openBefore.empty() && m_context.RecipeBox().GetDatabasePath() != openBefore)
        boxes.OpenRecipeBox(openBefore);
    return true;
}

void CResultRowCommands::ShowRecipeInResults(int recipeId, const wxString& boxFile)
{
    CRecipeDB& box = m_context.RecipeBox();
    if (!SamePath(box.GetDatabasePath(), boxFile) && !CRecipeBoxCommands(m_context).OpenRecipeBox(boxFile))
        return;
    IMainWindowHooks& hooks = m_context.Hooks();
    // The order matters: the box must be open before it is listed, and the recipe's row must be in
    // the list before it can be selected.
    hooks.ClearResultList();
    hooks.ShowAllByRecency();
    hooks.SelectResultRecipe(recipeId);
}

} // namespace panlark
