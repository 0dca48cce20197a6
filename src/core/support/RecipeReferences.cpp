/*
 * Keeps the planned meals and the shopping list in step when a box or a recipe is moved, renamed
 * or deleted. The public functions supply a lambda that writes the SQL for a given table, and
 * RunOnBothTables runs it on both with the same parameters. Their order must therefore match the
 * question marks of both statements.
 */
#include "core/support/RecipeReferences.h"

#include "core/db/ADODatabase.h"
#include "core/db/DbTransaction.h"

namespace
{

// The two tables whose rows name a box file.
const char* const kReferencingTables[] = {"RecipeList", "ShoppingList"};

// A box path as the file system compares it.
#ifdef __WINDOWS__
const char* const kSameBox = "CookbookFile = ? COLLATE NOCASE";
#else
const char* const kSameBox = "CookbookFile = ?";
#endif

// Runs the statement, made for each table from its name, on both tables in one transaction.
template <typename MakeSql>
bool RunOnBothTables(CADODatabase& support, const MakeSql& makeSql, const CDbParams& params)
{
    CDbTransaction transaction(support);
    if (!transaction.IsActive())
        return false;
    // A result of 1 means that the statement ran, not that one row changed, so a table without
    // matching rows does not stop the work. Commit is reached after both have succeeded, so the
    // tables change together.
    for (const char* table : kReferencingTables)
        if (support.Execute(makeSql(wxString(table)), params) != 1)
            return false;
    return transaction.Commit();
}

} // namespace

namespace panlark
{

bool MoveBoxReferences(CADODatabase& support, const wxString& from, const wxString& to)
{
    return RunOnBothTables(support,
                           [](const wxString& table)
                           { return "UPDATE " + table + " SET CookbookFile = ? WHERE " + kSameBox; },
                           {to, from});
}

bool DeleteBoxReferences(CADODatabase& support, const wxString& box)
{
    return RunOnBothTables(
        support, [](const wxString& table) { return "DELETE FROM " + table + " WHERE " + kSameBox; }, {box});
}

// The new box and id come first in the parameters, for SET, then the old pair, for WHERE. Both
// parts of the old pair are needed, as a recipe id says nothing without its box.
bool MoveRecipeReferences(CADODatabase& support, const wxString& fromBox, int fromId, const wxString& toBox,
                          int toId)
{
    return RunOnBothTables(support,
                           [](const wxString& table) {
                               return "UPDATE " + table + " SET CookbookFile = ?, RecipeID = ? WHERE " +
                                      kSameBox + " AND RecipeID = ?";
                           },
                           {toBox, toId, fromBox, fromId});
}

bool RenameRecipeReferences(CADODatabase& support, const wxString& box, int recipeId, const wxString& title)
{
    return RunOnBothTables(support,
                           [](const wxString& table)
                           {
                               // The title column is called Title in RecipeList and RecipeTitle in
                               // ShoppingList; the parameters stay the same.
                               return "UPDATE " + table + " SET " +
                                      (table == "RecipeList" ? "Title" : "RecipeTitle") + " = ? WHERE " +
                                      kSameBox + " AND RecipeID = ?";
                           },
                           {title, box, recipeId});
}

bool DeleteRecipeReferences(CADODatabase& support, const wxString& box, int recipeId)
{
    return RunOnBothTables(support,
                           [](const wxString& table)
                           { return "DELETE FROM " + table + " WHERE " + kSameBox + " AND RecipeID = ?"; },
                           {box, recipeId});
}

} // namespace panlark
