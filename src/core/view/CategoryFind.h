#pragma once

#include "core/controls/ShortcutBarModel.h"
#include "core/support/FillRow.h"

#include <wx/string.h>

#include <optional>
#include <vector>

class CAppContext;

namespace panlark
{

// The category find page without its window: the keywords copied once from the main window's
// keyword list, the keywords chosen from them, and the queries of "Find All (AND)" and
// "Find Any (OR)". A recipe carries a keyword when one of its own tag names (its AllCategoriesText)
// is the keyword's text, letter case ignored; the texts are bound, never spliced in.
class CCategoryFind
{
public:
    static constexpr const char* kIntro = "Enter the keywords for recipes you'd like to find:";
    static constexpr const char* kTooMany = "Sorry, up to five keywords in your query are supported.";
    static constexpr int kMaxFindAll = 5;

    explicit CCategoryFind(CAppContext& context) : m_context(context) {}

    // The keyword list's rows at its first drop-down; none afterwards (the list keeps them).
    std::optional<CFillRows> TakeKeywords();

    // Adds the keyword, in the chosen list's order (letter case ignored). False, with nothing
    // added, for an empty text or one the list holds in any letter case.
    bool Add(const wxString& keyword);
    void Clear() { m_chosen.clear(); }
    const std::vector<wxString>& Chosen() const { return m_chosen; }

    // The recipes carrying every chosen keyword, marked first, then by colour and title. None for an
    // empty list; none after the message when more than five are chosen.
    std::optional<RecipeListQuery> FindAllQuery();
    // A recipe once for every chosen keyword it carries, unordered. None for an empty list.
    std::optional<RecipeListQuery> FindAnyQuery() const;

    // The count label: "1 recipe" for one row, else "%d recipes".
    static wxString CountText(int rows);

private:
    CAppContext& m_context;
    bool m_fillKeywords = true;
    std::vector<wxString> m_chosen;
};

} // namespace panlark
