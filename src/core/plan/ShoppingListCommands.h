#pragma once

#include "core/view/ResultListModel.h"
#include "core/view/ResultRowCommands.h"

#include <wx/string.h>

#include <functional>
#include <vector>

class CAppContext;
class CRecipe;
class CApplicationSettings;

namespace panlark
{

// The main window's shopping-list commands on the context: saving the list to a file, opening a
// file into the list (also for a file named on the command line) and adding the ingredients of
// result-list recipes. The page is told to show the list again through the hooks.
class CShoppingListCommands
{
public:
    static constexpr const char* kSaveCaption = "Save Panlark Shopping List (.pks)";
    static constexpr const char* kOpenCaption = "Open Panlark Shopping List (.pks)";
    static constexpr const char* kWildcard = "Panlark Shopping List (.pks)|*.pks";
    static constexpr const char* kNotFound = "Shopping list not found";
    static constexpr const char* kStoreFailed = "Sorry, the shopping list could not be stored.\n\n%s";
    static constexpr const char* kSelectFirst = CResultRowCommands::kSelectFirst;

    explicit CShoppingListCommands(CAppContext& context) : m_context(context) {}

    // Where the list files are kept: "shoppinglists" in the Data folder.
    static wxString ListFolder(const CApplicationSettings& settings);

    // Writes the list, item by item as the table holds it whatever the page shows, to a file the
    // user chooses (in the list folder, made when missing; ".pks" added to a name without an
    // extension). Nothing else changes. False when cancelled or not written (the user was told).
    // With a file named (the list opened from it), the question opens on that file, in its folder.
    bool SaveShoppingList(const wxString& namedFile = wxString());
    // Asks for a file and opens it (OpenShoppingListFile). Nothing when cancelled.
    void OpenShoppingList();
    // A file that is missing, unreadable, no regular file, larger than the context's document limit
    // or no shopping list is reported and the list stays as it was; else the user may clear the
    // current list first (declining keeps its items), the file's lines join the table under new
    // ids, the page shows the list, the path is remembered and the list counts as unchanged. 0; -1
    // when nothing was read, or when the table refused the file's lines (none of them is then
    // added; the user was told).
    int OpenShoppingListFile(const wxString& path);

    // The dialog that adds a recipe's lines to the list, given the recipe and the row's title.
    using AddDialog = std::function<void(const CRecipe& recipe, const wxString& title)>;
    // Add Recipe Ingredients on the result list's selected rows: "Please select a recipe first."
    // when there are none; else each row's recipe is read from its box (switching boxes as
    // needed) and the dialog runs for it; then the box open before is open again and the page
    // shows the list. The current recipe stays as it was.
    void AddRecipesToShoppingList(const std::vector<ResultRow>& rows, const AddDialog& dialog);

private:
    CAppContext& m_context;
};

} // namespace panlark
