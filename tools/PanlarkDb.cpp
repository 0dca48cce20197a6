// panlark-db: makes and inspects the program's databases from the command line.
//   panlark-db create-box FILE       a new, empty recipe box
//   panlark-db create-support FILE   a new support database with empty tables
//   panlark-db tables FILE           the tables of a box or support database with their row counts
#include "core/db/ADODatabase.h"
#include "core/db/ADORecordset.h"
#include "core/recipebox/BoxSchema.h"
#include "core/recipebox/RecipeDB.h"
#include "core/support/SupportSchema.h"

#include <wx/init.h>

#include <cstdio>
#include <string_view>

namespace
{

int Usage()
{
    std::fputs("usage: panlark-db create-box FILE | create-support FILE | tables FILE\n", stderr);
    return 2;
}

int Create(bool (*create)(const wxString&, wxString*), const wxString& path)
{
    wxString error;
    if (create(path, &error))
        return 0;
    std::fprintf(stderr, "%s\n", error.utf8_str().data());
    return 1;
}

// The schema's own definition of a table, so that only its name goes into the count query.
const panlark::CTableDef* KnownTable(const wxString& name)
{
    const std::string text = name.utf8_string();
    if (const auto* table = panlark::FindTable(panlark::kRecipeBoxTables, text))
        return table;
    return panlark::FindTable(panlark::kSupportTables, text);
}

int Tables(const wxString& path)
{
    CRecipeDB db;
    if (!db.Open(CADODatabase::ConnectionStringFor(path)))
    {
        std::fprintf(stderr, "%s\n", db.GetLastErrorText().utf8_str().data());
        return 1;
    }
    CADORecordset rs(&db);
    if (!rs.Open(
            "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY name"))
    {
        std::fprintf(stderr, "%s\n", rs.GetLastErrorText().utf8_str().data());
        return 1;
    }
    bool isBox = false;
    for (rs.MoveFirst(); !rs.IsEof(); rs.MoveNext())
    {
        wxString name;
        rs.GetFieldValue(0, name);
        const panlark::CTableDef* table = KnownTable(name);
        if (!table)
        {
            std::printf("%s (not in the schema)\n", name.utf8_str().data());
            continue;
        }
        isBox = isBox || table->name == "DBVersionInfo";
        const wxString count =
            "SELECT count(*) FROM " + wxString::FromUTF8(table->name.data(), table->name.size());
        std::printf("%s %d\n", name.utf8_str().data(), db.GetScalarInt(count));
    }
    if (isBox)
        std::printf("version %s\n",
                    wxString::FromCDouble(db.GetScalarDouble("SELECT DBVersion FROM DBVersionInfo"))
                        .utf8_str()
                        .data());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    wxInitializer wx;
    if (!wx.IsOk() || argc != 3)
        return Usage();
    const std::string_view command = argv[1];
    const wxString path = wxString::FromUTF8(argv[2]);
    if (command == "create-box")
        return Create(panlark::CreateRecipeBoxFile, path);
    if (command == "create-support")
        return Create(panlark::CreateSupportDatabaseFile, path);
    if (command == "tables")
        return Tables(path);
    return Usage();
}
