#include "core/view/SetNutritionModel.h"

#include "core/boxes/DataFolderFixture.h"
#include "core/support/MasterEntries.h"

namespace set_nutrition_model_test
{

using panlark::CSetNutritionModel;

namespace
{

// Three foods and a master that links walnuts, butter and peanut butter to theirs; pecans has no
// food. Butter has a department, a unit of purchase and a weight of its own.
class SetNutritionModel : public panlark::test::CDataFolderTest
{
protected:
    SetNutritionModel()
    {
        EXPECT_EQ(support().Execute("DELETE FROM IngredientMasterTable"), 1);
        EXPECT_EQ(
            support().Execute("INSERT INTO Nutrients (NutrientID, Shrt_Desc, GmWt_Desc1, GmWt_Desc2) VALUES "
                              "(12155, 'Nuts, walnuts, english', '1 cup, chopped', '1 oz'), "
                              "(1001, 'Butter, salted', '1 pat', '1 tbsp'), "
                              "(16098, 'Peanut butter, smooth style', '2 tbsp', '1 cup')"),
            1);
        panlark::test::AddMasterEntries(support(), {{1, "walnuts", "Baking"},
                                                    {2, "butter", "Dairy"},
                                                    {3, "peanut butter", "Condiments"},
                                                    {4, "pecans", "Baking"}});
        EXPECT_EQ(support().Execute("UPDATE IngredientMasterTable SET NutrientID = CASE ID WHEN 1 THEN 12155 "
                                    "WHEN 2 THEN 1001 WHEN 3 THEN 16098 ELSE 0 END"),
                  1);
        EXPECT_EQ(support().Execute("UPDATE IngredientMasterTable SET UnitOfPurchase = 'lb' WHERE ID = 2"),
                  1);
        EXPECT_EQ(support().SetGramsInOneUnit(2, "stick", 113.0), 0);
        support().FillNutrientCombo(context.Lists().m_pNutrientCombo);
        context.LoadIngredientKeywords();
    }
    CSupportDB& support() { return context.Support(); }
    CSetNutritionModel Started(const wxString& text)
    {
        CSetNutritionModel model(context);
        model.SetIngredientText(text);
        model.Start();
        return model;
    }
};

} // namespace

TEST_F(SetNutritionModel, TheFirstKeywordLongestFirstPreselectsItsFood)
{
    struct Case
    {
        const char* text;
        int nutrientId; // -1: nothing matched, the train-me part shown
    };
    const Case cases[] = {
        {"2 cups chopped walnuts", 12155},  {"3 T peanut butter", 16098}, // not the butter it holds
        {"1 stick butter, softened", 1001}, {"2 cups Walnuts", -1},       // letter case as written
        {"1 cup pecans, toasted", -1},                                    // an entry that names no food
        {"a pinch of saffron", -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        const CSetNutritionModel model = Started(c.text);
        EXPECT_EQ(model.GetNutrientId(), c.nutrientId);
        EXPECT_EQ(model.KeywordMatched(), c.nutrientId != -1);
    }
    CSetNutritionModel walnuts = Started("2 cups chopped walnuts");
    EXPECT_EQ(walnuts.Measures().first, "1 cup, chopped");
    EXPECT_EQ(walnuts.Measures().second, "1 oz");
    EXPECT_EQ(walnuts.Nutrients().size(), 3u);
}

TEST_F(SetNutritionModel, OkReadsTheQuantityAndTheMeasure)
{
    struct Case
    {
        const char* quantity;
        double expected;
    };
    // Read as an ingredient line's amount is ("1-1/2" is one and a half, a range its first end).
    for (const Case& c : {Case{"1.5", 1.5}, Case{"1 1/2", 1.5}, Case{"3/4 cup", 0.75}, Case{"abc", 0.0},
                          Case{"1-1/2", 1.5}, Case{"1 - 1/2", 1.5}, Case{"1,5", 1.5}, Case{"2-3", 2.0}})
    {
        SCOPED_TRACE(c.quantity);
        CSetNutritionModel model = Started("2 cups chopped walnuts");
        ASSERT_TRUE(model.Ok(true, c.quantity, ""));
        EXPECT_DOUBLE_EQ(model.GetQuantity(), c.expected);
        EXPECT_EQ(model.GetMeasureChoice(), 2);
    }
    CSetNutritionModel model = Started("2 cups chopped walnuts");
    ASSERT_TRUE(model.Ok(false, "2", ""));
    EXPECT_EQ(model.GetMeasureChoice(), 1);

    // A blank quantity keeps the dialog open.
    prompt.ExpectMessage(CUserPrompt::Answer::Ok, "Please enter a quantity.");
    CSetNutritionModel blank = Started("2 cups chopped walnuts");
    EXPECT_FALSE(blank.Ok(false, "   ", ""));
    EXPECT_EQ(blank.GetQuantity(), 0.0);
}

TEST_F(SetNutritionModel, TrainingStoresOnlyThatKeywordForTheFood)
{
    CSetNutritionModel model = Started("1 tub Country Crock");
    ASSERT_FALSE(model.KeywordMatched());
    model.ChooseNutrient(1001);
    ASSERT_TRUE(model.Ok(false, "1", "  Country Crock "));
    EXPECT_EQ(model.GetNutrientId(), 1001);

    // Butter keeps its entry, department, unit and weight.
    EXPECT_EQ(panlark::test::Rows(support(),
                                  "SELECT ID, KeywordText, NutrientID, StdDeptName, UnitOfPurchase "
                                  "FROM IngredientMasterTable WHERE NutrientID = 1001 ORDER BY ID"),
              (std::vector<wxString>{"2|butter|1001|Dairy|lb", "5|Country Crock|1001||"}));
    EXPECT_EQ(support().GetGramsInOneUnit(2, "stick"), 113.0);
    // The keywords are read again: the next text finds it.
    EXPECT_EQ(Started("2 T Country Crock").GetNutrientId(), 1001);

    // Teaching a keyword that has an entry gives it the food and keeps the rest of it.
    CSetNutritionModel pecans = Started("1 cup pecan halves");
    pecans.ChooseNutrient(12155);
    ASSERT_TRUE(pecans.Ok(false, "1", "pecan"));
    CSetNutritionModel again = Started("1 cup pecans");
    again.ChooseNutrient(12155);
    ASSERT_TRUE(again.Ok(false, "1", "Pecans"));
    EXPECT_EQ(panlark::test::Rows(support(),
                                  "SELECT KeywordText, NutrientID, StdDeptName FROM IngredientMasterTable "
                                  "WHERE ID > 5 ORDER BY ID"),
              (std::vector<wxString>{"pecan|12155|", "Pecans|12155|Baking"}));

    // With no food chosen nothing is learned.
    CSetNutritionModel none = Started("a pinch of saffron");
    ASSERT_TRUE(none.Ok(false, "1", "saffron"));
    EXPECT_EQ(support().GetRecordCount("SELECT * FROM IngredientMasterTable WHERE KeywordText = 'saffron'"),
              0);
    EXPECT_TRUE(prompt.AllShown().empty());
}

} // namespace set_nutrition_model_test
