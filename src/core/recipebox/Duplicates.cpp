#include "core/recipebox/RecipeDB.h"

#include "core/db/ADORecordset.h"
#include "core/db/CaseFolding.h"
#include "core/db/DbTransaction.h"
#include "core/recipe/IngredientCollection.h"
#include "core/support/RecipeReferences.h"

#include <algorithm>
#include <functional>

namespace
{

// "column = ?" with the value bound; for the empty text, a condition that a missing text meets as
// well, since the two look alike to the user and "=" never matches a missing one. The columns are
// constants below, never text from data. Every letter's case is ignored (CaseFolding.h), whatever
// the column's own collation; through the column's folded key when it has one.
wxString TextEquals(const char* column, const wxString& value, CDbParams& params, const char* key = nullptr)
{
    if (value.empty())
        return wxString::Format("(%s IS NULL OR %s = '')", column, column);
    params.emplace_back(value);
    return key ? wxString(key) + " = foldcase(?)" : wxString(column) + " = ? COLLATE FOLDCASE";
}

// Instructions with their line ends as LF alone: a text read from a file has lost the CRs of its
// CR LFs, which look the same to the user.
const char* const kInstructionsWithLfs = "replace(Instructions, char(13, 10), char(10))";

// The recipes with this title and these instructions, compared as the user reads them (the title
// through its index).
wxString SameRecipe(const wxString& title, const wxString& instructions, CDbParams& params)
{
    const wxString titleEquals = TextEquals("Title", title, params, "TitleKey");
    if (instructions.empty())
        return titleEquals + " AND " + TextEquals("Instructions", instructions, params);
    wxString withLfs = instructions;
    withLfs.Replace("\r\n", "\n");
    params.emplace_back(withLfs);
    return titleEquals + " AND " + kInstructionsWithLfs + " = ? COLLATE FOLDCASE";
}

// The lines of a recipe with these four values, compared as the user reads them.
wxString SameLine(int recipeId, const wxString& name, const wxString& measure, const wxString& textQty,
                  const wxString& prepNotes, CDbParams& params)
{
    params.emplace_back(recipeId);
    wxString condition = "RecipeID = ?";
    condition += " AND " + TextEquals("Name", name, params);
    condition += " AND " + TextEquals("Measure", measure, params);
    condition += " AND " + TextEquals("TextQty", textQty, params);
    condition += " AND " + TextEquals("PrepNotes", prepNotes, params);
    return condition;
}

// Runs repair on each group of duplicates that the query finds, all in one transaction. 0; -1 when
// the groups cannot be looked for (nothing is then changed).
int RepairEachGroup(CRecipeDB& box, const wxString& groupQuery,
                    const std::function<void(CADORecordset&)>& repair)
{
    CDbTransaction transaction(box);
    if (!transaction.IsActive())
        return -1;
    CADORecordset groups(&box);
    if (!groups.Open(groupQuery))
        return -1;
    for (; !groups.IsEof(); groups.MoveNext())
        repair(groups);
    return transaction.Commit() ? 0 : -1;
}

} // namespace

int CRecipeDB::EliminateDuplicateRecipes(CADODatabase* support, int* removedCount)
{
    if (removedCount)
        *removedCount = 0;
    // Grouped as SameRecipe compares: a missing text with the empty one, letter case and CR LF or LF
    // aside. Within a group the lines decide; in id order, each recipe still there keeps and clears
    // its copies.
    const wxString groupedInstructions =
        wxString("ifnull(") + kInstructionsWithLfs + ", '') COLLATE FOLDCASE";
    const wxString groupQuery = "SELECT ifnull(Title, '') COLLATE FOLDCASE AS Title, " + groupedInstructions +
                                " AS Instructions, count(RecipeID) AS t FROM Recipes "
                                "GROUP BY ifnull(Title, '') COLLATE FOLDCASE, " +
                                groupedInstructions + " HAVING count(RecipeID) > 1";
    std::vector<std::pair<int, int>> removed;
    const int result = RepairEachGroup(*this, groupQuery,
                                       [this, &removed](CADORecordset& groups)
                                       {
                                           wxString title, instructions;
                                           groups.GetFieldValue("Title", title);
                                           groups.GetFieldValue("Instructions", instructions);
                                           std::vector<int> ids;
                                           if (!RecipesTitledAs(title, instructions, ids))
                                               return;
                                           // A recipe already deleted as a copy is no longer one of them and
                                           // keeps nothing.
                                           for (int id : ids)
                                               DeleteDuplicatesOf(id, title, instructions, &removed);
                                       });
    // The plan and the list name the copy kept in place of the copies gone, whose ids a new recipe
    // may take.
    if (result == 0 && support)
        for (const auto& [gone, kept] : removed)
            panlark::MoveRecipeReferences(*support, GetDatabasePath(), gone, GetDatabasePath(), kept);
    if (result == 0 && removedCount)
        *removedCount = static_cast<int>(removed.size());
    return result;
}

bool CRecipeDB::RecipesTitledAs(const wxString& title, const wxString& instructions, std::vector<int>& ids)
{
    ids.clear();
    CDbParams params;
    CADORecordset rs(this);
    if (!rs.Open("SELECT RecipeID FROM Recipes WHERE " + SameRecipe(title, instructions, params) +
                     " ORDER BY RecipeID",
                 params))
        return false;
    for (; !rs.IsEof(); rs.MoveNext())
    {
        int id = -1;
        if (!rs.GetFieldValue(0, id))
            return false;
        ids.push_back(id);
    }
    return true;
}

bool CRecipeDB::StoredLinesKey(int recipeId, wxString& key)
{
    key.clear();
    CADORecordset rs(this);
    if (!rs.Open("SELECT bHeading, TextQty, Measure, Name, PrepNotes FROM IngredientLines WHERE RecipeID = ? "
                 "ORDER BY LineOrder, IngredientLinesID",
                 {recipeId}))
        return false;
    for (; !rs.IsEof(); rs.MoveNext())
    {
        int heading = 0;
        wxString textQty, measure, name, prepNotes;
        rs.GetFieldValue(0, heading);
        rs.GetFieldValue(1, textQty);
        rs.GetFieldValue(2, measure);
        rs.GetFieldValue(3, name);
        rs.GetFieldValue(4, prepNotes);
        CIngredientCollection::AppendDuplicateKey(key, heading != 0, textQty, measure, name, prepNotes);
    }
    key = panlark::FoldCase(key);
    return true;
}

int CRecipeDB::DeleteDuplicatesOf(int keepId, const wxString& title, const wxString& instructions,
                                  std::vector<std::pair<int, int>>* removed)
{
    CDbTransaction transaction(*this);
    if (!transaction.IsActive())
        return 0;
    // The recipe to keep must be one of the copies, or all of them would go.
    std::vector<int> ids;
    wxString keepKey;
    if (!RecipesTitledAs(title, instructions, ids) ||
        std::find(ids.begin(), ids.end(), keepId) == ids.end() || !StoredLinesKey(keepId, keepKey))
        return 0;
    std::vector<std::pair<int, int>> gone;
    for (int id : ids)
    {
        wxString key;
        if (id != keepId && StoredLinesKey(id, key) && key == keepKey && DeleteRecipeRows(id) == 0)
            gone.emplace_back(id, keepId);
    }
    if (transaction.Commit() && removed)
        removed->insert(removed->end(), gone.begin(), gone.end());
    return 0;
}

int CRecipeDB::DeleteRecipeRows(int recipeId)
{
    CDbTransaction transaction(*this);
    // The links go while their lines still name them.
    if (!transaction.IsActive() ||
        Execute("DELETE FROM IngredientLinesNutrients WHERE IngredientLinesID IN "
                "(SELECT IngredientLinesID FROM IngredientLines WHERE RecipeID = ?)",
                {recipeId}) != 1 ||
        Execute("DELETE FROM IngredientLines WHERE RecipeID = ?", {recipeId}) != 1 ||
        Execute("DELETE FROM Recipes WHERE RecipeID = ?", {recipeId}) != 1)
        return -1;
    return transaction.Commit() ? 0 : -1;
}

int CRecipeDB::EliminateDuplicateNutrientLinks()
{
    return RepairEachGroup(
        *this,
        "SELECT IngredientLinesID, count(NutrientID) AS CountOfNutrientID "
        "FROM IngredientLinesNutrients GROUP BY IngredientLinesID HAVING count(NutrientID) > 1",
        [this](CADORecordset& groups)
        {
            long lineId = 0;
            if (groups.IsFieldEmpty(0) || !groups.GetFieldValue(0, lineId))
                return;
            // The newest link stays.
            const int keep = GetScalarInt("SELECT max(IngredientLinesNutrientsID) FROM "
                                          "IngredientLinesNutrients WHERE IngredientLinesID = ?",
                                          {lineId});
            if (keep >= 0)
                DeleteOtherNutrientLinks(static_cast<int>(lineId), keep);
        });
}

int CRecipeDB::DeleteOtherNutrientLinks(int lineId, int keepLinkId)
{
    Execute("DELETE FROM IngredientLinesNutrients WHERE IngredientLinesID = ? AND IngredientLinesNutrientsID "
            "<> ?",
            {lineId, keepLinkId});
    return 0;
}

int CRecipeDB::EliminateDuplicateIngredientLines()
{
    // Grouped as TextEquals compares: a missing text with the empty one, letter case aside.
    return RepairEachGroup(
        *this,
        "SELECT count(Name) AS CountOfName, Name COLLATE FOLDCASE AS Name, "
        "ifnull(Measure, '') COLLATE FOLDCASE AS Measure, ifnull(TextQty, '') COLLATE FOLDCASE AS TextQty, "
        "ifnull(PrepNotes, '') COLLATE FOLDCASE AS PrepNotes, RecipeID FROM IngredientLines "
        "GROUP BY RecipeID, ifnull(TextQty, '') COLLATE FOLDCASE, ifnull(Measure, '') COLLATE FOLDCASE, "
        "Name COLLATE FOLDCASE, ifnull(PrepNotes, '') COLLATE FOLDCASE HAVING count(Name) > 1",
        [this](CADORecordset& groups)
        {
            wxString name, measure, textQty, prepNotes;
            long recipeId = 0;
            groups.GetFieldValue("Name", name);
            groups.GetFieldValue("Measure", measure);
            groups.GetFieldValue("TextQty", textQty);
            groups.GetFieldValue("PrepNotes", prepNotes);
            groups.GetFieldValue("RecipeID", recipeId);
            const int keep =
                FirstIdenticalLine(static_cast<int>(recipeId), name, measure, textQty, prepNotes);
            if (keep >= 0)
                DeleteOtherIdenticalLines(keep, static_cast<int>(recipeId), name, measure, textQty,
                                          prepNotes);
        });
}

int CRecipeDB::FirstIdenticalLine(int recipeId, const wxString& name, const wxString& measure,
                                  const wxString& textQty, const wxString& prepNotes)
{
    CDbParams params;
    const wxString same = SameLine(recipeId, name, measure, textQty, prepNotes, params);
    return GetScalarInt("SELECT IngredientLinesID FROM IngredientLines WHERE " + same +
                            " ORDER BY IngredientLinesID LIMIT 1",
                        params);
}

int CRecipeDB::DeleteOtherIdenticalLines(int keepLineId, int recipeId, const wxString& name,
                                         const wxString& measure, const wxString& textQty,
                                         const wxString& prepNotes)
{
    CDbParams params;
    const wxString same = SameLine(recipeId, name, measure, textQty, prepNotes, params);
    params.emplace_back(keepLineId);
    CDbTransaction transaction(*this);
    if (!transaction.IsActive())
        return 0;
    // The line to keep must be one of them, or every copy would go.
    if (GetScalarInt("SELECT count(*) FROM IngredientLines WHERE " + same + " AND IngredientLinesID = ?",
                     params) != 1)
        return 0;
    // Their links go with them: a link left behind would pass to the next line given a deleted
    // line's id.
    const wxString others = same + " AND IngredientLinesID <> ?";
    if (Execute("DELETE FROM IngredientLinesNutrients WHERE IngredientLinesID IN "
                "(SELECT IngredientLinesID FROM IngredientLines WHERE " +
                    others + ")",
                params) == 1 &&
        Execute("DELETE FROM IngredientLines WHERE " + others, params) == 1)
        transaction.Commit();
    return 0;
}
