#include "core/app/CmdLineArgs.h"
#include "core/app/CommandIds.h"
#include "core/app/CommandTable.h"
#include "core/boxes/RecipeBoxCommands.h"
#include "core/files/FileUtils.h"
#include "core/recipe/Recipe.h"
#include "core/settings/ApplicationSettings.h"
#include "core/settings/RegistryStore.h"
#include "core/settings/RegistryValues.h"
#include "core/xml/Markup.h"
#include "support/NewUserHome.h"
#include "support/ScriptedPrompt.h"
#include "support/ScriptedWxPrompt.h"
#include "support/TempDir.h"
#include "support/UiTestHelpers.h"
#include "ui/app/LarderonApp.h"
#include "ui/app/LarderonDlg.h"
#include "ui/app/SplashScreenEx.h"
#include "ui/controls/ResourceArt.h"
#include "ui/controls/ShortcutBar.h"
#include "ui/exchange/ImportRecipeBoxChooserDlg.h"
#include "ui/view/DBResultCtrl.h"
#include "ui/view/ResultsTabPage.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/config.h>
#include <wx/datetime.h>
#include <wx/ffile.h>
#include <wx/file.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/weakref.h>

#include "TestPaths.h"
#include <filesystem>

namespace startup_ui_test
{

using panlark::JoinPath;
using panlark::test::CNewUserHome;
using panlark::test::CScriptedPrompt;
using panlark::test::CTempDir;

// The bare frame, before any start-up has run: it can be shown and closed, and closing destroys it.
TEST(Startup, MainFrameOpensAndCloses)
{
    CNewUserHome home;
    wxWeakRef<CLarderonDlg> frame(new CLarderonDlg());
    frame->Show();
    panlark::test::PumpEvents(100);
    ASSERT_TRUE(frame);
    EXPECT_TRUE(frame->IsShown());
    EXPECT_TRUE(frame->GetTitle().StartsWith("Panlark"));
    EXPECT_TRUE(frame->Close());
    panlark::test::PumpEvents(100);
    EXPECT_FALSE(frame) << "closing the window destroys it";
}

TEST(MainWindow, StartsOnFirstBoxAndCloses)
{
    CNewUserHome home;
    CScriptedPrompt prompt; // a first start asks nothing
    const wxString dataFolder = CApplicationSettings::GetDefaultDataFolder();
    ASSERT_FALSE(wxDirExists(dataFolder));

    wxWeakRef<CLarderonDlg> frame(new CLarderonDlg(CLarderonDlg::Build::BehindSplash));
    EXPECT_FALSE(frame->IsShown()) << "built hidden";
    frame->SetProgramPath(PANLARK_BINARY_DIR "/panlark");
    ASSERT_TRUE(frame->OnInitDialog());
    panlark::test::PumpEvents(200);

    // The data folder was made from the program's own, and its first box is open.
    const wxString box = JoinPath(JoinPath(JoinPath(dataFolder, "Rbox"), "standard"), "standard.crb");
    EXPECT_TRUE(wxFileExists(box));
    EXPECT_TRUE(wxFileExists(JoinPath(JoinPath(dataFolder, "Data"), "support.csy")));
    ASSERT_TRUE(frame);
    EXPECT_TRUE(frame->IsShown());
    EXPECT_TRUE(frame->IsInitDone());
    EXPECT_EQ(frame->GetTitle(), "Panlark [ standard.crb ]");
    CAppContext& context = frame->GetContext();
    EXPECT_EQ(context.RecipeBox().GetDatabasePath(), box);
    EXPECT_TRUE(context.Support().IsOpen());
    EXPECT_GT(context.GetRecipeCount(), 0);
    EXPECT_TRUE(frame->GetStatusBar()->GetStatusText(0).StartsWith("Recipe Box: " + box));
    EXPECT_EQ(frame->GetCurrentView(), 1);
    EXPECT_FALSE(context.Measures().empty());
    EXPECT_FALSE(context.Lists().m_pNutrientCombo.empty());

    // The box is in the File menu's box list and the shortcut bar.
    const int firstBox = panlark::WxIdForCommand(panlark::kFirstRecipeBoxCommand);
    ASSERT_TRUE(frame->GetOpenRecipeBoxMenu()->FindItem(firstBox));
    EXPECT_EQ(frame->GetOpenRecipeBoxMenu()->FindItem(firstBox)->GetItemLabelText(), "Open STANDARD");
    const auto& bar = frame->GetShortcutBar()->Model();
    ASSERT_EQ(bar.ItemCount(panlark::CShortcutBarModel::RecipeBoxes), 1);
    EXPECT_EQ(bar.GetItem(panlark::CShortcutBarModel::RecipeBoxes, 0).caption, "standard");
    EXPECT_GT(bar.ItemCount(panlark::CShortcutBarModel::Cuisines), 0) << "the first box's cuisines";
    EXPECT_EQ(home.SettingsText().find("URL1="), std::string::npos) << "nothing saved before closing";

    // File > Exit leaves through the closing sequence: the settings are written, the databases closed.
    wxCommandEvent exit(wxEVT_MENU, panlark::WxIdForCommand(panlark::cmd::Exit));
    frame->ProcessWindowEvent(exit);
    panlark::test::PumpEvents(200);
    EXPECT_FALSE(frame) << "the window went";
    const std::string saved = home.SettingsText();
    EXPECT_NE(saved.find("URL1="), std::string::npos);
    EXPECT_NE(saved.find("iLastCheckedYear=" + std::to_string(wxDateTime::Today().GetYear())),
              std::string::npos)
        << "the first update-check date, set at start, is kept";
    EXPECT_NE(saved.find("StartCookbook=" + box.utf8_string()), std::string::npos);
}

TEST(MainWindow, AStartUpThatEndsShowsNoWindowAndSavesNothing)
{
    CNewUserHome home;
    CScriptedPrompt prompt;
    // A data folder that cannot be made: a file stands where its parent folder would be.
    ASSERT_TRUE(wxFile().Create(home.File("file")));
    RegWriteString("MyPanlarkRecipes", home.File("file/My Panlark Recipes"));
    prompt.ExpectMessage(CUserPrompt::Answer::Ok, "cannot start without it");

    wxWeakRef<CLarderonDlg> frame(new CLarderonDlg(CLarderonDlg::Build::BehindSplash));
    EXPECT_FALSE(frame->OnInitDialog());
    EXPECT_EQ(frame->GetEndResult(), -1);
    EXPECT_FALSE(frame->IsShown());
    EXPECT_FALSE(frame->IsInitDone());
    EXPECT_TRUE(frame->Close());
    panlark::test::PumpEvents(100);
    EXPECT_FALSE(frame);
    EXPECT_EQ(home.SettingsText().find("URL1="), std::string::npos) << "no closing sequence";
}

// Started with an exchange file of several recipes: the box is chosen, the recipes imported with
// the real import window and reported, and the splash screen goes as at any start: it is not left
// standing over the running program. The list shows the box once, as it now is.
TEST(Startup, PkxArgumentClosesTheSplash)
{
    CNewUserHome home;
    const wxString box = JoinPath(
        JoinPath(JoinPath(CApplicationSettings::GetDefaultDataFolder(), "Rbox"), "standard"), "standard.crb");
    panlark::test::CScriptedWxPrompt prompt;
    prompt.recipeBox = box;
    prompt.recordReportsOnly = true;
    CTempDir temp;
    wxString collection = "<PKX>\r\n";
    for (const char* title : {"Tea & Toast", "Tea & Crumpets"})
    {
        CRecipe recipe;
        recipe.Title = title;
        recipe.Instructions = "Make the tea, warm the bread, and serve them together.";
        collection += recipe.ToXml();
    }
    const wxString file = temp.File("two.pkx");
    ASSERT_TRUE(panlark::WriteMarkupFile(collection + "</PKX>\r\n", file));

    wxWeakRef<CLarderonDlg> frame(new CLarderonDlg(CLarderonDlg::Build::BehindSplash));
    frame->SetProgramPath(PANLARK_BINARY_DIR "/panlark");
    panlark::CCommandLineFiles files;
    files.exchangeFile = file;
    files.importExchangeFile = true;
    frame->SetCommandLineFiles(files);
    ASSERT_TRUE(frame->OnInitDialog());
    panlark::test::RunEventLoop(300);

    for (wxWindow* window : wxTopLevelWindows)
    {
        const auto* splash = dynamic_cast<CSplashScreenEx*>(window);
        EXPECT_TRUE(!splash || !splash->IsShown());
    }
    EXPECT_TRUE(frame->IsShown());
    EXPECT_TRUE(frame->IsInitDone());
    EXPECT_TRUE(prompt.messages.empty());
    ASSERT_EQ(prompt.reports.size(), 1u);
    EXPECT_EQ(prompt.reports[0].headline, "2 recipes were imported from two.pkx.");
    CAppContext& context = frame->GetContext();
    EXPECT_EQ(context.RecipeBox().GetDatabasePath(), box);
    EXPECT_EQ(context.RecipeBox().GetScalarInt("SELECT count(*) FROM Recipes WHERE Title LIKE 'Tea & %'"), 2);
    EXPECT_EQ(frame->GetResultsTabPage()->GetList()->RowCount(), context.RecipeBox().CountRecipes());
    frame->Close();
    panlark::test::PumpEvents(100);
}

namespace
{

// The program's window prompt with its real box chooser, which the test answers through the
// dialog's own buttons; messages are recorded and answered OK.
class CRealChooserPrompt : public panlark::test::CScriptedWxPrompt
{
public:
    std::optional<wxString> ChooseRecipeBox(const wxString& caption, const wxString& prompt,
                                            const std::vector<wxString>& boxPaths) override
    {
        return CWxUserPrompt::ChooseRecipeBox(caption, prompt, boxPaths);
    }
};

} // namespace

// Started as a file manager starts it, with an exchange file as its one argument: the box
// chooser cancelled ends the program before its window shows, and so does an import that brings
// nothing of the file into the box (the user has been told why); nothing goes into the box.
TEST(Startup, AnExchangeFileNotImportedEndsTheProgram)
{
    CTempDir temp;
    const wxString unreadable = temp.File("notes.pkx");
    {
        wxFFile file(unreadable, "wb");
        ASSERT_TRUE(file.Write(wxString("Shopping: eggs, milk. No recipe here.")));
    }
    struct Case
    {
        const char* what;
        bool chooseBox;
        const char* told; // part of the one message shown; "" for none
    };
    const Case cases[] = {
        {"the chooser cancelled", false, ""},
        {"a file that holds no recipe", true, "Could not read Panlark Recipe."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CNewUserHome home;
        CRealChooserPrompt prompt;
        panlark::test::CModalDialogAnswers dialogs;
        dialogs.Expect("Import into Recipe Box",
                       [&](wxDialog& dialog)
                       {
                           auto& chooser = dynamic_cast<CImportRecipeBoxChooserDlg&>(dialog);
                           EXPECT_EQ(chooser.GetBoxList()->GetCount(), 1u) << "the first box";
                           if (!c.chooseBox)
                           {
                               panlark::test::CModalDialogAnswers::Press(dialog, wxID_CANCEL);
                               return;
                           }
                           chooser.GetBoxList()->SetSelection(0);
                           panlark::test::CModalDialogAnswers::Press(dialog, wxID_OK);
                       });

        wxWeakRef<CLarderonDlg> frame(new CLarderonDlg(CLarderonDlg::Build::BehindSplash));
        frame->SetProgramPath(PANLARK_BINARY_DIR "/panlark");
        const CCmdLineArgs args("-/", {PANLARK_BINARY_DIR "/panlark", unreadable});
        frame->SetCommandLineFiles(panlark::ReadCommandLineFiles(args));
        EXPECT_FALSE(frame->OnInitDialog()) << "start-up ends";
        dialogs.VerifyAllMet();
        EXPECT_EQ(frame->GetEndResult(), 0);
        EXPECT_FALSE(frame->IsShown());
        EXPECT_FALSE(frame->IsInitDone());
        if (*c.told)
        {
            ASSERT_EQ(prompt.messages.size(), 1u);
            EXPECT_TRUE(prompt.messages[0].Contains(c.told)) << prompt.messages[0];
        }
        else
        {
            EXPECT_TRUE(prompt.messages.empty());
        }
        const int recipes = frame->GetContext().RecipeBox().CountRecipes();
        frame->Destroy();
        panlark::test::PumpEvents(100);
        EXPECT_FALSE(frame);

        CRecipeDB box;
        box.SetDatabasePath(
            JoinPath(JoinPath(JoinPath(CApplicationSettings::GetDefaultDataFolder(), "Rbox"), "standard"),
                     "standard.crb"));
        box.GetConnectionString();
        ASSERT_TRUE(box.Open());
        EXPECT_EQ(box.CountRecipes(), recipes) << "nothing went into the box";
        EXPECT_EQ(home.SettingsText().find("URL1="), std::string::npos) << "no closing sequence";
    }
}

TEST(SplashScreen, ShowsItsPictureAndTextsThenHidesOnItsTimer)
{
    wxFrame owner(nullptr, wxID_ANY, "owner");
    auto* splash = new CSplashScreenEx();
    ASSERT_TRUE(
        splash->Create(&owner, nullptr, 400, CSplashScreenEx::kFadeIn | CSplashScreenEx::kCenterScreen));
    EXPECT_FALSE(splash->SetBitmap(999999, 255, 255, 239)) << "no such picture";
    ASSERT_TRUE(splash->SetBitmap(panlark::bmp::Splash, 255, 255, 239));
    EXPECT_EQ(splash->GetSize(), wxSize(620, 400));
    EXPECT_EQ(splash->GetTextRect(), wxRect(0, 0, 620, 400)) << "a new picture resets the text's place";

    splash->Show();
    splash->SetTextRect(wxRect(wxPoint(472, 240), wxPoint(602, 390)));
    splash->SetTextFormat(CSplashScreenEx::kTextVCenter | CSplashScreenEx::kTextWordBreak);
    splash->SetTextRect2(wxRect(wxPoint(230, 240), wxPoint(600, 320)));
    splash->SetText2(panlark::CStartupSequence::SplashVersionText());
    splash->SetText("Loading Nutrient Data...");
    panlark::test::PumpEvents(50);
    EXPECT_TRUE(splash->IsShown());

    panlark::test::RunEventLoop(700);
    EXPECT_FALSE(splash->IsShown()) << "hidden by its timer";
    EXPECT_TRUE(splash->IsHiddenSplash());
    splash->SetText("Loading, one moment...");
    EXPECT_EQ(splash->GetText(), "Loading, one moment...") << "kept while hidden";

    // Without a timeout it stays until it is hidden.
    auto* lasting = new CSplashScreenEx();
    ASSERT_TRUE(lasting->Create(&owner, nullptr, 0, CSplashScreenEx::kCenterScreen));
    ASSERT_TRUE(lasting->SetBitmap(panlark::bmp::Splash, CSplashScreenEx::kNoTransparency, 0, 0));
    lasting->Show();
    panlark::test::RunEventLoop(300);
    EXPECT_TRUE(lasting->IsShown());
    lasting->Hide();
    EXPECT_FALSE(lasting->IsShown());
}

TEST(Sounds, PlayWaveResourceKnowsTheProgramsSounds)
{
    CScriptedPrompt prompt;
    prompt.ExpectMessage(CUserPrompt::Answer::Ok, "Could not find the resource to play.");
    EXPECT_FALSE(CLarderonApp::PlayWaveResource("DOORBELL"));
    prompt.VerifyAllMet();
    // Every sound of the program is found (whether it is heard depends on the machine's sound device).
    for (const char* name : {"StartSound2", "MINIWHOOSH", "nicechime", "MalletG"})
        CLarderonApp::PlayWaveResource(name);
    EXPECT_EQ(prompt.AllShown().size(), 1u);
}

} // namespace startup_ui_test
