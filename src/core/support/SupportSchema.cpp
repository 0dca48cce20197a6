/*
 * Builds the support database's layout from kSupportTables or upgrades an older one, readying the
 * connection's folded keys last in both cases.
 */
#include "core/support/SupportSchema.h"

#include "core/db/ADODatabase.h"
#include "core/db/DbTransaction.h"

namespace panlark
{

bool CreateSupportSchema(CADODatabase& db)
{
    CDbTransaction transaction(db);
    // The generation is set before the commit, so it lands together with the tables;
    // KeepKeysFolded follows the commit, so false can also mean a layout already committed.
    return transaction.IsActive() && CreateTables(db, kSupportTables) &&
           db.Execute(wxString::Format("PRAGMA user_version = %d", kSupportSchemaGeneration)) == 1 &&
           transaction.Commit() && KeepKeysFolded(db, kSupportTables);
}

bool UpgradeSupportDatabase(CADODatabase& db)
{
    return UpgradeSchema(db, kSupportSchemaGeneration,
                         [](CADODatabase& support) { return AddFoldedKeys(support, kSupportTables); }) &&
           KeepKeysFolded(db, kSupportTables);
}

bool CreateSupportDatabaseFile(const wxString& path, wxString* errorText)
{
    return CreateDatabaseFile(path, CreateSupportSchema, errorText);
}

} // namespace panlark
