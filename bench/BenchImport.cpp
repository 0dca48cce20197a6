// bench_import FILE: imports a MealMaster file into a new recipe box and prints recipes per second.
// bench_import --generate COUNT FILE: writes a MealMaster file of COUNT recipes to import.
//
// Besides the whole import it times reading alone (the file read and parsed, nothing stored), so
// that the share of the box's storing shows.

#include "core/exchange/ImportProgress.h"
#include "core/exchange/MealMasterImport.h"
#include "core/exchange/TextFileLines.h"
#include "core/prompt/UserPrompt.h"
#include "core/recipebox/BoxSchema.h"
#include "core/recipebox/RecipeDB.h"

#include <wx/filename.h>
#include <wx/init.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace
{

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// A progress that shows nothing and is never cancelled.
class CQuietProgress : public panlark::IImportProgress
{
public:
    void ShowRecipe(const wxString&, int) override {}
    void AddMessage(const wxString& text) override { std::fprintf(stderr, "%s\n", text.utf8_str().data()); }
    bool StopRequested(int) override { return false; }
    void Hide() override {}
};

// Recipes of the usual size: eight to twelve ingredient lines, some in two columns, a section
// heading, a few paragraphs of directions; every title different.
int Generate(long count, const char* path)
{
    std::ofstream out(path, std::ios::binary);
    if (!out)
        return 1;
    const char* units[] = {"c ", "ts", "tb", "lb", "oz", "  ", "md", "pk"};
    const char* foods[] = {"Flour",          "Sugar", "Butter, softened", "Eggs",
                           "Milk",           "Salt",  "Onion, chopped",   "Garlic, minced",
                           "Carrots, diced", "Rice",  "Tomatoes, peeled", "Olive oil"};
    char line[160];
    for (long i = 0; i < count; ++i)
    {
        out << "MMMMM----- Recipe via Meal-Master (tm) v8.05\r\n \r\n";
        out << "      Title: Generated Recipe Number " << i << "\r\n";
        out << " Categories: Main dish, Test, Batch " << (i % 50) << "\r\n";
        out << "      Yield: " << (i % 8 + 1) << " servings\r\n \r\n";
        const int lines = 8 + static_cast<int>(i % 5);
        for (int k = 0; k < lines; ++k)
        {
            std::snprintf(line, sizeof line, "%7ld %s %s", static_cast<long>(k % 4 + 1), units[(i + k) % 8],
                          foods[(i + k) % 12]);
            out << line << "\r\n";
            if (k == 3)
                out << "MMMMM-----------------------------SAUCE------------------------------\r\n";
        }
        out << " \r\n  Heat the oven. Mix the dry ingredients in a large bowl, then stir in\r\n"
               "  the rest until just combined.\r\n \r\n"
               "  Bake for 35 minutes, until golden. Variation "
            << i << ".\r\n \r\nMMMMM\r\n \r\n";
    }
    return out ? 0 : 1;
}

int Import(const char* file)
{
    const wxString path = wxString::FromUTF8(file);
    const wxString boxPath = wxFileName::CreateTempFileName("bench_import");
    wxRemoveFile(boxPath);
    wxString error;
    if (!panlark::CreateRecipeBoxFile(boxPath + ".crb", &error))
    {
        std::fprintf(stderr, "cannot make a box: %s\n", error.utf8_str().data());
        return 1;
    }
    CRecipeDB box;
    box.SetDatabasePath(boxPath + ".crb");
    box.GetConnectionString();
    if (!box.Open())
        return 1;

    // Reading alone.
    auto start = Clock::now();
    long read = 0;
    {
        panlark::CTextFileLines lines;
        if (!lines.Open(path))
        {
            std::fprintf(stderr, "cannot open %s\n", file);
            return 1;
        }
        panlark::CMealMasterReader reader([&](CRecipe&) { ++read; }, [](const wxString&) {});
        wxString line;
        while (lines.Next(line))
            reader.ReadLine(line);
        reader.Finish();
    }
    const double readSeconds = Seconds(start);

    CQuietProgress progress;
    start = Clock::now();
    const panlark::CImportSummary summary =
        panlark::ImportMealMaster(box, path, progress, CUserPrompt::Get());
    const double importSeconds = Seconds(start);

    std::printf("recipes read:      %ld in %.2f s (%.0f recipes/s reading and parsing alone)\n", read,
                readSeconds, read / readSeconds);
    std::printf("recipes imported:  %d in %.2f s\n", summary.imported, importSeconds);
    std::printf("import rate:       %.0f recipes/s\n", summary.imported / importSeconds);
    std::printf("storing share:     %.0f%% of the import\n",
                100.0 * (importSeconds - readSeconds) / importSeconds);
    box.Close();
    wxRemoveFile(boxPath + ".crb");
    return summary.imported > 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    wxInitializer initializer;
    if (!initializer.IsOk())
        return 1;
    if (argc == 4 && std::string(argv[1]) == "--generate")
        return Generate(std::atol(argv[2]), argv[3]);
    if (argc == 2)
        return Import(argv[1]);
    std::fprintf(stderr, "usage: bench_import FILE\n       bench_import --generate COUNT FILE\n");
    return 2;
}
