#pragma once

#include "core/app/AppContext.h"
#include "core/boxes/RecipeBoxCommands.h"
#include "core/db/ADORecordset.h"
#include "core/files/FileUtils.h"
#include "core/recipebox/BoxSchema.h"
#include "core/settings/RegistryStore.h"
#include "support/HookRecorder.h"
#include "support/ScriptedPrompt.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/config.h>
#include <wx/filename.h>

#include <memory>

namespace panlark::test
{

// A data folder in a temporary folder with two recipe boxes, "Family" (open) and "Party", a
// settings file of its own, the scripted prompt and a context whose hooks are recorded.
class ImportFixture : public testing::Test
{
protected:
    ImportFixture()
        : store(panlark::OpenSettingsFile(temp.File("panlark.conf"))), storeScope(*store), context(&prompt)
    {
        dataFolder = temp.File("My Panlark Recipes");
        context.Settings().MyPanlarkRecipes = dataFolder;
        context.SetHooks(&hooks);
        hooks.pagesOf = &context;
        family = MakeBox("Family");
        party = MakeBox("Party");
        CRecipeBoxCommands(context).ScanRecipeBoxFiles(context.RecipeBoxFiles());
        context.Settings().CookbookPath = family;
        context.RecipeBox().SetDatabasePath(family);
        context.RecipeBox().GetConnectionString();
        EXPECT_TRUE(context.RecipeBox().Open());
    }

    wxString MakeBox(const wxString& name)
    {
        const wxString folder = JoinPath(JoinPath(dataFolder, "Rbox"), name);
        EXPECT_TRUE(wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
        const wxString path = JoinPath(folder, name + ".crb");
        wxString error;
        EXPECT_TRUE(panlark::CreateRecipeBoxFile(path, &error)) << error;
        return path;
    }

    // Opens a new empty box of the name in the context's place of the open one; false when it
    // cannot be opened.
    bool OpenNewBox(const wxString& name)
    {
        CRecipeDB& box = context.RecipeBox();
        box.Close();
        box.SetDatabasePath(MakeBox(name));
        box.GetConnectionString();
        return box.Open();
    }

    CTempDir temp;
    std::unique_ptr<wxConfigBase> store;
    panlark::CScopedRegistryStore storeScope;
    CScriptedPrompt prompt;
    CHookRecorder hooks;
    CAppContext context;
    wxString dataFolder;
    wxString family;
    wxString party;
};

// The import fixture for plain tests: a suite that tests of several files share takes plain tests
// alone (gtest), which make the fixture by hand.
class CImportScene : public ImportFixture
{
public:
    using ImportFixture::context;
    using ImportFixture::OpenNewBox;
    using ImportFixture::prompt;
    using ImportFixture::temp;
    void TestBody() override {}

    // The titles of the box's recipes, in the order stored, parted by "|".
    wxString Titles()
    {
        CADORecordset rs(&context.RecipeBox());
        EXPECT_TRUE(rs.Open("SELECT Title FROM Recipes ORDER BY RecipeID"));
        wxString titles;
        for (; !rs.IsEof(); rs.MoveNext())
        {
            wxString title;
            rs.GetFieldValue(0, title);
            titles << (titles.empty() ? "" : "|") << title;
        }
        return titles;
    }
};

} // namespace panlark::test
