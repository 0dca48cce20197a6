// The import that ImportCrashSafety kills: writes a file of many generated recipes in one of the
// import formats, or imports such a file into a box through the format's reader and the batched
// storing, printing the number of recipes committed after every commit.
//
//   import_crash_child write  FORMAT FILE COUNT
//   import_crash_child import FORMAT FILE BOX
#include "CrashRecipes.h"

#include "core/exchange/ImportBatch.h"
#include "core/exchange/ImportProgress.h"
#include "core/exchange/MasterCookReader.h"
#include "core/exchange/MasterCookXmlReader.h"
#include "core/exchange/MealMasterImport.h"
#include "core/exchange/RecipeCollection.h"
#include "core/files/TextFiles.h"
#include "core/prompt/UserPrompt.h"
#include "core/recipe/Recipe.h"
#include "core/recipebox/RecipeDB.h"
#include "core/support/FillRow.h"
#include "core/xml/Markup.h"

#include <wx/init.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace
{

using panlark::test::CrashFormat;

// Prints each commit at once: the killer reads it to know what the box must hold.
class CCommitPrinter : public panlark::IImportProgress
{
public:
    void ShowRecipe(const wxString&, int) override {}
    void AddMessage(const wxString&) override {}
    bool StopRequested(int) override { return false; }
    void Hide() override {}
    void Committed(int imported) override
    {
        std::printf("committed %d\n", imported);
        std::fflush(stdout);
    }
};

int Import(CrashFormat format, const wxString& file, const wxString& boxPath)
{
    CRecipeDB box;
    box.SetDatabasePath(boxPath);
    if (!box.Open(box.GetConnectionString()))
    {
        std::fprintf(stderr, "cannot open the box\n");
        return 1;
    }
    CCommitPrinter progress;
    CUserPrompt& prompt = CUserPrompt::Get(); // none installed: the silent one
    const panlark::CFillRows measures;
    switch (format)
    {
    case CrashFormat::MealMaster:
        return panlark::ImportMealMaster(box, file, progress, prompt).opened ? 0 : 1;
    case CrashFormat::MasterCookText:
        return panlark::ImportMasterCookText(box, file, progress, prompt, measures).opened ? 0 : 1;
    case CrashFormat::MasterCookXml:
        return panlark::ImportMasterCookXmlFile(box, file, progress, prompt).opened ? 0 : 1;
    case CrashFormat::PkxCollection:
    {
        // As the exchange-file import stores a collection (CImportCommands::ImportSingleRecipeFile).
        wxString text;
        if (!panlark::ReadMarkupFile(file, text))
            return 1;
        panlark::CImportBatch batch(box, progress);
        panlark::ReadRecipeCollection(
            text, panlark::kReadLimits.recipeBytes, [&](CRecipe& recipe, int) { batch.Store(recipe); },
            [](const wxString&) {});
        batch.Commit();
        return 0;
    }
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
    if (std::string(argv[1]) == "write")
    {
        std::ofstream out(argv[3], std::ios::binary);
        out << panlark::test::CrashFileText(*format, std::atoi(argv[4]));
        return out ? 0 : 1;
    }
    return Import(*format, file, wxString::FromUTF8(argv[4]));
}
