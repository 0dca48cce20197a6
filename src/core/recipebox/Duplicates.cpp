#include "core/recipebox/RecipeDB.h"

#include "core/db/ADORecordset.h"
#include "core/db/CaseFolding.h"
#include "core/db/DbTransaction.h"
#include "core/files/FileUtils.h"
#include "core/recipe/IngredientCollection.h"
#include "core/recipe/Utils.h"
#include "core/recipebox/StoredRecipe.h"
#include "core/support/RecipeReferences.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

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

// The four texts and the heading mark of a stored ingredient line.
struct CStoredLine
{
    long id = 0;
    int heading = 0;
    wxString textQty, measure, name, prepNotes;
};

// Each ingredient line of the recipe in its order; false when they could not be read.
bool ForEachStoredLine(CRecipeDB& box, int recipeId, const std::function<void(const CStoredLine&)>& visit)
{
    CADORecordset rs(&box);
    if (!rs.Open("SELECT IngredientLinesID, bHeading, TextQty, Measure, Name, PrepNotes FROM IngredientLines "
                 "WHERE RecipeID = ? ORDER BY LineOrder, IngredientLinesID",
                 {recipeId}))
        return false;
    for (; !rs.IsEof(); rs.MoveNext())
    {
        CStoredLine line;
        rs.GetFieldValue(0, line.id);
        rs.GetFieldValue(1, line.heading);
        rs.GetFieldValue(2, line.textQty);
        rs.GetFieldValue(3, line.measure);
        rs.GetFieldValue(4, line.name);
        rs.GetFieldValue(5, line.prepNotes);
        visit(line);
    }
    return true;
}

} // namespace

int CRecipeDB::EliminateDuplicateRecipes(CADODatabase* support, int* removedCount, int* keptCount)
{
    if (removedCount)
        *removedCount = 0;
    if (keptCount)
        *keptCount = 0;
    // Grouped as SameRecipe compares: a missing text with the empty one, letter case and CR LF or LF
    // aside. Within a group the lines decide which recipes are copies of each other; of those, one
    // goes only when another that stays holds everything it holds.
    const wxString groupedInstructions =
        wxString("ifnull(") + kInstructionsWithLfs + ", '') COLLATE FOLDCASE";
    const wxString groupQuery = "SELECT ifnull(Title, '') COLLATE FOLDCASE AS Title, " + groupedInstructions +
                                " AS Instructions, count(RecipeID) AS t FROM Recipes "
                                "GROUP BY ifnull(Title, '') COLLATE FOLDCASE, " +
                                groupedInstructions + " HAVING count(RecipeID) > 1";
    std::vector<std::pair<int, int>> removed;
    std::vector<wxString> pictures;
    int kept = 0;
    const int result = RepairEachGroup(*this, groupQuery,
                                       [&](CADORecordset& groups)
                                       {
                                           wxString title, instructions;
                                           groups.GetFieldValue("Title", title);
                                           groups.GetFieldValue("Instructions", instructions);
                                           std::vector<int> ids;
                                           if (RecipesTitledAs(title, instructions, ids))
                                               kept += RemoveCopiesHeldElsewhere(ids, removed, pictures);
                                       });
    if (result != 0)
        return result;
    // The plan and the list name the recipe kept in place of a copy gone, whose id a new recipe may
    // take.
    if (support)
        for (const auto& [gone, keeper] : removed)
            panlark::MoveRecipeReferences(*support, GetDatabasePath(), gone, GetDatabasePath(), keeper);
    // A removed copy's picture goes with it when no recipe of the box names that file any more.
    for (const wxString& picture : pictures)
        if (QueryInteger("SELECT count(*) FROM Recipes WHERE trim(PictureFile1) = ?", {picture}, -1) == 0)
        {
            std::error_code error;
            std::filesystem::remove(panlark::ToFsPath(panlark::JoinPath(GetPicturesFolder(), picture)),
                                    error);
        }
    if (removedCount)
        *removedCount = static_cast<int>(removed.size());
    if (keptCount)
        *keptCount = kept;
    return 0;
}

int CRecipeDB::RemoveCopiesHeldElsewhere(const std::vector<int>& ids,
                                         std::vector<std::pair<int, int>>& removed,
                                         std::vector<wxString>& pictures)
{
    // The recipes of the group by their lines: only those with the same lines are copies.
    std::map<wxString, std::vector<int>> byLines;
    for (int id : ids)
    {
        wxString key;
        if (StoredLinesKey(id, key))
            byLines[key].push_back(id);
    }
    int kept = 0;
    for (const auto& [key, copies] : byLines)
    {
        if (copies.size() < 2)
            continue;
        std::vector<CStoredRecipe> recipes(copies.size());
        for (size_t i = 0; i < copies.size(); ++i)
            if (!recipes[i].Read(*this, copies[i]))
                return kept;
        // The highest ids are weighed first, so that of exact copies the first added stays. A recipe
        // held by another that stays goes; holding being transitive, what it held stays held.
        std::vector<int> heldBy(copies.size(), -1);
        for (size_t r = copies.size(); r-- > 0;)
            for (size_t other = 0; other < copies.size(); ++other)
                if (other != r && heldBy[other] < 0 && recipes[other].HoldsAllOf(recipes[r]) &&
                    HoldsPictureOf(recipes[other], recipes[r]))
                {
                    heldBy[r] = static_cast<int>(other);
                    break;
                }
        CDbTransaction transaction(*this);
        if (!transaction.IsActive())
            return kept;
        std::vector<std::pair<int, int>> gone;
        std::vector<wxString> goneNames;
        for (size_t r = 0; r < copies.size(); ++r)
        {
            if (heldBy[r] < 0)
                continue;
            // The recipe that holds it may have gone in its turn: its references go to the one that
            // stays.
            size_t keeper = static_cast<size_t>(heldBy[r]);
            while (heldBy[keeper] >= 0)
                keeper = static_cast<size_t>(heldBy[keeper]);
            if (DeleteRecipeRows(copies[r]) != 0)
                return kept;
            gone.emplace_back(copies[r], copies[keeper]);
            const wxString picture = panlark::Trimmed(recipes[r].Text("PictureFile1"));
            if (panlark::IsPlainFileName(picture))
                goneNames.push_back(picture);
        }
        if (!transaction.Commit())
            return kept;
        removed.insert(removed.end(), gone.begin(), gone.end());
        pictures.insert(pictures.end(), goneNames.begin(), goneNames.end());
        const auto staying = std::count(heldBy.begin(), heldBy.end(), -1);
        if (staying > 1)
            kept += static_cast<int>(staying);
    }
    return kept;
}

bool CRecipeDB::HoldsPictureOf(const CStoredRecipe& keeper, const CStoredRecipe& copy) const
{
    const wxString name = panlark::Trimmed(copy.Text("PictureFile1"));
    const wxString keeperName = panlark::Trimmed(keeper.Text("PictureFile1"));
    if (name.empty() || name == keeperName)
        return true;
    // Two names of one picture: the same bytes in the box's folder.
    return panlark::IsPlainFileName(name) && panlark::IsPlainFileName(keeperName) &&
           panlark::SameFileBytes(panlark::JoinPath(GetPicturesFolder(), name),
                                  panlark::JoinPath(GetPicturesFolder(), keeperName));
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
    if (!ForEachStoredLine(*this, recipeId,
                           [&key](const CStoredLine& line)
                           {
                               CIngredientCollection::AppendDuplicateKey(key, line.heading != 0, line.textQty,
                                                                         line.measure, line.name,
                                                                         line.prepNotes);
                           }))
        return false;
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
    // The recipes with a line repeated anywhere, grouped as TextEquals compares (a missing text with
    // the empty one, letter case aside); which repeats go is decided recipe by recipe.
    return RepairEachGroup(
        *this,
        "SELECT DISTINCT RecipeID FROM (SELECT RecipeID FROM IngredientLines WHERE NOT bHeading GROUP BY "
        "RecipeID, ifnull(TextQty, '') COLLATE FOLDCASE, ifnull(Measure, '') COLLATE FOLDCASE, "
        "ifnull(Name, '') COLLATE FOLDCASE, ifnull(PrepNotes, '') COLLATE FOLDCASE HAVING count(*) > 1)",
        [this](CADORecordset& groups)
        {
            long recipeId = 0;
            if (groups.GetFieldValue(0, recipeId))
                DeleteRepeatedLines(static_cast<int>(recipeId));
        });
}

int CRecipeDB::DeleteRepeatedLines(int recipeId)
{
    // A line repeats another only under the same heading: "1 egg" for the dough and "1 egg" for the
    // glaze are two eggs. The first in the recipe's order stays; headings are never repeats.
    std::vector<long> repeats;
    std::set<wxString> seen;
    int heading = 0;
    const auto weigh = [&](const CStoredLine& line)
    {
        if (line.heading != 0)
        {
            ++heading;
            return;
        }
        // The line's key as recipes are compared by, after the heading it comes under.
        wxString key = wxString::Format("%d", heading);
        CIngredientCollection::AppendDuplicateKey(key, false, line.textQty, line.measure, line.name,
                                                  line.prepNotes);
        if (!seen.insert(panlark::FoldCase(key)).second)
            repeats.push_back(line.id);
    };
    if (!ForEachStoredLine(*this, recipeId, weigh))
        return -1;
    CDbTransaction transaction(*this);
    if (!transaction.IsActive())
        return -1;
    // Their links go with them: a link left behind would pass to the next line given a deleted
    // line's id.
    for (long lineId : repeats)
        if (Execute("DELETE FROM IngredientLinesNutrients WHERE IngredientLinesID = ?", {lineId}) != 1 ||
            Execute("DELETE FROM IngredientLines WHERE IngredientLinesID = ?", {lineId}) != 1)
            return -1;
    return transaction.Commit() ? 0 : -1;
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
