/*
 * Runs a query and turns its records into list rows; the longer Fill stores its arguments and the
 * shorter one runs what is stored, so a refill needs only the rows.
 */
#include "core/controls/DBListBoxModel.h"

#include "core/db/ADORecordset.h"

namespace panlark
{

int CDBListBoxModel::Fill(const wxString& query, const CDbParams& params, const wxString& dataField,
                          const wxString& textField, CFillRows& rows)
{
    m_query = query;
    m_params = params;
    m_dataField = dataField;
    m_textField = textField;
    return Fill(rows);
}

int CDBListBoxModel::Fill(CFillRows& rows)
{
    if (!m_database)
        return -1;
    CADORecordset rs(m_database);
    if (!rs.Open(m_query, m_params) || !rs.IsOpen())
        return -1;
    for (rs.MoveFirst(); !rs.IsEof(); rs.MoveNext())
    {
        CFillRow row;
        long id = 0;
        rs.GetFieldValue(m_textField, row.text);
        rs.GetFieldValue(m_dataField, id);
        row.id = id;
        rows.push_back(std::move(row));
    }
    // This is the recordset's count, not the size of rows, which may hold earlier entries.
    return static_cast<int>(rs.GetRecordCount());
}

} // namespace panlark
