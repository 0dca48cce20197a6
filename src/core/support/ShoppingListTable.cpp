// The shopping-list table of the support database (members of CSupportDB).

#include "core/recipe/Utils.h"
#include "core/support/SupportDB.h"

#include "core/db/ADORecordset.h"
#include "core/db/DbTransaction.h"
#include "core/prompt/UserPrompt.h"
#include "core/recipe/DecimalText.h"
#include "core/recipe/Quantity.h"
#include "core/recipe/Recipe.h"
#include "core/recipebox/RecipeDB.h"
#include "core/support/ShoppingList.h"

using panlark::Trimmed;

using panlark::CFillRows;

namespace
{

// The longest texts the recipe writers store, in characters.
constexpr int kMaxUnitLength = 10;
constexpr int kMaxItemLength = 50;
constexpr int kMaxNotesLength = 64;
constexpr int kMaxBoxPathLength = 255;

} // namespace

int CSupportDB::InsertShoppingListItem(int shoppingListId, const wxString& textQty, double qtyToBuy,
                                       const wxString& unitOfMeasure, const wxString& itemName,
                                       const wxString& notes, const wxString& recipeTitle,
                                       int ingredientLineId, int recipeId, int ingredientMasterId,
                                       const wxString& cookbookFile, const wxString& dept)
{
    // The quantity is stored as the nine-decimal text it was always written as.
    const double qty = panlark::ReadDecimal(panlark::FormatFixed(qtyToBuy, 9).utf8_string());
    return Execute(
               "INSERT INTO ShoppingList (ShoppingListID, TextQty, QtyToBuy, UnitOfMeasure, ItemName, Notes, "
               "RecipeTitle, IngredientLineID, RecipeID, IngredientMasterID, CookbookFile, Dept) "
               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               {shoppingListId, textQty, qty, unitOfMeasure, itemName, notes, recipeTitle, ingredientLineId,
                recipeId, ingredientMasterId, cookbookFile, dept}) == 1
               ? 0
               : -1;
}

int CSupportDB::InsertRecipeLine(const wxString& textQty, double qty, const wxString& unit,
                                 const wxString& item, const wxString& notes, const wxString& recipeTitle,
                                 int lineId, int recipeId, const wxString& boxFile, const CFillRows& keywords)
{
    const long maxId = GetMaxId("ShoppingList", "ShoppingListID");
    if (maxId < 0)
        return -1;
    wxString dept;
    const int masterId = LookupIngredientMaster(item, dept, keywords);
    return InsertShoppingListItem(static_cast<int>(maxId + 1), textQty, qty, unit, item, notes, recipeTitle,
                                  lineId, recipeId, masterId, boxFile, dept);
}

int CSupportDB::LoadShoppingList(CShoppingList& list)
{
    return LoadShoppingListRows(list, true);
}

int CSupportDB::LoadStoredShoppingList(CShoppingList& list)
{
    return LoadShoppingListRows(list, false);
}

int CSupportDB::LoadShoppingListRows(CShoppingList& list, bool shown)
{
    list.Clear();
    CADORecordset rs(this);
    if (!rs.Open(
            "SELECT ShoppingList.ShoppingListID, ShoppingList.Notes, ShoppingList.TextQty, "
            "ShoppingList.QtyToBuy, ShoppingList.UnitOfMeasure, ShoppingList.ItemName, "
            "IngredientMasterTable.KeywordText, IngredientMasterTable.StdDeptName, ShoppingList.QtyToBuy, "
            "IngredientMasterTable.ID, ShoppingList.Dept, ShoppingList.RecipeTitle, "
            "ShoppingList.CookbookFile, ShoppingList.RecipeID, ShoppingList.IngredientLineID, "
            "ShoppingList.Marked, ShoppingList.IngredientMasterID FROM ShoppingList LEFT JOIN "
            "IngredientMasterTable ON "
            "ShoppingList.IngredientMasterID = IngredientMasterTable.ID "
            "ORDER BY ShoppingList.Dept, IngredientMasterTable.ID, ShoppingList.ItemName DESC"))
        return -1;
    for (rs.MoveFirst(); !rs.IsEof(); rs.MoveNext())
    {
        int id = 0, masterId = 0, recipeId = 0, lineId = 0, marked = 0;
        double qty = 0.0;
        wxString notes, textQty, unit, item, masterDept, dept, title, boxFile;
        rs.GetFieldValue(0, id);
        rs.GetFieldValue(1, notes);
        rs.GetFieldValue(2, textQty);
        rs.GetFieldValue(4, unit);
        rs.GetFieldValue(5, item);
        rs.GetFieldValue(7, masterDept);
        rs.GetFieldValue(8, qty);
        rs.GetFieldValue(9, masterId);
        rs.GetFieldValue(10, dept);
        rs.GetFieldValue(11, title);
        rs.GetFieldValue(12, boxFile);
        rs.GetFieldValue(13, recipeId);
        rs.GetFieldValue(14, lineId);
        rs.GetFieldValue(15, marked);
        if (!shown)
            rs.GetFieldValue(16, masterId);
        // A row still unassigned shows the department its master entry has now.
        else if (dept == "Unassigned")
            dept = masterDept;
        list.AddLine(id, qty, unit, item, dept, notes, title, lineId, recipeId, boxFile, masterId, textQty,
                     marked != 0 ? 1 : 0);
    }
    return static_cast<int>(rs.GetRecordCount());
}

int CSupportDB::LoadConsolidatedShoppingList(CShoppingList& list)
{
    list.Clear();
    CADORecordset rs(this);
    if (!rs.Open("SELECT Sum(ShoppingList.QtyToBuy) AS SumOfQtyToBuy, ShoppingList.UnitOfMeasure, "
                 "ShoppingList.ItemName, ShoppingList.Dept FROM ShoppingList "
                 "GROUP BY ShoppingList.UnitOfMeasure, ShoppingList.ItemName, ShoppingList.Dept "
                 "ORDER BY ShoppingList.Dept, ShoppingList.ItemName"))
        return -1;
    for (rs.MoveFirst(); !rs.IsEof(); rs.MoveNext())
    {
        double qty = 0.0;
        wxString unit, item, dept;
        rs.GetFieldValue(0, qty);
        rs.GetFieldValue(1, unit);
        rs.GetFieldValue(2, item);
        rs.GetFieldValue(3, dept);
        list.AddLine(-1, qty, unit, item, dept, wxString(), wxString(), 0, 0, wxString(), 0, wxString(), 0);
    }
    return static_cast<int>(rs.GetRecordCount());
}

int CSupportDB::ClearShoppingList(CShoppingList& list, CUserPrompt& prompt)
{
    if (list.GetCount() == 0)
        return 0;
    const wxString question = wxString::Format(
        "Your current shopping list has %d items.  Are you sure you want to clear it?", list.GetCount());
    if (prompt.Message(question, "Clear Shopping List", CUserPrompt::Buttons::OkCancel,
                       CUserPrompt::Icon::Question) != CUserPrompt::Answer::Ok)
        return 0;
    list.Clear();
    Execute("DELETE FROM ShoppingList");
    return 0;
}

int CSupportDB::AddRecipeToShoppingList(int recipeId, const wxString& recipeBoxFile, double scale,
                                        const CFillRows& keywords)
{
    if (scale == 0.0)
        scale = 1.0;
    // A connection of its own: the open box, the window's title and its result list stay as they
    // are, and a box that is missing is never swapped for another.
    CRecipeDB box;
    box.SetDatabasePath(recipeBoxFile);
    CRecipe recipe;
    if (!box.Open(box.GetConnectionString()) || box.LoadRecipe(recipeId, recipe) != 1 ||
        box.LoadIngredientLines(recipeId, recipe.Ingredients) < 0)
        return -1;
    box.Close();

    CDbTransaction transaction(*this);
    if (!transaction.IsActive())
        return -1;
    const wxString boxFile = TruncateString(recipeBoxFile, kMaxBoxPathLength);
    for (const CIngredientLine& line : recipe.Ingredients.Lines())
    {
        const double qty = line.DblQty * scale;
        InsertRecipeLine(panlark::QuantityInWords(line.TextQty) ? line.TextQty
                                                                : panlark::FractionOrDecimal(qty, 16),
                         qty, TruncateString(line.Measure, kMaxUnitLength), Trimmed(line.Name),
                         line.PrepNotes, recipe.Title, line.IngredientLinesID, recipeId, boxFile, keywords);
    }
    return transaction.Commit() ? 0 : -1;
}

int CSupportDB::AddCheckedLinesToShoppingList(const wxString& recipeTitle, int recipeId,
                                              const std::vector<panlark::CIngredientListRow>& rows,
                                              const wxString& boxFile, const CFillRows& keywords)
{
    CDbTransaction transaction(*this);
    if (!transaction.IsActive())
        return -1;
    const wxString file = TruncateString(boxFile, kMaxBoxPathLength);
    int refused = 0;
    for (const panlark::CIngredientListRow& row : rows)
    {
        if (!row.ticked)
            continue;
        if (InsertRecipeLine(
                row.quantity, ParseQuantity(row.quantity), TruncateString(row.unit, kMaxUnitLength),
                Trimmed(TruncateString(row.item, kMaxItemLength)), TruncateString(row.notes, kMaxNotesLength),
                recipeTitle, row.lineId, recipeId, file, keywords) != 0)
            ++refused;
    }
    return transaction.Commit() ? refused : -1;
}
