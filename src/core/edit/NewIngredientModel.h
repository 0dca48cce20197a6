#pragma once

#include "core/support/FillRow.h"

#include <wx/string.h>

#include <optional>

class CAppContext;

namespace panlark
{

// A new entry of the ingredient master, as the new-ingredient dialog asks for it: the name, the
// grocery department and the unit it is sold by. Remembering it stores the entry without a
// nutrient (linking sets one later) and reads the lists that offer ingredients and departments
// again, so that they hold it at once.
class CNewIngredientModel
{
public:
    // name and unit are the caller's proposals (either may be empty).
    CNewIngredientModel(CAppContext& context, const wxString& name, const wxString& unit);

    // The name given, or after Remember the name as stored.
    const wxString& Name() const { return m_name; }
    const wxString& Unit() const { return m_unit; }
    // What the department and unit boxes offer: the main window's departments and measures.
    const CFillRows& Departments() const;
    const CFillRows& Units() const;

    // Stores the entry (CSupportDB::SetIngredientMasterEntry: an entry of the same name is
    // replaced, the name and department are cut to 50 characters, the unit to 20), then reads the
    // context's ingredient keywords (longest first) and departments again and has the window's
    // recipe editor take them. The new entry's id; nothing when the trimmed name is empty or the
    // entry could not be stored (nothing changed).
    std::optional<int> Remember(const wxString& name, const wxString& department, const wxString& unit);
    // The id Remember stored; nothing before, or when nothing was stored.
    std::optional<int> StoredId() const { return m_storedId; }

private:
    CAppContext& m_context;
    wxString m_name;
    wxString m_unit;
    std::optional<int> m_storedId;
};

} // namespace panlark
