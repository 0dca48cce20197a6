/*
 * Holds a recipe's names in a vector in the order they were added and turns them to and from text.
 * Add is the one way in: AddCommaList and AddJoined cut a text into pieces and pass them to it, so
 * its trimming, its ban on "|" and its duplicate check hold for both. Join and FillListCtrl walk
 * the vector backwards, and Save writes what Join gives.
 */
#include "core/recipe/CategoryCollection.h"

#include "core/db/CaseFolding.h"
#include "core/recipebox/RecipeDB.h"
#include <wx/wxcrt.h>

int CCategoryCollection::Add(const wxString& name)
{
    const wxString trimmed = TrimName(name);
    // Duplicates are refused before the limit is looked at: with 50 names held, a repeat gives 0
    // and a new name gives 50.
    if (trimmed.empty() || trimmed.find('|') != wxString::npos || Contains(trimmed))
        return 0;
    if (GetCount() < kMaxCategories)
        m_names.push_back(trimmed);
    return GetCount();
}

wxString CCategoryCollection::TrimName(const wxString& name)
{
    wxString trimmed = name;
    trimmed.Trim(true).Trim(false);
    return trimmed;
}

bool CCategoryCollection::SameName(const wxString& a, const wxString& b)
{
    // Names compare as the user reads them: "Crème" is "CRÈME". Most need no trimming and are
    // compared where they stand.
    const auto trimmed = [](const wxString& name)
    {
        const auto blank = [](wxUniChar c) { return c.GetValue() < 127 && wxIsspace(c); };
        // The empty test comes first, as name[0] and Last need a character.
        return name.empty() || (!blank(name[0]) && !blank(name.Last()));
    };
    if (trimmed(a) && trimmed(b))
        return panlark::SameFolded(a, b);
    return panlark::SameFolded(TrimName(a), TrimName(b));
}

bool CCategoryCollection::Contains(const wxString& name) const
{
    for (const wxString& held : m_names)
        if (SameName(held, name))
            return true;
    return false;
}

int CCategoryCollection::Remove(const wxString& name)
{
    const wxString wanted = TrimName(name);
    for (auto it = m_names.begin(); it != m_names.end(); ++it)
        if (TrimName(*it) == wanted)
        {
            m_names.erase(it);
            break;
        }
    return GetCount();
}

int CCategoryCollection::RemoveCategory(const wxString& name)
{
    Remove(name);
    return 0;
}

int CCategoryCollection::AddCommaList(const wxString& text)
{
    int pieces = 0;
    wxString piece;
    const auto addPiece = [&]
    {
        // "Soup, soup,," gives 2 though it adds at most one name: a piece Add refuses as a
        // duplicate counts, a blank one does not.
        if (!TrimName(piece).empty())
        {
            Add(piece);
            ++pieces;
        }
        piece.clear();
    };
    for (wxUniChar c : text)
    {
        if (c == ',')
            addPiece();
        else
            piece += c;
    }
    addPiece();
    return pieces;
}

wxString CCategoryCollection::Join() const
{
    wxString joined;
    for (auto it = m_names.rbegin(); it != m_names.rend(); ++it)
    {
        joined += '|';
        joined += *it;
    }
    return joined;
}

int CCategoryCollection::AddJoined(const wxString& joined)
{
    int bars = 0;
    wxString piece;
    for (wxUniChar c : joined)
    {
        // The leading "|" ends an empty piece, which Add refuses but bars counts. Fifty stored
        // names thus have 50 bars: 49 names go in here, the last after the loop.
        if (c != '|')
            piece += c;
        else if (bars < kMaxCategories)
        {
            Add(piece);
            piece.clear();
            ++bars;
        }
    }
    piece.Trim(true).Trim(false);
    if (!piece.empty())
        Add(piece);
    return bars;
}

int CCategoryCollection::Save(CRecipeDB& box, int recipeId) const
{
    return box.Execute("UPDATE Recipes SET AllCategoriesText = ? WHERE RecipeID = ?", {Join(), recipeId}) == 1
               ? 0
               : -1;
}

int CCategoryCollection::FillListCtrl(panlark::CFillRows& rows) const
{
    rows.clear();
    // The id is an index into m_names, so rows filled before a Remove may point at the wrong name.
    for (int i = GetCount() - 1; i >= 0; --i)
        if (const wxString name = TrimName(m_names[static_cast<size_t>(i)]); !name.empty())
            rows.push_back({name, i, 0, {}});
    return GetCount() + 1;
}
