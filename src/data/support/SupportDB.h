#pragma once

#include "data/db/ADODatabase.h"
#include "data/support/DbName.h"
#include "data/support/FillRow.h"

#include <wx/string.h>

#include <vector>

// The support database (support.csy): nutrients, the ingredient master, keywords and choice
// lists, the meal plan and the shopping list, shared by every recipe box.
//
// It also carries the program's generic queries. They need nothing but a connection, and the
// program runs them on the recipe box as often as on the support database, so each is a static
// function taking the database, with a member form for this one. Table and column names are
// CDbName/CDbOrder values, which only the schema's own names can make.
class CSupportDB : public CADODatabase
{
public:
    CSupportDB();
    ~CSupportDB() override;

    // Opens the support database at path (connection string "Data Source=" + path), refuses a
    // file that is not one, and makes sure IngredientEquivalents exists. False when it cannot be
    // opened; the error text is kept.
    bool OpenSupportDatabase(const wxString& path);

    // Creates IngredientEquivalents when the database lacks it. Returns 0.
    int EnsureIngredientEquivalentsTable();

    // The text, or its first maxLength characters when it is longer.
    static wxString TruncateString(const wxString& text, int maxLength);

    // The largest value of a column: 0 when the table is empty or the database is not open, -1
    // when the query fails. New ids are this plus one.
    static long GetMaxId(CADODatabase& db, panlark::CDbName table, panlark::CDbName column);
    // The number of rows a query gives; 0 when the database is not open, -1 when the query fails.
    static int GetRecordCount(CADODatabase& db, const wxString& sql, const CDbParams& params = {});
    // The first column of the first row; "" or -1 when the query fails, gives no row or a null.
    static wxString GetStringValue(CADODatabase& db, const wxString& sql, const CDbParams& params = {});
    static int GetIntValue(CADODatabase& db, const wxString& sql, const CDbParams& params = {});
    static long GetLongValue(CADODatabase& db, const wxString& sql, const CDbParams& params = {});

    // Appends one row per record of the table, in the order given: the text column as text, the
    // id column as id. The number of rows, -1 when the query fails.
    static int FillComboWithIds(CADODatabase& db, panlark::CDbName table, panlark::CDbName textColumn,
                                panlark::CDbName idColumn, panlark::CDbOrder order, panlark::CFillRows& rows);
    // Appends one row per record of the query: text and id from the columns at those positions,
    // image 0. The number of rows, -1 when the query fails.
    static int FillListCtrl(CADODatabase& db, const wxString& sql, const CDbParams& params, int idColumn,
                            int textColumn, panlark::CFillRows& rows);
    // Appends the column's values, in the table's own order. 0, or -1 when the query fails.
    static int LoadColumnValues(CADODatabase& db, panlark::CDbName table, panlark::CDbName column,
                                std::vector<wxString>& values);

    long GetMaxId(panlark::CDbName table, panlark::CDbName column) { return GetMaxId(*this, table, column); }
    int GetRecordCount(const wxString& sql, const CDbParams& params = {})
    {
        return GetRecordCount(*this, sql, params);
    }
    wxString GetStringValue(const wxString& sql, const CDbParams& params = {})
    {
        return GetStringValue(*this, sql, params);
    }
    int GetIntValue(const wxString& sql, const CDbParams& params = {})
    {
        return GetIntValue(*this, sql, params);
    }
    long GetLongValue(const wxString& sql, const CDbParams& params = {})
    {
        return GetLongValue(*this, sql, params);
    }
    int FillComboWithIds(panlark::CDbName table, panlark::CDbName textColumn, panlark::CDbName idColumn,
                         panlark::CDbOrder order, panlark::CFillRows& rows)
    {
        return FillComboWithIds(*this, table, textColumn, idColumn, order, rows);
    }
    int FillListCtrl(const wxString& sql, const CDbParams& params, int idColumn, int textColumn,
                     panlark::CFillRows& rows)
    {
        return FillListCtrl(*this, sql, params, idColumn, textColumn, rows);
    }
    int LoadColumnValues(panlark::CDbName table, panlark::CDbName column, std::vector<wxString>& values)
    {
        return LoadColumnValues(*this, table, column, values);
    }
};

// support.csy in the settings' Data folder (CApplicationSettings::GetDataFolder, which already
// ends in "Data"); whether the file exists is not checked.
wxString GetSupportDatabasePath(const wxString& dataFolder);

// The full path of the running program file.
wxString GetProgramFilePath();
