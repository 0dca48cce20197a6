#pragma once

#include <wx/string.h>

// One item of the shopping list, mirroring one row of the ShoppingList table.
class CShoppingListLine
{
public:
    double QtyToBuy = 0.0; // in the line's unit
    wxString ItemName;
    wxString UnitOfMeasure;
    wxString Dept;          // the store department
    int ShoppingListID = 0; // the row's id; -1 in a consolidated list, which names no row
    wxString Notes;
    wxString RecipeTitle; // "- Added Manually -" for items the user typed in
    int IngredientLineID = 0;
    int RecipeID = 0;      // -1 for items the user typed in
    wxString CookbookFile; // the recipe box of RecipeID
    int IngredientMasterID = 0;
    int Marked = 0;
    wxString TextQty; // QtyToBuy as fraction text, at most 32nds
};
