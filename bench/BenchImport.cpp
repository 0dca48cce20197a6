// bench_import FILE: imports a MealMaster file into a new recipe box and prints recipes per second.
// bench_import --generate COUNT FILE: writes a MealMaster file of COUNT recipes to import.
// bench_import --generate-columns COUNT FILE: the same with the ingredients in two columns and
// section headings in the columns and the directions.
// bench_import --format mxp FILE and bench_import --format mxp --generate COUNT FILE: the same for
// MasterCook text files; --format mx2 for MasterCook XML files. The peak memory of the run is
// printed at the end.
//
// Besides the whole import it times reading alone (the file read and parsed, nothing stored), so
// that the share of the box's storing shows.

#include "core/exchange/ImportProgress.h"
#include "core/exchange/MasterCookReader.h"
#include "core/exchange/MasterCookXmlReader.h"
#include "core/exchange/MealMasterImport.h"
#include "core/exchange/TextFileLines.h"
#include "core/files/TextFiles.h"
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
#include <sys/resource.h>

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

const char* const units[] = {"c ", "ts", "tb", "lb", "oz", "  ", "md", "pk"};
const char* const foods[] = {"Flour",          "Sugar", "Butter, softened", "Eggs",
                             "Milk",           "Salt",  "Onion, chopped",   "Garlic, minced",
                             "Carrots, diced", "Rice",  "Tomatoes, peeled", "Olive oil"};

// A recipe's header, title, categories and yield lines, as MealMaster 8 writes them.
void WriteRecipeHead(std::ofstream& out, const char* title, long i)
{
    out << "MMMMM----- Recipe via Meal-Master (tm) v8.05\r\n \r\n";
    out << "      Title: " << title << i << "\r\n";
    out << " Categories: Main dish, Test, Batch " << (i % 50) << "\r\n";
    out << "      Yield: " << (i % 8 + 1) << " servings\r\n \r\n";
}

// Recipes of the usual size: eight to twelve ingredient lines, some in two columns, a section
// heading, a few paragraphs of directions; every title different.
int Generate(long count, const char* path)
{
    std::ofstream out(path, std::ios::binary);
    if (!out)
        return 1;
    char line[160];
    for (long i = 0; i < count; ++i)
    {
        WriteRecipeHead(out, "Generated Recipe Number ", i);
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

// Recipes whose ingredients stand in two columns, the right one at character 41, with a section
// heading in each column, wrapped names continued in both, and headed paragraphs of directions.
int GenerateColumns(long count, const char* path)
{
    std::ofstream out(path, std::ios::binary);
    if (!out)
        return 1;
    char left[64];
    char right[64];
    for (long i = 0; i < count; ++i)
    {
        WriteRecipeHead(out, "Generated Two-Column Recipe ", i);
        const int rows = 5 + static_cast<int>(i % 4);
        for (int k = 0; k < rows; ++k)
        {
            if (k == 0)
            {
                std::snprintf(left, sizeof left, "%-39s", "------------------DOUGH------------------");
                std::snprintf(right, sizeof right, "%s", "------------------FILLING-----------------");
            }
            else if (k == 3)
            {
                std::snprintf(left, sizeof left, "%-39s", "           -finely chopped");
                std::snprintf(right, sizeof right, "%s", "           -to taste");
            }
            else
            {
                std::snprintf(left, sizeof left, "%7d %s %-28s", k % 4 + 1, units[(i + k) % 8],
                              foods[(i + k) % 12]);
                std::snprintf(right, sizeof right, "%7d %s %s", k % 3 + 1, units[(i + k + 3) % 8],
                              foods[(i + k + 5) % 12]);
            }
            out << std::string(left, 39) << ' ' << right << "\r\n";
        }
        out << " \r\nMMMMM-----------------------------DOUGH------------------------------\r\n"
               "  Mix the dough ingredients in a large bowl until just combined, then\r\n"
               "  rest it for half an hour.\r\n \r\n"
               "MMMMM----------------------------FILLING-----------------------------\r\n"
               "  Cook the filling, fill the dough and bake for 35 minutes. Variation "
            << i << ".\r\n \r\nMMMMM\r\n \r\n";
    }
    return out ? 0 : 1;
}

const char* const measures[] = {"cup", "teaspoon", "tablespoon", "pound", "ounces", "", "medium", "package"};

// MasterCook exports of the usual size: every head line, eight to twelve ingredient lines, a few
// paragraphs of directions and the nutrition summary after the drawn break.
int GenerateMasterCook(long count, const char* path)
{
    std::ofstream out(path, std::ios::binary);
    if (!out)
        return 1;
    char line[160];
    for (long i = 0; i < count; ++i)
    {
        out << "                     *  Exported from  MasterCook  *\r\n\r\n";
        out << "                      Generated Recipe Number " << i << "\r\n\r\n";
        out << "Recipe By     : Bench Kitchen\r\n";
        out << "Serving Size  : " << (i % 8 + 1) << "     Preparation Time :0:30\r\n";
        std::snprintf(line, sizeof line, "Categories    : %-31sTest\r\n                Batch %ld\r\n",
                      "Main Dish", i % 50);
        out << line << "\r\n";
        out << "  Amount  Measure       Ingredient -- Preparation Method\r\n";
        out << "--------  ------------  --------------------------------\r\n";
        const int lines = 8 + static_cast<int>(i % 5);
        for (int k = 0; k < lines; ++k)
        {
            std::snprintf(line, sizeof line, "%4ld      %-12s  %s", static_cast<long>(k % 4 + 1),
                          measures[(i + k) % 8], foods[(i + k) % 12]);
            out << line << "\r\n";
        }
        out << "\r\nHeat the oven. Mix the dry ingredients in a large bowl, then stir in\r\n"
               "the rest until just combined.\r\n\r\n"
               "Bake for 35 minutes, until golden. Variation "
            << i
            << ".\r\n\r\n                   - - - - - - - - - - - - - - - - - - \r\n\r\n"
               "Per Serving (excluding unknown items): 310 Calories; 6g Fat (18% calories from fat)\r\n\r\n";
    }
    return out ? 0 : 1;
}

// MasterCook XML exports: every element the reader takes, eight to twelve ingredients.
int GenerateMasterCookXml(long count, const char* path)
{
    std::ofstream out(path, std::ios::binary);
    if (!out)
        return 1;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<mx2 source=\"Bench\">\r\n";
    for (long i = 0; i < count; ++i)
    {
        out << "<RcpE name=\"Generated Recipe Number " << i << "\" author=\"Bench Kitchen\">\r\n"
            << "<Serv qty=\"" << (i % 8 + 1) << "\"/><PrpT elapsed=\"0:30\"/>\r\n"
            << "<CatS><CatT>Main Dish</CatT><CatT>Batch " << i % 50 << "</CatT></CatS>\r\n";
        const int lines = 8 + static_cast<int>(i % 5);
        for (int k = 0; k < lines; ++k)
            out << "<IngR name=\"" << foods[(i + k) % 12] << "\" unit=\"" << measures[(i + k) % 8]
                << "\" qty=\"" << k % 4 + 1 << "\"><IPrp>chopped</IPrp></IngR>\r\n";
        out << "<DirS><DirT>Heat the oven. Mix the dry ingredients in a large bowl, then stir in the rest."
               "</DirT><DirT>Bake for 35 minutes, until golden. Variation "
            << i << ".</DirT></DirS>\r\n<Natn>American</Natn><Nutr>310 Calories</Nutr>\r\n</RcpE>\r\n";
    }
    out << "</mx2>\r\n";
    return out ? 0 : 1;
}

enum class Format
{
    MealMaster,
    MasterCook,
    MasterCookXml
};

int Import(Format format, const char* file)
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
        wxString line;
        if (format == Format::MasterCookXml)
        {
            std::string bytes;
            panlark::ReadWholeFileBytes(path, bytes);
            panlark::ReadMasterCookXml(
                panlark::DecodeMasterCookXmlBytes(bytes), [&](CRecipe&, int) { ++read; },
                [](const wxString&) {});
        }
        else if (format == Format::MasterCook)
        {
            panlark::CMasterCookReader reader(
                panlark::CMasterCookLayout::MasterCook(), [&](CRecipe&) { ++read; }, [](const wxString&) {},
                [](const wxString&) { return false; });
            while (lines.Next(line))
                reader.ReadLine(line);
            reader.Finish(false);
        }
        else
        {
            panlark::CMealMasterReader reader([&](CRecipe&) { ++read; }, [](const wxString&) {});
            while (lines.Next(line))
                reader.ReadLine(line);
            reader.Finish();
        }
    }
    const double readSeconds = Seconds(start);

    CQuietProgress progress;
    start = Clock::now();
    const panlark::CImportSummary summary =
        format == Format::MasterCookXml
            ? panlark::ImportMasterCookXmlFile(box, path, progress, CUserPrompt::Get())
        : format == Format::MasterCook
            ? panlark::ImportMasterCookText(box, path, progress, CUserPrompt::Get(), panlark::CFillRows{})
            : panlark::ImportMealMaster(box, path, progress, CUserPrompt::Get());
    const double importSeconds = Seconds(start);

    std::printf("recipes read:      %ld in %.2f s (%.0f recipes/s reading and parsing alone)\n", read,
                readSeconds, read / readSeconds);
    std::printf("recipes imported:  %d in %.2f s\n", summary.imported, importSeconds);
    std::printf("import rate:       %.0f recipes/s\n", summary.imported / importSeconds);
    std::printf("storing share:     %.0f%% of the import\n",
                100.0 * (importSeconds - readSeconds) / importSeconds);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak memory:       %.1f MiB\n", usage.ru_maxrss / 1024.0);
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
    Format format = Format::MealMaster;
    if (argc >= 3 && std::string(argv[1]) == "--format")
    {
        if (std::string(argv[2]) == "mxp")
            format = Format::MasterCook;
        else if (std::string(argv[2]) == "mx2")
            format = Format::MasterCookXml;
        else if (std::string(argv[2]) != "mmf")
            argc = 0;
        argv += 2;
        argc -= 2;
    }
    if (argc == 4 && std::string(argv[1]) == "--generate")
        return format == Format::MasterCookXml ? GenerateMasterCookXml(std::atol(argv[2]), argv[3])
               : format == Format::MasterCook  ? GenerateMasterCook(std::atol(argv[2]), argv[3])
                                               : Generate(std::atol(argv[2]), argv[3]);
    if (argc == 4 && std::string(argv[1]) == "--generate-columns" && format == Format::MealMaster)
        return GenerateColumns(std::atol(argv[2]), argv[3]);
    if (argc == 2)
        return Import(format, argv[1]);
    std::fprintf(stderr, "usage: bench_import [--format mmf|mxp|mx2] FILE\n"
                         "       bench_import [--format mmf|mxp|mx2] --generate COUNT FILE\n"
                         "       bench_import --generate-columns COUNT FILE\n");
    return 2;
}
