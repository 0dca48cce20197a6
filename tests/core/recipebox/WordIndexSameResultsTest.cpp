#include "core/db/DbTransaction.h"
#include "core/recipebox/BoxRows.h"
#include "core/recipebox/BoxTestSupport.h"
#include "core/recipebox/SearchIndex.h"

#include <random>

namespace word_index_same_results_test
{

namespace
{

using namespace panlark;
using namespace panlark::test;

// Words of several scripts and forms: accents composed and not, letters that fold to two (L"ß"),
// final sigma, quotes and characters the index's query syntax knows.
const wxString kWords[] = {
    "Lemon", "TART",  L"crème", L"Cre\u0300me", "STRASSE",    L"straße", L"σαλάτα", L"ΣΑΛΆΤΑ",
    L"борщ", L"БОРЩ", "apple",  L"Äpfel",       "\"quoted\"", "a*b",     "x-y",     "AND",
    "or",    "NEAR",  L"ﬁlo",   "FILO",         L"café",      "cafe",    "pie",     "piece",
};

wxString Words(std::mt19937& random, int most, const wxString& joint = " ")
{
    std::uniform_int_distribution<size_t> word(0, std::size(kWords) - 1);
    const int count = std::uniform_int_distribution<int>(0, most)(random);
    wxString text;
    for (int i = 0; i < count; ++i)
        text += (i == 0 ? wxString() : joint) + kWords[word(random)];
    return text;
}

CDbValue MaybeNull(std::mt19937& random, const wxString& text)
{
    return std::uniform_int_distribution<int>(0, 9)(random) == 0 ? CDbValue() : CDbValue(text);
}

void AddRandomRecipe(CRecipeDB& box, std::mt19937& random, int id, int& lineId)
{
    ASSERT_EQ(
        box.Execute("INSERT INTO Recipes (RecipeID, Title, Instructions, Cuisine, PrimaryIngredient, "
                    "AllCategoriesText, AllIngredientsText) VALUES (?, ?, ?, ?, ?, ?, ?)",
                    {id, MaybeNull(random, Words(random, 4)), MaybeNull(random, Words(random, 12, "\n")),
                     MaybeNull(random, Words(random, 1)), MaybeNull(random, Words(random, 1)),
                     MaybeNull(random, "|" + Words(random, 2, "|")), MaybeNull(random, Words(random, 6))}),
        1)
        << box.GetLastErrorText();
    const int lines = std::uniform_int_distribution<int>(0, 4)(random);
    for (int i = 0; i < lines; ++i)
        AddLine(box, ++lineId, id, Words(random, 3));
}

// A query the user might type: a piece of a stored text, its letters' case changed, or words put
// together that no recipe holds.
wxString RandomQuery(std::mt19937& random)
{
    wxString text = Words(random, 3);
    if (std::uniform_int_distribution<int>(0, 1)(random) == 0 && !text.empty())
    {
        const size_t from = std::uniform_int_distribution<size_t>(0, text.length() - 1)(random);
        text = text.Mid(from, std::uniform_int_distribution<size_t>(1, 8)(random));
    }
    if (std::uniform_int_distribution<int>(0, 2)(random) == 0)
        text = text.Upper();
    return text;
}

std::vector<int> Matching(CRecipeDB& box, const wxString& text, std::span<const SearchField> fields,
                          bool indexed)
{
    CDbParams params;
    const wxString condition = ContainsCondition(text, fields, indexed, params);
    return Ids(box, "SELECT RecipeID FROM Recipes WHERE " + condition + " ORDER BY RecipeID", params);
}

TEST(WordIndexSameResults, AThousandRandomSearchesFindTheRecipesTheScanFinds)
{
    CScratchBox scratch;
    CRecipeDB& box = scratch.box;
    std::mt19937 random(64);
    int lineId = 0;
    for (int id = 1; id <= 300; ++id)
        AddRandomRecipe(box, random, id, lineId);
    // Changed and deleted recipes leave their earlier texts behind in the index.
    for (int id = 1; id <= 300; id += 7)
        ASSERT_EQ(box.Execute("UPDATE Recipes SET Title = ?, Cuisine = ? WHERE RecipeID = ?",
                              {Words(random, 3), Words(random, 1), id}),
                  1);
    ASSERT_EQ(box.Execute("DELETE FROM IngredientLines WHERE IngredientLinesID % 5 = 0"), 1);
    ASSERT_EQ(box.Execute("DELETE FROM Recipes WHERE RecipeID % 11 = 0"), 1);
    // And a bulk write leaves its recipes pending: new ones, and changes of indexed ones.
    {
        CDbTransaction transaction(box);
        CBulkIndexing bulk(box);
        for (int id = 301; id <= 340; ++id)
            AddRandomRecipe(box, random, id, lineId);
        ASSERT_EQ(box.Execute("UPDATE Recipes SET Title = 'Pending ' || Title WHERE RecipeID % 13 = 0"), 1);
        ASSERT_TRUE(bulk.Finish(false));
        ASSERT_TRUE(transaction.Commit());
    }
    ASSERT_GT(box.GetScalarInt("SELECT count(*) FROM RecipeWordsPending"), 0);

    const std::vector<SearchField> single[] = {{SearchField::Title},          {SearchField::Tags},
                                               {SearchField::Instructions},   {SearchField::Cuisine},
                                               {SearchField::MainIngredient}, {SearchField::IngredientNames},
                                               {SearchField::IngredientsText}};
    int differing = 0, nonEmpty = 0;
    for (int i = 0; i < 1000; ++i)
    {
        const wxString text = RandomQuery(random);
        const bool all = i % 2 == 0;
        const std::span<const SearchField> fields = all ? std::span<const SearchField>(kAllSearchFields)
                                                        : std::span<const SearchField>(single[i / 2 % 7]);
        const std::vector<int> scanned = Matching(box, text, fields, false);
        const std::vector<int> indexed = Matching(box, text, fields, true);
        nonEmpty += scanned.empty() ? 0 : 1;
        if (indexed != scanned && ++differing <= 5)
            ADD_FAILURE() << "index and scan differ for \"" << text << "\" ("
                          << (all ? "all fields" : "one field") << "): " << ::testing::PrintToString(indexed)
                          << " / " << ::testing::PrintToString(scanned);
    }
    EXPECT_EQ(differing, 0);
    // The queries find something often enough to compare.
    EXPECT_GT(nonEmpty, 300);
}

} // namespace

} // namespace word_index_same_results_test
