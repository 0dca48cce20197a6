#pragma once

#include "core/boxes/RecipeBoxCommands.h"
#include "core/plan/ShoppingFixture.h"
#include "core/recipe/DecimalText.h"
#include "core/recipe/Recipe.h"

#include <vector>

namespace panlark::test
{

// One ingredient line of a test recipe.
struct CTestLine
{
    double qty;
    const char* unit;
    const char* item;
    bool metric = false;
    bool heading = false;
    const char* notes = "";
};

// The shopping fixture with a recipe box open ("box") to which recipes of the given lines are
// added, and meal-plan entries naming them.
class CChecklistTest : public CShoppingTest
{
protected:
    CChecklistTest() : box(MakeBox("box/box.crb"))
    {
        EXPECT_TRUE(CRecipeBoxCommands(context).OpenRecipeBox(box));
    }

    // A recipe of the open box; its id.
    int AddRecipe(const wxString& title, const std::vector<CTestLine>& lines, double scale = 1.0)
    {
        CRecipe recipe;
        recipe.Title = title;
        recipe.Instructions = "Mix.";
        recipe.YieldNumber = 4;
        recipe.YieldUnit = "Servings";
        for (const CTestLine& line : lines)
            recipe.Ingredients.AddLine(line.heading, "", line.unit, line.item, line.notes, line.qty, 0, 0.0,
                                       -1, line.metric);
        EXPECT_EQ(recipe.SaveNew(context.RecipeBox()), 0);
        EXPECT_EQ(context.RecipeBox().Execute("UPDATE Recipes SET ScaleMultiple = ? WHERE RecipeID = ?",
                                              {scale, recipe.RecipeID}),
                  1);
        return recipe.RecipeID;
    }
    // The recipe of the open box as the current recipe, shown.
    void Load(int recipeId)
    {
        ASSERT_EQ(CRecipeBoxCommands(context).LoadRecipe(recipeId, box, false), 0);
        context.Hooks().ShowRecipe();
    }

    // A plan entry of a recipe of the open box; its id.
    long AddEntry(const wxDateTime& day, int meal, int recipeId, const wxString& title, double scale = 1.0,
                  const wxString& boxFile = wxString())
    {
        CSupportDB& support = context.Support();
        const long id = support.GetMaxId("RecipeList", "RecipeListID") + 1;
        EXPECT_EQ(
            support.Execute("INSERT INTO RecipeList (RecipeListID, RecipeDate, MealNumber, RecipeID, Title, "
                            "CookbookFile, Marked, Color, ScaleToMake, ScaleToMakeText) VALUES (?, ?, ?, ?, "
                            "?, ?, 0, 0, ?, ?)",
                            {id, CDbValue::Date(day), meal, recipeId, title, boxFile.empty() ? box : boxFile,
                             scale, FormatFixed(4 * scale, 0) + " Servings"}),
            1);
        return id;
    }

    // The shopping list by id as "text quantity|quantity|unit|item|recipe".
    std::vector<wxString> Items()
    {
        return Query(
            "SELECT TextQty, printf('%g', QtyToBuy), UnitOfMeasure, ItemName, RecipeTitle FROM ShoppingList "
            "ORDER BY ShoppingListID");
    }

    // The plan by id as "day|meal|recipe|marked|colour|scale text".
    std::vector<wxString> PlanRows()
    {
        return Query(
            "SELECT substr(RecipeDate, 1, 10) || '|' || MealNumber || '|' || RecipeID || '|' || (Marked "
            "<> 0) || '|' || Color || '|' || ScaleToMakeText FROM RecipeList ORDER BY RecipeListID");
    }

    wxString box;
};

} // namespace panlark::test
