#pragma once

#include <wx/string.h>

#include <array>
#include <optional>

// The quick find's rules that need no window: which texts are a recipe number of the web site,
// and the three scope boxes that behave as radio buttons.
namespace panlark
{

// The find scopes, as the main window keeps them between openings.
enum FindScope
{
    kFindThisBox = 0,
    kFindWebSite = 1,
    kFindAllBoxes = 2,
};

// The web site's recipe number a text stands for: the text read as a quantity (ParseQuantity) and
// cut to a whole number, when that is above 0. So "123" and "2 eggs" are numbers; "1/2 cup", a
// word or the empty text are searched as words.
std::optional<long> QuickFindRecipeNumber(const wxString& text);

// The scope boxes "This recipe box", the web site's archive and "All recipe boxes on this PC": one
// is always ticked. A click that ticks a box clears the others; a click that clears the ticked box
// ticks "This recipe box" instead.
class CFindScopeBoxes
{
public:
    // The box of the scope ticked, the others clear.
    explicit CFindScopeBoxes(int scope);

    // The box was clicked and is now ticked or clear. The scope to keep: the clicked box's.
    int Click(FindScope box, bool nowTicked);
    bool IsTicked(FindScope box) const { return m_ticked[box]; }
    // The scope a search takes: this box when its box is ticked, else all boxes when theirs is,
    // else the web site.
    int SearchScope() const;

private:
    std::array<bool, 3> m_ticked{};
};

} // namespace panlark
