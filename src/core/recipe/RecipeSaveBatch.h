#pragma once

#include "core/recipe/Recipe.h"

class CRecipeDB;

// A new recipe's rows as CRecipeSaveBatch stores them, made apart from the save: an import makes
// them on its reading thread while the box stores the recipes read before. They hold the recipe as
// it was when they were made; the save fills in the ids.
class CNewRecipeRows
{
public:
    explicit CNewRecipeRows(const CRecipe& recipe);

private:
    friend class CRecipeSaveBatch;
    CDbParams m_row;
    // The lines' values, one line after another, in groups of one statement each.
    std::vector<CDbParams> m_lineGroups;
};

// Stores new recipes one after another inside the caller's transaction, as CRecipe::SaveNew does
// one: each lands whole or not at all, with the nutrient links its lines carry, and a duplicate is
// refused. The new ids are counted on from
// one look at the box's largest ids, taken at the first save after construction or Restart; a
// failed save gives its ids back. Restart after every commit or rollback of the caller's
// transaction, and before every save when there is none, for then the box may have changed under
// the count.
class CRecipeSaveBatch
{
public:
    // How a save that fails half way takes back what it had stored of its recipe.
    enum class Undo
    {
        // Each save has a savepoint of its own, rolled back.
        Savepoint,
        // Inside the caller's transaction the rows stored are deleted again, which spares a
        // savepoint per recipe. A caller choosing this must heed MustRollBack.
        Delete,
    };

    explicit CRecipeSaveBatch(CRecipeDB& box, Undo undo = Undo::Savepoint) : m_box(box), m_undo(undo) {}

    // As CRecipe::SaveNew: 0 when stored (the record's RecipeID then the new id), -1 when refused
    // as a duplicate (reported to progressLine) or when the box could not store it.
    int SaveNew(CRecipe& recipe, const CRecipe::ProgressLine& progressLine = {})
    {
        return SaveNew(recipe, nullptr, progressLine);
    }
    // The same with the recipe's rows made before (of this recipe as it stands); without them
    // (null) they are made once the recipe is found to be no copy.
    int SaveNew(CRecipe& recipe, CNewRecipeRows* rows, const CRecipe::ProgressLine& progressLine = {});
    void Restart()
    {
        m_lastRecipeId = m_lastLineId = m_lastLinkId = m_lastOrphanRecipeId = -1;
        m_mustRollBack = false;
    }
    // True when a failed save could not take back what it had stored, or found the caller's
    // transaction gone: the caller must roll its transaction back, and no save is made until
    // Restart.
    bool MustRollBack() const { return m_mustRollBack; }

private:
    // Deletes the row and lines a save stored under the id before it failed; false when they
    // could not all go.
    bool TakeBack(int recipeId);

    CRecipeDB& m_box;
    Undo m_undo;
    long m_lastRecipeId = -1;
    long m_lastLineId = -1;
    long m_lastLinkId = -1;
    long m_lastOrphanRecipeId = -1;
    bool m_mustRollBack = false;
};
