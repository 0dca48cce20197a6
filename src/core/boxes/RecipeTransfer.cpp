#include "core/boxes/RecipeTransfer.h"

#include "core/app/AppContext.h"
#include "core/boxes/BoxReferences.h"
#include "core/boxes/BusyCursor.h"
#include "core/boxes/RecipeBoxCommands.h"
#include "core/db/DbTransaction.h"
#include "core/files/FileUtils.h"
#include "core/recipe/DecimalText.h"

#include <wx/filename.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace
{

wxString Trimmed(wxString text)
{
    return text.Trim(true).Trim(false);
}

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
                {++linkId, lineId, line.NutrientID, SixDecimals(line.BaseRecipeGramWeight)}) != 1)
            return false;
    }
    return true;
}

} // namespace

namespace panlark
{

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
    if (move && panlark::SamePath(Trimmed(*chosen), Trimmed(open.GetDatabasePath())))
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
    // Nothing can be stored without the target: the recipes stay where they are.
    if (!target.Open() || !panlark::IsRecipeBox(target))
    {
        panlark::TellUser(m_context, "Sorry, could not open that recipe box.");
        return -1;
    }

    panlark::CBusyCursor busy(m_context.Hooks());
    CRecipeBoxCommands commands(m_context);
    int stored = 0;
    for (const panlark::CSelectedRecipe& row : rows)
    {
        // A recipe of the target itself is there already; a move would find it as its own copy
        // and delete it.
        if (panlark::SamePath(Trimmed(row.boxFile), Trimmed(target.GetDatabasePath())))
            continue;
        if (!panlark::SamePath(Trimmed(open.GetDatabasePath()), Trimmed(row.boxFile)))
            commands.OpenRecipeBox(row.boxFile);
        // The open may have settled on another box, whose recipe of that id is another recipe.
        if (!open.IsOpen() || !panlark::SamePath(Trimmed(open.GetDatabasePath()), Trimmed(row.boxFile)))
            continue;
        const wxString sourcePath = open.GetDatabasePath();
        int targetId = 0;
        const int result = CopyRecipeToBox(row, target, targetId, move);
        if (result != 0 && result != kAlreadyInTarget)
            continue;
        ++stored;
        panlark::MoveRecipeReferences(m_context.Support(), sourcePath, row.recipeId, target.GetDatabasePath(),
                                      targetId);
    }
    panlark::ShowChangedShoppingList(m_context);
    panlark::ShowChangedMealPlanDay(m_context);
    return stored;
}

int CRecipeTransfer::CopyRecipeToBox(const panlark::CSelectedRecipe& row, CRecipeDB& target, int& targetId,
                                     bool move)
{
    CRecipeDB& source = m_context.RecipeBox();
    CRecipe recipe;
    if (source.LoadRecipe(row.recipeId, recipe) <= 0 ||
        source.LoadIngredientLines(row.recipeId, recipe.Ingredients) < 0)
        return -1;
    for (wxString* text :
         {&recipe.Title, &recipe.YieldText, &recipe.Instructions, &recipe.Source, &recipe.Cuisine,
          &recipe.PictureFile1, &recipe.SubHead, &recipe.Notes, &recipe.AllIngredientsText})
        *text = Trimmed(*text);
    // A name that could lead out of the Pictures folder is not carried, nor its file copied.
    if (!recipe.PictureFile1.empty() && !panlark::IsPlainFileName(recipe.PictureFile1))
        recipe.PictureFile1.clear();

    CDbTransaction transaction(target);
    if (!transaction.IsActive())
        return -1;
    const int existing = target.GetScalarInt(
        "SELECT min(RecipeID) FROM Recipes WHERE Title = ? AND substr(Instructions, 1, ?) = ? COLLATE NOCASE",
        {recipe.Title, static_cast<int>(recipe.Instructions.length()), recipe.Instructions});
    int result = 0;
    if (existing > 0)
    {
        transaction.Rollback();
        targetId = existing;
        result = kAlreadyInTarget;
    }
    else
    {
        const long maxId = CSupportDB::GetMaxId(target, "Recipes", "RecipeID");
        if (maxId < 0 || !InsertRecipe(target, recipe, row, static_cast<int>(maxId + 1)) ||
            !transaction.Commit())
            return -1;
        targetId = static_cast<int>(maxId + 1);
        if (!recipe.PictureFile1.empty())
        {
            // As before, a picture of that name in the target is replaced; a missing one is passed over.
            std::error_code error;
            const fs::path pictures = panlark::ToFsPath(target.GetPicturesFolder());
            fs::create_directories(pictures, error);
            fs::copy_file(
                panlark::ToFsPath(panlark::JoinPath(source.GetPicturesFolder(), recipe.PictureFile1)),
                pictures / panlark::ToFsPath(recipe.PictureFile1), fs::copy_options::overwrite_existing,
                error);
        }
    }
    // Only now that the target holds the recipe may the source lose it.
    if (move)
        source.DeleteRecipeRows(row.recipeId);
    return result;
}
