/*
 * Tests what a salvage of a recipe box reports and saves. Each test builds a box of forty recipes
 * on disk. Two of them then overwrite chosen database pages, run the salvage through the command
 * with scripted answers, and compare the closing message with what the new box holds. The last
 * salvages an undamaged box directly and checks the report object and its text.
 */
#include "core/boxes/DataFolderFixture.h"
#include "core/boxes/RecipeBoxCommands.h"
#include "core/files/PartialFile.h"
#include "core/recipebox/BoxSalvage.h"
#include "support/BoxDamage.h"

namespace salvage_report_test
{

using panlark::JoinPath;
using Answer = CUserPrompt::Answer;

namespace
{

// A box of forty recipes whose ingredient lines have long names: the lines fill many pages.
class CDamagedLinesBox : public panlark::test::CDataFolder
{
public:
    // The checks here are EXPECT, since a fatal gtest assertion cannot be used in a constructor; a
    // failed one is recorded, but the test body still runs.
    CDamagedLinesBox()
    {
        std::vector<wxString> titles;
        for (int i = 1; i <= 40; ++i)
            titles.push_back(wxString::Format("Recipe %02d", i));
        path = MakeBox("family/family.crb", titles);
        CRecipeDB box;
        box.SetDatabasePath(path);
        EXPECT_TRUE(box.Open(box.GetConnectionString()));
        // Pads each line's number with zeros to 500 characters, so the 80 lines take some 40,000
        // bytes and one lost page takes only part of them. The 1 expected is not a row count, as
        // the update changes 80 rows.
        EXPECT_EQ(box.Execute("UPDATE IngredientLines SET PrepNotes = printf('%0500d', IngredientLinesID)"),
                  1);
    }

    wxString path;
};

} // namespace

// A salvage that saved every recipe but not every ingredient line says so, table by table: the
// recipes whole, the lines in part with how many could not be read.
TEST(NothingLostAtTheEdges, ASalvageOfABoxWhoseLinesAreDamagedSaysWhatWasLost)
{
    CDamagedLinesBox folder;
    ASSERT_FALSE(panlark::test::OverwriteSecondPageOf(folder.path, "IngredientLines").empty());

    const wxString target = folder.BoxPath("family salvaged");
    // The script must be complete before OfferSalvage runs: the question is answered Yes, progress
    // is shown, and the report closes with Ok.
    folder.prompt.ExpectMessage(Answer::Yes, "is damaged").ExpectProgress().ExpectMessage(Answer::Ok);
    EXPECT_EQ(CRecipeBoxCommands(folder.context).OfferSalvage(folder.path), target);
    folder.prompt.VerifyAllMet();
    const wxString told = folder.prompt.Texts(panlark::test::CScriptedPrompt::Kind::Message).back();

    CADODatabase salvaged;
    ASSERT_TRUE(salvaged.Open(CADODatabase::ConnectionStringFor(target)));
    // How many lines survive depends on the page layout, so the count is read from the new box and
    // the expected text built from it: 72 lines would give "72 of 80 saved; 8 could not be read".
    // The default of -1 makes a failed query fail the next check.
    const long long lines = salvaged.QueryInteger("SELECT count(*) FROM IngredientLines", {}, -1);
    ASSERT_GT(lines, 0);
    ASSERT_LT(lines, 80) << "the damaged page held some of the lines";
    EXPECT_TRUE(told.StartsWith("40 recipes were saved into the new recipe box " + target)) << told;
    EXPECT_TRUE(told.Contains("Some of what the damaged box held could not be read")) << told;
    EXPECT_TRUE(told.Contains("\nRecipes: 40 of 40 saved.")) << told;
    EXPECT_TRUE(told.Contains(
        wxString::Format("\nIngredient lines: %lld of 80 saved; %lld could not be read.", lines, 80 - lines)))
        << told;
    EXPECT_FALSE(wxFileName::Exists(panlark::PartialPathOf(target))) << "the new box took its name once done";
}

// A box whose category entries were all lost has them made again from its recipes' categories,
// with the ids the support data gives their names.
TEST(NothingLostAtTheEdges, ASalvageMakesLostCategoryEntriesAgainWithTheSupportDatasIds)
{
    CDamagedLinesBox folder;
    // The support data says 77 where the box's own entries say 7, so finding 77 afterwards shows
    // which id was used.
    ASSERT_EQ(folder.context.Support().Execute(
                  "INSERT INTO Categories (CategoryID, CategoryName) VALUES (77, ?)", {wxString("Picnic")}),
              1);
    long long root = 0;
    {
        CRecipeDB box;
        box.SetDatabasePath(folder.path);
        ASSERT_TRUE(box.Open(box.GetConnectionString()));
        ASSERT_EQ(box.Execute("UPDATE Recipes SET AllCategoriesText = '|Picnic'"), 1);
        ASSERT_EQ(box.Execute("INSERT INTO RecipeCategories (ID, RecipeID, CategoryID, CategoryName) SELECT "
                              "RecipeID, RecipeID, 7, 'Picnic' FROM Recipes"),
                  1);
        // SQLite reaches all rows of a table through its root page, so overwriting that page loses
        // all 40 entries. The page number must be read while the box still opens.
        root = box.QueryInteger("SELECT rootpage FROM sqlite_master WHERE name = 'RecipeCategories'", {}, 0);
    }
    ASSERT_TRUE(panlark::test::OverwritePages(folder.path, {root}));

    const wxString target = folder.BoxPath("family salvaged");
    folder.prompt.ExpectMessage(Answer::Yes, "is damaged").ExpectProgress().ExpectMessage(Answer::Ok);
    EXPECT_EQ(CRecipeBoxCommands(folder.context).OfferSalvage(folder.path), target);
    folder.prompt.VerifyAllMet();
    const wxString told = folder.prompt.Texts(panlark::test::CScriptedPrompt::Kind::Message).back();
    EXPECT_TRUE(told.Contains(
        "\nCategory entries: 0 of 40 saved; 40 could not be read; 40 made again from the categories their "
        "recipes name."))
        << told;
    CADODatabase salvaged;
    ASSERT_TRUE(salvaged.Open(CADODatabase::ConnectionStringFor(target)));
    // Counting distinct recipes shows that each of the 40 got its entry; repeated entries for one
    // recipe would not make up the number.
    EXPECT_EQ(
        salvaged.QueryInteger("SELECT count(DISTINCT RecipeID) FROM RecipeCategories WHERE CategoryID = 77 "
                              "AND CategoryName = 'Picnic'",
                              {}, -1),
        40);
}

// A box whose every table reads whole is reported whole.
TEST(NothingLostAtTheEdges, ASalvageThatReadEverythingSaysSo)
{
    CDamagedLinesBox folder;
    panlark::CSalvageReport report;
    const wxString target = folder.BoxPath("copy");
    ASSERT_TRUE(wxFileName::Mkdir(wxFileName(target).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    EXPECT_EQ(panlark::SalvageRecipeBox(folder.path, target, nullptr, &report), 40);
    EXPECT_TRUE(report.IsWhole());
    EXPECT_EQ(panlark::SalvageReportText(report),
              "Recipes: 40 of 40 saved.\nIngredient lines: 80 of 80 saved.")
        << "tables that held nothing are not named";
}

} // namespace salvage_report_test
