#pragma once

#include "core/db/DbValue.h"
#include "core/db/ResultStore.h"

#include <wx/datetime.h>
#include <wx/string.h>

#include <map>
#include <string>
#include <vector>

class CADODatabase;

// One query result on a database. Open reads every row at once, so the count is known, stepping
// cannot fail, and no read cursor stays open while writes run. A statement that gives no rows runs
// and leaves the recordset closed (Open true, IsOpen false).
class CADORecordset
{
public:
    // How a column was declared, which decides how its values read.
    enum class ColumnType
    {
        Other,
        Integer,
        Real,
        Text,
        Boolean,
        DateTime,
    };

    CADORecordset();
    explicit CADORecordset(CADODatabase* database);
    virtual ~CADORecordset();
    CADORecordset(const CADORecordset&) = delete;
    CADORecordset& operator=(const CADORecordset&) = delete;

    // Runs one statement; an empty text runs the stored one again. Leading white space is dropped.
    bool Open(const wxString& sql = wxString());
    bool Open(const wxString& sql, const CDbParams& params);
    bool IsOpen() const { return m_open; }
    void Close();

    long GetRecordCount() const { return m_open ? static_cast<long>(m_rowCount) : 0; }
    bool IsEof() const { return !m_open || m_current >= m_rowCount; }
    bool IsBof() const { return !m_open || m_rowCount == 0; }
    void MoveFirst() { m_current = 0; }
    void MoveNext()
    {
        if (m_current < m_rowCount)
            ++m_current;
    }

    int GetFieldCount() const { return static_cast<int>(m_columns.size()); }
    wxString GetFieldName(int index) const;
    // The position of a column by its name (letter case ignored); -1 when the result has none.
    int GetFieldIndex(const wxString& name) const;
    ColumnType GetFieldType(int index) const;

    // Typed reads of the current row. Each writes its output only when it gives true.
    bool GetFieldValue(const wxString& name, double& value);
    bool GetFieldValue(int index, double& value);
    bool GetFieldValue(const wxString& name, long& value);
    bool GetFieldValue(int index, long& value);
    bool GetFieldValue(const wxString& name, int& value);
    bool GetFieldValue(int index, int& value);
    // Text of any value; dates with the strftime-style pattern ("%Y-%m-%d %H:%M:%S" when empty).
    bool GetFieldValue(const wxString& name, wxString& value, const wxString& datePattern = wxString());
    bool GetFieldValue(int index, wxString& value, const wxString& datePattern = wxString());
    // Dates; a null field gives an invalid date.
    bool GetFieldValue(const wxString& name, wxDateTime& value);
    bool GetFieldValue(int index, wxDateTime& value);
    // The value exactly as the database keeps it (CDbValue::StoredText, StoredBlob), to be written
    // again unchanged.
    bool GetFieldValue(int index, CDbValue& value);
    bool IsFieldEmpty(int index);
    bool IsFieldEmpty(const wxString& name);

    // Changing the current row: Edit, SetFieldValue for each column, Update. An empty text is
    // stored as null. The row is found again by its table's primary key, which the query must
    // return.
    void Edit() { m_editStatus = 2; }
    bool SetFieldValue(const wxString& name, const wxString& value);
    bool SetFieldValue(const wxString& name, double value);
    bool Update();
    void CancelUpdate();
    int GetEditStatus() const { return m_editStatus; }

    const wxString& GetQuery() const { return m_query; }
    const wxString& GetLastErrorText() const { return m_lastErrorText; }
    unsigned long GetLastError() const { return m_lastErrorCode; }

private:
    using Cell = panlark::CResultCell;
    using CellKind = panlark::CellKind;
    struct Column
    {
        std::string name;
        ColumnType type = ColumnType::Other;
        std::string table;  // the table the column comes from, when it is a plain column
        std::string origin; // its name in that table
    };

    const Cell* CurrentCell(int index, const char* what);
    int FieldIndexOrError(const wxString& name);
    void RecordError(unsigned long code, const wxString& description);
    bool SetPending(const wxString& name, CDbValue value);

    CADODatabase* m_database = nullptr;
    bool m_open = false;
    std::vector<Column> m_columns;
    panlark::CResultStore m_cells; // row after row
    size_t m_rowCount = 0;
    size_t m_current = 0;
    int m_editStatus = 0;
    std::map<int, CDbValue> m_pending; // column position -> new value
    wxString m_query;
    CDbParams m_params;
    wxString m_lastErrorText;
    unsigned long m_lastErrorCode = 0;
};
