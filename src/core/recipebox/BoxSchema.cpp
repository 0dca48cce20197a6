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
           db.Execute(wxString::Format("PRAGMA user_version = %d", kBoxSchemaGeneration)) == 1 &&
           transaction.Commit() && KeepBoxUpToDate(db);
}

bool UpgradeRecipeBox(CADODatabase& box)
{
    return UpgradeSchema(box, kBoxSchemaGeneration,
                         [](CADODatabase& db)
                         {
                             // The word index is made anew: its triggers called the program's functions.
                             const int indexed = HasSearchIndex(db);
                             return indexed >= 0 && AddFoldedKeys(db, kRecipeBoxTables) &&
                                    DropSearchIndex(db) && (indexed == 0 || CreateSearchIndex(db));
                         });
}

bool KeepBoxUpToDate(CADODatabase& box)
{
    return KeepKeysFolded(box, kRecipeBoxTables) && KeepSearchIndexed(box);
}

bool CreateRecipeBoxFile(const wxString& path, wxString* errorText)
{
    return CreateDatabaseFile(path, CreateRecipeBoxSchema, errorText);
}

} // namespace panlark
