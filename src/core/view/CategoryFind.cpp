/*
 * Keeps the chosen keywords in a sorted list without duplicates and turns that list into SQL over
 * the Recipes table. The texts travel beside the SQL as bound values, pushed in the order of their
 * "?" marks. Both query builders share one SELECT and one tag test: the AND search repeats the
 * test per keyword, the OR search joins the recipes to a small table made of the keywords.
 */
#include "core/view/CategoryFind.h"

#include "core/app/AppContext.h"

#include <algorithm>

namespace panlark
{

namespace
{

const wxString kSelect = "SELECT Recipes.RecipeID, Title, Marked, Color, TasteRating FROM Recipes";
// Whether the recipe carries the keyword the SQL expression gives. The stored names are "|name"
// each, so "|" + keyword + "|" matches one whole name.
wxString Carries(const wxString& keyword)
{
    // With the tags "|Soup|Beef", letter case aside, the keyword "Beef" is found as "|beef|" in
    // "|soup|beef|", but "Bee" is not, since "|bee|" does not occur there.
    return "instr(foldcase(Recipes.AllCategoriesText || '|'), foldcase('|' || " + keyword + " || '|')) > 0";
}

} // namespace

std::optional<CFillRows> CCategoryFind::TakeKeywords()
{
    if (!m_fillKeywords)
        return std::nullopt;
    m_fillKeywords = false;
    return m_context.Lists().m_cboKeywords;
}

bool CCategoryFind::Add(const wxString& keyword)
{
    if (keyword.empty())
        return false;
    const auto same = [&](const wxString& chosen) { return chosen.CmpNoCase(keyword) == 0; };
    if (std::ranges::any_of(m_chosen, same))
        return false;
    // The first greater text marks the place; with none greater this is the end, so the keyword is
    // appended.
    const auto at =
        std::ranges::find_if(m_chosen, [&](const wxString& chosen) { return chosen.CmpNoCase(keyword) > 0; });
    m_chosen.insert(at, keyword);
    return true;
}

std::optional<RecipeListQuery> CCategoryFind::FindAllQuery()
{
    if (m_chosen.empty())
        return std::nullopt;
    if (static_cast<int>(m_chosen.size()) > kMaxFindAll)
    {
        m_context.Prompt().Info(kTooMany);
        return std::nullopt;
    }
    RecipeListQuery query{kSelect + " WHERE ", {}};
    for (size_t i = 0; i < m_chosen.size(); ++i)
    {
        query.sql += (i ? " AND " : "") + Carries("?");
        query.params.push_back(m_chosen[i]);
    }
    query.sql += " ORDER BY Marked DESC, Color, TitleKey";
    return query;
}

std::optional<RecipeListQuery> CCategoryFind::FindAnyQuery() const
{
    if (m_chosen.empty())
        return std::nullopt;
    // One row per keyword a recipe carries: the chosen keywords joined as a table of their own.
    RecipeListQuery query{kSelect + " INNER JOIN (", {}};
    for (size_t i = 0; i < m_chosen.size(); ++i)
    {
        // A UNION ALL takes its column names from the first SELECT, so only that one needs "AS
        // Keyword" for the join on Chosen.Keyword to work.
        query.sql += i ? " UNION ALL SELECT ?" : "SELECT ? AS Keyword";
        query.params.push_back(m_chosen[i]);
    }
    query.sql += ") AS Chosen ON " + Carries("Chosen.Keyword");
    return query;
}

wxString CCategoryFind::CountText(int rows)
{
    return rows == 1 ? wxString("1 recipe") : wxString::Format("%d recipes", rows);
}

} // namespace panlark
