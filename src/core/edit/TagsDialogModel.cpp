/*
 * Builds five lists of checkable names from the keyword groups, the custom tags and the current
 * recipe, and turns the checked rows back into the recipe's tags. Load rebuilds the rows;
 * SetChecked, RemoveOtherRow and AddOtherTag then change only those rows. Ok gathers the checked
 * names, stores them, and only then updates the recipe in memory and has it shown again.
 */
#include "core/edit/TagsDialogModel.h"

#include "core/app/AppContext.h"
#include "core/app/CurrentRecipeBox.h"
#include "core/db/CaseFolding.h"

#include <algorithm>

namespace panlark
{

CTagsDialogModel::CTagsDialogModel(CAppContext& context) : m_context(context)
{
}

const CFillRows& CTagsDialogModel::OtherBoxItems() const
{
    return m_context.Lists().m_cboCustomKeywords;
}

int CTagsDialogModel::Find(List list, const wxString& name) const
{
    const auto& rows = m_rows[list];
    const auto it = std::ranges::find_if(rows, [&](const CTagRow& row)
                                         { return CCategoryCollection::SameName(row.text, name); });
    return it == rows.end() ? -1 : static_cast<int>(it - rows.begin());
}

void CTagsDialogModel::Load()
{
    const CCategoryCollection& names = m_context.CurrentRecipe().Categories;
    // One flag per recipe name, by its index; the later loops rely on m_found having the same
    // length as names.
    m_found.assign(static_cast<size_t>(names.GetCount()), false);
    CSupportDB& support = m_context.Support();
    for (int list = 0; list < kListCount; ++list)
    {
        CFillRows keywords;
        support.FillKeywordGroupList(keywords, kGroups[static_cast<size_t>(list)]);
        m_rows[list].clear();
        for (const CFillRow& keyword : keywords)
            m_rows[list].push_back({keyword.text, false});
    }

    // The four group lists are matched first, because the Other list takes only the names left
    // over. A name held by several groups is checked in each of them.
    for (int list = Course; list <= Special; ++list)
        for (int i = 0; i < names.GetCount(); ++i)
            if (const int row = Find(static_cast<List>(list), names[i]); row >= 0)
            {
                m_rows[list][static_cast<size_t>(row)].checked = true;
                m_found[static_cast<size_t>(i)] = true;
            }

    // Other: the special tags on top, then the group's keywords; the recipe's remaining names
    // each go below the last special tag or name met before them, so they keep their order.
    auto& other = m_rows[Other];
    // Walking the tags backwards while inserting at the front leaves them in the order of
    // kSpecialTags.
    for (auto it = kSpecialTags.rbegin(); it != kSpecialTags.rend(); ++it)
        other.insert(other.begin(), {*it, false});
    // place is the row of the last name handled, -1 before the first. With names "A", "@My Diet",
    // "B", none of them in a group, "A" goes to row 0, which moves "@My Diet" to row 2; that row
    // is checked and place becomes 2, so "B" is inserted at row 3, right below it.
    int place = -1;
    for (int i = 0; i < names.GetCount(); ++i)
    {
        const bool special = std::ranges::any_of(kSpecialTags, [&](const char* tag)
                                                 { return CCategoryCollection::SameName(tag, names[i]); });
        // A special tag is handled here even when a group list holds it too, so its row at the top
        // of Other is checked as well.
        if (m_found[static_cast<size_t>(i)] && !special)
            continue;
        // A name the list already holds is checked where it stands rather than listed twice.
        if (const int held = Find(Other, names[i]); held >= 0)
        {
            other[static_cast<size_t>(held)].checked = true;
            m_found[static_cast<size_t>(i)] = true;
            place = held;
        }
        else if (special)
            place = -1;
        else
        {
            ++place;
            other.insert(other.begin() + place, {CCategoryCollection::TrimName(names[i]), true});
        }
    }

    // Custom tags come last and unchecked. Blank ones and those Other already holds are skipped,
    // so a tag the recipe has keeps its checked row.
    for (const wxString& tag : m_context.Settings().ck)
        if (const wxString trimmed = CCategoryCollection::TrimName(tag);
            !trimmed.empty() && Find(Other, trimmed) < 0)
            other.push_back({trimmed, false});
}

void CTagsDialogModel::SetChecked(List list, int row, bool checked)
{
    if (row >= 0 && row < static_cast<int>(m_rows[list].size()))
        m_rows[list][static_cast<size_t>(row)].checked = checked;
}

void CTagsDialogModel::RemoveOtherRow(int row)
{
    auto& other = m_rows[Other];
    if (row >= 0 && row < static_cast<int>(other.size()))
        other.erase(other.begin() + row);
}

int CTagsDialogModel::AddOtherTag(const wxString& text, bool* newRow)
{
    if (newRow)
        *newRow = false;
    const wxString tag = CCategoryCollection::TrimName(text);
    if (tag.empty())
        return -1;
    auto& other = m_rows[Other];
    int row = Find(Other, tag);
    if (row < 0)
    {
        // Inserting at the front moves every other row down by one, so row numbers taken before
        // this call no longer fit; newRow lets the caller know.
        other.insert(other.begin(), {tag, true});
        row = 0;
        if (newRow)
            *newRow = true;
    }
    other[static_cast<size_t>(row)].checked = true;
    return row;
}

CCategoryCollection CTagsDialogModel::CheckedNames() const
{
    CCategoryCollection names;
    // This order differs from the enum's, so the loop names the lists. It matters because Add
    // keeps the first names when the limit is reached.
    for (const List list : {Course, Other, Method, Season, Special})
        for (const CTagRow& row : m_rows[list])
            if (row.checked)
                names.Add(row.text);
    return names;
}

int CTagsDialogModel::Ok()
{
    CRecipe& recipe = m_context.CurrentRecipe();
    CRecipeDB* box = CurrentRecipeBox(m_context);
    if (!box)
        return -1;
    // The names are saved before the record is touched, so a failed save leaves Categories and
    // AllCategoriesText as they were. Both are set together, since one is the joined text of the
    // other.
    const CCategoryCollection names = CheckedNames();
    if (names.Save(*box, recipe.RecipeID) != 0)
    {
        m_context.Prompt().Message("Sorry, the tags of this recipe could not be stored.",
                                   CUserPrompt::DefaultCaption(), CUserPrompt::Buttons::Ok,
                                   CUserPrompt::Icon::Warning);
        return -1;
    }
    recipe.Categories = names;
    recipe.AllCategoriesText = names.Join();
    m_context.Hooks().ShowRecipe();
    return 0;
}

} // namespace panlark
