#pragma once

#include "core/boxes/DataFolderFixture.h"
#include "core/boxes/RecipeBoxCommands.h"
#include "core/edit/RecipeFieldStore.h"

#include <vector>

namespace panlark::test
{

// The main window as the recipe editor sees it: the selected rows a test chose, and every call
// recorded ("RenameResultRow 1 Mom's pie", "MarkViewStale" ...).
class CEditorWindowRecorder : public IRecipeEditorWindow
{
public:
    std::vector<long> SelectedRecipeIds(const wxString& boxFile) override
    {
        selectedAskedOf = boxFile;
        return selected;
    }
    void RenameResultRow(const wxString& boxFile, int recipeId, const wxString& title) override
    {
        renamedIn = boxFile;
        calls.push_back(wxString::Format("RenameResultRow %d %s", recipeId, title));
    }
    void MarkViewStale() override { calls.push_back("MarkViewStale"); }
    void ShowRecipe() override { calls.push_back("ShowRecipe"); }
    bool IsInitDone() override { return initDone; }
    void OnNewRecipe(const wxString& proposedName) override
    {
        calls.push_back(proposedName.empty() ? wxString("OnNewRecipe") : "OnNewRecipe " + proposedName);
    }
    void RelinkLine(int row, const CIngredientLine&) override
    {
        calls.push_back(wxString::Format("RelinkLine %d", row));
    }

    std::vector<long> selected;
    wxString selectedAskedOf; // the box file whose selected rows were asked for last
    wxString renamedIn;       // the box file of the row renamed last
    bool initDone = true;
    std::vector<wxString> calls;
};

// A box of three recipes (Pie, Tart, Scones; ids 1 to 3, two lines each) open in the context,
// with Pie the current recipe, shown.
class CRecipeEditorTest : public CDataFolderTest
{
protected:
    CRecipeEditorTest()
    {
        boxPath = MakeBox("a/a.crb", {"Pie", "Tart", "Scones"});
        CRecipeBoxCommands commands(context);
        EXPECT_TRUE(commands.OpenRecipeBox(boxPath));
        EXPECT_EQ(commands.LoadRecipe(1, boxPath, false), 0);
        context.Hooks().ShowRecipe();
        hooks.calls.clear();
    }

    wxString Stored(const char* column, int recipeId = 1)
    {
        return context.RecipeBox().GetScalarString(
            wxString("SELECT ") + column + " FROM Recipes WHERE RecipeID = ?", {recipeId});
    }
    // A food of the support database with its two household portions ("1 cup" weighing 125 g).
    struct CFood
    {
        int id;
        const char* description;
        const char* desc1;
        double weight1;
        const char* desc2;
        double weight2;
    };
    void AddFood(const CFood& food)
    {
        EXPECT_EQ(context.Support().Execute(
                      "INSERT INTO Nutrients (NutrientID, Shrt_Desc, GmWt_1, GmWt_Desc1, GmWt_2, GmWt_Desc2) "
                      "VALUES (?, ?, ?, ?, ?, ?)",
                      {food.id, food.description, food.weight1, food.desc1, food.weight2, food.desc2}),
                  1);
    }
    // An entry of the ingredient master that names a food.
    void AddMasterName(int id, const char* keyword, int nutrientId)
    {
        EXPECT_EQ(context.Support().Execute(
                      "INSERT INTO IngredientMasterTable (ID, KeywordText, NutrientID) VALUES (?, ?, ?)",
                      {id, keyword, nutrientId}),
                  1);
    }

    // Makes the open box refuse every change, as a box on a read-only medium does.
    void MakeBoxReadOnly() { ASSERT_EQ(context.RecipeBox().Execute("PRAGMA query_only = 1"), 1); }

    wxString boxPath;
    CEditorWindowRecorder window;
};

} // namespace panlark::test
