/*
 * Checks how an ingredient's name, department and unit of purchase are remembered in
 * IngredientMasterTable and how the lists in memory follow. The tests start from a master with the
 * ids 1 and 3, call Remember on a CNewIngredientModel, and compare the id it returns with the
 * stored rows and with the model's own Name and StoredId. The model works on the fixture's
 * context, so the refilled keyword list and the recorded IngredientListsChanged call can be
 * checked as well.
 */
#include "core/edit/NewIngredientModel.h"

#include "core/boxes/DataFolderFixture.h"
#include "core/support/MasterEntries.h"

namespace new_ingredient_test
{

using panlark::CNewIngredientModel;

namespace
{

// A master of pepper (1, with a custom measure) and butter (3), the context's lists read from it.
class NewIngredient : public panlark::test::CDataFolderTest
{
protected:
    NewIngredient()
    {
        // Execute answers 1 for a statement that ran, however many rows it touched, so this holds
        // for the whole table.
        EXPECT_EQ(support().Execute("DELETE FROM IngredientMasterTable"), 1);
        EXPECT_EQ(support().Execute("DELETE FROM IngredientEquivalents"), 1);
        panlark::test::AddMasterEntries(support(), {{1, "pepper", "Spices"}, {3, "butter", "Dairy"}});
        EXPECT_EQ(support().SetGramsInOneUnit(1, "pinch", 0.1), 0);
        // Reloaded last, because the statements above write to the database directly and the
        // context keeps its own lists.
        context.ReloadIngredientMasterLists();
    }
    CSupportDB& support() { return context.Support(); }
    std::vector<wxString> Master()
    {
        return panlark::test::Rows(support(),
                                   "SELECT ID, KeywordText, NutrientID, StdDeptName, UnitOfPurchase "
                                   "FROM IngredientMasterTable ORDER BY ID");
    }
    static std::vector<wxString> Texts(const panlark::CFillRows& rows)
    {
        std::vector<wxString> texts;
        for (const panlark::CFillRow& row : rows)
            texts.push_back(row.text);
        return texts;
    }
};

} // namespace

TEST_F(NewIngredient, RememberStoresTheShortenedNameAndRefillsTheLists)
{
    CNewIngredientModel model(context, "Sliced Green Pepper", "each");
    EXPECT_EQ(model.Name(), "Sliced Green Pepper");
    EXPECT_EQ(Texts(model.Departments()), (std::vector<wxString>{"Dairy", "Spices"}));
    EXPECT_FALSE(model.StoredId());

    const std::optional<int> id = model.Remember("  Green Pepper ", "Produce", "each");
    ASSERT_TRUE(id);
    // The highest id is 3, so the new entry gets 4; the gap at 2 is not filled.
    EXPECT_EQ(*id, 4);
    EXPECT_EQ(model.StoredId(), id);
    EXPECT_EQ(model.Name(), "Green Pepper");
    EXPECT_EQ(Master(), (std::vector<wxString>{"1|pepper|0|Spices|", "3|butter|0|Dairy|",
                                               "4|Green Pepper|0|Produce|each"}));

    // The lists hold it at once, the keywords longest first so that "green pepper" beats "pepper",
    // and the window's editor is told.
    EXPECT_EQ(Texts(context.IngredientKeywords()),
              (std::vector<wxString>{"Green Pepper", "butter", "pepper"}));
    EXPECT_EQ(Texts(model.Departments()), (std::vector<wxString>{"Dairy", "Produce", "Spices"}));
    EXPECT_EQ(hooks.calls, (std::vector<wxString>{"IngredientListsChanged"}));
    wxString dept;
    // The line contains both "pepper" and "green pepper", in the plural; the longer keyword is
    // tried first, so the answer is 4 and not 1.
    EXPECT_EQ(support().LookupIngredientMaster("2 green peppers", dept, context.IngredientKeywords()), 4);
}

TEST_F(NewIngredient, ReplacesAnEntryOfThatNameAndCutsLongNames)
{
    // An entry of the name, any letter case, is replaced: a new id, no nutrient, its measures kept.
    CNewIngredientModel pepper(context, "Pepper", "");
    EXPECT_EQ(pepper.Remember("Pepper", "", ""), 4);
    EXPECT_EQ(Master(), (std::vector<wxString>{"3|butter|0|Dairy|", "4|Pepper|0||"}));
    // The constructor stored 0.1 g under entry 1; finding it under 4 shows that the measure moved
    // along to the new id.
    EXPECT_EQ(support().GetGramsInOneUnit(4, "pinch"), 0.1);

    const wxString longName(L'x', 60);
    CNewIngredientModel cut(context, longName, "");
    // Name and department are cut to 50 characters and the unit to 20, from 60, 55 and 25.
    EXPECT_EQ(cut.Remember(longName, wxString(L'd', 55), wxString(L'u', 25)), 5);
    EXPECT_EQ(cut.Name(), wxString(L'x', 50));
    EXPECT_EQ(Master().back(),
              "5|" + wxString(L'x', 50) + "|0|" + wxString(L'd', 50) + "|" + wxString(L'u', 20));
}

TEST_F(NewIngredient, AnEntryStoredWithTheIdTwoIsTold)
{
    // Without butter the highest id is 1, which makes 2 the next one.
    EXPECT_EQ(support().Execute("DELETE FROM IngredientMasterTable WHERE ID = 3"), 1);
    CNewIngredientModel model(context, "leek", "");
    EXPECT_EQ(model.Remember("leek", "Produce", ""), 2);
    EXPECT_EQ(model.StoredId(), 2);
}

TEST_F(NewIngredient, ABlankNameStoresNothing)
{
    CNewIngredientModel model(context, "", "");
    EXPECT_FALSE(model.Remember("   ", "Produce", "each"));
    EXPECT_FALSE(model.StoredId());
    EXPECT_EQ(Master().size(), 2u);
    // No call is recorded, so the window's editor is not told of a change that did not happen.
    EXPECT_TRUE(hooks.calls.empty());
}

} // namespace new_ingredient_test
