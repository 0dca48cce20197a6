/*
 * Writes recipes, pictures, the ingredient list and the shopping list as a folder tree for
 * handheld devices. PublishToBothFolders is the way in from the dialog: it works out the root and
 * runs Publish for it, then once more for PalmDir when that is set. Publish makes the folders,
 * clears old files if asked, and then writes each chosen part. The selected rows and the day are
 * fixed at construction, so both runs work from the same selection and date.
 */
#include "core/exchange/HandheldPublishing.h"

#include "core/app/AppContext.h"
#include "core/boxes/BusyCursor.h"
#include "core/boxes/ContextMealPlanWindow.h"
#include "core/boxes/RecipeBoxCommands.h"
#include "core/boxes/RecipeTransfer.h"
#include "core/exchange/AdoFiltr.h"
#include "core/files/FileUtils.h"
#include "core/files/TextFiles.h"
#include "core/support/RecipeFileName.h"
#include "core/xml/Markup.h"

#include <wx/filename.h>

#include <utility>

namespace
{

using panlark::JoinPath;

const wxString kTreeFolderName = "PANLARK";
const wxString kRecipesFolderName = "recipes";
const wxString kPicturesFolderName = "pictures";
const wxString kShoppingListsFolderName = "Shopping Lists";
const wxString kShoppingListFileName = "My Current List.pks";
const wxString kIngredientListFileName = "ilist.xml";
// The planned recipes that go: today and the fourteen days after it.
constexpr int kMealPlanDays = 14;

// An empty path is passed over, so callers can hand in a setting that was never filled. Match kind
// 0 means that nothing is at the path; whatever is there already is left as it is.
void MakeFolder(const wxString& path)
{
    if (!path.empty() && GetPathMatchKind(path) == 0)
        wxFileName::Mkdir(path, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
}

// The files of one kind in a folder of the tree; nothing else of the folder is touched.
void DeleteFilesOfKind(const wxString& folder, const wxString& mask)
{
    // Deletes only when the mask matches files, so a first run into a new folder has nothing to do
    // here.
    if (GetPathMatchKind(JoinPath(folder, mask)) == 2)
        ShellDeleteFiles(JoinPath(folder, mask), true);
}

} // namespace

namespace panlark
{

CHandheldPublishing::CHandheldPublishing(CAppContext& app, std::vector<CSelectedRecipe> rows,
                                         const wxDateTime& today)
    : m_app(app), m_rows(std::move(rows)), m_today(today)
{
}

wxString CHandheldPublishing::MobileTreeFolder(const wxString& folder)
{
    const wxString separators = wxFileName::GetPathSeparators();
    wxString trimmed = folder;
    // Trailing separators would make the last name empty. The length test keeps a lone "/" from
    // being trimmed away.
    while (trimmed.length() > 1 && separators.Find(trimmed.Last()) != wxNOT_FOUND)
        trimmed.RemoveLast();
    const size_t lastSeparator = trimmed.find_last_of(separators);
    const wxString lastName = lastSeparator == wxString::npos ? trimmed : trimmed.Mid(lastSeparator + 1);
    // With "/" as the separator, "/sync/panlark/" has the last name "panlark" and is returned as
    // given, while "/sync" becomes "/sync/PANLARK".
    return lastName.CmpNoCase(kTreeFolderName) == 0 ? folder : JoinPath(folder, kTreeFolderName);
}

void CHandheldPublishing::PrepareFolders(CApplicationSettings& settings)
{
    // A folder already set is kept; DetectFolder is the way to replace it.
    if (settings.MobileDir.empty())
        settings.DetectMobileSyncFolder();
    MakeFolder(settings.MobileDir);
    MakeFolder(settings.PalmDir);
}

void CHandheldPublishing::DetectFolder(CApplicationSettings& settings)
{
    settings.MobileDir.clear();
    settings.DetectMobileSyncFolder();
    // When detection leaves MobileDir empty, MakeFolder does nothing.
    MakeFolder(settings.MobileDir);
}

int CHandheldPublishing::Publish(const wxString& root, const CHandheldChoices& choices)
{
    const wxString recipes = JoinPath(root, kRecipesFolderName);
    const wxString pictures = JoinPath(recipes, kPicturesFolderName);
    const wxString shoppingLists = JoinPath(root, kShoppingListsFolderName);
    // The full-path flag in MakeFolder makes the root and the recipes folder along with this one,
    // so neither needs a call of its own.
    MakeFolder(pictures);

    // Clearing has to come before the writing below, or it would delete the files of this run. The
    // ingredient list needs no clearing, since it is written anew on each run under the same name.
    if (choices.clearFirst)
    {
        DeleteFilesOfKind(recipes, "*.pkx");
        DeleteFilesOfKind(pictures, "*.jpg");
        DeleteFilesOfKind(shoppingLists, "*.pks");
    }

    // The handheld's reader expects the list's text to end with two zero bytes.
    WriteFileBytes(MarkupFileBytes(m_app.Support().GetIngredientListXml()) + std::string(2, '\0'),
                   JoinPath(root, kIngredientListFileName));

    if (choices.selectedRecipes)
        WriteSelectedRecipes(recipes, pictures);

    if (choices.mealPlan)
    {
        CContextMealPlanWindow window(m_app);
        m_app.Support().WriteMealPlanRecipeFiles(recipes, m_today, m_today + wxDateSpan::Days(kMealPlanDays),
                                                 window);
    }

    if (choices.shoppingList)
    {
        // Made only here, so a run without the shopping list does not leave an empty folder
        // behind.
        MakeFolder(shoppingLists);
        // The items one by one, as the table holds them, whatever the page shows: the file read
        // back gives the same rows.
        CShoppingList items;
        m_app.Support().LoadStoredShoppingList(items);
        items.SaveToFile(JoinPath(shoppingLists, kShoppingListFileName), m_today);
    }
    return 0;
}

void CHandheldPublishing::WriteSelectedRecipes(const wxString& recipesFolder, const wxString& picturesFolder)
{
    CBusyCursor busy(m_app.Hooks());
    CRecipeBoxCommands boxes(m_app);
    for (const CSelectedRecipe& row : m_rows)
    {
        // A new record for each row, so that nothing of the previous recipe, such as its picture
        // name, can carry over.
        CRecipe record;
        if (boxes.LoadRecipeInto(row.recipeId, row.boxFile, false, record) != 0)
            continue;
        // The record holds its lines and categories too. The writer reports a file it cannot
        // write; the other recipes are still written.
        WriteMarkupFile(record.ToXml(), JoinPath(recipesFolder, RecipeFileName(record.Title, ".pkx")));

        // The handheld reads every picture as ".jpg"; it is copied as the box holds it.
        const wxString picture = wxString(record.PictureFile1).Trim(true).Trim(false);
        // A path could lead out of the pictures folder, and a wildcard could match several files,
        // so only a plain name goes on to the copy.
        if (!IsPlainFileName(picture) || HasWildcard(picture))
            continue;
        // The pictures folder is asked for after the load, because loading a row may have opened
        // another box.
        const wxString boxPicture = JoinPath(m_app.RecipeBox().GetPicturesFolder(), picture);
        if (GetPathMatchKind(boxPicture) == 2)
            ShellCopyFiles(boxPicture, JoinPath(picturesFolder, RecipeFileName(record.Title, ".jpg")), true);
    }
}

bool CHandheldPublishing::PublishToBothFolders(const wxString& folder, const CHandheldChoices& choices)
{
    // Blanks alone count as no folder. The trimming works on a copy, so the folder itself goes on
    // as typed.
    if (wxString(folder).Trim(true).Trim(false).empty())
    {
        m_app.Prompt().Info("Please choose the folder that your handheld device synchronises with.");
        return false;
    }
    Publish(MobileTreeFolder(folder), choices);
    m_app.Settings().Save();
    // PalmDir is itself the root of the second tree: no "PANLARK" sub-folder is added, unlike for
    // the folder above.
    if (!m_app.Settings().PalmDir.empty())
        Publish(m_app.Settings().PalmDir, choices);
    return true;
}

void PublishToPocketPC(CUserPrompt& prompt)
{
    const long result =
        CAdoFiltr::GetInstance()->DesktopToDevice("support.txt", "", false, 1, "zqhrecipes.cdb");
    prompt.Info(result == 0 ? wxString("Transfer complete.")
                            : wxString("Transfer to a Pocket PC is not available on this platform."));
}

} // namespace panlark
