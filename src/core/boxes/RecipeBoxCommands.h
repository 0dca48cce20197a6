#pragma once

#include "core/app/MainWindowHooks.h"
#include "core/recipebox/BoxSchema.h"

#include <wx/string.h>

#include <functional>
#include <vector>

class CADODatabase;
class CAppContext;
class CFileInfoArray;
class CRecipeDB;
class CRecipe;

namespace panlark
{

// Menu command of recipe box i of the list: kFirstRecipeBoxCommand + i. The main window routes
// the whole range up to kLastRecipeBoxCommand to CRecipeBoxCommands::OnOpenRecipeBoxMenuItem.
inline constexpr int kFirstRecipeBoxCommand = 6000;
inline constexpr int kLastRecipeBoxCommand = 8000;
// Command id of the separator after the list's menu items.
inline constexpr int kRecipeBoxMenuSeparator = 929992;
// Image of the shortcut bar's recipe-box items.
inline constexpr int kRecipeBoxImage = 12;

// A file opens as a recipe box only when it is a database with a recipe box's tables and columns,
// of this program's generation or an older one; anything else (another kind of file, an empty
// database, a box made by a newer program, a damaged file) is refused before anything is written
// to it.
bool IsRecipeBox(CADODatabase& box);

// The layout of the file at path as it lies on the disk, where SQLite keeps a journal or log beside
// it: a connection that may write would play them back into the file on its first read (a rollback
// journal) or its close (a log), before anything says whether the file is the program's. Box where
// nothing lies beside it, or where it cannot be read so (the open that follows tells why).
BoxLayout LayoutBeforeOpening(const wxString& path);

// Opens the box's file for writing when it is a recipe box (IsRecipeBox); a file that is not one,
// and a box of a newer program, are refused with the journal or log beside them left as it is.
bool OpenAsRecipeBox(CRecipeDB& box);

// Why a box file did not open.
enum class BoxOpenProblem
{
    None,
    Missing,    // no file at the path
    NotAFile,   // a folder, a device or a pipe
    NotABox,    // a file or database of another kind
    Newer,      // a box of a newer generation (BoxSchema.h)
    Damaged,    // SQLite finds it damaged
    CannotOpen, // SQLite could not open it (permissions, locks)
    Template,   // the new-box template (IsNewBoxTemplate)
};

// The message of a box file that is still missing after the search for others: the path, what may
// have happened to it, and where boxes are by default.
wxString BoxNotFoundText(const wxString& path, const wxString& defaultBoxFolder);
// The message of a box file that could not be opened: the cause the system gave ("the disk is
// full"), else its possible causes.
wxString OpenFailureText(const wxString& path, const wxString& cause = wxString());
// The status bar's recipe count of the open box: "Recipe Box: <path> (<n> recipe(s))"; a count
// below 0 (the box could not be counted) says that the box could not be read.
wxString RecipeBoxStatusText(const wxString& path, long count);
// The status bar's word of the word index built beside the window: "Indexing recipes for search:
// 340,000 of 1,000,000".
wxString IndexProgressText(long long indexed, long long total);
// The status bar's word while the open box is checked whole beside the window.
inline constexpr const char* kBoxCheckStatusText = "Checking the recipe box for damage...";
// How OpenRecipeBoxFile goes about a file.
struct CBoxOpening
{
    // A file whose first page (the database's header) cannot be read is looked through page by page
    // for a recipe box's rows: one that holds some is a damaged box, any other another kind of file.
    // A search for a box that opens passes over such files without reading them.
    bool lookForRows = false;
    // No other connection of the program has the file open: what SQLite makes beside it is put back
    // as the box closes, when nothing was written to it (CRecipeDB::NoteSideFiles).
    bool onlyConnection = true;
    // Told (true) before an older box is checked whole, which its upgrade waits for, and (false)
    // once that check has ended.
    std::function<void(bool checking)> checking;
};

// Opens the box file on the box object, asking nothing and writing nothing of the program's own to
// it: the box is not known whole (CRecipeDB::IsKnownWhole) until the opener takes it as whole. A box
// of an older generation, which this program's queries cannot read, is checked whole first and then
// upgraded (its copy kept beside it); it is then known whole. False, with the box closed and the
// file as it was, when the file is missing, is no recipe box of this program, is damaged or cannot
// be upgraded; problem then says why.
bool OpenRecipeBoxFile(CRecipeDB& box, const wxString& path, BoxOpenProblem* problem = nullptr,
                       const CBoxOpening& opening = {});
// The message of a box file refused for a known reason; empty for Missing and CannotOpen, whose
// causes the open-failure message lists.
wxString BoxOpenProblemText(const wxString& path, BoxOpenProblem problem);

// What was written to a box found damaged, as the messages about it tell.
enum class DamagedBoxWrites
{
    NotOpened,  // it was found damaged as it was opened
    Nothing,    // it was open, and nothing was written to it
    CooksEdits, // the cook's edits made while it was checked
    Changes,    // changes made while it was open, before the damage was found
};
// What was written to the open box, once it was found damaged.
DamagedBoxWrites WritesToDamagedBox(const CRecipeDB& box);
// The message's opening about a damaged box: that it is damaged, and what was written to it.
wxString DamagedBoxText(const wxString& path, DamagedBoxWrites writes);

// Whether the path is the new-box template, which is never opened as a box: when it is, the user is
// told so.
bool RefuseNewBoxTemplate(CAppContext& context, const wxString& path);

// A plain OK message box through the context's prompt; without a caption of its own it carries the
// program's title.
void TellUser(CAppContext& context, const wxString& text, const wxString& caption = wxString());

// The menu items of a list of box files: "Open " + the upper-cased file title for box i with
// command kFirstRecipeBoxCommand + i, in list order, then the separator.
std::vector<CRecipeBoxMenuItem> RecipeBoxMenuItems(const CFileInfoArray& boxes);
// The shortcut-bar items of a list of box files: the file titles as found on disk, in list order.
std::vector<CRecipeBoxBarItem> RecipeBoxBarItems(const CFileInfoArray& boxes);

} // namespace panlark

// The main window's recipe-box commands, worked on the context it owns: opening a box (with the
// search for another when the configured one is missing), the recipe count, the two file
// choosers, the list of box files with its menu items and shortcut-bar items, and loading a
// recipe of any box into the current recipe. Questions and messages go to the context's prompt,
// what the window must show to the context's hooks. The main window's members of these names
// call them.
class CRecipeBoxCommands
{
public:
    explicit CRecipeBoxCommands(CAppContext& context) : m_context(context) {}

    // Switches the open box to the file at path, asking the user when it is missing or cannot be
    // opened; returns after every question is answered. True when the box at path, or the one the
    // user chose in its place, is open; the title names it. A missing file is looked for among the
    // other boxes, never created; a file that is not a recipe box is not opened. When false, the
    // program stays on the box it had (closed when there was none or it cannot be opened again),
    // and the file that failed is never stored as the start box. The new-box template is refused
    // with its own message and no further question.
    bool OpenRecipeBox(wxString path);

    // Opens the first box of the recipe-box folder (path order) that opens as a recipe box, asking
    // nothing: where start-up goes when its box cannot be opened. False when none does.
    bool OpenFirstWorkingBox();

    // Looks for box files under the recipe-box folder when the box at path is missing. True, with
    // path replaced by the first one in path order, after telling the user; false, after telling
    // the user that there is none.
    bool LocateRecipeBoxes(wxString& path);

    // Counts the open box's recipes into the context's recipe count and shows it with the box's
    // path in the status bar. Returns 0.
    int UpdateRecipeCount();

    // Asks for a box file to open; true, with the file in the settings' CookbookPath, when the
    // user chose one.
    bool ChooseRecipeBoxToOpen();

    // When the open box was found damaged after it opened (by a read, a write or its check):
    // tells the user, once for that box file, with what was found, and offers the salvage; a
    // salvaged box is opened in the damaged one's place and shown. Declined, the damaged box stays
    // open for reading: nothing more is written to it. True when the user was told.
    bool TellFoundDamage();

    // Tells the user that the box at path is damaged, with what was written to it and what was found
    // (when known) and where the latest backup is, and offers to copy what can still be read of it
    // into a new box beside its folder ("<name> salvaged"), with its progress shown. The new box's
    // path once made (the user was told how many recipes it holds); empty when the user declined or
    // it could not be made. The damaged file is only read.
    wxString OfferSalvage(const wxString& path, const wxString& found = wxString(),
                          panlark::DamagedBoxWrites writes = panlark::DamagedBoxWrites::NotOpened);

    // Asks for a box file in the recipe-box folder; "" when the user cancels. Changes no setting.
    wxString PromptForRecipeBoxFile();

    // Adds every box file under the recipe-box folder (any depth) to the list, in path order,
    // without emptying it first; a copy of the new-box template is no box, nor a box inside a
    // folder's partial copy. Returns 0.
    int ScanRecipeBoxFiles(CFileInfoArray& list);

    // Has the window insert the menu items of the context's box list. Returns 0.
    int AddRecipeBoxMenuItems();

    // Scans the box files again and rebuilds the menu items and the shortcut bar's box group.
    // Returns 0.
    int RefreshRecipeBoxLists();

    // The Open command: choose a box file and open it; chosen or not, the current recipe is
    // emptied and the result list refilled.
    void OnOpenRecipeBox();
    // What the Open command does with the box file it was given (by another start of the program).
    void OpenGivenRecipeBox(const wxString& path);
    // The end of the Open command, whatever was opened: no recipe held or shown, the result list
    // refilled, the recipes counted.
    void ShowOpenedBox();

    // A box's menu command: opens box commandId - kFirstRecipeBoxCommand of the list, empties the
    // current recipe and refills the result list. An id outside the list does nothing.
    void OnOpenRecipeBoxMenuItem(int commandId);

    // Loads a recipe into the current recipe, first switching to its box when that is not the
    // open one (then, with showNotice, the window says so), records today as the day it was last
    // viewed and, with the "nutri" setting, links the lines that have no link yet, in the recipe's
    // own box (the user is told when the box refuses). 0 when loaded; -1, after telling the user,
    // when the recipe cannot be read or its box cannot be opened (no other box's recipe of that id
    // is loaded), the current recipe then being left as it was unless the open box changed under it
    // (then the pages show none). Nothing else is shown: the caller has the window show the recipe.
    int LoadRecipe(int recipeId, const wxString& boxFile, bool showNotice);

    // The same into any record (a result-list row's recipe for printing, mailing ...): with
    // showMessage a message box tells of the box switch before it, and nothing is linked.
    int LoadRecipeInto(int recipeId, const wxString& boxFile, bool showMessage, CRecipe& target);

    // Whether a folder the user chose may become the data folder: it holds the support database,
    // or the user agreed to have a new data folder's files made there (what the program's own
    // data folder has and it lacks; nothing it holds is replaced) and they were. Otherwise the user
    // is told that the data folder stays as it is; the caller then keeps the setting.
    bool AcceptDataFolder(const wxString& folder);
    // The data folder becomes folder (one AcceptDataFolder took), at once and whole: what was
    // typed and the day's notes are stored where they belong, the support database, with the
    // shopping list, the meal plan and every list read from it, is the new folder's, the box lists
    // are its boxes, and one of its boxes is opened and becomes the start box (the one of the open
    // box's name when it has one, else the first found), the pages emptied and the result list
    // filled from it. A folder without a box is said so (kNoRecipeBoxesWarning) and the box open
    // stays. The settings are saved. False, with everything as it was and the user told, when the
    // folder's support database cannot be opened.
    bool MoveToDataFolder(const wxString& folder);
    static constexpr const char* kNoRecipeBoxesWarning =
        "Warning:  Panlark did not find any recipe boxes in that location.";

    // Asks for the data folder and stores it, and the workgroup path below it, in the settings
    // (not saved). A cancelled question changes nothing, and so does a folder AcceptDataFolder
    // refuses.
    void AskForDataFolder(const wxString& title);
    static constexpr const char* kNoDataInFolder =
        "The folder %s does not hold Panlark's data: its Data folder has no support.csy.\n\n"
        "Would you like Panlark to make a new 'My Panlark Recipes' folder there?";
    static constexpr const char* kDataFolderKept = "Your 'My Panlark Recipes' folder stays %s.";

    // Before a meal-plan entry or a shopping-list line opens its recipe (known by box file and
    // id): whether that box still holds it, read without leaving the open box. When it does not,
    // the user is told (kListedRecipeGone) and nothing is to be opened.
    bool IsListedRecipeThere(int recipeId, const wxString& boxFile);
    static constexpr const char* kListedRecipeGone = "Sorry, this recipe is no longer in the recipe box %s.";

private:
    enum class BoxNotice
    {
        None,
        Tip,     // the window's notice, after the switch
        Message, // a message box, before it
    };
    int LoadInto(int recipeId, const wxString& boxFile, CRecipe& target, BoxNotice notice, bool autoLink);
    // A plain OK message box; without a caption of its own it carries the program's title.
    void Tell(const wxString& text, const wxString& caption = wxString());
    // Opens the box file on the context's box (OpenRecipeBoxFile), the window saying so while an
    // older box is checked before its upgrade. The box is taken as whole when the record of its last
    // check says so, else checked whole beside the window; its word index is built once it is known
    // whole. False, with the box closed, when the file is missing or is no recipe box.
    bool OpenBoxFile(const wxString& path, panlark::BoxOpenProblem* problem = nullptr,
                     bool lookForRows = false);
    // After a failed open: the program goes back to the box it had, when there was one (otherwise
    // CookbookPath names the file that failed, for the diagnostics log). Returns false.
    bool StayOnBox(const wxString& previous);
    // The window's title names the box file as the disk spells it, and the status bar the same
    // box with its recipe count.
    void ShowTitle(const wxString& path);
    // The box to open at the next start, and its Pictures folder (not saved).
    void RememberStartBox(const wxString& path);

    CAppContext& m_context;
};
