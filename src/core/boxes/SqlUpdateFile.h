#pragma once

#include <wx/string.h>

#include <string_view>
#include <vector>

class CADODatabase;
class CApplicationSettings;

namespace panlark
{

// The lines of a file's text: each ends at a line feed, a carriage return before it is dropped,
// and the last one needs no line end (a text that ends with one has no empty line after it).
std::vector<wxString> SqlFileLines(std::string_view bytes);

// Runs the file of that name in the data folder's Data folder on the support database, one line
// as one statement, in file order, in one transaction. A line that fails, and an empty line, is
// skipped and the run goes on; how many were skipped is noted in the diagnostics log. 0 when the
// file was run, and when it cannot be opened (the user is told "Failed to open" and the path);
// -1 when it holds no line at all (nothing is run).
int RunSqlFile(const CApplicationSettings& settings, CADODatabase& support, const wxString& fileName);

} // namespace panlark
