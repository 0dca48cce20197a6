/*
 * Stores what the notes page changes in a recipe: its sub-heading and notes, its picture and its
 * tags. Pictures arrive by browsing, pasting or from a file, and all three ways end in
 * WritePicture, which writes the file into the box's pictures folder and then has TakePictureName
 * put the name into the recipe and the box. The methods share the context's current recipe, so
 * most of them first ask HasRecipe. Changes go to both the recipe in memory and the database, and
 * the recipe view is marked stale.
 */
#include "core/view/NotesPageModel.h"

#include "core/app/AppContext.h"
#include "core/app/CurrentRecipeBox.h"
#include "core/boxes/RecipeBoxCommands.h"
#include "core/boxes/RecipeTransfer.h"
#include "core/files/FileUtils.h"
#include "core/files/TextFiles.h"
#include "core/support/RecipeFileName.h"
#include "core/view/PictureInfo.h"

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace panlark
{

namespace
{

const wxString kJpegWildcard = "JPEG Image (*.JPG)|*.jpg;*.JPG;*.jpeg;*.JPEG";

// (300 / the longer side) x the side, each step in single precision, towards zero; at least 1.
int ShrinkSide(int side, int longer)
{
    // The longer side must not be 0; the callers raise both sides to at least 1. For 800 x 600 the
    // ratio is 0.375 and the height becomes 225; for 1000 x 1 the height would be 0 and is raised
    // to 1.
    const float ratio = static_cast<float>(CNotesPageModel::kPictureSide) / static_cast<float>(longer);
    const float scaled = ratio * static_cast<float>(side);
    return std::max(1, static_cast<int>(scaled));
}

CNotesPageModel::PictureSize LongerSideTo300(int width, int height)
{
    if (height <= width)
        return {CNotesPageModel::kPictureSide, ShrinkSide(height, width)};
    return {ShrinkSide(width, height), CNotesPageModel::kPictureSide};
}

// The whole file; false when it cannot be read.
bool ReadFileBytes(const wxString& path, std::string& bytes)
{
    wxFFile file;
    if (!FileExists(path) || !file.Open(path, "rb"))
        return false;
    const wxFileOffset length = file.Length();
    if (length < 0)
        return false;
    // A short read counts as failure. An empty file reads successfully as no bytes, which
    // WritePicture then refuses.
    bytes.resize(static_cast<size_t>(length));
    return file.Read(bytes.data(), bytes.size()) == bytes.size();
}

} // namespace

bool FileOrFolderExists(const wxString& path, bool wantFolder)
{
    return wantFolder ? wxDirExists(path) : FileExists(path);
}

wxString CNotesPageModel::PictureFileName(int recipeId, const wxString& title, PictureSource source)
{
    wxString name = title;
    // Only a pasted picture's title is changed here: "Mac/Cheese" becomes "Mac_Cheese" before the
    // file name is made.
    if (source == PictureSource::Paste)
        name.Replace("/", "_");
    return RecipePictureFileName(recipeId, name);
}

CNotesPageModel::PictureSize CNotesPageModel::BrowsedPictureSize(int width, int height)
{
    width = std::max(1, width);
    height = std::max(1, height);
    // Only the width decides: 200 x 900 stays as it is, while 400 x 800 becomes 150 x 300.
    if (width <= kPictureSide)
        return {width, height};
    return LongerSideTo300(width, height);
}

CNotesPageModel::PictureSize CNotesPageModel::PastedPictureSize(int width, int height)
{
    // Unlike a browsed picture, a small one is enlarged too: 100 x 50 becomes 300 x 150.
    return LongerSideTo300(std::max(1, width), std::max(1, height));
}

wxString CNotesPageModel::PicturePathInFolder(const wxString& folder, const wxString& name)
{
    // An empty result means refused, and callers must test for it. Both checks keep writing and
    // deleting within the pictures folder.
    if (!IsPlainFileName(name))
        return wxString();
    const wxString path = JoinPath(folder, name);
    return IsPathInsideFolder(folder, path) ? path : wxString();
}

bool CNotesPageModel::HasRecipe() const
{
    return m_context.CurrentRecipe().RecipeID > 0;
}

void CNotesPageModel::Tell(const wxString& text)
{
    TellUser(m_context, text);
}

int CNotesPageModel::StoreText(Text which, int recipeId, const wxString& boxFile, const wxString& text)
{
    if (recipeId <= 0)
        return -1;
    // A column name cannot be bound as a parameter, so the whole statement is chosen; text and ID
    // are bound.
    const wxString sql = which == Text::SubHead ? "UPDATE Recipes SET SubHead = ? WHERE RecipeID = ?"
                                                : "UPDATE Recipes SET Notes = ? WHERE RecipeID = ?";
    CRecipeDB& open = m_context.RecipeBox();
    const bool inOpenBox = open.IsOpen() && SamePath(open.GetDatabasePath(), boxFile);
    int result = -1;
    if (inOpenBox)
        result = open.Execute(sql, {text, recipeId});
    else if (FileExists(boxFile))
    {
        // The box was switched since the typing began: the text still goes to its own recipe.
        CRecipeDB box;
        box.SetDatabasePath(boxFile);
        if (OpenAsRecipeBox(box))
            result = box.Execute(sql, {text, recipeId});
    }
    // An update that changes no row, such as for a recipe since deleted, is a failure as well, and
    // the recipe in memory stays untouched.
    if (result != 1)
        return -1;
    CRecipe& current = m_context.CurrentRecipe();
    // The ID alone is not enough, since another box can hold a different recipe under the same
    // number.
    if (inOpenBox && current.RecipeID == recipeId)
    {
        (which == Text::SubHead ? current.SubHead : current.Notes) = text;
        m_context.Hooks().MarkRecipeViewStale();
    }
    return 0;
}

int CNotesPageModel::StorePictureFile(const wxString& name)
{
    if (!HasRecipe())
        return -1;
    CRecipeDB* box = CurrentRecipeBox(m_context);
    if (!box)
        return -1;
    CRecipe& recipe = m_context.CurrentRecipe();
    // Without a recipe or a box nothing has changed up to here. The recipe in memory takes the
    // name before the box is updated; the result, 0 or -1, speaks of the box alone.
    recipe.PictureFile1 = name;
    m_context.Hooks().MarkRecipeViewStale();
    return box->Execute("UPDATE Recipes SET PictureFile1 = ? WHERE RecipeID = ?", {name, recipe.RecipeID}) ==
                   1
               ? 0
               : -1;
}

wxString CNotesPageModel::BrowseStartFolder() const
{
    const wxString pictures = m_context.RecipeBox().GetPicturesFolder();
    return GetPathMatchKind(pictures) != 0 ? pictures : m_context.Settings().PicturePath;
}

bool CNotesPageModel::BrowsePicture()
{
    if (!HasRecipe())
    {
        Tell("You must be viewing a recipe first.");
        return false;
    }
    const std::optional<wxString> chosen = m_context.Prompt().ChooseFileToOpen(
        "Choose an image |(.JPG)", kJpegWildcard, BrowseStartFolder(), wxString());
    // Cancelling ends quietly; only a file that cannot be loaded brings a message.
    if (!chosen)
        return false;
    const std::unique_ptr<IPicture> picture = m_context.PictureInfo().LoadPicture(*chosen);
    if (!picture)
    {
        Tell("Could not read the picture " + *chosen + ".");
        return false;
    }
    return StorePicture(*picture, BrowsedPictureSize(picture->GetWidth(), picture->GetHeight()),
                        PictureSource::Browse);
}

bool CNotesPageModel::PastePicture()
{
    const std::unique_ptr<IPicture> picture = m_context.PictureInfo().ClipboardPicture();
    if (!HasRecipe())
    {
        Tell("You must be viewing a recipe first.");
        return false;
    }
    // A picture without width or height is treated as no image. The missing recipe is reported
    // first, even when the clipboard is empty too.
    if (!picture || picture->GetWidth() <= 0 || picture->GetHeight() <= 0)
    {
        Tell("There is no image on the clipboard.");
        return false;
    }
    return StorePicture(*picture, PastedPictureSize(picture->GetWidth(), picture->GetHeight()),
                        PictureSource::Paste);
}

bool CNotesPageModel::StorePicture(const IPicture& picture, PictureSize size, PictureSource source)
{
    return WritePicture(picture.ScaledJpeg(size.width, size.height), source);
}

bool CNotesPageModel::SetPictureFromFile(const wxString& imagePath)
{
    if (!HasRecipe())
    {
        Tell("You must be viewing a recipe first.");
        return false;
    }
    std::string bytes;
    if (!ReadFileBytes(imagePath, bytes))
    {
        Tell("Could not read the picture " + imagePath + ".");
        return false;
    }
    // The bytes are stored just as read, neither scaled nor encoded again, under the name a
    // browsed picture would get.
    return WritePicture(bytes, PictureSource::Browse);
}

bool CNotesPageModel::WritePicture(const std::string& jpeg, PictureSource source)
{
    const CRecipe& recipe = m_context.CurrentRecipe();
    const wxString folder = m_context.RecipeBox().GetPicturesFolder();
    const wxString name = PictureFileName(recipe.RecipeID, recipe.Title, source);
    const wxString target = PicturePathInFolder(folder, name);
    // Catches both a name that PicturePathInFolder refuses and a picture that yielded no bytes,
    // before anything is created on disk.
    if (target.empty() || jpeg.empty())
    {
        Tell("Could not make the picture " + name + ".");
        return false;
    }
    // A failure to create the folder is not tested here; it shows when the write below fails.
    if (!wxDirExists(folder))
        CreateFolder(folder);
    // The writer tells the user when the file cannot be written; the recipe keeps its picture.
    if (!WriteFileBytes(jpeg, target))
        return false;
    TakePictureName(name);
    return true;
}

void CNotesPageModel::TakePictureName(const wxString& name)
{
    // The name must be in the recipe before ShowRecipe, so that the new picture is the one shown.
    // The file is already written by then, and the box is updated last.
    m_context.CurrentRecipe().PictureFile1 = name;
    m_context.Hooks().MarkRecipeViewStale();
    m_context.Hooks().ShowRecipe();
    StorePictureFile(name);
}

void CNotesPageModel::ClearPicture(const wxString& shownName)
{
    // The path comes from the name the page shows, not from the recipe. The question is asked only
    // when that name leads to an existing file in the folder.
    const wxString path = PicturePathInFolder(m_context.RecipeBox().GetPicturesFolder(), shownName);
    if (!path.empty() && FileExists(path) &&
        m_context.Prompt().Message("Also delete " + path + " on disk?", "Delete file?",
                                   CUserPrompt::Buttons::OkCancel,
                                   CUserPrompt::Icon::Question) == CUserPrompt::Answer::Ok)
    {
        std::error_code error;
        // With the error code passed, remove returns false instead of throwing, also when the file
        // has vanished in the meantime.
        if (!std::filesystem::remove(ToFsPath(path), error))
            Tell("Could not delete " + path + ".");
    }
    // Runs whatever the answer was: Cancel keeps the file on disk, but the recipe still loses its
    // picture.
    StorePictureFile(wxString());
}

std::vector<wxString> CNotesPageModel::TagListNames(const CCategoryCollection& categories)
{
    CFillRows rows;
    categories.FillListCtrl(rows);
    std::vector<wxString> names;
    for (const CFillRow& row : rows)
        names.push_back(row.text);
    // Descending order, letter case aside: "Soup" comes before "Beef". Names that differ only in
    // case keep the order of the fill.
    std::stable_sort(names.begin(), names.end(),
                     [](const wxString& a, const wxString& b) { return a.CmpNoCase(b) > 0; });
    return names;
}

int CNotesPageModel::RemoveTag(const wxString& name)
{
    if (!HasRecipe())
        return 0;
    CRecipeDB* box = CurrentRecipeBox(m_context);
    if (!box)
        return -1;
    CRecipe& recipe = m_context.CurrentRecipe();
    recipe.Categories.RemoveCategory(name);
    // Save writes the collection as it now stands, so the tag must be removed from it first.
    recipe.Categories.Save(*box, recipe.RecipeID);
    m_context.Hooks().ShowRecipe();
    m_context.Hooks().MarkRecipeViewStale();
    return 0;
}

int CNotesPageModel::ReloadTags()
{
    if (!HasRecipe())
        return 0;
    CRecipe& recipe = m_context.CurrentRecipe();
    // Reads the tags from the box again into the recipe in memory; nothing is written.
    m_context.RecipeBox().LoadCategories(recipe.RecipeID, recipe.Categories);
    m_context.Hooks().MarkRecipeViewStale();
    return 0;
}

int CNotesPageModel::AddTag(const wxString& text)
{
    if (!HasRecipe())
        return 0;
    CRecipeDB* box = CurrentRecipeBox(m_context);
    if (!box)
        return -1;
    CRecipe& recipe = m_context.CurrentRecipe();
    // Only a positive result means the collection changed and needs saving. The method returns 0
    // either way, so callers cannot tell from it whether the tag was added.
    if (recipe.Categories.Add(text) > 0)
    {
        recipe.Categories.Save(*box, recipe.RecipeID);
        m_context.Hooks().MarkRecipeViewStale();
    }
    return 0;
}

} // namespace panlark
