#pragma once

#include <wx/datetime.h>
#include <wx/string.h>

class CApplicationSettings;

// The diagnostics log: a short text with the program's version and the paths the settings hold, so
// that support can see where the program looked when start-up could not open the start box or the
// support database. It holds no secret.
namespace panlark
{

// The log's name in the user's own program-data folder (UserDataFolder): a folder the user can
// write whatever the data-folder setting says, and never the program's own folder.
wxString DiagnosticsLogPath();

// The log's text: CR LF lines with the creation date (the locale's short form), the version, the
// six paths and the welcome-page setting, each value as held in memory (zero characters left out).
// Without a version its line and the empty line after it become one empty line.
wxString DiagnosticsLogText(const CApplicationSettings& settings, const wxDateTime& created,
                            const wxString& version);

// Writes the log for the settings with today's date and the program's version, replacing an
// earlier one; a failed write is reported by the text-file writer. Returns 0.
int WriteDiagnosticsLog(const CApplicationSettings& settings);

// Adds a line to the end of the log (made when there is none), for what the program did without
// telling the user; a note that cannot be written is left out quietly.
void AppendDiagnosticsNote(const wxString& note);

} // namespace panlark
