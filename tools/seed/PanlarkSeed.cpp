// panlark-seed RESOURCES SKELETON
//
// Builds the skeleton data folder a new user's data folder is copied from, out of the project's
// data files in RESOURCES (resources/): Data/support.csy with its update for older support
// databases (Data/SugarChanges.upd), Data/cookbook_template_do_not_delete.crb,
// Data/htm/ (the welcome page and the pages' pictures), the recipe web site's local pages in Data/
// (the posting and rating templates and the searching page's picture), Rbox/standard/standard.crb with its
// Pictures folder and the sample recipes, and themes/. The build runs it whenever a data file or
// the program's core changes.

#include "RecipeSeed.h"
#include "SeedFiles.h"
#include "SupportSeed.h"
#include "UsdaData.h"

#include "core/boxes/DataFolderSkeleton.h"
#include "core/db/ADORecordset.h"
#include "core/files/FileUtils.h"
#include "core/recipebox/BoxSchema.h"
#include "core/support/SupportDB.h"
#include "core/support/SupportSchema.h"

#include <wx/init.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>

using namespace panlark::seed;
namespace fs = std::filesystem;

namespace
{

void BuildSupportDatabase(const fs::path& file, const CSupportSeed& seed, const CUsdaData& usda)
{
    wxString error;
    if (!panlark::CreateSupportDatabaseFile(panlark::FromFsPath(file), &error))
        throw CSeedError(error.utf8_string());
    CSupportDB support;
    if (!support.OpenSupportDatabase(panlark::FromFsPath(file)))
        throw CSeedError(support.GetLastErrorText().utf8_string());
    FillSupportDatabase(support, seed, usda);
}

// The update for support databases of earlier days, which lack the sugar values: one SQL statement
// a line, the column first, then each USDA food's sugars by its number.
void WriteSugarChanges(const fs::path& supportFile, const fs::path& updateFile)
{
    CSupportDB support;
    if (!support.OpenSupportDatabase(panlark::FromFsPath(supportFile)))
        throw CSeedError(support.GetLastErrorText().utf8_string());
    CADORecordset rs(&support);
    if (!rs.Open("SELECT NDB_NO, TotalSugars FROM Nutrients WHERE TotalSugars IS NOT NULL AND NDB_NO <> '0' "
                 "ORDER BY NDB_NO"))
        throw CSeedError(support.GetLastErrorText().utf8_string());
    std::string text = "ALTER TABLE Nutrients ADD COLUMN TotalSugars REAL\r\n";
    for (rs.MoveFirst(); !rs.IsEof(); rs.MoveNext())
    {
        wxString number;
        double sugars = 0.0;
        rs.GetFieldValue(0, number);
        rs.GetFieldValue(1, sugars);
        // The numbers are digits only; anything else would not belong in a statement.
        if (number.empty() || !number.IsNumber())
            throw CSeedError("food number " + number.utf8_string() + " is not a number");
        char value[64];
        const auto end = std::to_chars(value, value + sizeof value, sugars).ptr;
        text += "UPDATE Nutrients SET TotalSugars = " + std::string(value, end) + " WHERE NDB_NO = '" +
                number.utf8_string() + "'\r\n";
    }
    std::ofstream out(updateFile, std::ios::binary);
    out << text;
    if (!out.flush())
        throw CSeedError("could not write " + updateFile.string());
}

void BuildSkeleton(const fs::path& resources, const fs::path& skeleton)
{
    const fs::path data = resources / "data";
    const CUsdaData usda(data / "usda-sr21");
    const CSupportSeed seed = LoadSupportSeed(data / "support", usda);
    const fs::path recipesFile = data / "firstbox" / "recipes.txt";
    const std::vector<CSampleRecipe> recipes = LoadSampleRecipes(recipesFile, seed, usda);

    // Built beside the old skeleton and put in its place at the end: a failed run leaves the old one.
    fs::path work = skeleton;
    work += ".tmp";
    fs::remove_all(work);
    const fs::path dataFolder = work / panlark::kDataSubfolder;
    const fs::path boxFolder = work / panlark::kRecipeBoxSubfolder / panlark::kFirstRecipeBoxName;
    fs::create_directories(dataFolder);
    fs::create_directories(boxFolder / panlark::kPicturesSubfolder);

    const fs::path supportFile = dataFolder / panlark::kSupportDatabaseFileName;
    BuildSupportDatabase(supportFile, seed, usda);
    WriteSugarChanges(supportFile, dataFolder / CSupportDB::kSugarChangesFileName);

    const fs::path newBoxTemplate = dataFolder / panlark::kNewBoxTemplateFileName;
    wxString error;
    if (!panlark::CreateRecipeBoxFile(panlark::FromFsPath(newBoxTemplate), &error))
        throw CSeedError(error.utf8_string());
    // The first box is made as the program makes every new box: a copy of the template.
    fs::path firstBox = boxFolder / panlark::kFirstRecipeBoxName;
    firstBox += ".crb";
    fs::copy_file(newBoxTemplate, firstBox);
    SaveSampleRecipes(firstBox, recipes, recipesFile);

    fs::copy(resources / "themes", work / panlark::kThemesSubfolder, fs::copy_options::recursive);
    // The local welcome page, and the pictures the recipe and meal-plan pages name: the rating
    // stars, the calendar and the rest.
    fs::copy(resources / "htm", dataFolder / "htm", fs::copy_options::recursive);
    // The pages through which recipes and grocery lists are posted to the web site, the rating
    // page, and the picture of the page shown while the site searches.
    fs::copy(resources / "site", dataFolder);

    fs::remove_all(skeleton);
    fs::rename(work, skeleton);
    std::cout << "panlark-seed: " << usda.Foods().size() << " foods, " << seed.ingredients.size()
              << " ingredient keywords, " << recipes.size() << " recipes in " << skeleton.string() << "\n";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::cerr << "usage: panlark-seed RESOURCES SKELETON\n";
        return 2;
    }
    wxInitializer wx;
    if (!wx.IsOk())
        return 1;
    try
    {
        BuildSkeleton(argv[1], argv[2]);
    }
    catch (const std::exception& error)
    {
        std::cerr << "panlark-seed: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
