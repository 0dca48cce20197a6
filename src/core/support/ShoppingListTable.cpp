// The shopping-list table of the support database (members of CSupportDB).

#include "core/recipe/Utils.h"
#include "core/support/SupportDB.h"

#include "core/db/ADORecordset.h"
#include "core/db/CaseFolding.h"
#include "core/db/DbTransaction.h"
#include "core/prompt/UserPrompt.h"
#include "core/recipe/Amount.h"
#include "core/recipe/DecimalText.h"
#include "core/recipe/MeasureNames.h"
#include "core/recipe/Recipe.h"
#include "core/recipebox/RecipeDB.h"
#include "core/support/ShoppingList.h"

#include <algorithm>

using panlark::Trimmed;

using panlark::CFillRows;

namespace
{

// The longest texts the recipe writers store, in characters.
constexpr int kMaxUnitLength = 10;
constexpr int kMaxItemLength = 50;
constexpr int kMaxNotesLength = 64;
constexpr int kMaxBoxPathLength = 255;

// A line's measure as the list stores it, cut to the column's length; a unit that the cut would
// make another word ("fluid ounces" into "fluid ounc") is stored by its short name ("fl oz").
wxString ListUnit(const wxString& measure)
{
    const wxString cut = CSupportDB::TruncateString(measure, kMaxUnitLength);
    bool metric = false;
    const wxString unit = NormaliseMeasure(measure, metric);
    if (cut == measure || NormaliseMeasure(cut, metric) == unit || unit == Trimmed(measure).Lower())
        return cut;
    return unit;
}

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
        list.AddLine(id, CShoppingList::TableQuantity(textQty, qty), unit, item, dept, notes, title, lineId,
                     recipeId, boxFile, masterId, textQty, marked != 0 ? 1 : 0);
    }
    return static_cast<int>(rs.GetRecordCount());
}

namespace
{

// One row of the table as the combined list reads it.
struct CCombinedRow
{
    double qty = 0.0;
    wxString unit, item, dept, text, notes;
};

// The size in brackets that is all an amount says beside its one number: "(15 oz)" of
// "1 (15 oz)", trimmed. Empty for every other amount.
wxString BracketedSize(const panlark::CAmount& amount)
{
    if (amount.GetKind() != panlark::CAmount::Kind::WordsWithNumbers)
        return wxString();
    // The amount's numbers, as it reads them, marked by a character no cook types.
    const wxString mark(wxUniChar(0xE000));
    wxString words;
    if (!amount.Rewritten([&mark](double) { return mark; }).Text().StartsWith(mark, &words) ||
        words.Contains(mark))
        return wxString();
    words = Trimmed(words);
    if (words.length() < 2 || !words.StartsWith("(") || !words.EndsWith(")") ||
        words.find_first_of("()", 1) != words.length() - 1)
        return wxString();
    return words;
}

// Amounts of one kind added up: numbers and ranges together, or the numbers of one size in brackets.
struct CCombinedSum
{
    wxString size; // lower case; empty for numbers and ranges
    std::vector<const CCombinedRow*> rows;
    panlark::CAmount first; // the first row's amount
    double low = 0.0, high = 0.0;
    bool range = false;
    // The note of every row added (letter case aside), as the first has it; none when a row lacks
    // it: a note one row gives its cans is not the whole sum's to buy.
    wxString notes;

    void Add(const CCombinedRow& row, double number, double upper, bool isRange)
    {
        const wxString note = Trimmed(row.notes);
        if (rows.empty())
        {
            first = panlark::CAmount::Read(row.text);
            notes = note;
        }
        else if (!panlark::SameFolded(notes, note))
            notes.clear();
        rows.push_back(&row);
        low += number;
        high += upper;
        range = range || isRange;
    }

    // The sum's text: the one row's own, or the sum in the unit's way with the size beside it.
    wxString Text(const wxString& unit) const
    {
        if (rows.size() == 1)
            return rows.front()->text;
        const panlark::CNumberStyle style = panlark::NumberStyleFor(unit, IsMetricMeasure(unit));
        const auto written = [&style](double value)
        {
            const wxString number = panlark::AmountNumberText(value, style);
            return number.empty() ? wxString("0") : number;
        };
        if (!size.empty())
            return first.Rewritten([&](double) { return written(low); }).Text();
        return range ? written(low) + "-" + written(high) : panlark::AmountNumberText(low, style);
    }
};

// The rows of one item in one unit and department: numbers and ranges add up into one line, the
// numbers of one size in brackets into a line of their own ("1 (15 oz)" twice is "2 (15 oz)"), and
// the amounts in words stay lines of their own.
void AddCombined(CShoppingList& list, const std::vector<CCombinedRow>& rows)
{
    const CCombinedRow& first = rows.front();
    std::vector<CCombinedSum> sums(1);
    std::vector<const CCombinedRow*> inWords;
    for (const CCombinedRow& row : rows)
    {
        const panlark::CAmount amount = panlark::CAmount::Read(row.text);
        const bool kept = CShoppingList::AmountOfText(row.text, row.qty);
        // A text kept says the number; a sum of thirds is then a whole third, not 0.666666666.
        const double number = kept ? amount.Value() : row.qty;
        if (kept && amount.IsWords())
        {
            const wxString size = BracketedSize(amount).Lower();
            if (size.empty())
            {
                inWords.push_back(&row);
                continue;
            }
            auto sum = std::find_if(sums.begin(), sums.end(),
                                    [&size](const CCombinedSum& other) { return other.size == size; });
            if (sum == sums.end())
            {
                sum = sums.insert(sums.end(), CCombinedSum());
                sum->size = size;
            }
            sum->Add(row, number, number, false);
            continue;
        }
        const std::optional<std::pair<double, double>> ends = kept ? amount.Ends() : std::nullopt;
        sums.front().Add(row, number, ends ? ends->second : number, ends.has_value());
    }
    for (const CCombinedSum& sum : sums)
        if (!sum.rows.empty())
            list.AddLine(-1, sum.low, first.unit, first.item, first.dept, sum.notes, wxString(), 0, 0,
                         wxString(), 0, sum.Text(first.unit), 0);
    for (const CCombinedRow* row : inWords)
        list.AddLine(-1, row->qty, row->unit, row->item, row->dept, row->notes, wxString(), 0, 0, wxString(),
                     0, row->text, 0);
}

} // namespace

int CSupportDB::LoadConsolidatedShoppingList(CShoppingList& list)
{
    list.Clear();
    CADORecordset rs(this);
    // Rows of one unit, item and department as the database compares them are one group.
    if (!rs.Open("SELECT QtyToBuy, UnitOfMeasure, ItemName, Dept, TextQty, Notes, "
                 "dense_rank() OVER (ORDER BY Dept, ItemName, UnitOfMeasure) FROM ShoppingList "
                 "ORDER BY Dept, ItemName, UnitOfMeasure, ShoppingListID"))
        return -1;
    // Numbers of one unit add up, and ranges end by end; amounts in words stay rows of their own.
    std::vector<CCombinedRow> group;
    long groupNumber = 0;
    for (rs.MoveFirst(); !rs.IsEof(); rs.MoveNext())
    {
        CCombinedRow row;
        long number = 0;
        rs.GetFieldValue(0, row.qty);
        rs.GetFieldValue(1, row.unit);
        rs.GetFieldValue(2, row.item);
        rs.GetFieldValue(3, row.dept);
        rs.GetFieldValue(4, row.text);
        rs.GetFieldValue(5, row.notes);
        rs.GetFieldValue(6, number);
        row.qty = CShoppingList::TableQuantity(row.text, row.qty);
        if (!group.empty() && number != groupNumber)
        {
            AddCombined(list, group);
            group.clear();
        }
        groupNumber = number;
        group.push_back(std::move(row));
    }
    if (!group.empty())
        AddCombined(list, group);
    return list.GetCount();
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
    // The list shows what the table holds: one the table refused to clear stays as it was.
    if (Execute("DELETE FROM ShoppingList") != 1)
    {
        prompt.Error("Sorry, your shopping list could not be cleared" + panlark::FailureCauseSuffix(*this) +
                     ".");
        return 0;
    }
    list.Clear();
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
        return -2;
    const wxString boxFile = TruncateString(recipeBoxFile, kMaxBoxPathLength);
    int refused = 0;
    // Each line's amount at the scale as the recipe shows it, and the number that says.
    for (const CIngredientLine& line : recipe.Ingredients.Lines())
    {
        const auto [qty, text] = CShoppingList::RecipeLineQuantity(line, scale);
        if (InsertRecipeLine(text, qty, ListUnit(line.Measure), Trimmed(line.Name), line.PrepNotes,
                             recipe.Title, line.IngredientLinesID, recipeId, boxFile, keywords) != 0)
            ++refused;
    }
    // The failure of a line keeps its cause: the commit that follows succeeds or says its own.
    const bool committed = transaction.Commit();
    return committed && refused == 0 ? 0 : -2;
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
        if (InsertRecipeLine(row.quantity, row.number.value_or(panlark::AmountValue(row.quantity)),
                             ListUnit(row.unit), Trimmed(TruncateString(row.item, kMaxItemLength)),
                             TruncateString(row.notes, kMaxNotesLength), recipeTitle, row.lineId, recipeId,
                             file, keywords) != 0)
            ++refused;
    }
    return transaction.Commit() ? refused : -1;
}
