#pragma once

#include "core/recipebox/BoxSalvage.h"

#include <wx/string.h>

#include <string_view>
#include <vector>

class CProgressSink;

namespace panlark
{

// The support tables whose rows come with the program: where the salvage of a damaged support
// database finds again, in the program's own copy, what it could not read.
inline constexpr std::string_view kShippedSupportTables[] = {
    "Nutrients",
    "IngredientMasterTable",
    "IngredientEquivalents",
    "Keywords",
    "Categories",
    "Cuisines",
    "PrimaryIngredients",
    "YieldUnits",
    "Measures",
    "PrepNotes",
};

// What the salvage of a damaged support database made of one of its tables.
struct CSalvagedSupportTable
{
    // What was read of the damaged file: rows saved, rows it counts, whether a read failed.
    CSalvagedTable read;
    // Rows of the program's own copy put in, for ids the damaged file's rows lacked.
    long long shipped = 0;
};

// What the salvage of a damaged support database saved, table by table in the layout's order.
struct CSupportSalvageReport
{
    std::vector<CSalvagedSupportTable> tables;
    // The program's own copy could not be read: nothing was put back from it.
    bool shippedMissing = false;
    // Where the damaged file is kept.
    wxString keptPath;
};

// The report as text for the user: a line for each table that held anything (what was saved of it,
// what could not be read, what was put back from the program's own copy), then what may have come
// back and what is lost for good.
wxString SupportSalvageReportText(const CSupportSalvageReport& report);

// Makes a new support database in place of the damaged one at damagedPath: every row of every table
// of the layout that can still be read, its id kept (read through each table's tree, then page by
// page for the tables whose rows can be told apart by their shapes), then, for the tables that
// come with the program, the rows of its own copy at shippedPath whose ids the salvage lacks; the
// largest ids given are no lower than the largest ids present. The damaged file (and any journal
// beside it) is first copied beside it, under a name of its own ("support.csy.damaged"); the new
// file is made under its partial name and takes the damaged one's place only when complete. Every
// write into the new file is checked: one that fails (a full disk) leaves the damaged file where
// it was, no copy of it and no new file, and errorText says why. The damaged file is only read; no
// connection may have it open. True when the new file took its place, with report saying what it
// holds. The progress, when given, runs from 0 to 100.
bool SalvageSupportDatabase(const wxString& damagedPath, const wxString& shippedPath, wxString* errorText,
                            CSupportSalvageReport* report, CProgressSink* progress = nullptr);

} // namespace panlark
