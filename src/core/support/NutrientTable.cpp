// The support database's nutrient table: lists, word search, single values, whole rows, the
// user's own foods (created, renamed, given measures, deleted), and the one-time addition of the
// sugars column to an older support database.
#include "core/support/SupportDB.h"

#include "core/db/ADORecordset.h"
#include "core/db/DbTransaction.h"
#include "core/prompt/UserPrompt.h"
#include "core/recipe/DecimalText.h"
#include "core/recipe/NutritionInfo.h"
#include "core/recipebox/RecipeDB.h"
#include "core/recipebox/TableDef.h"
#include "core/support/SupportSchema.h"

#include <algorithm>
#include <set>
#include <vector>
#include <wx/wxcrt.h>

using panlark::CDbName;
using panlark::CFillRows;

namespace
{

constexpr const char* kSugarNotice = "Note:  We have updated the Panlark nutrition database.  Please wait a "
                                     "moment while we import sugar information.";

// The words of a search text: split at runs of white space. No words (an empty text) gives one
// empty word, which matches every description.
std::vector<wxString> SearchWords(const wxString& text)
{
    std::vector<wxString> words;
    wxString word;
    for (wxUniChar c : text)
    {
        if (wxIsspace(c))
        {
            if (!word.empty())
                words.push_back(word);
            word.clear();
        }
        else
            word += c;
    }
    if (!word.empty() || words.empty())
        words.push_back(word);
    return words;
}

// "%word%" for LIKE ... ESCAPE '\', with the word's own %, _ and \ taken literally.
wxString ContainsPattern(const wxString& word)
{
    wxString pattern = "%";
    for (wxUniChar c : word)
    {
        if (c == '%' || c == '_' || c == '\\')
            pattern += '\\';
        pattern += c;
    }
    return pattern + "%";
}

// Appends the descriptions found by one pass that the rows do not hold yet (letter case ignored).
// The number of rows the query gave, -1 when it failed.
int AddSearchPass(CSupportDB& support, const std::vector<wxString>& words, const char* joiner,
                  CFillRows& rows, std::set<wxString>& listed)
{
    wxString sql = "SELECT Shrt_Desc, NutrientID FROM Nutrients WHERE ";
    CDbParams params;
    for (size_t i = 0; i < words.size(); ++i)
    {
        if (i > 0)
            sql += joiner;
        sql += "Shrt_Desc LIKE ? ESCAPE '\\'";
        params.emplace_back(ContainsPattern(words[i]));
    }
    sql += " ORDER BY Shrt_Desc, NutrientID";

    CADORecordset rs(&support);
    if (!rs.Open(sql, params))
        return -1;
    for (rs.MoveFirst(); !rs.IsEof(); rs.MoveNext())
    {
        wxString description;
        long id = 0;
        rs.GetFieldValue(0, description);
        rs.GetFieldValue(1, id);
        if (!listed.insert(description.Upper()).second)
            continue;
        panlark::CFillRow& row = rows.emplace_back();
        row.text = description;
        row.id = id;
    }
    return static_cast<int>(rs.GetRecordCount());
}

// The text columns of a food row besides its numbers.
struct TextColumn
{
    const char* name;
    wxString CNutritionInfo::*field;
};
constexpr TextColumn kTextColumns[] = {
    {"Shrt_Desc", &CNutritionInfo::Shrt_Desc},
    {"GmWt_Desc1", &CNutritionInfo::GmWt_Desc1},
    {"GmWt_Desc2", &CNutritionInfo::GmWt_Desc2},
};

// 1 when the food table has its TotalSugars column, 0 when it lacks it (a support database of
// earlier days), -1 when that cannot be asked.
int HasTotalSugarsColumn(CADODatabase& support)
{
    CADORecordset rs(&support);
    if (!rs.Open("SELECT name FROM pragma_table_info('Nutrients') WHERE name = 'TotalSugars'"))
        return -1;
    return rs.GetRecordCount() > 0 ? 1 : 0;
}

// The query of one food's row: its texts and number columns, named one by one so that the
// result follows the table as it is now, also right after the sugars column was added.
wxString SelectFoodRow(bool withSugars)
{
    wxString sql = "SELECT ";
    for (const TextColumn& column : kTextColumns)
        sql += wxString(column.name) + ", ";
    for (const CNutritionInfo::NutrientColumn& column : CNutritionInfo::NutrientColumns())
        if (withSugars || wxString(column.name) != "TotalSugars")
            sql += wxString(column.name) + ", ";
    sql.RemoveLast(2);
    return sql + " FROM Nutrients WHERE NutrientID = ?";
}

// The largest NutrientID ever given to a food of the user's, kept in LargestIdsGiven; 0 when none
// is recorded (or the table is missing), -1 when it cannot be read.
long LargestNutrientIdGiven(CADODatabase& support)
{
    const int exists = panlark::TableExists(support, "LargestIdsGiven");
    if (exists <= 0)
        return exists;
    CADORecordset rs(&support);
    if (!rs.Open("SELECT LargestID FROM LargestIdsGiven WHERE TableName = 'Nutrients'"))
        return -1;
    long largest = 0;
    if (!rs.IsEof())
        rs.GetFieldValue(0, largest);
    return largest;
}

// Records that the id was given, unless a larger one already was. Runs inside the caller's
// transaction; false when it could not be stored.
bool RecordNutrientIdGiven(CADODatabase& support, long id)
{
    if (panlark::TableExists(support, "LargestIdsGiven") == 0 &&
        !panlark::CreateTable(support, panlark::kSupportTables, "LargestIdsGiven"))
        return false;
    return support.Execute(
               "INSERT INTO LargestIdsGiven (TableName, LargestID) VALUES ('Nutrients', ?) "
               "ON CONFLICT (TableName) DO UPDATE SET LargestID = max(LargestID, excluded.LargestID)",
               {static_cast<long long>(id)}) == 1;
}

// The measure columns of a food as one statement's values, grams to two decimals.
CDbParams MeasureParams(const panlark::CNutrientMeasures& measures, int nutrientId)
{
    return {panlark::RoundAsWritten(measures.weight1, 2), measures.desc1,
            panlark::RoundAsWritten(measures.weight2, 2), measures.desc2, nutrientId};
}

constexpr const char* kSetMeasures =
    "UPDATE Nutrients SET GmWt_1 = ?, GmWt_Desc1 = ?, GmWt_2 = ?, GmWt_Desc2 = ? WHERE NutrientID = ?";

} // namespace

int CSupportDB::FillNutrientCombo(CFillRows& rows)
{
    return FillComboWithIds("Nutrients", "Shrt_Desc", "NutrientID", "Shrt_Desc", rows);
}

int CSupportDB::SearchNutrients(CFillRows& rows, const wxString& searchText)
{
    rows.clear();
    const std::vector<wxString> words = SearchWords(wxString(searchText).Trim(true).Trim(false));
    std::set<wxString> listed;
    const int allWords = AddSearchPass(*this, words, " AND ", rows, listed);
    if (allWords < 0)
        return -1;
    const int anyWord = AddSearchPass(*this, words, " OR ", rows, listed);
    if (anyWord < 0)
        return -1;
    return allWords + anyWord;
}

double CSupportDB::GetNutrientValue(CDbName column, int nutrientId)
{
    return CRecipeDB::GetScalarDouble(
        *this, "SELECT " + column.Text() + " FROM Nutrients WHERE NutrientID = ?", {nutrientId});
}

int CSupportDB::LoadNutrientRecord(int nutrientId, CNutritionInfo* record)
{
    const int sugars = HasTotalSugarsColumn(*this);
    if (sugars < 0)
        return -1;
    CADORecordset rs(this);
    if (!rs.Open(SelectFoodRow(sugars > 0), {nutrientId}))
        return -1;
    if (rs.IsEof())
        return 0;
    if (sugars == 0 && ApplySugarChanges() == 0)
    {
        // The older layout has just been brought up to date: read the row again with its sugars.
        if (!rs.Open(SelectFoodRow(true), {nutrientId}))
            return -1;
        if (rs.IsEof())
            return 0;
    }
    rs.MoveFirst();

    for (const CNutritionInfo::NutrientColumn& column : CNutritionInfo::NutrientColumns())
    {
        panlark::NutrientValue& value = record->*column.field;
        value.reset();
        const int index = rs.GetFieldIndex(column.name);
        if (index < 0 || rs.IsFieldEmpty(index))
            continue;
        double number = 0.0;
        if (wxString(column.name) == "Refuse_Pct")
        {
            int whole = 0; // a whole number in the table
            if (rs.GetFieldValue(index, whole))
                value = whole;
        }
        else if (rs.GetFieldValue(index, number))
            value = number;
    }
    for (const TextColumn& column : kTextColumns)
    {
        wxString& text = record->*column.field;
        text.clear();
        rs.GetFieldValue(column.name, text);
    }
    record->NutrientID = nutrientId;
    return 0;
}

int CSupportDB::SaveNutrientRecord(int nutrientId, const CNutritionInfo* record)
{
    if (ApplySugarChanges() < 0)
        return -1;
    wxString sql = "UPDATE Nutrients SET ";
    CDbParams params;
    for (const TextColumn& column : kTextColumns)
    {
        sql += wxString(column.name) + " = ?, ";
        const wxString& text = record->*column.field;
        params.push_back(text.empty() ? CDbValue(nullptr) : CDbValue(text));
    }
    for (const CNutritionInfo::NutrientColumn& column : CNutritionInfo::NutrientColumns())
    {
        sql += wxString(column.name) + " = ?, ";
        const panlark::NutrientValue& value = record->*column.field;
        params.push_back(value ? CDbValue(*value) : CDbValue(nullptr));
    }
    sql.RemoveLast(2);
    sql += " WHERE NutrientID = ?";
    params.emplace_back(nutrientId);
    return Execute(sql, params) == 1 ? 0 : -1;
}

int CSupportDB::SaveNutrientValues(int nutrientId, const CNutritionInfo& record,
                                   const std::vector<panlark::NutrientField>& fields)
{
    wxString sql;
    CDbParams params;
    // The column names come from the record's own table of columns, never from the caller.
    for (const CNutritionInfo::NutrientColumn& column : CNutritionInfo::NutrientColumns())
    {
        if (std::find(fields.begin(), fields.end(), column.field) == fields.end())
            continue;
        if (wxString(column.name) == "TotalSugars" && ApplySugarChanges() < 0)
            return -1;
        sql += (sql.empty() ? "UPDATE Nutrients SET " : ", ") + wxString(column.name) + " = ?";
        const panlark::NutrientValue& value = record.*column.field;
        params.push_back(value ? CDbValue(*value) : CDbValue(nullptr));
    }
    if (sql.empty())
        return 0;
    sql += " WHERE NutrientID = ?";
    params.emplace_back(nutrientId);
    return Execute(sql, params) == 1 ? 0 : -1;
}

int CSupportDB::FindNutrients(CFillRows& rows, const wxString& text)
{
    rows.clear();
    return FillListCtrl("SELECT NutrientID, Shrt_Desc FROM Nutrients WHERE Shrt_Desc LIKE ? ESCAPE '\\' "
                        "ORDER BY Shrt_Desc",
                        {ContainsPattern(text)}, 0, 1, rows);
}

int CSupportDB::RenameNutrient(int nutrientId, const wxString& description)
{
    return Execute("UPDATE Nutrients SET Shrt_Desc = ? WHERE NutrientID = ?",
                   {TruncateString(description, panlark::kMaxNutrientRenameLength), nutrientId}) == 1
               ? 0
               : -1;
}

int CSupportDB::SetNutrientMeasures(int nutrientId, const panlark::CNutrientMeasures& measures)
{
    return Execute(kSetMeasures, MeasureParams(measures, nutrientId)) == 1 ? 0 : -1;
}

long CSupportDB::NextCustomNutrientId()
{
    const long largestInTable = GetMaxId("Nutrients", "NutrientID");
    const long largestGiven = LargestNutrientIdGiven(*this);
    if (largestInTable < 0 || largestGiven < 0)
        return -1;
    return std::max<long>({largestInTable + 1, largestGiven + 1, panlark::kFirstCustomNutrientId});
}

int CSupportDB::CreateCustomNutrient(const wxString& description, int masterId,
                                     const panlark::CNutrientMeasures* measures)
{
    CDbTransaction transaction(*this);
    if (!transaction.IsActive())
        return -1;
    const long id = NextCustomNutrientId();
    if (id < 0)
        return -1;
    const wxString name =
        TruncateString(wxString(description).Trim(true).Trim(false), panlark::kMaxNutrientNameLength);
    if (Execute("INSERT INTO Nutrients (NDB_NO, Shrt_Desc, NutrientID) VALUES ('0', ?, ?)",
                {name, static_cast<long long>(id)}) != 1 ||
        !RecordNutrientIdGiven(*this, id))
        return -1;
    if (measures && Execute(kSetMeasures, MeasureParams(*measures, static_cast<int>(id))) != 1)
        return -1;
    if (Execute("UPDATE IngredientMasterTable SET NutrientID = ? WHERE ID = ?",
                {static_cast<long long>(id), masterId}) != 1 ||
        !transaction.Commit())
        return -1;
    return static_cast<int>(id);
}

int CSupportDB::DeleteCustomNutrient(int nutrientId)
{
    if (nutrientId <= panlark::kLargestShippedNutrientId)
        return 0;
    CDbTransaction transaction(*this);
    if (!transaction.IsActive())
        return -1;
    // Foods made before the largest id was recorded are recorded as they go, so that their ids
    // are not given again either.
    if (!RecordNutrientIdGiven(*this, nutrientId) ||
        Execute("DELETE FROM Nutrients WHERE NutrientID = ?", {nutrientId}) != 1)
        return -1;
    const int deleted = ChangedRows();
    if (!transaction.Commit())
        return -1;
    return deleted > 0 ? 1 : 0;
}

int CSupportDB::ApplySugarChanges()
{
    int sugars = HasTotalSugarsColumn(*this);
    if (sugars != 0 || m_sugarChangesTried)
        return sugars > 0 ? 0 : -1;
    m_sugarChangesTried = true;
    CUserPrompt::Get().Message(kSugarNotice, CUserPrompt::DefaultCaption(), CUserPrompt::Buttons::Ok,
                               CUserPrompt::Icon::Information);
    if (m_runSqlFile)
        m_runSqlFile(kSugarChangesFileName);
    // Without the update (no file, or one that failed) the column still comes, with every value
    // unknown, so that foods can be read and saved as before.
    if (HasTotalSugarsColumn(*this) == 0)
        Execute("ALTER TABLE Nutrients ADD COLUMN TotalSugars REAL");
    sugars = HasTotalSugarsColumn(*this);
    return sugars > 0 ? 0 : -1;
}
