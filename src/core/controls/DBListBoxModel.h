#pragma once

#include "core/db/DbValue.h"
#include "core/support/FillRow.h"

#include <wx/string.h>

class CADODatabase;

namespace panlark
{

// The rows of a list box filled from a query: the text field of each record as the item's text,
// its data field as the item's id. The query's outside values are bound parameters.
class CDBListBoxModel
{
public:
    explicit CDBListBoxModel(CADODatabase* database) : m_database(database) {}

    // Remembers the query and the two field names, and appends the query's rows to rows (which
    // is not emptied first). The query's row count; -1 when it cannot be run.
    int Fill(const wxString& query, const CDbParams& params, const wxString& dataField,
             const wxString& textField, CFillRows& rows);
    // The same with the remembered query and fields.
    int Fill(CFillRows& rows);

private:
    CADODatabase* m_database;
    wxString m_query;
    CDbParams m_params;
    wxString m_dataField;
    wxString m_textField;
};

} // namespace panlark
