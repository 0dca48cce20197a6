#include "core/support/SupportSalvage.h"

#include "core/boxes/DataFolderFixture.h"
#include "core/boxes/RecipeBoxCommands.h"
#include "core/boxes/SupportDamageCommands.h"
#include "core/files/PartialFile.h"
#include "core/plan/MealPlanCommands.h"
#include "core/plan/ShoppingChecklist.h"
#include "core/plan/ShoppingGridModel.h"
#include "core/plan/ShoppingPageModel.h"
#include "core/support/ShoppingList.h"
#include "support/SupportDamage.h"

#include "TestPaths.h"
#include <atomic>
#include <chrono>
#include <functional>
#include <set>

namespace support_salvage_test
{

using panlark::JoinPath;
using panlark::test::IdsOf;
using panlark::test::ReadBytes;
using Answer = CUserPrompt::Answer;

namespace
{

constexpr const char* kRefused = "the support database is damaged, and nothing more is written to it";

// A data folder whose support database is the one the program comes with, given what a cook adds,
// then damaged in a page of its foods and one of its shopping list (DamageSupportLikeADisk); it is
// open in the context, and its check beside the window has ended. The box Family holds Stew.
class DamagedSupport : public panlark::test::CDataFolderTest
{
protected:
    DamagedSupport()
    {
        context.SetProgramPath(PANLARK_BINARY_DIR "/panlark");
        shipped =
            JoinPath(JoinPath(panlark::FindSkeletonDataFolder(context.ProgramPath()), "Data"), "support.csy");
        path = JoinPath(context.Settings().GetDataFolder(), "support.csy");
        context.Support().Close();
        std::error_code error;
        EXPECT_TRUE(panlark::CopyFileWhole(shipped, path, error)) << error.message();
        damaged = panlark::test::DamageSupportLikeADisk(path);
        bytes = ReadBytes(path);
        family = MakeBox("Family/Family.crb", {"Stew"});
        EXPECT_TRUE(CRecipeBoxCommands(context).OpenRecipeBox(family));
        EXPECT_TRUE(context.OpenSupportDatabase());
        EXPECT_TRUE(context.Support().Check().WaitUntilEnded(std::chrono::minutes(2)));
    }

    CRecipe Stew()
    {
        CRecipe stew;
        EXPECT_EQ(CRecipeBoxCommands(context).LoadRecipeInto(1, family, false, stew), 0);
        return stew;
    }

    wxString shipped;
    wxString path;
    wxString family;
    panlark::test::CDamagedSupport damaged;
    std::string bytes;
};

} // namespace

// Found damaged by its check, the support database is told once, whatever reads meet the damage
// after; each write the cook makes is refused, and told with that cause; the file stays byte for
// byte as it was.
TEST_F(DamagedSupport, IsToldOnceAndEveryWriteIsRefusedWithTheCause)
{
    CSupportDB& support = context.Support();
    ASSERT_TRUE(support.FoundDamage());
    prompt.ExpectMessage(Answer::No,
                         "The support database " + path + " is damaged: parts of the file cannot be read.");
    EXPECT_TRUE(panlark::CSupportDamageCommands(context).TellFoundDamage());
    prompt.VerifyAllMet();
    const wxString told = prompt.AllShown().back().text;
    for (const char* part :
         {"the nutrition figures of your recipes", "the foods of the nutrient list",
          "your meal plan and your shopping list", "Nothing more is written to it", "What Panlark found:\n"})
        EXPECT_TRUE(told.Contains(part)) << part;
    // A read that meets the damage says nothing more.
    panlark::CFillRows foods;
    support.SearchNutrients(foods, "");
    EXPECT_FALSE(panlark::CSupportDamageCommands(context).TellFoundDamage());

    panlark::CShoppingGridModel grid(context);
    panlark::CShoppingPageModel page(context, grid);
    const CRecipe stew = Stew();
    const struct
    {
        const char* write;
        std::function<void()> make;
        wxString told;
    } writes[] = {
        {"the recipe's lines added to the list",
         [&]
         {
             panlark::CShoppingChecklist(context).AddToShoppingList(
                 stew, panlark::CShoppingChecklist::FillChecklist(stew, 1.0), std::nullopt);
         },
         wxString("2 items could not be added to your shopping list: ") + kRefused + "."},
        {"an item typed on the page", [&] { page.AddItem("eggs", "2", ""); },
         "Sorry, the shopping list item could not be saved.\n\nThe support database is damaged, and nothing "
         "more is written to it."},
        {"the recipe planned",
         [&] { panlark::CMealPlanCommands(context).AddRecipe(stew, wxDateTime::Today(), 5); },
         wxString("Sorry, the recipe could not be added to your meal plan: ") + kRefused + "."},
    };
    for (const auto& write : writes)
    {
        SCOPED_TRACE(write.write);
        prompt.ExpectMessage(Answer::Ok, write.told);
        write.make();
        prompt.VerifyAllMet();
        EXPECT_EQ(prompt.AllShown().back().text, write.told);
    }
    // The list as it was read before: a table that refuses to be cleared keeps it.
    context.ShoppingList().AddLine(1, 1.0, "", "Item number 1 of the list", "Unassigned", "", "", -1, -1, "",
                                   -1, "1", 0);
    const wxString notCleared = wxString("Sorry, your shopping list could not be cleared: ") + kRefused + ".";
    prompt.ExpectMessage(Answer::Ok, "Are you sure you want to clear it?")
        .ExpectMessage(Answer::Ok, notCleared);
    support.ClearShoppingList(context.ShoppingList(), prompt);
    prompt.VerifyAllMet();
    EXPECT_EQ(prompt.AllShown().back().text, notCleared);
    EXPECT_EQ(context.ShoppingList().GetCount(), 1);
    support.Close();
    EXPECT_TRUE(ReadBytes(path) == bytes) << "nothing was written into the damaged file";
}

// The salvage keeps the damaged file under another name and puts a new one in its place: every row
// that can still be read, the readable shopping-list items and the cook's own food among them, and
// every food the program comes with; the largest food id given stays. The program works on the new
// file at once.
TEST_F(DamagedSupport, TheSalvageKeepsWhatCanBeReadAndPutsBackTheShippedRows)
{
    prompt.ExpectMessage(Answer::Yes, "The support database " + path + " is damaged")
        .ExpectProgress()
        .ExpectMessage(Answer::Ok, "A new support database was made in place of the damaged " + path +
                                       ".  The damaged file is kept as " + path + ".damaged.");
    EXPECT_TRUE(panlark::CSupportDamageCommands(context).TellFoundDamage());
    prompt.VerifyAllMet();
    const wxString report = prompt.AllShown().back().text;
    // A damaged table cannot be counted either.
    EXPECT_TRUE(
        report.Contains(wxString::Format("Shopping list items: %zu saved; a damaged part could not be "
                                         "read, and how many it held is not known.",
                                         damaged.readableListIds.size())))
        << report;
    EXPECT_TRUE(report.Contains("Foods of the nutrient list: ")) << report;
    EXPECT_TRUE(report.Contains("put back from Panlark's own copy.")) << report;
    EXPECT_TRUE(report.Contains("a food, keyword, category or list entry you had deleted may be back"))
        << report;
    EXPECT_TRUE(report.Contains("what could not be read of them is lost.")) << report;
    EXPECT_TRUE(ReadBytes(path + ".damaged") == bytes) << "the damaged file is kept as it was";
    EXPECT_FALSE(wxFileName::Exists(panlark::PartialPathOf(path)));

    const std::atomic<bool> stop{false};
    EXPECT_EQ(panlark::CheckBoxWhole(path, stop).verdict, panlark::CBoxCheckResult::Verdict::Whole);
    CSupportDB& support = context.Support();
    ASSERT_TRUE(support.IsOpen());
    EXPECT_TRUE(support.Check().WaitUntilEnded(std::chrono::minutes(2)));
    EXPECT_FALSE(support.FoundDamage());
    EXPECT_EQ(IdsOf(support, "SELECT ShoppingListID FROM ShoppingList"), damaged.readableListIds);
    EXPECT_EQ(support.GetStringValue("SELECT Shrt_Desc FROM Nutrients WHERE NutrientID = ?",
                                     {panlark::test::kCooksOwnFood}),
              "Granola of my own");
    CADODatabase original;
    ASSERT_TRUE(original.OpenReadOnly(CADODatabase::ConnectionStringFor(shipped)));
    const std::set<long> shippedFoods = IdsOf(original, "SELECT NutrientID FROM Nutrients");
    const std::set<long> foods = IdsOf(support, "SELECT NutrientID FROM Nutrients");
    EXPECT_TRUE(std::includes(foods.begin(), foods.end(), shippedFoods.begin(), shippedFoods.end()));
    EXPECT_EQ(foods.size(), shippedFoods.size() + 1);
    EXPECT_EQ(support.GetLongValue("SELECT LargestID FROM LargestIdsGiven WHERE TableName = 'Nutrients'"),
              100003);
    EXPECT_EQ(support.NextCustomNutrientId(), 100004);
    EXPECT_EQ(support.GetStringValue("SELECT Email FROM EmailAddresses"), "aunt@example.org");
    EXPECT_EQ(support.GetStringValue("SELECT Title FROM RecipeList"), "Stew");
    for (const char* table : {"Categories", "Keywords", "Measures", "IngredientMasterTable"})
        EXPECT_EQ(support.GetLongValue(wxString("SELECT count(*) FROM ") + table),
                  original.QueryInteger(wxString("SELECT count(*) FROM ") + table, {}, -1))
            << table;
    EXPECT_EQ(support.GetLongValue("SELECT count(*) FROM IngredientMasterTable WHERE KeywordKey IS NULL"), 0);
    EXPECT_GT(context.Measures().size(), 0u) << "the lists are read from the new file";

    // The new file takes writes again, and a damage found in it would be told anew.
    panlark::CShoppingGridModel grid(context);
    EXPECT_TRUE(panlark::CShoppingPageModel(context, grid).AddItem("eggs", "2", ""));
    EXPECT_TRUE(context.WindowState().m_strDamagedSupportTold.empty());
}

} // namespace support_salvage_test
