#pragma once

#include <wx/string.h>

#include <cstddef>

namespace panlark
{

// The most of one value (a title, a number as the file wrote it) that a message quotes.
inline constexpr std::size_t kMessageValueLength = 80;

// A value as a message quotes it: whole up to kMessageValueLength characters, else its first
// kMessageValueLength and "...". A file may hold a title of a megabyte; the message that names
// it stays a line the user can read.
wxString MessageValue(const wxString& value);

} // namespace panlark
