#include "core/recipebox/SearchIndex.h"

#include "core/db/ADODatabase.h"
#include "core/db/ADORecordset.h"
#include "core/db/CaseFolding.h"
#include "core/db/DbTransaction.h"
#include "core/recipebox/TableDef.h"

namespace panlark
{

namespace
{

const wxString kIndex = "RecipeWords";
const wxString kPending = "RecipeWordsPending";
// Holds a row while a bulk writer's transaction runs.
const wxString kBulk = "RecipeWordsBulk";

struct FieldSource
{
    SearchField field;
    const char* indexColumn;
    // The Recipes column it is made from; null for the ingredient lines' names.
    const char* recipeColumn;
};

constexpr FieldSource kSources[] = {
    {SearchField::Title, "Title", "Title"},
    {SearchField::Tags, "Tags", "AllCategoriesText"},
    {SearchField::Instructions, "Instructions", "Instructions"},
    {SearchField::Cuisine, "Cuisine", "Cuisine"},
    {SearchField::MainIngredient, "MainIngredient", "PrimaryIngredient"},
    {SearchField::IngredientNames, "IngredientNames", nullptr},
    {SearchField::IngredientsText, "IngredientsText", "AllIngredientsText"},
};

const FieldSource& SourceOf(SearchField field)
{
    for (const FieldSource& source : kSources)
        if (source.field == field)
            return source;
    return kSources[0];
}

wxString IndexColumns()
{
    wxString columns;
    for (const FieldSource& source : kSources)
        columns += wxString(columns.empty() ? "" : ", ") + source.indexColumn;
    return columns;
}

// The index's row of the recipes of a query over Recipes named r: the texts folded, the lines'
// names one line apart, so that a text never matches across two lines.
wxString IndexRowsSelect(const wxString& where)
{
    wxString select = "SELECT r.RecipeID";
    for (const FieldSource& source : kSources)
        select += source.recipeColumn
                      ? ", foldcase(r." + wxString(source.recipeColumn) + ")"
                      : wxString(", (SELECT foldcase(group_concat(Name, char(10))) FROM IngredientLines "
                                 "WHERE RecipeID = r.RecipeID)");
    return select + " FROM Recipes r" + where;
}

wxString InsertIndexRows(const wxString& where)
{
    return "INSERT INTO " + kIndex + " (rowid, " + IndexColumns() + ") " + IndexRowsSelect(where);
}

// The two triggers of an event on one recipe: one brings its row up to date, or, in bulk mode,
// the other notes it as pending. `when` narrows the event further (or is empty).
std::vector<wxString> Triggers(const wxString& name, const wxString& event, const wxString& id,
                               const wxString& when = wxString())
{
    const wxString bulk = "EXISTS (SELECT 1 FROM " + kBulk + ")";
    const wxString also = when.empty() ? wxString() : " AND " + when;
    return {
        "CREATE TRIGGER " + name + " AFTER " + event + " WHEN NOT " + bulk + also + " BEGIN DELETE FROM " +
            kIndex + " WHERE rowid = " + id + "; " + InsertIndexRows(" WHERE r.RecipeID = " + id) +
            "; DELETE FROM " + kPending + " WHERE RecipeID = " + id + "; END",
        "CREATE TRIGGER " + name + "Pending AFTER " + event + " WHEN " + bulk + also + " AND " + id +
            " IS NOT NULL BEGIN INSERT OR IGNORE INTO " + kPending + " (RecipeID) VALUES (" + id + "); END",
    };
}

std::vector<wxString> CreateIndexStatements()
{
    wxString recipeColumns;
    for (const FieldSource& source : kSources)
        if (source.recipeColumn)
            recipeColumns += wxString(recipeColumns.empty() ? "" : ", ") + source.recipeColumn;
    std::vector<wxString> statements = {
        // The texts are stored folded, so the tokenizer compares them as they are.
        "CREATE VIRTUAL TABLE " + kIndex + " USING fts5(" + IndexColumns() +
            ", tokenize = 'trigram case_sensitive 1')",
        "CREATE TABLE " + kPending + " (RecipeID INTEGER PRIMARY KEY)",
        "CREATE TABLE " + kBulk + " (Active INTEGER)",
    };
    const auto add = [&](const std::vector<wxString>& triggers)
    { statements.insert(statements.end(), triggers.begin(), triggers.end()); };
    const wxString moved = "OLD.RecipeID IS NOT NEW.RecipeID";
    add(Triggers("RecipeWords_RecipeInsert", "INSERT ON Recipes", "NEW.RecipeID"));
    add(Triggers("RecipeWords_RecipeUpdate", "UPDATE OF RecipeID, " + recipeColumns + " ON Recipes",
                 "NEW.RecipeID"));
    add(Triggers("RecipeWords_RecipeMove", "UPDATE OF RecipeID ON Recipes", "OLD.RecipeID", moved));
    add(Triggers("RecipeWords_RecipeDelete", "DELETE ON Recipes", "OLD.RecipeID"));
    add(Triggers("RecipeWords_LineInsert", "INSERT ON IngredientLines", "NEW.RecipeID"));
    add(Triggers("RecipeWords_LineUpdate", "UPDATE OF Name, RecipeID ON IngredientLines", "NEW.RecipeID"));
    add(Triggers("RecipeWords_LineMove", "UPDATE OF RecipeID ON IngredientLines", "OLD.RecipeID", moved));
    add(Triggers("RecipeWords_LineDelete", "DELETE ON IngredientLines", "OLD.RecipeID"));
    statements.push_back(InsertIndexRows(wxString()));
    return statements;
}

// The condition that the recipe named `table` holds the folded text in the field, read from its
// row; the text is appended to params.
wxString ScanCondition(const wxString& table, SearchField field, const wxString& folded, CDbParams& params)
{
    params.push_back(folded);
    const FieldSource& source = SourceOf(field);
    if (source.recipeColumn)
        return "instr(foldcase(" + table + "." + source.recipeColumn + "), ?) > 0";
    return "EXISTS (SELECT 1 FROM IngredientLines l WHERE l.RecipeID = " + table +
           ".RecipeID AND instr(foldcase(l.Name), ?) > 0)";
}

wxString ScanConditions(const wxString& table, std::span<const SearchField> fields, const wxString& folded,
                        CDbParams& params)
{
    wxString condition;
    for (SearchField field : fields)
        condition += (condition.empty() ? "(" : " OR ") + ScanCondition(table, field, folded, params);
    return condition.empty() ? wxString("0") : condition + ")";
}

// The index's query for the text as one phrase in the fields: the fields name the index's own
// columns and the text is quoted, so nothing in it is read as query syntax.
wxString MatchExpression(const wxString& folded, std::span<const SearchField> fields)
{
    wxString quoted = folded;
    quoted.Replace("\"", "\"\"");
    wxString columns;
    for (SearchField field : fields)
        columns += wxString(columns.empty() ? "" : " ") + SourceOf(field).indexColumn;
    return "{" + columns + "} : \"" + quoted + "\"";
}

} // namespace

int HasSearchIndex(CADODatabase& box)
{
    return TableExists(box, std::string_view("RecipeWords"));
}

bool CreateSearchIndex(CADODatabase& box)
{
    const int has = HasSearchIndex(box);
    if (has != 0)
        return has == 1;
    CDbTransaction transaction(box);
    if (!transaction.IsActive())
        return false;
    for (const wxString& statement : CreateIndexStatements())
        if (box.Execute(statement) != 1)
            return false;
    return transaction.Commit();
}

bool EnsureSearchIndex(CADODatabase& box)
{
    if (!CreateSearchIndex(box))
        return false;
    // A bulk mark is never committed; should one be there, single edits would stop indexing.
    CADORecordset rs(&box);
    if (rs.Open("SELECT 1 FROM " + kBulk + " LIMIT 1") && !rs.IsEof())
    {
        rs.Close();
        box.Execute("DELETE FROM " + kBulk);
    }
    rs.Close();
    return IndexPendingRecipes(box);
}

bool IndexPendingRecipes(CADODatabase& box)
{
    if (HasSearchIndex(box) != 1)
        return true;
    CADORecordset rs(&box);
    if (rs.Open("SELECT 1 FROM " + kPending + " LIMIT 1") && rs.IsEof())
        return true;
    rs.Close();
    CDbTransaction transaction(box);
    const wxString pending = "SELECT RecipeID FROM " + kPending;
    return transaction.IsActive() &&
           box.Execute("DELETE FROM " + kIndex + " WHERE rowid IN (" + pending + ")") == 1 &&
           box.Execute(InsertIndexRows(" WHERE r.RecipeID IN (" + pending + ")")) == 1 &&
           box.Execute("DELETE FROM " + kPending) == 1 && transaction.Commit();
}

CBulkIndexing::CBulkIndexing(CADODatabase& box) : m_box(box)
{
    m_active = HasSearchIndex(box) == 1 && box.Execute("INSERT INTO " + kBulk + " (Active) VALUES (1)") == 1;
}

CBulkIndexing::~CBulkIndexing()
{
    End();
}

bool CBulkIndexing::Finish(bool indexNow)
{
    if (!m_active)
        return true;
    End();
    return !indexNow || IndexPendingRecipes(m_box);
}

void CBulkIndexing::End()
{
    if (m_active)
        m_box.Execute("DELETE FROM " + kBulk);
    m_active = false;
}

wxString ContainsCondition(const wxString& text, std::span<const SearchField> fields, bool indexed,
                           CDbParams& params)
{
    const wxString folded = FoldCase(text);
    if (!indexed || folded.length() < kShortestIndexedText)
        return ScanConditions("Recipes", fields, folded, params);
    // The index answers for the recipes it holds up to date; the pending ones are read.
    params.push_back(MatchExpression(folded, fields));
    const wxString pending = "SELECT RecipeID FROM " + kPending;
    const wxString condition = "Recipes.RecipeID IN (SELECT rowid FROM " + kIndex + " WHERE " + kIndex +
                               " MATCH ? EXCEPT " + pending + " UNION SELECT r.RecipeID FROM " + kPending +
                               " p CROSS JOIN Recipes r ON r.RecipeID = p.RecipeID WHERE ";
    return condition + ScanConditions("r", fields, folded, params) + ")";
}

} // namespace panlark
