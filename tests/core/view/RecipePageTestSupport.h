#pragma once

#include "core/app/AppContext.h"
#include "core/files/FileUtils.h"
#include "core/recipebox/BoxSchema.h"
#include "core/support/NutrientTestSupport.h"
#include "core/support/SupportSchema.h"
#include "support/ScriptedPrompt.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include "TestPaths.h"
#include <filesystem>

namespace panlark::test
{

// A data folder in a temporary folder holding the program's themes and page images, with a new
// recipe box and a new support database, both open, and a context that uses them. The scripted
// prompt is installed: a message nobody expects fails the test.
struct CRecipePageScratch
{
    CScriptedPrompt prompt;
    CTempDir root;
    CAppContext app{&prompt};

    CRecipePageScratch()
    {
        namespace fs = std::filesystem;
        const fs::path resources = fs::path(PANLARK_SOURCE_DIR) / "resources";
        fs::copy(resources / "themes", root.Path() / "themes", fs::copy_options::recursive);
        fs::create_directories(root.Path() / "Data");
        fs::copy(resources / "htm", root.Path() / "Data" / "htm", fs::copy_options::recursive);
        fs::create_directories(root.Path() / "Rbox" / "kitchen" / "Pictures");
        app.Settings().MyPanlarkRecipes = root.PathText();

        wxString error;
        const wxString box = BoxPath();
        EXPECT_TRUE(CreateRecipeBoxFile(box, &error)) << error;
        app.RecipeBox().SetDatabasePath(box);
        EXPECT_TRUE(app.RecipeBox().Open(app.RecipeBox().GetConnectionString()));
        const wxString support = root.File("Data/support.csy");
        EXPECT_TRUE(CreateSupportDatabaseFile(support, &error)) << error;
        EXPECT_TRUE(app.Support().OpenSupportDatabase(support));
    }

    wxString BoxPath() const { return root.File("Rbox/kitchen/kitchen.crb"); }
    wxString PicturesFolder() const { return root.File("Rbox/kitchen/Pictures"); }
    wxString ThemesFolder() const { return root.File("themes"); }
    wxString StarsFolder() const { return root.File("Data/htm/images"); }
};

// How often the part stands in the text, the occurrences not overlapping.
inline size_t CountOf(const wxString& text, const wxString& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != wxString::npos; at = text.find(part, at + part.length()))
        ++count;
    return count;
}

// A whole recipe with something in every field the pages show: a heading line, a metric line,
// three categories (one a personal tag), notes over two lines, a sub-heading and a source.
inline CRecipe SampleRecipe()
{
    CRecipe recipe;
    recipe.Reset();
    recipe.RecipeID = 1;
    recipe.Title = "Lemon Herb Roast Chicken";
    recipe.SubHead = "Crisp skin, a bright pan sauce, and potatoes that cook underneath";
    recipe.Source = "Aunt Maud's kitchen notebook";
    recipe.Cuisine = "American";
    recipe.PrimaryIngredient = "Chicken";
    recipe.YieldNumber = 4.0;
    recipe.YieldUnit = "Servings";
    recipe.YieldText = "4 Servings";
    recipe.ScaleMultiple = 1.0;
    recipe.TasteRating = 4.0;
    recipe.Notes = "Leftovers make excellent sandwiches.\nThe stock keeps for three days in the fridge.";
    recipe.Instructions =
        "Heat the oven to 425 F. Pat the chicken dry and set it breast side up in a roasting pan.\n\n"
        "Rub the oil over the skin, season well with salt and pepper, and push the lemon halves, garlic "
        "and thyme into the cavity. Scatter the potatoes around the bird.\n\n"
        "Roast for 1 hour 15 minutes, until the juices run clear. Rest the chicken for 15 minutes while "
        "you stir the stock into the pan juices and let them bubble for 3 minutes.";
    auto& lines = recipe.Ingredients;
    lines.AddLine(true, "", "", "For the chicken", "", 0.0, 1, 0.0, -1, false);
    lines.AddLine(false, "1", "", "whole chicken", "about 4 lb", 1.0, 2, 0.0, -1, false);
    lines.AddLine(false, "2", "tbsp", "olive oil", "", 2.0, 3, 0.0, -1, false);
    lines.AddLine(false, "1", "", "lemon", "halved", 1.0, 4, 0.0, -1, false);
    lines.AddLine(false, "4", "cloves", "garlic", "crushed", 4.0, 5, 0.0, -1, false);
    lines.AddLine(false, "1 1/2", "ts", "salt", "", 1.5, 6, 0.0, -1, false);
    lines.AddLine(false, "6", "sprigs", "thyme", "", 6.0, 7, 0.0, -1, false);
    lines.AddLine(false, "500", "g", "small potatoes", "halved", 500.0, 8, 0.0, -1, true);
    lines.AddLine(true, "", "", "For the pan sauce", "", 0.0, 9, 0.0, -1, false);
    lines.AddLine(false, "1/2", "c", "chicken stock", "", 0.5, 10, 0.0, -1, false);
    recipe.Categories.Add("Main Dish");
    recipe.Categories.Add("@Favorite");
    recipe.Categories.Add("Poultry");
    return recipe;
}

} // namespace panlark::test
