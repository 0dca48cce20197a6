/*
 * Copies chosen recipes from another recipe box, opened read only, into the box open in the
 * context. OpenSourceBox comes first, then FillRecipeList, which lists the recipes and clears the
 * check marks, then the marking, then CopyCheckedRecipes. The list and the marks are two vectors
 * matched by row, so they have to change together. For each checked recipe CopyRecipe reads the
 * stored rows, has the picture copied, and hands the recipe to a CImportBatch, which refuses
 * duplicates and commits.
 */
#include "core/exchange/ImportFromCRB.h"

#include "core/app/AppContext.h"
#include "core/boxes/DataFolderSkeleton.h"
#include "core/boxes/RecipeBoxCommands.h"
#include "core/boxes/RecipeTransfer.h"
#include "core/exchange/ImportBatch.h"
#include "core/exchange/ImportProgress.h"
#include "core/exchange/ImportReport.h"
#include "core/files/FileUtils.h"
#include "core/files/PartialFile.h"
#include "core/recipe/Utils.h"
#include "core/recipebox/BoxSchema.h"
#include "core/recipebox/StoredRecipe.h"

#include <wx/filename.h>

#include <algorithm>
#include <filesystem>

using panlark::Trimmed;

namespace fs = std::filesystem;

// Opens nothing. The path kept here names the source in the report and the messages, while
// OpenSourceBox is given its own.
CImportFromCRB::CImportFromCRB(CAppContext& context, const wxString& sourcePath)
    : m_context(context), m_sourcePath(sourcePath)
{
}

CImportFromCRB::~CImportFromCRB()
{
    CloseSourceBox();
}

// Gives 0 when the box is open and -1 when it was refused. A box opened earlier is closed first,
// so the object can be turned to another file.
int CImportFromCRB::OpenSourceBox(const wxString& path)
{
    CloseSourceBox();
    m_sourceDb.SetDatabasePath(path);
    m_sourceDb.GetConnectionString();
    if (!FileExists(path))
        panlark::TellUser(
            m_context,
            "Sorry, Panlark could not locate or more critical Panlark files or folders on your computer.  "
            "\r\n\r\nOtherwise, choose Cancel and reinstall the program.");
    if (panlark::RefuseNewBoxTemplate(m_context, path))
        return -1;
    // Read only: the other box is never changed by an import from it.
    if (!m_sourceDb.OpenReadOnly() || !panlark::IsRecipeBox(m_sourceDb))
    {
        // The file may have opened without being a recipe box. Closing it makes the IsOpen tests
        // in FillRecipeList and CopyCheckedRecipes stop there.
        m_sourceDb.Close();
        panlark::TellUser(m_context, "Sorry, could not open that recipe box.");
        return -1;
    }
    return 0;
}

// Gives the number of recipes, or -1 when no box is open or the query failed, so an empty box (0)
// can be told from a failure. Marks set before are lost.
int CImportFromCRB::FillRecipeList()
{
    m_recipes.clear();
    m_checked.clear();
    if (!m_sourceDb.IsOpen())
        return -1;
    // The other box is read as it is: a box of an older generation has no folded keys.
    const bool keyed = panlark::SchemaGeneration(m_sourceDb) >= panlark::kBoxSchemaGeneration;
    // The id settles the order of equal titles: two recipes named Soup with the ids 9 and 4 are
    // listed as 4, then 9.
    const int count =
        m_sourceDb.FillRecipeList(keyed ? "SELECT RecipeID, Title FROM Recipes ORDER BY TitleKey, RecipeID"
                                        : "SELECT RecipeID, Title FROM Recipes ORDER BY Title "
                                          "COLLATE FOLDCASE, RecipeID",
                                  {}, 0, m_recipes);
    if (count < 0)
        m_recipes.clear();
    // One mark for each row, all off. It follows the clearing above, so the sizes match after a
    // failure too.
    m_checked.assign(m_recipes.size(), 0);
    return count < 0 ? -1 : static_cast<int>(m_recipes.size());
}

int CImportFromCRB::CloseSourceBox()
{
    m_sourceDb.Close();
    return 0;
}

// A row outside the list is ignored.
void CImportFromCRB::SetChecked(size_t row, bool checked)
{
    if (row < m_checked.size())
        m_checked[row] = checked ? 1 : 0;
}

void CImportFromCRB::SetAllChecked(bool checked)
{
    std::ranges::fill(m_checked, checked ? 1 : 0);
}

size_t CImportFromCRB::CheckedCount() const
{
    // Counting ones is enough because the marks are only ever set to 0 or 1 here.
    return static_cast<size_t>(std::ranges::count(m_checked, 1));
}

// Gives the number of recipes committed, without duplicates and failures; 0 also when nothing is
// checked or the source is closed.
int CImportFromCRB::CopyCheckedRecipes()
{
    const size_t total = CheckedCount();
    // Leaving at a total of 0 also keeps the percentage below from dividing by zero.
    if (!m_sourceDb.IsOpen() || total == 0)
        return 0;
    panlark::CImportReport report;
    report.file = m_sourcePath;
    {
        panlark::CImportProgress progress(m_context.Prompt());
        panlark::CImportBatch batch(m_context.RecipeBox(), progress, panlark::CImportBatch::kDefaultSize,
                                    &m_context.Support());
        size_t done = 0;
        for (size_t row = 0; row < m_recipes.size(); ++row)
        {
            if (!IsChecked(row))
                continue;
            // The share finished before this recipe, rounded down: with three checked, the window
            // shows 0, 33 and 66.
            const int percent = static_cast<int>(done * 100 / total);
            // Asked between recipes, so a cancel never cuts one in half. The loop is left by break
            // and not by return, so the commit and the report below still run.
            if (progress.StopRequested(percent))
            {
                report.cancelled = true;
                break;
            }
            const panlark::CFillRow& recipe = m_recipes[row];
            progress.ShowRecipe("Importing " + recipe.text, percent);
            CopyRecipe(static_cast<int>(recipe.id), recipe.text, batch, progress);
            // Counts the recipes worked through, refused ones included, so the percentage keeps
            // moving.
            ++done;
        }
        // Commits what the last batch holds, after a cancel too. The count and messages are read
        // afterwards because Commit can change both.
        batch.Commit();
        report.stored = batch.Imported();
        report.messages = progress.Messages();
    }
    panlark::CompleteImport(m_context, report);
    return report.stored;
}

bool CImportFromCRB::CopyRecipe(int recipeId, const wxString& title, panlark::CImportBatch& batch,
                                panlark::IImportProgress& progress)
{
    CStoredRecipe recipe;
    if (!recipe.Read(m_sourceDb, recipeId))
    {
        progress.AddMessage(wxString::Format("Could not read the recipe %s from %s.  Not added.",
                                             title.empty() ? wxString::Format("%d", recipeId) : title,
                                             m_sourcePath));
        return false;
    }
    // Read before CopyPicture, which empties the field or puts the copy's name in it. The
    // duplicate check needs the name the source uses.
    const wxString sourcePicture = Trimmed(recipe.Text("PictureFile1"));
    // The picture is copied before the recipe is stored, so that the stored row already has the
    // name the file got in this box.
    const wxString copiedPicture = CopyPicture(recipe, progress);
    const wxString pictures = m_context.RecipeBox().GetPicturesFolder();
    // A safe name names the source's picture file; another one, none.
    const wxString picture = panlark::IsPlainFileName(sourcePicture) ? sourcePicture : wxString();
    // Tells StoreCopy whether a picture name of the open box stands for the same picture as the
    // source's.
    const auto samePicture = [&](const wxString& name)
    {
        // The copy just made is no picture the box held before.
        return (copiedPicture.empty() || panlark::JoinPath(pictures, name) != copiedPicture) &&
               panlark::HoldsPicture(pictures, name, m_sourceDb.GetPicturesFolder(), picture);
    };
    if (batch.StoreCopy(recipe, samePicture))
        return true;
    // A refused recipe leaves no picture behind.
    if (!copiedPicture.empty())
    {
        std::error_code error;
        fs::remove(panlark::ToFsPath(copiedPicture), error);
    }
    return false;
}

// Gives the full path of the copy, so that CopyRecipe can delete it if the recipe is refused, or
// an empty string when nothing was copied.
wxString CImportFromCRB::CopyPicture(CStoredRecipe& recipe, panlark::IImportProgress& progress)
{
    const wxString name = Trimmed(recipe.Text("PictureFile1"));
    const wxString title = recipe.Text("Title");
    if (name.empty())
        return wxString();
    // Emptied before anything is tried, so every failure below leaves the recipe without a picture
    // name. Only a finished copy sets it again.
    recipe.SetValue("PictureFile1", wxString());
    // Only a plain name names a file of the source's Pictures folder; the open box's folder may
    // hold another recipe's picture of that name, which the copy must not take.
    const wxString from = panlark::JoinPath(m_sourceDb.GetPicturesFolder(), name);
    wxString cause;
    if (panlark::IsPlainFileName(name) && wxFileName::FileExists(from))
    {
        const wxString pictures = m_context.RecipeBox().GetPicturesFolder();
        const wxString free = panlark::FreePictureName(pictures, name);
        const wxString to = panlark::JoinPath(pictures, free);
        std::error_code error;
        fs::create_directories(panlark::ToFsPath(pictures), error);
        if (panlark::CopyFileWhole(from, to, error))
        {
            recipe.SetValue("PictureFile1", free);
            return to;
        }
        // Only a failed copy has a cause to tell. For a name that is not plain, or a file that is
        // not there, the message goes without one.
        cause = ": " + panlark::WriteFailureCause(error);
    }
    progress.AddMessage(wxString::Format(
        "The picture %s of %s could not be copied%s; the recipe comes without it.", name, title, cause));
    return wxString();
}
