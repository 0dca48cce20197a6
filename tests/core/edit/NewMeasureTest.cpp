/*
 * Checks how the weight of one unit of an ingredient is named, stored, listed, deleted and
 * estimated. A CNewMeasureModel is made from the support database, an ingredient, a proposed unit
 * and proposed grams; it makes the unit singular and builds its texts from that. Store looks up
 * the master entry by the ingredient's whole name and writes the singular and the plural to
 * IngredientEquivalents under that entry's id. The estimator's static functions need no model: the
 * id of a reference row carries its weight, which Estimate multiplies by the count.
 */
#include "core/edit/NewMeasureModel.h"

#include "core/boxes/DataFolderFixture.h"
#include "core/support/MasterEntries.h"

namespace new_measure_test
{

using panlark::CNewMeasureModel;

namespace
{

// A support database whose master holds garlic (7), garlic salt (8) and baker's chocolate (9).
class NewMeasure : public panlark::test::CDataFolderTest
{
protected:
    NewMeasure()
    {
        EXPECT_EQ(support().Execute("DELETE FROM IngredientMasterTable"), 1);
        EXPECT_EQ(support().Execute("DELETE FROM IngredientEquivalents"), 1);
        // The names are chosen for the lookup by whole name: "garlic" also begins "garlic salt",
        // and "baker's chocolate" has a quote in it.
        panlark::test::AddMasterEntries(
            support(),
            {{7, "garlic", "Produce"}, {8, "garlic salt", "Spices"}, {9, "baker's chocolate", "Baking"}});
    }
    CSupportDB& support() { return context.Support(); }
    // The equivalents stored, "<entry>|<unit>|<grams>" by unit.
    std::vector<wxString> Equivalents()
    {
        // The %g format drops trailing zeros, so 5.0 reads "5" in the expected rows.
        return panlark::test::Rows(
            support(), "SELECT IngredientMasterTableID, UnitOfMeasure, printf('%g', GramsInOneUnit) "
                       "FROM IngredientEquivalents ORDER BY UnitOfMeasure, ID");
    }
};

} // namespace

TEST_F(NewMeasure, OpensWithTheUnitMadeSingularAndItsTexts)
{
    struct Case
    {
        const char* proposed;
        const char* unit;  // made singular
        const char* shown; // the name box's first text
        bool offered;      // the unit joins the offered names
    };
    // "cloves" and "CANS" lose their ending and the result joins the offered names. "pin" and
    // "Tablespoon" do not join them; the box shows "pinch" and "tablespoon" instead, so Unit and
    // FirstMeasureName can differ.
    for (const Case& c : {Case{"cloves", "clove", "clove", true}, Case{"CANS", "CAN", "CAN", true},
                          Case{"pin", "pin", "pinch", false},
                          Case{"Tablespoons", "Tablespoon", "tablespoon", false}, Case{"", "", "", false}})
    {
        CNewMeasureModel model(support(), "garlic", c.proposed, 0.0);
        EXPECT_EQ(model.Unit(), c.unit) << c.proposed;
        EXPECT_EQ(model.FirstMeasureName(), c.shown) << c.proposed;
        const std::vector<wxString> names = model.MeasureNames();
        // The count compares letter case too, so "Tablespoon" is found 0 times although the box
        // shows "tablespoon". A count of 1 also rules out a name offered twice.
        EXPECT_EQ(std::ranges::count(names, wxString(c.unit)), c.offered ? 1 : 0) << c.proposed;
        // The order ignores letter case, so an added "CAN" has to stand among the lower-case names
        // and not ahead of them.
        EXPECT_TRUE(std::ranges::is_sorted(names, [](const wxString& a, const wxString& b)
                                           { return a.CmpNoCase(b) < 0; }));
    }

    // The texts follow the unit, not the name the box shows.
    CNewMeasureModel pin(support(), "salt", "pin", 0.0);
    EXPECT_EQ(CNewMeasureModel::PluralOf(pin.Unit()), "pins");
    EXPECT_EQ(pin.WeightLabel(pin.Unit()), "pin salt");

    CNewMeasureModel cloves(support(), "garlic", "cloves", 4.6);
    EXPECT_EQ(CNewMeasureModel::PluralOf(cloves.Unit()), "cloves");
    EXPECT_EQ(cloves.WeightLabel(cloves.Unit()), "clove garlic");
    EXPECT_EQ(cloves.Question(cloves.Unit()), "In weight and consistency, one clove of garlic is like:");
    // Grams are shown as whole numbers: 4.6 becomes "5", and below, the typed "1 1/2" is read as
    // 1.5 and captioned 2g.
    EXPECT_EQ(CNewMeasureModel::GramsText(cloves.ProposedGrams()), "5");
    EXPECT_EQ(CNewMeasureModel::OkCaption("clove", "5"), "Remember 1 clove = 5g");
    EXPECT_EQ(CNewMeasureModel::OkCaption("head", "1 1/2"), "Remember 1 head = 2g");
}

TEST_F(NewMeasure, OkIsOnlyForGramsAboveZero)
{
    for (const char* grams : {"", "0", "0.0", "abc", "-3"})
        EXPECT_FALSE(CNewMeasureModel::CanStore(grams)) << grams;
    // The limit is zero and not one gram, so 0.4 can be stored; fractions are read as well.
    for (const char* grams : {"24", "1/2", "0.4"})
        EXPECT_TRUE(CNewMeasureModel::CanStore(grams)) << grams;

    CNewMeasureModel model(support(), "garlic", "cloves", 0.0);
    // Store keeps to the same limit itself: garlic has an entry, yet 0 grams gives -1 and writes
    // no row.
    EXPECT_EQ(model.Store("clove", "cloves", "0"), -1);
    EXPECT_TRUE(Equivalents().empty());
}

TEST_F(NewMeasure, StoresTheSingularAndThePluralInTheIngredientsEntry)
{
    CNewMeasureModel model(support(), "garlic", "cloves", 0.0);
    // The result is the id of the master entry, 7, not that of a stored row; one call writes two
    // rows.
    EXPECT_EQ(model.Store("clove", "cloves", "5"), 7);
    EXPECT_EQ(Equivalents(), (std::vector<wxString>{"7|clove|5", "7|cloves|5"}));

    // A name stored again replaces its grams, whatever its letter case.
    EXPECT_EQ(model.Store("Clove", "cloves", "6"), 7);
    // The new spelling replaces the old one along with the grams, and there are still two rows,
    // not four.
    EXPECT_EQ(Equivalents(), (std::vector<wxString>{"7|Clove|6", "7|cloves|6"}));

    // The same text as singular and plural: one row.
    EXPECT_EQ(model.Store("head", "head", "40"), 7);
    EXPECT_EQ(panlark::test::Rows(support(),
                                  "SELECT count(*) FROM IngredientEquivalents WHERE UnitOfMeasure = 'head'"),
              (std::vector<wxString>{"1"}));

    // An empty plural stores a nameless row: the weight of a line of garlic without a unit.
    EXPECT_EQ(model.Store("bulb", "", "50"), 7);
    EXPECT_EQ(support().GetGramsInOneUnit(7, ""), 50.0);
    EXPECT_EQ(support().GetGramsInOneUnit(7, "bulb"), 50.0);
}

TEST_F(NewMeasure, TheIngredientNamesItsEntryWhole)
{
    // Letter case aside, and a quote is part of the name.
    CNewMeasureModel shouted(support(), "GARLIC", "pods", 0.0);
    EXPECT_EQ(shouted.Store("pod", "pods", "3"), 7);
    CNewMeasureModel quoted(support(), "baker's chocolate", "squares", 0.0);
    EXPECT_EQ(quoted.Store("square", "squares", "28"), 9);

    // No entry of exactly that name: nothing is stored, not even into a longer name's entry.
    for (const char* name : {"garl", "salt", "onion"})
    {
        // "garl" only begins an entry's name, "salt" only ends one and "onion" is in none, so all
        // three give -1.
        CNewMeasureModel model(support(), name, "cups", 0.0);
        EXPECT_EQ(model.Store("cup", "cups", "100"), -1) << name;
    }
    EXPECT_EQ(Equivalents(), (std::vector<wxString>{"7|pod|3", "7|pods|3", "9|square|28", "9|squares|28"}));
}

TEST_F(NewMeasure, ExistingMeasuresAreListedAndDeletedAtOnce)
{
    CNewMeasureModel model(support(), "garlic", "cloves", 0.0);
    panlark::CFillRows rows;
    // Without measures the answer is -1, not 0; otherwise it is the number of rows filled.
    EXPECT_EQ(model.FillExisting(rows), -1) << "none stored yet";
    EXPECT_TRUE(rows.empty());

    ASSERT_EQ(model.Store("clove", "cloves", "4.6"), 7);
    ASSERT_EQ(model.FillExisting(rows), 2);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].text, "clove = 5 g");
    EXPECT_EQ(rows[1].text, "cloves = 5 g");

    // The row's id names a single stored measure, so deleting the singular leaves the plural in
    // place.
    EXPECT_EQ(model.DeleteExisting(rows[0].id), 0);
    EXPECT_EQ(model.FillExisting(rows), 1);
    // The same rows object is filled again; "cloves" now at the front shows that the earlier rows
    // were replaced, not added to.
    EXPECT_EQ(rows.at(0).text, "cloves = 5 g");
}

TEST_F(NewMeasure, EstimatorWeighsCountTimesTheChosenReference)
{
    const std::vector<wxString> categories = CNewMeasureModel::CategoryNames();
    ASSERT_EQ(categories.size(), 19u);
    EXPECT_EQ(categories.front(), "- Unknown -");
    EXPECT_EQ(categories[1], "Water");
    EXPECT_EQ(categories.back(), "Raw Pumpkin");
    // Index 0, "- Unknown -", has no references to choose from, which is why the loop below starts
    // at 1.
    EXPECT_TRUE(CNewMeasureModel::EstimatorRows(0).empty());
    for (size_t i = 1; i < categories.size(); ++i)
        EXPECT_GE(CNewMeasureModel::EstimatorRows(static_cast<int>(i)).size(), 2u) << categories[i];

    // A name that is not in the list would give 19, one past the last index, so the names used
    // here must match exactly.
    const auto index = [&](const char* name)
    { return static_cast<int>(std::ranges::find(categories, wxString(name)) - categories.begin()); };
    const panlark::CFillRows water = CNewMeasureModel::EstimatorRows(index("Water"));
    ASSERT_EQ(water.size(), 6u);
    EXPECT_EQ(water[0].text, "1 cup = 237 grams");
    // The id is a weight and not a database id: 237 grams is 23700 and 21.33 grams is 2133, which
    // keeps two decimals in a whole number.
    EXPECT_EQ(water[0].id, 23700);
    EXPECT_EQ(water[5].text, "1 ice cube = 21.33 grams");
    EXPECT_EQ(water[5].id, 2133);
    // Texts as they always stood, a trailing blank too; grams x 100 as whole numbers.
    const panlark::CFillRows beer = CNewMeasureModel::EstimatorRows(index("Beer"));
    EXPECT_EQ(beer.at(2).text, "1 cup = 237.6 grams ");
    EXPECT_EQ(beer.at(2).id, 23760);
    EXPECT_EQ(CNewMeasureModel::EstimatorRows(index("Mashed Potatoes")).at(1).text, "1 g = 1 gram");

    struct Case
    {
        // The id of the chosen estimator row, in hundredths of a gram; nullopt when no row is
        // chosen.
        std::optional<long> chosen;
        const char* count;
        const char* shown;
    };
    // 23700 with a count of 2 is 237 x 2 = 474 grams. 2957 with "1 1/2" is 29.57 x 1.5 = 44.355,
    // shown as 44. An empty count or no chosen row gives 0 grams instead of an error.
    for (const Case& c :
         {Case{23700, "2", "474 grams"}, Case{23700, "0", "0 grams"}, Case{23700, "", "0 grams"},
          Case{std::nullopt, "2", "0 grams"}, Case{2957, "1 1/2", "44 grams"},
          // The count reads as an ingredient line's amount does.
          Case{2957, "1-1/2", "44 grams"}, Case{2957, "1 - 1/2", "44 grams"}, Case{2957, "1,5", "44 grams"}})
        EXPECT_EQ(CNewMeasureModel::EstimateText(CNewMeasureModel::Estimate(c.chosen, c.count)), c.shown)
            << c.count;
    // GramsText gives the number alone, where EstimateText adds the word "grams".
    EXPECT_EQ(CNewMeasureModel::GramsText(CNewMeasureModel::Estimate(23700, "2")), "474");
}

} // namespace new_measure_test
