// Commands that used to report success, or nothing, when the data went elsewhere or nowhere: each
// test drives the command into the refusal and reads the files back.

#include "core/boxes/RecipeBoxCommands.h"
#include "core/edit/EditCategoriesModel.h"
#include "core/edit/NutrientEditorModel.h"
#include "core/edit/RecipeEditorFixture.h"
#include "core/exchange/ImportCommands.h"
#include "core/exchange/RecipeTextReader.h"
#include "core/exchange/TextImportTestSupport.h"
#include "core/plan/MealCalendarModel.h"
#include "core/plan/ShoppingListCommands.h"
#include "core/settings/RecipeSite.h"
#include "core/support/NutrientTestSupport.h"
#include "core/support/SupportSchema.h"
#include "support/QueryRows.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filename.h>

namespace told_the_truth_test
{

using panlark::JoinPath;
using Answer = CUserPrompt::Answer;

namespace
{

// The recipe editor's box ("a", Pie the current recipe) with the categories of the support
// database linked to its recipes: Baking (3), Soups (5), Stews (7), Comfort (9); Pie carries
// Soups and Stews, Tart Comfort and Soups.
class ToldTheTruth : public panlark::test::CRecipeEditorTest
{
protected:
    // Rows of earlier content would clash with the fixed ids, so Categories is emptied before it
    // is filled. The links and tags must agree with those ids and names, since the category tests
    // compare all three places.
    ToldTheTruth()
    {
        const std::pair<CADODatabase*, const char*> rows[] = {
            {&context.Support(), "DELETE FROM Categories"},
            {&context.Support(), "INSERT INTO Categories (CategoryID, CategoryName) VALUES "
                                 "(3, 'Baking'), (5, 'Soups'), (7, 'Stews'), (9, 'Comfort')"},
            {&context.RecipeBox(),
             "UPDATE Recipes SET AllCategoriesText = '|Soups|Stews' WHERE RecipeID = 1"},
            {&context.RecipeBox(),
             "UPDATE Recipes SET AllCategoriesText = '|Comfort|Soups' WHERE RecipeID = 2"},
            {&context.RecipeBox(),
             "INSERT INTO RecipeCategories (ID, RecipeID, CategoryID, CategoryName) VALUES "
             "(1, 1, 5, 'Soups'), (2, 1, 7, 'Stews'), (3, 2, 9, 'Comfort'), (4, 2, 5, 'Soups')"},
        };
        // Execute answers 1 for a statement that ran, not the number of rows: the inserts of four
        // rows give 1 as well.
        for (const auto& [db, sql] : rows)
            EXPECT_EQ(db->Execute(sql), 1) << sql;
    }

    // Makes the support database refuse every change.
    void MakeSupportReadOnly() { ASSERT_EQ(context.Support().Execute("PRAGMA query_only = 1"), 1); }

    // What both databases hold of the categories: the support database's names, the box's links
    // and its recipes' tags.
    std::vector<wxString> CategoryState()
    {
        // The three result sets go into one list, each in the order of its ids, so that comparing
        // two lists with == shows a change in either database.
        std::vector<wxString> state =
            panlark::test::Rows(context.Support(), "SELECT CategoryName FROM Categories ORDER BY CategoryID");
        for (const wxString& row : panlark::test::Rows(
                 context.RecipeBox(), "SELECT RecipeID, CategoryName FROM RecipeCategories ORDER BY ID"))
            state.push_back(row);
        for (const wxString& row : panlark::test::Rows(
                 context.RecipeBox(), "SELECT AllCategoriesText FROM Recipes ORDER BY RecipeID"))
            state.push_back(row);
        return state;
    }

    wxString LastMessage() const
    {
        const std::vector<wxString> texts = prompt.Texts(panlark::test::CScriptedPrompt::Kind::Message);
        return texts.empty() ? wxString() : texts.back();
    }

    wxString WriteFile(const wxString& name, const wxString& text)
    {
        // Binary mode keeps the line ends as given. The file is closed when the function returns,
        // so the caller can hand the path on at once.
        const wxString path = temp.File(name);
        wxFFile file(path, "wb");
        EXPECT_TRUE(file.IsOpened());
        file.Write(text, wxConvUTF8);
        return path;
    }
};

TEST_F(ToldTheTruth, AStartupImportIntoABoxThatFailsToOpenImportsNothing)
{
    // A file of that name that is no recipe box.
    const wxString broken = BoxPath("Broken");
    ASSERT_TRUE(wxFileName::Mkdir(wxFileName(broken).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    {
        // The inner block closes the file before the import tries to open it as a box.
        wxFFile file(broken, "wb");
        file.Write(wxString("no database"));
    }
    CRecipe scones;
    scones.Title = "Soda Bread";
    scones.Instructions = "Bake.";
    const wxString exchange = WriteFile("scones.pkx", scones.ToXml());

    // The box is chosen, fails to open (told), and the user picks no other and keeps the folder.
    // The program, started for the import alone, ends.
    prompt.ExpectRecipeBox(broken)
        .ExpectMessage(Answer::Ok)
        .ExpectOpenFile(std::nullopt)
        .ExpectMessage(Answer::Ok)
        .ExpectFolder(CUserPrompt::NoFolder())
        .ExpectMessage(Answer::Ok, "could not be opened");
    // Calls recorded while the fixture was set up are dropped, so that the count of EndProgram
    // below covers the import alone.
    hooks.calls.clear();
    EXPECT_FALSE(CImportCommands(context).ImportAtStartup(exchange));
    prompt.VerifyAllMet();
    EXPECT_EQ(hooks.CallsStartingWith("EndProgram").size(), 1u);
    EXPECT_EQ(context.RecipeBox().GetDatabasePath(), boxPath) << "the program stays on its box";
    // The exchange file holds one recipe; had it gone into the box already open, the count would
    // be 4.
    EXPECT_EQ(context.RecipeBox().CountRecipes(), 3) << "nothing went into the box that was open";
    for (const wxString& text : prompt.Texts(panlark::test::CScriptedPrompt::Kind::Message))
        EXPECT_FALSE(text.Contains("successfully imported")) << text;
}

TEST_F(ToldTheTruth, ABoxOrDataFolderWhosePathHoldsASemicolonOpens)
{
    // The names imitate pieces of a connection string: a bare semicolon, a key with its value, and
    // a setting after a semicolon. A path cut at the semicolon, or read as settings, would not
    // come back unchanged from GetDatabasePath.
    for (const char* relative : {"semi;colon/Family.crb", "x/Data Source=a;b.crb", "y/a;Mode=ro.crb"})
    {
        SCOPED_TRACE(relative);
        const wxString path = MakeBox(relative, {"Soup"});
        ASSERT_TRUE(wxFileName::FileExists(path));
        EXPECT_TRUE(CRecipeBoxCommands(context).OpenRecipeBox(path));
        EXPECT_EQ(context.RecipeBox().GetDatabasePath(), path);
        // One recipe tells this box from the fixture's own, which holds three.
        EXPECT_EQ(context.RecipeBox().CountRecipes(), 1);
    }

    // Here the semicolon is in a parent folder's name, and the support database is opened through
    // an object of its own, so the fixture's connection stays as it is.
    const wxString data = JoinPath(temp.File("My; Recipes"), "Data");
    ASSERT_TRUE(wxFileName::Mkdir(data, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    const wxString supportPath = JoinPath(data, panlark::kSupportDatabaseFileName);
    ASSERT_TRUE(panlark::CreateSupportDatabaseFile(supportPath));
    CSupportDB support;
    EXPECT_TRUE(support.OpenSupportDatabase(supportPath)) << support.GetLastErrorText();
}

TEST_F(ToldTheTruth, AnEmptyTitleWrittenAsRecipeTextReadsBackEmpty)
{
    CRecipe recipe;
    recipe.Source = "Grandma";
    recipe.Cuisine = "Irish";
    recipe.YieldNumber = 4;
    recipe.ScaleMultiple = 1;
    recipe.Instructions = "Bake.";
    recipe.Ingredients.AddLine(false, "", "c", "flour", "", 2.0, 0, 0.0, -1, false);
    std::vector<wxString> written;
    // The escape character '\0' turns off wxSplit's default, the backslash, so the text is split
    // at line feeds only. A carriage return left at the end of a line is taken off, as the reader
    // is given lines without their ends.
    for (wxString line : wxSplit(recipe.ToClipboardText(panlark::CRecipeSite()), '\n', '\0'))
        written.push_back(line.EndsWith("\r") ? line.RemoveLast() : line);

    // As written, and as a mail program sends it on with the blanks at the line ends dropped.
    std::vector<wxString> trimmed = written;
    for (wxString& line : trimmed)
        line.Trim(true);
    for (const std::vector<wxString>* lines : {&written, &trimmed})
    {
        const panlark::test::TextRead read = panlark::test::ReadTextLines(
            [](panlark::RecipeHandler onRecipe, panlark::MessageHandler onMessage)
            {
                return std::make_unique<panlark::CRecipeTextReader>(std::move(onRecipe), std::move(onMessage),
                                                                    panlark::test::ShippedMeasures());
            },
            *lines);
        // Exactly one recipe must come back, and the fields after the title must hold their own
        // values: an empty title may neither end the recipe nor take the next line as its text.
        ASSERT_EQ(read.recipes.size(), 1u);
        EXPECT_EQ(read.recipes[0].Title, "");
        EXPECT_EQ(read.recipes[0].Source, "Grandma");
        EXPECT_EQ(read.recipes[0].Cuisine, "Irish");
        EXPECT_EQ(read.recipes[0].Instructions, "Bake.");
    }
}

TEST_F(ToldTheTruth, EditCategoriesChangesBothDatabasesOrNeither)
{
    // Each database refuses in turn for both commands, so the test does not depend on which of
    // them the model writes first.
    struct Case
    {
        const char* what;
        bool supportRefuses; // else the box refuses
        bool combine;        // else delete
    };
    const Case cases[] = {
        {"delete, the box refuses", false, false},
        {"combine, the box refuses", false, true},
        {"delete, the support database refuses", true, false},
        {"combine, the support database refuses", true, true},
    };
    // One snapshot serves all four cases, because each must leave both databases as it found them.
    const std::vector<wxString> before = CategoryState();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new model for each case starts without the check marks of the case before.
        panlark::CEditCategoriesModel model(context);
        ASSERT_EQ(model.Refill(), 4);
        // Rows are counted from 0 in the order of the names, not of the ids: Baking 0, Comfort 1,
        // Soups 2, Stews 3. By id, Soups would be row 1.
        model.SetChecked(2, true); // Soups
        model.SetChecked(3, true); // Stews
        CADODatabase& refusing = c.supportRefuses ? static_cast<CADODatabase&>(context.Support())
                                                  : static_cast<CADODatabase&>(context.RecipeBox());
        // query_only refuses writes on this connection but still lets it read, so the model can
        // work up to its first change and CategoryState can read the result.
        ASSERT_EQ(refusing.Execute("PRAGMA query_only = 1"), 1);
        // Asked first, then told of the refusal alone.
        prompt.ExpectMessage(Answer::Ok, "are you sure?");
        prompt.ExpectMessage(Answer::Ok, "could not be changed");
        // CombineChecked gets the target category from the window state, which the callback fills
        // in place of the user's choice. Baking is not among the checked categories, so both would
        // have to be merged into it.
        const int result = c.combine ? model.CombineChecked(
                                           [this]
                                           {
                                               context.WindowState().m_nReclassifyCategoryId = 3;
                                               context.WindowState().m_strReclassifyCategory = "Baking";
                                           })
                                     : model.DeleteChecked();
        EXPECT_EQ(result, -1);
        prompt.VerifyAllMet();
        EXPECT_EQ(CategoryState(), before);
        // The cases share the connections, so the refusal must be lifted before the next case
        // makes the other database refuse.
        ASSERT_EQ(refusing.Execute("PRAGMA query_only = 0"), 1);
    }
}

TEST_F(ToldTheTruth, ARefusedNutrientSaveIsReportedAndStaysPending)
{
    CSupportDB& support = context.Support();
    // The stored value 75 differs from the 90 typed below, so the last check can tell a refused
    // save from one that went through.
    panlark::test::InsertFood(support, 20001, "Parsnip", {{"Energ_Kcal", 75.0}});
    panlark::CNutrientEditorModel model(support, &prompt);
    ASSERT_GE(model.FillAllEntries(), 1);
    ASSERT_EQ(model.LoadEntry(20001), 0);
    model.ShowEntry();
    model.SetText(1228, "90"); // Calories
    // Only now may the database refuse, as the food had to be inserted first.
    MakeSupportReadOnly();

    // Leaving the view saves without the notice; then the New/Save button.
    prompt.ExpectMessage(Answer::Ok, "could not be saved");
    model.SavePendingChange(false);
    prompt.VerifyAllMet();
    // The edit must survive the failed save: the model stays modified and the button still offers
    // to save, so the user can try again.
    EXPECT_TRUE(model.IsModified());
    EXPECT_EQ(model.NewOrSaveLabel(), "&Save");

    // With a change pending the button must save, not start a new food; asking for one fails the
    // test.
    struct CNoDialogs : panlark::INutrientEditorDialogs
    {
        std::optional<panlark::CDefinedIngredient> DefineNewIngredient(const wxString&,
                                                                       const wxString&) override
        {
            ADD_FAILURE() << "no new food was asked for";
            return std::nullopt;
        }
        std::optional<panlark::CCommonUnitTexts> ModifyCommonUnits(const wxString&,
                                                                   const panlark::CCommonUnitTexts&) override
        {
            return std::nullopt;
        }
    } dialogs;
    prompt.ExpectMessage(Answer::Ok, "could not be saved");
    EXPECT_EQ(model.OnNewOrSave(dialogs), panlark::CNutrientEditorModel::NewOrSaveResult::Nothing);
    prompt.VerifyAllMet();
    EXPECT_TRUE(model.IsModified());
    // Reading still works under query_only, and shows the value from before the edit.
    EXPECT_EQ(support.GetIntValue("SELECT Energ_Kcal FROM Nutrients WHERE NutrientID = 20001"), 75);
}

TEST_F(ToldTheTruth, RefusedDayNotesAreReported)
{
    panlark::CMealCalendarModel calendar(context);
    const wxDateTime day(12, wxDateTime::Mar, 2025);
    calendar.SelectDay(day);
    // The text is only held by the calendar until SaveDayNotes writes it, so the database can be
    // made to refuse in between.
    calendar.OnNotesChange("Buy eggs");
    MakeSupportReadOnly();
    prompt.ExpectMessage(Answer::Ok, "could not be saved");
    calendar.SaveDayNotes();
    prompt.VerifyAllMet();
    EXPECT_EQ(context.Support().GetDayNotes(day), "");
}

TEST_F(ToldTheTruth, AShoppingListFileTheTableRefusesAddsNothing)
{
    CShoppingList written;
    written.AddLine(1, 2.0, "c", "flour", "Baking", "", "Pie", 0, 0, wxString(), 0, "2", 0);
    written.AddLine(2, 1.0, "", "eggs", "Dairy", "", "Pie", 0, 0, wxString(), 0, "1", 0);
    // The list is built in memory and written to a file of its own; the ShoppingList table is
    // first touched when that file is opened.
    const wxString path = WriteFile("list.pks", written.ToFileXml());
    MakeSupportReadOnly();

    prompt.ExpectMessage(Answer::Ok, "could not be stored");
    EXPECT_EQ(panlark::CShoppingListCommands(context).OpenShoppingListFile(path), -1);
    prompt.VerifyAllMet();
    // Both the list in memory and the table must stay empty, or the window would show two lines
    // that are gone at the next start.
    EXPECT_EQ(context.ShoppingList().GetCount(), 0);
    EXPECT_EQ(context.Support().GetIntValue("SELECT Count(*) FROM ShoppingList"), 0);
}

} // namespace

} // namespace told_the_truth_test
