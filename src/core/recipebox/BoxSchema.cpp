#include "core/recipebox/BoxSchema.h"

#include "core/db/ADODatabase.h"
#include "core/db/DbTransaction.h"
#include "core/recipebox/SearchIndex.h"

namespace panlark
{

bool CreateRecipeBoxSchema(CADODatabase& db)
{
    CDbTransaction transaction(db);
    return transaction.IsActive() && CreateTables(db, kRecipeBoxTables) && CreateSearchIndex(db) &&
           db.Execute("INSERT INTO DBVersionInfo (DBVersion) VALUES (?)", {kCurrentBoxVersion}) == 1 &&
           transaction.Commit();
}

bool CreateRecipeBoxFile(const wxString& path, wxString* errorText)
{
    return CreateDatabaseFile(path, CreateRecipeBoxSchema, errorText);
}

} // namespace panlark
