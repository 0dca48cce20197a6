#pragma once

#include "core/app/AppContext.h"
#include "core/app/ShutdownSequence.h"
#include "core/boxes/DataFolderSkeleton.h"
#include "core/db/ADORecordset.h"
#include "core/files/FileUtils.h"
#include "core/recipebox/BoxCheck.h"
#include "core/recipebox/BoxSchema.h"
#include "core/settings/RegistryStore.h"
#include "core/support/SupportSchema.h"
#include "support/BoxDamage.h"
#include "support/HookRecorder.h"
#include "support/QueryRows.h"
#include "support/ScriptedPrompt.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <wx/config.h>
#include <wx/filename.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

namespace panlark::test
{

// A copy of the box at `target` as a program killed with the box open leaves it: the file, and its
// write-ahead log holding a recipe more, titled `title`, that the file itself does not hold yet.
inline void CopyAsLeftByAKilledProgram(const wxString& box, const wxString& target, const wxString& title)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(box.utf8_string().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_busy_timeout(db, kOutsideWriteWaitMs);
    sqlite3_wal_autocheckpoint(db, 0);
    const std::string insert = "PRAGMA journal_mode = WAL; INSERT INTO Recipes (RecipeID, Title) SELECT "
                               "max(RecipeID) + 1, '" +
                               title.utf8_string() + "' FROM Recipes;";
    EXPECT_EQ(sqlite3_exec(db, insert.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    std::error_code error;
    std::filesystem::create_directories(panlark::ToFsPath(target).parent_path(), error);
    for (const char* ending : {"", "-wal"})
        EXPECT_TRUE(std::filesystem::copy_file(panlark::ToFsPath(box + ending),
                                               panlark::ToFsPath(target + ending),
                                               std::filesystem::copy_options::overwrite_existing, error))
            << error.message();
    sqlite3_close(db);
}

// The program's closing with no pages to save: what closing does with the boxes alone.
class CNoPagesToSave : public IShutdownWindow
{
public:
    void SaveDayNotesIfChanged() override {}
    void SaveNutrientEntryIfChanged() override {}
    void SaveShoppingList(const wxString&) override {}
};

// A data folder in a temporary folder: its Data folder with the new-box template and the support
// database (open in the context), its recipe-box folder, a settings file of its own, the scripted
// prompt and a context whose hooks are recorded.
class CDataFolderTest : public testing::Test
{
protected:
    CDataFolderTest()
        : store(OpenSettingsFile(temp.File("panlark.conf"))), storeScope(*store), context(&prompt)
    {
        dataFolder = temp.File("My Panlark Recipes");
        context.Settings().MyPanlarkRecipes = dataFolder;
        recipeBoxFolder = context.Settings().GetRecipeBoxFolder();
        EXPECT_TRUE(wxFileName::Mkdir(recipeBoxFolder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
        EXPECT_TRUE(
            wxFileName::Mkdir(context.Settings().GetDataFolder(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
        templatePath = JoinPath(context.Settings().GetDataFolder(), kNewBoxTemplateFileName);
        EXPECT_TRUE(CreateRecipeBoxFile(templatePath));
        EXPECT_TRUE(CreateSupportDatabaseFile(
            JoinPath(context.Settings().GetDataFolder(), kSupportDatabaseFileName)));
        EXPECT_TRUE(context.OpenSupportDatabase());
        context.SetHooks(&hooks);
        hooks.pagesOf = &context;
    }

    // The path of box `name` in its own folder: <Rbox>/name/name.crb.
    wxString BoxPath(const wxString& name) const
    {
        return JoinPath(JoinPath(recipeBoxFolder, name), name + ".crb");
    }

    // A new box at a path below the recipe-box folder, holding recipes of these titles (ids 1, 2
    // ...), each with two ingredient lines; returns its path.
    wxString MakeBox(const wxString& relative, const std::vector<wxString>& titles = {})
    {
        const wxString path = JoinPath(recipeBoxFolder, relative);
        EXPECT_TRUE(wxFileName::Mkdir(JoinPath(wxFileName(path).GetPath(), "Pictures"), wxS_DIR_DEFAULT,
                                      wxPATH_MKDIR_FULL));
        wxString error;
        EXPECT_TRUE(CreateRecipeBoxFile(path, &error)) << error;
        CRecipeDB box;
        box.SetDatabasePath(path);
        EXPECT_TRUE(box.Open(box.GetConnectionString()));
        for (const wxString& title : titles)
        {
            CRecipe recipe;
            recipe.Title = title;
            recipe.Instructions = "Mix and bake " + title + ".";
            recipe.Ingredients.AddLine(false, "", "c", "flour", "", 2.0, 0, 0.0, -1, false);
            recipe.Ingredients.AddLine(false, "", "ts", "salt", "", 0.5, 0, 0.0, -1, false);
            recipe.Categories.Add("Baking");
            EXPECT_EQ(recipe.SaveNew(box), 0);
        }
        return path;
    }

    // What the window does once the check of the open box has ended (waited for here): a box found
    // whole has the program's own work begin on it.
    void CheckEnded()
    {
        EXPECT_TRUE(context.RecipeBox().Check().WaitUntilEnded(std::chrono::minutes(2)));
        context.RecipeBox().CheckEnded();
    }

    // A meal-plan entry and a shopping-list line naming the recipe of the box file.
    void AddReferences(const wxString& boxFile, int recipeId)
    {
        CSupportDB& support = context.Support();
        EXPECT_EQ(support.Execute("INSERT INTO RecipeList (RecipeListID, RecipeDate, MealNumber, RecipeID, "
                                  "CookbookFile) VALUES (?, '2024-05-01', 5, ?, ?)",
                                  {support.GetMaxId("RecipeList", "RecipeListID") + 1, recipeId, boxFile}),
                  1);
        EXPECT_EQ(
            support.Execute("INSERT INTO ShoppingList (ShoppingListID, ItemName, RecipeID, CookbookFile) "
                            "VALUES (?, 'flour', ?, ?)",
                            {support.GetMaxId("ShoppingList", "ShoppingListID") + 1, recipeId, boxFile}),
            1);
    }

    // The recipe ids the meal plan and the shopping list hold for the box file, plan first.
    std::vector<int> ReferencedIds(const wxString& boxFile)
    {
        std::vector<int> ids;
        for (const char* sql :
             {"SELECT RecipeID FROM RecipeList WHERE CookbookFile = ? ORDER BY RecipeListID",
              "SELECT RecipeID FROM ShoppingList WHERE CookbookFile = ? ORDER BY ShoppingListID"})
        {
            CADORecordset rs(&context.Support());
            EXPECT_TRUE(rs.Open(sql, {boxFile}));
            for (; rs.IsOpen() && !rs.IsEof(); rs.MoveNext())
            {
                int id = 0;
                rs.GetFieldValue(0, id);
                ids.push_back(id);
            }
        }
        return ids;
    }

    CTempDir temp;
    std::unique_ptr<wxConfigBase> store;
    CScopedRegistryStore storeScope;
    CScriptedPrompt prompt;
    CHookRecorder hooks;
    CAppContext context;
    wxString dataFolder;
    wxString recipeBoxFolder;
    wxString templatePath;
};

// The same data folder for the plain tests (TEST) of a suite that several files share, which
// cannot have a fixture of its own.
class CDataFolder : public CDataFolderTest
{
public:
    using CDataFolderTest::AddReferences;
    using CDataFolderTest::BoxPath;
    using CDataFolderTest::CheckEnded;
    using CDataFolderTest::context;
    using CDataFolderTest::dataFolder;
    using CDataFolderTest::hooks;
    using CDataFolderTest::MakeBox;
    using CDataFolderTest::prompt;
    using CDataFolderTest::recipeBoxFolder;
    using CDataFolderTest::temp;
    using CDataFolderTest::templatePath;

    void TestBody() override {}
};

} // namespace panlark::test
