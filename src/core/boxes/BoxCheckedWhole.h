#pragma once

#include <wx/string.h>

namespace panlark
{

// The settings remember the box file last found whole by a check, with its size and time of last
// change as they were once the program had closed it: while both are unchanged the file is the
// one found whole, and it is not checked again when it opens.

// The setting that holds "<size>|<modification time in ns>|<path>".
inline constexpr const char* kBoxCheckedWholeSetting = "BoxCheckedWhole";

// Whether the box file at path is the one remembered whole, unchanged since.
bool IsBoxKnownWhole(const wxString& path);

// After the program closed the box file: remembers it with its size and time when its check found
// it whole; a box not found whole is forgotten when it was the one remembered.
void RememberBoxCheck(const wxString& path, bool foundWhole);

} // namespace panlark
