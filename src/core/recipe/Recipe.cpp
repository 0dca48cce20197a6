#include "core/recipe/Recipe.h"

#include "core/db/DbTransaction.h"
#include "core/recipe/DecimalText.h"
#include "core/recipebox/RecipeDB.h"
#include "core/support/SupportDB.h"

using panlark::RoundAsWritten;

CRecipe::CRecipe() : LastViewed(wxDateTime::Now())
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
    " FROM Recipes WHERE Title = ? COLLATE FOLDCASE AND substr(Instructions, 1, ?) = ? COLLATE FOLDCASE";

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

int CRecipe::SaveNew(CRecipeDB& box, const ProgressLine& progressLine)
{
    CDbTransaction transaction(box);
    if (!transaction.IsActive())
        return -1;
    const long maxId = CSupportDB::GetMaxId(box, "Recipes", "RecipeID");
    if (maxId < 0)
        return -1;
    const int newId = static_cast<int>(maxId + 1);

    const int duplicates =
        box.GetScalarInt(wxString("SELECT count(RecipeID)") + kDuplicateCondition, DuplicateParams(*this));
    if (duplicates != 0)
    {
        if (duplicates > 0 && progressLine)
            progressLine(wxString::Format("Duplicate found: %s.  Not added.", Title));
        return -1;
    }

    static const wxString insertRecipe =
        "INSERT INTO Recipes (RecipeID, Title, Instructions, YieldText, YieldUnit, YieldNumber, SubHead, "
        "Notes, "
        "PrimaryIngredient, Cuisine, UniqueID, Color, Source, TasteRating, EffortRating, AppearanceRating, "
        "AffordableRating, ActiveMinutes, TotalMinutes, AllIngredientsText, AllCategoriesText, LastViewed, "
        "ScaleMultiple, PictureFile1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?, ?)";
    if (box.Execute(insertRecipe, {newId,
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
                                   PictureFile1}) != 1)
        return -1;
    // The recipe's own transaction already makes the lines land whole with it.
    if (Ingredients.StoreLines(box, newId) != 0 || !transaction.Commit())
        return -1;
    RecipeID = newId;
    return 0;
}
