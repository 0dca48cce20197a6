#pragma once

#include <wx/string.h>

#include <vector>

class CAppContext;

namespace panlark
{

// What one import of a file of many recipes did: the report the user reads at its end.
struct CImportReport
{
    wxString file;                  // the file imported
    int stored = 0;                 // recipes now in the box
    bool cancelled = false;         // Cancel stopped it before the end of the file
    std::vector<wxString> messages; // the import window's message list, in order
    wxString from{};                // what the headline names in place of the file ("the clipboard")
};

// The report's caption: "Import Complete" when recipes were stored and nothing went amiss,
// "Import Cancelled" after Cancel, "Nothing Imported" when no recipe was stored; a run that
// stored nothing never reads as a success.
wxString ImportReportCaption(const CImportReport& report);
// Its headline: how many recipes came from the file (named by its name, or by from), and what
// stopped it early.
wxString ImportReportHeadline(const CImportReport& report);

// The end of every import of many recipes into the open box: the main window shows the box as it
// now is (its ImportComplete command), then the user reads the report, with every message of the
// import, in a window that stays until closed.
void CompleteImport(CAppContext& context, const CImportReport& report);

} // namespace panlark
