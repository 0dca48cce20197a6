#pragma once

#include "core/controls/EditState.h"

#include <ostream>

namespace panlark
{

// Prints an edit field as its text with the selection in brackets: "ap[ple]".
inline void PrintTo(const CEditState& edit, std::ostream* out)
{
    *out << '"' << edit.text.Left(edit.from).utf8_string() << '['
         << edit.text.Mid(edit.from, edit.to - edit.from).utf8_string() << ']'
         << edit.text.Mid(edit.to).utf8_string() << "\" (" << edit.from << ", " << edit.to << ')';
}

} // namespace panlark
