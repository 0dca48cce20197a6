/*
 * Opens, prepares and closes the support database, and runs generic queries on whichever
 * connection the caller passes. Opening is a fixed sequence: connect, probe for the Nutrients
 * table, add a missing table, upgrade, then build indexes and refold keys; a failed probe or
 * upgrade closes the file again. The query helpers share no state, and those that open a
 * CADORecordset themselves return -1 when it cannot be opened. The check object lives as long as
 * the instance, forgets its state in Opened and is stopped in Closing.
 */
#include "core/support/SupportDB.h"

#include "core/db/ADORecordset.h"
#include "core/files/FileUtils.h"
#include "core/recipebox/BoxCheck.h"
#include "core/recipebox/RecipeDB.h"
#include "core/recipebox/TableDef.h"
#include "core/support/SupportSchema.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>

#include <utility>

using panlark::CDbName;
using panlark::CDbOrder;
using panlark::CFillRows;

CSupportDB::CSupportDB() : m_check(std::make_unique<panlark::CBoxCheck>())
{
}

// Once the base destructor runs, m_check is already destroyed and a virtual Closing call no longer
// reaches this class.
CSupportDB::~CSupportDB()
{
    // Here, while the check is still this class's to stop.
    Close();
}

void CSupportDB::Opened()
{
    m_check->Forget();
    // The test is for equality, so a file of any other generation is passed over here;
    // OpenSupportDatabase has its own upgrade step.
    if (panlark::SchemaGeneration(*this) == panlark::kSupportSchemaGeneration)
        panlark::KeepKeysFolded(*this, panlark::kSupportTables);
}

void CSupportDB::Closing()
{
    m_check->Stop();
}

void CSupportDB::CheckWholeInBackground()
{
    if (IsOpen())
        m_check->Start(GetDataSource(), DamageNotice());
}

bool CSupportDB::OpenSupportDatabase(const wxString& path)
{
    SetDataSource(path);
    if (!Open())
        return false;
    // Reset only after a successful open, so that each newly opened file gets its own attempt at
    // the sugar update.
    m_sugarChangesTried = false;
    // Any other SQLite file would otherwise be given the support tables one by one. The probe
    // leaves its error text in this object.
    if (Execute("SELECT NutrientID FROM Nutrients LIMIT 0") != 1)
    {
        // LIMIT 0 reads no row, so an empty Nutrients table passes the probe; a file without the
        // table or the column ends here.
        Close();
        return false;
    }
    EnsureIngredientEquivalentsTable();
    // The program's look-ups need the folded keys.
    if (!panlark::UpgradeSupportDatabase(*this))
    {
        Close();
        return false;
    }
    panlark::EnsureIndexes(*this, panlark::kSupportTables);
    panlark::RefoldKeys(*this, panlark::kSupportTables);
    return true;
}

int CSupportDB::EnsureIngredientEquivalentsTable()
{
    if (panlark::TableExists(*this, "IngredientEquivalents") == 0)
        panlark::CreateTable(*this, panlark::kSupportTables, "IngredientEquivalents");
    return 0;
}

// A negative maxLength means no limit. "brown sugar" with 5 gives "brown", with 0 an empty text,
// with -1 the whole text.
wxString CSupportDB::TruncateString(const wxString& text, int maxLength)
{
    if (maxLength < 0 || text.length() <= static_cast<size_t>(maxLength))
        return text;
    return text.Left(static_cast<size_t>(maxLength));
}

// On an empty table max() still gives one row, holding null, so value stays 0 and the first new id
// is 1. Test for -1 before adding one, or a failed query yields id 0.
long CSupportDB::GetMaxId(CADODatabase& db, CDbName table, CDbName column)
{
    if (!db.IsOpen())
        return 0;
    // SQL parameters can stand for values but not for table or column names, hence the joined
    // text.
    const wxString sql = "SELECT max(" + column.Text() + ") FROM " + table.Text();
    CADORecordset rs(&db);
    if (!rs.Open(sql))
        return -1;
    long value = 0;
    if (!rs.IsEof() && !rs.IsFieldEmpty(0))
        rs.GetFieldValue(0, value);
    return value;
}

// Counts the rows of the result, so a "SELECT count(*)" query gives 1 here, not the number it
// selects.
int CSupportDB::GetRecordCount(CADODatabase& db, const wxString& sql, const CDbParams& params)
{
    if (!db.IsOpen())
        return 0;
    CADORecordset rs(&db);
    if (!rs.Open(sql, params))
        return -1;
    return static_cast<int>(rs.GetRecordCount());
}

wxString CSupportDB::GetStringValue(CADODatabase& db, const wxString& sql, const CDbParams& params)
{
    return panlark::FirstValue(db, sql, params, wxString());
}

// A stored -1 cannot be told from the fallback.
int CSupportDB::GetIntValue(CADODatabase& db, const wxString& sql, const CDbParams& params)
{
    return panlark::FirstValue(db, sql, params, -1);
}

long CSupportDB::GetLongValue(CADODatabase& db, const wxString& sql, const CDbParams& params)
{
    return panlark::FirstValue(db, sql, params, -1L);
}

// Rows already present are kept, and the result counts only this query's records.
int CSupportDB::FillComboWithIds(CADODatabase& db, CDbName table, CDbName textColumn, CDbName idColumn,
                                 CDbOrder order, CFillRows& rows)
{
    CADORecordset rs(&db);
    if (!rs.Open("SELECT " + textColumn.Text() + ", " + idColumn.Text() + " FROM " + table.Text() +
                 " ORDER BY " + order.Text()))
        return -1;
    for (rs.MoveFirst(); !rs.IsEof(); rs.MoveNext())
    {
        panlark::CFillRow& row = rows.emplace_back();
        rs.GetFieldValue(0, row.text);
        int id = 0;
        rs.GetFieldValue(1, id);
        row.id = id;
    }
    return static_cast<int>(rs.GetRecordCount());
}

// Both positions count from 0 and are plain ints, so swapping them still compiles: for "SELECT ID,
// Keyword" pass idColumn 0, then textColumn 1.
int CSupportDB::FillListCtrl(CADODatabase& db, const wxString& sql, const CDbParams& params, int idColumn,
                             int textColumn, CFillRows& rows)
{
    CADORecordset rs(&db);
    if (!rs.Open(sql, params))
        return -1;
    for (rs.MoveFirst(); !rs.IsEof(); rs.MoveNext())
    {
        panlark::CFillRow& row = rows.emplace_back();
        rs.GetFieldValue(textColumn, row.text);
        rs.GetFieldValue(idColumn, row.id);
    }
    return static_cast<int>(rs.GetRecordCount());
}

int CSupportDB::LoadColumnValues(CADODatabase& db, CDbName table, CDbName column,
                                 std::vector<wxString>& values)
{
    CADORecordset rs(&db);
    if (!rs.Open("SELECT " + column.Text() + " FROM " + table.Text()))
        return -1;
    // The element is added before the field is read, so every record takes a place in the list.
    for (rs.MoveFirst(); !rs.IsEof(); rs.MoveNext())
        rs.GetFieldValue(0, values.emplace_back());
    return 0;
}

wxString GetSupportDatabasePath(const wxString& dataFolder)
{
    return wxFileName(dataFolder, "support.csy").GetFullPath();
}

// Takes the parent of the Data folder, while GetSupportDatabasePath takes the Data folder itself.
// An empty folder is answered before any path is built.
bool HoldsSupportDatabase(const wxString& myRecipesFolder)
{
    return !myRecipesFolder.empty() &&
           FileExists(GetSupportDatabasePath(panlark::JoinPath(myRecipesFolder, "Data")));
}

wxString GetProgramFilePath()
{
    return wxStandardPaths::Get().GetExecutablePath();
}
