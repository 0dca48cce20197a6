#pragma once

#include "core/files/FileUtils.h"
#include "core/recipe/Recipe.h"
#include "core/recipebox/BoxTestSupport.h"
#include "core/recipebox/RecipeDB.h"
#include "core/support/MealPlanWindow.h"
#include "core/support/SupportDB.h"

#include <gtest/gtest.h>
#include <wx/datetime.h>

#include <vector>

namespace panlark::test
{

// The main window's side of the meal plan over one CRecipeDB: opening a box closes it and opens
// it on the other file (a missing file leaves it closed), loading a recipe switches boxes first.
// It records every box it was asked to open, every recipe it was asked to load and every refresh.
class CPlanWindow : public IMealPlanWindow
{
public:
    explicit CPlanWindow(CRecipeDB& box) : m_box(box) {}

    CRecipeDB& RecipeBox() override { return m_box; }
    bool OpenRecipeBox(const wxString& path) override
    {
        opened.push_back(path);
        m_box.Close();
        m_box.SetDatabasePath(path);
        return FileExists(path) && m_box.Open(m_box.GetConnectionString());
    }
    CRecipe* LoadRecipe(int recipeId, const wxString& boxFile) override
    {
        loaded.push_back(recipeId);
        if (!SamePath(m_box.GetDatabasePath(), boxFile) && !OpenRecipeBox(boxFile))
            return nullptr;
        current = CRecipe();
        if (m_box.LoadRecipe(recipeId, current) != 1)
            return nullptr;
        current.RecipeID = recipeId;
        return &current;
    }
    void ShowAllRecipesByRecency() override { ++refreshes; }

    std::vector<wxString> opened;
    std::vector<int> loaded;
    int refreshes = 0;
    CRecipe current;

private:
    CRecipeDB& m_box;
};

// Stores a small recipe of that title in the box; its RecipeID.
inline int StoreRecipe(CRecipeDB& box, const wxString& title, double scale = 1.0)
{
    CRecipe recipe;
    recipe.Title = title;
    recipe.YieldNumber = 4.0;
    recipe.YieldUnit = "Servings";
    recipe.ScaleMultiple = scale;
    recipe.Instructions = "Cook it.";
    recipe.Ingredients.AddLine(false, "", "c", "rice", "", 1.0, 0, 0.0, -1, false);
    EXPECT_EQ(recipe.SaveNew(box), 0) << title;
    return recipe.RecipeID;
}

// A new support database and a new box, both open.
struct CPlanDatabases
{
    CScratchSupport scratch;
    CSupportDB& support = scratch.support;
    CScratchBox scratchBox;
    CRecipeDB& box = scratchBox.box;

    // Stores a recipe of that title and plans it for the meal of the day.
    void Plan(const wxDateTime& day, const wxString& title, int meal)
    {
        support.AddRecipeToMealPlan(box, day, StoreRecipe(box, title), meal, 0, 0, "");
    }
};

inline wxDateTime Day(int year, wxDateTime::Month month, int day)
{
    return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day), month, year);
}

} // namespace panlark::test
