#include "core/boxes/RecipeBoxManagement.h"

#include "core/app/AppContext.h"
#include "core/app/CurrentRecipeBox.h"
#include "core/boxes/BoxReferences.h"
#include "core/boxes/DataFolderSkeleton.h"
#include "core/boxes/RecipeBoxCommands.h"
#include "core/boxes/RecipeBoxName.h"
#include "core/db/SqliteSupport.h"
#include "core/files/FileInfoArray.h"
#include "core/files/FileUtils.h"
#include "core/files/PartialFile.h"
#include "core/recipebox/BoxSchema.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <sqlite3.h>

#include <filesystem>

namespace fs = std::filesystem;

using panlark::JoinPath;
using panlark::SamePath;
using panlark::ToFsPath;

namespace
{

wxString FolderOf(const wxString& path)
{
    return wxFileName(path).GetPath();
}

wxString TitleOf(const wxString& path)
{
    return wxFileName(path).GetName();
}

// Renames a box file with the files SQLite keeps beside it, which hold part of it when the program
// ended with the box open; none left at the new name is played back into it.
bool RenameBoxFile(const wxString& from, const wxString& to)
{
    // Before the file takes the name: from then on they would be its own.
    panlark::RemoveSideFiles(to);
    if (!ShellRenameFiles(from, to, true))
        return false;
    std::error_code error;
    for (const char* ending : panlark::kSideFileEndings)
        if (fs::exists(ToFsPath(from + ending), error))
            fs::rename(ToFsPath(from + ending), ToFsPath(to + ending), error);
    return true;
}

// Puts a new, empty box at boxPath, replacing what is there: a copy of the template, or a box laid
// out by the schema code when there is no template. The box is made under its partial name and
// then takes its place, so a failure leaves the old file as it was, and a kill no cut box. The
// template is copied through SQLite, which reads it with any log kept beside it and writes a single
// file in the rollback journal's mode, readable from a folder where nothing can be written. Empty
// when done; otherwise why not, for the user.
wxString PutEmptyBox(const wxString& templatePath, const wxString& boxPath)
{
    std::error_code error;
    if (FileExists(templatePath))
    {
        sqlite3* source = nullptr;
        int result =
            sqlite3_open_v2(templatePath.utf8_string().c_str(), &source, SQLITE_OPEN_READONLY, nullptr);
        wxString cause;
        if (result == SQLITE_OK)
            result = panlark::BackupDatabaseInto(source, boxPath, &cause);
        else
            cause = wxString::FromUTF8(sqlite3_errstr(result));
        sqlite3_close(source);
        return result == SQLITE_DONE ? wxString() : cause;
    }
    if (!panlark::RemoveLeftoverPartial(boxPath, error))
        return panlark::PlacementFailureCause(boxPath, error);
    wxString made;
    if (!panlark::CreateRecipeBoxFile(panlark::PartialPathOf(boxPath), &made))
        return made;
    if (!panlark::PutPartialInPlace(boxPath, error))
        return panlark::PlacementFailureCause(boxPath, error);
    return wxString();
}

// The number of recipes of the box file; -1 when it is missing or no recipe box.
int RecipeCountOf(const wxString& boxPath)
{
    if (!FileExists(boxPath))
        return -1;
    CRecipeDB box;
    box.SetDatabasePath(boxPath);
    if (!panlark::OpenAsRecipeBox(box))
        return -1;
    return box.CountRecipes();
}

} // namespace

namespace panlark
{

bool IsOwnBoxFolder(const wxString& boxPath, const wxString& recipeBoxFolder)
{
    const wxFileName folder = wxFileName::DirName(FolderOf(boxPath));
    if (folder.GetDirCount() == 0 || !SamePath(folder.GetDirs().Last(), TitleOf(boxPath)))
        return false;
    wxFileName parent = folder;
    parent.RemoveLastDir();
    if (!SamePath(parent.GetPath(), wxFileName::DirName(recipeBoxFolder).GetPath()))
        return false;
    CFileInfoArray boxes;
    boxes.AddDir(folder.GetPath(), "*.crb", true, CFileInfoArray::AddAtEnd, false);
    return boxes.GetSize() == 1 && SamePath(boxes[0].GetFilePath(), boxPath);
}

} // namespace panlark

bool CRecipeBoxManagement::OnNewRecipeBox()
{
    CApplicationSettings& settings = m_context.Settings();
    CUserPrompt& prompt = m_context.Prompt();
    const std::optional<wxString> name =
        panlark::AskRecipeBoxName(prompt, panlark::BoxNameKind::New, wxString());
    if (!name)
        return false;

    // Asked while the open box is still open, so that No leaves the program as it was.
    const wxString recipeBoxFolder = settings.GetRecipeBoxFolder();
    // The box file a new box replaces: the plan and the list must forget its recipes.
    wxString replaced;
    if (GetPathMatchKind(JoinPath(recipeBoxFolder, *name)) != 0)
    {
        const wxString boxPath = JoinPath(JoinPath(recipeBoxFolder, *name), *name + ".crb");
        CRecipeDB& open = m_context.RecipeBox();
        // The box in use is never emptied under the user's hands.
        if (open.IsOpen() && panlark::SameFile(open.GetDatabasePath(), boxPath))
        {
            panlark::TellUser(m_context, "The recipe box " + *name +
                                             " is the one open now, and cannot be replaced by a new one.  "
                                             "Please choose another name.");
            return false;
        }
        // Replacing a box deletes its recipes: the question says how many, and No is its default.
        const int count = RecipeCountOf(boxPath);
        const wxString loss = count < 0 ? wxString()
                                        : wxString::Format("  Its %d %s will be deleted.", count,
                                                           count == 1 ? "recipe" : "recipes");
        if (prompt.Message("Warning:  A recipe box with that name already exists." + loss + "  Overwrite it?",
                           CAppContext::ProgramTitle(), CUserPrompt::Buttons::YesNoDefaultNo,
                           CUserPrompt::Icon::Warning) != CUserPrompt::Answer::Yes)
            return false;
        if (FileExists(boxPath))
            replaced = boxPath;
    }

    // The box is made while the open one stays open: a box that cannot be made (a name too long
    // for the file system, a full disk, a folder that cannot be written) leaves the program on the
    // box it had, the settings naming it, and no half-made folder behind.
    const wxString boxFolder = JoinPath(recipeBoxFolder, *name);
    const bool folderWasThere = GetPathMatchKind(boxFolder) != 0;
    const wxString previousCookbook = settings.CookbookPath;
    wxString notMade;
    if (CreateRecipeBoxFromTemplate(recipeBoxFolder, *name, &notMade) != 0)
    {
        settings.CookbookPath = previousCookbook;
        if (!folderWasThere)
        {
            wxLogNull quiet;
            // Only empty folders go: whatever else is there is left alone.
            wxFileName::Rmdir(JoinPath(boxFolder, panlark::kPicturesSubfolder));
            wxFileName::Rmdir(boxFolder);
        }
        panlark::TellUser(m_context, "Sorry, could not make the recipe box " + *name + ": " + notMade + ".");
        return false;
    }

    panlark::IMainWindowHooks& hooks = m_context.Hooks();
    hooks.ClearResultList();
    if (!replaced.empty())
    {
        panlark::DeleteBoxReferences(m_context.Support(), replaced);
        panlark::ShowChangedShoppingList(m_context);
        panlark::ShowChangedMealPlanDay(m_context);
    }
    CRecipeBoxCommands commands(m_context);
    const wxString newBox = settings.CookbookPath;
    settings.CookbookPath = previousCookbook;
    if (!commands.OpenRecipeBox(newBox))
    {
        panlark::TellUser(m_context, "Sorry, could not open Panlark Recipe Box.");
        // The open-box operation went back to the box it had, or to one the user chose: the list
        // shows that box, and the pages none of another's recipes.
        panlark::LeaveRecipeOfAnotherBox(m_context);
        if (m_context.RecipeBox().IsOpen())
            hooks.ShowAllByRecency();
        commands.UpdateRecipeCount();
        return false;
    }
    // The new box holds no recipe: the pages show none, the last box's texts included.
    m_context.CurrentRecipe().Reset();
    m_context.CurrentRecipe().RecipeID = -1;
    hooks.ShowAllByRecency();
    commands.UpdateRecipeCount();
    hooks.ShowRecipe();
    commands.RefreshRecipeBoxLists();
    return true;
}

int CRecipeBoxManagement::CreateRecipeBoxFromTemplate(const wxString& folder, const wxString& name,
                                                      wxString* failure)
{
    CApplicationSettings& settings = m_context.Settings();
    const wxString boxFolder = JoinPath(folder, name);
    // Either may exist already.
    std::error_code error;
    fs::create_directories(ToFsPath(boxFolder), error);
    CreateFolder(JoinPath(boxFolder, panlark::kPicturesSubfolder));
    settings.CookbookPath = JoinPath(boxFolder, name + ".crb");
    // The folder's own failure says more than the box file's that follows from it.
    const wxString notMade =
        error ? panlark::WriteFailureCause(error)
              : PutEmptyBox(JoinPath(settings.GetDataFolder(), panlark::kNewBoxTemplateFileName),
                            settings.CookbookPath);
    if (failure)
        *failure = notMade;
    return notMade.empty() ? 0 : -1;
}

bool CRecipeBoxManagement::OnRenameRecipeBox(const wxString& boxPath)
{
    if (!IsManagedBox(boxPath))
        return false;
    // The open box by whatever path names it.
    if (panlark::SameFile(boxPath, m_context.RecipeBox().GetDatabasePath()))
    {
        panlark::TellUser(
            m_context,
            "Cannot rename a recipe box that is currently in use.\n\nPlease switch to another recipe box "
            "before\ntrying to rename this one, currently in use.");
        return false;
    }
    const wxString oldName = TitleOf(boxPath);
    const std::optional<wxString> newName =
        panlark::AskRecipeBoxName(m_context.Prompt(), panlark::BoxNameKind::Rename, oldName);
    if (!newName)
        return false;

    CApplicationSettings& settings = m_context.Settings();
    const wxString oldFolder = FolderOf(boxPath);
    const bool ownFolder = panlark::IsOwnBoxFolder(boxPath, settings.GetRecipeBoxFolder());
    const wxString newFolder = ownFolder ? JoinPath(settings.GetRecipeBoxFolder(), *newName) : oldFolder;
    const wxString newPath = JoinPath(newFolder, *newName + ".crb");
    // Copying into a folder that exists would mix two boxes' pictures.
    if (GetPathMatchKind(ownFolder ? newFolder : newPath) != 0)
    {
        panlark::TellUser(m_context,
                          "A recipe box with that name already exists.  Please choose another name.");
        return false;
    }

    bool renamed = false;
    if (ownFolder)
    {
        // The copy is made under the new folder's partial name, which it leaves only once it holds
        // the renamed box: a kill or a full disk half way leaves no cut box under a box's name.
        const wxString partial = panlark::PartialPathOf(newFolder);
        panlark::RemoveLeftoverPartial(newFolder);
        std::error_code error;
        renamed = ShellCopy(oldFolder, partial, true) &&
                  RenameBoxFile(JoinPath(partial, oldName + ".crb"), JoinPath(partial, *newName + ".crb")) &&
                  panlark::PutPartialInPlace(newFolder, error);
        // Until the copy holds the renamed file the old folder stays the box, and what was copied
        // goes again.
        if (renamed)
            ShellDeleteTree(oldFolder, true);
        else
            panlark::RemoveLeftoverPartial(newFolder);
    }
    else
        renamed = RenameBoxFile(boxPath, newPath);
    if (!renamed)
    {
        panlark::TellUser(m_context, "Could not rename the recipe box " + oldName + ".");
        return false;
    }

    panlark::MoveBoxReferences(m_context.Support(), boxPath, newPath);
    // The settings that name the box, or its Pictures folder, follow it.
    bool settingsChanged = false;
    const auto follow = [&settingsChanged](wxString& setting, const wxString& from, const wxString& to)
    {
        if (SamePath(setting, from) && !SamePath(from, to))
        {
            setting = to;
            settingsChanged = true;
        }
    };
    follow(settings.StartCookbook, boxPath, newPath);
    follow(settings.CookbookPath, boxPath, newPath);
    follow(settings.PicturePath, JoinPath(oldFolder, panlark::kPicturesSubfolder),
           JoinPath(newFolder, panlark::kPicturesSubfolder));
    if (settingsChanged)
        settings.Save();
    panlark::ShowChangedShoppingList(m_context);
    CRecipeBoxCommands(m_context).RefreshRecipeBoxLists();
    return true;
}

bool CRecipeBoxManagement::OnDeleteRecipeBox(const wxString& boxPath)
{
    if (!IsManagedBox(boxPath))
        return false;
    if (panlark::SameFile(boxPath, m_context.RecipeBox().GetDatabasePath()))
    {
        panlark::TellUser(
            m_context,
            "Please switch to another recipe box before trying to delete this one, which is currently in "
            "use.");
        return false;
    }
    CApplicationSettings& settings = m_context.Settings();
    if (panlark::SameFile(boxPath, settings.StartCookbook))
    {
        panlark::TellUser(
            m_context,
            "Cannot delete this recipe box since it is currently the Startup Recipe Box.\n\nYou may change "
            "the "
            "startup recipe box in Tools/Options.");
        return false;
    }
    const wxString name = TitleOf(boxPath);
    if (m_context.Prompt().Message(
            "Delete the recipe box " + name +
                "?\n\nWarning:  this operation cannot be undone, and will also delete "
                "any references to recipes from this recipe box that may exist on your "
                "shopping list and/or meal plan.",
            "Delete recipe box", CUserPrompt::Buttons::OkCancel,
            CUserPrompt::Icon::Warning) != CUserPrompt::Answer::Ok)
        return false;

    const bool deleted = panlark::IsOwnBoxFolder(boxPath, settings.GetRecipeBoxFolder())
                             ? ShellDeleteTree(FolderOf(boxPath), true)
                             : ShellDeleteFiles(boxPath, true);
    if (deleted)
        panlark::RemoveSideFiles(boxPath);
    CRecipeBoxCommands(m_context).RefreshRecipeBoxLists();
    if (!deleted)
    {
        panlark::TellUser(m_context, "Could not delete the recipe box " + name + ".");
        return false;
    }
    panlark::DeleteBoxReferences(m_context.Support(), boxPath);
    panlark::ShowChangedShoppingList(m_context);
    panlark::ShowChangedMealPlanDay(m_context);
    return true;
}

bool CRecipeBoxManagement::IsManagedBox(const wxString& boxPath) const
{
    if (panlark::HasWildcard(boxPath) ||
        !IsPathInsideFolder(m_context.Settings().GetRecipeBoxFolder(), boxPath))
        return false;
    for (const fs::path& part : ToFsPath(boxPath))
        if (part == "." || part == "..")
            return false;
    return true;
}
