// The import that ImportCrashSafety kills: writes a file of many generated recipes in one of the
// import formats (for "crb", a recipe box holding them), or imports such a file into a box through
// the format's reader and the batched storing, printing the number of recipes committed after
// every commit.
//
//   import_crash_child write  FORMAT FILE COUNT
//   import_crash_child import FORMAT FILE BOX
#include "CrashRecipes.h"

#include "core/app/AppContext.h"
#include "core/exchange/ImportBatch.h"
#include "core/exchange/ImportFromCRB.h"
#include "core/exchange/ImportProgress.h"
#include "core/exchange/MasterCookReader.h"
#include "core/exchange/MasterCookXmlReader.h"
#include "core/exchange/MealMasterImport.h"
#include "core/exchange/RecipeCollection.h"
#include "core/files/TextFiles.h"
#include "core/prompt/UserPrompt.h"
#include "core/recipe/Recipe.h"
#include "core/recipebox/BoxSchema.h"
#include "core/recipebox/RecipeDB.h"
#include "core/support/FillRow.h"

#include <wx/init.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace
{

using panlark::test::CrashFormat;

class CQuietProgress : public panlark::IImportProgress
{
public:
    void ShowRecipe(const wxString&, int) override {}
    void AddMessage(const wxString&) override {}
    bool StopRequested(int) override { return false; }
    void Hide() override {}
};

// Prints each commit at once: the killer reads it to know what the box must hold.
class CCommitPrinter : public CQuietProgress
{
public:
    void Committed(int imported) override
    {
        std::printf("committed %d\n", imported);
        std::fflush(stdout);
    }
};

// Fills a new box file with the generated recipes, as an import would store them.
int WriteBox(const wxString& path, int count)
{
    wxString error;
    if (!panlark::CreateRecipeBoxFile(path, &error))
    {
        std::fprintf(stderr, "%s\n", static_cast<const char*>(error.utf8_str()));
        return 1;
    }
    CRecipeDB box;
    box.SetDatabasePath(path);
    if (!box.Open(box.GetConnectionString()))
        return 1;
    CQuietProgress quiet;
    panlark::CImportBatch batch(box, quiet);
    for (int n = 1; n <= count; ++n)
    {
        CRecipe recipe = panlark::test::CrashRecipe(n);
        if (!batch.Store(recipe))
            return 1;
    }
    return batch.Commit() ? 0 : 1;
}

// Copies every recipe of another box into the open one, as the "Import Recipes" window does when
// all are ticked, with this program's progress in place of the window's.
int CopyFromBox(const wxString& source, const wxString& boxPath, panlark::IImportProgress& progress)
{
    CAppContext context;
    context.RecipeBox().SetDatabasePath(boxPath);
    if (!context.RecipeBox().Open(context.RecipeBox().GetConnectionString()))
        return 1;
    CImportFromCRB import(context, source);
    if (import.OpenSourceBox(source) != 0 || import.FillRecipeList() < 0)
        return 1;
    panlark::CImportBatch batch(context.RecipeBox(), progress, panlark::test::kChildBatchSize);
    // The list is by title, which is the recipes' order in the generated box.
    for (const panlark::CFillRow& recipe : import.Recipes())
        import.CopyRecipe(static_cast<int>(recipe.id), recipe.text, batch, progress);
    return batch.Commit() ? 0 : 1;
}

int Import(CrashFormat format, const wxString& file, const wxString& boxPath)
{
    CRecipeDB box;
    box.SetDatabasePath(boxPath);
    if (!box.Open(box.GetConnectionString()))
    {
        std::fprintf(stderr, "cannot open the box\n");
        return 1;
    }
    constexpr int kBatch = panlark::test::kChildBatchSize;
    CCommitPrinter progress;
    CUserPrompt& prompt = CUserPrompt::Get(); // none installed: the silent one
    const panlark::CFillRows measures;
    switch (format)
    {
    case CrashFormat::MealMaster:
        return panlark::ImportMealMaster(box, file, progress, prompt, panlark::kReadLimits, kBatch).opened
                   ? 0
                   : 1;
    case CrashFormat::MasterCookText:
        return panlark::ImportMasterCookText(box, file, progress, prompt, measures, panlark::kReadLimits,
                                             kBatch)
                       .opened
                   ? 0
                   : 1;
    case CrashFormat::MasterCookXml:
        return panlark::ImportMasterCookXmlFile(box, file, progress, prompt, panlark::kReadLimits, kBatch)
                       .opened
                   ? 0
                   : 1;
    case CrashFormat::PkxCollection:
    {
        // As the exchange-file import stores a collection (CImportCommands::ImportSingleRecipeFile).
        panlark::CRecipeCollectionFile collection;
        if (!collection.Open(file) || !collection.IsCollection())
            return 1;
        panlark::CImportBatch batch(box, progress, panlark::test::kChildBatchSize);
        collection.ReadRecipes([&](CRecipe& recipe, int) { batch.Store(recipe); }, [](const wxString&) {});
        batch.Commit();
        return 0;
    }
    case CrashFormat::RecipeBox:
        return CopyFromBox(file, boxPath, progress);
    }
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    wxInitializer initializer;
    if (!initializer.IsOk() || argc != 5)
    {
        std::fprintf(stderr, "usage: import_crash_child write|import FORMAT FILE COUNT|BOX\n");
        return 2;
    }
    const std::optional<CrashFormat> format = panlark::test::CrashFormatNamed(argv[2]);
    if (!format)
        return 2;
    const wxString file = wxString::FromUTF8(argv[3]);
    if (std::string(argv[1]) == "write" && *format == CrashFormat::RecipeBox)
        return WriteBox(file, std::atoi(argv[4]));
    if (std::string(argv[1]) == "write")
    {
        std::ofstream out(argv[3], std::ios::binary);
        out << panlark::test::CrashFileText(*format, std::atoi(argv[4]));
        return out ? 0 : 1;
    }
    return Import(*format, file, wxString::FromUTF8(argv[4]));
}
