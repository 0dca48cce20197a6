#include "core/app/StartupSequence.h"

#include "core/app/AppContext.h"
#include "core/boxes/DataFolderSkeleton.h"
#include "core/boxes/DiagnosticsLog.h"
#include "core/boxes/RecipeBoxCommands.h"
#include "core/boxes/SupportDamageCommands.h"
#include "core/exchange/ImportCommands.h"
#include "core/files/FileInfo.h"
#include "core/files/FileUtils.h"
#include "core/files/FileVersionInfo.h"
#include "core/files/TextFiles.h"
#include "core/recipe/Utils.h"

#include <filesystem>

namespace panlark
{

wxString SupportDatabaseMissingText()
{
    return "Error:  Panlark could not find or open the file called 'support.csy', which by default, is "
           "installed to the folder 'My Panlark Recipes/Data' in your documents folder.\n\n"
           "Please locate your 'My Panlark Recipes' folder, then restart the program.  If this does not "
           "resolve the problem, then reinstall.\n\n"
           "If the folder is there, please make sure that its permissions, and those of the files in it, "
           "let your user account read and write them.";
}

CStartupSequence::CStartupSequence(CAppContext& context, IStartupWindow& window)
    : m_context(context), m_window(window)
{
}

bool CStartupSequence::IsUpdateCheckDue(int daysSinceLastCheck, int runCount)
{
    return daysSinceLastCheck > 31 && runCount > 20;
}

wxString CStartupSequence::SplashVersionText()
{
    CFileVersionInfo version;
    if (!version.Create())
        return wxString();
    return "Panlark Recipe Organizer   Version " + version.GetProductVersion();
}

bool CStartupSequence::End(int result)
{
    m_endResult = result;
    return false;
}

bool CStartupSequence::Run()
{
    CMainWindowState& state = m_context.WindowState();
    state.m_strContextBox.clear();
    state.m_strShoppingListFile.clear();
    state.m_bShoppingListChanged = false;
    state.m_bPostPending = true;
    state.m_nFindScope = 0;
    state.m_strFindText.clear();

    if (!LoadSettings())
        return End(-1);
    // A second copy on the same data folder would hold the same boxes open and lose edits.
    const wxString dataFolder = m_context.Settings().MyPanlarkRecipes;
    std::error_code error;
    const bool folderMissing =
        !std::filesystem::exists(std::filesystem::symlink_status(ToFsPath(dataFolder), error));
    if (!m_window.ClaimDataFolder(dataFolder))
        return End(0);
    if (!CreateFirstDataFolder())
        return End(-1);
    // The folder made now takes the claim's lock too.
    if (folderMissing && !m_window.ClaimDataFolder(dataFolder))
        return End(0);

    m_context.Templates() = CTemplateCache();
    CRecipe& recipe = m_context.CurrentRecipe();
    recipe.RecipeID = -1;
    recipe.Ingredients.m_needsSave = false;
    state.m_bImportCancelled = false;

    // A step that showed a message may have heard the program asked to end meanwhile: the steps
    // after it are not taken. Each step is whole before it is asked, so nothing is left half done.
    if (EndRequested() || !OpenStartRecipeBox() || EndRequested())
        return End(-1);

    m_window.ShowSplashScreen(SplashVersionText());
    m_window.SetSplashText(" ");
    m_window.BuildBars();
    CopyThemeImages();
    if (!OpenSupportDatabase() || EndRequested())
        return End(-1);
    ListRecipeBoxes();

    m_window.SetSplashText("Loading...");
    m_context.FillKeywordLists();
    m_window.BuildShortcutBar();
    if (!ImportCommandLineExchangeFile())
        return End(0);
    if (EndRequested())
        return End(-1);
    // Meal-plan rows that carry neither a recipe nor a note.
    m_context.Support().Execute("DELETE FROM RecipeList WHERE Notes = '' AND RecipeID = 0");

    m_window.SetSplashText("Loading Ingredients...");
    m_context.FillIngredientLists();
    m_window.SetSplashText("Loading Nutrient Data...");
    m_context.FillNutrientLists();
    m_window.SetSplashText("Loading, one moment...");
    m_context.FillPrepNotes();
    if (EndRequested())
        return End(-1);

    m_window.PreparePages();
    state.m_bKeywordListChanged = true;
    recipe.RecipeID = -1;

    CApplicationSettings& settings = m_context.Settings();
    if (settings.StartupSound)
        m_window.PlaySound("StartSound2");
    CRecipeBoxCommands(m_context).UpdateRecipeCount();
    m_window.ShowRecipeList();
    m_window.DisableMarkRecipeMenu();
    if (settings.ShowInfoAtStart)
        m_window.ShowInfoDialog();
    if (EndRequested())
        return End(-1);
    m_window.SelectRecipesView();
    if (!Trimmed(state.m_strCmdLineShoppingList).empty())
        m_window.OpenShoppingListFile(state.m_strCmdLineShoppingList);
    m_window.ShowWelcomePage();
    AskAboutUpdateCheck();
    if (EndRequested())
        return End(-1);

    m_window.FinishInitialisation();
    return true;
}

bool CStartupSequence::LoadSettings()
{
    CApplicationSettings& settings = m_context.Settings();
    settings.Load();
    if (settings.IsDataFolderEmpty())
        return false;
    m_context.ApplySettings();
    return true;
}

bool CStartupSequence::CreateFirstDataFolder()
{
    // A new user has no data folder: it is made from the program's own. Without it nothing can
    // work, so a folder that cannot be made (a full disk, a read-only folder) ends the start with
    // its cause, before any search for boxes that cannot be there.
    wxString error;
    const wxString skeleton = FindSkeletonDataFolder(m_context.ProgramPath());
    if (CreateDataFolderIfMissing(m_context.Settings().MyPanlarkRecipes, skeleton, &error) !=
        EDataFolderSetup::Failed)
        return true;
    if (skeleton.empty())
        error = SkeletonNotFoundText(m_context.ProgramPath());
    m_context.Prompt().Error(error + "\n\nPanlark keeps your recipes in this folder and cannot start "
                                     "without it.");
    return false;
}

bool CStartupSequence::OpenStartRecipeBox()
{
    const wxString commandLineBox = Trimmed(m_context.WindowState().m_strCmdLineRecipeBox);
    const wxString path = commandLineBox.empty() ? m_context.Settings().StartCookbook : commandLineBox;
    // A start box that cannot be opened leaves the user on the first box that can, for this run.
    CRecipeBoxCommands commands(m_context);
    if (commands.OpenRecipeBox(path))
        return true;
    // Asked to end while the box's message was shown: no other box is looked for.
    if (EndRequested())
        return false;
    if (commands.OpenFirstWorkingBox())
    {
        // The template is refused at every start: the box that opened instead becomes the start
        // box, so that the refusal is told once.
        CApplicationSettings& settings = m_context.Settings();
        if (commandLineBox.empty() && IsNewBoxTemplate(path))
        {
            settings.StartCookbook = settings.CookbookPath;
            settings.Save();
        }
        return true;
    }
    m_context.Prompt().Message("Sorry, could not open Recipe Box: " + path, CUserPrompt::DefaultCaption(),
                               CUserPrompt::Buttons::Ok, CUserPrompt::Icon::Warning);
    WriteDiagnosticsLog(m_context.Settings());
    return false;
}

void CStartupSequence::CopyThemeImages()
{
    // Into the program's own temporary folder, where the recipe pages look for them; the shared
    // temporary folder is not written.
    const wxString temp = GetPrivateTempFolder();
    if (temp.empty())
        return;
    const wxString themes = m_context.Settings().GetThemesFolder();
    for (const char* pattern : {"*.gif", "*.jpg"})
        if (GetPathMatchKind(JoinPath(themes, pattern)) == 2)
            ShellCopyFiles(JoinPath(themes, pattern), temp, true);
}

bool CStartupSequence::OpenSupportDatabase()
{
    if (m_context.OpenSupportDatabase())
        return true;

    CUserPrompt& prompt = m_context.Prompt();
    CApplicationSettings& settings = m_context.Settings();
    // One that SQLite finds damaged as it opens is offered its salvage, as one found damaged later is.
    const wxString path = GetSupportDatabasePath(settings.GetDataFolder());
    const CSupportDB& support = m_context.Support();
    if (CADODatabase::IsDamageCode(support.GetLastError()) && FileExists(path) &&
        CSupportDamageCommands(m_context).OfferSalvageOfUnopened(path, support.GetLastErrorDescription()))
        return true;
    prompt.Message(SupportDatabaseMissingText(), CUserPrompt::DefaultCaption(), CUserPrompt::Buttons::Ok,
                   CUserPrompt::Icon::Warning);
    CRecipeBoxCommands(m_context).AskForDataFolder("Please locate the folder 'My Panlark Recipes':");
    settings.Save();
    prompt.Message("You will need to restart the program for the settings to take effect.",
                   CUserPrompt::DefaultCaption(), CUserPrompt::Buttons::Ok, CUserPrompt::Icon::Warning);
    WriteDiagnosticsLog(settings);
    return false;
}

void CStartupSequence::ListRecipeBoxes()
{
    CRecipeBoxCommands commands(m_context);
    m_context.RecipeBoxFiles().RemoveAll();
    commands.ScanRecipeBoxFiles(m_context.RecipeBoxFiles());
    commands.AddRecipeBoxMenuItems();
}

bool CStartupSequence::ImportCommandLineExchangeFile()
{
    CMainWindowState& state = m_context.WindowState();
    if (state.m_strCmdLineExchangeFile.empty())
        return true;
    // No question may wait under the splash screen.
    m_window.HideSplashScreen();
    if (!CImportCommands(m_context).ImportAtStartup(state.m_strCmdLineExchangeFile))
        return false;
    // The import reports its own failures; start-up goes on in the chosen box.
    state.m_bImportExchangeFile = false;
    state.m_strCmdLineExchangeFile.clear();
    return true;
}

void CStartupSequence::AskAboutUpdateCheck()
{
    CApplicationSettings& settings = m_context.Settings();
    const wxDateTime now = m_now.value_or(wxDateTime::Now());
    if (!settings.dtLastChecked.IsValid())
        settings.dtLastChecked = now;
    const int days = (now - settings.dtLastChecked).GetDays();
    m_window.PrepareOptionsSheet();
    if (IsUpdateCheckDue(days, settings.RC) &&
        m_context.Prompt().AskYesNo("Would you like to check online for the latest program updates?"))
        m_window.CheckForUpdates();
}

} // namespace panlark
