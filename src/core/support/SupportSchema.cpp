#include "core/support/SupportSchema.h"

namespace panlark
{

bool CreateSupportSchema(CADODatabase& db)
{
    return CreateTables(db, kSupportTables);
}

bool CreateSupportDatabaseFile(const wxString& path, wxString* errorText)
{
    return CreateDatabaseFile(path, CreateSupportSchema, errorText);
}

} // namespace panlark
