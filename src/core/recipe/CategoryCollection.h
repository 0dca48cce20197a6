#pragma once

#include "core/support/FillRow.h"

#include <wx/string.h>

#include <vector>

class CRecipeDB;

// A recipe's category names (its tags, "@Favorite" and the like): at most 50, each trimmed, none
// empty, no two alike when letter case is ignored. The box keeps them joined in the recipe's
// AllCategoriesText column as "|name" for each, the last added first.
class CCategoryCollection
{
public:
    static constexpr int kMaxCategories = 50;

    void Clear() { m_names.clear(); }
    int GetCount() const { return static_cast<int>(m_names.size()); }
    const wxString& operator[](int index) const { return m_names[static_cast<size_t>(index)]; }
    const std::vector<wxString>& Names() const { return m_names; }

    // Adds the trimmed name. 0 when it is empty, already held (letter case ignored) or holds a
    // "|" (which would split it in two when the box is read again); else the count, which is 50,
    // with nothing added, when the collection is full.
    int Add(const wxString& name);
    // Whether a name is held, ignoring surrounding blanks and the case of the letters a to z.
    bool Contains(const wxString& name) const;
    // Removes the first name equal to the trimmed name, letter case counting; the new count.
    int Remove(const wxString& name);
    // Remove, returning 0.
    int RemoveCategory(const wxString& name);
    // Adds each non-empty piece of a comma-separated text; the number of such pieces.
    int AddCommaList(const wxString& text);

    // A name as the collection keeps it: without surrounding blanks.
    static wxString TrimName(const wxString& name);
    // Whether two names are one: compared whole once trimmed, every letter's case folded.
    static bool SameName(const wxString& a, const wxString& b);

    // The stored form: "|" + name for each name, the last one first ("|Quick|Easy|Dessert").
    wxString Join() const;
    // Adds the names of a stored form (Add): each "|" ends the piece before it, and past the 50th
    // the rest runs together as one more piece. The number of pieces ended by a "|".
    int AddJoined(const wxString& joined);
    // Stores the joined names as the recipe's AllCategoriesText. 0, or -1 when that failed.
    int Save(CRecipeDB& box, int recipeId) const;

    // The rows of the recipe's tag list, in the order it shows them: the last name first, each with
    // its index as id. The list is emptied before they go in. Returns the count plus 1.
    int FillListCtrl(panlark::CFillRows& rows) const;

private:
    std::vector<wxString> m_names;
};
