#include "core/db/DbTransaction.h"
#include "core/recipebox/BoxTestSupport.h"
#include "core/recipebox/SearchIndex.h"
#include "core/recipebox/WordIndexComparison.h"

namespace word_index_same_results_test
{

namespace
{

using namespace panlark;
using namespace panlark::test;

TEST(WordIndexSameResults, AThousandRandomSearchesFindTheRecipesTheScanFinds)
{
    CRandomRecipesBox scratch(64, 300);
    CRecipeDB& box = scratch.box;
    std::mt19937& random = scratch.random;
    int& lineId = scratch.lineId;
    // Changed and deleted recipes leave their earlier texts behind in the index.
    for (int id = 1; id <= 300; id += 7)
        ASSERT_EQ(box.Execute("UPDATE Recipes SET Title = ?, Cuisine = ? WHERE RecipeID = ?",
                              {RandomWords(random, 3), RandomWords(random, 1), id}),
                  1);
    ASSERT_EQ(box.Execute("DELETE FROM IngredientLines WHERE IngredientLinesID % 5 = 0"), 1);
    ASSERT_EQ(box.Execute("DELETE FROM Recipes WHERE RecipeID % 11 = 0"), 1);
    // And a bulk write leaves its recipes pending: new ones, and changes of indexed ones.
    {
        CDbTransaction transaction(box);
        CBulkIndexing bulk(box);
        AddRandomRecipes(box, random, 301, 340, lineId);
        ASSERT_EQ(box.Execute("UPDATE Recipes SET Title = 'Pending ' || Title WHERE RecipeID % 13 = 0"), 1);
        ASSERT_TRUE(bulk.Finish(false));
        ASSERT_TRUE(transaction.Commit());
    }
    ASSERT_GT(box.GetScalarInt("SELECT count(*) FROM RecipeWordsPending"), 0);

    const int nonEmpty = ExpectIndexFindsWhatTheScanFinds(box, random, 1000);
    // The queries find something often enough to compare.
    EXPECT_GT(nonEmpty, 300);
}

} // namespace

} // namespace word_index_same_results_test
