// A friend's recipe comes into this data folder by every import there is. Custom foods are numbered
// from 100001 in each data folder, so the friend's 100001 is another food here; the USDA foods carry
// the same numbers everywhere, but this folder's table may lack one. Only links that name the same
// food here arrive.

#include "core/app/HandOver.h"
#include "core/boxes/DataFolderFixture.h"
#include "core/boxes/RecipeBoxCommands.h"
#include "core/boxes/RecipeTransfer.h"
#include "core/exchange/ImportCommands.h"
#include "core/exchange/ImportFromCRB.h"
#include "core/exchange/WebPageImport.h"
#include "core/files/TextFiles.h"
#include "core/support/NutrientTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

namespace links_of_another_data_folder_test
{

namespace
{

using panlark::test::InsertFood;
using panlark::test::Rows;
using Answer = CUserPrompt::Answer;

constexpr int kButter = 1001;       // a USDA food both tables hold
constexpr int kTableSalt = 2047;    // a USDA food only the friend's table holds
constexpr int kFriendsOwn = 100001; // the friend's own food; here the number names another one

const char* const kTwoUnlinked = "2 ingredient lines arrived without their nutrient links";

// Each line of the box's recipe of that title with its link: "name|food|grams", "name||" unlinked.
const char* const kLinkedLines =
    "SELECT l.Name || '|' || ifnull(n.NutrientID, '') || '|' || CASE WHEN n.NutrientID IS NULL THEN '' ELSE "
    "printf('%g', n.BaseRecipeGramWeight) END "
    "FROM "
    "IngredientLines l JOIN Recipes r ON r.RecipeID = l.RecipeID LEFT JOIN IngredientLinesNutrients n ON "
    "n.IngredientLinesID = l.IngredientLinesID WHERE r.Title = ? ORDER BY l.LineOrder";

class LinksOfAnotherDataFolder : public panlark::test::CDataFolderTest
{
protected:
    void SetUp() override
    {
        // This data folder's table: butter, and a custom food of its own under the friend's number.
        InsertFood(context.Support(), kButter, "BUTTER,WITH SALT", {{"Energ_Kcal", 717}});
        InsertFood(context.Support(), kFriendsOwn, "CHOCOLATE PROTEIN POWDER", {{"Energ_Kcal", 380}}, "0");

        // The friend's data folder: its own table and a box whose recipe is linked to it.
        const wxString theirs = temp.File("Friend's Recipes");
        const wxString theirData = panlark::JoinPath(theirs, "Data");
        ASSERT_TRUE(wxFileName::Mkdir(theirData, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
        ASSERT_TRUE(panlark::CreateSupportDatabaseFile(panlark::JoinPath(theirData, "support.csy")));
        CSupportDB theirTable;
        ASSERT_TRUE(theirTable.OpenSupportDatabase(panlark::JoinPath(theirData, "support.csy")));
        InsertFood(theirTable, kButter, "BUTTER,WITH SALT", {{"Energ_Kcal", 717}});
        InsertFood(theirTable, kTableSalt, "SALT,TABLE");
        InsertFood(theirTable, kFriendsOwn, "SEA SALT (MY OWN)", {}, "0");
        friendsBox = panlark::JoinPath(theirs, "Rbox/Friend/Friend.crb");
        ASSERT_TRUE(wxFileName::Mkdir(wxFileName(friendsBox).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
        ASSERT_TRUE(panlark::CreateRecipeBoxFile(friendsBox));
        StoreLinked(friendsBox, FriendsToast());
    }

    // Stores the recipe in the box file with its lines' links, written as rows of their own.
    static void StoreLinked(const wxString& path, CRecipe recipe)
    {
        CRecipeDB box;
        box.SetDatabasePath(path);
        ASSERT_TRUE(box.Open(box.GetConnectionString()));
        std::vector<std::pair<int, double>> links;
        for (int i = 0; i < recipe.Ingredients.GetCount(); ++i)
        {
            links.emplace_back(recipe.Ingredients[i].NutrientID, recipe.Ingredients[i].BaseRecipeGramWeight);
            recipe.Ingredients[i].NutrientID = -1;
        }
        ASSERT_EQ(recipe.SaveNew(box), 0);
        int line = 0;
        for (const auto& [food, grams] : links)
        {
            ++line;
            if (food > 0)
            {
                ASSERT_EQ(box.Execute("INSERT INTO IngredientLinesNutrients (IngredientLinesID, NutrientID, "
                                      "BaseRecipeGramWeight) SELECT IngredientLinesID, ?, ? FROM "
                                      "IngredientLines WHERE RecipeID = ? AND LineOrder = ?",
                                      {food, grams, recipe.RecipeID, line}),
                          1);
            }
        }
    }

    // The friend's recipe as their program holds it: butter, their own sea salt and table salt
    // linked, the bread not.
    static CRecipe FriendsToast()
    {
        CRecipe recipe;
        recipe.Title = "Salted Butter Toast";
        recipe.Instructions = "Toast the bread, spread the butter and salt it.";
        recipe.Ingredients.AddLine(false, "", "tbsp", "butter", "", 2.0, 0, 28.4, kButter, false);
        recipe.Ingredients.AddLine(false, "", "pinch", "sea salt", "", 1.0, 0, 0.4, kFriendsOwn, false);
        recipe.Ingredients.AddLine(false, "", "tsp", "salt", "", 0.25, 0, 1.5, kTableSalt, false);
        recipe.Ingredients.AddLine(false, "", "slice", "bread", "", 1.0, 0, 0.0, -1, false);
        return recipe;
    }

    wxString WriteFile(const wxString& name, const wxString& text)
    {
        const wxString path = temp.File(name);
        EXPECT_TRUE(WriteTextFile(text, path));
        return path;
    }

    wxString friendsBox;
};

// Every import keeps the butter's link with its grams and leaves the two salts unlinked, and says
// so.
TEST_F(LinksOfAnotherDataFolder, EveryImportKeepsOnlyTheLinksThatNameTheSameFoodHere)
{
    const wxString document = FriendsToast().ToXml();
    struct Import
    {
        const char* how;
        std::function<void()> run;
        // Where the import says how many lines arrived unlinked.
        std::function<std::vector<wxString>()> told;
    };
    const auto reportLines = [this]
    { return prompt.LastReport() ? prompt.LastReport()->lines : std::vector<wxString>{}; };
    const auto messages = [this] { return prompt.Texts(panlark::test::CScriptedPrompt::Kind::Message); };
    const Import imports[] = {
        {"another box's file, by Import Recipes",
         [&]
         {
             CImportFromCRB import(context, friendsBox);
             ASSERT_EQ(import.OpenSourceBox(friendsBox), 0);
             ASSERT_EQ(import.FillRecipeList(), 1);
             import.SetAllChecked(true);
             prompt.ExpectProgress().ExpectReport("1 recipe");
             EXPECT_EQ(import.CopyCheckedRecipes(), 1);
         },
         reportLines},
        {"an exchange file",
         [&]
         {
             prompt.ExpectProgress().ExpectMessage(Answer::Ok, "successfully imported");
             CImportCommands(context).ImportSingleRecipeFile(WriteFile("toast.pkx", document), false);
         },
         messages},
        {"an exchange file of several recipes",
         [&]
         {
             CRecipe tea;
             tea.Title = "Tea";
             tea.Ingredients.AddLine(false, "", "bag", "tea", "", 1.0, 0, 2.0, kButter, false);
             prompt.ExpectProgress().ExpectReport("2 recipes");
             CImportCommands(context).ImportSingleRecipeFile(
                 WriteFile("two.pkx", "<PKX>\r\n" + document + tea.ToXml() + "</PKX>\r\n"), false);
         },
         reportLines},
        {"a mail's attachment opened with the program",
         [&]
         {
             prompt.ExpectRecipeBox(context.RecipeBox().GetDatabasePath())
                 .ExpectProgress()
                 .ExpectMessage(Answer::Ok, "successfully imported");
             panlark::OpenHandedOverFile(context, WriteFile("Salted_Butter_Toast.pkx", document));
         },
         messages},
        {"a web page's Import!",
         [&]
         {
             prompt.ExpectProgress().ExpectMessage(Answer::Ok, kTwoUnlinked);
             EXPECT_EQ(panlark::ImportRecipeFromPage(context, "<html><body><!--@ZVBEGIN--" + document +
                                                                  "@ZVEND--></body></html>"),
                       panlark::WebImportOutcome::Imported);
         },
         messages},
    };
    int boxes = 0;
    for (const Import& import : imports)
    {
        SCOPED_TRACE(import.how);
        ++boxes;
        const wxString home = MakeBox(wxString::Format("Home%d/Home%d.crb", boxes, boxes));
        ASSERT_TRUE(CRecipeBoxCommands(context).OpenRecipeBox(home));
        import.run();
        prompt.VerifyAllMet();

        EXPECT_EQ(Rows(home, kLinkedLines, {"Salted Butter Toast"}),
                  (std::vector<wxString>{"butter|1001|28.4", "sea salt||", "salt||", "bread||"}));
        const std::vector<wxString> told = import.told();
        EXPECT_TRUE(
            std::ranges::any_of(told, [](const wxString& text) { return text.Contains(kTwoUnlinked); }))
            << "the import does not say which lines came unlinked";
    }
}

// Between the boxes of one data folder every link names the same food: a copy carries them all, its
// own custom food included.
TEST_F(LinksOfAnotherDataFolder, ACopyBetweenBoxesOfThisDataFolderCarriesEveryLink)
{
    const wxString home = MakeBox("Home/Home.crb");
    const wxString second = MakeBox("Second/Second.crb");
    ASSERT_TRUE(CRecipeBoxCommands(context).OpenRecipeBox(home));
    CRecipe shake;
    shake.Title = "Protein Shake";
    shake.Ingredients.AddLine(false, "", "scoop", "protein powder", "", 1.0, 0, 30.0, kFriendsOwn, false);
    shake.Ingredients.AddLine(false, "", "tbsp", "butter", "", 1.0, 0, 14.2, kButter, false);
    StoreLinked(home, shake);
    ASSERT_EQ(Rows(home, kLinkedLines, {"Protein Shake"}),
              (std::vector<wxString>{"protein powder|100001|30", "butter|1001|14.2"}));

    prompt.ExpectRecipeBox(second);
    CRecipeTransfer(context).OnCopyRecipesToBox({{1, home, 0, false}});
    prompt.VerifyAllMet();
    EXPECT_EQ(Rows(second, kLinkedLines, {"Protein Shake"}),
              (std::vector<wxString>{"protein powder|100001|30", "butter|1001|14.2"}));
}

} // namespace

} // namespace links_of_another_data_folder_test
