#pragma once

#include "core/app/AppContext.h"
#include "core/app/StartupSequence.h"
#include "core/files/FileUtils.h"
#include "core/recipebox/BoxSchema.h"
#include "core/settings/RegistryStore.h"
#include "core/settings/RegistryValues.h"
#include "core/support/SupportSchema.h"
#include "support/HookRecorder.h"
#include "support/ScriptedPrompt.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/config.h>
#include <wx/filename.h>

#include <functional>

namespace panlark::test
{

// A data folder in a temporary folder (Data/ with the support database, Rbox/standard/ with the
// start box), a settings file of its own pointing at it, the scripted prompt and a context whose
// hooks are recorded.
struct CStartupData
{
    CStartupData() : store(OpenSettingsFile(temp.File("panlark.conf"))), storeScope(*store), context(&prompt)
    {
        dataFolder = temp.File("My Panlark Recipes");
        supportPath = JoinPath(JoinPath(dataFolder, "Data"), "support.csy");
        boxPath = JoinPath(JoinPath(JoinPath(dataFolder, "Rbox"), "standard"), "standard.crb");
        EXPECT_TRUE(wxFileName::Mkdir(wxFileName(supportPath).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
        EXPECT_TRUE(wxFileName::Mkdir(wxFileName(boxPath).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
        wxString error;
        EXPECT_TRUE(CreateSupportDatabaseFile(supportPath, &error)) << error;
        EXPECT_TRUE(CreateRecipeBoxFile(boxPath, &error)) << error;
        RegWriteString("MyPanlarkRecipes", dataFolder);
        context.SetHooks(&hooks);
        hooks.pagesOf = &context;
    }

    // What the settings file holds for a value ("" when nothing).
    wxString Saved(const wxString& name) const
    {
        wxString text;
        RegReadString(name, text);
        return text;
    }

    CTempDir temp;
    std::unique_ptr<wxConfigBase> store;
    CScopedRegistryStore storeScope;
    CScriptedPrompt prompt;
    CHookRecorder hooks;
    CAppContext context;
    wxString dataFolder;
    wxString supportPath;
    wxString boxPath;
};

// The window side of start-up for tests: records each step into the hooks' call list, so that
// one list holds everything in order.
class CStartupWindowRecorder : public IStartupWindow
{
public:
    explicit CStartupWindowRecorder(CHookRecorder& hooks) : m_calls(hooks.calls) {}

    bool ClaimDataFolder(const wxString& dataFolder) override
    {
        Record("ClaimDataFolder " + dataFolder);
        return claimed;
    }
    void ShowSplashScreen(const wxString& versionText) override { Record("ShowSplashScreen " + versionText); }
    void SetSplashText(const wxString& text) override { Record("SetSplashText " + text); }
    void HideSplashScreen() override { Record("HideSplashScreen"); }
    void BuildBars() override { Record("BuildBars"); }
    void BuildShortcutBar() override { Record("BuildShortcutBar"); }
    void PreparePages() override { Record("PreparePages"); }
    void PlaySound(const wxString& name) override { Record("PlaySound " + name); }
    void ShowRecipeList() override { Record("ShowRecipeList"); }
    void DisableMarkRecipeMenu() override { Record("DisableMarkRecipeMenu"); }
    void ShowInfoDialog() override { Record("ShowInfoDialog"); }
    void SelectRecipesView() override { Record("SelectRecipesView"); }
    void OpenShoppingListFile(const wxString& path) override { Record("OpenShoppingListFile " + path); }
    void ShowWelcomePage() override { Record("ShowWelcomePage"); }
    void PrepareOptionsSheet() override { Record("PrepareOptionsSheet"); }
    void CheckForUpdates() override { Record("CheckForUpdates"); }
    void FinishInitialisation() override { Record("FinishInitialisation"); }
    bool IsEndRequested() const override { return endRequested && endRequested(); }

    // What ClaimDataFolder answers: false as when another copy runs on the data folder.
    bool claimed = true;
    // Whether an end is asked for by now (a stop from outside heard); never when not set.
    std::function<bool()> endRequested;

private:
    void Record(const wxString& call) { m_calls.push_back(call); }

    std::vector<wxString>& m_calls;
};

} // namespace panlark::test
