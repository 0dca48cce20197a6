// Edited ingredient lines weighed again, the support database's SQL update files, and the
// messages of the category editor.
#include "TestPaths.h"
#include "core/boxes/DiagnosticsLog.h"
#include "core/boxes/SqlUpdateFile.h"
#include "core/edit/EditCategoriesModel.h"
#include "core/edit/IngredientGridModel.h"
#include "core/edit/NutrientLinker.h"
#include "core/edit/RecipeEditorFixture.h"
#include "core/files/FileUtils.h"
#include "core/files/TextFiles.h"
#include "core/recipe/Recipe.h"
#include "support/QueryRows.h"
#include "support/TempDir.h"

#include <wx/filefn.h>

#include <filesystem>
#include <fstream>

namespace panlark::test
{

// Pie (line 1 "2 c flour", line 2 "1/2 ts salt") in a data folder whose support database knows
// flour (a cup weighs 125 g; 100 kcal in 100 g).
class LastParts : public CRecipeEditorTest
{
protected:
    LastParts()
    {
        AddFood({1, "flour", "1 cup", 125.0, "", 0.0});
        AddMasterName(11, "flour", 1);
        EXPECT_EQ(context.Support().Execute("UPDATE Nutrients SET Energ_Kcal = 100 WHERE NutrientID = 1"), 1);
    }

    // A file of the data folder's Data folder.
    wxString WriteDataFile(const wxString& name, const std::string& bytes)
    {
        const wxString path = JoinPath(context.Settings().GetDataFolder(), name);
        std::ofstream(ToFsPath(path), std::ios::binary) << bytes;
        return path;
    }
    wxString StoredLink(int lineId)
    {
        const auto rows = Rows(context.RecipeBox(),
                               "SELECT NutrientID, BaseRecipeGramWeight FROM IngredientLinesNutrients "
                               "WHERE IngredientLinesID = ?",
                               {lineId});
        return rows.empty() ? wxString("(none)") : rows.front();
    }
    wxString Log()
    {
        wxString text;
        return wxFileExists(DiagnosticsLogPath()) && ReadWholeFile(DiagnosticsLogPath(), text) ? text
                                                                                               : wxString();
    }
};

// The editor's page as the grid sees it: an edited quantity, measure or name has the line linked
// again, as the Edit tab does it.
class CRelinkingWindow : public CEditorWindowRecorder
{
public:
    CRelinkingWindow(CAppContext& context) : m_context(context) {}
    void RelinkLine(int row, bool nameChanged) override
    {
        CIngredientLine& line = m_context.CurrentRecipe().Ingredients[row];
        outcome =
            CNutrientLinker(m_context.RecipeBox(), m_context.Support()).RelinkAfterEdit(line, nameChanged);
    }
    LinkOutcome outcome = LinkOutcome::NotLinked;

private:
    CAppContext& m_context;
};

TEST_F(LastParts, EditedLinesAreWeighedAgainOrLeftOutOfTheTotals)
{
    // Flour linked by hand at a weight no rule gives.
    CRecipe& recipe = context.CurrentRecipe();
    ASSERT_EQ(recipe.Ingredients[0].SaveNutrientLink(context.RecipeBox(), 1, 300.0), 0);
    context.RecipeBox().LoadIngredientLines(1, recipe.Ingredients);
    CRelinkingWindow page(context);
    CIngredientGridModel grid(context, page);
    grid.Fill();

    struct Case
    {
        const char* what;
        int column;
        const char* typed;
        const char* link; // the stored link afterwards: "NutrientID|grams"
        double kcal;      // the recipe's energy total afterwards
        bool named;       // the nutrition log names the line as not weighed
    };
    const Case cases[] = {
        {"unchanged cell", 1, "2", "1|300.", 300.0, false},
        {"quantity changed", 1, "3", "1|375.", 375.0, false},
        {"measure changed", 2, "tbsp", "1|23.4375", 23.4375, false},
        {"no rule fits", 2, "handful", "1|", 0.0, true},
        {"unchanged cell while unweighed", 2, "handful", "1|", 0.0, true},
        {"quantity changed while unweighed", 1, "10", "1|", 0.0, true},
        {"a measure that weighs again", 2, "cups", "1|1250.", 1250.0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        grid.Commit(0, c.column, grid.CellText(0, c.column), c.typed);
        EXPECT_EQ(StoredLink(1), c.link);

        // What the Nutrition page shows after the edit: the lines read again, their totals and log.
        context.RecipeBox().LoadIngredientLines(1, recipe.Ingredients);
        EXPECT_EQ(recipe.Ingredients[0].NutrientID, 1) << "the food chosen stays";
        ASSERT_EQ(context.RecipeBox().ComputeNutrition(recipe, context.Support()), 0);
        EXPECT_NEAR(recipe.Nutrition.Energ_Kcal.value_or(0.0), c.kcal, 1e-6);
        EXPECT_NEAR(recipe.Nutrition.TotalGramWeight, c.kcal, 1e-6);
        CFillRows rows;
        CRecipeDB::FillIngredientNutritionList(recipe, rows);
        EXPECT_EQ(rows[0].image, 16) << "still linked";
        const wxString line = recipe.Ingredients[0].TextQty + " " + recipe.Ingredients[0].Measure + " flour";
        EXPECT_EQ(recipe.NutritionLog.Contains("Could not weigh " + line), c.named) << recipe.NutritionLog;
    }
    EXPECT_EQ(page.outcome, LinkOutcome::Linked);
    grid.Commit(0, 2, "cups", "pinch");
    EXPECT_EQ(page.outcome, LinkOutcome::Unweighed);
}

TEST_F(LastParts, RunSqlFileRunsEachLineAndSkipsFailingAndEmptyOnes)
{
    WriteDataFile("update.upd", "CREATE TABLE Extra (Value INTEGER)\r\n"
                                "INSERT INTO Extra VALUES (1)\r\n"
                                "\r\n"
                                "INSERT INTO NoSuchTable VALUES (2)\r\n"
                                "INSERT INTO Extra VALUES (3)\r\n");
    EXPECT_EQ(RunSqlFile(context.Settings(), context.Support(), "update.upd"), 0);
    EXPECT_EQ(Rows(context.Support(), "SELECT Value FROM Extra ORDER BY Value"),
              (std::vector<wxString>{"1", "3"}))
        << "the lines after a failing and an empty one still run";
    EXPECT_TRUE(Log().Contains("update.upd: 3 of 5 lines run, 2 skipped")) << Log();

    // A file without a line runs nothing; one that is not there is reported.
    WriteDataFile("empty.upd", "");
    EXPECT_EQ(RunSqlFile(context.Settings(), context.Support(), "empty.upd"), -1);
    const wxString missing = JoinPath(context.Settings().GetDataFolder(), "missing.upd");
    prompt.ExpectMessage(CUserPrompt::Answer::Ok, "Failed to open " + missing);
    EXPECT_EQ(RunSqlFile(context.Settings(), context.Support(), "missing.upd"), 0);
    prompt.VerifyAllMet();

    // Lines end at a line feed, with or without a carriage return; the last needs no end.
    EXPECT_EQ(SqlFileLines("a\r\nb\nc"), (std::vector<wxString>{"a", "b", "c"}));
    EXPECT_EQ(SqlFileLines("a\r\n\r\nb\r\n"), (std::vector<wxString>{"a", "", "b"}));
}

// A support database of earlier days, without the sugar column, gets it from the update file the
// program ships, when a food's record is first read.
TEST_F(LastParts, OlderSupportDatabaseRunsTheShippedSugarChanges)
{
    std::string shipped;
    ASSERT_TRUE(ReadWholeFileBytes(PANLARK_BINARY_DIR "/skeleton/Data/SugarChanges.upd", shipped));
    ASSERT_TRUE(shipped.starts_with("ALTER TABLE Nutrients ADD COLUMN TotalSugars REAL\r\n"));
    // Its first food, as the file gives it: "UPDATE Nutrients SET TotalSugars = 0.06 WHERE NDB_NO = '01001'".
    const size_t first = shipped.find("\r\n") + 2;
    const std::string update = shipped.substr(first, shipped.find("\r\n", first) - first);
    const size_t number = update.find("NDB_NO = '");
    ASSERT_NE(number, std::string::npos) << update;
    const wxString ndbNo = update.substr(number + 10, update.size() - number - 11);
    const double sugars = std::stod(update.substr(update.find(" = ") + 3));
    WriteDataFile("SugarChanges.upd", shipped);

    CSupportDB& support = context.Support();
    ASSERT_EQ(support.Execute("ALTER TABLE Nutrients DROP COLUMN TotalSugars"), 1);
    ASSERT_EQ(support.Execute("UPDATE Nutrients SET NDB_NO = ? WHERE NutrientID = 1", {ndbNo}), 1);

    prompt.ExpectMessage(CUserPrompt::Answer::Ok, "Please wait a moment while we import sugar information.");
    CNutritionInfo record;
    ASSERT_EQ(support.LoadNutrientRecord(1, &record), 0);
    prompt.VerifyAllMet();
    EXPECT_EQ(record.TotalSugars, sugars);
    EXPECT_TRUE(Log().Contains("SugarChanges.upd: ")) << Log();
    EXPECT_TRUE(Log().Contains(", 0 skipped")) << "every line of the shipped file runs";
}

// Edit Categories asks and reports in the user's words: no statement, no id.
TEST_F(LastParts, EditCategoriesAsksAndReportsInTheUsersWords)
{
    CSupportDB& support = context.Support();
    ASSERT_EQ(support.Execute("DELETE FROM Categories"), 1);
    ASSERT_EQ(support.Execute("INSERT INTO Categories (CategoryID, CategoryName) VALUES "
                              "(3, 'Baking'), (5, 'Soups'), (7, 'Stews'), (9, 'Comfort')"),
              1);
    CEditCategoriesModel model(context);
    ASSERT_EQ(model.Refill(), 4);
    const auto check = [&](const wxString& name)
    {
        for (int row = 0; row < static_cast<int>(model.Rows().size()); ++row)
            if (model.Rows()[static_cast<size_t>(row)].text == name)
                model.SetChecked(row, true);
    };
    using Answer = CUserPrompt::Answer;
    using Kind = CScriptedPrompt::Kind;

    check("Soups");
    check("Stews");
    context.WindowState().m_nReclassifyCategoryId = 9;
    context.WindowState().m_strReclassifyCategory = "Comfort";
    prompt.ExpectMessage(Answer::Ok).ExpectMessage(Answer::Ok);
    EXPECT_EQ(model.CombineChecked([] {}), 0);
    EXPECT_EQ(prompt.Texts(Kind::Message),
              (std::vector<wxString>{"Combine the 2 checked categories into \"Comfort\"... are you sure?",
                                     "Combined the 2 checked categories into \"Comfort\"."}));
    EXPECT_EQ(prompt.AllShown().at(0).caption, "Combine categories");
    EXPECT_EQ(Rows(support, "SELECT CategoryName FROM Categories ORDER BY CategoryID"),
              (std::vector<wxString>{"Baking", "Comfort"}));

    check("Baking");
    prompt.ExpectMessage(Answer::Ok, CEditCategoriesModel::kDeleteQuestion).ExpectMessage(Answer::Ok);
    EXPECT_EQ(model.DeleteChecked(), 0);
    const std::vector<wxString> texts = prompt.Texts(Kind::Message);
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(
        std::vector<wxString>(texts.begin() + 2, texts.end()),
        (std::vector<wxString>{CEditCategoriesModel::kDeleteQuestion, "Deleted the checked category."}));
    EXPECT_EQ(Rows(support, "SELECT CategoryName FROM Categories"), std::vector<wxString>{"Comfort"});
}

} // namespace panlark::test
