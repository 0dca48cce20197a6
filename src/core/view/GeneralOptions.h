#pragma once

#include <wx/string.h>

#include <array>

class CAppContext;
class CApplicationSettings;

namespace panlark
{

inline constexpr const char* kDataFolderQuestion = "Location of your 'My Panlark Recipes' folder:";

// The General options page's values: copies of the settings, each named after its setting, that
// the sheet's OK writes back. Only a new data folder takes effect at once.
struct CGeneralOptions
{
    bool SoundsUI = false;
    bool StartupSound = false;
    bool ShowInfoAtStart = false;
    bool WOnline = false;
    bool RecipeFormatWarn = false;
    bool Metric = false;
    bool nutri = false;
    bool UILF = false;
    // URL1 ... URL5.
    std::array<wxString, 5> URL;
    // Empty: the box that was open last.
    wxString StartCookbook;
    wxString MyPanlarkRecipes;

    void LoadFromSettings(const CApplicationSettings& settings);

    // "..." of the startup box: the box file chosen, or nothing when the user cancels. The new-box
    // template is refused, with the message that says why, and the box before stays.
    void BrowseStartupBox(CAppContext& context);

    // "..." of the data folder: the folder chosen goes into the settings at once; when it is
    // another folder (compared exactly: folders that differ in letter case are two folders here)
    // the program moves to it whole (CRecipeBoxCommands::MoveToDataFolder) and StartCookbook
    // takes the start box it chose there. False, with nothing changed, when the user cancels or
    // the folder cannot be used.
    bool BrowseDataFolder(CAppContext& context);
};

} // namespace panlark
