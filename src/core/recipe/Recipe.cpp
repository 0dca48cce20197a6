#include "core/recipe/Recipe.h"

#include "core/db/DbTransaction.h"
#include "core/recipe/DecimalText.h"
#include "core/recipe/RecipeSaveBatch.h"
#include "core/recipebox/RecipeDB.h"
#include "core/support/SupportDB.h"

#include <ctime>

using panlark::RoundAsWritten;

// The time without the local-time conversion of wxDateTime::Now, which reads the time-zone file
// each time: every imported record is made with it.
CRecipe::CRecipe() : LastViewed(std::time(nullptr))
{
}

void CRecipe::Reset()
{
    Title.clear();
    RecipeID = -1;
    Ingredients.Clear();
    Categories.Clear();
    Nutrition.Clear();
    Instructions.clear();
    YieldText = "1 Serving";
    NutritionLog.clear();
    YieldNumber = 1.0;
    YieldUnit = "Serving";
    TasteRating = 0.0;
    AppearanceRating = 0.0;
    EffortRating = 0.0;
    AffordableRating = 0.0;
    PrimaryIngredient.clear();
    Cuisine.clear();
    PictureFile1.clear();
    SubHead.clear();
    Notes.clear();
    Source.clear();
}

// A recipe with the same title whose instructions begin with the same 29 characters is the same
// recipe; short instructions leave the title alone to decide. Compared as the user reads them; the
// title through its index.
namespace
{

const char* const kDuplicateCondition =
    " FROM Recipes WHERE TitleKey = foldcase(?) AND substr(Instructions, 1, ?) = ? COLLATE FOLDCASE";

CDbParams DuplicateParams(const CRecipe& recipe)
{
    const wxString prefix = recipe.Instructions.length() > 30 ? recipe.Instructions.Left(29) : wxString();
    return {recipe.Title, static_cast<int>(prefix.length()), prefix};
}

} // namespace

int CRecipe::FindDuplicate(CRecipeDB& box) const
{
    return box.GetScalarInt(wxString("SELECT min(RecipeID)") + kDuplicateCondition, DuplicateParams(*this));
}

int CRecipe::CountDuplicates(CRecipeDB& box) const
{
    // Asked once per recipe of an import: the text is made once and the count read straight.
    static const wxString count = wxString("SELECT count(RecipeID)") + kDuplicateCondition;
    return static_cast<int>(box.QueryInteger(count, DuplicateParams(*this), -1));
}

int CRecipe::SaveNew(CRecipeDB& box, const ProgressLine& progressLine)
{
    return CRecipeSaveBatch(box).SaveNew(*this, progressLine);
}

const wxString& CRecipe::InsertStatement()
{
    static const wxString insertRecipe =
        "INSERT INTO Recipes (RecipeID, Title, Instructions, YieldText, YieldUnit, YieldNumber, SubHead, "
        "Notes, "
        "PrimaryIngredient, Cuisine, UniqueID, Color, Source, TasteRating, EffortRating, AppearanceRating, "
        "AffordableRating, ActiveMinutes, TotalMinutes, AllIngredientsText, AllCategoriesText, LastViewed, "
        "ScaleMultiple, PictureFile1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?, ?)";
    return insertRecipe;
}

CDbParams CRecipe::RowValues(int recipeId) const
{
    return {recipeId,
            Title,
            Instructions,
            YieldText,
            YieldUnit,
            RoundAsWritten(YieldNumber, 1),
            SubHead,
            Notes,
            PrimaryIngredient,
            Cuisine,
            UniqueID,
            UniqueID > 0 ? 1 : 0,
            Source,
            RoundAsWritten(TasteRating, 4),
            RoundAsWritten(EffortRating, 4),
            RoundAsWritten(AppearanceRating, 4),
            RoundAsWritten(AffordableRating, 4),
            ActiveMinutes,
            TotalMinutes,
            AllIngredientsText,
            Categories.Join(),
            CDbValue::Date(LastViewed),
            RoundAsWritten(ScaleMultiple, 4),
            PictureFile1};
}
