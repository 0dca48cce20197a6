// bench_box [N]: builds a recipe box of N generated recipes (100,000 unless given; ten ingredient
// lines and two categories each) through CRecipe::SaveNew in one transaction, then times counting
// them, the result list by title and by recency (the box's list query, the result-list model's
// fill and the model read to its end), loading 1,000 random recipes with their lines and categories, and
// composing the print preview's page of 500 selected recipes (themed, and as small cards), which every tick
// of a choice composes again. It also times a word search that the word index answers (a word in one recipe
// of 10,000) beside the same search as a plain LIKE scan, and gives the box file's size with and without the
// index. The box is made in a temporary folder and removed afterwards. Beside each figure stands its raw
// baseline, the same rows stored or read with plain prepared statements, and the ratio between them.
// bench_box --first-screen N FILE: the result list's first screen from a cold open on a box of N
// recipes (made as FILE when it is not there, kept for later runs, its word index built), opened as
// the program opens a box.
// bench_box --list N FILE: the list figures alone, on the same kept box.
// A support database with a shopping list of 10,000 lines times reloading the list into the
// shopping grid's rows, item by item and combined, as every edit of the list does. Last it times
// linking a recipe of 40 ingredient lines to the foods of the shipped support database (the
// build's skeleton). Last, copying 1,000 recipes into another box (CRecipeTransfer::CopyRecipeToBox),
// or N of them when N is smaller.
// bench_box --copy N: that figure alone, for N recipes.

#include "core/app/AppContext.h"
#include "core/boxes/RecipeBoxCommands.h"
#include "core/boxes/RecipeTransfer.h"
#include "core/controls/ShortcutBarModel.h"
#include "core/db/CaseFolding.h"
#include "core/db/DbTransaction.h"
#include "core/edit/NutrientLinker.h"
#include "core/exchange/PrintDocument.h"
#include "core/plan/ShoppingGridModel.h"
#include "core/prompt/UserPrompt.h"
#include "core/recipe/Recipe.h"
#include "core/recipebox/BoxSchema.h"
#include "core/recipebox/RecipeDB.h"
#include "core/recipebox/SearchIndex.h"
#include "core/recipebox/SearchIndexer.h"
#include "core/support/SupportDB.h"
#include "core/support/SupportSchema.h"
#include "core/view/RecipeSearch.h"
#include "core/view/ResultListModel.h"

#include "BoxTakenWhole.h"
#include "Figures.h"
#include "RawStore.h"

#include <sqlite3.h>

#include <wx/datetime.h>
#include <wx/filefn.h>
#include <wx/init.h>

#include "TestPaths.h"
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <malloc.h>
#include <map>
#include <random>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

constexpr std::array kWords = {
    "apple",   "basil",  "butter", "carrot", "cheese", "chicken",  "chili",  "cinnamon", "garlic", "ginger",
    "honey",   "lemon",  "lentil", "maple",  "mint",   "mushroom", "noodle", "olive",    "onion",  "orange",
    "paprika", "pepper", "potato", "rice",   "salmon", "spinach",  "squash", "tomato",   "walnut", "yogurt"};
constexpr std::array kDishes = {"Soup", "Stew", "Salad", "Pie", "Bake", "Curry", "Roast", "Tart", "Bread"};
constexpr std::array kMeasures = {"c", "tb", "ts", "oz", "lb", "g", "ml", "pinch", ""};
constexpr std::array kPrepNotes = {"", "", "chopped", "diced", "minced", "sliced", "softened", "to taste"};
constexpr std::array kQuantities = {0.0, 0.25, 0.5, 0.75, 1.0, 1.5, 2.0, 3.0, 0.333333333};
constexpr std::array kCategories = {"Dessert",   "Easy",    "Quick", "Vegetarian", "Dinner",     "Lunch",
                                    "Breakfast", "Holiday", "Spicy", "@Favorite",  "@Try Soon!", "Baking"};

template <typename Array>
const char* Pick(std::mt19937& random, const Array& values)
{
    return values[std::uniform_int_distribution<size_t>(0, values.size() - 1)(random)];
}

// A recipe that no other generated one duplicates: its number is in the title.
void MakeRecipe(std::mt19937& random, int number, CRecipe& recipe)
{
    recipe.Reset();
    recipe.Title = wxString::Format("%s and %s %s %d", Pick(random, kWords), Pick(random, kWords),
                                    Pick(random, kDishes), number);
    wxString instructions;
    for (int sentence = 0; sentence < 8; ++sentence)
        instructions += wxString::Format("Mix the %s with the %s and cook it gently. ", Pick(random, kWords),
                                         Pick(random, kWords));
    recipe.Instructions = instructions;
    recipe.Cuisine = Pick(random, kWords);
    recipe.PrimaryIngredient = Pick(random, kWords);
    recipe.Source = "Generated";
    recipe.TasteRating = std::uniform_int_distribution<int>(0, 50)(random) / 10.0;
    recipe.UniqueID = std::uniform_int_distribution<int>(0, 9)(random) == 0 ? number : 0;
    recipe.ScaleMultiple = 1.0;
    recipe.LastViewed = wxDateTime(1, wxDateTime::Jan, 2020) +
                        wxDateSpan::Days(std::uniform_int_distribution<int>(0, 1500)(random));
    for (int line = 0; line < 10; ++line)
    {
        recipe.Ingredients.AddLine(false, wxString(), Pick(random, kMeasures), Pick(random, kWords),
                                   Pick(random, kPrepNotes), kQuantities[line % kQuantities.size()], 0, 0.0,
                                   -1, false);
    }
    while (recipe.Categories.GetCount() < 2)
        recipe.Categories.Add(Pick(random, kCategories));
    // The word the search looks for, in one recipe of 10,000 (the first of each 10,000, so that a
    // small box holds it too).
    if (number % 10000 == 1)
        recipe.Ingredients.AddLine(false, wxString(), "pinch", "Saffron threads", wxString(), 1.0, 0, 0.0, -1,
                                   false);
}

// Whether the work a figure is of happened; says on stderr what did not, the run then ending
// non-zero.
bool Happened(bool happened, const char* what)
{
    if (!happened)
        std::fprintf(stderr, "bench_box: %s: nothing measured\n", what);
    return happened;
}

double FileMegabytes(const std::filesystem::path& file)
{
    std::error_code ignored;
    return static_cast<double>(std::filesystem::file_size(file, ignored)) / (1024.0 * 1024.0);
}

// The processor time this process has used, which other programs on a shared machine disturb
// less than the time on the clock.
double ProcessMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct Timing
{
    double first = 0.0;  // the first run, on memory the process never had before
    double best = 0.0;   // of the runs after it, on the clock
    double median = 0.0; // of the runs after it, on the clock
    double cpuBest = 0.0;
};

// Runs the work once and then several times more: the first time, and the best and the median of
// the others, for a machine shared with others.
template <typename Work>
Timing Repeat(int times, Work work)
{
    std::vector<double> runs, cpu;
    for (int i = 0; i <= times; ++i)
    {
        const double cpuStart = ProcessMilliseconds();
        const Clock::time_point start = Clock::now();
        work();
        runs.push_back(MillisecondsSince(start));
        cpu.push_back(ProcessMilliseconds() - cpuStart);
    }
    const double first = runs.front();
    runs.erase(runs.begin());
    cpu.erase(cpu.begin());
    std::sort(runs.begin(), runs.end());
    return {first, runs.front(), runs[runs.size() / 2], *std::min_element(cpu.begin(), cpu.end())};
}

// The timing as a figure, each time in the unit that shows it, `per` the work it is divided by
// (1000 recipes loaded: a recipe's share).
std::string TimingText(const Timing& time, double per = 1.0)
{
    return "first " + bench::MillisecondsText(time.first / per) + ", then best " +
           bench::MillisecondsText(time.best / per) + ", median " +
           bench::MillisecondsText(time.median / per) +
           " (processor: " + bench::MillisecondsText(time.cpuBest / per) + ")";
}

// The result list by title and by recency: the box's list query, the result-list model's fill
// (count and first rows) and the model read to its end as the list reads it, a batch per turn of
// the event loop, beside the raw baseline: the same query stepped with one prepared statement.
// False, said on stderr, when a list came out empty: its figures are of nothing.
bool ListFigures(CRecipeDB& box, int count)
{
    // A box of no recipes lists nothing: no figure of it is printed.
    if (box.CountRecipes() <= 0)
    {
        std::fprintf(stderr, "bench_box: the box holds no recipe to list: nothing measured\n");
        return false;
    }
    std::map<std::string, double> listMedians;
    bool allListed = true;
    // A list of every recipe, filled by `fill` (which gives the number of rows it made).
    const auto listTime = [&](const char* caption, const auto& fill)
    {
        // The results page's own queries of the whole list.
        const std::pair<const char*, wxString> orders[] = {
            {"by title", panlark::kRecipeListSelect + panlark::kRecipeListByTitle},
            {"by recency", panlark::kRecipeListSelect + panlark::kRecipeListByRecency}};
        for (const auto& [order, sql] : orders)
        {
            size_t listed = 0;
            const Timing time = Repeat(5, [&] { listed = fill(sql); });
            listMedians[std::string(caption) + " " + order] = time.median;
            allListed = allListed && listed > 0;
            std::printf("%s %s: %zu rows, %s (N = %d)\n", caption, order, listed, TimingText(time).c_str(),
                        count);
        }
    };
    listTime("result list",
             [&](const wxString& sql)
             {
                 panlark::CFillRows rows;
                 box.FillRecipeList(sql, {}, 0, rows);
                 return rows.size();
             });
    // The result list's own fill: the count and the first rows, with their cards and stars; the
    // others are read as the list shows them.
    listTime("result-list model",
             [&](const wxString& sql)
             {
                 panlark::CResultListModel model;
                 model.Fill(box, {sql, {}}, CUserPrompt::Get());
                 return static_cast<size_t>(model.RowCount());
             });
    // The raw baseline of a list: the same query stepped with a prepared statement, each row's
    // id, title, colour, mark and rating kept; by turns with the same list read to its end by the
    // model, as the list does while the user looks at its first screen, so that both meet the
    // same load.
    struct RawRow
    {
        int id;
        std::string title;
        int color, marked;
        double rating;
    };
    const std::pair<const char*, wxString> orders[] = {
        {"by title", panlark::kRecipeListSelect + panlark::kRecipeListByTitle},
        {"by recency", panlark::kRecipeListSelect + panlark::kRecipeListByRecency}};
    for (const auto& [order, sql] : orders)
    {
        sqlite3_stmt* statement = bench::Prepare(box.Handle(), sql);
        size_t listed = 0, read = 0;
        double longestBatch = 0.0;
        std::vector<double> raws, models;
        for (int run = 0; run <= 5; ++run)
        {
            Clock::time_point start = Clock::now();
            {
                std::vector<RawRow> rows;
                while (sqlite3_step(statement) == SQLITE_ROW)
                {
                    const auto* title = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
                    rows.push_back({sqlite3_column_int(statement, 0), title ? title : "",
                                    sqlite3_column_int(statement, 2), sqlite3_column_int(statement, 3),
                                    sqlite3_column_double(statement, 4)});
                }
                sqlite3_reset(statement);
                listed = rows.size();
            }
            const double raw = MillisecondsSince(start);
            start = Clock::now();
            {
                panlark::CResultListModel model;
                model.Fill(box, {sql, {}}, CUserPrompt::Get());
                for (bool more = true; more;)
                {
                    const Clock::time_point batch = Clock::now();
                    more = model.ReadAhead(panlark::ReadAheadTurn());
                    longestBatch = std::max(longestBatch, MillisecondsSince(batch));
                }
                read = static_cast<size_t>(model.RowCount());
            }
            // The first run of each, on memory the process never had before, is left out.
            if (run > 0)
            {
                raws.push_back(raw);
                models.push_back(MillisecondsSince(start));
            }
        }
        sqlite3_finalize(statement);
        const double rawMedian = bench::Median(raws), modelMedian = bench::Median(models);
        std::printf("result-list model read to its end %s: %zu rows, median %s, longest batch (one turn "
                    "of the event loop) %s (goal: at most 20 ms) (N = %d)\n",
                    order, read, bench::MillisecondsText(modelMedian).c_str(),
                    bench::MillisecondsText(longestBatch).c_str(), count);
        std::printf("raw list %s: %zu rows, median %s (N = %d)\n", order, listed,
                    bench::MillisecondsText(rawMedian).c_str(), count);
        allListed = allListed && listed > 0 && read > 0;
        // Each ratio sets a whole list against the whole raw read: the list's query filled whole,
        // and the model read to its end. The model's fill alone reads only the first screen's rows,
        // which nothing raw stands beside.
        if (listed > 0 && read > 0 && rawMedian > 0)
            std::printf(
                "%s: result list / raw: %.2f, result-list model read to its end / raw: %.2f (goal: at "
                "most 1.2)\n",
                order, listMedians[std::string("result list ") + order] / rawMedian, modelMedian / rawMedian);
    }
    if (!allListed)
        std::fprintf(stderr, "bench_box: a list of the box came out empty: nothing measured\n");
    return allListed;
}

// Opens a box as the program opens the box the window works on: its pending recipes indexed beside
// it once it is known whole. A box checked earlier in the run is taken as whole at once, as the
// program takes the box its record says was last found whole; any other is checked first, and taken
// as whole once its check has found it so, as the window does. False, said on stderr, when the box
// does not open or is not found whole.
bool OpenAsTheProgramDoes(CRecipeDB& box, const wxString& path, bool checkedBefore)
{
    panlark::BoxOpenProblem problem = panlark::BoxOpenProblem::None;
    if (!panlark::OpenRecipeBoxFile(box, path, &problem))
    {
        std::fprintf(stderr, "bench_box: the box %s does not open. %s\n", path.utf8_str().data(),
                     panlark::BoxOpenProblemText(path, problem).utf8_str().data());
        return false;
    }
    box.BuildIndexInBackground();
    if (!checkedBefore)
        return bench::CheckAndTakeAsWhole(box, "bench_box");
    box.TakeAsWhole();
    if (!box.IsKnownWhole())
        std::fprintf(stderr, "bench_box: the box %s was found damaged: nothing measured\n",
                     path.utf8_str().data());
    return box.IsKnownWhole();
}

// A box of `count` generated recipes kept as `path` for later runs, made when it is not there:
// rows stored raw and left pending, then opened by the program, which checks it and builds the word
// index. A kept box is checked too, and what an earlier run left pending is indexed. False, said on
// stderr, when there is no such box.
bool MakeKeptBox(int count, const wxString& path)
{
    const Clock::time_point start = Clock::now();
    const bool made = !wxFileExists(path);
    if (made && count < 1)
    {
        std::fprintf(stderr, "bench_box: a box of no recipes has nothing to list: nothing measured\n");
        return false;
    }
    if (made)
    {
        wxString error;
        CRecipeDB box;
        box.SetDatabasePath(path);
        if (!panlark::CreateRecipeBoxFile(path, &error) || !box.Open(box.GetConnectionString()))
        {
            std::fprintf(stderr, "bench_box: cannot make the box %s: %s\n", path.utf8_str().data(),
                         (error + box.GetLastErrorText()).utf8_str().data());
            return false;
        }
        std::mt19937 random(15);
        CRecipe recipe;
        long lineId = 0;
        bool stored = true;
        CDbTransaction transaction(box);
        {
            bench::CRawStore raw(box);
            for (int i = 1; stored && i <= count; ++i)
            {
                MakeRecipe(random, i, recipe);
                stored = raw.Store(bench::RawRowsOf(recipe, i, lineId));
            }
            stored = stored && raw.Finish(false);
        }
        if (!stored || !transaction.Commit())
        {
            std::fprintf(stderr, "bench_box: cannot store the recipes in %s: %s\n", path.utf8_str().data(),
                         box.GetLastErrorText().utf8_str().data());
            return false;
        }
    }
    const Clock::time_point opened = Clock::now();
    CRecipeDB box;
    if (!OpenAsTheProgramDoes(box, path, false))
        return false;
    box.Indexer().WaitUntilBuilt(std::chrono::hours(2));
    const long long pending = panlark::PendingRecipes(box);
    if (pending != 0)
    {
        std::fprintf(stderr, "bench_box: the word index of %s was not built, %lld recipes still pending\n",
                     path.utf8_str().data(), pending);
        return false;
    }
    if (made)
        std::printf("made %s with %d recipes in %s, its word index built beside the window in %s\n",
                    path.utf8_str().data(), count, bench::MillisecondsText(MillisecondsSince(start)).c_str(),
                    bench::MillisecondsText(MillisecondsSince(opened)).c_str());
    return true;
}

// The result list's first screen on a large box, from a cold open: the box opened afresh, the
// count and the rows a screen shows (kScreenRows).
int FirstScreen(int count, const wxString& path)
{
    constexpr int kScreenRows = 40;
    if (!MakeKeptBox(count, path))
        return 1;
    const wxString sql = panlark::kRecipeListSelect + panlark::kRecipeListByTitle;
    std::vector<double> ours, raws;
    int rows = 0, total = 0;
    for (int run = 0; run < 5; ++run)
    {
        {
            const Clock::time_point start = Clock::now();
            CRecipeDB box;
            if (!OpenAsTheProgramDoes(box, path, true))
                return 1;
            panlark::CResultListModel model;
            model.Fill(box, {sql, {}}, CUserPrompt::Get());
            wxString shown;
            for (int row = 0; row < std::min(kScreenRows, model.RowCount()); ++row)
                shown += model.GetTitle(row);
            rows = model.RowCount();
            ours.push_back(MillisecondsSince(start));
        }
        {
            const Clock::time_point start = Clock::now();
            sqlite3* db = nullptr;
            sqlite3_open_v2(path.utf8_str().data(), &db, SQLITE_OPEN_READONLY, nullptr);
            panlark::RegisterCaseFolding(db);
            sqlite3_stmt* countQuery = bench::Prepare(db, "SELECT count(*) FROM Recipes");
            sqlite3_step(countQuery);
            total = sqlite3_column_int(countQuery, 0);
            sqlite3_finalize(countQuery);
            sqlite3_stmt* screen = bench::Prepare(db, sql + " LIMIT " + wxString::Format("%d", kScreenRows));
            std::vector<std::string> titles;
            while (sqlite3_step(screen) == SQLITE_ROW)
                titles.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(screen, 1)));
            sqlite3_finalize(screen);
            sqlite3_close_v2(db);
            raws.push_back(MillisecondsSince(start));
        }
    }
    if (rows <= 0 || total <= 0)
    {
        std::fprintf(stderr, "bench_box: the box %s lists no recipe: nothing measured\n",
                     path.utf8_str().data());
        return 1;
    }
    bench::PrintLoad();
    std::printf("first screen of the result list by title, cold open: %d rows listed, median %s (goal: "
                "under 50 ms); raw (count %d and %d rows): median %s\n",
                rows, bench::MillisecondsText(bench::Median(ours)).c_str(), total, kScreenRows,
                bench::MillisecondsText(bench::Median(raws)).c_str());
    return 0;
}

// Copying `count` generated recipes (two of each one's lines linked to foods) from one box into
// another, one by one as the result list's Copy to does, each run into an empty box made for it:
// the first run, and the median of the 5 after it.
bool CopyFigures(int count, const std::filesystem::path& folder)
{
    const wxString sourcePath = wxString::FromUTF8((folder / "copy-source.crb").string());
    CAppContext app;
    CRecipeDB& source = app.RecipeBox();
    source.SetDatabasePath(sourcePath);
    if (!panlark::CreateRecipeBoxFile(sourcePath) || !source.Open(source.GetConnectionString()))
        return false;
    {
        std::mt19937 random(15);
        CDbTransaction transaction(source);
        CRecipe recipe;
        for (int i = 1; i <= count; ++i)
        {
            MakeRecipe(random, i, recipe);
            if (recipe.SaveNew(source) != 0)
                return false;
        }
        if (source.Execute(
                "INSERT INTO IngredientLinesNutrients (IngredientLinesNutrientsID, IngredientLinesID, "
                "NutrientID, BaseRecipeGramWeight) SELECT IngredientLinesID, IngredientLinesID, 1001, "
                "100 FROM IngredientLines WHERE LineOrder IN (1, 2)") != 1 ||
            !transaction.Commit())
            return false;
    }
    CRecipeTransfer transfer(app);
    int copied = 0, run = 0;
    const Timing time = Repeat(
        5,
        [&]
        {
            const wxString targetPath =
                wxString::FromUTF8((folder / ("copy-target-" + std::to_string(run++) + ".crb")).string());
            CRecipeDB target;
            target.SetDatabasePath(targetPath);
            copied = 0;
            if (!panlark::CreateRecipeBoxFile(targetPath) || !target.Open(target.GetConnectionString()))
                return;
            for (int id = 1; id <= count; ++id)
            {
                int targetId = 0;
                copied += transfer.CopyRecipeToBox({id, sourcePath, 0, false}, target, targetId, false) == 0
                              ? 1
                              : 0;
            }
        });
    source.Close();
    bench::PrintLoad();
    std::printf("copy to another box: %d of %d recipes (10 lines, 2 links each), %s\n", copied, count,
                TimingText(time).c_str());
    return copied == count;
}

// The list figures alone, on a kept box.
int ListOnly(int count, const wxString& path)
{
    CRecipeDB box;
    if (!MakeKeptBox(count, path) || !OpenAsTheProgramDoes(box, path, true))
        return 1;
    bench::PrintLoad();
    const bool listed = ListFigures(box, count);
    bench::PrintLoad();
    return listed ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    // Memory a run frees stays with the process for the next run, so that the repeated runs time
    // the work rather than the system handing out fresh pages (which costs some machines more than
    // the work); the first run of each figure, on fresh memory, is shown on its own.
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    wxInitializer initializer;
    if (argc == 4 && std::string(argv[1]) == "--first-screen")
        return FirstScreen(std::atoi(argv[2]), wxString::FromUTF8(argv[3]));
    if (argc == 4 && std::string(argv[1]) == "--list")
        return ListOnly(std::atoi(argv[2]), wxString::FromUTF8(argv[3]));
    if (argc == 3 && std::string(argv[1]) == "--copy" && std::atoi(argv[2]) > 0)
    {
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("panlark-bench-copy-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        const bool done = Happened(CopyFigures(std::atoi(argv[2]), folder), "not every recipe was copied");
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        return done ? 0 : 1;
    }
    const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    if (count <= 0)
    {
        std::fprintf(stderr, "usage: bench_box [number of recipes]\n");
        return 2;
    }

    std::string folderTemplate = (std::filesystem::temp_directory_path() / "panlark-bench-XXXXXX").string();
    if (!mkdtemp(folderTemplate.data()))
    {
        std::perror("bench_box: temporary folder");
        return 1;
    }
    const std::filesystem::path folder = folderTemplate;
    const wxString path = wxString::FromUTF8((folder / "bench.crb").string());
    wxString error;
    CRecipeDB box;
    box.SetDatabasePath(path);
    if (!panlark::CreateRecipeBoxFile(path, &error) || !box.Open(box.GetConnectionString()))
    {
        std::fprintf(stderr, "bench_box: cannot make the box: %s\n",
                     (error + box.GetLastErrorText()).utf8_str().data());
        return 1;
    }
    if (!bench::CheckAndTakeAsWhole(box, "bench_box"))
        return 1;
    // Every figure below is of work that happened; a run where some did not ends non-zero.
    bool measured = true;

    std::printf("bench_box: N = %d recipes, 10 ingredient lines and 2 categories each\n", count);
    std::mt19937 random(15);
    // The box is filled in five parts, each one transaction, the same recipes stored by the program
    // (CRecipe::SaveNew) and by the raw baseline into a box of its own, part by part, so that both
    // meet the same load; the median part of each.
    CRecipeDB rawBox;
    const wxString rawPath = wxString::FromUTF8((folder / "raw.crb").string());
    rawBox.SetDatabasePath(rawPath);
    if (!panlark::CreateRecipeBoxFile(rawPath, &error) || !rawBox.Open(rawBox.GetConnectionString()))
    {
        std::fprintf(stderr, "bench_box: cannot make the raw box\n");
        return 1;
    }
    {
        std::mt19937 ours(15), raws(15);
        std::vector<CRecipe> recipes(static_cast<size_t>(std::min(count, 1000)));
        std::vector<double> saveRates, rawRates;
        int saved = 0, stored = 0, number = 0, rawNumber = 0;
        long rawLineId = 0;
        bool committed = true;
        constexpr int kParts = 5;
        for (int part = 0; part < kParts; ++part)
        {
            const int partCount = count / kParts + (part < count % kParts ? 1 : 0);
            double making = 0.0;
            Clock::time_point start = Clock::now();
            {
                CDbTransaction transaction(box);
                // As an import does: the word index takes the recipes together before the commit.
                panlark::CBulkIndexing indexing(box);
                for (int i = 0; i < partCount; ++i)
                {
                    // Made ahead in batches, so that the figure is the saving alone.
                    if (i % recipes.size() == 0)
                    {
                        const Clock::time_point makeStart = Clock::now();
                        for (size_t k = 0; k < recipes.size(); ++k)
                            MakeRecipe(ours, number + static_cast<int>(k) + 1, recipes[k]);
                        making += MillisecondsSince(makeStart);
                    }
                    ++number;
                    saved += recipes[static_cast<size_t>(i) % recipes.size()].SaveNew(box) == 0 ? 1 : 0;
                }
                committed = indexing.Finish() && transaction.Commit() && committed;
            }
            saveRates.push_back(partCount / ((MillisecondsSince(start) - making) / 1000.0));

            making = 0.0;
            start = Clock::now();
            {
                CDbTransaction transaction(rawBox);
                bench::CRawStore raw(rawBox);
                std::vector<bench::RawRecipe> rows;
                for (int i = 0; i < partCount; ++i)
                {
                    if (i % recipes.size() == 0)
                    {
                        const Clock::time_point makeStart = Clock::now();
                        rows.clear();
                        for (size_t k = 0; k < recipes.size(); ++k)
                        {
                            MakeRecipe(raws, rawNumber + static_cast<int>(k) + 1, recipes[k]);
                            rows.push_back(
                                bench::RawRowsOf(recipes[k], rawNumber + static_cast<int>(k) + 1, rawLineId));
                        }
                        making += MillisecondsSince(makeStart);
                    }
                    ++rawNumber;
                    stored += raw.Store(rows[static_cast<size_t>(i) % rows.size()]) ? 1 : 0;
                }
                committed = raw.Finish() && transaction.Commit() && committed;
            }
            rawRates.push_back(partCount / ((MillisecondsSince(start) - making) / 1000.0));
        }
        const double saveRate = bench::Median(saveRates), rawRate = bench::Median(rawRates);
        std::printf("save: %d of %d recipes, median part %.0f recipes/s%s (N = %d)\n", saved, count, saveRate,
                    committed ? "" : " NOT COMMITTED", count);
        std::printf("save raw baseline: %d recipes, median part %.0f recipes/s; save / raw: %.2f (goal: at "
                    "least 0.8)\n",
                    stored, rawRate, saveRate / rawRate);
        measured = Happened(committed && saved == count && stored == count, "not every recipe was saved") &&
                   measured;
    }

    int counted = 0;
    const Timing countTime = Repeat(5, [&] { counted = box.CountRecipes(); });
    std::printf("count: %d recipes, %s (N = %d)\n", counted, TimingText(countTime).c_str(), count);
    measured = Happened(counted == count, "the box does not hold the recipes saved") && measured;

    measured = ListFigures(box, count) && measured;

    std::vector<int> ids(1000);
    for (int& id : ids)
        id = std::uniform_int_distribution<int>(1, counted > 0 ? counted : 1)(random);
    int lines = 0, categories = 0;
    const Timing loadTime = Repeat(3,
                                   [&]
                                   {
                                       lines = categories = 0;
                                       for (int id : ids)
                                       {
                                           CRecipe recipe;
                                           box.LoadRecipe(id, recipe);
                                           lines += box.LoadIngredientLines(id, recipe.Ingredients);
                                           categories += box.LoadCategories(id, recipe.Categories);
                                       }
                                   });
    std::printf("load: 1000 random recipes (%d lines, %d categories), a recipe: %s (N = %d)\n", lines,
                categories, TimingText(loadTime, 1000.0).c_str(), count);

    // The raw baseline of loading: the same three queries, prepared, their values kept as they come.
    {
        sqlite3* db = box.Handle();
        sqlite3_stmt* recipeQuery = bench::Prepare(
            db, "SELECT RecipeID, Title, Instructions, YieldText, YieldUnit, YieldNumber, TasteRating, "
                "AppearanceRating, EffortRating, AffordableRating, PrimaryIngredient, Cuisine, PictureFile1, "
                "ScaleMultiple, SubHead, Notes, ActiveMinutes, TotalMinutes, UniqueID, Source, LastViewed, "
                "AllIngredientsText, AllCategoriesText FROM Recipes WHERE RecipeID = ?");
        sqlite3_stmt* linesQuery = bench::Prepare(
            db, "SELECT IngredientLines.IngredientLinesID, bHeading, TextQty, Measure, Name, "
                "IngredientLines.RecipeID, DblQty, PrepNotes, IngredientLinesNutrients.NutrientID, "
                "BaseRecipeGramWeight, LineOrder FROM IngredientLines LEFT JOIN IngredientLinesNutrients ON "
                "IngredientLines.IngredientLinesID = IngredientLinesNutrients.IngredientLinesID "
                "WHERE IngredientLines.RecipeID = ? "
                "ORDER BY IngredientLines.LineOrder, IngredientLines.IngredientLinesID");
        sqlite3_stmt* categoriesQuery =
            bench::Prepare(db, "SELECT AllCategoriesText FROM Recipes WHERE RecipeID = ?");
        // Each row's values: texts as strings, numbers as doubles.
        const auto readAll = [](sqlite3_stmt* statement, int id)
        {
            std::vector<std::string> texts;
            std::vector<double> numbers;
            sqlite3_bind_int(statement, 1, id);
            while (sqlite3_step(statement) == SQLITE_ROW)
                for (int column = 0; column < sqlite3_column_count(statement); ++column)
                    if (sqlite3_column_type(statement, column) == SQLITE_TEXT)
                    {
                        const auto* text =
                            reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
                        texts.emplace_back(text,
                                           static_cast<size_t>(sqlite3_column_bytes(statement, column)));
                    }
                    else
                        numbers.push_back(sqlite3_column_double(statement, column));
            sqlite3_reset(statement);
            return texts.size() + numbers.size();
        };
        size_t values = 0;
        const Timing rawLoad = Repeat(3,
                                      [&]
                                      {
                                          for (int id : ids)
                                              values += readAll(recipeQuery, id) + readAll(linesQuery, id) +
                                                        readAll(categoriesQuery, id);
                                      });
        sqlite3_finalize(recipeQuery);
        sqlite3_finalize(linesQuery);
        sqlite3_finalize(categoriesQuery);
        std::printf("raw load: a recipe median %s (N = %d); load / raw: %.2f (goal: at most 1.5)\n",
                    bench::MillisecondsText(rawLoad.median / 1000.0).c_str(), count,
                    loadTime.median / rawLoad.median);
    }

    // The quick find's word search through the index, and the same search as the plain LIKE scan
    // of every recipe and line.
    {
        const wxString word = "saffron";
        size_t found = 0;
        const panlark::RecipeListQuery query = panlark::QuickFindQuery(word, true);
        const Timing indexTime = Repeat(5,
                                        [&]
                                        {
                                            panlark::CFillRows rows;
                                            box.FillRecipeList(query.sql, query.params, 0, rows);
                                            found = rows.size();
                                        });
        std::printf("word search \"%s\" (index): %zu recipes, %s (goal: under 50 ms) (N = %d)\n",
                    word.utf8_str().data(), found, TimingText(indexTime).c_str(), count);
        measured = Happened(found > 0, "the word search through the index found nothing") && measured;
        const wxString like = "%" + word + "%";
        const wxString scan = panlark::kRecipeListSelect +
                              " WHERE Title LIKE ? OR AllIngredientsText LIKE ? OR AllCategoriesText LIKE ? "
                              "OR Instructions LIKE ? "
                              "OR Cuisine LIKE ? OR PrimaryIngredient LIKE ? OR RecipeID IN (SELECT RecipeID "
                              "FROM IngredientLines "
                              "WHERE Name LIKE ?)" +
                              panlark::kRecipeListByTitle;
        const Timing scanTime =
            Repeat(2,
                   [&]
                   {
                       panlark::CFillRows rows;
                       box.FillRecipeList(scan, {like, like, like, like, like, like, like}, 0, rows);
                       found = rows.size();
                   });
        std::printf("word search \"%s\" (LIKE scan): %zu recipes, %s (N = %d)\n", word.utf8_str().data(),
                    found, TimingText(scanTime).c_str(), count);
        measured = Happened(found > 0, "the word search as a scan found nothing") && measured;
    }

    box.Close();
    rawBox.Close();
    bench::PrintLoad();

    // The print preview's page: the themes beside the box, the box opened by a context as the
    // main window holds it, 500 rows selected.
    {
        std::error_code copyError;
        std::filesystem::copy(std::filesystem::path(PANLARK_SOURCE_DIR) / "resources" / "themes",
                              folder / "themes", std::filesystem::copy_options::recursive, copyError);
        CAppContext app;
        app.Settings().MyPanlarkRecipes = wxString::FromUTF8(folder.string());
        app.Settings().bPageBreak = true;
        app.RecipeBox().SetDatabasePath(path);
        if (copyError || !app.RecipeBox().Open(app.RecipeBox().GetConnectionString()))
        {
            std::fprintf(stderr, "bench_box: cannot open the box for printing\n");
            return 1;
        }
        std::vector<int> selected(500);
        for (int& id : selected)
            id = std::uniform_int_distribution<int>(1, counted > 0 ? counted : 1)(random);
        for (const auto& [caption, layout] : {std::pair{"themed page", 0}, std::pair{"small cards", 1}})
        {
            panlark::CPrintChoices choices;
            choices.layout = layout;
            panlark::CPrintSources sources;
            sources.selectedRecipes = [&](int chosenLayout, bool nutrition)
            {
                return panlark::RenderSelectedRecipes(
                    app, selected.size(),
                    [&](size_t row, CRecipe& record)
                    {
                        const int id = selected[row];
                        if (app.RecipeBox().LoadRecipe(id, record) != 1)
                            return false;
                        record.RecipeID = id;
                        app.RecipeBox().LoadIngredientLines(id, record.Ingredients);
                        app.RecipeBox().LoadCategories(id, record.Categories);
                        return true;
                    },
                    chosenLayout, nutrition, 0, app.Settings().HTMLStyle, true, wxString(), false, false,
                    false, false);
            };
            size_t length = 0;
            const Timing time =
                Repeat(5, [&] { length = panlark::BuildPrintDocument(app, choices, sources).length(); });
            std::printf(
                "print page: 500 selected recipes as the %s (%zu characters), %s (goal: under 1000 ms) "
                "(N = %d)\n",
                caption, length, TimingText(time).c_str(), count);
            measured = Happened(length > 0, "the print page came out empty") && measured;
        }
        app.RecipeBox().Close();
    }

    // The shopping list of 10,000 lines reloaded into the grid's rows, as every edit reloads it.
    {
        const wxString supportPath = wxString::FromUTF8((folder / "support.csy").string());
        CAppContext app;
        if (!panlark::CreateSupportDatabaseFile(supportPath) ||
            !app.Support().OpenSupportDatabase(supportPath))
        {
            std::fprintf(stderr, "bench_box: cannot make the support database\n");
            return 1;
        }
        constexpr int kListLines = 10000;
        {
            CDbTransaction transaction(app.Support());
            for (size_t i = 0; i < kWords.size(); ++i)
                app.Support().Execute(
                    "INSERT INTO IngredientMasterTable (ID, KeywordText, StdDeptName, NutrientID, "
                    "UnitOfPurchase) VALUES (?, ?, ?, 0, '')",
                    {static_cast<int>(i) + 1, kWords[i], kDishes[i % kDishes.size()]});
            for (int i = 1; i <= kListLines; ++i)
            {
                wxString item = wxString(Pick(random, kWords)) + " " + Pick(random, kPrepNotes);
                const double qty = kQuantities[static_cast<size_t>(i) % kQuantities.size()];
                app.Support().InsertShoppingListItem(i, "", qty, Pick(random, kMeasures), item.Trim(), "",
                                                     wxString::Format("Recipe %d", i / 10), i, i / 10, i % 31,
                                                     "", Pick(random, kDishes));
            }
            transaction.Commit();
        }
        panlark::CShoppingGridModel grid(app);
        for (const bool combined : {false, true})
        {
            int rows = 0;
            const Timing time =
                Repeat(5, [&] { rows = combined ? grid.LoadCombined() : grid.LoadItemByItem(); });
            std::printf(
                "shopping list: %d lines reloaded %s into the grid (%d rows), %s (goal: under 100 ms)\n",
                kListLines, combined ? "combined" : "item by item", rows, TimingText(time).c_str());
            measured = Happened(rows > 0, "the shopping grid came out empty") && measured;
        }
    }

    // Linking a recipe of 40 lines to the shipped foods, measured as cooks write them. Each run
    // links every line again from none.
    {
        const std::filesystem::path shipped =
            std::filesystem::path(PANLARK_BINARY_DIR) / "skeleton" / "Data" / "support.csy";
        std::error_code copyError;
        std::filesystem::copy_file(shipped, folder / "shipped-support.csy", copyError);
        CSupportDB support;
        CRecipeDB linkBox;
        linkBox.SetDatabasePath(path);
        if (copyError ||
            !support.OpenSupportDatabase(wxString::FromUTF8((folder / "shipped-support.csy").string())) ||
            !linkBox.Open(linkBox.GetConnectionString()))
            measured =
                Happened(false, ("auto-link: no shipped support database at " + shipped.string()).c_str()) &&
                measured;
        else
        {
            constexpr std::array kLinkMeasures = {"cup", "c", "tbsp",  "tsp",  "oz",
                                                  "lb",  "g", "pinch", "cups", "ts"};
            std::vector<wxString> keywords;
            support.LoadColumnValues("IngredientMasterTable", "KeywordText", keywords);
            CRecipe recipe;
            recipe.Title = "Forty things";
            for (size_t i = 0; i < 40 && !keywords.empty(); ++i)
                recipe.Ingredients.AddLine(false, "", kLinkMeasures[i % kLinkMeasures.size()],
                                           keywords[(i * 7) % keywords.size()], "", 1.5, 0, 0.0, -1, false);
            recipe.SaveNew(linkBox);
            linkBox.LoadIngredientLines(recipe.RecipeID, recipe.Ingredients);
            panlark::CNutrientLinker linker(linkBox, support);
            int linked = 0;
            const Timing time = Repeat(10,
                                       [&]
                                       {
                                           CIngredientCollection lines = recipe.Ingredients;
                                           for (int i = 0; i < lines.GetCount(); ++i)
                                               lines[i].NutrientID = -1;
                                           linked =
                                               linker.AutoLinkLines(lines, panlark::ExistingLinks::Replace);
                                       });
            std::printf("auto-link: %d of %d lines linked, %s (goal: under 20 ms) (N = %d)\n", linked,
                        recipe.Ingredients.GetCount(), TimingText(time).c_str(), count);
            measured = Happened(linked > 0, "auto-link linked no line") && measured;
        }
        linkBox.Close();
    }

    // The box file with the word index, then without it (its tables dropped), each compacted.
    {
        CRecipeDB plain;
        plain.SetDatabasePath(path);
        const bool opened = plain.Open(plain.GetConnectionString()) && plain.Execute("VACUUM") == 1;
        const double withIndex = FileMegabytes(folder / "bench.crb");
        const bool dropped = opened && panlark::DropSearchIndex(plain) && plain.Execute("VACUUM") == 1;
        plain.Close();
        const double without = FileMegabytes(folder / "bench.crb");
        std::printf(
            "box file: %.1f MB with the word index, %.1f MB without, with / without %.2f (goal: at most "
            "1.4)%s (N = %d)\n",
            withIndex, without, without > 0 ? withIndex / without : 0.0, dropped ? "" : " (NOT DROPPED)",
            count);
        measured = Happened(dropped, "the word index was not dropped for the size without it") && measured;
    }

    measured = Happened(CopyFigures(std::min(count, 1000), folder),
                        "copy to another box: not every recipe was copied") &&
               measured;

    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return measured ? 0 : 1;
}
