/*
 * Checks the contents of the shipped support database and recipe boxes against known values from
 * the USDA data and against each other. The fixture copies the skeleton data folder once for the
 * whole suite, and each test then opens the support database from that shared copy on its own
 * connection. Most checks are single-number SQL queries sent through one helper, where zero means
 * that no row breaks the rule. The null check reads ABBREV.txt independently and compares it with
 * the database. The last test joins both sides: recipes in the first box must use names and foods
 * that the support database holds, and one recipe goes through loading and nutrition calculation.
 */
#include "core/boxes/DataFolderSkeleton.h"
#include "core/db/ADORecordset.h"
#include "core/edit/MeasureWeight.h"
#include "core/files/FileUtils.h"
#include "core/recipe/Recipe.h"
#include "core/recipebox/RecipeDB.h"
#include "core/support/SupportDB.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include "TestPaths.h"
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace support_data_test
{

using panlark::test::CTempDir;
namespace fs = std::filesystem;

namespace
{

// The shipped data as the build made it, copied into a temporary folder so that no test can
// change the build's own files.
class SupportData : public testing::Test
{
protected:
    // GoogleTest calls this once, before the first test of the suite, so the folder is copied a
    // single time. Whatever a test wrote into the copy would be seen by the tests after it.
    static void SetUpTestSuite()
    {
        temp = new CTempDir;
        const fs::path skeleton =
            panlark::ToFsPath(panlark::FindSkeletonDataFolder(wxString(PANLARK_BINARY_DIR) + "/panlark"));
        ASSERT_FALSE(skeleton.empty()) << "the build makes the skeleton beside the program";
        // The recursive option is needed because the tests open files in subfolders such as
        // skeleton/Data and skeleton/Rbox/standard; a plain copy would leave those out.
        fs::copy(skeleton, temp->Path() / "skeleton", fs::copy_options::recursive);
    }
    static void TearDownTestSuite()
    {
        delete temp;
        temp = nullptr;
    }

    // Runs before each test on a new fixture object. A failed ASSERT here makes GoogleTest skip
    // the test body, so the tests can take an open database for granted.
    void SetUp() override
    {
        ASSERT_TRUE(support.OpenSupportDatabase(temp->File("skeleton/Data/support.csy")))
            << support.GetLastErrorText();
    }

    // Returns the single number a query yields, with params bound to its question marks in order.
    // Some callers use it for a maximum or a food number rather than a count.
    long Count(const wxString& sql, const CDbParams& params = {})
    {
        return support.GetLongValue(sql, params);
    }

    // Static because every test gets its own fixture object while the copied folder must outlive
    // them all. It is owned by the suite set-up and tear-down.
    static CTempDir* temp;
    CSupportDB support;
};

CTempDir* SupportData::temp = nullptr;

// The rows of ABBREV.txt as the project ships it: the food number and the fields.
std::vector<std::vector<std::string>> AbbrevRows()
{
    // Read from the source tree, not from the copied skeleton, so the expected values do not
    // depend on the database under test. If the file cannot be opened the result is empty, which
    // the set sizes asserted by the caller would reveal.
    std::ifstream in(fs::path(PANLARK_SOURCE_DIR) / "resources/data/usda-sr21/ABBREV.txt");
    std::vector<std::vector<std::string>> rows;
    std::string line;
    while (std::getline(in, line))
    {
        std::vector<std::string> fields;
        std::istringstream parts(line);
        // Two separators in a row give an empty string, which keeps later fields at their index:
        // "a^^b" becomes "a", "", "b". An empty field after the last separator is not produced, so
        // a row can be shorter than the number of columns.
        for (std::string field; std::getline(parts, field, '^');)
            fields.push_back(field);
        rows.push_back(fields);
    }
    return rows;
}

} // namespace

TEST_F(SupportData, NutrientsHoldEveryUsdaFood)
{
    EXPECT_EQ(Count("SELECT count(*) FROM Nutrients"), 7413);
    // DISTINCT skips nulls, so matching the row count shows that food numbers are both unique and
    // present.
    EXPECT_EQ(Count("SELECT count(DISTINCT NDB_NO) FROM Nutrients"), 7413);
    // The key is the USDA number without its leading zeros: "01001" becomes 1001. The other tests
    // look foods up by that number.
    EXPECT_EQ(Count("SELECT count(*) FROM Nutrients WHERE NutrientID <> CAST(NDB_NO AS INTEGER)"), 0);
    EXPECT_LT(Count("SELECT max(NutrientID) FROM Nutrients"), 100001) << "user foods start at 100001";
}

TEST_F(SupportData, ButterHasItsUsdaValues)
{
    CADORecordset row(&support);
    ASSERT_TRUE(row.Open("SELECT * FROM Nutrients WHERE NutrientID = ?", {1001}));
    ASSERT_EQ(row.GetRecordCount(), 1);
    wxString text;
    double value = 0;
    row.GetFieldValue("NDB_NO", text);
    EXPECT_EQ(text, "01001");
    row.GetFieldValue("Shrt_Desc", text);
    EXPECT_EQ(text, "BUTTER,WITH SALT");
    struct
    {
        const char* column;
        double value;
    } const numbers[] = {{"Energ_Kcal", 717}, {"Tot_Lipid", 81.11}, {"TotalSugars", 0.06},
                         {"Vit_A", 2499},     {"Vit_E", 2.32},      {"Cholestrl", 215},
                         {"GmWt_1", 227},     {"GmWt_2", 14.2},     {"Folate", 3}};
    for (const auto& expected : numbers)
    {
        // The variable value is reused for each column, so a failed read must stop the test before
        // the previous column's number is compared.
        ASSERT_TRUE(row.GetFieldValue(expected.column, value)) << expected.column;
        EXPECT_DOUBLE_EQ(value, expected.value) << expected.column;
    }
    row.GetFieldValue("GmWt_Desc1", text);
    EXPECT_EQ(text, "1 cup");
    row.GetFieldValue("GmWt_Desc2", text);
    EXPECT_EQ(text, "1 tbsp");
    // Not in the USDA abbreviated table: unknown.
    EXPECT_TRUE(row.IsFieldEmpty("Alcohol"));
    EXPECT_TRUE(row.IsFieldEmpty("Caffeine"));
}

TEST_F(SupportData, AnEmptyUsdaFieldIsNullNeverZero)
{
    // Sugars (field 10) and energy (field 4) as examples of every numeric column.
    std::set<long> withoutSugars;
    std::set<long> withoutEnergy;
    for (const std::vector<std::string>& fields : AbbrevRows())
    {
        // The number is five digits inside quoting characters, so reading starts at position 1. It
        // is parsed as decimal despite the leading zero, giving the same form as NutrientID.
        const long id = std::stol(fields[0].substr(1, 5));
        // Indexes count from zero, so field 10 is at 9 and field 4 is at 3.
        if (fields[9].empty())
            withoutSugars.insert(id);
        if (fields[3].empty())
            withoutEnergy.insert(id);
    }
    // Fixing the sizes first shows that the file was really read and split. Otherwise two empty
    // sets could match below and prove nothing.
    ASSERT_EQ(withoutSugars.size(), 2227u);
    ASSERT_EQ(withoutEnergy.size(), 1u);

    // Collects the ids a query returns. It uses EXPECT because ASSERT returns without a value,
    // which a lambda returning a set cannot do; the loop therefore checks IsOpen itself.
    auto nullIds = [this](const char* sql)
    {
        std::set<long> ids;
        CADORecordset rows(&support);
        EXPECT_TRUE(rows.Open(sql));
        for (long id = 0; rows.IsOpen() && !rows.IsEof(); rows.MoveNext())
            if (rows.GetFieldValue(0, id))
                ids.insert(id);
        return ids;
    };
    // Comparing whole sets catches both directions: a missing value stored as 0 drops an id from
    // the left side, and a known value stored as null adds one.
    EXPECT_EQ(nullIds("SELECT NutrientID FROM Nutrients WHERE TotalSugars IS NULL"), withoutSugars);
    EXPECT_EQ(nullIds("SELECT NutrientID FROM Nutrients WHERE Energ_Kcal IS NULL"), withoutEnergy);
}

TEST_F(SupportData, MeasuresHoldEveryFormTheParserAccepts)
{
    // BINARY makes the comparison case-sensitive, so "T" and "t" must each have a row of their
    // own. The later NOCASE check asks for at least one row, because such a pair matches twice
    // there.
    for (const char* measure :
         {"cup",    "cups",       "tbsp",        "oz",       "large",     "cloves", "c",       "T",
          "t",      "tablespoon", "tablespoons", "teaspoon", "teaspoons", "tsp",    "lb",      "lbs",
          "pound",  "pounds",     "pint",        "quart",    "gallon",    "ounce",  "ounces",  "fl oz",
          "g",      "grams",      "kg",          "ml",       "l",         "liter",  "litre",   "pinch",
          "dash",   "clove",      "can",         "cans",     "medium",    "small",  "package", "slice",
          "slices", "stick",      "sticks",      "bunch",    "sprig",     "whole",  "dl",      "cc",
          "mg",     "milligrams", "fl ozs",      "fl ounce", "kgs"})
        EXPECT_EQ(Count("SELECT count(*) FROM Measures WHERE Measure = ? COLLATE BINARY", {measure}), 1)
            << measure;
    // Every unit the program writes into a line or weighs one by, so that a line it wrote reads
    // back with its unit.
    for (const wxString& measure : panlark::MeasuresWrittenOrWeighed())
        EXPECT_GE(Count("SELECT count(*) FROM Measures WHERE Measure = ? COLLATE NOCASE", {measure}), 1)
            << measure;
    // The parser's lookup drops periods, so no entry carries one.
    EXPECT_EQ(Count("SELECT count(*) FROM Measures WHERE Measure LIKE '%.%'"), 0);
}

TEST_F(SupportData, EveryMasterEntryLinksToAFoodWithADepartmentAndAUnit)
{
    EXPECT_GE(Count("SELECT count(*) FROM IngredientMasterTable"), 400);
    EXPECT_EQ(Count("SELECT count(*) FROM IngredientMasterTable WHERE NutrientID NOT IN "
                    "(SELECT NutrientID FROM Nutrients)"),
              0);
    EXPECT_EQ(
        Count("SELECT count(*) FROM IngredientMasterTable WHERE StdDeptName IS NULL OR StdDeptName = '' "
              "OR UnitOfPurchase IS NULL OR UnitOfPurchase = '' OR length(KeywordText) > 50"),
        0);
    // Each repeated keyword leaves a difference: two rows with the same text count as 2 - 1 = 1.
    // Unique keywords also mean that the lookups below have just one row to find.
    EXPECT_EQ(Count("SELECT count(*) - count(DISTINCT KeywordText) FROM IngredientMasterTable"), 0);

    struct
    {
        const char* keyword;
        long food;
    } const links[] = {{"flour", 20081},       {"sugar", 19335},      {"brown sugar", 19334},
                       {"butter", 1001},       {"egg", 1123},         {"milk", 1077},
                       {"salt", 2047},         {"olive oil", 4053},   {"garlic", 11215},
                       {"onion", 11282},       {"tomato", 11529},     {"chicken breast", 5062},
                       {"rice", 20044},        {"lemon juice", 9152}, {"carrot", 11124},
                       {"black pepper", 2030}, {"almonds", 12061}};
    for (const auto& link : links)
        EXPECT_EQ(Count("SELECT NutrientID FROM IngredientMasterTable WHERE KeywordText = ?", {link.keyword}),
                  link.food)
            << link.keyword;
    EXPECT_EQ(
        support.GetStringValue("SELECT StdDeptName FROM IngredientMasterTable WHERE KeywordText = 'garlic'"),
        "Produce");
}

TEST_F(SupportData, GramEquivalentsComeFromTheHouseholdMeasures)
{
    // Goes from keyword to master entry to equivalent, and returns the grams in one of the given
    // unit.
    auto grams = [this](const char* keyword, const char* unit)
    {
        return CRecipeDB::GetScalarDouble(support,
                                          "SELECT GramsInOneUnit FROM IngredientEquivalents e JOIN "
                                          "IngredientMasterTable m ON m.ID = e.IngredientMasterTableID "
                                          "WHERE m.KeywordText = ? AND e.UnitOfMeasure = ?",
                                          {keyword, unit});
    };
    // The cup and tablespoon weights equal GmWt_1 and GmWt_2 of the butter row in Nutrients.
    EXPECT_DOUBLE_EQ(grams("butter", "cup"), 227);
    EXPECT_DOUBLE_EQ(grams("butter", "tbsp"), 14.2);
    // Singular and plural are looked up as separate units, and both give the weight of one:
    // "sticks" is 113 g, not a multiple.
    EXPECT_DOUBLE_EQ(grams("butter", "stick"), 113);
    EXPECT_DOUBLE_EQ(grams("butter", "sticks"), 113);
    EXPECT_DOUBLE_EQ(grams("garlic", "cloves"), 3);
    // "2 tbsp, chopped" weigh 5.3 g: one tablespoon is half of that.
    EXPECT_DOUBLE_EQ(grams("fresh basil", "tbsp"), 2.65);
    // One item of a food written without a unit: a medium onion.
    EXPECT_DOUBLE_EQ(grams("onion", ""), 110);
    EXPECT_DOUBLE_EQ(grams("onion", "large"), 150);

    EXPECT_EQ(
        Count("SELECT count(*) FROM IngredientEquivalents WHERE IngredientMasterTableID NOT IN "
              "(SELECT ID FROM IngredientMasterTable) OR length(UnitOfMeasure) > 20 OR GramsInOneUnit <= 0"),
        0);
    // The inner query yields one row for each food and unit that occurs more than once. A
    // duplicate would leave the weight lookup with two candidates.
    EXPECT_EQ(
        Count("SELECT count(*) FROM (SELECT 1 FROM IngredientEquivalents GROUP BY IngredientMasterTableID, "
              "UnitOfMeasure HAVING count(*) > 1)"),
        0);
}

TEST_F(SupportData, ReferenceListsAreFilledAndTheUsersTablesEmpty)
{
    std::vector<wxString> groups;
    CADORecordset rows(&support);
    ASSERT_TRUE(rows.Open("SELECT DISTINCT KeywordGroup FROM Keywords ORDER BY KeywordGroup"));
    for (wxString group; !rows.IsEof(); rows.MoveNext())
        if (rows.GetFieldValue(0, group))
            groups.push_back(group);
    EXPECT_EQ(groups, (std::vector<wxString>{"Course/Dish", "Other", "Preparation Method", "Season/Occasion",
                                             "Special Considerations"}));

    // Table names are joined into the text because SQL parameters can stand only for values, not
    // for identifiers.
    for (const char* table : {"Categories", "Cuisines", "PrimaryIngredients", "YieldUnits", "PrepNotes"})
        EXPECT_GT(Count(wxString("SELECT count(*) FROM ") + table), 10) << table;
    for (const char* table : {"EmailAddresses", "RecipeList", "ShoppingList"})
        EXPECT_EQ(Count(wxString("SELECT count(*) FROM ") + table), 0) << table;
}

TEST_F(SupportData, TheFirstBoxHoldsTheSampleRecipesLinkedToTheLists)
{
    CRecipeDB box;
    box.SetDatabasePath(temp->File("skeleton/Rbox/standard/standard.crb"));
    ASSERT_TRUE(box.Open(box.GetConnectionString())) << box.GetLastErrorText();
    EXPECT_EQ(box.CountRecipes(), 12);
    EXPECT_DOUBLE_EQ(box.GetDBVersion(), 1.1);

    CADORecordset recipes(&box);
    ASSERT_TRUE(
        recipes.Open("SELECT RecipeID, Title, Cuisine, PrimaryIngredient, AllCategoriesText FROM Recipes"));
    for (; !recipes.IsEof(); recipes.MoveNext())
    {
        long id = 0;
        wxString title, cuisine, mainIngredient, categories;
        recipes.GetFieldValue("RecipeID", id);
        recipes.GetFieldValue("Title", title);
        recipes.GetFieldValue("Cuisine", cuisine);
        recipes.GetFieldValue("PrimaryIngredient", mainIngredient);
        recipes.GetFieldValue("AllCategoriesText", categories);
        // Adds the recipe title to any failure reported in this round of the loop.
        SCOPED_TRACE(title);
        EXPECT_EQ(Count("SELECT count(*) FROM Cuisines WHERE Cuisine = ?", {cuisine}), 1);
        EXPECT_EQ(
            Count("SELECT count(*) FROM PrimaryIngredients WHERE PrimaryIngredient = ?", {mainIngredient}),
            1);
        EXPECT_TRUE(categories.StartsWith("|"));

        // Every ingredient line that is not a heading links to a food with a weight.
        CADORecordset lines(&box);
        // The LEFT JOIN keeps lines that have no nutrient row. With an inner join they would
        // vanish from the result and pass unnoticed.
        ASSERT_TRUE(
            lines.Open("SELECT l.Name, n.NutrientID, n.BaseRecipeGramWeight FROM IngredientLines l LEFT "
                       "JOIN IngredientLinesNutrients n ON n.IngredientLinesID = l.IngredientLinesID "
                       "WHERE l.RecipeID = ? AND l.bHeading = 0",
                       {id}));
        // Also makes sure that the loop below has lines to check.
        EXPECT_GE(lines.GetRecordCount(), 5);
        for (; !lines.IsEof(); lines.MoveNext())
        {
            wxString name;
            long food = 0;
            // Starts at 0 for each line, so a weight that is never filled in fails the check for
            // more than 0.
            double grams = 0;
            lines.GetFieldValue("Name", name);
            lines.GetFieldValue("NutrientID", food);
            lines.GetFieldValue("BaseRecipeGramWeight", grams);
            EXPECT_EQ(Count("SELECT count(*) FROM Nutrients WHERE NutrientID = ?", {food}), 1) << name;
            EXPECT_GT(grams, 0) << name;
        }
    }

    // One recipe as the program loads it.
    const int stirFry = box.GetScalarInt("SELECT RecipeID FROM Recipes WHERE Title = ?",
                                         {"Ginger Pork and Broccoli Stir-Fry"});
    CRecipe recipe;
    ASSERT_EQ(box.LoadRecipe(stirFry, recipe), 1);
    recipe.RecipeID = stirFry; // the loaders leave the id to their caller
    box.LoadIngredientLines(stirFry, recipe.Ingredients);
    box.LoadCategories(stirFry, recipe.Categories);
    EXPECT_EQ(recipe.YieldText, "4 Servings");
    EXPECT_DOUBLE_EQ(recipe.YieldNumber, 4);
    EXPECT_EQ(recipe.Cuisine, "Chinese");
    EXPECT_EQ(recipe.PrimaryIngredient, "Pork");
    EXPECT_TRUE(recipe.Categories.Contains("Stir-Fried"));
    EXPECT_FALSE(recipe.LastViewed.IsValid()) << "nobody has looked at a sample recipe yet";
    // The count includes the heading at index 8. It is asserted because the checks below index
    // into the list.
    ASSERT_EQ(recipe.Ingredients.GetCount(), 13);
    const CIngredientLine& pork = recipe.Ingredients[0];
    EXPECT_EQ(pork.TextQty, "1");
    EXPECT_EQ(pork.Measure, "lb");
    EXPECT_EQ(pork.Name, "pork tenderloin");
    EXPECT_EQ(pork.PrepNotes, "thinly sliced");
    EXPECT_EQ(pork.NutrientID, 10218);
    // One pound is about 453.59 g.
    EXPECT_NEAR(pork.BaseRecipeGramWeight, 453.59, 0.01);
    const CIngredientLine& garlic = recipe.Ingredients[6];
    EXPECT_EQ(garlic.Measure, "cloves");
    EXPECT_DOUBLE_EQ(garlic.BaseRecipeGramWeight, 9) << "three cloves of 3 g";
    EXPECT_TRUE(recipe.Ingredients[8].bHeading);
    EXPECT_EQ(recipe.Ingredients[8].Name, "For the sauce");
    EXPECT_EQ(recipe.Ingredients[9].TextQty, "1/3");

    // Its nutrition comes out as a cook would expect: about 1.1 kg of food, some 270 kcal a serving.
    ASSERT_EQ(box.ComputeNutrition(recipe, support), 0);
    EXPECT_NEAR(recipe.Nutrition.TotalGramWeight, 1142, 5);
    // Energy is an optional value, so the test must stop here if it is unset, before it is
    // dereferenced.
    ASSERT_TRUE(recipe.Nutrition.Energ_Kcal.has_value());
    // The total is for the whole recipe and is divided by its 4 servings: about 1080 kcal gives
    // 270 each.
    EXPECT_GT(*recipe.Nutrition.Energ_Kcal / 4, 200);
    EXPECT_LT(*recipe.Nutrition.Energ_Kcal / 4, 350);

    CRecipeDB newBoxTemplate;
    newBoxTemplate.SetDatabasePath(temp->File("skeleton/Data/cookbook_template_do_not_delete.crb"));
    ASSERT_TRUE(newBoxTemplate.Open(newBoxTemplate.GetConnectionString()));
    // The template has the same version as the sample box but must hold no recipes.
    EXPECT_EQ(newBoxTemplate.CountRecipes(), 0);
    EXPECT_DOUBLE_EQ(newBoxTemplate.GetDBVersion(), 1.1);
}

} // namespace support_data_test
