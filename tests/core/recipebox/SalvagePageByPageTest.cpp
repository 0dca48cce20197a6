#include "core/db/ADODatabase.h"
#include "core/db/ADORecordset.h"
#include "core/db/DbTransaction.h"
#include "core/recipe/Recipe.h"
#include "core/recipebox/BoxSalvage.h"
#include "core/recipebox/BoxSchema.h"
#include "support/BoxDamage.h"
#include "support/TablePages.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace salvage_page_by_page_test
{

using panlark::test::CTablePages;
using panlark::test::CTempDir;
using panlark::test::IdsOf;
using panlark::test::Overwrite;
using panlark::test::PagesOf;
using panlark::test::ReadBytes;
using panlark::test::RowidsOnPages;

// Ten lines per recipe, each linked to a nutrient: line ids and link ids run from 1 on.
constexpr int kLinesPerRecipe = 10;

// The instructions of a recipe: every seventh is long enough to spill past its page.
wxString InstructionsOf(int id)
{
    wxString text = wxString::Format("Method of recipe %d: ", id);
    const size_t length = id % 7 == 0 ? 3000 : 300;
    while (text.size() < length)
        text += wxString::Format("stir %d, ", id);
    return text;
}

// A box of `count` recipes stored by the program's own statements, on pages of pageSize bytes.
void FillBox(const wxString& path, int count, int pageSize)
{
    wxString error;
    ASSERT_TRUE(panlark::CreateRecipeBoxFile(path, &error)) << error;
    CADODatabase box;
    ASSERT_TRUE(box.Open(CADODatabase::ConnectionStringFor(path)));
    if (pageSize != 0)
    {
        ASSERT_EQ(box.Execute(wxString::Format("PRAGMA page_size = %d", pageSize)), 1);
        ASSERT_EQ(box.Execute("VACUUM"), 1);
    }
    CDbTransaction transaction(box);
    long lineId = 0;
    for (int id = 1; id <= count; ++id)
    {
        CRecipe recipe;
        recipe.Title = wxString::Format("Recipe %d", id);
        recipe.Instructions = InstructionsOf(id);
        recipe.Notes = wxString::Format("Notes of %d", id);
        for (int k = 0; k < kLinesPerRecipe; ++k)
            recipe.Ingredients.AddLine(false, "", "c", wxString::Format("flour %d-%d", id, k), "sifted", 1.5,
                                       0, 0.0, -1, false);
        ASSERT_EQ(box.Execute(CRecipe::InsertStatement(), recipe.RowValues(id)), 1);
        for (const CIngredientLine& line : recipe.Ingredients.Lines())
        {
            ++lineId;
            ASSERT_EQ(box.Execute(CIngredientCollection::InsertLineStatement(),
                                  CIngredientCollection::LineValues(line, lineId, id)),
                      1);
            ASSERT_EQ(box.Execute("INSERT INTO IngredientLinesNutrients (IngredientLinesNutrientsID, "
                                  "IngredientLinesID, NutrientID, BaseRecipeGramWeight) VALUES (?, ?, ?, ?)",
                                  {lineId, lineId, 1000 + lineId % 50, 12.5}),
                      1);
        }
    }
    ASSERT_TRUE(transaction.Commit());
}

// Overwrites the pages with garbage, as a disk that went bad would.
void OverwritePages(const wxString& path, const std::vector<long>& pages, long pageSize)
{
    std::string bytes = ReadBytes(path);
    for (const long page : pages)
        for (long i = (page - 1) * pageSize; i < page * pageSize; ++i)
            bytes[static_cast<size_t>(i)] = static_cast<char>(0x5A ^ (i * 7));
    Overwrite(path, bytes);
}

} // namespace salvage_page_by_page_test

using namespace salvage_page_by_page_test;

// A box whose recipes' tree lost its interior pages, its root, or the end of the file: every recipe
// whose leaf page is intact is saved, with every ingredient line and nutrient link whose page is
// intact, and the report never calls the result whole.
TEST(DamageFoundAndSaved, TheSalvageSavesEveryRecipeWhoseLeafPageIsIntact)
{
    CTempDir temp;
    const wxString path = temp.File("box.crb");
    constexpr int kRecipes = 3000;
    constexpr long kPageSize = 1024;
    FillBox(path, kRecipes, kPageSize);
    CTablePages recipes;
    CTablePages lines;
    CTablePages links;
    {
        CADODatabase box;
        ASSERT_TRUE(box.Open(CADODatabase::ConnectionStringFor(path)));
        recipes = PagesOf(box, "Recipes");
        lines = PagesOf(box, "IngredientLines");
        links = PagesOf(box, "IngredientLinesNutrients");
    }
    ASSERT_GE(recipes.interior.size(), 8u) << "a root and at least seven interior pages below it";
    const std::string whole = ReadBytes(path);

    struct Case
    {
        const char* damage;
        std::vector<long> garbage;
        size_t cutTo; // bytes the file keeps; 0: all
    };
    const std::vector<long> seven(recipes.interior.begin() + 1, recipes.interior.begin() + 8);
    const Case cases[] = {
        {"one interior page", {recipes.interior[1]}, 0},
        {"seven interior pages", seven, 0},
        {"the root page", {recipes.interior[0]}, 0},
        {"the file cut to 60%", {}, whole.size() * 6 / 10 + 100},
    };
    for (const Case& damage : cases)
    {
        SCOPED_TRACE(damage.damage);
        Overwrite(path, damage.cutTo ? whole.substr(0, damage.cutTo) : whole);
        OverwritePages(path, damage.garbage, kPageSize);
        const auto intact = [&](long page)
        { return damage.cutTo == 0 || page * kPageSize <= static_cast<long>(damage.cutTo); };
        const std::set<long> intactRecipes = RowidsOnPages(recipes, intact);
        const std::set<long> intactLines = RowidsOnPages(lines, intact);
        const std::set<long> intactLinks = RowidsOnPages(links, intact);

        const wxString target = temp.File(wxString::Format("salvaged %zu.crb", &damage - cases));
        panlark::CSalvageReport report;
        wxString error;
        const int saved = panlark::SalvageRecipeBox(path, target, &error, &report);
        ASSERT_GE(saved, 0) << error;

        CADODatabase box;
        ASSERT_TRUE(box.Open(CADODatabase::ConnectionStringFor(target)));
        const std::set<long> savedRecipes = IdsOf(box, "SELECT RecipeID FROM Recipes");
        EXPECT_EQ(static_cast<long>(savedRecipes.size()), saved);
        long savedIntact = 0;
        for (const long id : intactRecipes)
            savedIntact += savedRecipes.count(id);
        EXPECT_GE(savedIntact * 1000, static_cast<long>(intactRecipes.size()) * 999)
            << savedIntact << " of the " << intactRecipes.size() << " recipes on intact pages saved";
        EXPECT_EQ(
            box.QueryInteger("SELECT count(*) FROM Recipes WHERE Title <> 'Recipe ' || RecipeID OR Notes "
                             "<> 'Notes of ' || RecipeID",
                             {}, -1),
            0)
            << "each row as it was";

        // Every line on an intact page whose recipe was saved, and every link of such a line.
        std::set<long> expectedLines;
        for (const long line : intactLines)
            if (savedRecipes.count((line - 1) / kLinesPerRecipe + 1))
                expectedLines.insert(line);
        EXPECT_EQ(IdsOf(box, "SELECT IngredientLinesID FROM IngredientLines"), expectedLines);
        std::set<long> expectedLinks;
        for (const long link : intactLinks)
            if (expectedLines.count(link))
                expectedLinks.insert(link);
        EXPECT_EQ(IdsOf(box, "SELECT IngredientLinesNutrientsID FROM IngredientLinesNutrients"),
                  expectedLinks);
        EXPECT_EQ(
            box.QueryInteger("SELECT count(*) FROM IngredientLines WHERE Name <> 'flour ' || RecipeID || "
                             "'-' || (LineOrder - 1) OR PrepNotes <> 'sifted'",
                             {}, -1),
            0);
        // Whole only when every row came.
        const bool everything = saved == kRecipes &&
                                expectedLines.size() == size_t(kRecipes) * kLinesPerRecipe &&
                                expectedLinks.size() == expectedLines.size();
        EXPECT_EQ(report.IsWhole(), everything);
        const wxString told = panlark::SalvageReportText(report);
        EXPECT_TRUE(told.StartsWith(wxString::Format("Recipes: %d ", saved))) << told;
    }
}

namespace salvage_page_by_page_test
{

long RootPageOf(const wxString& path, const char* table)
{
    CADODatabase box;
    EXPECT_TRUE(box.Open(CADODatabase::ConnectionStringFor(path)));
    return box.QueryInteger("SELECT rootpage FROM sqlite_master WHERE name = ?", {table}, 0);
}

void CopyFile(const wxString& from, const wxString& to)
{
    std::filesystem::copy_file(std::filesystem::path(from.fn_str().data()),
                               std::filesystem::path(to.fn_str().data()));
}

} // namespace salvage_page_by_page_test

// A box in write-ahead mode whose log holds newer pages than the file: each page is read as the
// log last committed it, so deleted recipes do not come back, changed ones come as changed, and a
// transaction that never ended (its pages in the log, without a commit) is left out.
TEST(DamageFoundAndSaved, ASalvageReadsEachPageAsTheLogLastCommittedIt)
{
    CTempDir temp;
    const wxString path = temp.File("box.crb");
    FillBox(path, 600, 0);
    const wxString copy = temp.File("copy.crb");
    {
        CADODatabase box;
        ASSERT_TRUE(box.Open(CADODatabase::ConnectionStringFor(path)));
        ASSERT_EQ(box.Execute("PRAGMA journal_mode = WAL"), 1);
        ASSERT_EQ(box.Execute("PRAGMA wal_autocheckpoint = 0"), 1);
        // Rows that share their leaf: a leaf left empty would be freed, and a freelist written
        // to the first page, which the damage is to hit in the file.
        ASSERT_EQ(box.Execute("BEGIN"), 1);
        ASSERT_EQ(box.Execute("DELETE FROM Recipes WHERE RecipeID % 50 = 25 AND RecipeID % 7 <> 0"), 1);
        ASSERT_EQ(box.Execute("UPDATE Recipes SET Title = 'Newer ' || RecipeID WHERE RecipeID % 50 = 1"), 1);
        ASSERT_EQ(box.Execute("COMMIT"), 1);
        ASSERT_EQ(
            box.Execute("UPDATE Recipes SET Title = 'Never committed ' || RecipeID WHERE RecipeID % 50 = 2"),
            1);
        // The file and its log as a machine that stopped while writing the last transaction leaves
        // them: all of its pages but the one that commits it.
        CopyFile(path, copy);
        CopyFile(path + "-wal", copy + "-wal");
        const std::filesystem::path log(wxString(copy + "-wal").fn_str().data());
        std::filesystem::resize_file(log, std::filesystem::file_size(log) - (24 + 4096));
    }
    // The file's first page, which the log does not hold: SQLite cannot read the box at all.
    OverwritePages(copy, {1}, 4096);

    const wxString target = temp.File("salvaged.crb");
    panlark::CSalvageReport report;
    wxString error;
    EXPECT_EQ(panlark::SalvageRecipeBox(copy, target, &error, &report), 600 - 10) << error;
    ASSERT_FALSE(report.tables.empty());
    EXPECT_EQ(report.tables[0].held, -1) << "the rows came page by page";
    CADODatabase box;
    ASSERT_TRUE(box.Open(CADODatabase::ConnectionStringFor(target)));
    EXPECT_EQ(box.QueryInteger("SELECT count(*) FROM Recipes WHERE RecipeID % 50 = 25 AND RecipeID % 7 <> 0",
                               {}, -1),
              0);
    EXPECT_EQ(box.QueryInteger("SELECT count(*) FROM Recipes WHERE Title = 'Newer ' || RecipeID", {}, -1),
              12);
    EXPECT_EQ(box.QueryInteger("SELECT count(*) FROM Recipes WHERE Title LIKE 'Never%'", {}, -1), 0);
    EXPECT_EQ(box.QueryInteger("SELECT count(*) FROM IngredientLines", {}, -1), (600 - 10) * kLinesPerRecipe);
}

// Recipes deleted before the damage stay deleted: the pages they were on are on the freelist, which
// still holds their old rows.
TEST(DamageFoundAndSaved, RowsOnFreedPagesStayDeleted)
{
    CTempDir temp;
    const wxString path = temp.File("box.crb");
    FillBox(path, 600, 0);
    {
        CADODatabase box;
        ASSERT_TRUE(box.Open(CADODatabase::ConnectionStringFor(path)));
        ASSERT_EQ(box.Execute("PRAGMA secure_delete = OFF"), 1);
        ASSERT_EQ(box.Execute("DELETE FROM Recipes WHERE RecipeID <= 300"), 1);
        ASSERT_GT(box.QueryInteger("PRAGMA freelist_count", {}, 0), 10);
    }
    OverwritePages(path, {RootPageOf(path, "Recipes")}, 4096);

    const wxString target = temp.File("salvaged.crb");
    panlark::CSalvageReport report;
    EXPECT_EQ(panlark::SalvageRecipeBox(path, target, nullptr, &report), 300);
    CADODatabase box;
    ASSERT_TRUE(box.Open(CADODatabase::ConnectionStringFor(target)));
    EXPECT_EQ(box.QueryInteger("SELECT min(RecipeID) FROM Recipes", {}, -1), 301);
    EXPECT_TRUE(panlark::SalvageReportText(report).Contains(
        "Ingredient lines: 3000 of 6000 saved; 3000 left out, as their recipe was lost."))
        << panlark::SalvageReportText(report);
}

// A recipe whose long instructions lost a page of their overflow chain, to garbage or to a pointer
// that leads back to its own page, is saved with the text read before the break, and counted.
TEST(DamageFoundAndSaved, ARowWhoseOverflowChainBrokeIsSavedWithTheTextThatCouldBeRead)
{
    CTempDir temp;
    const wxString path = temp.File("box.crb");
    FillBox(path, 20, 0);
    wxString instructions;
    while (instructions.size() < 30000)
        instructions += wxString::Format("step %zu; ", instructions.size());
    std::vector<long> chain;
    {
        CADODatabase box;
        ASSERT_TRUE(box.Open(CADODatabase::ConnectionStringFor(path)));
        ASSERT_EQ(box.Execute("UPDATE Recipes SET Instructions = ? WHERE RecipeID = 5", {instructions}), 1);
        CADORecordset pages(&box);
        ASSERT_TRUE(pages.Open("SELECT pageno FROM dbstat WHERE name = 'Recipes' AND pagetype = 'overflow' "
                               "ORDER BY path"));
        for (; !pages.IsEof(); pages.MoveNext())
        {
            long page = 0;
            pages.GetFieldValue(0, page);
            chain.push_back(page);
        }
    }
    ASSERT_GE(chain.size(), 5u);
    const std::string whole = ReadBytes(path);
    const long broken = chain[2];
    struct Case
    {
        const char* damage;
        std::function<void(std::string&)> apply;
    };
    const Case cases[] = {
        {"a page of the chain overwritten", [&](std::string&) { OverwritePages(path, {broken}, 4096); }},
        {"a page of the chain that leads back to itself",
         [&](std::string& bytes)
         {
             for (int i = 0; i < 4; ++i)
                 bytes[static_cast<size_t>((broken - 1) * 4096 + i)] =
                     static_cast<char>(broken >> (24 - 8 * i));
             Overwrite(path, bytes);
         }},
    };
    for (const Case& damage : cases)
    {
        SCOPED_TRACE(damage.damage);
        std::string bytes = whole;
        Overwrite(path, bytes);
        damage.apply(bytes);
        const wxString target = temp.File(wxString::Format("salvaged %zu.crb", &damage - cases));
        panlark::CSalvageReport report;
        EXPECT_EQ(panlark::SalvageRecipeBox(path, target, nullptr, &report), 20);
        ASSERT_FALSE(report.tables.empty());
        EXPECT_EQ(report.tables[0].cut, 1);
        EXPECT_FALSE(report.IsWhole());
        EXPECT_TRUE(panlark::SalvageReportText(report).Contains(
            "Recipes: 20 of 20 saved; 1 of them with only part of their text, the rest could not be read."))
            << panlark::SalvageReportText(report);

        CADODatabase box;
        ASSERT_TRUE(box.Open(CADODatabase::ConnectionStringFor(target)));
        CADORecordset row(&box);
        ASSERT_TRUE(row.Open("SELECT Title, Instructions FROM Recipes WHERE RecipeID = 5"));
        ASSERT_FALSE(row.IsEof());
        wxString title;
        wxString read;
        row.GetFieldValue(0, title);
        row.GetFieldValue(1, read);
        EXPECT_EQ(title, "Recipe 5");
        EXPECT_GT(read.size(), 2 * 4000u);
        EXPECT_LT(read.size(), instructions.size());
        EXPECT_TRUE(instructions.StartsWith(read)) << "only text the chain really held";
    }
}

// A tree damaged so that it leads back into itself (the root's last cell turned to its first leaf,
// whose rows then come again, and its last child overwritten) is read once: the salvage ends, with
// every link whose page is intact.
TEST(DamageFoundAndSaved, ATreeThatLeadsBackIntoItselfIsReadOnce)
{
    CTempDir temp;
    const wxString path = temp.File("box.crb");
    FillBox(path, 200, 1024);
    CTablePages links;
    {
        CADODatabase box;
        ASSERT_TRUE(box.Open(CADODatabase::ConnectionStringFor(path)));
        links = PagesOf(box, "IngredientLinesNutrients");
    }
    ASSERT_EQ(links.interior.size(), 1u);
    ASSERT_GE(links.leaves.size(), 3u);
    std::string bytes = ReadBytes(path);
    const size_t root = static_cast<size_t>(links.interior[0] - 1) * 1024;
    const auto at = [&](size_t offset) {
        return (static_cast<unsigned char>(bytes[offset]) << 8) |
               static_cast<unsigned char>(bytes[offset + 1]);
    };
    const size_t lastCell = root + static_cast<size_t>(at(root + 12 + 2 * (at(root + 3) - 1)));
    const long first = links.leaves.front().first;
    for (int i = 0; i < 4; ++i)
        bytes[lastCell + static_cast<size_t>(i)] = static_cast<char>(first >> (24 - 8 * i));
    Overwrite(path, bytes);
    OverwritePages(path, {links.leaves.back().first}, 1024);

    const wxString target = temp.File("salvaged.crb");
    EXPECT_EQ(panlark::SalvageRecipeBox(path, target, nullptr, nullptr), 200);
    CADODatabase box;
    ASSERT_TRUE(box.Open(CADODatabase::ConnectionStringFor(target)));
    EXPECT_EQ(box.QueryInteger("SELECT count(*) FROM IngredientLinesNutrients", {}, -1),
              200 * kLinesPerRecipe - links.leaves.back().second);
}

// A byte of a long text turned on its overflow page, in a tree that reads whole: the row is saved
// as SQLite reads it, the whole text with that byte, and not cut short where the byte is.
TEST(DamageFoundAndSaved, ATextWithOneByteTurnedIsSavedWhole)
{
    CTempDir temp;
    const wxString path = temp.File("box.crb");
    FillBox(path, 20, 0);
    long page = 0;
    {
        CADODatabase box;
        ASSERT_TRUE(box.Open(CADODatabase::ConnectionStringFor(path)));
        ASSERT_EQ(box.Execute("UPDATE Recipes SET Instructions = printf('%.30000c', 'a') WHERE RecipeID = 5"),
                  1);
        page = static_cast<long>(
            box.QueryInteger("SELECT pageno FROM dbstat WHERE name = 'Recipes' AND pagetype = "
                             "'overflow' ORDER BY path LIMIT 1 OFFSET 2",
                             {}, 0));
    }
    ASSERT_GT(page, 0);
    std::string bytes = ReadBytes(path);
    bytes[static_cast<size_t>((page - 1) * 4096 + 2000)] = static_cast<char>(0xC0);
    Overwrite(path, bytes);

    const wxString target = temp.File("salvaged.crb");
    EXPECT_EQ(panlark::SalvageRecipeBox(path, target, nullptr, nullptr), 20);
    CADODatabase box;
    ASSERT_TRUE(box.Open(CADODatabase::ConnectionStringFor(target)));
    EXPECT_EQ(
        box.QueryInteger("SELECT length(CAST(Instructions AS BLOB)) FROM Recipes WHERE RecipeID = 5", {}, -1),
        30000);
}

namespace salvage_page_by_page_test
{

// The categories every recipe names three of, with the ids the box's entries give them.
struct CNamedCategory
{
    const char* name;
    long id;
};
constexpr CNamedCategory kCommonCategories[] = {
    {"Dessert", 1}, {"Quick", 2}, {"Soup", 3}, {"Crème brûlée", 4}};
// One recipe also names a category the box links no other recipe to, which the support data knows,
// and one known nowhere else; it writes its names in capitals.
constexpr int kLoner = 300;
constexpr CNamedCategory kLonersOwn[] = {{"Picnic", 5}, {"Grandma's secret", 6}};

// An entry of RecipeCategories: ID, RecipeID, CategoryID, CategoryName.
using CEntry = std::tuple<long, long, long, wxString>;

std::set<CEntry> EntriesOf(CADODatabase& box)
{
    std::set<CEntry> entries;
    CADORecordset rows(&box);
    rows.Open("SELECT ID, RecipeID, CategoryID, CategoryName FROM RecipeCategories");
    for (; !rows.IsEof(); rows.MoveNext())
    {
        long id = 0;
        long recipe = 0;
        long category = 0;
        wxString name;
        rows.GetFieldValue(0, id);
        rows.GetFieldValue(1, recipe);
        rows.GetFieldValue(2, category);
        rows.GetFieldValue(3, name);
        entries.emplace(id, recipe, category, name);
    }
    return entries;
}

// Gives each of the box's recipes its categories, as its tags and as entries linking it to them,
// the entries of each recipe one after the other. The entries made.
std::set<CEntry> AddCategories(const wxString& path, int recipes)
{
    CADODatabase box;
    EXPECT_TRUE(box.Open(CADODatabase::ConnectionStringFor(path)));
    CDbTransaction transaction(box);
    std::set<CEntry> entries;
    for (long recipe = 1; recipe <= recipes; ++recipe)
    {
        std::vector<CNamedCategory> named;
        for (int k = 0; k < 3; ++k)
            named.push_back(kCommonCategories[(recipe + k) % std::size(kCommonCategories)]);
        if (recipe == kLoner)
            named.insert(named.end(), std::begin(kLonersOwn), std::end(kLonersOwn));
        wxString tags;
        for (const CNamedCategory& category : named)
        {
            const wxString name = wxString::FromUTF8(category.name);
            tags += "|" + (recipe == kLoner ? name.Upper() : name);
            const long id = static_cast<long>(entries.size()) + 1;
            EXPECT_EQ(
                box.Execute("INSERT INTO RecipeCategories (ID, RecipeID, CategoryID, CategoryName) VALUES "
                            "(?, ?, ?, ?)",
                            {id, recipe, category.id, name}),
                1);
            entries.emplace(id, recipe, category.id, name);
        }
        EXPECT_EQ(box.Execute("UPDATE Recipes SET AllCategoriesText = ? WHERE RecipeID = ?", {tags, recipe}),
                  1);
    }
    EXPECT_TRUE(transaction.Commit());
    return entries;
}

void ZeroPages(const wxString& path, const std::vector<long>& pages, long pageSize)
{
    std::string bytes = ReadBytes(path);
    for (const long page : pages)
        std::fill_n(bytes.begin() + (page - 1) * pageSize, pageSize, '\0');
    Overwrite(path, bytes);
}

} // namespace salvage_page_by_page_test

// With the file's first page (the database's header) or any other page damaged, every category
// entry on an intact page is saved; a recipe whose entries were all on damaged pages has them made
// again from its tags, each name with the id the box's other entries give it (else the support
// data), and a name known nowhere is counted.
TEST(DamageFoundAndSaved, EveryCategoryEntryOnAnIntactPageIsSavedAndLostOnesAreMadeAgain)
{
    CTempDir temp;
    const wxString path = temp.File("box.crb");
    constexpr int kRecipes = 600;
    constexpr long kPageSize = 1024;
    FillBox(path, kRecipes, kPageSize);
    const std::set<CEntry> entries = AddCategories(path, kRecipes);
    CTablePages pages;
    {
        CADODatabase box;
        ASSERT_TRUE(box.Open(CADODatabase::ConnectionStringFor(path)));
        pages = PagesOf(box, "RecipeCategories");
    }
    ASSERT_FALSE(pages.interior.empty());
    // The leaves that hold the loner's entries, and a few of its neighbours'.
    std::vector<long> lonersLeaves;
    for (const auto& [leaf, cells] : pages.leaves)
    {
        const std::set<long> on = RowidsOnPages(pages, [leaf = leaf](long page) { return page == leaf; });
        if (std::ranges::any_of(entries, [&](const CEntry& e)
                                { return std::get<1>(e) == kLoner && on.count(std::get<0>(e)); }))
            lonersLeaves.push_back(leaf);
    }
    ASSERT_FALSE(lonersLeaves.empty());
    const std::string whole = ReadBytes(path);
    // The support data's categories: a name the box gives another id takes the box's.
    const panlark::CFillRows support = {{"dessert", 101, 0, {}}, {"Picnic", 5, 0, {}}};

    struct Case
    {
        const char* damage;
        std::vector<long> garbage;
        std::vector<long> zeroed;
    };
    const Case cases[] = {
        {"the first page overwritten", {1}, {}},
        {"the first page zeroed", {}, {1}},
        {"the root of the entries' tree overwritten", {pages.interior[0]}, {}},
        {"the leaves of the loner's entries overwritten", lonersLeaves, {}},
        {"the first page zeroed and the loner's leaves overwritten", lonersLeaves, {1}},
    };
    for (const Case& damage : cases)
    {
        SCOPED_TRACE(damage.damage);
        Overwrite(path, whole);
        OverwritePages(path, damage.garbage, kPageSize);
        ZeroPages(path, damage.zeroed, kPageSize);
        const std::set<long> intact =
            RowidsOnPages(pages, [&](long page)
                          { return std::ranges::find(damage.garbage, page) == damage.garbage.end(); });

        const wxString target = temp.File(wxString::Format("salvaged %zu.crb", &damage - cases));
        panlark::CSalvageReport report;
        wxString error;
        ASSERT_EQ(panlark::SalvageRecipeBox(path, target, &error, &report, nullptr, support), kRecipes)
            << error;
        CADODatabase box;
        ASSERT_TRUE(box.Open(CADODatabase::ConnectionStringFor(target)));
        const std::set<CEntry> saved = EntriesOf(box);

        // Every entry on an intact page, as it was; then, for each recipe left without any, one for
        // each of its tags whose name is known.
        std::set<CEntry> kept;
        std::set<long> linked;
        for (const CEntry& entry : entries)
            if (intact.count(std::get<0>(entry)))
            {
                kept.insert(entry);
                linked.insert(std::get<1>(entry));
            }
        std::multiset<std::tuple<long, long, wxString>> remade;
        for (const CEntry& entry : entries)
            if (!linked.count(std::get<1>(entry)) && std::get<3>(entry) != "Grandma's secret")
                remade.emplace(std::get<1>(entry), std::get<2>(entry), std::get<3>(entry));
        std::multiset<std::tuple<long, long, wxString>> made;
        for (const CEntry& entry : saved)
            if (!kept.count(entry))
                made.emplace(std::get<1>(entry), std::get<2>(entry), std::get<3>(entry));
        EXPECT_EQ(saved.size() - made.size(), kept.size()) << "every entry on an intact page";
        EXPECT_EQ(made, remade);

        const auto told =
            std::ranges::find(report.tables, std::string("RecipeCategories"), &panlark::CSalvagedTable::name);
        ASSERT_NE(told, report.tables.end());
        EXPECT_EQ(told->saved, static_cast<long long>(kept.size()));
        EXPECT_EQ(told->remade, static_cast<long long>(remade.size()));
        const bool lonerLost = !linked.count(kLoner);
        EXPECT_EQ(told->unknown, lonerLost ? 1 : 0);
        if (lonerLost)
        {
            EXPECT_TRUE(panlark::SalvageReportText(report).Contains(wxString::Format(
                "; %zu made again from the categories their recipes name; 1 not made again, as no category "
                "of their name is known.",
                remade.size())))
                << panlark::SalvageReportText(report);
        }
    }
}
