#pragma once

// Lets GoogleTest print wx values readably in failure messages. Included into every test source
// by the build, so that all of them print the same way.
#include <wx/datetime.h>
#include <wx/string.h>

#include <ostream>

inline void PrintTo(const wxString& text, std::ostream* out)
{
    *out << '"' << text.utf8_string() << '"';
}

inline void PrintTo(const wxDateTime& date, std::ostream* out)
{
    *out << (date.IsValid() ? date.FormatISOCombined(' ').utf8_string() : std::string("(invalid date)"));
}
