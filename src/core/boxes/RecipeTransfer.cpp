#include "core/boxes/RecipeTransfer.h"

#include "core/app/AppContext.h"
#include "core/app/CurrentRecipeBox.h"
#include "core/boxes/BoxCheckedWhole.h"
#include "core/boxes/BoxReferences.h"
#include "core/boxes/BusyCursor.h"
#include "core/boxes/DataFolderSkeleton.h"
#include "core/boxes/RecipeBoxCommands.h"
#include "core/db/ADORecordset.h"
#include "core/db/DbTransaction.h"
#include "core/files/FileUtils.h"
#include "core/files/PartialFile.h"
#include "core/recipe/Utils.h"
#include "core/recipebox/StoredRecipe.h"

#include <wx/filename.h>

#include <algorithm>
#include <filesystem>

using panlark::Trimmed;

namespace fs = std::filesystem;

namespace panlark
{

wxString FreePictureName(const wxString& picturesFolder, const wxString& name)
{
    if (!wxFileName::Exists(panlark::JoinPath(picturesFolder, name)))
        return name;
    const wxFileName file(name);
    for (int n = 2;; ++n)
    {
        const wxString candidate =
            file.GetName() + wxString::Format("-%d", n) + (file.HasExt() ? "." + file.GetExt() : wxString());
        if (!wxFileName::Exists(panlark::JoinPath(picturesFolder, candidate)))
            return candidate;
    }
}

bool HoldsPicture(const wxString& targetPictures, const wxString& targetName, const wxString& sourcePictures,
                  const wxString& sourceName)
{
    if (sourceName.empty())
        return true;
    const wxString from = panlark::JoinPath(sourcePictures, sourceName);
    if (!FileExists(from))
        return targetName == sourceName;
    return panlark::IsPlainFileName(targetName) &&
           panlark::SameFileBytes(from, panlark::JoinPath(targetPictures, targetName));
}

} // namespace panlark

int CRecipeTransfer::OnCopyRecipesToBox(const std::vector<panlark::CSelectedRecipe>& rows)
{
    const int result = CopyMoveRecipesToBox(false, rows);
    // The copy ends in the box of the last recipe copied: a recipe of another box leaves the pages.
    panlark::LeaveRecipeOfAnotherBox(m_context);
    return result;
}

int CRecipeTransfer::OnMoveRecipesToBox(const std::vector<panlark::CSelectedRecipe>& rows)
{
    const int result = CopyMoveRecipesToBox(true, rows);
    panlark::IMainWindowHooks& hooks = m_context.Hooks();
    if (result >= 0)
    {
        // The recipe shown may have gone to the other box, and the box open may have changed: the
        // pages hold no recipe until the window shows the next one of the list.
        m_context.CurrentRecipe().Reset();
        m_context.CurrentRecipe().RecipeID = -1;
        hooks.ShowRecipe();
    }
    hooks.ClearResultList();
    hooks.ApplyFilters();
    return result;
}

int CRecipeTransfer::CopyMoveRecipesToBox(bool move, const std::vector<panlark::CSelectedRecipe>& rows)
{
    std::vector<wxString> boxes;
    for (const CFileInfo& box : m_context.RecipeBoxFiles())
        boxes.push_back(box.GetFilePath());
    const std::optional<wxString> chosen = m_context.Prompt().ChooseRecipeBox(
        "Choose a recipe box", "Please choose a destination recipe box", boxes);
    if (!chosen)
        return -1;
    CRecipeDB& open = m_context.RecipeBox();
    // The open box by whatever path names it: a move into it would remove each recipe as its own copy.
    if (move && panlark::SameFile(Trimmed(*chosen), Trimmed(open.GetDatabasePath())))
    {
        panlark::TellUser(
            m_context,
            "Operation cancelled:  You are attempting to move recipes into the recipe box you are currently "
            "viewing.");
        return -1;
    }

    CRecipeDB target;
    target.SetDatabasePath(*chosen);
    target.GetConnectionString();
    if (!FileExists(*chosen))
        panlark::TellUser(
            m_context,
            "Sorry, Panlark could not locate or more critical Panlark files or folders on your computer.  "
            "\r\n\r\nOtherwise, choose Cancel and reinstall the program.");
    if (panlark::RefuseNewBoxTemplate(m_context, *chosen))
        return -1;
    // Nothing can be stored without the target: the recipes stay where they are.
    panlark::CBoxOpening opening;
    opening.onlyConnection =
        !(open.IsOpen() && panlark::SameFile(Trimmed(*chosen), Trimmed(open.GetDatabasePath())));
    if (!panlark::OpenRecipeBoxFile(target, *chosen, nullptr, opening))
    {
        panlark::TellUser(m_context, "Sorry, could not open that recipe box.");
        return -1;
    }
    // The copies are the cook's; the program's own upkeep of the target waits for its check, unless
    // the record of its last one says it is whole.
    if (panlark::IsBoxKnownWhole(*chosen))
        target.TakeAsWhole();

    panlark::CBusyCursor busy(m_context.Hooks());
    CRecipeBoxCommands commands(m_context);
    int stored = 0;
    // What changed in either box, what the target held already, and whether the user was told why
    // a recipe stayed where it was: a command that changed nothing says so.
    int changed = 0;
    int alreadyThere = 0;
    bool told = false;
    for (size_t i = 0; i < rows.size(); ++i)
    {
        const panlark::CSelectedRecipe& row = rows[i];
        // A recipe of the target itself is there already; a move would find it as its own copy
        // and delete it.
        if (panlark::SameFile(Trimmed(row.boxFile), Trimmed(target.GetDatabasePath())))
        {
            ++alreadyThere;
            continue;
        }
        if (!panlark::SamePath(Trimmed(open.GetDatabasePath()), Trimmed(row.boxFile)))
            commands.OpenRecipeBox(row.boxFile);
        // The open may have settled on another box, whose recipe of that id is another recipe.
        if (!open.IsOpen() || !panlark::SamePath(Trimmed(open.GetDatabasePath()), Trimmed(row.boxFile)))
            continue;
        const wxString sourcePath = open.GetDatabasePath();
        int targetId = 0;
        wxString failure;
        const int result = CopyRecipeToBox(row, target, targetId, move, &failure);
        if (result == kNotStored)
        {
            // What the target refused one recipe (a full disk, a read-only box) it would refuse
            // the next: the rest are not tried, and the user is told once.
            const size_t left = rows.size() - i - 1;
            const char* done = move ? "moved" : "copied";
            if (left == 1)
                failure += wxString::Format("\n\nThe other selected recipe was not %s either; it stays where "
                                            "it is.",
                                            done);
            else if (left > 1)
                failure += wxString::Format("\n\nThe other %zu selected recipes were not %s either; they "
                                            "stay where they are.",
                                            left, done);
            panlark::TellUser(m_context, failure);
            told = true;
            break;
        }
        if (!failure.empty())
        {
            panlark::TellUser(m_context, failure);
            told = true;
        }
        if (result != 0 && result != kAlreadyInTarget)
            continue;
        ++stored;
        // A move of a recipe the target holds already removes it from its own box.
        if (result == 0 || move)
            ++changed;
        else
            ++alreadyThere;
        panlark::MoveRecipeReferences(m_context.Support(), sourcePath, row.recipeId, target.GetDatabasePath(),
                                      targetId);
    }
    panlark::ShowChangedShoppingList(m_context);
    panlark::ShowChangedMealPlanDay(m_context);
    if (changed == 0 && alreadyThere > 0 && !told)
        panlark::TellUser(m_context, wxString::Format(move ? "Nothing was moved: the recipe box %s already "
                                                             "holds the recipes chosen."
                                                           : "Nothing was copied: the recipe box %s already "
                                                             "holds the recipes chosen.",
                                                      target.GetDatabasePath()));
    return stored;
}

int CRecipeTransfer::CopyRecipeToBox(const panlark::CSelectedRecipe& row, CRecipeDB& target, int& targetId,
                                     bool move, wxString* failure)
{
    CRecipeDB& source = m_context.RecipeBox();
    // The reason for the user: the cause where the user can mend it, else the layer's own text.
    const auto fail = [&](const wxString& what, const wxString& cause, const wxString& details)
    {
        if (failure)
            *failure = cause.empty() ? what + "; it stays in its recipe box.\n\n" + details
                                     : what + ": " + cause + ".  It stays in its recipe box.";
        return kNotStored;
    };
    const auto failIn = [&](const wxString& what, CRecipeDB& box)
    { return fail(what, box.GetLastFailureCause(), box.GetLastErrorText()); };
    CStoredRecipe recipe;
    if (!recipe.Read(source, row.recipeId))
    {
        failIn(
            wxString::Format("Recipe %d could not be read from %s", row.recipeId, source.GetDatabasePath()),
            source);
        return kNotRead;
    }
    for (const char* column : {"Title", "YieldText", "Instructions", "Source", "Cuisine", "PictureFile1",
                               "SubHead", "Notes", "AllIngredientsText"})
        recipe.TrimText(column);
    // The list's row decides the colour and the mark; the target keeps its own record of views.
    recipe.SetValue("Color", row.color);
    recipe.SetValue("Marked", row.marked);
    recipe.SetValue("LastViewed", nullptr);
    // A name that could lead out of the Pictures folder is not carried, nor its file copied.
    wxString sourcePicture = recipe.Text("PictureFile1");
    if (!sourcePicture.empty() && !panlark::IsPlainFileName(sourcePicture))
    {
        sourcePicture.clear();
        recipe.SetValue("PictureFile1", sourcePicture);
    }
    const wxString title = recipe.Text("Title");
    const wxString notStored =
        "The recipe \"" + title + "\" could not be stored in " + target.GetDatabasePath();

    CDbTransaction transaction(target);
    if (!transaction.IsActive())
        return failIn(notStored, target);
    const wxString pictures = target.GetPicturesFolder();
    const int existing = recipe.FindIn(
        target, [&](const wxString& name)
        { return panlark::HoldsPicture(pictures, name, source.GetPicturesFolder(), sourcePicture); });
    if (existing < 0)
        return failIn(notStored, target);
    int result = 0;
    if (existing > 0)
    {
        transaction.Rollback();
        targetId = existing;
        result = kAlreadyInTarget;
    }
    else
    {
        // The copy's picture takes a name of its own where the target has another of that name.
        wxString picture = sourcePicture;
        if (!sourcePicture.empty())
        {
            picture = panlark::FreePictureName(pictures, sourcePicture);
            recipe.SetValue("PictureFile1", picture);
        }
        const int newId = recipe.InsertInto(target);
        if (newId < 0)
            return failIn(notStored, target);
        // The picture is in the target before its row is: a copy without it would lose it on a
        // move, so a picture that cannot be copied takes the row back with it. A picture the
        // source box does not have is passed over.
        const wxString from = panlark::JoinPath(source.GetPicturesFolder(), sourcePicture);
        wxString copiedPicture;
        if (!sourcePicture.empty() && FileExists(from))
        {
            const wxString to = panlark::JoinPath(pictures, picture);
            std::error_code error;
            fs::create_directories(panlark::ToFsPath(pictures), error);
            if (!panlark::CopyFileWhole(from, to, error))
                return fail("The picture " + sourcePicture + " of the recipe \"" + title +
                                "\" could not be copied into " + pictures,
                            panlark::WriteFailureCause(error), wxString());
            copiedPicture = to;
        }
        if (!transaction.Commit())
        {
            if (!copiedPicture.empty())
                wxRemoveFile(copiedPicture);
            return failIn(notStored, target);
        }
        targetId = newId;
    }
    // Only now that the target holds the recipe whole may the source lose it.
    if (move && source.DeleteRecipeRows(row.recipeId) != 0 && failure)
        *failure = "The recipe \"" + title + "\" was copied into " + target.GetDatabasePath() +
                   " but could not be removed from " + source.GetDatabasePath() +
                   panlark::FailureCauseSuffix(source) + ".";
    return result;
}
