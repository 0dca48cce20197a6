/*
 * Turns tag menu commands into changes to the category names of the recipes behind result-list
 * rows. A command is resolved to a tag text, then assigning and removing share one path: a loop
 * over the rows that opens each row's box, and a per-recipe step that loads, changes and saves the
 * tags. Rows may switch the context's single box to another file, so the path open at the start is
 * remembered, and the box and current recipe are restored after the loop.
 */
#include "core/view/RecipeTagCommands.h"

#include "core/app/AppContext.h"
#include "core/app/CommandIds.h"
#include "core/boxes/RecipeBoxCommands.h"
#include "core/files/FileUtils.h"
#include "core/recipe/Utils.h"
#include "core/view/ResultRowCommands.h"

namespace panlark
{

namespace
{

struct FixedTag
{
    int command;
    const char* tag;
};

// The "Add Tag" menu's items and the tags they write ("D&essert" writes the plural).
constexpr FixedTag kFixedTags[] = {
    {cmd::TagFavorite, "@Favorite"},    {cmd::TagTrySoon, "@Try Soon!"}, {cmd::TagMyDiet, "@My Diet"},
    {cmd::TagAppetizers, "Appetizers"}, {cmd::TagSalads, "Salads"},      {cmd::TagMainDish, "Main Dish"},
    {cmd::TagSideDish, "Side Dish"},    {cmd::TagDessert, "Desserts"},   {cmd::TagLowCal, "Low Cal"},
    {cmd::TagLowCarb, "Low Carb"},      {cmd::TagLowFat, "Low Fat"},
};

} // namespace

std::optional<wxString> CRecipeTagCommands::TagOfCommand(int command) const
{
    for (const FixedTag& fixed : kFixedTags)
        if (fixed.command == command)
            return wxString(fixed.tag);
    // The range check comes first so that the subtraction cannot go negative before the cast to
    // size_t. With FirstCustomTag at 1074, command 1076 gives index 2, the third custom tag; an
    // index past the end of the settings falls through to nothing.
    if (command >= cmd::FirstCustomTag && command <= cmd::LastCustomTag)
    {
        const auto& custom = m_context.Settings().ck;
        const auto index = static_cast<size_t>(command - cmd::FirstCustomTag);
        if (index < custom.size())
            return custom[index];
    }
    return std::nullopt;
}

int CRecipeTagCommands::OnTagCommand(int command, const std::vector<ResultRow>& rows)
{
    // TrySoon toggles and is handled before the lookup; TagTrySoon is a separate command in the
    // fixed table that writes the same tag but only ever assigns it.
    if (command == cmd::TrySoon)
    {
        // The current recipe decides for every row, whatever the rows hold.
        if (CurrentRecipeHasTag(kTrySoonTag))
            return RemoveTagFromSelected(rows, kTrySoonTag);
        return AssignTagToSelected(rows, kTrySoonTag);
    }
    const std::optional<wxString> tag = TagOfCommand(command);
    if (!tag)
        return -1;
    return AssignTagToSelected(rows, *tag);
}

// Looks at the categories of the recipe held in memory, not at the box.
bool CRecipeTagCommands::CurrentRecipeHasTag(const wxString& tag) const
{
    const wxString wanted = Trimmed(tag);
    for (const wxString& name : m_context.CurrentRecipe().Categories.Names())
        if (Trimmed(name).CmpNoCase(wanted) == 0)
            return true;
    return false;
}

wxString CRecipeTagCommands::AssignQuestion(const wxString& tag, int count)
{
    return wxString::Format("This operation will assign the keyword '%s' to these %d recipes.  Are you sure?",
                            tag, count);
}

wxString CRecipeTagCommands::RemoveQuestion(const wxString& tag, int count)
{
    return wxString::Format(
        "This operation will remove the keyword '%s' from these %d recipes.  Are you sure?", tag, count);
}

int CRecipeTagCommands::AssignTagToSelected(const std::vector<ResultRow>& rows, const wxString& tag)
{
    return ChangeTagOfSelected(rows, tag, true);
}

int CRecipeTagCommands::RemoveTagFromSelected(const std::vector<ResultRow>& rows, const wxString& tag)
{
    return ChangeTagOfSelected(rows, tag, false);
}

int CRecipeTagCommands::ChangeTagOfSelected(const std::vector<ResultRow>& rows, const wxString& tag, bool add)
{
    // Four rows go ahead without a question, five bring it up. A refusal returns 0 just as a
    // finished run does, so the result does not tell them apart.
    const int count = static_cast<int>(rows.size());
    if (count >= kRowsAskedAbout &&
        m_context.Prompt().Message(add ? AssignQuestion(tag, count) : RemoveQuestion(tag, count), "Warning",
                                   CUserPrompt::Buttons::OkCancel,
                                   CUserPrompt::Icon::Warning) != CUserPrompt::Answer::Ok)
        return 0;

    // This refers to the context's own box, which the loop may point at another file, so the path
    // is copied beforehand.
    CRecipeDB& box = m_context.RecipeBox();
    const wxString previous = box.GetDatabasePath();
    CResultRowCommands rowCommands(m_context);
    for (const ResultRow& row : rows)
        if (rowCommands.OpenRowBox(row))
            ChangeTagOfRecipe(row.recipeId, tag, add);

    // The current recipe is read again from the box it came from, with the tags it now has.
    CRecipeBoxCommands commands(m_context);
    const int current = m_context.CurrentRecipe().RecipeID;
    // With no current recipe to reload, the earlier box is reopened only if the loop left another
    // file open or none at all.
    if (current >= 0)
        commands.LoadRecipe(current, m_context.CurrentRecipe().RecipeBoxFile, false);
    else if (!SamePath(box.GetDatabasePath(), previous) || !box.IsOpen())
    {
        commands.OpenRecipeBox(previous);
        commands.UpdateRecipeCount();
    }
    m_context.Hooks().ShowRecipe();
    return 0;
}

int CRecipeTagCommands::AddTagToRecipe(int recipeId, const wxString& tag)
{
    return ChangeTagOfRecipe(recipeId, tag, true);
}

int CRecipeTagCommands::RemoveTagFromRecipe(int recipeId, const wxString& tag)
{
    return ChangeTagOfRecipe(recipeId, tag, false);
}

int CRecipeTagCommands::ChangeTagOfRecipe(int recipeId, const wxString& tag, bool add)
{
    // Works on whichever box is open, so the row's box must be opened first. The scratch recipe
    // keeps the current one untouched, and a failed load returns before anything is saved.
    CRecipeDB& box = m_context.RecipeBox();
    CRecipe scratch;
    if (box.LoadRecipe(recipeId, scratch) < 0 || box.LoadCategories(recipeId, scratch.Categories) < 0)
        return -1;
    CCategoryCollection& tags = scratch.Categories;
    // The count shows whether the change took: adding "@favorite" to three tags that include
    // "@Favorite" leaves three, so 0 is returned without a save.
    const int before = tags.GetCount();
    if (add)
        tags.Add(tag);
    else
        tags.RemoveCategory(tag);
    // A recipe whose tags did not change is not written.
    if (tags.GetCount() == before)
        return 0;
    return tags.Save(box, recipeId);
}

} // namespace panlark
