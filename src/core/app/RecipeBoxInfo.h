#pragma once

#include "core/support/FillRow.h"

#include <wx/string.h>

class CRecipeDB;

namespace panlark
{

// What the recipe-box information dialog shows of the open box. A count that cannot be read is -1.
struct CRecipeBoxInfo
{
    wxString filePath;
    int recipes = 0;
    // The keywords and custom tags the program offers (the main window's keyword list).
    int categories = 0;
    // Recipes with any of the four ratings above 0.
    int ratedRecipes = 0;
};

CRecipeBoxInfo ReadRecipeBoxInfo(CRecipeDB& box, const CFillRows& keywords);

} // namespace panlark
