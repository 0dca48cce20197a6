#include "data/recipebox/RecipeDB.h"

#include "data/db/ADORecordset.h"
#include "data/db/DbTransaction.h"
#include "data/recipebox/BoxSchema.h"

#include <wx/filename.h>

CRecipeDB::CRecipeDB() = default;

CRecipeDB::~CRecipeDB() = default;

int CRecipeDB::SetDatabasePath(const wxString& path)
{
    m_databasePath = path;
    return 0;
}

wxString CRecipeDB::GetConnectionString()
{
    SetConnectionString(ConnectionStringFor(m_databasePath));
    return CADODatabase::GetConnectionString();
}

wxString CRecipeDB::GetPicturesFolder() const
{
    // A bare file name has its box folder in the current folder: the result is then "Pictures".
    wxFileName folder(m_databasePath);
    folder.SetFullName(wxString());
    folder.AppendDir("Pictures");
    return folder.GetPath();
}

wxString CRecipeDB::GetScalarString(CADODatabase& db, const wxString& sql, const CDbParams& params)
{
    return panlark::FirstValue(db, sql, params, wxString());
}

double CRecipeDB::GetScalarDouble(CADODatabase& db, const wxString& sql, const CDbParams& params)
{
    return panlark::FirstValue(db, sql, params, -1.0);
}

int CRecipeDB::GetScalarInt(CADODatabase& db, const wxString& sql, const CDbParams& params)
{
    return panlark::FirstValue(db, sql, params, -1);
}

int CRecipeDB::CountRecipes()
{
    return GetScalarInt("SELECT count(RecipeID) FROM Recipes");
}

double CRecipeDB::GetDBVersion()
{
    if (panlark::TableExists(*this, "DBVersionInfo") == 0)
    {
        CDbTransaction transaction(*this);
        if (transaction.IsActive() &&
            panlark::CreateTable(*this, panlark::kRecipeBoxTables, "DBVersionInfo") &&
            Execute("INSERT INTO DBVersionInfo (DBVersion) VALUES (1)") == 1)
            transaction.Commit();
    }
    return GetScalarDouble("SELECT DBVersion FROM DBVersionInfo");
}

int CRecipeDB::SetDBVersion(double version)
{
    // Three decimals, as the version has always been written.
    double stored = version;
    wxString::FromCDouble(version, 3).ToCDouble(&stored);
    CDbTransaction transaction(*this);
    if (!transaction.IsActive() || Execute("UPDATE DBVersionInfo SET DBVersion = ?", {stored}) != 1)
        return -1;
    // A version table without its row would otherwise read -1.0 and be upgraded at every open.
    if (ChangedRows() == 0 && Execute("INSERT INTO DBVersionInfo (DBVersion) VALUES (?)", {stored}) != 1)
        return -1;
    return transaction.Commit() ? 1 : -1;
}

namespace panlark
{

template <typename T>
T FirstValue(CADODatabase& db, const wxString& sql, const CDbParams& params, T fallback)
{
    CADORecordset rs(&db);
    T value = fallback;
    if (rs.Open(sql, params) && !rs.IsEof() && !rs.IsFieldEmpty(0) && !rs.GetFieldValue(0, value))
        value = fallback;
    return value;
}

template wxString FirstValue(CADODatabase&, const wxString&, const CDbParams&, wxString);
template double FirstValue(CADODatabase&, const wxString&, const CDbParams&, double);
template int FirstValue(CADODatabase&, const wxString&, const CDbParams&, int);
template long FirstValue(CADODatabase&, const wxString&, const CDbParams&, long);

int UpgradeIngredientColumns(CRecipeDB& box)
{
    if (box.GetDBVersion() > 1.0)
        return 0;
    // Version 1.1 widened IngredientLines' Measure to 25, PrepNotes to 255 and Name to 100
    // characters. SQLite keeps texts of any length in any text column, so only the version moves.
    box.SetDBVersion(kCurrentBoxVersion);
    return 0;
}

} // namespace panlark
