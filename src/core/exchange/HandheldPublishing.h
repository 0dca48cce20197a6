#pragma once

#include <wx/datetime.h>
#include <wx/string.h>

#include <vector>

class CAppContext;
class CApplicationSettings;
class CUserPrompt;

namespace panlark
{

struct CSelectedRecipe;

// What the handheld publishing writes besides the ingredient list.
struct CHandheldChoices
{
    bool clearFirst = true;      // delete the files of earlier runs first
    bool selectedRecipes = true; // the result list's selected recipes
    bool shoppingList = true;    // the current shopping list
    bool mealPlan = true;        // the planned recipes of the next 14 days
};

// The folder tree the handheld companion programs read, written into a root folder:
//   recipes/<name>.pkx            one exchange file per recipe (named by RecipeFileName)
//   recipes/pictures/<name>.jpg   the recipe's picture, copied as it is
//   ilist.xml                     the ingredient master list, ending with two zero bytes
//   Shopping Lists/My Current List.pks
// "today" is the first day of the meal plan's fourteen.
class CHandheldPublishing
{
public:
    CHandheldPublishing(CAppContext& app, std::vector<CSelectedRecipe> rows,
                        const wxDateTime& today = wxDateTime::Today());

    // The Windows Mobile tree's folder for the folder the user gave: its sub-folder "PANLARK",
    // unless the folder ends in one already (in any letter case). Letter case is kept.
    static wxString MobileTreeFolder(const wxString& folder);

    // The dialog's start: MobileDir detected when empty, then MobileDir and PalmDir made when they
    // are set and missing.
    static void PrepareFolders(CApplicationSettings& settings);
    // The Auto button: MobileDir detected again and made when missing.
    static void DetectFolder(CApplicationSettings& settings);

    // Writes the tree into the root (made when missing, with its sub-folders). Clearing deletes
    // only the files the tree holds (.pkx in recipes, .jpg in its pictures, .pks in Shopping
    // Lists), so a root the user chose keeps everything else. Files of the same name are replaced;
    // a file that cannot be written is reported and the rest still written. Returns 0.
    int Publish(const wxString& root, const CHandheldChoices& choices);

    // OK of the dialog: the tree into MobileTreeFolder(folder), the settings saved, then the tree
    // into the settings' PalmDir (when set). An empty folder is refused with a message: nothing
    // is written and the result is false.
    bool PublishToBothFolders(const wxString& folder, const CHandheldChoices& choices);

private:
    void WriteSelectedRecipes(const wxString& recipesFolder, const wxString& picturesFolder);

    CAppContext& m_app;
    std::vector<CSelectedRecipe> m_rows;
    wxDateTime m_today;
};

// Sends the support file to the Pocket PC's database and tells the user how it went; on this
// platform it is not available, and the user is told so.
void PublishToPocketPC(CUserPrompt& prompt);

} // namespace panlark
