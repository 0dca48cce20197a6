/*
 * Writes one edited recipe field to the open box, then brings the record in memory and the screen
 * into line with it. Main ingredient and cuisine take a path with a transaction, because the
 * selected rows of the result list change with them; the other fields need one UPDATE of the
 * current recipe. On both paths the box is written first and the record is copied last, so a
 * refused change leaves the record as it was. A new title or yield has further places that show
 * it, and Store refreshes those after the write.
 */
#include "core/edit/RecipeFieldStore.h"

#include "core/app/AppContext.h"
#include "core/app/CurrentRecipeBox.h"
#include "core/boxes/BoxReferences.h"
#include "core/db/DbTransaction.h"
#include "core/files/FileUtils.h"
#include "core/recipe/DecimalText.h"
#include "core/recipe/LeadingAmount.h"
#include "core/recipe/Utils.h"
#include "core/support/ShoppingList.h"

namespace panlark
{

namespace
{

struct CFieldInfo
{
    RecipeField field;
    CDbName column;
    const char* what; // as the failure message names it
};

// The column names are joined into the SQL text, so they come from this table alone, while values
// are bound. A new RecipeField needs a row here and a case in Copy.
constexpr CFieldInfo kFields[] = {
    {RecipeField::Title, "Title", "title"},
    {RecipeField::YieldNumber, "YieldNumber", "yield"},
    {RecipeField::YieldUnit, "YieldUnit", "yield unit"},
    {RecipeField::PrimaryIngredient, "PrimaryIngredient", "main ingredient"},
    {RecipeField::Cuisine, "Cuisine", "cuisine"},
    {RecipeField::Source, "Source", "source"},
    {RecipeField::Instructions, "Instructions", "instructions"},
};

const CFieldInfo& InfoOf(RecipeField field)
{
    for (const CFieldInfo& info : kFields)
        if (info.field == field)
            return info;
    // Each enumerator has a row above, so this is not reached now; a field without a row would be
    // written to the Title column.
    return kFields[0];
}

// The yield as it is stored: the amount the text begins with, read as an ingredient line's amount
// is (a range by its first end), to four decimals.
double YieldOf(const wxString& text)
{
    return RoundAsWritten(ReadLeadingAmount(text).amount.Value(), 4);
}

} // namespace

FieldStoreResult CRecipeFieldStore::Store(RecipeField field, const wxString& text)
{
    // These two go before the check for a shown recipe, since the selected rows take the value
    // even when there is none.
    if (field == RecipeField::PrimaryIngredient || field == RecipeField::Cuisine)
        return StoreWithSelection(field, text);

    const int recipeId = m_app.CurrentRecipe().RecipeID;
    if (recipeId < 0)
    {
        if (field == RecipeField::Title)
        {
            // A blank title, or one left while the window is still starting, must not open the New
            // Recipe dialog.
            if (!m_window.IsInitDone() || text.Strip(wxString::both).empty())
                return FieldStoreResult::NoRecipe;
            // The typed title is the new recipe's to take: its dialog proposes it. It is not stored
            // here.
            m_window.OnNewRecipe(Trimmed(text));
            m_window.MarkViewStale();
            return FieldStoreResult::NewRecipe;
        }
        // Filling the pages again from the record replaces a typed yield that belongs to no
        // recipe.
        if (field == RecipeField::YieldNumber || field == RecipeField::YieldUnit)
            m_window.ShowRecipe();
        return FieldStoreResult::NoRecipe;
    }

    const FieldStoreResult result = StoreInRecipe(field, text);
    if (result != FieldStoreResult::Stored)
        return result;
    if (field == RecipeField::Title)
    {
        // Recipe ids repeat from box to box, so the path goes with the id wherever the title is
        // renamed.
        const wxString box = m_app.RecipeBox().GetDatabasePath();
        m_window.RenameResultRow(box, recipeId, text);
        // The meal plan and the shopping list show the recipe by the title they keep of it; the
        // list is read again only when it holds the recipe's lines.
        if (RenameRecipeReferences(m_app.Support(), box, recipeId, text))
        {
            const CShoppingList& list = m_app.ShoppingList();
            for (int i = 0; i < list.GetCount(); ++i)
                if (list.GetLine(i).RecipeID == recipeId && SamePath(list.GetLine(i).CookbookFile, box))
                {
                    ShowChangedShoppingList(m_app);
                    break;
                }
            ShowChangedMealPlanDay(m_app);
        }
    }
    // The page also shows values derived from the yield, and the number as read can differ from
    // the text typed: "2-3" is stored as 2.
    if (field == RecipeField::YieldNumber || field == RecipeField::YieldUnit)
        m_window.ShowRecipe();
    return result;
}

FieldStoreResult CRecipeFieldStore::StoreInRecipe(RecipeField field, const wxString& text)
{
    const CFieldInfo& info = InfoOf(field);
    // Copy calls YieldOf on the same text, so the row and the record hold the same number.
    const CDbValue value = field == RecipeField::YieldNumber ? CDbValue(YieldOf(text)) : CDbValue(text);
    const wxString sql = "UPDATE Recipes SET " + info.column.Text() + " = ? WHERE RecipeID = ?";
    CRecipeDB* box = CurrentRecipeBox(m_app);
    if (!box)
        return FieldStoreResult::Refused;
    if (box->Execute(sql, {value, m_app.CurrentRecipe().RecipeID}) != 1)
        return Failed(field);
    // A statement that ran may still have matched no row, which is why the count is asked for
    // separately: 0 means the recipe's row is gone.
    if (box->ChangedRows() == 0)
        return Gone();
    Copy(field, text);
    return FieldStoreResult::Stored;
}

FieldStoreResult CRecipeFieldStore::StoreWithSelection(RecipeField field, const wxString& text)
{
    CRecipeDB* store = CurrentRecipeBox(m_app);
    if (!store)
        return FieldStoreResult::Refused;
    CRecipeDB& box = *store;
    const int recipeId = m_app.CurrentRecipe().RecipeID;
    // Each return before Commit gives up the selected rows' change as well, so the rows and the
    // current recipe change together or not at all.
    CDbTransaction transaction(box);
    if (!transaction.IsActive())
        return Failed(field);
    // Success is 0 here, but 1 for Execute below.
    if (box.SetFieldOfSelectedRecipes(InfoOf(field).column, text,
                                      m_window.SelectedRecipeIds(box.GetDatabasePath())) != 0)
        return Failed(field);
    // Without a current recipe the selected rows are the whole job. They are committed, yet the
    // result is NoRecipe because no record was there to change.
    if (recipeId < 0)
        return transaction.Commit() ? FieldStoreResult::NoRecipe : Failed(field);
    // The current recipe need not be among the selected rows, so it has its own UPDATE.
    const wxString sql = "UPDATE Recipes SET " + InfoOf(field).column.Text() + " = ? WHERE RecipeID = ?";
    if (box.Execute(sql, {text, recipeId}) != 1)
        return Failed(field);
    // The selected rows' change is taken back with the rest.
    if (box.ChangedRows() == 0)
        return Gone();
    if (!transaction.Commit())
        return Failed(field);
    Copy(field, text);
    return FieldStoreResult::Stored;
}

FieldStoreResult CRecipeFieldStore::Failed(RecipeField field)
{
    // StoreWithSelection calls this while its transaction object still exists, so the error is
    // read before that object's clean-up runs.
    m_app.Prompt().Error(
        wxString::Format(kStoreFailed, InfoOf(field).what, m_app.RecipeBox().GetLastErrorDescription()));
    return FieldStoreResult::Failed;
}

FieldStoreResult CRecipeFieldStore::Gone()
{
    LeaveRecipeNoLongerInBox(m_app);
    return FieldStoreResult::Refused;
}

// Called only after the box has taken the value; in StoreWithSelection that means after the
// commit.
void CRecipeFieldStore::Copy(RecipeField field, const wxString& text)
{
    CRecipe& recipe = m_app.CurrentRecipe();
    switch (field)
    {
    case RecipeField::Title:
        recipe.Title = text;
        break;
    case RecipeField::YieldNumber:
        recipe.YieldNumber = YieldOf(text);
        break;
    case RecipeField::YieldUnit:
        recipe.YieldUnit = text;
        break;
    case RecipeField::PrimaryIngredient:
        recipe.PrimaryIngredient = text;
        break;
    case RecipeField::Cuisine:
        recipe.Cuisine = text;
        break;
    case RecipeField::Source:
        recipe.Source = text;
        break;
    case RecipeField::Instructions:
        recipe.Instructions = text;
        break;
    }
    m_window.MarkViewStale();
}

} // namespace panlark
