#include "core/boxes/RecipeTransfer.h"

#include "core/app/AppContext.h"
#include "core/boxes/BoxReferences.h"
#include "core/boxes/BusyCursor.h"
#include "core/boxes/DataFolderSkeleton.h"
#include "core/boxes/RecipeBoxCommands.h"
#include "core/db/ADORecordset.h"
#include "core/db/DbTransaction.h"
#include "core/files/FileUtils.h"
#include "core/files/PartialFile.h"
#include "core/recipe/DecimalText.h"
#include "core/recipe/Utils.h"

#include <wx/filename.h>

#include <algorithm>
#include <filesystem>

using panlark::Trimmed;

namespace fs = std::filesystem;

namespace
{

// A number as the copy has always stored it: six decimals.
double SixDecimals(double value)
{
    return panlark::ReadDecimal(panlark::FormatFixed(value, 6).utf8_string());
}

// Writes the recipe as recipe newId of the target: its row (colour and marked from the list's
// row; LastViewed left to the table), its lines and their nutrient links. False at the first
// statement that fails.
bool InsertRecipe(CRecipeDB& target, const CRecipe& recipe, const panlark::CSelectedRecipe& row, int newId)
{
    static const wxString insertRecipe =
        "INSERT INTO Recipes (RecipeID, Title, YieldText, Instructions, Source, YieldNumber, ScaleMultiple, "
        "Marked, Color, YieldUnit, TasteRating, AppearanceRating, EffortRating, AffordableRating, "
        "PrimaryIngredient, Cuisine, PictureFile1, SubHead, Notes, ActiveMinutes, TotalMinutes, UniqueID, "
        "AllIngredientsText, AllCategoriesText) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    if (target.Execute(insertRecipe, {newId,
                                      recipe.Title,
                                      recipe.YieldText,
                                      recipe.Instructions,
                                      recipe.Source,
                                      SixDecimals(recipe.YieldNumber),
                                      SixDecimals(recipe.ScaleMultiple),
                                      row.marked,
                                      row.color,
                                      recipe.YieldUnit,
                                      SixDecimals(recipe.TasteRating),
                                      SixDecimals(recipe.AppearanceRating),
                                      SixDecimals(recipe.EffortRating),
                                      SixDecimals(recipe.AffordableRating),
                                      recipe.PrimaryIngredient,
                                      recipe.Cuisine,
                                      recipe.PictureFile1,
                                      recipe.SubHead,
                                      recipe.Notes,
                                      recipe.ActiveMinutes,
                                      recipe.TotalMinutes,
                                      recipe.UniqueID,
                                      recipe.AllIngredientsText,
                                      recipe.AllCategoriesText}) != 1)
        return false;

    long lineId = CSupportDB::GetMaxId(target, "IngredientLines", "IngredientLinesID");
    long linkId = CSupportDB::GetMaxId(target, "IngredientLinesNutrients", "IngredientLinesNutrientsID");
    if (lineId < 0 || linkId < 0)
        return false;
    for (const CIngredientLine& line : recipe.Ingredients.Lines())
    {
        ++lineId;
        if (target.Execute(
                "INSERT INTO IngredientLines (IngredientLinesID, bHeading, TextQty, Measure, Name, "
                "RecipeID, DblQty, PrepNotes, LineOrder) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {lineId, line.bHeading, line.TextQty, line.Measure, line.Name, newId,
                 SixDecimals(line.DblQty), line.PrepNotes, line.LineOrder}) != 1)
            return false;
        if (line.NutrientID > 0 &&
            target.Execute(
                "INSERT INTO IngredientLinesNutrients (IngredientLinesNutrientsID, IngredientLinesID, "
                "NutrientID, BaseRecipeGramWeight) VALUES (?, ?, ?, ?)",
                {++linkId, lineId, line.NutrientID,
                 line.IsWeighed() ? CDbValue(SixDecimals(line.BaseRecipeGramWeight)) : CDbValue(nullptr)}) !=
                1)
            return false;
    }
    return true;
}

// The same lines, field for field, in the same order: what the copy would write is there already.
bool SameLines(const CIngredientCollection& a, const CIngredientCollection& b)
{
    const auto same = [](const CIngredientLine& x, const CIngredientLine& y)
    {
        return x.bHeading == y.bHeading && x.TextQty == y.TextQty && x.Measure == y.Measure &&
               x.Name == y.Name && x.PrepNotes == y.PrepNotes &&
               SixDecimals(x.DblQty) == SixDecimals(y.DblQty) &&
               std::max(x.NutrientID, 0) == std::max(y.NutrientID, 0) &&
               SixDecimals(x.BaseRecipeGramWeight) == SixDecimals(y.BaseRecipeGramWeight);
    };
    return std::ranges::equal(a.Lines(), b.Lines(), same);
}

// Whether the target's picture is the source's: the same picture file, whatever name the target
// gave it; a name whose file the source does not have, the same name. Nothing to hold when the
// source has no picture.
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

// The id of a recipe of the target that holds the recipe whole: its title, instructions and the
// rest of its text and numbers as the copy would write them (letter case counts), the same
// ingredient lines, and whatever else the source holds (its picture, ratings, times, scale, its
// link to the recipe web site, the row's mark and colour); a value the source does not have (no
// picture, a rating of 0) the target may hold or not. 0 when there is none; -1 when the target
// cannot be asked.
int FindWholeRecipe(CRecipeDB& target, const CRecipe& recipe, const panlark::CSelectedRecipe& row,
                    const wxString& sourcePictures)
{
    // Columns that may be missing in an older row compare as the copy writes them; the folded title
    // finds the candidates through the title index.
    static const wxString sameRow =
        "SELECT RecipeID, ifnull(PictureFile1, '') FROM Recipes WHERE TitleKey = foldcase(?) AND Title = ? "
        "COLLATE BINARY AND ifnull(Instructions, '') = ? COLLATE "
        "BINARY AND ifnull(SubHead, '') = ? COLLATE BINARY AND ifnull(Notes, '') = ? COLLATE BINARY AND "
        "ifnull(Source, '') = ? COLLATE BINARY AND ifnull(YieldText, '') = ? COLLATE BINARY AND "
        "ifnull(YieldUnit, '') = ? COLLATE BINARY AND ifnull(Cuisine, '') = ? COLLATE BINARY AND "
        "ifnull(PrimaryIngredient, '') = ? COLLATE BINARY AND ifnull(AllCategoriesText, '') = ? COLLATE "
        "BINARY AND ifnull(YieldNumber, 0) = ? AND "
        "(?13 = 0 OR ifnull(TasteRating, 0) = ?13) AND (?14 = 0 OR ifnull(AppearanceRating, 0) = ?14) AND "
        "(?15 = 0 OR ifnull(EffortRating, 0) = ?15) AND (?16 = 0 OR ifnull(AffordableRating, 0) = ?16) AND "
        "(?17 = 0 OR ifnull(ActiveMinutes, 0) = ?17) AND (?18 = 0 OR ifnull(TotalMinutes, 0) = ?18) AND "
        "(?19 = 0 OR ifnull(UniqueID, 0) = ?19) AND (?20 IN (0, 1) OR ifnull(ScaleMultiple, 1) = ?20) AND "
        "(?21 = 0 OR ifnull(Color, 0) = ?21) AND (?22 = 0 OR Marked <> 0) ORDER BY RecipeID";
    CADORecordset rs(&target);
    if (!rs.Open(sameRow, {recipe.Title,
                           recipe.Title,
                           recipe.Instructions,
                           recipe.SubHead,
                           recipe.Notes,
                           recipe.Source,
                           recipe.YieldText,
                           recipe.YieldUnit,
                           recipe.Cuisine,
                           recipe.PrimaryIngredient,
                           recipe.AllCategoriesText,
                           SixDecimals(recipe.YieldNumber),
                           SixDecimals(recipe.TasteRating),
                           SixDecimals(recipe.AppearanceRating),
                           SixDecimals(recipe.EffortRating),
                           SixDecimals(recipe.AffordableRating),
                           recipe.ActiveMinutes,
                           recipe.TotalMinutes,
                           recipe.UniqueID,
                           SixDecimals(recipe.ScaleMultiple),
                           row.color,
                           row.marked}))
        return -1;
    std::vector<std::pair<int, wxString>> candidates;
    for (; !rs.IsEof(); rs.MoveNext())
    {
        int id = 0;
        wxString picture;
        rs.GetFieldValue(0, id);
        rs.GetFieldValue(1, picture);
        candidates.emplace_back(id, picture);
    }
    rs.Close();
    for (const auto& [id, picture] : candidates)
    {
        CIngredientCollection lines;
        if (HoldsPicture(target.GetPicturesFolder(), picture, sourcePictures, recipe.PictureFile1) &&
            target.LoadIngredientLines(id, lines) >= 0 && SameLines(lines, recipe.Ingredients))
            return id;
    }
    return 0;
}

} // namespace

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

bool IsPlainFileName(const wxString& name)
{
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(wxFileName::GetPathSeparators() + "/\\" + wxUniChar(0)) == wxString::npos;
}

} // namespace panlark

int CRecipeTransfer::OnCopyRecipesToBox(const std::vector<panlark::CSelectedRecipe>& rows)
{
    return CopyMoveRecipesToBox(false, rows);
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
    if (!panlark::OpenAsRecipeBox(target) || !panlark::PrepareRecipeBox(target))
    {
        panlark::TellUser(m_context, "Sorry, could not open that recipe box.");
        return -1;
    }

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
    CRecipe recipe;
    if (source.LoadRecipe(row.recipeId, recipe) <= 0 ||
        source.LoadIngredientLines(row.recipeId, recipe.Ingredients) < 0)
    {
        failIn(
            wxString::Format("Recipe %d could not be read from %s", row.recipeId, source.GetDatabasePath()),
            source);
        return kNotRead;
    }
    for (wxString* text :
         {&recipe.Title, &recipe.YieldText, &recipe.Instructions, &recipe.Source, &recipe.Cuisine,
          &recipe.PictureFile1, &recipe.SubHead, &recipe.Notes, &recipe.AllIngredientsText})
        *text = Trimmed(*text);
    // A name that could lead out of the Pictures folder is not carried, nor its file copied.
    if (!recipe.PictureFile1.empty() && !panlark::IsPlainFileName(recipe.PictureFile1))
        recipe.PictureFile1.clear();
    const wxString notStored =
        "The recipe \"" + recipe.Title + "\" could not be stored in " + target.GetDatabasePath();

    CDbTransaction transaction(target);
    if (!transaction.IsActive())
        return failIn(notStored, target);
    const int existing = FindWholeRecipe(target, recipe, row, source.GetPicturesFolder());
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
        const wxString sourcePicture = recipe.PictureFile1;
        const wxString pictures = target.GetPicturesFolder();
        if (!sourcePicture.empty())
            recipe.PictureFile1 = panlark::FreePictureName(pictures, sourcePicture);
        const long maxId = CSupportDB::GetMaxId(target, "Recipes", "RecipeID");
        if (maxId < 0 || !InsertRecipe(target, recipe, row, static_cast<int>(maxId + 1)))
            return failIn(notStored, target);
        // The picture is in the target before its row is: a copy without it would lose it on a
        // move, so a picture that cannot be copied takes the row back with it. A picture the
        // source box does not have is passed over.
        const wxString from = panlark::JoinPath(source.GetPicturesFolder(), sourcePicture);
        wxString copiedPicture;
        if (!sourcePicture.empty() && FileExists(from))
        {
            const wxString to = panlark::JoinPath(pictures, recipe.PictureFile1);
            std::error_code error;
            fs::create_directories(panlark::ToFsPath(pictures), error);
            if (!panlark::CopyFileWhole(from, to, error))
                return fail("The picture " + sourcePicture + " of the recipe \"" + recipe.Title +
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
        targetId = static_cast<int>(maxId + 1);
    }
    // Only now that the target holds the recipe whole may the source lose it.
    if (move && source.DeleteRecipeRows(row.recipeId) != 0 && failure)
        *failure = "The recipe \"" + recipe.Title + "\" was copied into " + target.GetDatabasePath() +
                   " but could not be removed from " + source.GetDatabasePath() +
                   panlark::FailureCauseSuffix(source) + ".";
    return result;
}
