/*
 * Stores a new ingredient in the master table, then brings the context's lists and the window up
 * to date, while the lists it offers are read straight from the application context.
 */
#include "core/edit/NewIngredientModel.h"

#include "core/app/AppContext.h"

namespace panlark
{

CNewIngredientModel::CNewIngredientModel(CAppContext& context, const wxString& name, const wxString& unit)
    : m_context(context), m_name(name), m_unit(unit)
{
}

const CFillRows& CNewIngredientModel::Departments() const
{
    return m_context.Lists().m_cboDepartments;
}

const CFillRows& CNewIngredientModel::Units() const
{
    return m_context.Measures();
}

std::optional<int> CNewIngredientModel::Remember(const wxString& name, const wxString& department,
                                                 const wxString& unit)
{
    wxString keyword = name;
    // Trim changes the string in place, so it works on a copy; the two calls cut the right and
    // then the left end.
    keyword.Trim(true).Trim(false);
    if (keyword.empty())
        return std::nullopt;
    CSupportDB& support = m_context.Support();
    const int id = support.SetIngredientMasterEntry(keyword, 0, department, unit);
    if (id < 0)
        return std::nullopt;
    m_storedId = id;
    // The caller goes on with the name the master now holds.
    m_name = support.GetStringValue("SELECT KeywordText FROM IngredientMasterTable WHERE ID = ?", {id});
    // The lists are reloaded before the hook runs, so whoever it tells finds the new entry in
    // them.
    m_context.ReloadIngredientMasterLists();
    m_context.Hooks().IngredientListsChanged();
    return id;
}

} // namespace panlark
