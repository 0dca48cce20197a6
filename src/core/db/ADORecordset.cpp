/*
 * Runs a query through a CADODatabase connection, copies its whole result into memory and hands
 * out fields converted to the type the caller asks for. Open steps the statement to its end and
 * releases it, so later reads work on the stored cells and hold no statement. Reads by name turn
 * the name into a column index first, then fetch the cell of the current row through one checked
 * look-up. Changes gather in a pending set while an edit is under way; Update sends them as a
 * single UPDATE that finds the row by its table's primary key, then patches the stored cells.
 */
#include "core/db/ADORecordset.h"

#include "core/db/ADODatabase.h"
#include "core/db/NumberText.h"
#include "core/db/SqliteSupport.h"

#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <strings.h>

namespace
{

// Whether the declared type holds the word, letter case aside (the word in capitals; ASCII only,
// whatever the user's locale).
bool DeclarationHas(std::string_view declared, std::string_view word)
{
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    // The bound is written as a sum because the sizes are unsigned: declared.size() - word.size()
    // would wrap for a word longer than the declaration. "INT" in "bigint" is found at 3, the last
    // position allowed (3 + 3 <= 6).
    for (size_t at = 0; at + word.size() <= declared.size(); ++at)
    {
        size_t i = 0;
        while (i < word.size() && upper(declared[at + i]) == word[i])
            ++i;
        if (i == word.size())
            return true;
    }
    return false;
}

// Sorts a declared column type by the words it contains; the first match wins, so the order of the
// tests is part of the result. "VARCHAR(20)" passes the first three tests and becomes Text, while
// a declaration holding both "TIME" and "INT" becomes DateTime.
CADORecordset::ColumnType TypeOfDeclaration(const char* declared)
{
    using ColumnType = CADORecordset::ColumnType;
    // SQLite gives no declaration for a result column that is an expression, such as count(*).
    if (!declared)
        return ColumnType::Other;
    const std::string_view type(declared);
    const auto has = [type](std::string_view word) { return DeclarationHas(type, word); };
    if (has("BOOL") || has("YESNO"))
        return ColumnType::Boolean;
    if (has("DATE") || has("TIME"))
        return ColumnType::DateTime;
    if (has("INT"))
        return ColumnType::Integer;
    if (has("CHAR") || has("TEXT") || has("CLOB") || has("MEMO"))
        return ColumnType::Text;
    if (has("REAL") || has("FLOA") || has("DOUB") || has("NUM") || has("DEC"))
        return ColumnType::Real;
    return ColumnType::Other;
}

// A number at the start of a text, in the "C" locale; 0 when there is none.
double LeadingNumber(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return 0.0;
    // std::from_chars accepts neither leading white space nor a plus sign, so both are skipped by
    // hand.
    const char* begin = text.data() + first;
    if (*begin == '+')
        ++begin;
    // When nothing can be parsed, or the number is out of range, from_chars leaves value alone and
    // the 0.0 stands. Text after the number is ignored: " +12.5 g" gives 12.5.
    double value = 0.0;
    std::from_chars(begin, text.data() + text.size(), value);
    return value;
}

// A box edited by another program may hold any number where a whole one is read: it is held to
// what the type can hold, where a cast out of range would be undefined or wrap.
template <typename Whole, typename Number>
Whole HeldToRange(Number value)
{
    using Limits = std::numeric_limits<Whole>;
    // The limits are compared in the type of the value, and equality counts as out of range. This
    // matters for a 64-bit long read from a double: its maximum, 2^63 - 1, rounds up to 2^63
    // there, and a value of exactly 2^63 must not reach the cast.
    if (value <= static_cast<Number>(Limits::min()))
        return Limits::min();
    if (value >= static_cast<Number>(Limits::max()))
        return Limits::max();
    return static_cast<Whole>(value);
}

long TruncateToInteger(double value)
{
    // NaN fails both comparisons in HeldToRange and would reach the cast, so it is caught here.
    // Infinities give 0 too, not the nearest limit. Finite values lose their fraction towards
    // zero: -2.7 gives -2.
    if (!std::isfinite(value))
        return 0;
    return HeldToRange<long>(std::trunc(value));
}

// Puts a table or column name in double quotes for use in SQL, doubling the quotes inside it, so
// that a name with spaces, keywords or quotes stays one identifier: a"b becomes "a""b".
wxString QuoteIdentifier(const std::string& name)
{
    std::string quoted = "\"";
    for (char c : name)
    {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    return wxString::FromUTF8(quoted + "\"");
}

} // namespace

CADORecordset::CADORecordset() = default;

// The recordset keeps the pointer and does not delete the connection, which must stay valid for as
// long as Open, Update or the recording of an error may use it.
CADORecordset::CADORecordset(CADODatabase* database) : m_database(database)
{
}

CADORecordset::~CADORecordset()
{
    // Changes still pending are dropped here, not written: only Update writes them.
    Close();
}

// Drops the result and any edit under way, but keeps m_query and m_params, which lets Open run the
// same query again when it is given an empty text.
void CADORecordset::Close()
{
    if (m_editStatus != 0)
        CancelUpdate();
    m_open = false;
    m_columns.clear();
    m_cells.Clear();
    m_rowCount = 0;
    m_current = 0;
}

bool CADORecordset::Open(const wxString& sql)
{
    // An empty text repeats the last query with its last values; a new text given without values
    // runs with none, so that values of an earlier query are not bound to it.
    return Open(sql, sql.empty() ? m_params : CDbParams());
}

bool CADORecordset::Open(const wxString& sql, const CDbParams& params)
{
    // The old result goes before anything can fail, so after a failed Open the recordset is closed
    // and does not still show the previous rows.
    Close();
    if (!sql.empty())
    {
        // Leading white space is cut off; a text of nothing but white space becomes an empty
        // query.
        const size_t first = sql.find_first_not_of(wxS(" \t\r\n\v\f"));
        m_query = first == 0 ? sql : sql.Mid(first == wxString::npos ? sql.length() : first);
        m_params = params;
    }
    if (!m_database || !m_database->IsOpen())
    {
        RecordError(SQLITE_MISUSE, "The recordset has no open connection.");
        return false;
    }

    int errorCode = 0;
    std::string errorMessage;
    sqlite3_stmt* statement = m_database->PrepareCached(m_query, errorCode, errorMessage);
    // A statement that would write to a file found damaged is not run.
    if (!statement || m_database->RefusesToWrite(statement, errorCode, errorMessage) ||
        !panlark::BindParams(statement, m_params, errorCode, errorMessage))
    {
        // The statement belongs to the connection's cache and will be handed out again, so it is
        // released on failure too, even when only some of its values were bound.
        if (statement)
            panlark::ReleaseStatement(statement);
        RecordError(static_cast<unsigned long>(errorCode), wxString::FromUTF8(errorMessage));
        return false;
    }

    // The columns are read once the statement has stepped: a cached statement whose tables changed
    // since it was prepared is prepared again by its first step, and only then shows its new columns.
    int columnCount = 0;
    bool haveColumns = false;
    const auto readColumns = [&](sqlite3_stmt* prepared)
    {
        columnCount = sqlite3_column_count(prepared);
        std::vector<Column> columns(static_cast<size_t>(columnCount));
        for (int i = 0; i < columnCount; ++i)
        {
            Column& column = columns[static_cast<size_t>(i)];
            column.name = sqlite3_column_name(prepared, i);
            column.type = TypeOfDeclaration(sqlite3_column_decltype(prepared, i));
            // Table and origin are the real names behind a result column, while name may be an
            // alias: for "SELECT title AS t FROM recipes" they are "recipes", "title" and "t".
            // Reads go by name, Update builds its SQL from the other two. For an expression SQLite
            // gives null and both stay empty, which marks the column as not changeable.
            if (const char* table = sqlite3_column_table_name(prepared, i))
                column.table = table;
            if (const char* origin = sqlite3_column_origin_name(prepared, i))
                column.origin = origin;
        }
        m_columns = std::move(columns);
        haveColumns = true;
    };

    panlark::CResultStore& cells = m_cells;
    size_t rows = 0;
    const bool ran = panlark::StepToEnd(
        m_database->Handle(), statement,
        [&](sqlite3_stmt* row)
        {
            if (!haveColumns)
                readColumns(row);
            ++rows;
            for (int i = 0; i < columnCount; ++i)
            {
                // Cells are stored row after row without gaps, so every column must append exactly
                // one cell, nulls included. With 3 columns, column 1 of row 2 is cell 2 * 3 + 1 =
                // 7, which is how CurrentCell and Update find it.
                Cell& cell = cells.Append();
                const int type = sqlite3_column_type(row, i);
                switch (type)
                {
                case SQLITE_INTEGER:
                    cell.kind = CellKind::Integer;
                    cell.integer = sqlite3_column_int64(row, i);
                    break;
                case SQLITE_FLOAT:
                    cell.kind = CellKind::Real;
                    cell.real = sqlite3_column_double(row, i);
                    break;
                case SQLITE_TEXT:
                case SQLITE_BLOB:
                {
                    const bool isText = type == SQLITE_TEXT;
                    const void* bytes = isText ? static_cast<const void*>(sqlite3_column_text(row, i))
                                               : sqlite3_column_blob(row, i);
                    cell.kind = isText ? CellKind::Text : CellKind::Blob;
                    // The length is asked for after the text or blob pointer, as SQLite advises,
                    // because fetching the text may convert the value and change its byte count.
                    // SQLite gives a null pointer for an empty blob, which is stored with length
                    // 0.
                    cell.length = bytes ? static_cast<std::uint32_t>(sqlite3_column_bytes(row, i)) : 0;
                    cell.bytes = cells.AddBytes(static_cast<const char*>(bytes), cell.length);
                    break;
                }
                // An SQL NULL leaves the cell as Append made it.
                default:
                    break;
                }
            }
        },
        errorCode, errorMessage);
    // Without rows the callback did not run, so the columns are read here. An empty result still
    // has its names and types.
    if (ran && !haveColumns)
        readColumns(statement);
    panlark::ReleaseStatement(statement);
    if (!ran)
    {
        // Rows stored before the failure are thrown away, so a partial result is not taken for a
        // whole one. Close leaves the error texts alone.
        Close();
        RecordError(static_cast<unsigned long>(errorCode), wxString::FromUTF8(errorMessage));
        return false;
    }

    // A statement without result columns, such as an INSERT, succeeds but leaves the recordset
    // closed: Open gives true, and a read afterwards fails as not open.
    if (columnCount > 0)
    {
        m_rowCount = rows;
        m_current = 0;
        m_open = true;
    }
    return true;
}

wxString CADORecordset::GetFieldName(int index) const
{
    if (index < 0 || index >= GetFieldCount())
        return wxString();
    return wxString::FromUTF8(m_columns[static_cast<size_t>(index)].name);
}

// Compares names without regard to ASCII letter case. When two columns share a name, as in a join,
// the first one is found and the other can be reached only by its index.
int CADORecordset::GetFieldIndex(const wxString& name) const
{
    const std::string key = name.utf8_string();
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (strcasecmp(m_columns[i].name.c_str(), key.c_str()) == 0)
            return static_cast<int>(i);
    return -1;
}

CADORecordset::ColumnType CADORecordset::GetFieldType(int index) const
{
    if (index < 0 || index >= GetFieldCount())
        return ColumnType::Other;
    return m_columns[static_cast<size_t>(index)].type;
}

// The code is passed to the connection as well, so that its GetLastFailureCause can speak for
// failures met here. The text begins with the query as it was stored by Open.
void CADORecordset::RecordError(unsigned long code, const wxString& description)
{
    if (m_database)
        m_database->NoteFailure(code);
    m_lastErrorCode = code;
    m_lastErrorText =
        "Query = " + m_query + "\n" + panlark::FormatDbError("CADORecordset Error", code, description);
}

// The gate for the field readers: it gives the cell of the current row, or null with the error
// recorded. The pointer leads into m_cells, so it must not be kept beyond a Close or Open. The
// word passed as what only serves the message.
const CADORecordset::Cell* CADORecordset::CurrentCell(int index, const char* what)
{
    if (!m_open)
    {
        RecordError(SQLITE_MISUSE, wxString::Format("Cannot read %s: the recordset is not open.", what));
        return nullptr;
    }
    if (index < 0 || index >= GetFieldCount())
    {
        RecordError(SQLITE_RANGE,
                    wxString::Format("Cannot read %s: the result has no column %d.", what, index));
        return nullptr;
    }
    if (m_current >= m_rowCount)
    {
        RecordError(SQLITE_RANGE, wxString::Format("Cannot read %s: there is no current row.", what));
        return nullptr;
    }
    return &m_cells[m_current * m_columns.size() + static_cast<size_t>(index)];
}

// Records the error itself, so callers just stop at -1; passing it on to CurrentCell would replace
// the message with one that lacks the name. On a closed recordset the column list is empty, so a
// look-up by name reports a missing column and not a closed recordset.
int CADORecordset::FieldIndexOrError(const wxString& name)
{
    const int index = GetFieldIndex(name);
    if (index < 0)
        RecordError(SQLITE_RANGE, "The result has no column named " + name + ".");
    return index;
}

bool CADORecordset::GetFieldValue(const wxString& name, double& value)
{
    const int index = FieldIndexOrError(name);
    return index >= 0 && GetFieldValue(index, value);
}

// Null reads as 0.0 and succeeds; IsFieldEmpty tells it from a stored zero. A blob gives false
// without recording an error and leaves value untouched.
bool CADORecordset::GetFieldValue(int index, double& value)
{
    const Cell* cell = CurrentCell(index, "a number");
    if (!cell)
        return false;
    const bool yesNo = m_columns[static_cast<size_t>(index)].type == ColumnType::Boolean;
    switch (cell->kind)
    {
    case CellKind::Null:
        value = 0.0;
        return true;
    case CellKind::Integer:
        // An integer in a yes/no column reads as -1 for true, whatever nonzero number is stored,
        // so callers should test for nonzero and not for 1.
        value = yesNo ? (cell->integer != 0 ? -1.0 : 0.0) : static_cast<double>(cell->integer);
        return true;
    case CellKind::Real:
        value = cell->real;
        return true;
    case CellKind::Text:
        value = LeadingNumber(cell->Bytes());
        return true;
    case CellKind::Blob:
        break;
    }
    return false;
}

bool CADORecordset::GetFieldValue(const wxString& name, long& value)
{
    const int index = FieldIndexOrError(name);
    return index >= 0 && GetFieldValue(index, value);
}

// Follows the rules of the double overload, then cuts to a whole number: the text "3.9 cups" gives
// 3, and text without a number gives 0.
bool CADORecordset::GetFieldValue(int index, long& value)
{
    const Cell* cell = CurrentCell(index, "a whole number");
    if (!cell)
        return false;
    const bool yesNo = m_columns[static_cast<size_t>(index)].type == ColumnType::Boolean;
    switch (cell->kind)
    {
    case CellKind::Null:
        value = 0;
        return true;
    case CellKind::Integer:
        value = yesNo ? (cell->integer != 0 ? -1 : 0) : HeldToRange<long>(cell->integer);
        return true;
    case CellKind::Real:
        value = TruncateToInteger(cell->real);
        return true;
    case CellKind::Text:
        value = TruncateToInteger(LeadingNumber(cell->Bytes()));
        return true;
    case CellKind::Blob:
        break;
    }
    return false;
}

bool CADORecordset::GetFieldValue(const wxString& name, int& value)
{
    const int index = FieldIndexOrError(name);
    return index >= 0 && GetFieldValue(index, value);
}

bool CADORecordset::GetFieldValue(int index, int& value)
{
    long wide = 0;
    if (!GetFieldValue(index, wide))
        return false;
    // Where long is wider than int, a stored 3000000000 is held to 2147483647 and still counts as
    // success.
    value = HeldToRange<int>(wide);
    return true;
}

bool CADORecordset::GetFieldValue(const wxString& name, wxString& value, const wxString& datePattern)
{
    const int index = FieldIndexOrError(name);
    return index >= 0 && GetFieldValue(index, value, datePattern);
}

// Gives the field as text for its declared type: yes/no columns as "T" or "F", and null as an
// empty text. datePattern matters only for text stored in a date column.
bool CADORecordset::GetFieldValue(int index, wxString& value, const wxString& datePattern)
{
    const Cell* cell = CurrentCell(index, "a text");
    if (!cell)
        return false;
    const ColumnType type = m_columns[static_cast<size_t>(index)].type;
    switch (cell->kind)
    {
    case CellKind::Null:
        value.clear();
        return true;
    case CellKind::Integer:
        if (type == ColumnType::Boolean)
            value = cell->integer != 0 ? "T" : "F";
        else
            value = wxString::FromAscii(std::to_string(cell->integer).c_str());
        return true;
    case CellKind::Real:
        if (type == ColumnType::Boolean)
            value = cell->real != 0.0 ? "T" : "F";
        else
            value = DoubleToText(cell->real, 20);
        return true;
    case CellKind::Text:
    {
        const std::string_view text = cell->Bytes();
        if (type == ColumnType::DateTime)
        {
            const wxDateTime date =
                panlark::ParseIsoDateTime(panlark::TextFromUtf8(text.data(), text.size()));
            // Text in a date column that does not parse as a date falls through and is given as it
            // is stored, so nothing is hidden from the caller.
            if (date.IsValid())
            {
                value = date.Format(datePattern.empty() ? wxString("%Y-%m-%d %H:%M:%S") : datePattern);
                return true;
            }
        }
        panlark::AssignUtf8(value, text.data(), text.size());
        return true;
    }
    case CellKind::Blob:
        break;
    }
    return false;
}

bool CADORecordset::GetFieldValue(const wxString& name, wxDateTime& value)
{
    const int index = FieldIndexOrError(name);
    return index >= 0 && GetFieldValue(index, value);
}

bool CADORecordset::GetFieldValue(int index, wxDateTime& value)
{
    const Cell* cell = CurrentCell(index, "a date");
    if (!cell)
        return false;
    if (cell->kind == CellKind::Null)
    {
        // A null succeeds with an invalid wxDateTime, so callers must check IsValid before using
        // the date. Text that does not parse gives false and leaves value as it was.
        value = wxDateTime();
        return true;
    }
    if (cell->kind != CellKind::Text)
        return false;
    const std::string_view text = cell->Bytes();
    const wxDateTime date = panlark::ParseIsoDateTime(panlark::TextFromUtf8(text.data(), text.size()));
    if (!date.IsValid())
        return false;
    value = date;
    return true;
}

// Gives the cell by its storage kind and ignores the declared type: a 1 in a yes/no column stays 1
// here, where the number overloads give -1.
bool CADORecordset::GetFieldValue(int index, CDbValue& value)
{
    const Cell* cell = CurrentCell(index, "a value");
    if (!cell)
        return false;
    switch (cell->kind)
    {
    case CellKind::Null:
        value = CDbValue();
        break;
    case CellKind::Integer:
        value = CDbValue(cell->integer);
        break;
    case CellKind::Real:
        value = CDbValue(cell->real);
        break;
    case CellKind::Text:
        value = CDbValue::StoredText(std::string(cell->Bytes()));
        break;
    case CellKind::Blob:
        value = CDbValue::StoredBlob(std::string(cell->Bytes()));
        break;
    }
    return true;
}

// True for SQL NULL only; an empty text that is stored as text is not empty in this sense. False
// also comes back when the field cannot be read, with the error recorded.
bool CADORecordset::IsFieldEmpty(int index)
{
    const Cell* cell = CurrentCell(index, "a value");
    return cell && cell->kind == CellKind::Null;
}

bool CADORecordset::IsFieldEmpty(const wxString& name)
{
    const int index = FieldIndexOrError(name);
    return index >= 0 && IsFieldEmpty(index);
}

// Notes a new value for a column of the current row; nothing reaches the database, and reads still
// give the old value, until Update. A second value for the same column replaces the first. Outside
// an edit it gives false and records no error.
bool CADORecordset::SetPending(const wxString& name, CDbValue value)
{
    if (m_editStatus == 0)
        return false;
    const int index = FieldIndexOrError(name);
    if (index < 0)
        return false;
    if (!CurrentCell(index, "the row to change"))
        return false;
    if (m_columns[static_cast<size_t>(index)].table.empty())
    {
        RecordError(SQLITE_MISUSE, "The column " + name + " is not a column of a table.");
        return false;
    }
    m_pending[index] = std::move(value);
    return true;
}

bool CADORecordset::SetFieldValue(const wxString& name, const wxString& value)
{
    // An empty text is written as NULL, so a field cleared this way counts as empty for
    // IsFieldEmpty once it is updated.
    return SetPending(name, value.empty() ? CDbValue() : CDbValue(value));
}

bool CADORecordset::SetFieldValue(const wxString& name, double value)
{
    return SetPending(name, CDbValue(value));
}

void CADORecordset::CancelUpdate()
{
    m_pending.clear();
    m_editStatus = 0;
}

// Writes the pending values to the current row. Each failure below ends the edit and drops those
// values, so a caller that wants to try again must begin the edit and set them anew.
bool CADORecordset::Update()
{
    if (m_editStatus == 0)
        return true;
    if (m_pending.empty())
    {
        m_editStatus = 0;
        return true;
    }

    // All changed columns must come from one table; the row is found by that table's key.
    const std::string& table = m_columns[static_cast<size_t>(m_pending.begin()->first)].table;
    bool oneTable = true;
    for (const auto& [index, value] : m_pending)
        oneTable = oneTable && m_columns[static_cast<size_t>(index)].table == table;

    std::vector<int> keyColumns;
    for (size_t i = 0; oneTable && i < m_columns.size(); ++i)
    {
        if (m_columns[i].table != table || m_columns[i].origin.empty())
            continue;
        int primaryKey = 0;
        // Asks SQLite whether the column belongs to the table's primary key. The real names are
        // needed here, as an alias from the query would not be found.
        if (sqlite3_table_column_metadata(m_database->Handle(), nullptr, table.c_str(),
                                          m_columns[i].origin.c_str(), nullptr, nullptr, nullptr, &primaryKey,
                                          nullptr) == SQLITE_OK &&
            primaryKey)
            keyColumns.push_back(static_cast<int>(i));
    }
    if (!oneTable || keyColumns.empty() || !m_open || m_current >= m_rowCount)
    {
        RecordError(SQLITE_MISUSE, "The row cannot be changed: the query does not return its table's key.");
        CancelUpdate();
        return false;
    }

    // Values are added in the order of their '?', the new ones first and the key after them. A
    // changed title in a row with key id gives UPDATE "recipes" SET "title" = ? WHERE "id" = ?.
    wxString sql = "UPDATE " + QuoteIdentifier(table) + " SET ";
    CDbParams params;
    bool first = true;
    for (const auto& [index, value] : m_pending)
    {
        sql += (first ? "" : ", ") + QuoteIdentifier(m_columns[static_cast<size_t>(index)].origin) + " = ?";
        params.push_back(value);
        first = false;
    }
    sql += " WHERE ";
    for (size_t k = 0; k < keyColumns.size(); ++k)
    {
        const size_t index = static_cast<size_t>(keyColumns[k]);
        sql += (k ? " AND " : "") + QuoteIdentifier(m_columns[index].origin) + " = ?";
        // The key is taken from the cell as it was read, not from the pending values, so a change
        // to the key column itself still finds the row under its old key.
        const Cell& key = m_cells[m_current * m_columns.size() + index];
        switch (key.kind)
        {
        case CellKind::Integer:
            params.emplace_back(key.integer);
            break;
        case CellKind::Real:
            params.emplace_back(key.real);
            break;
        case CellKind::Text:
        case CellKind::Blob:
        {
            const std::string_view text = key.Bytes();
            params.emplace_back(panlark::TextFromUtf8(text.data(), text.size()));
            break;
        }
        case CellKind::Null:
            params.emplace_back();
            break;
        }
    }

    if (m_database->Execute(sql, params) != 1)
    {
        RecordError(m_database->GetLastError(), m_database->GetLastErrorDescription());
        CancelUpdate();
        return false;
    }
    // An UPDATE that matches no row still runs without error, so the count shows whether the row
    // was there. It must be read before another statement changes rows on the connection.
    if (m_database->ChangedRows() != 1)
    {
        RecordError(SQLITE_NOTFOUND, "The row to change no longer exists.");
        CancelUpdate();
        return false;
    }

    // The recordset shows the row as it now stands.
    for (const auto& [index, value] : m_pending)
    {
        // The cell takes the value that was sent, without running the query again; the row keeps
        // its place even if it would no longer match the query or its sort order.
        Cell& cell = m_cells[m_current * m_columns.size() + static_cast<size_t>(index)];
        switch (value.GetKind())
        {
        case CDbValue::Kind::Null:
            cell.kind = CellKind::Null;
            break;
        case CDbValue::Kind::Integer:
            cell.kind = CellKind::Integer;
            cell.integer = value.GetInteger();
            break;
        case CDbValue::Kind::Real:
            cell.kind = CellKind::Real;
            cell.real = value.GetReal();
            break;
        case CDbValue::Kind::Text:
        case CDbValue::Kind::Blob:
            cell.kind = value.GetKind() == CDbValue::Kind::Text ? CellKind::Text : CellKind::Blob;
            cell.length = static_cast<std::uint32_t>(value.GetTextUtf8().size());
            // The bytes are handed to the store because the pending value that holds them is
            // destroyed by the clear below.
            cell.bytes = m_cells.AddBytes(value.GetTextUtf8().data(), cell.length);
            break;
        }
    }
    m_pending.clear();
    m_editStatus = 0;
    return true;
}
