#pragma once

#include <wx/datetime.h>
#include <wx/string.h>

#include <optional>

class CAppContext;

namespace panlark
{

// The steps of start-up that make, fill or show windows. The start-up sequence calls them in its
// order; the main window implements them, tests record them. The window itself, its bars, tabs and
// pages are built hidden before start-up runs, as the toolkit builds a window with its children.
class IStartupWindow
{
public:
    virtual ~IStartupWindow() = default;

    // This copy's claim on the data folder (CDataFolderClaim), before anything of it is touched:
    // true when this copy is to run on it; false when another copy runs there and took this
    // start's command-line file (or was told that it could not), so that this start ends. Called
    // again once start-up has made a data folder that was missing, which then takes the claim too.
    virtual bool ClaimDataFolder(const wxString& dataFolder) = 0;
    // The splash screen, shown with the version text (it hides itself after four seconds); its
    // progress line; hidden at once.
    virtual void ShowSplashScreen(const wxString& versionText) = 0;
    virtual void SetSplashText(const wxString& text) = 0;
    virtual void HideSplashScreen() = 0;
    // The status bar shows the program's title; the shared fonts are made.
    virtual void BuildBars() = 0;
    // The shortcut bar's groups, from the open box and the context's box files.
    virtual void BuildShortcutBar() = 0;
    // The pages beside the result list get their lists: the columns of the result list and of the
    // ingredient grid.
    virtual void PreparePages() = 0;
    // Plays one of the program's sounds.
    virtual void PlaySound(const wxString& name) = 0;
    // The recipe tabs shown, the open box's recipes listed by title.
    virtual void ShowRecipeList() = 0;
    virtual void DisableMarkRecipeMenu() = 0;
    // The recipe-box information dialog, run modally.
    virtual void ShowInfoDialog() = 0;
    // The Recipes view with the first recipe tab.
    virtual void SelectRecipesView() = 0;
    virtual void OpenShoppingListFile(const wxString& path) = 0;
    // The welcome page in the web view.
    virtual void ShowWelcomePage() = 0;
    virtual void PrepareOptionsSheet() = 0;
    // The Check for Updates command.
    virtual void CheckForUpdates() = 0;
    // The initialisation is complete: the layout works from now on and the window is shown
    // maximised.
    virtual void FinishInitialisation() = 0;
    // Whether the program was asked to end while start-up ran (a stop from outside, heard while a
    // message was shown): start-up then ends at its next step, as it ends when a step fails,
    // rather than build a window that would only close.
    virtual bool IsEndRequested() const { return false; }
};

// The message of a support database that cannot be found or opened at start-up.
wxString SupportDatabaseMissingText();

// The main window's initialisation, worked on the context the window owns: the settings, the
// start box (the command line's, else the settings'), a first data folder made from the program's
// skeleton when there is none, the support database and the lists filled from it, the recipe-box
// lists, the start-up import of an exchange file into a box the user chooses, and the update
// question. The command-line files are read from the context's window state. Messages and
// questions go to the context's prompt.
class CStartupSequence
{
public:
    CStartupSequence(CAppContext& context, IStartupWindow& window);

    // The moment the update question measures from; the clock's when not set.
    void SetNow(const wxDateTime& now) { m_now = now; }

    // Runs the initialisation in order. True when the window runs; false when start-up ended
    // (EndResult then holds the result: -1 for a failure, 0 for a cancelled start-up import and for
    // a start that handed its file to the copy already running on the data folder).
    bool Run();
    int EndResult() const { return m_endResult; }

    // The update question is due when more than 31 days have passed since the last check and the
    // program was started more than 20 times before.
    static bool IsUpdateCheckDue(int daysSinceLastCheck, int runCount);
    // The splash screen's version text.
    static wxString SplashVersionText();

private:
    bool LoadSettings();
    bool CreateFirstDataFolder();
    bool OpenStartRecipeBox();
    void CopyThemeImages();
    bool OpenSupportDatabase();
    void ListRecipeBoxes();
    bool ImportCommandLineExchangeFile();
    void AskAboutUpdateCheck();
    bool End(int result);
    // Whether start-up is to end here because the program was asked to end.
    bool EndRequested() const { return m_window.IsEndRequested(); }

    CAppContext& m_context;
    IStartupWindow& m_window;
    std::optional<wxDateTime> m_now;
    int m_endResult = 0;
};

} // namespace panlark
