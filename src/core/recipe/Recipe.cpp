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

// A copy has the same title, the same whole instructions and the same ingredient lines, compared as
// the user reads them (CRecipeDB's duplicate rule). Most recipes of an import share their title with
// no stored one: one count through the title's index, its text made once, answers those.
namespace
{

// The ids of the box's copies of the recipe, smallest first; false when the box cannot be read.
bool CopiesOf(const CRecipe& recipe, CRecipeDB& box, std::vector<int>& copies)
{
    static const wxString sameTitle = "SELECT count(RecipeID) FROM Recipes WHERE TitleKey = foldcase(?)";
    copies.clear();
    if (!recipe.Title.empty())
    {
        const long long titled = box.QueryInteger(sameTitle, {recipe.Title}, -1);
        if (titled <= 0)
            return titled == 0;
    }
    std::vector<int> ids;
    if (!box.RecipesTitledAs(recipe.Title, recipe.Instructions, ids))
        return false;
    const wxString key = recipe.Ingredients.DuplicateKey();
    for (int id : ids)
    {
        wxString stored;
        if (!box.StoredLinesKey(id, stored))
            return false;
        if (stored == key)
            copies.push_back(id);
    }
    return true;
}

} // namespace

int CRecipe::FindDuplicate(CRecipeDB& box) const
{
    std::vector<int> copies;
    return CopiesOf(*this, box, copies) && !copies.empty() ? copies.front() : -1;
}

int CRecipe::CountDuplicates(CRecipeDB& box) const
{
    std::vector<int> copies;
    return CopiesOf(*this, box, copies) ? static_cast<int>(copies.size()) : -1;
}

int CRecipe::SaveNew(CRecipeDB& box, const ProgressLine& progressLine)
{
    return CRecipeSaveBatch(box).SaveNew(*this, progressLine);
}

const wxString& CRecipe::InsertStatement()
{
    // The folded keys go in with the row: folded afterwards, by the connection's trigger, each
    // would cost the row and its indexes a second write.
    static const wxString insertRecipe =
        "INSERT INTO Recipes (RecipeID, Title, Instructions, YieldText, YieldUnit, YieldNumber, SubHead, "
        "Notes, "
        "PrimaryIngredient, Cuisine, UniqueID, Color, Source, TasteRating, EffortRating, AppearanceRating, "
        "AffordableRating, ActiveMinutes, TotalMinutes, AllIngredientsText, AllCategoriesText, LastViewed, "
        "ScaleMultiple, PictureFile1, TitleKey, CuisineKey, PrimaryIngredientKey) VALUES (?, ?, ?, ?, ?, ?, "
        "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, foldcase(?2), foldcase(?10), foldcase(?9))";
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
