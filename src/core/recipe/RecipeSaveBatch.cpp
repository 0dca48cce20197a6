#include "core/recipe/RecipeSaveBatch.h"

#include "core/db/DbTransaction.h"
#include "core/prompt/MessageValue.h"
#include "core/recipebox/RecipeDB.h"
#include "core/support/SupportDB.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>

namespace
{

// Lines go in up to this many to a statement: every statement the box runs has a fixed cost, and
// each of the lines' triggers is set up once for a statement, not for every row.
constexpr size_t kLinesPerInsert = 16;

// The statement that inserts `rows` lines (1 to kLinesPerInsert), their values one line after
// another as LineValues gives them.
const wxString& InsertLinesStatement(size_t rows)
{
    static const std::array<wxString, kLinesPerInsert> statements = []
    {
        const wxString one = CIngredientCollection::InsertLineStatement();
        const size_t values = one.find("VALUES ") + 7;
        std::array<wxString, kLinesPerInsert> made;
        made[0] = one;
        for (size_t i = 1; i < kLinesPerInsert; ++i)
            made[i] = made[i - 1] + ", " + one.substr(values);
        return made;
    }();
    return statements[rows - 1];
}

} // namespace

CNewRecipeRows::CNewRecipeRows(const CRecipe& recipe) : m_row(recipe.RowValues(0))
{
    const std::vector<CIngredientLine>& lines = recipe.Ingredients.Lines();
    m_lineGroups.reserve((lines.size() + kLinesPerInsert - 1) / kLinesPerInsert);
    for (size_t done = 0; done < lines.size(); done += kLinesPerInsert)
    {
        const size_t rows = std::min(lines.size() - done, kLinesPerInsert);
        CDbParams& values = m_lineGroups.emplace_back();
        values.reserve(rows * CIngredientCollection::kLineValueCount);
        for (size_t i = 0; i < rows; ++i)
        {
            CDbParams line = CIngredientCollection::LineValues(lines[done + i], 0, 0);
            std::move(line.begin(), line.end(), std::back_inserter(values));
        }
    }
}

int CRecipeSaveBatch::SaveNew(CRecipe& recipe, CNewRecipeRows* rows,
                              const CRecipe::ProgressLine& progressLine)
{
    if (m_mustRollBack)
        return -1;
    // Without a caller's transaction the look-ups and the writes share one of the save's own.
    std::optional<CDbTransaction> transaction;
    if (m_box.TransactionDepth() == 0 && !transaction.emplace(m_box).IsActive())
        return -1;
    if (m_lastRecipeId < 0 || m_lastLineId < 0 || m_lastLinkId < 0)
    {
        m_lastRecipeId = CSupportDB::GetMaxId(m_box, "Recipes", "RecipeID");
        m_lastLineId = CSupportDB::GetMaxId(m_box, "IngredientLines", "IngredientLinesID");
        m_lastLinkId = CSupportDB::GetMaxId(m_box, "IngredientLinesNutrients", "IngredientLinesNutrientsID");
        // Lines whose recipe is gone may name ids above every recipe's (a box an older program
        // left so): the recipes given those ids must not take them over.
        m_lastOrphanRecipeId = CSupportDB::GetMaxId(m_box, "IngredientLines", "RecipeID");
        if (m_lastRecipeId < 0 || m_lastLineId < 0 || m_lastLinkId < 0 || m_lastOrphanRecipeId < 0)
        {
            Restart();
            return -1;
        }
    }

    const int duplicates = recipe.CountDuplicates(m_box);
    if (duplicates != 0)
    {
        if (duplicates > 0 && progressLine)
            progressLine(
                wxString::Format("Duplicate found: %s.  Not added.", panlark::MessageValue(recipe.Title)));
        return -1;
    }

    // A copy refused costs no rows.
    std::optional<CNewRecipeRows> made;
    CNewRecipeRows& values = rows ? *rows : made.emplace(recipe);
    const int newId = static_cast<int>(m_lastRecipeId + 1);
    // A new record has no lines or links to remove but those left behind under its id; a failure
    // after removing them is undone by a savepoint alone.
    const bool clearsLeftLines = newId <= m_lastOrphanRecipeId;
    if (!transaction && (m_undo == Undo::Savepoint || clearsLeftLines) &&
        !transaction.emplace(m_box).IsActive())
        return -1;
    static const wxString deleteLinks = "DELETE FROM IngredientLinesNutrients WHERE IngredientLinesID IN "
                                        "(SELECT IngredientLinesID FROM IngredientLines WHERE RecipeID = ?)";
    static const wxString deleteLines = "DELETE FROM IngredientLines WHERE RecipeID = ?";
    if (clearsLeftLines &&
        (m_box.Execute(deleteLinks, {newId}) != 1 || m_box.Execute(deleteLines, {newId}) != 1))
        return -1;
    // A statement that fails leaves nothing of itself; what the save stored before it goes with the
    // savepoint, or else is deleted again.
    const auto failed = [&](bool rowsStored)
    {
        if (!transaction && !(rowsStored ? TakeBack(newId) : m_box.InTransaction()))
            m_mustRollBack = true;
        return -1;
    };
    values.m_row.front() = newId;
    if (m_box.Execute(CRecipe::InsertStatement(), values.m_row) != 1)
        return failed(false);
    long lineId = m_lastLineId;
    for (CDbParams& lines : values.m_lineGroups)
    {
        for (size_t line = 0; line < lines.size(); line += CIngredientCollection::kLineValueCount)
        {
            lines[line + CIngredientCollection::kLineIdValue] = ++lineId;
            lines[line + CIngredientCollection::kRecipeIdValue] = newId;
        }
        if (m_box.Execute(InsertLinesStatement(lines.size() / CIngredientCollection::kLineValueCount),
                          lines) != 1)
            return failed(true);
    }
    // The links the lines carry (an import has left out those the data folder cannot take), each
    // under the id its line was given above.
    static const wxString insertLink =
        "INSERT INTO IngredientLinesNutrients (IngredientLinesNutrientsID, IngredientLinesID, NutrientID, "
        "BaseRecipeGramWeight) VALUES (?, ?, ?, ?)";
    long linkId = m_lastLinkId;
    long linkedLine = m_lastLineId;
    for (const CIngredientLine& line : recipe.Ingredients.Lines())
    {
        ++linkedLine;
        if (line.NutrientID > 0 &&
            m_box.Execute(insertLink, {++linkId, linkedLine, line.NutrientID,
                                       CIngredientLine::StoredGramWeight(line.BaseRecipeGramWeight)}) != 1)
            return failed(true);
    }
    if (transaction && !transaction->Commit())
        return -1;
    m_lastRecipeId = newId;
    m_lastLineId = lineId;
    m_lastLinkId = linkId;
    recipe.RecipeID = newId;
    recipe.RecipeBoxFile = m_box.GetDatabasePath();
    return 0;
}

bool CRecipeSaveBatch::TakeBack(int recipeId)
{
    // An error that ended the whole transaction took the rows with it, and everything before them.
    if (!m_box.InTransaction())
        return false;
    static const wxString deleteLinks =
        "DELETE FROM IngredientLinesNutrients WHERE IngredientLinesNutrientsID > ?";
    static const wxString deleteLines =
        "DELETE FROM IngredientLines WHERE RecipeID = ? AND IngredientLinesID > ?";
    static const wxString deleteRecipe = "DELETE FROM Recipes WHERE RecipeID = ?";
    return m_box.Execute(deleteLinks, {m_lastLinkId}) == 1 &&
           m_box.Execute(deleteLines, {recipeId, m_lastLineId}) == 1 &&
           m_box.Execute(deleteRecipe, {recipeId}) == 1;
}
