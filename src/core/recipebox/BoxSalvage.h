#pragma once

#include "core/recipebox/TableDef.h"
#include "core/support/FillRow.h"

#include <wx/string.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

class CProgressSink;
struct sqlite3;

namespace panlark
{

// What a salvage read of one table of the damaged box.
struct CSalvagedTable
{
    std::string name;      // the table's name in the box
    long long saved = 0;   // rows copied into the new box
    long long held = -1;   // rows the damaged box counts for the table; -1 when that cannot be read
    bool damaged = false;  // a read of the table failed: rows were stepped over
    long long leftOut = 0; // rows read but left out: they belonged to recipes that were lost
    long long cut = 0;     // rows saved with only part of their text: an overflow page could not be read
    // Category entries only: those made again from the categories their recipe names, its own rows
    // lost, and those not made again, as no category of their name is known.
    long long remade = 0;
    long long unknown = 0;
};

// What a salvage saved and what it could not read, table by table, in the box's order.
struct CSalvageReport
{
    std::vector<CSalvagedTable> tables;
    // The damaged box could not even be opened: nothing of it was read.
    bool unopened = false;
    // Whether anything of the damaged box did not reach the new one.
    bool IsWhole() const;
};

// What a salvage saved of one table and what it could not read, as its report says it ("134 of 140
// saved; 6 could not be read").
wxString SavedRowsText(const CSalvagedTable& table);

// The report as lines for the user, one for each table that held anything: what was saved of it,
// and what could not be read ("Ingredient lines: 0 of 134 saved; 134 could not be read").
wxString SalvageReportText(const CSalvageReport& report);

// Copies what can still be read of a damaged recipe box into a new box at newPath (nothing may
// exist there): every row of every table of the box that SQLite reaches through the table's tree,
// its ids kept, a damaged stretch of a table stepped over to the rows after it; then every row of
// the recipes, their ingredient lines, the lines' nutrient links and the category entries that an
// intact page of the file (or of its -wal) holds, whatever became of the pages above it. Ingredient
// lines, category entries and nutrient links of recipes that were lost are left out. Where category
// entries were lost, a recipe left with none has them made again from the names its
// AllCategoriesText holds, each with the CategoryID the name has in the box's other entries, else
// in knownCategories (the support data's categories: name as text, CategoryID as id); a name known
// in neither gets no entry. The damaged file is only read, and the new box is made under its
// partial name and takes its own once the salvage is done. The number of recipes saved, with what
// was saved and what could not be read of each table in report, all counted in the new box as it was
// committed. -1, with no new file left and the reason in errorText, when the new box could not be
// made: a write into it failed (a full disk, an I/O error, SQLite ending the transaction, a commit
// that did not land, the keys' and the word index's upkeep), which errorText names as SQLite gave
// it ("the disk is full"), or the progress was cancelled. Rows left out on purpose (found twice, or
// of a recipe that was lost) are no failure. The progress, when given, runs from 0 to 100 as the
// tables and then the pages are read, and its Cancel is looked at every thousand rows or so.
int SalvageRecipeBox(const wxString& damagedPath, const wxString& newPath, wxString* errorText = nullptr,
                     CSalvageReport* report = nullptr, CProgressSink* progress = nullptr,
                     std::span<const CFillRow> knownCategories = {});

// The salvage's reading, for a salvage of another of the program's databases: copies every row of
// the table that SQLite reaches through its tree in the damaged database `from` into the same table
// of `to`, its id kept (a row of an id already there is left out), a damaged stretch stepped over to
// the rows after it, as SalvageRecipeBox reads a table. What was copied, and whether a read failed,
// go into `copied`.
void CopyReadableRows(sqlite3* from, sqlite3* to, const CTableDef& table, CSalvagedTable& copied);
// Then the rows of the named tables of the schema that the intact pages of the damaged file at path
// (or of its -wal) hold, whatever became of the pages above them, for the ids not in `to` yet, counted
// into report's entry of each table (made by CopyReadableRows). The rows are told apart by their
// shapes: no record of another table of the file may fit a named table's. False when the file could
// not be read so.
bool CopyReadableRowsPageByPage(const wxString& path, sqlite3* from, sqlite3* to,
                                std::span<const CTableDef> schema, std::span<const std::string_view> tables,
                                CSalvageReport& report);

// Whether an intact page of the file (or of its -wal) holds a row of a recipe box's recipes, read
// page by page as the salvage reads them: a file whose header cannot be read is then a damaged box.
// The pages are read until the first such row.
bool HoldsRecipeBoxRows(const wxString& path);

} // namespace panlark
