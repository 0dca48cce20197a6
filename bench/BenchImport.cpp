// bench_import FILE: imports a MealMaster file into a new recipe box and prints recipes per second.
// bench_import --generate COUNT FILE: writes a MealMaster file of COUNT recipes to import.
// bench_import --generate-columns COUNT FILE: the same with the ingredients in two columns and
// section headings in the columns and the directions.
// bench_import --format mxp FILE and bench_import --format mxp --generate COUNT FILE: the same for
// MasterCook text files; --format mx2 for MasterCook XML files; --format pkx for a collection of
// exchange recipes (one PKX element; --generate-large COUNT FILE puts a recipe of 20 MB in its
// middle). The peak memory of the run is printed at the end, and after reading alone.
//
// bench_import --generate-small COUNT FILE: recipes of one or two ingredient lines.
// bench_import --generate-varied COUNT FILE: recipes whose amounts are fractions, ranges, decimals
// and metric amounts, not whole numbers alone.
// bench_import --show FILE: times showing 1,000 of the file's ingredient lines with their amounts,
// at the scale of 1 and doubled.
//
// Besides the whole import it times reading alone (the file read and parsed, nothing stored) and
// the raw baseline: the same rows stored with plain prepared statements in one transaction. The
// import is timed twice: with the word index pending (the import alone) and with the index ready
// (the import, then the index built beside the window as the program builds it), each against a
// raw store that does the same (its rows left pending, or indexed in one pass before its commit).
// While the index is built, the benchmark stands in for the window: it reads a recipe and stores a
// title every few milliseconds and gives the longest that the window's thread was held; the import
// with the index ready is timed once more with the window idle meanwhile. Each
// figure is the median of five runs (--runs N before FILE for another number). --import-only FILE
// runs one import and its index built beside the window, printing only what that measured (no
// reading alone, raw store or ratio to them), and --read-only FILE one reading alone (its time and
// peak memory printed), for a profiler. Every time is printed in the unit that shows it
// (bench/Figures.h); a run that measured nothing says "nothing measured" and ends non-zero. --window N
// FILE runs the import and the index built beside the window N times, and prints each run's longest write and
// longest wait for the builder's lock with the machine's load; --writes-every TURNS before it has the window
// write every TURNS turns instead of 20. --search FILE times a quick find right after the import, while its
// recipes are pending, against the same with the index ready.

#include "BoxTakenWhole.h"
#include "Figures.h"
#include "RawStore.h"
#include "core/db/DbTransaction.h"
#include "core/exchange/ImportBatch.h"
#include "core/exchange/ImportProgress.h"
#include "core/exchange/MasterCookReader.h"
#include "core/exchange/MasterCookXmlReader.h"
#include "core/exchange/MealMasterImport.h"
#include "core/exchange/RecipeCollection.h"
#include "core/exchange/TextFileLines.h"
#include "core/files/TextFiles.h"
#include "core/prompt/UserPrompt.h"
#include "core/recipe/ShownIngredient.h"
#include "core/recipebox/BoxSchema.h"
#include "core/recipebox/RecipeDB.h"
#include "core/recipebox/SearchIndex.h"
#include "core/recipebox/SearchIndexer.h"
#include "core/view/RecipeSearch.h"
#include "core/view/ResultListModel.h"

#include <wx/filename.h>
#include <wx/init.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <random>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <vector>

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

// The amounts and units of recipes with varied amounts: fractions, mixed numbers, ranges,
// decimals and metric units, as real collections hold them, each in a form that earlier readers
// took as an amount too, so that a reader of another version stores the same lines.
const char* const variedAmounts[] = {"1",     "1/2", "1 1/2", "3/4",   "2-3",   "1/3",  "1/2-1", "1.5",
                                     "1-1/2", "12",  "",      "1 1/4", "2/3",   "0.25", "3/8",   "4",
                                     "5/8",   "1-2", "250",   "1/4",   "2 1/2", "3",    "1 2/3", "2-1/2"};
const char* const variedUnits[] = {"c ", "ts", "tb", "lb", "oz", "  ", "md", "g ", "ml", "pk", "l ", "kg"};

// Recipes of the usual size: eight to twelve ingredient lines, some in two columns, a section
// heading, a few paragraphs of directions; every title different. With varied amounts, each line's
// amount and unit come from the tables above.
int Generate(long count, const char* path, bool varied = false)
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
            if (varied)
                std::snprintf(line, sizeof line, "%7s %s %s",
                              variedAmounts[(i * 7 + k) % std::size(variedAmounts)],
                              variedUnits[(i + k * 5) % std::size(variedUnits)], foods[(i + k) % 12]);
            else
                std::snprintf(line, sizeof line, "%7ld %s %s", static_cast<long>(k % 4 + 1),
                              units[(i + k) % 8], foods[(i + k) % 12]);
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

// Small recipes: one or two ingredient lines and a line of directions, as many real collections
// hold.
int GenerateSmall(long count, const char* path)
{
    std::ofstream out(path, std::ios::binary);
    if (!out)
        return 1;
    char line[160];
    for (long i = 0; i < count; ++i)
    {
        WriteRecipeHead(out, "Small Generated Recipe ", i);
        for (int k = 0; k < 1 + static_cast<int>(i % 2); ++k)
        {
            std::snprintf(line, sizeof line, "%7ld %s %s", static_cast<long>(k + 1), units[(i + k) % 8],
                          foods[(i + k) % 12]);
            out << line << "\r\n";
        }
        out << " \r\n  Mix and serve. Variation " << i << ".\r\n \r\nMMMMM\r\n \r\n";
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

// A collection of exchange recipes, each with eight to twelve ingredient lines; with large, a
// recipe of 20 MB of directions in the middle, which the reader refuses.
int GenerateExchange(long count, const char* path, bool large)
{
    std::ofstream out(path, std::ios::binary);
    if (!out)
        return 1;
    out << "<PKX>\r\n";
    for (long i = 0; i < count; ++i)
    {
        if (large && i == count / 2)
        {
            out << "<RECIPE>\r\n<TITLE>Too Long</TITLE>\r\n<INSTRUCTIONS>";
            for (long written = 0; written < (20L << 20); written += 44)
                out << "Stir the pot, taste it and stir it again.\r\n";
            out << "</INSTRUCTIONS>\r\n</RECIPE>\r\n";
        }
        out << "<RECIPE>\r\n<TITLE>Generated Recipe Number " << i << "</TITLE>\r\n<YIELDQTY>" << (i % 8 + 1)
            << ".00</YIELDQTY>\r\n<INSTRUCTIONS>Heat the oven. Mix the dry ingredients in a large bowl, then "
               "stir "
               "in the rest.\r\n\r\nBake for 35 minutes, until golden. Variation "
            << i << ".</INSTRUCTIONS>\r\n<CUISINE>American</CUISINE>\r\n<INGREDIENTLIST>\r\n";
        const int lines = 8 + static_cast<int>(i % 5);
        for (int k = 0; k < lines; ++k)
            out << "<INGREDIENTLINE>\r\n<BHEADING>0</BHEADING>\r\n<TEXTQTY>" << k % 4 + 1
                << "</TEXTQTY>\r\n<MEASURE>" << measures[(i + k) % 8] << "</MEASURE>\r\n<NAME>"
                << foods[(i + k) % 12] << "</NAME>\r\n<DBLQTY>" << k % 4 + 1
                << ".0000</DBLQTY>\r\n<LINEORDER>" << k + 1 << "</LINEORDER>\r\n</INGREDIENTLINE>\r\n";
        out << "</INGREDIENTLIST>\r\n<CATEGORIES>\r\n<CATEGORYNAME>Main "
               "Dish</CATEGORYNAME>\r\n<CATEGORYNAME>Batch "
            << i % 50 << "</CATEGORYNAME>\r\n</CATEGORIES>\r\n</RECIPE>\r\n";
    }
    out << "</PKX>\r\n";
    return out ? 0 : 1;
}

enum class Format
{
    MealMaster,
    MasterCook,
    MasterCookXml,
    Exchange
};

// A box that keeps the longest time its connection waited for a lock another connection (the word
// index's builder) held, as SQLite's busy handler reports it, within the millisecond it asks at.
class CTimedBox : public CRecipeDB
{
public:
    // Starts timing a statement's wait anew.
    void StartWait() { m_waited = {}; }
    double WaitedMs() const { return std::chrono::duration<double, std::milli>(m_waited).count(); }

protected:
    void Waiting(std::chrono::steady_clock::duration waited) override
    {
        CRecipeDB::Waiting(waited);
        m_waited = std::max(m_waited, waited);
    }

private:
    std::chrono::steady_clock::duration m_waited{};
};

// The builder's work by kind: each kind's longest on the clock and in processor time, which the
// machine's load does not lengthen.
void PrintBuildersWork(const panlark::CSearchIndexer& indexer)
{
    using Work = panlark::CSearchIndexer::Work;
    static constexpr std::pair<Work, const char*> kinds[] = {
        {Work::Transaction, "transaction"}, {Work::Inserts, "a step's inserts"},
        {Work::MergeStep, "merging step"},  {Work::Commit, "commit"},
        {Work::LogWriting, "log written"},  {Work::LogEmptying, "log emptied"},
    };
    // The builder counts whole microseconds: work that happened in less reads as none of them.
    const auto text = [](std::chrono::microseconds time)
    { return time.count() > 0 ? bench::MillisecondsText(time.count() / 1000.0) : std::string("under 1 µs"); };
    std::printf(
        "the builder's work by kind: longest on the clock / in processor time, processor time in all\n");
    for (const auto& [kind, name] : kinds)
    {
        const panlark::CSearchIndexer::WorkTime time = indexer.TimeOf(kind);
        if (time.count == 0)
            std::printf("  %-17s never\n", name);
        else
            std::printf("  %-17s %7lld times: %s / %s, %s\n", name, time.count, text(time.longest).c_str(),
                        text(time.longestProcessor).c_str(), text(time.processor).c_str());
    }
}

// A new empty box in the temporary folder, open and taken as whole once its check found it so, as
// the program takes the box the window works on; empty path, said on stderr, when it cannot be made.
wxString NewBox(CRecipeDB& box)
{
    const wxString boxPath = wxFileName::CreateTempFileName("bench_import");
    wxRemoveFile(boxPath);
    wxString error;
    if (!panlark::CreateRecipeBoxFile(boxPath + ".crb", &error))
    {
        std::fprintf(stderr, "bench_import: cannot make a box: %s\n", error.utf8_str().data());
        return wxString();
    }
    box.SetDatabasePath(boxPath + ".crb");
    box.GetConnectionString();
    if (!box.Open())
    {
        std::fprintf(stderr, "bench_import: cannot open the new box: %s\n",
                     box.GetLastErrorText().utf8_str().data());
        return wxString();
    }
    if (!bench::CheckAndTakeAsWhole(box, "bench_import"))
    {
        box.Close();
        wxRemoveFile(boxPath + ".crb");
        return wxString();
    }
    return boxPath + ".crb";
}

// Says on stderr what did not happen, where a figure of it would stand; the exit code of such a run.
int NothingMeasured(const char* what)
{
    std::fprintf(stderr, "bench_import: %s: nothing measured\n", what);
    return 1;
}

// Whether the builder left no recipe pending for the word index; says so on stderr when it did.
bool IndexBuilt(CRecipeDB& box)
{
    const long long pending = panlark::PendingRecipes(box);
    if (pending == 0)
        return true;
    std::fprintf(stderr,
                 "bench_import: the word index was not built, %lld recipes still pending: nothing measured\n",
                 pending);
    return false;
}

// Closes a benchmark's box and removes its file as the run ends, however it ends.
struct CRemovedAtEnd
{
    CRecipeDB& box;
    wxString file;
    ~CRemovedAtEnd()
    {
        box.Close();
        wxRemoveFile(file);
    }
};

// Reads the file's recipes, handing each to `take`; the number read, -1 when it cannot be opened.
template <typename Take>
long ReadRecipes(Format format, const wxString& path, Take take)
{
    long read = 0;
    panlark::CTextFileLines lines;
    if (!lines.Open(path))
        return -1;
    std::wstring_view line;
    if (format == Format::Exchange)
    {
        panlark::CRecipeCollectionFile collection;
        if (!collection.Open(path))
            return -1;
        collection.ReadRecipes(
            [&](CRecipe& recipe, int)
            {
                ++read;
                take(recipe);
            },
            [](const wxString&) {});
    }
    else if (format == Format::MasterCookXml)
    {
        std::string bytes;
        panlark::ReadWholeFileBytes(path, bytes);
        panlark::ReadMasterCookXml(
            panlark::DecodeMasterCookXmlBytes(bytes),
            [&](CRecipe& recipe, int)
            {
                ++read;
                take(recipe);
            },
            [](const wxString&) {});
    }
    else if (format == Format::MasterCook)
    {
        panlark::CMasterCookReader reader(
            panlark::CMasterCookLayout::MasterCook(),
            [&](CRecipe& recipe)
            {
                ++read;
                take(recipe);
            },
            [](const wxString&) {}, [](const wxString&) { return false; });
        while (lines.Next(line))
            reader.ReadLine(line);
        reader.Finish(false);
    }
    else
    {
        panlark::CMealMasterReader reader(
            [&](CRecipe& recipe)
            {
                ++read;
                take(recipe);
            },
            [](const wxString&) {});
        while (lines.Next(line))
            reader.ReadLine(line);
        reader.Finish();
    }
    return read;
}

// Imports the file into the box, its recipes left pending for the word index.
panlark::CImportSummary ImportFile(Format format, CRecipeDB& box, const wxString& path)
{
    CQuietProgress progress;
    if (format == Format::Exchange)
    {
        // As the exchange-file import stores a collection, without its report.
        panlark::CImportSummary summary;
        panlark::CRecipeCollectionFile collection;
        if (!collection.Open(path))
            return summary;
        summary.opened = true;
        panlark::CImportBatch batch(box, progress);
        collection.ReadRecipes([&](CRecipe& recipe, int) { batch.Store(recipe); },
                               [&](const wxString& text) { progress.AddMessage(text); });
        batch.Commit();
        summary.imported = batch.Imported();
        return summary;
    }
    return format == Format::MasterCookXml
               ? panlark::ImportMasterCookXmlFile(box, path, progress, CUserPrompt::Get())
           : format == Format::MasterCook
               ? panlark::ImportMasterCookText(box, path, progress, CUserPrompt::Get(), panlark::CFillRows{})
               : panlark::ImportMealMaster(box, path, progress, CUserPrompt::Get());
}

// The quick find of a text that one generated recipe holds, right after the import: on the window's
// thread as the recipes pending are (reading their rows), beside the window as the program runs it
// while they are, and on the window's thread once the index is ready. For each, how long the
// window's thread is held and how long until the recipe is listed.
int SearchAfterImport(Format format, const char* file)
{
    CRecipeDB box;
    const wxString boxFile = NewBox(box);
    if (boxFile.empty())
        return 1;
    const CRemovedAtEnd removed{box, boxFile};
    const int imported = ImportFile(format, box, wxString::FromUTF8(file)).imported;
    if (imported <= 0)
        return NothingMeasured("no recipe was imported");
    const long long pending = panlark::PendingRecipes(box);
    if (pending == 0)
        return NothingMeasured("the import left no recipe pending: no search while they are");
    // "Variation N." ends the directions of generated recipe N, and no other recipe holds it.
    const wxString text = wxString::Format("Variation %d.", imported / 2);
    const auto query = [&] { return panlark::QuickFindQuery(text, panlark::IsIndexed(box)); };
    const auto ms = [](Clock::time_point since) { return Seconds(since) * 1000.0; };
    std::printf("file: %s, %d recipes imported, a quick find for \"%s\"\n", file, imported,
                text.utf8_str().data());
    bench::PrintLoad();

    panlark::CResultListModel list;
    auto start = Clock::now();
    int found = list.Fill(box, query(), CUserPrompt::Get());
    std::printf("on the window's thread, %lld recipes pending: %d listed after %s, all of it on the "
                "window's thread\n",
                pending, found, bench::MillisecondsText(ms(start)).c_str());
    if (found <= 0)
        return NothingMeasured("the search found nothing");

    // As the program has it after an import: the builder at work, the box keeping its log.
    box.BuildIndexInBackground();
    list.Clear();
    std::mutex mutex;
    std::condition_variable ended;
    bool read = false;
    start = Clock::now();
    const bool beside = panlark::SearchBesideTheWindow(box);
    list.FillBeside(box, query(),
                    [&]
                    {
                        std::lock_guard lock(mutex);
                        read = true;
                        ended.notify_all();
                    });
    const double startHeld = ms(start);
    {
        std::unique_lock lock(mutex);
        ended.wait(lock, [&] { return read; });
    }
    const auto taking = Clock::now();
    found = list.TakeSearched(CUserPrompt::Get()).value_or(-1);
    const double takeHeld = ms(taking);
    std::printf("beside the window (%s), the builder at work: %d listed after %s; the window's thread held "
                "%s to start it and %s to list them (goal: at most 50 ms)\n",
                beside ? "as the program runs it" : "NOT as the program runs it", found,
                bench::MillisecondsText(ms(start)).c_str(), bench::MillisecondsText(startHeld).c_str(),
                bench::MillisecondsText(takeHeld).c_str());
    if (!beside || found <= 0)
        return NothingMeasured(beside ? "the search beside the window found nothing"
                                      : "the search did not run beside the window as the program runs it");

    box.Indexer().WaitUntilBuilt(std::chrono::hours(1));
    if (!IndexBuilt(box))
        return 1;
    list.Clear();
    start = Clock::now();
    found = list.Fill(box, query(), CUserPrompt::Get());
    std::printf("with the index ready: %d listed after %s, all of it on the window's thread\n", found,
                bench::MillisecondsText(ms(start)).c_str());
    return found > 0 ? 0 : NothingMeasured("the search with the index ready found nothing");
}

// Showing amounts: the ingredient lines of the file's first recipes, 1,000 of them, as the View
// tab, the printed cards and the mail show them (ShownIngredients), at the scale of 1 and doubled,
// 200 times each; the median time of showing 1,000 lines, with the fastest and the slowest.
int ShowLines(Format format, const char* file)
{
    constexpr long kLines = 1000;
    constexpr int kRounds = 200;
    std::vector<CRecipe> recipes;
    long lines = 0;
    if (ReadRecipes(format, wxString::FromUTF8(file),
                    [&](CRecipe& recipe)
                    {
                        if (lines >= kLines)
                            return;
                        lines += recipe.Ingredients.GetCount();
                        recipes.push_back(recipe);
                    }) < 0 ||
        lines == 0)
    {
        return NothingMeasured("no ingredient lines were read from the file");
    }
    std::printf("file: %s, %ld lines of %zu recipes shown %d times at each scale\n", file, lines,
                recipes.size(), kRounds);
    size_t shownLength = 0;
    for (const double scale : {1.0, 2.0})
    {
        std::vector<double> times;
        for (int round = 0; round < kRounds; ++round)
        {
            const auto start = Clock::now();
            for (const CRecipe& recipe : recipes)
                for (const panlark::CShownIngredient& line :
                     panlark::ShownIngredients(recipe.Ingredients, scale, panlark::CLineDisplay{}))
                    shownLength += line.quantity.length() + line.measure.length();
            times.push_back(Seconds(start) * 1000.0 * kLines / lines);
        }
        std::printf("showing 1,000 lines at the scale %g: median %s (%s to %s)\n", scale,
                    bench::MillisecondsText(bench::Median(times)).c_str(),
                    bench::MillisecondsText(*std::min_element(times.begin(), times.end())).c_str(),
                    bench::MillisecondsText(*std::max_element(times.begin(), times.end())).c_str());
    }
    return shownLength > 0 ? 0 : NothingMeasured("no amount was shown");
}

// What a run of the benchmark times.
enum class Mode
{
    All,
    // One import alone, for a profiler.
    ImportOnly,
    // The import, then the index built beside the window's stand-in, run after run: each run's
    // longest write and longest wait for the builder's lock, with the machine's load.
    WindowOnly,
};

// The longest of the window's writes, or that it made none.
std::string LongestWriteText(double milliseconds, long writes)
{
    return writes > 0 ? bench::MillisecondsText(milliseconds) : std::string("none (no write made)");
}

// The longest wait for the builder's lock, or that the window never waited for it.
std::string WaitText(double milliseconds)
{
    return milliseconds > 0 ? bench::MillisecondsText(milliseconds) : std::string("none");
}

// Reading alone, the import, and the raw baseline (the same rows stored with plain prepared
// statements in one transaction), each `runs` times into a new box; medians, and the ratios the
// import's goals are set in.

int Import(Format format, const char* file, int runs, Mode mode, long turnsPerWrite)
{
    const bool importOnly = mode != Mode::All;
    const wxString path = wxString::FromUTF8(file);
    if (runs == 0)
    {
        const auto start = Clock::now();
        const long alone = ReadRecipes(format, path, [](CRecipe&) {});
        if (alone <= 0)
            return NothingMeasured(alone < 0 ? "the file cannot be opened" : "the file holds no recipe");
        std::printf("read %ld recipes in %s\n", alone, bench::TimeText(Seconds(start)).c_str());
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("peak memory of the reading: %.1f MiB\n", usage.ru_maxrss / 1024.0);
        return 0;
    }
    std::vector<double> readRates, importRates, readyRates, rawRates, rawReadyRates, buildRatios;
    double lastSearchReady = 0.0;
    long read = 0;
    int imported = 0;
    double longestRead = 0.0, longestWrite = 0.0, longestStep = 0.0, lastImport = 0.0, lastBuild = 0.0;
    double idleRead = 0.0, idleWrite = 0.0, longestWait = 0.0;
    // The window stands in with a read every turn and a write every turnsPerWrite turns.
    long windowTurns = 0;
    // The writes the window made beside the builder, and with no index to build.
    long windowWrites = 0, idleWrites = 0;
    int windowRuns = 0;

    for (int run = 0; run < (importOnly ? 0 : runs); ++run)
    {
        const auto start = Clock::now();
        read = ReadRecipes(format, path, [](CRecipe&) {});
        if (read <= 0)
            return NothingMeasured(read < 0 ? "the file cannot be opened" : "the file holds no recipe");
        readRates.push_back(read / Seconds(start));
    }

    // One import alone first, for the peak memory of an import.
    // With windowIdle the window does nothing while the index is built, as when the program
    // built it in the window's idle time: only how soon it is ready is kept.
    std::vector<double> idleReadyRates;
    const auto importOnce = [&](bool windowIdle)
    {
        CTimedBox box;
        const wxString boxFile = NewBox(box);
        if (boxFile.empty())
            return false;
        const CRemovedAtEnd removed{box, boxFile};
        const auto start = Clock::now();
        const panlark::CImportSummary summary = ImportFile(format, box, path);
        const double importSeconds = Seconds(start);
        importRates.push_back(summary.imported / importSeconds);
        imported = summary.imported;
        // The figures below are of an import and of a build beside the window: both must happen.
        if (imported <= 0 || !panlark::AnyRecipePending(box))
        {
            NothingMeasured(imported <= 0 ? "no recipe was imported"
                                          : "the import left no recipe pending for the word index: no build");
            return false;
        }
        if (windowIdle)
        {
            const auto building = Clock::now();
            box.BuildIndexInBackground();
            box.Indexer().WaitUntilBuilt(std::chrono::hours(1));
            if (!IndexBuilt(box))
                return false;
            idleReadyRates.push_back(summary.imported / (importSeconds + Seconds(building)));
            return true;
        }
        // The index is built beside the window, which meanwhile reads the box every few
        // milliseconds and stores a recipe's title now and then, as a cook would: each read and
        // write timed, the longest kept.
        const auto building = Clock::now();
        box.BuildIndexInBackground();
        std::mt19937 random(7);
        const auto windowTurn = [&](double& longestRead, double& longestWrite, double& longestWait, long turn)
        {
            const int id = std::uniform_int_distribution<int>(1, std::max(imported, 1))(random);
            auto begun = Clock::now();
            CRecipe recipe;
            box.StartWait();
            box.LoadRecipe(id, recipe);
            longestRead = std::max(longestRead, Seconds(begun) * 1000.0);
            longestWait = std::max(longestWait, box.WaitedMs());
            if (turn % turnsPerWrite == 0)
            {
                begun = Clock::now();
                box.StartWait();
                box.Execute("UPDATE Recipes SET Title = Title WHERE RecipeID = ?", {id});
                longestWrite = std::max(longestWrite, Seconds(begun) * 1000.0);
                longestWait = std::max(longestWait, box.WaitedMs());
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        };
        long turns = 0;
        // Searches use the index alone once nothing is pending; the builder then only puts the
        // index's own merging back.
        double searchReadySeconds = -1.0;
        double runRead = 0.0, runWrite = 0.0, runWait = 0.0;
        while (box.Indexer().GetProgress().building)
        {
            windowTurn(runRead, runWrite, runWait, ++turns);
            if (searchReadySeconds < 0 && !panlark::AnyRecipePending(box))
                searchReadySeconds = Seconds(building);
        }
        windowTurns += turns;
        windowWrites += turns / turnsPerWrite;
        box.Indexer().WaitUntilBuilt(std::chrono::hours(1));
        const double buildSeconds = Seconds(building);
        if (!IndexBuilt(box))
            return false;
        if (turns == 0)
        {
            NothingMeasured(
                "the index was built before the window's first read: no reads beside the builder");
            return false;
        }
        longestRead = std::max(longestRead, runRead);
        longestWrite = std::max(longestWrite, runWrite);
        longestWait = std::max(longestWait, runWait);
        // Each run's figures with the machine's load, which the longest waits depend on.
        double load[3] = {};
        getloadavg(load, 3);
        std::printf("window beside the builder, run %d: longest write %s, longest wait for the builder's "
                    "lock %s, longest read %s, %ld reads; import %s, build %s; load %.1f\n",
                    ++windowRuns, LongestWriteText(runWrite, turns / turnsPerWrite).c_str(),
                    WaitText(runWait).c_str(), bench::MillisecondsText(runRead).c_str(), turns,
                    bench::TimeText(importSeconds).c_str(), bench::TimeText(buildSeconds).c_str(), load[0]);
        PrintBuildersWork(box.Indexer());
        std::fflush(stdout);
        if (searchReadySeconds < 0)
            searchReadySeconds = buildSeconds;
        lastSearchReady = searchReadySeconds;
        readyRates.push_back(summary.imported / (importSeconds + buildSeconds));
        buildRatios.push_back(buildSeconds / importSeconds);
        longestStep = std::max(longestStep, box.Indexer().LongestStep().count() / 1000.0);
        lastImport = importSeconds;
        lastBuild = buildSeconds;
        // The same turns on the same box with no index to build, for comparison.
        idleWrites += std::min(turns, 200L) / turnsPerWrite;
        for (long turn = 1; turn <= std::min(turns, 200L); ++turn)
        {
            double noBuilderWait = 0.0; // nothing to wait for
            windowTurn(idleRead, idleWrite, noBuilderWait, turn);
        }
        return true;
    };
    if (!importOnce(false))
        return 1;
    if (mode == Mode::WindowOnly)
    {
        for (int run = 1; run < runs; ++run)
            if (!importOnce(false))
                return 1;
        std::printf("%d runs of %d recipes: longest write %s, longest wait for the builder's lock %s "
                    "(goal: at most 20 ms), longest read %s\n",
                    runs, imported, LongestWriteText(longestWrite, windowWrites).c_str(),
                    WaitText(longestWait).c_str(), bench::MillisecondsText(longestRead).c_str());
        return 0;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double peakMiB = usage.ru_maxrss / 1024.0;

    // Then the baseline and the import by turns, so that a change in the machine's load meets both.
    long stored = 0;
    if (!importOnly)
    {
        std::vector<bench::RawRecipe> rows;
        long lineId = 0;
        ReadRecipes(format, path,
                    [&](CRecipe& recipe)
                    { rows.push_back(bench::RawRowsOf(recipe, static_cast<int>(rows.size()) + 1, lineId)); });
        // The raw store, its rows left pending or indexed in one pass before its commit.
        const auto storeRaw = [&](bool indexNow)
        {
            CRecipeDB box;
            const wxString boxFile = NewBox(box);
            if (boxFile.empty())
                return -1.0;
            const CRemovedAtEnd removed{box, boxFile};
            const auto start = Clock::now();
            stored = 0;
            {
                CDbTransaction transaction(box);
                bench::CRawStore raw(box);
                for (const bench::RawRecipe& recipe : rows)
                    stored += raw.Store(recipe) ? 1 : 0;
                if (!raw.Finish(indexNow) || !transaction.Commit())
                    stored = 0;
            }
            return stored / Seconds(start);
        };
        for (int run = 0; run < runs; ++run)
        {
            rawRates.push_back(storeRaw(false));
            rawReadyRates.push_back(storeRaw(true));
            if (stored <= 0)
                return NothingMeasured("the raw store stored nothing");
            if (!importOnce(true) || (run + 1 < runs && !importOnce(false)))
                return 1;
        }
    }

    const double readRate = bench::Median(readRates), importRate = bench::Median(importRates),
                 rawRate = bench::Median(rawRates), readyRate = bench::Median(readyRates),
                 rawReadyRate = bench::Median(rawReadyRates);
    // One import alone measures no reading and no raw store: only what it measured is printed.
    if (importOnly)
        std::printf("file: %s, one import\n", file);
    else
        std::printf("file: %s, median of %d runs\n", file, runs);
    bench::PrintLoad();
    if (!importOnly)
        std::printf("reading and parsing alone: %ld recipes, %.0f recipes/s (goal: at least 100000)\n", read,
                    readRate);
    std::printf("import, index pending:     %d recipes, %.0f recipes/s (%s)\n", imported, importRate,
                bench::TimeText(imported / importRate).c_str());
    if (!importOnly)
    {
        std::printf("raw store, index pending:  %ld recipes, %.0f recipes/s\n", stored, rawRate);
        std::printf("import / raw, index pending: %.2f (goal: at least 0.75)\n", importRate / rawRate);
    }
    std::printf("import, index ready:       %d recipes, %.0f recipes/s (the import, then the index built "
                "beside the window)\n",
                imported, readyRate);
    if (!idleReadyRates.empty())
        std::printf("import, index ready:       %d recipes, %.0f recipes/s with the window idle meanwhile\n",
                    imported, bench::Median(idleReadyRates));
    if (!importOnly)
    {
        std::printf("raw store, index ready:    %ld recipes, %.0f recipes/s (indexed in one pass before its "
                    "commit)\n",
                    stored, rawReadyRate);
        std::printf("import / raw, index ready: %.2f\n", readyRate / rawReadyRate);
    }
    std::printf("index built after the import / the import's time: median %.2f (goal: at most 1; last run "
                "%s after %s, nothing pending after %s)\n",
                bench::Median(buildRatios), bench::TimeText(lastBuild).c_str(),
                bench::TimeText(lastImport).c_str(), bench::TimeText(lastSearchReady).c_str());
    std::printf(
        "window's thread while the index was built: longest read %s, longest write %s (%ld reads, a "
        "write every %ld; goal: at most 50 ms); with no index to build: %s, %s; the builder's longest "
        "step %s\n",
        bench::MillisecondsText(longestRead).c_str(), LongestWriteText(longestWrite, windowWrites).c_str(),
        windowTurns, turnsPerWrite, bench::MillisecondsText(idleRead).c_str(),
        LongestWriteText(idleWrite, idleWrites).c_str(), bench::MillisecondsText(longestStep).c_str());
    std::printf("of which waiting for the builder's lock: longest %s (goal: at most 20 ms); the rest is "
                "the window's own reading and writing, with its wait for the disk\n",
                WaitText(longestWait).c_str());
    std::printf("peak memory of an import: %.1f MiB\n", peakMiB);
    return imported > 0 ? 0 : 1;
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
        else if (std::string(argv[2]) == "pkx")
            format = Format::Exchange;
        else if (std::string(argv[2]) != "mmf")
            argc = 0;
        argv += 2;
        argc -= 2;
    }
    if (argc == 4 && std::string(argv[1]) == "--generate-large" && format == Format::Exchange)
        return GenerateExchange(std::atol(argv[2]), argv[3], true);
    if (argc == 4 && std::string(argv[1]) == "--generate")
        return format == Format::Exchange        ? GenerateExchange(std::atol(argv[2]), argv[3], false)
               : format == Format::MasterCookXml ? GenerateMasterCookXml(std::atol(argv[2]), argv[3])
               : format == Format::MasterCook    ? GenerateMasterCook(std::atol(argv[2]), argv[3])
                                                 : Generate(std::atol(argv[2]), argv[3]);
    if (argc == 4 && std::string(argv[1]) == "--generate-columns" && format == Format::MealMaster)
        return GenerateColumns(std::atol(argv[2]), argv[3]);
    if (argc == 4 && std::string(argv[1]) == "--generate-small" && format == Format::MealMaster)
        return GenerateSmall(std::atol(argv[2]), argv[3]);
    if (argc == 4 && std::string(argv[1]) == "--generate-varied" && format == Format::MealMaster)
        return Generate(std::atol(argv[2]), argv[3], true);
    if (argc == 3 && std::string(argv[1]) == "--show")
        return ShowLines(format, argv[2]);
    int runs = 5;
    Mode mode = Mode::All;
    // A turn of the window is about 5 ms: 20 is a write every 0.1 s, 400 one every 2 s, as a cook
    // writes at the most.
    long turnsPerWrite = 20;
    if (argc >= 4 && std::string(argv[1]) == "--writes-every")
    {
        turnsPerWrite = std::max(1L, std::atol(argv[2]));
        argv += 2;
        argc -= 2;
    }
    // The import alone, for a profiler.
    if (argc == 3 && std::string(argv[1]) == "--import-only")
    {
        mode = Mode::ImportOnly;
        runs = 1;
        ++argv;
        --argc;
    }
    else if (argc == 4 && std::string(argv[1]) == "--window")
    {
        mode = Mode::WindowOnly;
        runs = std::max(1, std::atoi(argv[2]));
        argv += 2;
        argc -= 2;
    }
    else if (argc == 3 && std::string(argv[1]) == "--search")
        return SearchAfterImport(format, argv[2]);
    // Reading alone, once, for a profiler.
    else if (argc == 3 && std::string(argv[1]) == "--read-only")
    {
        runs = 0;
        ++argv;
        --argc;
    }
    if (argc == 4 && std::string(argv[1]) == "--runs")
    {
        runs = std::max(1, std::atoi(argv[2]));
        argv += 2;
        argc -= 2;
    }
    if (argc == 2)
        return Import(format, argv[1], runs, mode, turnsPerWrite);
    std::fprintf(
        stderr,
        "usage: bench_import [--format mmf|mxp|mx2|pkx] FILE\n"
        "       bench_import [--format mmf|mxp|mx2|pkx] --generate COUNT FILE\n"
        "       bench_import --format pkx --generate-large COUNT FILE\n"
        "       bench_import --generate-columns COUNT FILE\n"
        "       bench_import --generate-small COUNT FILE\n"
        "       bench_import --generate-varied COUNT FILE (amounts of every kind, metric units among them)\n"
        "       bench_import [--format mmf|mxp|mx2|pkx] --show FILE (showing 1,000 of the file's lines)\n"
        "       bench_import [--format mmf|mxp|mx2|pkx] --runs N FILE\n"
        "       bench_import --import-only FILE (one import, for a profiler)\n"
        "       bench_import [--writes-every TURNS] --window N FILE (N imports, each indexed beside the\n"
        "       window, which writes every 20 turns of about 5 ms unless told)\n"
        "       bench_import [--format mmf|mxp|mx2|pkx] --search FILE (a search right after the "
        "import)\n"
        "       bench_import --read-only FILE (reading alone, once, for a profiler)\n");
    return 2;
}
