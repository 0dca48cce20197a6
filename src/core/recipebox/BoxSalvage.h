#pragma once

#include <wx/string.h>

namespace panlark
{

// Copies what SQLite can still read of a damaged recipe box into a new box at newPath (nothing may
// exist there): every row of every table of the box that a read reaches, its ids kept; a damaged
// stretch of a table is stepped over to the rows after it. Ingredient lines, categories and
// nutrient links of recipes that were lost are left out. The damaged file is only read. The
// number of recipes saved; -1 (with no new file left, the reason in errorText) when the new box
// could not be made.
int SalvageRecipeBox(const wxString& damagedPath, const wxString& newPath, wxString* errorText = nullptr);

} // namespace panlark
