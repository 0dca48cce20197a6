#pragma once

#include "core/boxes/DataFolderFixture.h"
#include "core/boxes/RecipeBoxCommands.h"
#include "core/boxes/RecipeTransfer.h"

#include "TestPaths.h"
#include <filesystem>
#include <set>
#include <string>

namespace panlark::test
{

// A data folder with the program's themes and page pictures (Data/htm), the support database and
// two boxes, "Family" (open) and "Party", each with its Pictures folder.
class CPublishingTest : public CDataFolderTest
{
protected:
    CPublishingTest()
    {
        namespace fs = std::filesystem;
        const fs::path resources = fs::path(PANLARK_SOURCE_DIR) / "resources";
        const fs::path data = ToFsPath(context.Settings().GetDataFolder());
        fs::copy(resources / "themes", ToFsPath(context.Settings().GetThemesFolder()),
                 fs::copy_options::recursive);
        fs::copy(resources / "htm", data / "htm", fs::copy_options::recursive);
        family = MakeBox("Family/Family.crb");
        party = MakeBox("Party/Party.crb");
        commands.RefreshRecipeBoxLists();
        EXPECT_TRUE(commands.OpenRecipeBox(family));
        hooks.calls.clear();
    }

    // Stores the recipe in the box (its new id in the record) and returns the row selecting it.
    CSelectedRecipe Add(const wxString& boxPath, CRecipe& recipe)
    {
        CRecipeDB box;
        box.SetDatabasePath(boxPath);
        EXPECT_TRUE(box.Open(box.GetConnectionString()));
        EXPECT_EQ(recipe.SaveNew(box), 0);
        return CSelectedRecipe{recipe.RecipeID, boxPath};
    }

    static CRecipe Recipe(const wxString& title)
    {
        CRecipe recipe;
        recipe.Reset();
        recipe.Title = title;
        recipe.Instructions = "Mix, then bake for an hour.";
        recipe.Cuisine = "Home";
        recipe.YieldNumber = 6.0;
        recipe.YieldUnit = "Servings";
        recipe.TasteRating = 4.0;
        recipe.Ingredients.AddLine(false, "", "cups", "flour", "sifted", 2.0, -1, 0.0, -1, false);
        recipe.Ingredients.AddLine(false, "", "", "eggs", "", 3.0, -1, 0.0, -1, false);
        recipe.Categories.Add("Baking");
        return recipe;
    }

    wxString PicturesOf(const wxString& boxPath) const
    {
        return JoinPath(wxFileName(boxPath).GetPath(), "Pictures");
    }

    // The names of the files (not folders) in a folder; none when it does not exist.
    static std::set<wxString> FilesIn(const wxString& folder)
    {
        std::set<wxString> names;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(ToFsPath(folder), error))
            if (entry.is_regular_file())
                names.insert(FromFsPath(entry.path().filename()));
        return names;
    }

    CRecipeBoxCommands commands{context};
    wxString family;
    wxString party;
};

} // namespace panlark::test
