// Text compares as the user reads it: every letter folded, in every script, in the filters, the
// LIKE searches, the look-ups and the title order.

#include "core/db/CaseFolding.h"
#include "core/controls/ShortcutBarModel.h"
#include "core/db/ADORecordset.h"
#include "core/recipebox/BoxRows.h"
#include "core/recipebox/BoxTestSupport.h"
#include "core/view/ResultListModel.h"
#include "core/view/ResultsFilter.h"

#include <wx/datetime.h>

namespace case_folding_test
{

namespace
{

struct Row
{
    int id;
    const char* title;
    const char* tags;
    const char* cuisine;
};

// Titles, tags and cuisines in three scripts, each written in more than one letter case.
constexpr Row kRows[] = {
    {1, "crème brûlée", "|Crème|Dessert", "Française"}, {2, "CRÈME CARAMEL", "|CRÈME|", "FRANÇAISE"},
    {3, "Crêpes", "|crème|Breakfast", "française"},     {4, "ΣΑΛΆΤΑ χωριάτικη", "|Σαλάτα|", "Ελληνική"},
    {5, "σαλάτα με φέτα", "|ΣΑΛΆΤΑ|", "ΕΛΛΗΝΙΚΉ"},      {6, "БОРЩ УКРАИНСКИЙ", "|борщ|", "Русская"},
    {7, "борщ зелёный", "|БОРЩ|", "РУССКАЯ"},           {8, "Apple pie", "|Dessert|", "American"},
};

class CaseFolding : public testing::Test
{
protected:
    CaseFolding()
    {
        for (const Row& row : kRows)
            EXPECT_EQ(box.Execute("INSERT INTO Recipes (RecipeID, Title, AllCategoriesText, Cuisine) "
                                  "VALUES (?, ?, ?, ?)",
                                  {row.id, wxString::FromUTF8(row.title), wxString::FromUTF8(row.tags),
                                   wxString::FromUTF8(row.cuisine)}),
                      1);
    }

    // The recipe ids a query lists, in its order.
    std::vector<int> Ids(const wxString& sql, const CDbParams& params = {})
    {
        std::vector<int> ids;
        CADORecordset rs(&box);
        EXPECT_TRUE(rs.Open(sql, params)) << sql << ": " << box.GetLastErrorText();
        for (; rs.IsOpen() && !rs.IsEof(); rs.MoveNext())
        {
            int id = 0;
            rs.GetFieldValue("RecipeID", id);
            ids.push_back(id);
        }
        return ids;
    }

    std::vector<int> Ids(const panlark::RecipeListQuery& query) { return Ids(query.sql, query.params); }

    panlark::test::CScratchBox scratch;
    CRecipeDB& box = scratch.box;
};

TEST_F(CaseFolding, TagFiltersFindATagInAnyLetterCase)
{
    const wxDateTime today(15, wxDateTime::Mar, 2024);
    struct Case
    {
        const char* keyword;
        std::vector<int> ids; // in title order
    };
    const Case cases[] = {
        {"crème", {1, 2, 3}}, {"CRÈME", {1, 2, 3}}, {"Crème", {1, 2, 3}}, {"σαλάτα", {5, 4}},
        {"ΣΑΛΆΤΑ", {5, 4}},   {"борщ", {7, 6}},     {"БОРЩ", {7, 6}},     {"Dessert", {8, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Ids(panlark::FilterQuery(wxString::FromUTF8(c.keyword), "&All", today)), c.ids)
            << c.keyword;

    // A course of the shortcut bar is the same kind of filter.
    EXPECT_EQ(
        Ids(*panlark::QueryForShortcutItem(panlark::CShortcutBarModel::Course, wxString::FromUTF8("CRÈME"))),
        (std::vector<int>{1, 2, 3}));
}

TEST_F(CaseFolding, LikeSearchesFoldEveryLetter)
{
    struct Case
    {
        const char* pattern;
        std::vector<int> ids;
    };
    const Case cases[] = {
        {"%CRÈME%", {1, 2}},  {"crè%", {1, 2}},  {"cr_me%", {1, 2}}, // an accented letter is one character
        {"%ΣΑΛΆΤΑ%", {4, 5}}, {"%σαλατα%", {}}, // accents are not letter case: ά is not α
        {"борщ%", {6, 7}},    {"%ЗЕЛЁНЫЙ", {7}}, {"apple PIE", {8}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Ids("SELECT RecipeID FROM Recipes WHERE Title LIKE ? ORDER BY RecipeID",
                      {wxString::FromUTF8(c.pattern)}),
                  c.ids)
            << c.pattern;

    // An escaped wildcard is a plain character; NULL matches nothing.
    ASSERT_EQ(box.Execute("INSERT INTO Recipes (RecipeID, Title) VALUES (9, ?), (10, NULL)",
                          {wxString::FromUTF8("100% ÉPEAUTRE")}),
              1);
    EXPECT_EQ(Ids("SELECT RecipeID FROM Recipes WHERE Title LIKE ? ESCAPE '\\' ORDER BY RecipeID",
                  {wxString::FromUTF8("100\\% épeautre")}),
              std::vector<int>{9});
    EXPECT_EQ(Ids("SELECT RecipeID FROM Recipes WHERE Title LIKE '%' ORDER BY RecipeID").size(), 9u);
}

TEST_F(CaseFolding, TheTitleOrderAndTheLookUpsFoldEveryLetter)
{
    const wxDateTime today(15, wxDateTime::Mar, 2024);
    const std::vector<int> byTitle{8, 1, 2, 3, 5, 4, 7, 6};
    EXPECT_EQ(Ids(panlark::FilterQuery("Keyword =", "&All", today)), byTitle);
    // The type-ahead goes to the first title from its letter on, in the list's order.
    EXPECT_EQ(Ids(*panlark::TypeAheadQuery('C')), (std::vector<int>{1, 2, 3, 5, 4, 7, 6}));

    // The list by title is read from its index, not sorted anew.
    CADORecordset plan(&box);
    ASSERT_TRUE(plan.Open("EXPLAIN QUERY PLAN " + panlark::FilterQuery("Keyword =", "&All", today).sql));
    for (; !plan.IsEof(); plan.MoveNext())
    {
        wxString step;
        plan.GetFieldValue("detail", step);
        EXPECT_FALSE(step.Contains("TEMP B-TREE")) << step;
        EXPECT_FALSE(step.StartsWith("SCAN Recipes") && !step.Contains("INDEX")) << step;
    }

    // One cuisine however it is written, and each finds all of its recipes.
    const std::vector<wxString> cuisines =
        panlark::ReadDistinctRecipeValues(box, panlark::RecipeValueColumn::Cuisine);
    EXPECT_EQ(cuisines.size(), 4u);
    EXPECT_EQ(Ids(*panlark::QueryForShortcutItem(panlark::CShortcutBarModel::Cuisines,
                                                 wxString::FromUTF8("РУССКАЯ"))),
              (std::vector<int>{7, 6}));
    EXPECT_EQ(Ids(*panlark::QueryForShortcutItem(panlark::CShortcutBarModel::Cuisines,
                                                 wxString::FromUTF8("française"))),
              (std::vector<int>{1, 2, 3}));
}

TEST_F(CaseFolding, RepeatedIngredientLinesDifferingInLetterCaseAreDuplicates)
{
    struct Line
    {
        int id;
        int recipe;
        const char* name;
        const char* prepNotes;
        const char* textQty;
        const char* measure;
    };
    // Each repeat differs from the line above it in the letter case of one column only.
    const Line lines[] = {
        {1, 1, "cream", "CRÈME fraîche", "1", "c"},
        {2, 1, "cream", "crème FRAÎCHE", "1", "c"},
        {3, 1, "cream", "creme fraiche", "1", "c"}, // other letters, not another case: it stays
        {4, 4, "ΦΈΤΑ", "", "1", "c"},
        {5, 4, "φέτα", "", "1", "c"},
        {6, 4, "ελιές", "", "1", "ΚΟΥΤ."},
        {7, 4, "ελιές", "", "1", "κουτ."},
        {8, 6, "сметана", "", "ДВЕ", "c"},
        {9, 6, "сметана", "", "две", "c"},
        {10, 6, "сметана", "по вкусу", "две", "c"},
        {11, 6, "сметана", "ПО ВКУСУ", "ДВЕ", "c"},
    };
    for (const Line& line : lines)
        panlark::test::AddLine(box, line.id, line.recipe, wxString::FromUTF8(line.name),
                               wxString::FromUTF8(line.prepNotes), wxString::FromUTF8(line.textQty),
                               wxString::FromUTF8(line.measure));

    EXPECT_EQ(box.EliminateDuplicateIngredientLines(), 0);
    EXPECT_EQ(
        panlark::test::Ids(box, "SELECT IngredientLinesID FROM IngredientLines ORDER BY IngredientLinesID"),
        (std::vector<int>{1, 3, 4, 6, 8, 10}));
}

TEST(CaseFoldingRule, FoldsEveryLetterAndComparesInOneOrder)
{
    using panlark::CompareFolded;
    struct Case
    {
        const char* a;
        const char* b;
        int order; // the sign of CompareFolded(a, b)
    };
    const Case cases[] = {
        {"Crème", "CRÈME", 0},
        {"crème", "CRÈME", 0},
        {"σαλάτα", "ΣΑΛΆΤΑ", 0},
        {"борщ", "БОРЩ", 0},
        {"Straße", "STRASSE", 0},      // full folding: ß is ss
        {"cre\xCC\x80me", "CRÈME", 0}, // e and a combining grave accent are è
        {"apple", "Banana", -1},
        {"crème brûlée", "CRÈME CARAMEL", -1},
        {"crème", "crêpe", -1},
        {"ez", "e\xCC\x81", -1}, // é sorts after e whatever follows the e
        {"a", "á", -1},
        {"", "a", -1},
        {"Z", "a", 1},
    };
    for (const Case& c : cases)
    {
        const std::string_view a = c.a, b = c.b;
        const auto sign = [](int value) { return (value > 0) - (value < 0); };
        EXPECT_EQ(sign(CompareFolded(a, b)), c.order) << c.a << " / " << c.b;
        EXPECT_EQ(sign(CompareFolded(b, a)), -c.order) << c.b << " / " << c.a;
        EXPECT_EQ(panlark::FoldCase(a) == panlark::FoldCase(b), c.order == 0) << c.a << " / " << c.b;
    }
    EXPECT_EQ(panlark::FoldCase(wxString::FromUTF8("CRÈME Brûlée")), wxString::FromUTF8("crème brûlée"));
    EXPECT_TRUE(panlark::ContainsFolded(wxString::FromUTF8("|Salade|CRÈME|"), wxString::FromUTF8("crème")));
    EXPECT_FALSE(panlark::ContainsFolded("|Salade|", "Salads"));
    EXPECT_TRUE(panlark::LikeFolded("%\\%%", "100% rye", U'\\'));
    EXPECT_FALSE(panlark::LikeFolded("%\\%%", "100 rye", U'\\'));
}

} // namespace

} // namespace case_folding_test
