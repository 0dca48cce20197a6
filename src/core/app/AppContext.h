#pragma once

#include "core/app/MainWindowHooks.h"
#include "core/app/MainWindowState.h"
#include "core/files/FileInfoArray.h"
#include "core/files/ReadLimits.h"
#include "core/prompt/StartFolders.h"
#include "core/prompt/UserPrompt.h"
#include "core/recipe/Recipe.h"
#include "core/recipebox/RecipeDB.h"
#include "core/settings/ApplicationSettings.h"
#include "core/support/FillRow.h"
#include "core/support/ShoppingList.h"
#include "core/support/SupportDB.h"

#include <wx/string.h>

#include <optional>
#include <vector>

namespace panlark
{
class IPictureInfo;
class ITransferPump;
} // namespace panlark

// The page templates the page builders read once and keep; empty until then.
struct CTemplateCache
{
    // The recipe theme last asked for and its template's text: read again only when another
    // theme is asked for (-1: none yet).
    int RecipeThemeNumber = -1;
    wxString RecipeTheme;
    wxString NutritionFacts;
    wxString MonthCalendar;
    wxString WeekCalendar;
};

// What the main window owns of the program's data, with no window in it: the settings, the one
// recipe box kept for the whole run (switching boxes reopens it on another file), the support
// database, the current recipe, the shopping list, the recipe-box files, the recipe count, the
// lists the data code searches (measures, ingredient keywords) and the cached templates, the user
// prompt and the hooks through which the data code has the window show its changes. The main
// window owns one; tests build one on a temporary data folder.
class CAppContext
{
public:
    // Nothing is loaded or opened here. Messages go to the prompt given, else to the installed
    // one; secrets is the settings' store for the e-mail password (not owned).
    explicit CAppContext(CUserPrompt* prompt = nullptr, panlark::CSecretStore* secrets = nullptr);
    CAppContext(const CAppContext&) = delete;
    CAppContext& operator=(const CAppContext&) = delete;

    CApplicationSettings& Settings() { return m_settings; }
    const CApplicationSettings& Settings() const { return m_settings; }
    CRecipeDB& RecipeBox() { return m_recipeBox; }
    CSupportDB& Support() { return m_support; }
    CRecipe& CurrentRecipe() { return m_currentRecipe; }
    CShoppingList& ShoppingList() { return m_shoppingList; }
    // The recipe-box files of the File menu and the shortcut bar: entry i is menu command 6000 + i.
    CFileInfoArray& RecipeBoxFiles() { return m_recipeBoxFiles; }
    CTemplateCache& Templates() { return m_templates; }
    // The main window's flags and texts, and the lists it keeps filled for the dialogs.
    panlark::CMainWindowState& WindowState() { return m_windowState; }
    panlark::CPrefilledLists& Lists() { return m_lists; }
    CUserPrompt& Prompt() const { return m_prompt ? *m_prompt : CUserPrompt::Get(); }
    // The most the readers take from a file the user opens (ReadLimits.h); tests lower them.
    const panlark::CReadLimits& ReadLimits() const { return m_readLimits; }
    void SetReadLimits(const panlark::CReadLimits& limits) { m_readLimits = limits; }

    // The prompt's file and folder questions as the commands ask them: each opens in the folder
    // given, else in the folder last chosen in this run for that kind of file (or that folder
    // question), else in the data folder (see panlark::CStartFolders). What the user chooses is
    // kept for the next question of its kind.
    std::optional<wxString> ChooseFileToOpen(const wxString& caption, const wxString& wildcard,
                                             const wxString& folder = wxString(),
                                             const wxString& defaultFile = wxString());
    std::optional<wxString> ChooseFileToSave(const wxString& caption, const wxString& wildcard,
                                             const wxString& folder = wxString(),
                                             const wxString& defaultFile = wxString());
    // CUserPrompt::NoFolder() when the user cancels.
    wxString BrowseForFolder(const wxString& title, const wxString& folder = wxString());

    // What the recipe pages learn of a picture file: the window side gives its image reader (not
    // owned; nullptr: none, every picture's size is then unknown).
    void SetPictureInfo(panlark::IPictureInfo* info) { m_pictureInfo = info; }
    panlark::IPictureInfo& PictureInfo() const;

    // What keeps the window alive during the program's own web transfers (not owned; nullptr:
    // none, nothing is handled meanwhile).
    void SetTransferPump(panlark::ITransferPump* pump) { m_transferPump = pump; }
    panlark::ITransferPump& TransferPump() const;

    // The main window's hooks (not owned; nullptr: none, nothing is shown).
    void SetHooks(panlark::IMainWindowHooks* hooks) { m_hooks = hooks; }
    panlark::IMainWindowHooks& Hooks() const;

    // The program's name as its title bar and message boxes show it.
    static wxString ProgramTitle() { return CUserPrompt::DefaultCaption(); }
    // The program file, beside which (or in whose share folder) the skeleton data folder lies: the
    // one set, else the running program's.
    wxString ProgramPath() const;
    void SetProgramPath(const wxString& path) { m_programPath = path; }

    // The number of recipes of the open box, as last counted; -1 when the count failed.
    int GetRecipeCount() const { return m_recipeCount; }
    void SetRecipeCount(int count) { m_recipeCount = count; }

    // The measure names of the support database's Measures table, by name, with their ids: the
    // list CIngredientLine::IsKnownMeasure searches and the measure combo boxes show.
    const panlark::CFillRows& Measures() const { return m_measures; }
    // Every ingredient-master keyword with its id, longest first, so that a walk over it finds
    // "brown sugar" before "sugar".
    const panlark::CFillRows& IngredientKeywords() const { return m_ingredientKeywords; }

    // Tells the windows that show settings (through the hooks) that they changed. Called when the
    // settings were loaded and whenever they were changed.
    void ApplySettings();

    // Opens support.csy in the settings' Data folder (creating IngredientEquivalents when it is
    // missing), fills the measure and ingredient-keyword lists and has the file checked whole beside
    // the window (CSupportDB::CheckWholeInBackground). False when it cannot be opened.
    bool OpenSupportDatabase();
    // Refill the lists from the support database; the number of entries, -1 when the query
    // failed. The measure list also holds every measure the program writes or weighs
    // (MeasuresWrittenOrWeighed) that the database lacks, alone when the query failed.
    int LoadMeasures();
    int LoadIngredientKeywords();
    // After the ingredient master changed: the ingredient keywords (longest first) and the
    // departments list read again. The number of keywords, -1 when their query failed.
    int ReloadIngredientMasterLists();
    // The prefilled lists read from the support database: the keyword lists (all, and the
    // 'Custom' group), the departments (with "tbsp" among the measures however the database
    // spells it), the nutrients and the preparation notes.
    void FillKeywordLists();
    void FillIngredientLists();
    void FillNutrientLists();
    void FillPrepNotes();
    // Puts the measure into the measure list, in its sorted place, when no entry is the same word
    // (letter case ignored, as a combo box looks for an item).
    void AddMissingMeasure(const wxString& measure);

private:
    using FileQuestion = std::optional<wxString> (CUserPrompt::*)(const wxString&, const wxString&,
                                                                  const wxString&, const wxString&);
    std::optional<wxString> AskForFile(FileQuestion question, const wxString& caption,
                                       const wxString& wildcard, const wxString& folder,
                                       const wxString& defaultFile);

    CUserPrompt* m_prompt;
    panlark::CReadLimits m_readLimits;
    panlark::IMainWindowHooks* m_hooks = nullptr;
    panlark::IPictureInfo* m_pictureInfo = nullptr;
    panlark::ITransferPump* m_transferPump = nullptr;
    CApplicationSettings m_settings;
    CRecipeDB m_recipeBox;
    CSupportDB m_support;
    CRecipe m_currentRecipe;
    CShoppingList m_shoppingList;
    CFileInfoArray m_recipeBoxFiles;
    int m_recipeCount = 0;
    panlark::CFillRows m_measures;
    panlark::CFillRows m_ingredientKeywords;
    CTemplateCache m_templates;
    panlark::CMainWindowState m_windowState;
    panlark::CPrefilledLists m_lists;
    panlark::CStartFolders m_startFolders;
    wxString m_programPath;
};
