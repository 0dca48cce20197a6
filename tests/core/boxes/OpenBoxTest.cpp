#include "core/boxes/RecipeBoxCommands.h"

#include "core/boxes/DataFolderFixture.h"
#include "core/db/DbValue.h"
#include "core/settings/RegistryValues.h"

#include <filesystem>
#include <ostream>

using panlark::JoinPath;
using panlark::test::CHookRecorder;
using panlark::test::CScriptedPrompt;
using Kind = CScriptedPrompt::Kind;

namespace panlark
{
void PrintTo(const CRecipeBoxMenuItem& item, std::ostream* os)
{
    *os << "{" << item.commandId << ", \"" << item.text.utf8_string() << "\""
        << (item.isSeparator ? ", separator" : "") << "}";
}
void PrintTo(const CRecipeBoxBarItem& item, std::ostream* os)
{
    *os << "{\"" << item.caption.utf8_string() << "\", " << item.image << "}";
}
} // namespace panlark

namespace
{

const wxString kNoBoxesText =
    "No recipe boxes with extension *.CRB were found on your PC.  We suggest you reinstall Panlark.";

// The data folder of the box-command tests, with the box commands.
class OpenBox : public panlark::test::CDataFolderTest
{
protected:
    // What the settings file holds for a value ("" when nothing).
    wxString Saved(const wxString& name)
    {
        wxString text;
        RegReadString(name, text);
        return text;
    }

    CRecipeBoxCommands commands{context};
};

TEST_F(OpenBox, OpeningABoxNamesItInTheTitleAndCountsItsRecipes)
{
    const wxString family = MakeBox("family/Family.crb", {"Bread"});
    {
        CRecipeDB box;
        box.SetDatabasePath(family);
        ASSERT_TRUE(box.Open(box.GetConnectionString()));
        ASSERT_EQ(box.SetDBVersion(1.0), 1);
    }

    EXPECT_TRUE(commands.OpenRecipeBox(family));
    EXPECT_TRUE(context.RecipeBox().IsOpen());
    EXPECT_EQ(context.RecipeBox().GetDatabasePath(), family);
    EXPECT_EQ(context.Settings().CookbookPath, family);
    EXPECT_EQ(hooks.title, "Panlark [ Family.crb ]");
    EXPECT_NEAR(context.RecipeBox().GetDBVersion(), 1.1, 1e-9) << "an old box is brought up to date";
    EXPECT_TRUE(prompt.AllShown().empty());
    EXPECT_EQ(Saved("CookbookPath"), "") << "a good open saves nothing";

    // The count's word follows the number; a count that fails says so, never "-1 recipes".
    struct Case
    {
        const char* statement;
        int count;
        const char* text;
    };
    const Case cases[] = {
        {nullptr, 1, " (1 recipe)"},
        {"INSERT INTO Recipes (RecipeID, Title) VALUES (2, 'Soup')", 2, " (2 recipes)"},
        {"DELETE FROM Recipes", 0, " (0 recipes)"},
    };
    for (const Case& c : cases)
    {
        if (c.statement)
        {
            ASSERT_EQ(context.RecipeBox().Execute(c.statement), 1);
        }
        EXPECT_EQ(commands.UpdateRecipeCount(), 0);
        EXPECT_EQ(context.GetRecipeCount(), c.count);
        EXPECT_EQ(hooks.status, "Recipe Box: " + family + c.text);
    }
    context.RecipeBox().Close();
    commands.UpdateRecipeCount();
    EXPECT_EQ(context.GetRecipeCount(), -1);
    EXPECT_EQ(hooks.status, "Recipe Box: " + family + " (the recipe box could not be read)");
}

TEST_F(OpenBox, AMissingBoxSwitchesToTheFirstBoxOfTheRecipeBoxFolder)
{
    // Upper-case letters sort first: the box in "Old" comes before the one in "a".
    const wxString inA = MakeBox("a/a.crb");
    const wxString inOld = MakeBox("Old/b.CRB");
    ASSERT_TRUE(wxFileName::Mkdir(JoinPath(dataFolder, "Rbox/folder.crb")));

    // A folder with a box's name is no box either.
    for (const wxString& requested :
         {JoinPath(dataFolder, "Rbox/gone/gone.crb"), JoinPath(dataFolder, "Rbox/folder.crb")})
    {
        SCOPED_TRACE(requested.utf8_string());
        CScriptedPrompt scripted;
        CAppContext fresh(&scripted);
        fresh.Settings().MyPanlarkRecipes = dataFolder;
        CHookRecorder recorded;
        fresh.SetHooks(&recorded);
        scripted.ExpectMessage();

        EXPECT_TRUE(CRecipeBoxCommands(fresh).OpenRecipeBox(requested));
        ASSERT_EQ(scripted.Texts(Kind::Message).size(), 1u);
        EXPECT_EQ(scripted.Texts(Kind::Message)[0],
                  "The recipe box " + requested +
                      " was not found\nbut Panlark found other recipe boxes on your PC.\n\nSwitching to " +
                      inOld);
        EXPECT_EQ(scripted.AllShown()[0].caption, "Panlark");
        EXPECT_EQ(fresh.RecipeBox().GetDatabasePath(), inOld);
        EXPECT_TRUE(fresh.RecipeBox().IsOpen());
        EXPECT_EQ(fresh.Settings().CookbookPath, inOld);
        EXPECT_EQ(recorded.title, "Panlark [ b.CRB ]");
        EXPECT_EQ(Saved("CookbookPath"), "") << "the switch is kept for this run only";
    }
    EXPECT_TRUE(FileExists(inA));
}

TEST_F(OpenBox, WithNoBoxAnywhereTheOpenFailsAtOnce)
{
    const wxString first = MakeBox("first/first.crb");
    ASSERT_TRUE(commands.OpenRecipeBox(first));
    ASSERT_TRUE(wxRemoveFile(first));
    hooks.calls.clear();

    // Only the template is left, in the Data folder: it is not offered.
    const wxString missing = JoinPath(dataFolder, "Rbox/first/missing.crb");
    prompt.ExpectMessage(CUserPrompt::Answer::Ok, kNoBoxesText);
    EXPECT_FALSE(commands.OpenRecipeBox(missing));
    prompt.VerifyAllMet(); // no chooser, no folder question
    EXPECT_FALSE(context.RecipeBox().IsOpen());
    EXPECT_EQ(context.Settings().CookbookPath, missing);
    EXPECT_TRUE(hooks.calls.empty()) << "the title still names the box open before";
    EXPECT_FALSE(wxFileName::Exists(missing)) << "opening never makes a file";
    EXPECT_EQ(Saved("StartCookbook"), "");

    wxString path = missing;
    prompt.ExpectMessage(CUserPrompt::Answer::Ok, kNoBoxesText);
    EXPECT_FALSE(commands.LocateRecipeBoxes(path));
    EXPECT_EQ(path, missing);

    // A cancelled folder question left "<nofolder>": the usual folder is searched instead.
    context.Settings().MyPanlarkRecipes = CUserPrompt::NoFolder();
    prompt.ExpectMessage(CUserPrompt::Answer::Ok, kNoBoxesText);
    EXPECT_FALSE(commands.LocateRecipeBoxes(path));
    EXPECT_EQ(context.Settings().MyPanlarkRecipes, CApplicationSettings::GetDefaultDataFolder());
    EXPECT_EQ(Saved("MyPanlarkRecipes"), "");
}

TEST_F(OpenBox, AFileThatIsNotARecipeBoxTakesTheOpenFailurePath)
{
    const wxString good = MakeBox("good/good.crb", {"Stew"});
    struct Case
    {
        const char* name;
        std::string bytes; // empty: an SQLite database without the Recipes table
        bool chooseGood;   // the user picks another box in the chooser
    };
    const Case cases[] = {
        {"text.crb", "These are not the recipes you are looking for.\n", false},
        {"empty.crb", "", false},
        {"other.crb", "", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        wxString path = temp.Write(wxString("elsewhere/") + c.name, c.bytes);
        if (c.bytes.empty())
        {
            wxRemoveFile(path);
            CADODatabase other;
            ASSERT_TRUE(other.Create(path));
            ASSERT_EQ(other.Execute("CREATE TABLE Notes (ID INTEGER PRIMARY KEY)"), 1);
        }
        const std::string before = panlark::test::ReadBytes(path);
        hooks.calls.clear();
        hooks.title.clear();

        CScriptedPrompt scripted;
        scripted.ExpectMessage(CUserPrompt::Answer::Ok, "Sorry, could not open recipe box " + path + "\r\n")
            .ExpectOpenFile(c.chooseGood ? std::optional<wxString>(good) : std::nullopt)
            .ExpectMessage(
                CUserPrompt::Answer::Ok,
                "Please verify the location of your 'My Panlark Recipes' folder on the next screen.")
            .ExpectFolder(dataFolder);
        CAppContext fresh(&scripted);
        fresh.SetHooks(&hooks);
        // The box chosen instead opens and becomes the start box; with none chosen (and none open
        // before) no box is open, and the file that failed is never remembered.
        EXPECT_EQ(CRecipeBoxCommands(fresh).OpenRecipeBox(path), c.chooseGood);

        EXPECT_EQ(fresh.RecipeBox().IsOpen(), c.chooseGood);
        EXPECT_EQ(panlark::test::ReadBytes(path), before) << "nothing is written to a file that is no box";
        EXPECT_EQ(scripted.AllShown()[1].caption, "Open a Recipe Box (.CRB)");
        EXPECT_EQ(scripted.AllShown()[3].caption, "Please find your 'My Panlark Recipes' folder:");
        EXPECT_EQ(hooks.title, c.chooseGood ? wxString("Panlark [ good.crb ]") : wxString());
        EXPECT_EQ(Saved("StartCookbook"), c.chooseGood ? good : wxString());
        EXPECT_EQ(Saved("PicturePath"),
                  c.chooseGood ? JoinPath(wxFileName(good).GetPath(), "Pictures") : wxString());
        EXPECT_EQ(Saved("MyPanlarkRecipes"), dataFolder);
        EXPECT_EQ(Saved("SystemDatabasePath"), JoinPath(dataFolder, "Data/System.mdw"));
        if (c.name == std::string("text.crb"))
        {
            EXPECT_EQ(
                scripted.Texts(Kind::Message)[0],
                "Sorry, could not open recipe box " + path +
                    "\r\n\r\nPossible causes:\r\n\r\n1)  The file may not be a Panlark recipe box, "
                    "or it cannot be read (it may be damaged, or its permissions may not let you read "
                    "it).\r\nPlease see our FAQ at www.panlark.example.\r\n\r\n2.  Panlark is looking in "
                    "the wrong location for your 'My Panlark Recipes' folder.  This could happen if the "
                    "folder was moved, or if it belongs to another user and its permissions do not let you "
                    "use it.\r\nIn a moment, I'll prompt you to verify that location.\r\n\r\n3.  You have "
                    "moved recipe boxes from their "
                    "normal location or you have used special characters (e.g., ', /, etc.) in the "
                    "recipe box names, which is not allowed.");
        }
    }
}

// A prompt whose user deletes the box that was found while the message about it is open.
class CBoxVanishesPrompt : public CScriptedPrompt
{
public:
    Answer Message(const wxString& text, const wxString& caption, Buttons buttons, Icon icon) override
    {
        const Answer answer = CScriptedPrompt::Message(text, caption, buttons, icon);
        if (text.Contains("Switching to "))
            wxRemoveFile(text.AfterLast('\n').Mid(wxString("Switching to ").length()));
        return answer;
    }
};

TEST_F(OpenBox, ABoxThatVanishesBeforeItIsOpenedIsAskedFor)
{
    const wxString keep = temp.File("kept/keep.crb");
    ASSERT_TRUE(wxFileName::Mkdir(wxFileName(keep).GetPath()));
    ASSERT_TRUE(panlark::CreateRecipeBoxFile(keep));
    const wxString missing = JoinPath(dataFolder, "Rbox/missing.crb");
    const wxString notFoundStart = "The recipe box that Panlark is trying to open:\n\n";

    {
        SCOPED_TRACE("the user cancels the chooser");
        MakeBox("a/a.crb");
        CBoxVanishesPrompt scripted;
        scripted.ExpectMessage(CUserPrompt::Answer::Ok, "Switching to ")
            .ExpectMessage(CUserPrompt::Answer::Ok, notFoundStart)
            .ExpectOpenFile(std::nullopt);
        CAppContext fresh(&scripted);
        fresh.Settings().MyPanlarkRecipes = dataFolder;
        CHookRecorder recorded;
        fresh.SetHooks(&recorded);
        EXPECT_FALSE(CRecipeBoxCommands(fresh).OpenRecipeBox(missing));
        scripted.VerifyAllMet(); // and no folder question after the cancel
        EXPECT_EQ(recorded.endResult, -1);
        EXPECT_EQ(recorded.calls, std::vector<wxString>{"EndProgram"});
        EXPECT_EQ(Saved("StartCookbook"), "");
        EXPECT_EQ(Saved("MyPanlarkRecipes"), "");
    }
    {
        SCOPED_TRACE("the user chooses another box");
        const wxString b = MakeBox("b/b.crb");
        CBoxVanishesPrompt scripted;
        scripted.ExpectMessage(CUserPrompt::Answer::Ok, "Switching to " + b)
            .ExpectMessage(CUserPrompt::Answer::Ok, notFoundStart + b + "\n\nwas not found on this computer.")
            .ExpectOpenFile(keep)
            .ExpectFolder(dataFolder);
        CAppContext fresh(&scripted);
        fresh.Settings().MyPanlarkRecipes = dataFolder;
        CHookRecorder recorded;
        fresh.SetHooks(&recorded);
        EXPECT_TRUE(CRecipeBoxCommands(fresh).OpenRecipeBox(missing));
        EXPECT_EQ(scripted.AllShown()[1].caption, "Recipe box not found");
        EXPECT_EQ(scripted.AllShown()[3].caption,
                  "Please navigate to your 'My Panlark Recipes' folder, double-click on it, and press OK:");
        EXPECT_EQ(fresh.RecipeBox().GetDatabasePath(), keep);
        EXPECT_EQ(recorded.title, "Panlark [ keep.crb ]");
        EXPECT_FALSE(recorded.endResult);
        EXPECT_EQ(Saved("StartCookbook"), keep);
        EXPECT_EQ(Saved("PicturePath"), temp.File("kept/Pictures"));
    }
}

TEST_F(OpenBox, TheBoxListsFollowPathOrder)
{
    const wxString a = MakeBox("a.crb");
    const wxString b = MakeBox("Old/b.crb");
    const wxString family = MakeBox("family/Family.CRB");

    EXPECT_EQ(commands.RefreshRecipeBoxLists(), 0);
    using Item = panlark::CRecipeBoxMenuItem;
    EXPECT_EQ(hooks.menu, (std::vector<Item>{{6000, "Open B", false},
                                             {6001, "Open A", false},
                                             {6002, "Open FAMILY", false},
                                             {929992, "", true}}));
    using BarItem = panlark::CRecipeBoxBarItem;
    EXPECT_EQ(hooks.boxGroup, (std::vector<BarItem>{{"b", 12}, {"a", 12}, {"Family", 12}}));

    // A box's command opens it and leaves an empty current recipe behind.
    commands.OpenRecipeBox(a);
    context.CurrentRecipe().Title = "Left over";
    hooks.calls.clear();
    commands.OnOpenRecipeBoxMenuItem(6000);
    EXPECT_EQ(context.RecipeBox().GetDatabasePath(), b);
    EXPECT_EQ(context.CurrentRecipe().RecipeID, -1);
    EXPECT_EQ(context.CurrentRecipe().Title, "");
    EXPECT_EQ(hooks.calls,
              (std::vector<wxString>{"SetTitle Panlark [ b.crb ]", "ShowRecipe", "ClearResultList",
                                     "ApplyFilters", "SetStatusMessage Recipe Box: " + b + " (0 recipes)"}));
    for (int outside : {5999, 6003, 8000})
    {
        hooks.calls.clear();
        commands.OnOpenRecipeBoxMenuItem(outside);
        EXPECT_TRUE(hooks.calls.empty()) << outside;
    }

    // After a box is deleted, its item goes and nothing is doubled.
    ASSERT_TRUE(ShellDeleteTree(wxFileName(family).GetPath(), true));
    commands.RefreshRecipeBoxLists();
    EXPECT_EQ(hooks.menu,
              (std::vector<Item>{{6000, "Open B", false}, {6001, "Open A", false}, {929992, "", true}}));
    EXPECT_EQ(hooks.boxGroup, (std::vector<BarItem>{{"b", 12}, {"a", 12}}));
}

TEST_F(OpenBox, TheOpenCommandEmptiesTheRecipeWhetherOrNotABoxIsChosen)
{
    const wxString a = MakeBox("a/a.crb", {"Tart"});
    const wxString b = MakeBox("b/b.crb");
    ASSERT_TRUE(commands.OpenRecipeBox(a));
    ASSERT_EQ(commands.LoadRecipe(1, a, false), 0);
    hooks.calls.clear();

    prompt.ExpectOpenFile(std::nullopt);
    commands.OnOpenRecipeBox();
    EXPECT_EQ(context.RecipeBox().GetDatabasePath(), a);
    EXPECT_EQ(context.CurrentRecipe().RecipeID, -1);
    EXPECT_EQ(context.CurrentRecipe().Ingredients.GetCount(), 0);
    EXPECT_EQ(hooks.calls, (std::vector<wxString>{"ShowRecipe", "ApplyFilters",
                                                  "SetStatusMessage Recipe Box: " + a + " (1 recipe)"}));

    hooks.calls.clear();
    prompt.ExpectOpenFile(b);
    commands.OnOpenRecipeBox();
    EXPECT_EQ(context.RecipeBox().GetDatabasePath(), b);
    EXPECT_EQ(hooks.calls,
              (std::vector<wxString>{"SetTitle Panlark [ b.crb ]", "ClearResultList", "ShowRecipe",
                                     "ApplyFilters", "SetStatusMessage Recipe Box: " + b + " (0 recipes)"}));

    // The chooser of the import and the options: it starts in the recipe-box folder, changes no setting.
    prompt.ExpectOpenFile(std::nullopt);
    EXPECT_EQ(commands.PromptForRecipeBoxFile(), "");
    prompt.ExpectOpenFile(a);
    EXPECT_EQ(commands.PromptForRecipeBoxFile(), a);
    EXPECT_EQ(prompt.AllShown().back().caption, "Panlark Recipe Box (.CRB)");
    EXPECT_EQ(prompt.AllShown().back().text, "untitled.crb");
    EXPECT_EQ(context.Settings().CookbookPath, b);
}

TEST_F(OpenBox, LoadingARecipeOfAnotherBoxSwitchesToThatBox)
{
    const wxString a = MakeBox("a/a.crb", {"Tart"});
    const wxString b = MakeBox("b/b.crb", {"Pie", "Scones"});
    ASSERT_TRUE(commands.OpenRecipeBox(a));
    hooks.calls.clear();

    const wxDateTime before = wxDateTime::Today();
    EXPECT_EQ(commands.LoadRecipe(2, b, true), 0);
    const wxDateTime after = wxDateTime::Today();
    EXPECT_EQ(context.RecipeBox().GetDatabasePath(), b);
    EXPECT_EQ(context.Settings().CookbookPath, b);
    EXPECT_EQ(hooks.calls, (std::vector<wxString>{"SetTitle Panlark [ b.crb ]", "ShowChangingBoxNotice " + b,
                                                  "SetStatusMessage Recipe Box: " + b + " (2 recipes)"}));
    const CRecipe& recipe = context.CurrentRecipe();
    EXPECT_EQ(recipe.RecipeID, 2);
    EXPECT_EQ(recipe.Title, "Scones");
    ASSERT_EQ(recipe.Ingredients.GetCount(), 2);
    EXPECT_EQ(recipe.Ingredients.Lines()[1].Name, "salt");
    EXPECT_EQ(recipe.Categories.Names(), std::vector<wxString>{"Baking"});
    const wxString viewed =
        context.RecipeBox().GetScalarString("SELECT LastViewed FROM Recipes WHERE RecipeID = 2");
    EXPECT_TRUE(viewed.StartsWith(panlark::FormatIsoDate(before)) ||
                viewed.StartsWith(panlark::FormatIsoDate(after)))
        << viewed;

    // The same box, letter for letter, is not opened again; the automatic nutrient links run when set.
    hooks.calls.clear();
    context.Settings().nutri = true;
    EXPECT_EQ(commands.LoadRecipe(1, " " + b + " ", false), 0);
    EXPECT_EQ(context.CurrentRecipe().Title, "Pie");
    EXPECT_EQ(hooks.calls, std::vector<wxString>{"AutoLinkIngredients"});

    // A recipe that is not there leaves the current one as it was.
    prompt.ExpectMessage(CUserPrompt::Answer::Ok, "Could not load recipe.");
    EXPECT_EQ(commands.LoadRecipe(9, b, false), -1);
    EXPECT_EQ(context.CurrentRecipe().RecipeID, 1);
    EXPECT_EQ(context.CurrentRecipe().Title, "Pie");
}

} // namespace
