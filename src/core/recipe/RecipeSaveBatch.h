#pragma once

#include "core/recipe/Recipe.h"

class CRecipeDB;

// Stores new recipes one after another inside the caller's transaction, as CRecipe::SaveNew does
// one: each lands whole or not at all (a savepoint of its own) and a duplicate is refused. The new
// ids are counted on from one look at the box's largest ids, taken at the first save after
// construction or Restart; a failed save gives its ids back. Restart after every commit or
// rollback of the caller's transaction, and before every save when there is none, for then the
// box may have changed under the count.
class CRecipeSaveBatch
{
public:
    explicit CRecipeSaveBatch(CRecipeDB& box) : m_box(box) {}

    // As CRecipe::SaveNew: 0 when stored (the record's RecipeID then the new id), -1 when refused
    // as a duplicate (reported to progressLine) or when the box could not store it.
    int SaveNew(CRecipe& recipe, const CRecipe::ProgressLine& progressLine = {});
    void Restart() { m_lastRecipeId = m_lastLineId = m_lastOrphanRecipeId = -1; }

private:
    CRecipeDB& m_box;
    long m_lastRecipeId = -1;
    long m_lastLineId = -1;
    long m_lastOrphanRecipeId = -1;
};
