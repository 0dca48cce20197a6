#pragma once

#include "core/settings/RecipeSite.h"

#include <wx/datetime.h>
#include <wx/string.h>

#include <array>
#include <cstdint>

class CUserPrompt;

namespace panlark
{
class CSecretStore;
}

// All per-user settings in one record. Load fills it once at start-up and settles the data folder
// and the paths derived from it; Save writes it back after changes. In between, the windows read
// and write the members directly; each member bears the name of its stored value
// (SettingNames.h). The store is the one of RegistryStore.h.
//
// The e-mail password (UserInfo) is never written to the settings file: when the user asks for
// it to be remembered (KeepPW) it goes to the secret store; otherwise, or when no secret service
// runs, it lives for this run only. The other three mail texts (server, address, login name) are
// stored shifted (ShiftText), so that the file does not show them at a glance; the secret store
// keeps the password safe itself, so it is kept there as typed.
class CApplicationSettings
{
public:
    static constexpr int kCustomTagCount = 50;

    // secrets: the desktop's secret store for the e-mail password; nullptr keeps the password
    // for this run only. Not owned; it must outlive the settings.
    explicit CApplicationSettings(panlark::CSecretStore* secrets = nullptr);
    virtual ~CApplicationSettings() = default;

    // Reads every setting, settles the data folder and the paths derived from it, and writes back
    // the values it settles itself. May ask for the data folder. Returns 0.
    int Load();
    // Writes every setting except the run counter. Returns 0.
    int Save();

    // The recipe web site of these settings: SiteBase with SiteName; the default site's address,
    // with SiteName, while SiteBase is no site address.
    panlark::CRecipeSite Site() const;
    void LoadCustomTags();
    void SaveCustomTags();
    // The 19 column widths of the ingredient, shopping-list and meal-calendar grids.
    void SaveColumnWidths();
    // The mail account (the password to the secret store only), then PicturePath.
    void SaveMailSettings();
    // Brings the secret store in line with the password and KeepPW now, without waiting for the
    // next Save. False when the password is to be remembered and no secret store took it.
    bool KeepPassword();
    // For the OK of a window that sets the password and whether to remember it: keeps it as
    // KeepPassword does and, when it could not be kept, tells the user that it lasts this run only
    // and turns KeepPW off, so that the settings never claim a password they do not hold.
    void KeepPasswordOrSaySo(CUserPrompt& prompt);

    // A positive shift gives the stored form of a text: each byte of its UTF-8 form moved up by the
    // shift (modulo 256), one character of that code per byte. The same shift negated gives the
    // text back from its stored form; a stored form that does not give UTF-8 back gives "".
    // Bytes rather than characters are moved, so that a character above 255 survives.
    static wxString ShiftText(const wxString& text, int shift);

    // The data folder followed by "Data", "Rbox" and "themes"; nothing is checked on disk.
    wxString GetDataFolder() const;
    wxString GetRecipeBoxFolder() const;
    wxString GetThemesFolder() const;

    // True when the data folder, trimmed, is empty: start-up must then end at once, before any
    // database is opened.
    bool IsDataFolderEmpty() const;

    // Sets MobileDir to the handheld's synchronised folder. No handheld synchronisation software
    // runs on this platform, so it is "Panlark" in the user's documents folder. Returns 0.
    int DetectMobileSyncFolder();

    // One setting, read or written alone by its value name's number.
    void SaveRegistryInt(unsigned nameId, int value);
    wxString LoadRegistryString(unsigned nameId);
    void SaveRegistryString(unsigned nameId, const wxString& text);

    // The data folder taken when the user has none: "My Panlark Recipes" in the documents folder.
    static wxString GetDefaultDataFolder();
    // The value name's number of custom tag 1 to 50.
    static unsigned CustomTagNameId(int number);

    // Widths in pixels of the recipe editor's ingredient grid columns; 0 or less: the grid's own.
    int iColIngW1 = 0, iColIngW2 = 0, iColIngW3 = 0, iColIngW4 = 0, iColIngW5 = 0, iColIngW6 = 0;
    // Widths of the shopping-list grid's columns.
    int iColSLW1 = 0, iColSLW2 = 0, iColSLW3 = 0, iColSLW4 = 0, iColSLW5 = 0;
    // A page break between recipes printed together.
    bool bPageBreak = false;
    // The mail account: outgoing server, own address, login name.
    wxString SMTPMailServer;
    wxString EmailAddr;
    wxString UserName;
    bool SSL = false;
    // The SMTP login password: a secret (see above).
    wxString UserInfo;
    // SMTP login method: 0 none, 1 CRAM-MD5, 2 AUTH LOGIN, 3 plain-text login.
    int16_t AuthMode = 0;
    // Remember the password beyond this run.
    bool KeepPW = false;
    // The Pictures folder of the box in use.
    wxString PicturePath;
    // The recipe-box file in use.
    wxString CookbookPath;
    // The workgroup file named in connection strings.
    wxString SystemDatabasePath;
    // Screen position of the Find Recipes dialog.
    int FilterDlgX = 0, FilterDlgY = 0;
    // Index of the next tip of the recipe-box information dialog.
    int TipToShowNext = 0;
    bool ShowInfoAtStart = false;
    // Number of earlier starts of the program.
    int RC = 0;
    // Number of the recipe theme.
    int HTMLStyle = 0;
    // Widths of the meal calendar's recipe and scale columns (breakfast, lunch, dinner, snack).
    int iColMPBrkName = 0, iColMPLunName = 0, iColMPDinName = 0, iColMPSnaName = 0;
    int iColMPBrkScale = 0, iColMPLunScale = 0, iColMPDinScale = 0, iColMPSnaScale = 0;
    bool SoundsUI = false;
    bool StartupSound = false;
    // Recipes rated and shared; recipes imported from the web view.
    int RatedRec = 0;
    int ImportedRec = 0;
    // Date of the last update check (stored as iLastCheckedMonth, iLastCheckedDay and
    // iLastCheckedYear); invalid when none was made.
    wxDateTime dtLastChecked;
    // The recipe web site: its address, scheme and host with the port when it is not the scheme's
    // own ("http://host:port"), and its name as the menus and messages show it. Load settles
    // them (an address that is not such an address takes the default); Site() gives them as one.
    wxString SiteBase;
    wxString SiteName;
    // The favourite addresses of the web view; URL1 defaults to the site's address + "/recipes".
    wxString URL1, URL2, URL3, URL4, URL5;
    // Write the measures of added ingredient lines in their long form.
    bool UILF = false;
    // Include the nutrition facts in recipe e-mail.
    bool IncNutEmail = false;
    // The data folder, root of all the program's files.
    wxString MyPanlarkRecipes;
    // Search the recipe web site when a quick find finds nothing.
    bool SWT = false;
    // Take the welcome page from the recipe web site.
    bool WOnline = false;
    // Folder recipes are published into for the handheld.
    wxString MobileDir;
    // 2 once the web view's import tip has been shown.
    int ImportTipShown = 0;
    // Suppress the warning about ingredient lines with an empty name.
    bool RecipeFormatWarn = false;
    // 1 once the shopping list's drag-and-drop tip has been shown.
    int ShopListTip = 0;
    // Show every recipe converted to metric measures.
    bool Metric = false;
    // The recipe-box file opened at start.
    wxString StartCookbook;
    // The user's custom tags ck1 to ck50 (ck[0] is ck1); an empty text is a free slot.
    std::array<wxString, kCustomTagCount> ck;
    int Port = 0;
    // Print format last chosen: 0 page, 1 3x5 card, 2 4x6 card.
    int DRPFmt = 0;
    // Text size of the web view, 0 to 4.
    int DZL = 0;
    // Folder for the Palm handheld.
    wxString PalmDir;
    // The two target buttons of the publish-to-handheld dialog.
    bool SPalm = false;
    bool SWin = false;
    // Work out the nutrition totals of each recipe when it is loaded.
    bool nutri = false;

private:
    panlark::CSecretStore* m_secrets;
    // What the secret store holds, once known (empty: nothing).
    bool m_keptKnown = false;
    wxString m_kept;
};
