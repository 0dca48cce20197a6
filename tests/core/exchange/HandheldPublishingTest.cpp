/*
 * Publishes recipes, the shopping list and the ingredient list into temporary folders and checks
 * the files by reading them back. Recipes go into the family box and list lines into the support
 * tables; the publisher turns both into a tree of XML files, which the program's own readers then
 * parse. The fixture prepares the second target folder and one shopping-list line before its
 * tests, and the choices passed in decide which parts are written. Two plain tests need no box:
 * one maps folder names, the other covers the Pocket PC transfer.
 */
#include "core/exchange/HandheldPublishing.h"

#include "core/exchange/AdoFiltr.h"
#include "core/exchange/PublishingFixture.h"
#include "core/support/MasterEntries.h"
#include "core/support/MealPlanWindow.h"
#include "core/xml/Markup.h"

#include <fstream>

namespace handheld_publishing_test
{

using panlark::CHandheldChoices;
using panlark::CHandheldPublishing;
using panlark::CSelectedRecipe;
using panlark::JoinPath;
using Answer = CUserPrompt::Answer;

namespace
{

class HandheldPublishing : public panlark::test::CPublishingTest
{
protected:
    HandheldPublishing()
    {
        // PublishToBothFolders takes one folder as its argument and the other from this setting,
        // so it must be set before publishing.
        context.Settings().PalmDir = temp.File("palm");
        EXPECT_EQ(context.Support().InsertShoppingListItem(1, "2", 2.0, "cups", "rye flour", "",
                                                           "- Added Manually -", -1, -1, -1, "",
                                                           "Unassigned"),
                  0);
        // The line above went into the table; this brings it into the context's list as well.
        context.Support().LoadShoppingList(context.ShoppingList());
    }

    // Writes the tree into a root with the choices, for the recipes of the rows.
    void PublishInto(const wxString& root, const CHandheldChoices& choices,
                     const std::vector<CSelectedRecipe>& rows = {})
    {
        CHandheldPublishing(context, rows, today).Publish(root, choices);
    }

    // A fixed day, handed to the publisher so that the meal-plan window does not depend on the
    // clock: 14 days on is 28 March, 15 days on is 29 March.
    wxDateTime today{14, wxDateTime::Mar, 2025};
};

TEST_F(HandheldPublishing, BothTreesHoldTheRecipeItsPictureTheListsAndTheNamesTheHandheldReads)
{
    // The title holds characters a file name may not: the colon becomes a space (hence two in a
    // row), the slash a hyphen, and the apostrophe is dropped. The title inside the document stays
    // as typed.
    CRecipe soup = Recipe("Soup: A/B Mom's");
    soup.PictureFile1 = "soup.png";
    ASSERT_TRUE(wxFileName::Mkdir(PicturesOf(family), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    // The stream is a temporary, closed at the end of the statement, so the bytes are on disk
    // before publishing starts.
    std::ofstream(panlark::ToFsPath(JoinPath(PicturesOf(family), "soup.png")), std::ios::binary)
        << "png bytes";
    const std::vector<CSelectedRecipe> rows = {Add(family, soup)};

    EXPECT_TRUE(
        CHandheldPublishing(context, rows, today).PublishToBothFolders(temp.File("h"), CHandheldChoices{}));

    // The folder given as an argument gets a PANLARK subfolder; the one from the settings is used
    // as it stands.
    for (const wxString& root : {temp.File("h/PANLARK"), temp.File("palm")})
    {
        EXPECT_EQ(FilesIn(root), std::set<wxString>{"ilist.xml"}) << root;
        EXPECT_EQ(FilesIn(JoinPath(root, "recipes")), std::set<wxString>{"Soup  A-B Moms.pkx"}) << root;
        // The picture takes the recipe's file name and a .jpg ending, but its bytes are copied
        // unchanged from the .png.
        EXPECT_EQ(panlark::test::ReadBytes(JoinPath(root, "recipes/pictures/Soup  A-B Moms.jpg")),
                  "png bytes");
        EXPECT_EQ(FilesIn(JoinPath(root, "Shopping Lists")), std::set<wxString>{"My Current List.pks"});

        wxString xml;
        ASSERT_TRUE(panlark::ReadMarkupFile(JoinPath(root, "recipes/Soup  A-B Moms.pkx"), xml));
        CRecipe back;
        back.Reset();
        ASSERT_EQ(back.FromXml(xml), 0);
        EXPECT_EQ(back.Title, soup.Title);
        EXPECT_EQ(back.Ingredients.GetCount(), 2);

        wxString list;
        ASSERT_TRUE(panlark::ReadMarkupFile(JoinPath(root, "Shopping Lists/My Current List.pks"), list));
        EXPECT_TRUE(CShoppingList::IsFileDocument(list));
        EXPECT_NE(list.Find("rye flour"), wxNOT_FOUND);
        // The line as the table holds it, whatever the page shows.
        EXPECT_NE(list.Find("<DEPT>Unassigned</DEPT>"), wxNOT_FOUND) << list;
        EXPECT_NE(list.Find("<INGREDIENTMASTERID>-1</INGREDIENTMASTERID>"), wxNOT_FOUND) << list;
    }
    // Nothing of the tree lies directly in the folder the user gave.
    EXPECT_TRUE(FilesIn(temp.File("h")).empty());
}

TEST_F(HandheldPublishing, ClearingFirstRemovesOnlyTheTreesOwnFilesOfEarlierRuns)
{
    const wxString root = temp.File("root");
    // The upper-case .JPG shows that endings are matched without regard to letter case.
    const std::vector<wxString> ours = {"recipes/Old.pkx", "recipes/pictures/Old.JPG",
                                        "Shopping Lists/Old.pks"};
    // Each has either a tree ending in the wrong folder or a foreign ending in the right one, so
    // folder and ending must both match before a file is removed.
    const std::vector<wxString> theirs = {"notes.pkx", "recipes/notes.txt", "recipes/pictures/notes.pkx",
                                          "Shopping Lists/list.doc"};
    // Both rounds write the files anew and publish no recipes, so an old file's fate depends on
    // clearFirst alone.
    for (bool clearFirst : {false, true})
    {
        for (const wxString& name : ours)
            temp.Write("root/" + name, "old");
        for (const wxString& name : theirs)
            temp.Write("root/" + name, "the user's");
        CHandheldChoices choices;
        choices.clearFirst = clearFirst;
        PublishInto(root, choices);
        for (const wxString& name : ours)
            EXPECT_EQ(wxFileName::FileExists(JoinPath(root, name)), !clearFirst) << name;
        for (const wxString& name : theirs)
            EXPECT_EQ(panlark::test::ReadBytes(JoinPath(root, name)), "the user's") << name;
    }
}

TEST_F(HandheldPublishing, WithTheListUntickedNoShoppingListsFolderIsMade)
{
    CHandheldChoices choices;
    choices.shoppingList = false;
    PublishInto(temp.File("root"), choices);
    // Exists also finds folders, so even an empty one would fail here.
    EXPECT_FALSE(wxFileName::Exists(temp.File("root/Shopping Lists")));
    EXPECT_TRUE(wxFileName::FileExists(temp.File("root/ilist.xml")));
}

TEST_F(HandheldPublishing, TheIngredientListCarriesTildeCodesAndEndsWithTwoZeroBytes)
{
    // Added as 7 then 3 but expected in order of ID; the null department must come out as an empty
    // DEPT element.
    panlark::test::AddMasterEntries(context.Support(),
                                    {{7, "salt & pepper", "Spices"}, {3, "<b>ay", nullptr}});
    PublishInto(temp.File("root"), CHandheldChoices{});
    const std::string bytes = panlark::test::ReadBytes(temp.File("root/ilist.xml"));
    // "<" becomes ~~lt and "&" becomes ~~amp, while ">" keeps its usual &gt; form. The zero bytes
    // are appended as a counted string because a plain literal would end at the first of them.
    EXPECT_EQ(bytes,
              "<INGREDIENTS>\r\n"
              "<ID>3</ID>\r\n<K>~~ltb&gt;ay</K>\r\n<DEPT/>\r\n<U/>\r\n<NID>0</NID>\r\n"
              "<ID>7</ID>\r\n<K>salt ~~amp pepper</K>\r\n<DEPT>Spices</DEPT>\r\n<U/>\r\n<NID>0</NID>\r\n"
              "</INGREDIENTS>\r\n" +
                  std::string(2, '\0'));
}

TEST_F(HandheldPublishing, PlannedRecipesOfTheNextFourteenDaysAreWrittenAndNoLaterOnes)
{
    CRecipe inTime = Recipe("Day Fourteen Roast");
    CRecipe tooLate = Recipe("Day Fifteen Curry");
    Add(family, inTime);
    Add(family, tooLate);
    context.Support().AddRecipeToMealPlan(context.RecipeBox(), today + wxDateSpan::Days(14), inTime.RecipeID,
                                          panlark::kLunch, 0, 0, "");
    context.Support().AddRecipeToMealPlan(context.RecipeBox(), today + wxDateSpan::Days(15), tooLate.RecipeID,
                                          panlark::kDinner, 0, 0, "");
    // Yesterday's entry uses the same recipe as day fifteen, so a slip at either end of the window
    // shows up as the curry's file.
    context.Support().AddRecipeToMealPlan(context.RecipeBox(), today - wxDateSpan::Days(1), tooLate.RecipeID,
                                          panlark::kDinner, 0, 0, "");
    CHandheldChoices choices;
    choices.selectedRecipes = false;
    PublishInto(temp.File("root"), choices);
    EXPECT_EQ(FilesIn(temp.File("root/recipes")), std::set<wxString>{"Day Fourteen Roast.pkx"});

    // With both recipe sources off nothing may be written; a fresh root keeps the first run's
    // roast out of the count.
    choices.mealPlan = false;
    PublishInto(temp.File("other"), choices);
    EXPECT_TRUE(FilesIn(temp.File("other/recipes")).empty());
}

TEST(HandheldPublishingFolders, TheTreeGoesIntoItsOwnSubFolderOnceWithTheLetterCaseKept)
{
    // The last folder name is compared whole and without regard to case: PanLark/ is taken as it
    // is, slash included, while PANLARKS is another name and gets the subfolder.
    const std::pair<wxString, wxString> cases[] = {
        {"/tmp/h", "/tmp/h/PANLARK"},
        {"/home/Ann/Sync", "/home/Ann/Sync/PANLARK"},
        {"/home/ann/panlark", "/home/ann/panlark"},
        {"/home/ann/PanLark/", "/home/ann/PanLark/"},
        {"/home/ann/PANLARKS", "/home/ann/PANLARKS/PANLARK"},
        {"/", "/PANLARK"},
        {"PANLARK", "PANLARK"},
    };
    for (const auto& [folder, expected] : cases)
        EXPECT_EQ(CHandheldPublishing::MobileTreeFolder(folder), expected) << folder;
}

TEST_F(HandheldPublishing, AnEmptyFolderIsRefusedAndNothingIsWritten)
{
    prompt.ExpectMessage(Answer::Ok, "folder");
    // Two spaces count as no folder. The refusal comes before either tree is begun, so the palm
    // folder stays without a list too.
    EXPECT_FALSE(CHandheldPublishing(context, {}, today).PublishToBothFolders("  ", CHandheldChoices{}));
    prompt.VerifyAllMet();
    EXPECT_FALSE(wxFileName::Exists(temp.File("palm/ilist.xml")));
}

TEST(HandheldPublishingPocketPC, TheTransferSaysItIsNotAvailableHere)
{
    panlark::test::CScriptedPrompt prompt;
    prompt.ExpectMessage(Answer::Ok, "Transfer to a Pocket PC is not available on this platform.");
    panlark::PublishToPocketPC(prompt);
    prompt.VerifyAllMet();
    CAdoFiltr* filter = CAdoFiltr::GetInstance();
    EXPECT_EQ(filter, CAdoFiltr::GetInstance());
    EXPECT_EQ(filter->DeviceToDesktop("a", "", false, 1, "b"), CAdoFiltr::kLibraryNotFound);
}

} // namespace

} // namespace handheld_publishing_test
