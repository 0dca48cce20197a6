// The ingredient master and its gram equivalents (members of CSupportDB).

#include "core/support/SupportDB.h"

#include "core/db/ADORecordset.h"
#include "core/db/DbTransaction.h"
#include "core/recipe/DecimalText.h"
#include "core/recipebox/RecipeDB.h"
#include "core/xml/Markup.h"
#include "core/xml/TildeCodes.h"

using panlark::CFillRow;
using panlark::CFillRows;
using panlark::FormatFixed;

namespace
{

// The longest texts the program stores in the master's columns, in characters.
constexpr int kMaxKeywordLength = 50;
constexpr int kMaxDeptLength = 50;
// Entry texts longer than this are cut, but SetGramsInOneUnit refuses a longer unit instead.
constexpr int kMaxUnitLength = 20;

// Grams are stored as the six-decimal text the values were always written with.
double SixDecimals(double grams)
{
    // The way through text rounds the value: 28.3495231 becomes "28.349523" and is read back as
    // that number.
    return panlark::ReadDecimal(FormatFixed(grams, 6).utf8_string());
}

} // namespace

// Loads the keywords longest first, because LookupIngredientMaster stops at its first hit: "brown
// sugar" has to be tried before "sugar", or the general entry would win.
int CSupportDB::LoadIngredientKeywords(CFillRows& keywords)
{
    keywords.clear();
    const int count = FillComboWithIds("IngredientMasterTable", "KeywordText", "ID",
                                       "length(KeywordText) DESC, KeywordText", keywords);
    // A failed fill may have added some rows already; they are dropped so that no lookup runs on
    // part of the keywords.
    if (count < 0)
        keywords.clear();
    return count;
}

// Finds the first keyword in the list that occurs anywhere in the item name, ignoring case, and
// returns its entry id. The list's order decides between several hits, so it should come from
// LoadIngredientKeywords. With no hit the result is -1 and dept is "Unassigned".
int CSupportDB::LookupIngredientMaster(const wxString& itemName, wxString& dept, const CFillRows& keywords)
{
    dept = "Unassigned";
    const wxString name = itemName.Lower();
    for (const CFillRow& keyword : keywords)
    {
        wxString text = keyword.text.Lower();
        text.Trim(true).Trim(false);
        // A blank keyword would count as contained in every name and end the search at once, so it
        // is skipped.
        if (text.empty() || !name.Contains(text))
            continue;
        const int id = static_cast<int>(keyword.id);
        // A matching row with a negative id leaves dept at "Unassigned"; the id is still returned.
        if (id >= 0)
            dept = GetStringValue("SELECT StdDeptName FROM IngredientMasterTable WHERE ID = ?", {id});
        return id;
    }
    return -1;
}

// Stores an entry under a new id and removes the entries whose keyword is the same apart from
// case. Returns the new id, or -1 if any step fails, in which case Commit is not reached or has
// itself failed.
int CSupportDB::SetIngredientMasterEntry(const wxString& keyword, int nutrientId, const wxString& dept,
                                         const wxString& unitOfPurchase)
{
    // Cut before anything is stored, so that no limit can fall inside what is written.
    const wxString key = TruncateString(keyword, kMaxKeywordLength);
    CDbTransaction transaction(*this);
    if (!transaction.IsActive())
        return -1;
    // The highest id is read inside the transaction that inserts the row. If it is 41, the new
    // entry becomes 42; a negative result means that the read failed.
    const long maxId = GetMaxId("IngredientMasterTable", "ID");
    if (maxId < 0)
        return -1;
    const int newId = static_cast<int>(maxId + 1);
    // The order of the four statements matters. The new row must exist before the equivalents are
    // moved to it, and the replaced rows must still be there at that point, since the subquery
    // finds them by their keyword. They are deleted last, and "ID <> ?" keeps the new row out of
    // both steps.
    if (Execute(
            "INSERT INTO IngredientMasterTable (KeywordText, NutrientID, StdDeptName, ID, UnitOfPurchase) "
            "VALUES (?, ?, ?, ?, ?)",
            {key, nutrientId, TruncateString(dept, kMaxDeptLength), newId,
             TruncateString(unitOfPurchase, kMaxUnitLength)}) != 1)
        return -1;
    // The gram equivalents are the user's own weights: they follow the keyword to its new entry,
    // and where two replaced entries both had a unit, the later row stays.
    if (Execute(
            "UPDATE IngredientEquivalents SET IngredientMasterTableID = ? WHERE IngredientMasterTableID IN "
            "(SELECT ID FROM IngredientMasterTable WHERE KeywordKey = foldcase(?) AND ID <> ?)",
            {newId, key, newId}) != 1 ||
        Execute("DELETE FROM IngredientEquivalents WHERE IngredientMasterTableID = ? AND ID NOT IN "
                "(SELECT max(ID) FROM IngredientEquivalents WHERE IngredientMasterTableID = ? "
                "GROUP BY UnitOfMeasure COLLATE NOCASE)",
                {newId, newId}) != 1 ||
        Execute("DELETE FROM IngredientMasterTable WHERE KeywordKey = foldcase(?) AND ID <> ?",
                {key, newId}) != 1 ||
        !transaction.Commit())
        return -1;
    return newId;
}

// Appends to rows without clearing them, so the caller passes an empty list for a fresh fill.
// Returns the number of entries, or -1 if the query fails.
int CSupportDB::FillIngredientMasterList(CFillRows& rows)
{
    CADORecordset rs(this);
    if (!rs.Open("SELECT KeywordText, ID, StdDeptName, UnitOfPurchase FROM IngredientMasterTable "
                 "ORDER BY KeywordText"))
        return -1;
    for (rs.MoveFirst(); !rs.IsEof(); rs.MoveNext())
    {
        CFillRow& row = rows.emplace_back();
        rs.GetFieldValue(0, row.text);
        rs.GetFieldValue(1, row.id);
        wxString dept, unit;
        rs.GetFieldValue(2, dept);
        rs.GetFieldValue(3, unit);
        // The list shows the unit before the department, the reverse of the order in the SELECT.
        row.subItems = {unit, dept};
    }
    return static_cast<int>(rs.GetRecordCount());
}

// Returns false both for a failed query and for an unknown id; the three texts then keep the
// values the caller gave them.
bool CSupportDB::ReadIngredientMasterEntry(int id, wxString& keyword, wxString& unitOfPurchase,
                                           wxString& dept)
{
    CADORecordset rs(this);
    if (!rs.Open("SELECT KeywordText, UnitOfPurchase, StdDeptName FROM IngredientMasterTable WHERE ID = ?",
                 {id}) ||
        rs.IsEof())
        return false;
    rs.GetFieldValue(0, keyword);
    rs.GetFieldValue(1, unitOfPurchase);
    rs.GetFieldValue(2, dept);
    return true;
}

// Changes the entry in place. Its id stays the same, so its gram equivalents remain attached
// without being moved as in SetIngredientMasterEntry. Returns 1 if a row was changed, 0 if no
// entry has the id and -1 on failure.
int CSupportDB::UpdateIngredientMasterEntry(int id, const wxString& keyword, const wxString& unitOfPurchase,
                                            const wxString& dept)
{
    if (Execute("UPDATE IngredientMasterTable SET KeywordText = ?, UnitOfPurchase = ?, StdDeptName = ? "
                "WHERE ID = ?",
                {TruncateString(keyword, kMaxKeywordLength), TruncateString(unitOfPurchase, kMaxUnitLength),
                 TruncateString(dept, kMaxDeptLength), id}) != 1)
        return -1;
    return ChangedRows() > 0 ? 1 : 0;
}

// Deletes an entry together with its gram equivalents in one transaction, so that no equivalents
// are left pointing at a missing entry.
int CSupportDB::DeleteIngredientMasterEntry(int id)
{
    CDbTransaction transaction(*this);
    if (!transaction.IsActive() ||
        Execute("DELETE FROM IngredientEquivalents WHERE IngredientMasterTableID = ?", {id}) != 1 ||
        Execute("DELETE FROM IngredientMasterTable WHERE ID = ?", {id}) != 1)
        return -1;
    // Read directly after the master's DELETE, so that the count is of that statement and not of
    // the equivalents. An unknown id gives 0 here, and the method returns 0, not an error.
    const int deleted = ChangedRows();
    if (!transaction.Commit())
        return -1;
    return deleted > 0 ? 1 : 0;
}

// Lists each department in use once. A grouped name belongs to no single entry, so the constant 0
// is selected where an id would be.
int CSupportDB::FillDepartmentCombo(CFillRows& rows)
{
    return FillListCtrl("SELECT StdDeptName, 0 FROM IngredientMasterTable GROUP BY StdDeptName "
                        "ORDER BY StdDeptName",
                        {}, 1, 0, rows);
}

int CSupportDB::FillUnitOfPurchaseCombo(CFillRows& rows)
{
    return FillListCtrl("SELECT UnitOfPurchase, 0 FROM IngredientMasterTable GROUP BY UnitOfPurchase "
                        "ORDER BY UnitOfPurchase",
                        {}, 1, 0, rows);
}

// Writes the master as one flat list: each entry adds ID, K, DEPT, U and NID directly under
// INGREDIENTS, with no element around them. A reader can tell entries apart only by this order, so
// it must be kept. A failed query gives an empty text, while an empty table still gives the
// INGREDIENTS element.
wxString CSupportDB::GetIngredientListXml()
{
    CADORecordset rs(this);
    if (!rs.Open("SELECT ID, KeywordText, NutrientID, StdDeptName, UnitOfPurchase FROM IngredientMasterTable "
                 "ORDER BY KeywordText"))
        return wxString();
    CMarkup xml;
    xml.AddElem("INGREDIENTS");
    for (rs.MoveFirst(); !rs.IsEof(); rs.MoveNext())
    {
        int id = 0, nutrientId = 0;
        wxString keyword, dept, unit;
        rs.GetFieldValue(0, id);
        rs.GetFieldValue(1, keyword);
        rs.GetFieldValue(2, nutrientId);
        rs.GetFieldValue(3, dept);
        rs.GetFieldValue(4, unit);
        xml.AddChildElem("ID", wxString::Format("%d", id));
        xml.AddChildElem("K", panlark::EncodeRecipeTildeCodes(keyword));
        xml.AddChildElem("DEPT", panlark::EncodeRecipeTildeCodes(dept));
        xml.AddChildElem("U", panlark::EncodeRecipeTildeCodes(unit));
        xml.AddChildElem("NID", wxString::Format("%d", nutrientId));
    }
    return xml.GetDoc();
}

// Sets the weight of one unit for an entry by deleting the old row and inserting a new one. Units
// are compared without regard to case, so "Cup" replaces "cup". Returns 0 on success and -1
// otherwise.
int CSupportDB::SetGramsInOneUnit(int entryId, const wxString& unit, double grams)
{
    // The column holds 20 characters; a longer unit would never be found by its lookups.
    if (unit.length() > static_cast<size_t>(kMaxUnitLength))
        return -1;
    CDbTransaction transaction(*this);
    if (!transaction.IsActive())
        return -1;
    if (Execute("DELETE FROM IngredientEquivalents WHERE UnitOfMeasure = ? COLLATE FOLDCASE "
                "AND IngredientMasterTableID = ?",
                {unit, entryId}) != 1)
        return -1;
    // The id is taken after the delete and lies above all remaining rows, so a unit that is set
    // again moves to the end of the lists ordered by ID.
    const long maxId = GetMaxId("IngredientEquivalents", "ID");
    if (maxId < 0 ||
        Execute(
            "INSERT INTO IngredientEquivalents (ID, IngredientMasterTableID, UnitOfMeasure, GramsInOneUnit) "
            "VALUES (?, ?, ?, ?)",
            {static_cast<int>(maxId + 1), entryId, unit, SixDecimals(grams)}) != 1 ||
        !transaction.Commit())
        return -1;
    return 0;
}

// Gives -1.0 when the entry has no row for the unit, so a caller must test the result before using
// it as a weight. Among several matching rows the one with the lowest ID counts.
double CSupportDB::GetGramsInOneUnit(int entryId, const wxString& unit)
{
    return panlark::FirstValue(
        *this,
        "SELECT GramsInOneUnit FROM IngredientEquivalents WHERE IngredientMasterTableID = ? "
        "AND UnitOfMeasure = ? COLLATE FOLDCASE ORDER BY ID",
        {entryId, unit}, -1.0);
}

// Appends one row for each unit and returns 0, not a count, on success. The text shows whole grams
// while the item data keeps the hundredths: 28.25 grams for "oz" gives "1 oz = 28 grams" with
// 2825. The cast cuts off anything finer.
int CSupportDB::FillEquivalentsCombo(CFillRows& rows, int entryId)
{
    CADORecordset rs(this);
    if (!rs.Open("SELECT UnitOfMeasure, GramsInOneUnit FROM IngredientEquivalents "
                 "WHERE IngredientMasterTableID = ? ORDER BY ID",
                 {entryId}))
        return -1;
    for (rs.MoveFirst(); !rs.IsEof(); rs.MoveNext())
    {
        wxString unit;
        double grams = 0.0;
        rs.GetFieldValue(0, unit);
        rs.GetFieldValue(1, grams);
        // The box's item data is in hundredths of a gram, as for the food's own weights.
        rows.push_back({"1 " + unit + " = " + FormatFixed(grams, 0) + " grams",
                        static_cast<long>(grams * 100.0),
                        0,
                        {}});
    }
    return 0;
}

// Finds the entry by its keyword, ignoring case, and lists its equivalents. Here the item data is
// the equivalent's own row ID, not its weight as in FillEquivalentsCombo.
int CSupportDB::FillEquivalentsListForKeyword(CFillRows& rows, const wxString& keyword)
{
    const long entryId = GetLongValue(
        "SELECT ID FROM IngredientMasterTable WHERE KeywordKey = foldcase(?) ORDER BY ID", {keyword});
    // An unknown keyword and an entry without equivalents both give -1, so a successful result is
    // at least 1.
    if (entryId < 0)
        return -1;
    CADORecordset rs(this);
    if (!rs.Open("SELECT ID, UnitOfMeasure, GramsInOneUnit FROM IngredientEquivalents "
                 "WHERE IngredientMasterTableID = ? ORDER BY ID",
                 {entryId}) ||
        rs.GetRecordCount() <= 0)
        return -1;
    for (rs.MoveFirst(); !rs.IsEof(); rs.MoveNext())
    {
        int id = 0;
        wxString unit;
        double grams = 0.0;
        rs.GetFieldValue(0, id);
        rs.GetFieldValue(1, unit);
        rs.GetFieldValue(2, grams);
        rows.push_back({unit + " = " + FormatFixed(grams, 0) + " g", id, 0, {}});
    }
    return static_cast<int>(rs.GetRecordCount());
}
