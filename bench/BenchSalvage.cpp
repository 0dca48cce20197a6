// bench_salvage [N]: builds a recipe box of N generated recipes (60,000 unless given; ten ingredient
// lines and three categories each, the word index built), then damages copies of it as a failing
// disk would: one interior page of the recipes' tree overwritten with garbage, seven of them (fewer
// where a small box has fewer), the root page, the file's first page (the database's header), and
// the file cut to 24/39 of its size. For each it times the salvage and gives how many recipes it
// saved against those whose leaf pages are intact, how many ingredient lines of saved recipes whose
// pages are intact it did not save, and how many category entries on intact pages it saved. The box
// is made in a temporary folder and removed afterwards.

#include "core/db/ADODatabase.h"
#include "core/db/ADORecordset.h"
#include "core/db/DbTransaction.h"
#include "core/recipe/Recipe.h"
#include "core/recipebox/BoxSalvage.h"
#include "core/recipebox/BoxSchema.h"

#include "Figures.h"
#include "RawStore.h"
#include "support/TablePages.h"

#include <wx/init.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace
{

constexpr int kLines = 10;
constexpr int kCategories = 3;
constexpr const char* kCategoryNames[] = {"Dessert", "Quick", "Soup", "Vegetarian", "Holiday"};

std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool MakeBox(const wxString& path, int count)
{
    wxString error;
    CADODatabase box;
    if (!panlark::CreateRecipeBoxFile(path, &error) || !box.Open(CADODatabase::ConnectionStringFor(path)))
        return false;
    CDbTransaction transaction(box);
    long lineId = 0;
    {
        bench::CRawStore raw(box);
        for (int id = 1; id <= count; ++id)
        {
            CRecipe recipe;
            recipe.Title = wxString::Format("Salvage test dish %d", id);
            for (int sentence = 0; sentence < 8; ++sentence)
                recipe.Instructions +=
                    wxString::Format("Stir pot %d for %d minutes and taste it. ", id, sentence);
            recipe.Cuisine = "Test";
            for (int k = 0; k < kLines; ++k)
                recipe.Ingredients.AddLine(false, "", "c", wxString::Format("ingredient %d", k), "chopped",
                                           1.5, 0, 0.0, -1, false);
            for (int k = 0; k < kCategories; ++k)
                recipe.Categories.Add(kCategoryNames[(id + k) % std::size(kCategoryNames)]);
            if (!raw.Store(bench::RawRowsOf(recipe, id, lineId)))
                return false;
        }
        if (!raw.Finish(true))
            return false;
    }
    // The entries linking each recipe to its categories, as a box of older days keeps them.
    for (int k = 0; k < kCategories; ++k)
        for (int c = 0; c < static_cast<int>(std::size(kCategoryNames)); ++c)
            if (box.Execute(
                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                    "INSERT INTO RecipeCategories (ID, RecipeID, CategoryID, CategoryName) SELECT (i - 1) "
                    "* ? + ? + 1, i, ? + 1, ? FROM n WHERE (i + ?) % ? = ?",
                    {count, kCategories, k, c, wxString(kCategoryNames[c]), k,
                     static_cast<int>(std::size(kCategoryNames)), c}) != 1)
                return false;
    return transaction.Commit();
}

} // namespace

int main(int argc, char** argv)
{
    wxInitializer initializer;
    if (!initializer.IsOk())
        return 1;
    const int count = argc > 1 ? std::atoi(argv[1]) : 60000;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("bench_salvage_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path box = folder / "box.crb";
    const wxString boxPath = wxString::FromUTF8((folder / "box.crb").string());
    if (!MakeBox(boxPath, count))
    {
        std::fprintf(stderr, "bench_salvage: cannot make the box\n");
        return 1;
    }
    panlark::test::CTablePages recipes;
    panlark::test::CTablePages lines;
    panlark::test::CTablePages categories;
    long pageSize = 0;
    {
        CADODatabase db;
        db.Open(CADODatabase::ConnectionStringFor(boxPath));
        pageSize = static_cast<long>(db.QueryInteger("PRAGMA page_size", {}, 0));
        recipes = panlark::test::PagesOf(db, "Recipes");
        lines = panlark::test::PagesOf(db, "IngredientLines");
        categories = panlark::test::PagesOf(db, "RecipeCategories");
    }
    const std::string whole = ReadAll(box);
    std::printf("box of %d recipes: %.1f MB, %zu interior pages of Recipes\n", count,
                whole.size() / 1048576.0, recipes.interior.size());
    // One interior page below the root is damaged, then seven (as many as the tree has in a small box).
    if (recipes.interior.size() < 2)
    {
        std::fprintf(stderr,
                     "bench_salvage: the recipes' tree has no interior page below its root: nothing measured "
                     "(make the box larger)\n");
        std::filesystem::remove_all(folder);
        return 1;
    }
    const size_t several = std::min<size_t>(7, recipes.interior.size() - 1);
    struct Case
    {
        std::string name;
        std::vector<long> garbage;
        size_t cutTo;
    };
    std::vector<Case> cases = {
        {"1 interior page", {recipes.interior.at(1)}, whole.size()},
        {std::to_string(several) + " interior pages",
         std::vector<long>(recipes.interior.begin() + 1, recipes.interior.begin() + 1 + several),
         whole.size()},
        {"the root page", {recipes.interior.at(0)}, whole.size()},
        {"the first page", {1}, whole.size()},
        {"cut to 24/39 of the file", {}, whole.size() * 24 / 39}};
    bool savedEach = true;
    for (const Case& damage : cases)
    {
        std::string bytes = whole.substr(0, damage.cutTo);
        for (const long page : damage.garbage)
            for (long i = (page - 1) * pageSize; i < page * pageSize; ++i)
                bytes[static_cast<size_t>(i)] = static_cast<char>(0x5A ^ (i * 7));
        const std::filesystem::path damaged = folder / "damaged.crb";
        WriteAll(damaged, bytes);
        const std::filesystem::path salvaged = folder / "salvaged.crb";
        std::filesystem::remove(salvaged);
        panlark::CSalvageReport report;
        wxString error;
        const auto start = std::chrono::steady_clock::now();
        const int saved = panlark::SalvageRecipeBox(wxString::FromUTF8(damaged.string()),
                                                    wxString::FromUTF8(salvaged.string()), &error, &report);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

        const auto before = [&](long page)
        { return static_cast<size_t>(page) * static_cast<size_t>(pageSize) <= damage.cutTo; };
        const std::set<long> intact = panlark::test::RowidsOnPages(recipes, before);
        const std::set<long> intactLines = panlark::test::RowidsOnPages(lines, before);
        // The damage hits none of the entries' pages but by the cut.
        const std::set<long> intactEntries = panlark::test::RowidsOnPages(categories, before);
        CADODatabase out;
        out.Open(CADODatabase::ConnectionStringFor(wxString::FromUTF8(salvaged.string())));
        const std::set<long> savedIds = panlark::test::IdsOf(out, "SELECT RecipeID FROM Recipes");
        const std::set<long> savedLines =
            panlark::test::IdsOf(out, "SELECT IngredientLinesID FROM IngredientLines");
        const std::set<long> savedEntries = panlark::test::IdsOf(out, "SELECT ID FROM RecipeCategories");
        long entriesKept = 0;
        for (const long entry : intactEntries)
            entriesKept += static_cast<long>(savedEntries.count(entry));
        long savedIntact = 0;
        for (const long id : intact)
            savedIntact += static_cast<long>(savedIds.count(id));
        long dropped = 0;
        for (const long line : intactLines)
            if (savedIds.count((line - 1) / kLines + 1) && !savedLines.count(line))
                ++dropped;
        std::printf(
            "%s: %d recipes saved (%ld of the %zu on intact leaf pages, %.2f%%), %ld readable lines of "
            "saved recipes dropped, %ld of the %zu category entries on intact pages saved, %s\n  %s\n",
            damage.name.c_str(), saved, savedIntact, intact.size(),
            intact.empty() ? 100.0 : 100.0 * savedIntact / intact.size(), dropped, entriesKept,
            intactEntries.size(), bench::TimeText(seconds).c_str(),
            panlark::SalvageReportText(report).utf8_str().data());
        if (saved < 0)
            std::printf("  %s\n", error.utf8_str().data());
        savedEach = savedEach && saved > 0;
    }
    bench::PrintLoad();
    std::filesystem::remove_all(folder);
    if (!savedEach)
        std::fprintf(stderr, "bench_salvage: a salvage saved no recipe: nothing measured of it\n");
    return savedEach ? 0 : 1;
}
