#include "core/view/GeneralOptions.h"

#include "core/app/AppContext.h"
#include "core/boxes/DataFolderSkeleton.h"
#include "core/boxes/RecipeBoxCommands.h"

#include <wx/filename.h>

namespace panlark
{

namespace
{

bool SameFolder(const wxString& a, const wxString& b)
{
    // SameAs compares with letter case on this platform; DirName lets "x" and "x/" be one folder.
    return wxFileName::DirName(a).SameAs(wxFileName::DirName(b));
}

} // namespace

void CGeneralOptions::LoadFromSettings(const CApplicationSettings& settings)
{
    SoundsUI = settings.SoundsUI;
    StartupSound = settings.StartupSound;
    ShowInfoAtStart = settings.ShowInfoAtStart;
    WOnline = settings.WOnline;
    RecipeFormatWarn = settings.RecipeFormatWarn;
    Metric = settings.Metric;
    nutri = settings.nutri;
    UILF = settings.UILF;
    URL = {settings.URL1, settings.URL2, settings.URL3, settings.URL4, settings.URL5};
    StartCookbook = settings.StartCookbook;
    MyPanlarkRecipes = settings.MyPanlarkRecipes;
}

void CGeneralOptions::BrowseStartupBox(CAppContext& context)
{
    const wxString chosen = CRecipeBoxCommands(context).PromptForRecipeBoxFile();
    // The template would be refused at every start.
    if (RefuseNewBoxTemplate(context, chosen))
        return;
    StartCookbook = chosen;
}

bool CGeneralOptions::BrowseDataFolder(CAppContext& context)
{
    CApplicationSettings& settings = context.Settings();
    const wxString old = settings.MyPanlarkRecipes;
    const wxString chosen = context.BrowseForFolder(kDataFolderQuestion);
    if (chosen == CUserPrompt::NoFolder() || !CRecipeBoxCommands(context).AcceptDataFolder(chosen))
        return false;
    if (!SameFolder(old, chosen))
    {
        // Everything the program holds moves to the new folder at once, its start box included,
        // which the page then shows.
        if (!CRecipeBoxCommands(context).MoveToDataFolder(chosen))
            return false;
        StartCookbook = settings.StartCookbook;
    }
    MyPanlarkRecipes = chosen;
    settings.MyPanlarkRecipes = chosen;
    return true;
}

} // namespace panlark
