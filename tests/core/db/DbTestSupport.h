#pragma once

#include "core/db/ADODatabase.h"
#include "support/TempDir.h"

namespace panlark::test
{

// A new, empty SQLite file in a temporary folder, open on `db`.
struct CScratchDatabase
{
    CTempDir dir;
    CADODatabase db;
    wxString path = dir.File("scratch.db");

    CScratchDatabase() { db.Create(path); }
};

} // namespace panlark::test
