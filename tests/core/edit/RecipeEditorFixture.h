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
    std::vector<long> SelectedRecipeIds() override { return selected; }
    void RenameResultRow(int recipeId, const wxString& title) override
    {
        calls.push_back(wxString::Format("RenameResultRow %d %s", recipeId, title));
    }
    void MarkViewStale() override { calls.push_back("MarkViewStale"); }
    void ShowRecipe() override { calls.push_back("ShowRecipe"); }
    bool IsInitDone() override { return initDone; }
    void OnNewRecipe() override { calls.push_back("OnNewRecipe"); }
    void RelinkLine(int row, bool) override { calls.push_back(wxString::Format("RelinkLine %d", row)); }

    std::vector<long> selected;
    bool initDone = true;
    std::vector<wxString> calls;
};

// A box of three recipes (Pie, Tart, Scones; ids 1 to 3, two lines each) open in the context,
// with Pie the current recipe.
class CRecipeEditorTest : public CDataFolderTest
{
protected:
    CRecipeEditorTest()
    {
        boxPath = MakeBox("a/a.crb", {"Pie", "Tart", "Scones"});
        CRecipeBoxCommands commands(context);
        EXPECT_TRUE(commands.OpenRecipeBox(boxPath));
        EXPECT_EQ(commands.LoadRecipe(1, boxPath, false), 0);
        hooks.calls.clear();
    }

    wxString Stored(const char* column, int recipeId = 1)
    {
        return context.RecipeBox().GetScalarString(
            wxString("SELECT ") + column + " FROM Recipes WHERE RecipeID = ?", {recipeId});
    }
    // Makes the open box refuse every change, as a box on a read-only medium does.
    void MakeBoxReadOnly() { ASSERT_EQ(context.RecipeBox().Execute("PRAGMA query_only = 1"), 1); }

    wxString boxPath;
    CEditorWindowRecorder window;
};

} // namespace panlark::test
