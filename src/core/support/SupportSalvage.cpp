#include "core/support/SupportSalvage.h"

#include "core/db/ADODatabase.h"
#include "core/db/SqliteSupport.h"
#include "core/files/PartialFile.h"
#include "core/prompt/UserPrompt.h"
#include "core/support/SupportDB.h"
#include "core/support/SupportSchema.h"

#include <wx/filename.h>

#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <utility>

namespace panlark
{

namespace
{

// The tables read page by page where their trees are damaged: those whose rows no record of another
// table of the file fits (CopyReadableRowsPageByPage). The short lists of names share one shape, and
// the largest ids given share theirs with SQLite's own table of sequences.
constexpr std::string_view kSupportTablesReadByPage[] = {
    "Nutrients", "IngredientMasterTable", "IngredientEquivalents", "Keywords", "RecipeList", "ShoppingList",
};

bool SupportTableIn(std::span<const std::string_view> names, std::string_view name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Whether rows of the table may have been lost: a read of it failed, or it counts more rows than
// were saved.
bool SupportRowsMayBeLost(const CSalvagedTable& table)
{
    return table.damaged || table.held > table.saved;
}

// How the report names a table's rows to the user.
wxString SupportRowsName(std::string_view table)
{
    static const std::pair<std::string_view, const char*> names[] = {
        {"Nutrients", "Foods of the nutrient list"},
        {"IngredientMasterTable", "Ingredients of the ingredient list"},
        {"IngredientEquivalents", "Gram weights of ingredient measures"},
        {"Keywords", "Keywords"},
        {"Categories", "Categories"},
        {"Cuisines", "Cuisines"},
        {"PrimaryIngredients", "Main ingredients"},
        {"YieldUnits", "Yield units"},
        {"Measures", "Measures"},
        {"PrepNotes", "Preparation notes"},
        {"EmailAddresses", "E-mail addresses"},
        {"RecipeList", "Meal plan entries"},
        {"ShoppingList", "Shopping list items"},
    };
    for (const auto& [name, words] : names)
        if (table == name)
            return words;
    return wxString();
}

// A name beside the damaged file that nothing holds yet, for the damaged file to be kept by.
wxString DamagedCopyPath(const wxString& damagedPath)
{
    const wxString base = damagedPath + ".damaged";
    wxString kept = base;
    const auto taken = [](const wxString& path)
    {
        if (wxFileName::Exists(path))
            return true;
        for (const char* ending : kSideFileEndings)
            if (wxFileName::Exists(path + ending))
                return true;
        return false;
    };
    for (int n = 2; taken(kept); ++n)
        kept = base + wxString::Format("-%d", n);
    return kept;
}

// Removes the kept copy of the damaged file with what was copied beside it.
void RemoveDamagedCopy(const wxString& kept)
{
    wxRemoveFile(kept);
    RemoveSideFiles(kept);
    RemoveLeftoverPartial(kept);
}

// Copies the damaged file, with the journal or log SQLite keeps beside it, to `kept`. False, with
// the copy removed, when a copy failed; error says why.
bool KeepDamagedCopy(const wxString& damagedPath, const wxString& kept, std::error_code& error)
{
    if (!CopyFileWhole(damagedPath, kept, error))
        return false;
    for (const char* ending : kSideFileEndings)
        if (wxFileName::FileExists(damagedPath + ending) &&
            !CopyFileWhole(damagedPath + ending, kept + ending, error))
        {
            RemoveDamagedCopy(kept);
            return false;
        }
    return true;
}

// Raises each table's largest id given to the largest id its rows hold now, and records the foods'
// when foods of the user's are there: an id a lost row had must not be given again to a new row
// while links elsewhere may still name it. False when that could not be written.
bool RaiseLargestIdsGiven(CADODatabase& work)
{
    for (const CTableDef& table : kSupportTables)
    {
        const std::string_view key = table.columns.front().declaration;
        if (table.name == "LargestIdsGiven" || key.substr(0, 7) != "INTEGER")
            continue;
        const wxString name = wxString::FromUTF8(table.name.data(), table.name.size());
        const wxString column =
            wxString::FromUTF8(table.columns.front().name.data(), table.columns.front().name.size());
        if (work.Execute("UPDATE LargestIdsGiven SET LargestID = max(LargestID, (SELECT ifnull(max(" +
                             column + "), 0) FROM " + name + ")) WHERE TableName = ?",
                         {name}) != 1)
            return false;
    }
    return work.Execute(
               "INSERT INTO LargestIdsGiven (TableName, LargestID) SELECT 'Nutrients', max(NutrientID) "
               "FROM Nutrients WHERE NutrientID >= ? HAVING count(*) > 0 ON CONFLICT (TableName) DO UPDATE "
               "SET "
               "LargestID = max(LargestID, excluded.LargestID)",
               {kFirstCustomNutrientId}) == 1;
}

// Reads what can be read of the damaged file into `work`: each table through its tree, then page by
// page for the tables whose trees were damaged and whose rows can be told apart.
void ReadDamagedSupport(const wxString& damagedPath, CADODatabase& work, CSalvageReport& read,
                        const std::function<void(int)>& tell)
{
    CADODatabase damaged;
    const bool opened = damaged.OpenReadOnly(CADODatabase::ConnectionStringFor(damagedPath));
    for (const CTableDef& table : kSupportTables)
    {
        tell(60 * static_cast<int>(read.tables.size()) / static_cast<int>(std::size(kSupportTables)));
        CSalvagedTable& copied = read.tables.emplace_back();
        if (opened)
            CopyReadableRows(damaged.Handle(), work.Handle(), table, copied);
        else
            copied = {std::string(table.name), 0, -1, true};
    }
    std::vector<std::string_view> byPage;
    for (const std::string_view name : kSupportTablesReadByPage)
        if (std::any_of(read.tables.begin(), read.tables.end(),
                        [name](const CSalvagedTable& table)
                        { return table.name == name && SupportRowsMayBeLost(table); }))
            byPage.push_back(name);
    tell(60);
    if (!byPage.empty())
        CopyReadableRowsPageByPage(damagedPath, opened ? damaged.Handle() : nullptr, work.Handle(),
                                   kSupportTables, byPage, read);
}

// Puts in the rows of the program's own copy whose ids `work` lacks, counting them per table. False
// when the copy could not be read.
bool PutBackShippedRows(const wxString& shippedPath, CADODatabase& work, CSupportSalvageReport& report)
{
    CADODatabase shipped;
    if (shippedPath.empty() || !wxFileName::FileExists(shippedPath) ||
        !shipped.OpenReadOnly(CADODatabase::ConnectionStringFor(shippedPath)))
        return false;
    for (CSalvagedSupportTable& table : report.tables)
    {
        const CTableDef* definition = FindTable(kSupportTables, table.read.name);
        if (!definition || !SupportTableIn(kShippedSupportTables, table.read.name))
            continue;
        CSalvagedTable put;
        CopyReadableRows(shipped.Handle(), work.Handle(), *definition, put);
        table.shipped = put.saved;
    }
    return true;
}

} // namespace

wxString SupportSalvageReportText(const CSupportSalvageReport& report)
{
    wxString text;
    bool lost = false;
    bool putBack = false;
    for (const CSalvagedSupportTable& entry : report.tables)
    {
        const CSalvagedTable& table = entry.read;
        const wxString name = SupportRowsName(table.name);
        if (name.empty() || (table.saved == 0 && table.held == 0 && !table.damaged && entry.shipped == 0))
            continue;
        wxString line = name + ": " + SavedRowsText(table);
        if (entry.shipped > 0)
            line += wxString::Format("; %lld put back from Panlark's own copy", entry.shipped);
        text += (text.empty() ? "" : "\n") + line + ".";
        lost = lost || SupportRowsMayBeLost(table);
        putBack = putBack || entry.shipped > 0;
    }
    if (putBack)
        text += "\n\nWhat was put back from Panlark's own copy is as Panlark comes with it: a food, keyword, "
                "category or list entry you had deleted may be back, and one you had changed may be back as "
                "it came.";
    if (lost)
        text += "\n\nYour meal plan, your shopping list, the e-mail addresses and the foods you made "
                "yourself have no other copy: what could not be read of them is lost.";
    if (report.shippedMissing)
        text += "\n\nPanlark's own copy of its support data could not be read, so nothing was put back "
                "from it.";
    return text;
}

bool SalvageSupportDatabase(const wxString& damagedPath, const wxString& shippedPath, wxString* errorText,
                            CSupportSalvageReport* report, CProgressSink* progress)
{
    const auto tell = [progress](int percent)
    {
        if (progress)
            progress->Update(percent);
    };
    const auto fail = [errorText](const wxString& why)
    {
        if (errorText)
            *errorText = why;
        return false;
    };
    // The new database is made in memory, where nothing but a lack of memory stops a write, and
    // written into its file in one step whose every write is checked.
    CADODatabase work;
    if (!work.Open(CADODatabase::ConnectionStringFor(":memory:")) || !CreateSupportSchema(work))
        return fail(work.GetLastErrorText());
    CSupportSalvageReport made;
    {
        CSalvageReport read;
        ReadDamagedSupport(damagedPath, work, read, tell);
        for (CSalvagedTable& table : read.tables)
            made.tables.push_back({std::move(table)});
    }
    tell(80);
    made.shippedMissing = !PutBackShippedRows(shippedPath, work, made);
    if (!RaiseLargestIdsGiven(work) || !RefoldKeys(work, kSupportTables))
        return fail(work.GetLastErrorText());
    tell(90);

    // The damaged file is kept as it is, under a name of its own, before the new one takes its place.
    made.keptPath = DamagedCopyPath(damagedPath);
    std::error_code error;
    if (!KeepDamagedCopy(damagedPath, made.keptPath, error))
        return fail("The damaged file could not be kept as " + made.keptPath + ": " +
                    WriteFailureCause(error));
    wxString cause;
    if (BackupDatabaseInto(work.Handle(), damagedPath, &cause) != SQLITE_DONE)
    {
        RemoveDamagedCopy(made.keptPath);
        return fail(cause);
    }
    tell(100);
    if (report)
        *report = std::move(made);
    return true;
}

} // namespace panlark
