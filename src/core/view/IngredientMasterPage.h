#pragma once

#include "core/support/FillRow.h"

#include <wx/string.h>

#include <optional>

class CAppContext;

namespace panlark
{

// The texts of one ingredient-master entry as the Ingredients page shows them.
struct CMasterEntryTexts
{
    wxString name; // KeywordText
    wxString unit; // UnitOfPurchase
    wxString dept; // StdDeptName

    bool operator==(const CMasterEntryTexts&) const = default;
};

// The options sheet's Ingredients page without its window: the ingredient master edited straight
// in the support database, and the main window's lists of it read again when the page is left.
// The rows are read when the page is made; an entry made meanwhile elsewhere (the page's "New")
// shows only on a page made later.
class CIngredientMasterPage
{
public:
    explicit CIngredientMasterPage(CAppContext& context);

    // Every entry by keyword: text the name, sub-items unit of purchase and department, id the
    // entry's ID.
    const CFillRows& Rows() const { return m_rows; }
    // The distinct departments and units of purchase, sorted, for the page's two boxes.
    const CFillRows& Departments() const { return m_departments; }
    const CFillRows& Units() const { return m_units; }

    // The entry of that ID as the table holds it; nothing when there is none.
    std::optional<CMasterEntryTexts> Read(int id);
    // Stores the texts, as typed, into the entry of that ID. When they cannot be stored (or the
    // entry is gone) the user is told. Either way the row takes what the table then holds, which
    // is returned; nothing when the entry is gone (its row is then dropped).
    std::optional<CMasterEntryTexts> Save(int id, const CMasterEntryTexts& texts);
    // Deletes the entry at once, unasked, and drops its row. False when it could not be deleted
    // (the user is told; the row stays).
    bool Delete(int id);
    // Leaving the page: the context's ingredient keywords (longest first) and departments read
    // again, and the windows told so that their ingredient boxes take them.
    void Leave();

private:
    CFillRows::iterator FindRow(int id);

    CAppContext& m_context;
    CFillRows m_rows;
    CFillRows m_departments;
    CFillRows m_units;
};

} // namespace panlark
